// The display control's copy and paste, and the formula set from LaTeX or MathML.
#include <QClipboard>
#include <QMimeData>

#include <algorithm>
#include <string>
#include <vector>

#include "foundations/text/unicode.h"
#include "tests/glimmet/control/control_test_support.h"
#include "tests/support/svg_picture.h"

namespace formulant {
namespace {

using testing::ControlFixture;

// Clipboard blocks hold raw bytes without a terminator, so expected text is brought to the same
// form before it is compared or planted.
TBytes Utf8Bytes(std::u16string_view AText) {
  const std::string text = Utf16ToUtf8(AText);
  return TBytes(text.begin(), text.end());
}

// Owned strings, because the names serve as keys of the block map and are also handed to Qt as
// format names.
const std::u16string kNative(kClipboardFormatMathEquation);
const std::u16string kMathML(kClipboardFormatMathML);
const std::u16string kMathMLPresentation(kClipboardFormatMathMLPresentation);
const std::u16string kSVG(kClipboardFormatSVG);

using DisplayControlCopy = ControlFixture;

// No copy format is set here, so this fixes the defaults of a new control: the native stream,
// MathML under two names, SVG, native LaTeX as the text, and an image.
TEST_F(DisplayControlCopy, ByDefaultEveryFormatIsWritten) {
  Show(u"\\frac{x}{2}");
  control->Copy();
  const TClipboardContents& contents = clipboard.Contents();
  // Presence is asserted before the lookup because at() throws on a missing key, which would end
  // the test without saying which format was absent.
  ASSERT_TRUE(contents.Blocks.contains(kNative));
  EXPECT_EQ(contents.Blocks.at(kNative), control->StoreToStream());
  // One MathML export serves both block names, so the two blocks must hold the same bytes.
  const TBytes mathml = Utf8Bytes(control->AsMathML(true, true));
  ASSERT_TRUE(contents.Blocks.contains(kMathML));
  EXPECT_EQ(contents.Blocks.at(kMathML), mathml);
  ASSERT_TRUE(contents.Blocks.contains(kMathMLPresentation));
  EXPECT_EQ(contents.Blocks.at(kMathMLPresentation), mathml);
  ASSERT_TRUE(contents.Blocks.contains(kSVG));
  const std::string svg(contents.Blocks.at(kSVG).begin(), contents.Blocks.at(kSVG).end());
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 40);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  ASSERT_TRUE(contents.Text);
  EXPECT_EQ(*contents.Text, control->AsLatex(TLatexCompartibleMode::lcmNative));
  ASSERT_TRUE(contents.Image);
  EXPECT_GT(contents.Image->Width(), 0);
  EXPECT_GT(contents.Image->Height(), 0);
}

// Whatever is copied as SVG is an SVG picture: a formula without ink (nothing, or only a
// blank) gets no SVG block at all, while the other formats are still written and the
// system's clipboard offers no SVG either.
TEST_F(DisplayControlCopy, AFormulaWithoutInkOffersNoBrokenSvg) {
  // Either leaves the presence of the block open, but a block that is there must still parse as a
  // picture.
  enum class TSvg { Absent, Present, Either };
  struct Case {
    std::u16string Latex;
    TSvg Svg;
  };
  // A blank has width; whether it has height is the font's business.
  const Case cases[] = {{u"", TSvg::Absent}, {u"\\,", TSvg::Either}, {u"x", TSvg::Present}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Latex));
    Show(c.Latex);
    // Emptied first, so that a block from the previous formula cannot pass for one written by this
    // copy.
    clipboard.SetContents({});
    control->Copy();
    const TClipboardContents& contents = clipboard.Contents();
    EXPECT_TRUE(contents.Blocks.contains(kNative)) << "the other formats are still written";
    if (c.Svg != TSvg::Either) {
      EXPECT_EQ(contents.Blocks.contains(kSVG), c.Svg == TSvg::Present);
    }
    if (contents.Blocks.contains(kSVG)) {
      const TBytes& block = contents.Blocks.at(kSVG);
      EXPECT_TRUE(testing::ParseSvgPicture(Utf8ToUtf16(std::string(block.begin(), block.end()))).Parsed)
          << std::string(block.begin(), block.end());
    }
  }
  // The same rule through the system's clipboard, which the control uses once its own port is set
  // to null. The native format is checked first to show that the copy arrived, since a missing SVG
  // would otherwise prove nothing.
  Show(u"");
  control->SetClipboard(nullptr);
  control->Copy();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat(QString::fromStdU16String(kNative)));
  EXPECT_FALSE(data->hasFormat(QString::fromStdU16String(kSVG))) << data->data(QString::fromStdU16String(kSVG)).size();
}

TEST_F(DisplayControlCopy, TheTextFormTakesTheChosenShape) {
  Show(u"\\frac{x}{2}+\\alpha");
  struct Case {
    TMathTextCopyFormat Format;
    std::u16string Expected;
  };
  // The expected texts are taken from the control's own exporters before anything is copied, so
  // the test fixes which exporter a format selects and not what that exporter writes.
  const Case cases[] = {
      {TMathTextCopyFormat::mtcfText, control->AsText()},
      {TMathTextCopyFormat::mtcfLatexNative, control->AsLatex(TLatexCompartibleMode::lcmNative)},
      {TMathTextCopyFormat::mtcfLatexClassic, control->AsLatex(TLatexCompartibleMode::lcmClassic)},
      {TMathTextCopyFormat::mtcfLatexMathJax, control->AsLatex(TLatexCompartibleMode::lcmMathJax)},
      {TMathTextCopyFormat::mtcfMathMLClassic, control->AsMathML(true, false)},
      {TMathTextCopyFormat::mtcfMathMLOffice, control->AsMathML(true, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Format));
    // An exporter that gave nothing would match an empty clipboard text, so the row must expect
    // something.
    ASSERT_FALSE(c.Expected.empty());
    control->SetTextCopyFormat(c.Format);
    control->Copy();
    ASSERT_TRUE(clipboard.Contents().Text);
    EXPECT_EQ(*clipboard.Contents().Text, c.Expected);
    // The MathML blocks are the office flavour whatever the text says.
    EXPECT_EQ(clipboard.Contents().Blocks.at(kMathML), Utf8Bytes(control->AsMathML(true, true)));
  }
  // The clipboard still holds the text of the last row and is not emptied here. The text can only
  // be gone if Copy replaces the whole contents and does not merge into them.
  control->SetTextCopyFormat(TMathTextCopyFormat::mtcfNone);
  control->Copy();
  EXPECT_FALSE(clipboard.Contents().Text);
}

// A format does not always mean one block: MathML writes two, while text and bitmap write none and
// fill their own fields. The rows list the exact set of blocks, so an extra block fails as surely
// as a missing one.
TEST_F(DisplayControlCopy, OnlyTheChosenFormatsAreWritten) {
  Show(u"x^2");
  struct Case {
    TMathCopyFormats Formats;
    std::vector<std::u16string> Blocks;
    bool Text;
    bool Image;
  };
  const Case cases[] = {
      {{TMathCopyFormat::mcfText}, {}, true, false},
      {{TMathCopyFormat::mcfNative}, {kNative}, false, false},
      {{TMathCopyFormat::mcfMathML}, {kMathML, kMathMLPresentation}, false, false},
      {{TMathCopyFormat::mcfBitmap}, {}, false, true},
      {{TMathCopyFormat::mcfSVG}, {kSVG}, false, false},
      {{TMathCopyFormat::mcfNative, TMathCopyFormat::mcfSVG}, {kNative, kSVG}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Formats.Bits()));
    clipboard.SetContents({});
    control->SetCopyFormats(c.Formats);
    control->Copy();
    std::vector<std::u16string> names;
    // Only the expected list is sorted below, so the comparison relies on the map yielding its
    // names in ascending order.
    for (const auto& [name, bytes] : clipboard.Contents().Blocks) names.push_back(name);
    std::vector<std::u16string> expected = c.Blocks;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(clipboard.Contents().Text.has_value(), c.Text);
    EXPECT_EQ(clipboard.Contents().Image != nullptr, c.Image);
  }
}

TEST_F(DisplayControlCopy, TheSystemClipboardReceivesTheFormatsByName) {
  Show(u"\\sqrt{2}");
  // With no port of its own the control writes to the application's clipboard, which is read back
  // here through Qt and not through the control.
  control->SetClipboard(nullptr);
  control->Copy();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  for (const std::u16string& name : {kNative, kMathML, kMathMLPresentation, kSVG})
    EXPECT_TRUE(data->hasFormat(QString::fromStdU16String(name))) << Utf16ToUtf8(name);
  EXPECT_EQ(data->text().toStdU16String(), control->AsLatex(TLatexCompartibleMode::lcmNative));
  EXPECT_TRUE(data->hasImage());

  // And a second control pastes what the first copied.
  TMathControl other;
  // This control was never given a clipboard, so its paste reads the system's one, where the first
  // control has just written.
  other.EquationProperties().SetFontname(u"Latin Modern Math");
  ASSERT_TRUE(other.Paste());
  EXPECT_EQ(other.AsLatex(TLatexCompartibleMode::lcmNative), control->AsLatex(TLatexCompartibleMode::lcmNative));
}

using DisplayControlPaste = ControlFixture;

TEST_F(DisplayControlPaste, PasteTakesTheFirstAcceptedKind) {
  TMathControl source;
  source.SetText(u"\\frac{a}{b}");
  // The three kinds carry three different formulas: a fraction as the native stream, m as MathML
  // and t^2 as text. The pasted result therefore tells which kind was taken. The MathML blocks
  // written by the source are overwritten for this reason, as they would hold the same fraction as
  // the stream.
  TClipboardContents contents;
  source.Equation().CopyNative(contents);
  source.Equation().CopyMathML(contents);
  contents.Blocks[kMathML] = Utf8Bytes(u"<math><mi>m</mi></math>");
  contents.Blocks[kMathMLPresentation] = contents.Blocks[kMathML];
  contents.Text = u"t^2";

  struct Case {
    const char* Name;
    TMathCopyFormats Accept;
    std::u16string Expected;  // the LaTeX of the source of the pasted kind
  };
  TMathControl reference;
  // Sends the LaTeX through a second control, so that expected and pasted formulas are both in the
  // form the exporter writes and differences of spelling do not count.
  auto latexOf = [&](std::u16string_view ALatex) {
    reference.SetText(ALatex);
    return reference.AsLatex(TLatexCompartibleMode::lcmNative);
  };
  std::u16string error;
  const Case cases[] = {
      {"native first", {TMathCopyFormat::mcfNative, TMathCopyFormat::mcfMathML, TMathCopyFormat::mcfText},
       latexOf(u"\\frac{a}{b}")},
      {"MathML without native", {TMathCopyFormat::mcfMathML, TMathCopyFormat::mcfText}, u""},
      {"text alone", {TMathCopyFormat::mcfText}, latexOf(u"t^2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Puts a formula in place that no kind on the clipboard holds, so the result of the previous
    // row cannot satisfy this one.
    Show(u"z");
    clipboard.SetContents(contents);
    control->SetAcceptPasteFormats(c.Accept);
    ASSERT_TRUE(control->Paste());
    // An empty expectation stands for the MathML row. Its LaTeX has to come from loading the same
    // markup into the reference control, as there is no LaTeX source for it.
    if (c.Expected.empty()) {
      ASSERT_TRUE(reference.LoadFromMathML(u"<math><mi>m</mi></math>", error));
      EXPECT_EQ(control->AsLatex(TLatexCompartibleMode::lcmNative),
                reference.AsLatex(TLatexCompartibleMode::lcmNative));
    } else {
      EXPECT_EQ(control->AsLatex(TLatexCompartibleMode::lcmNative), c.Expected);
    }
  }
  // With nothing accepted the paste fails, although the contents set for the last row offered all
  // three kinds.
  control->SetAcceptPasteFormats({});
  EXPECT_FALSE(control->Paste());
}

// A paste that fails must leave no trace: the source text, the exported LaTeX and the stored
// stream stay as they were, and no change is announced.
TEST_F(DisplayControlPaste, BadDataKeepsTheFormula) {
  TMathControl source;
  source.SetText(u"y");
  const TBytes good = source.StoreToStream();
  // The first half of a real stream, so the data begins correctly and the failure comes only once
  // reading is under way.
  TBytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));

  struct Case {
    const char* Name;
    TClipboardContents Contents;
    TMathTextPasteFormat TextFormat;
  };
  // Contents with a single named block. Without a third argument the text stays absent, which is
  // not the same as an empty text.
  auto blocks = [](std::u16string AName, TBytes ABytes, std::optional<std::u16string> AText = std::nullopt) {
    TClipboardContents c;
    c.Blocks[std::move(AName)] = std::move(ABytes);
    c.Text = std::move(AText);
    return c;
  };
  auto text = [](std::u16string AText) {
    TClipboardContents c;
    c.Text = std::move(AText);
    return c;
  };
  std::vector<Case> cases;
  cases.push_back({"wrong signature", blocks(kNative, Utf8Bytes(u"XXXXnot a stream")), TMathTextPasteFormat::mtpfAutoDetect});
  // A block that is present but has no bytes is a failed paste, not an empty formula.
  cases.push_back({"empty native block", blocks(kNative, {}), TMathTextPasteFormat::mtpfAutoDetect});
  cases.push_back({"truncated stream", blocks(kNative, truncated), TMathTextPasteFormat::mtpfAutoDetect});
  // A damaged native block is not replaced by the text beside it.
  cases.push_back({"damaged native beside text", blocks(kNative, truncated, u"q"), TMathTextPasteFormat::mtpfAutoDetect});
  cases.push_back({"MathML garbage", blocks(kMathML, Utf8Bytes(u"<math><mfrac><mi>")), TMathTextPasteFormat::mtpfAutoDetect});
  // The byte 0xFF cannot occur in UTF-8, so this block fails as text before there is any markup to
  // read.
  cases.push_back({"binary MathML", blocks(kMathML, TBytes{0xFF, 0x00, 0xFE, 0x01, 0x80}), TMathTextPasteFormat::mtpfAutoDetect});
  // The explicit format settles how the text is read, so the failure is that of the named reader
  // and not of the detection.
  cases.push_back({"bad LaTeX as LaTeX", text(u"\\frac{1}{"), TMathTextPasteFormat::mtpfLatex});
  cases.push_back({"bad MathML as MathML", text(u"<math><mrow>"), TMathTextPasteFormat::mtpfMathML});
  // An empty text does not clear the formula, even when plain text is asked for.
  cases.push_back({"empty text", text(u""), TMathTextPasteFormat::mtpfText});
  // The text itself would be readable; it is the paste format that keeps it out.
  cases.push_back({"text not read", text(u"x"), TMathTextPasteFormat::mtpfNone});
  cases.push_back({"nothing at all", TClipboardContents{}, TMathTextPasteFormat::mtpfAutoDetect});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(u"\\sqrt{w}");
    const std::u16string before = control->AsLatex(TLatexCompartibleMode::lcmNative);
    const TBytes stream = control->StoreToStream();
    int changes = 0;
    // Connected only after the formula is shown, since showing it may announce a change of its own
    // that must not be counted.
    TConnection counted = control->OnChange.Connect([&](TMathControl&) { ++changes; });
    clipboard.SetContents(c.Contents);
    control->SetTextPasteFormat(c.TextFormat);
    EXPECT_FALSE(control->Paste());
    EXPECT_EQ(control->Text(), u"\\sqrt{w}");
    EXPECT_EQ(control->AsLatex(TLatexCompartibleMode::lcmNative), before);
    // The stream is compared as well as the LaTeX, because it can reveal a change that the
    // exported text does not show.
    EXPECT_EQ(control->StoreToStream(), stream);
    EXPECT_EQ(changes, 0);
    // The handler refers to this pass's counter, which goes out of scope here while the control
    // lives on, so the link is cut first.
    counted.Disconnect();
    // Still drawn and hit-tested.
    EXPECT_TRUE(PointWhere([](TMathAtom&) { return true; }).has_value());
  }
}

using DisplayControlText = ControlFixture;

TEST_F(DisplayControlText, BadLatexKeepsTheFormulaAndReportsWhere) {
  Show(u"a+b");
  // SetText gives no result, so a refused text shows only in the old formula staying. The loader
  // below refuses the same text but also reports a message and a position.
  control->SetText(u"\\frac{1}{");
  EXPECT_EQ(control->Text(), u"a+b");

  std::u16string error;
  int32_t position = 0;
  EXPECT_FALSE(control->LoadFromLatexSingleline(u"\\frac{1}{", error, position));
  EXPECT_FALSE(error.empty());
  // The position starts at 0, so a value above it was written by the loader.
  EXPECT_GT(position, 0);
  EXPECT_EQ(control->Text(), u"a+b");

  // The index names the failing line, counted from 1: for the lines x and y^{ it is 2. Lines
  // before the bad one are read but not kept, so the old formula stays whole.
  struct Case {
    std::vector<std::u16string> Lines;
    int32_t Index;
  };
  const Case cases[] = {{{u"\\frac{", u"x"}, 1}, {{u"x", u"y^{"}, 2}, {{u"x", u"y", u"\\sqrt{"}, 3}};
  for (const Case& c : cases) {
    // Reset to 0, which is no valid line number, so the index of an earlier row cannot be taken
    // for this one's.
    int32_t index = 0;
    error.clear();
    EXPECT_FALSE(control->LoadFromLatexMultiline(c.Lines, index, error, position));
    EXPECT_EQ(index, c.Index);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(control->Text(), u"a+b");
  }
}

// Loading what is already shown counts as success but raises no change, whichever loader is used.
// The expected count runs 0, then 1 for c, then 2 for the pair of lines, and stays at 2 when the
// pair is loaded again.
TEST_F(DisplayControlText, LoadingTheShownTextChangesNothing) {
  Show(u"a+b");
  int changes = 0;
  TConnection counted = control->OnChange.Connect([&](TMathControl&) { ++changes; });
  std::u16string error;
  int32_t position = 0, index = 0;
  EXPECT_TRUE(control->LoadFromLatexSingleline(u"a+b", error, position));
  EXPECT_TRUE(control->LoadFromLatex(u"a+b", index, error, position));
  control->SetText(u"a+b");
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(control->LoadFromLatexSingleline(u"c", error, position));
  EXPECT_EQ(changes, 1);
  // Two lines are one load and raise one change, not one for each line.
  EXPECT_TRUE(control->LoadFromLatexMultiline({u"p", u"q"}, index, error, position));
  EXPECT_TRUE(control->Equation().IsMultiline());
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(control->LoadFromLatexMultiline({u"p", u"q"}, index, error, position));
  EXPECT_EQ(changes, 2);
}

TEST_F(DisplayControlText, MathMLAndStreamsReplaceTheFormulaAndLayItOut) {
  Show(u"x");
  // The width of x alone, kept as the measure for the longer formula loaded next.
  const int32_t width = control->ScrollModel().ContentWidth();
  std::u16string error;
  ASSERT_TRUE(control->LoadFromMathML(u"<math><mrow><mi>a</mi><mo>+</mo><mi>b</mi><mo>+</mo><mi>c</mi></mrow></math>",
                                      error));
  // No events are processed between the load and this line, so the new layout must already be in
  // place when the width is asked for.
  EXPECT_GT(control->ScrollModel().ContentWidth(), width);
  const std::u16string shown = control->AsLatex(TLatexCompartibleMode::lcmNative);
  // Three ways to be refused: a root element other than math, markup that ends too early, and no
  // text at all.
  for (std::u16string_view bad : {u"<html/>", u"<math><mrow>", u""}) {
    EXPECT_FALSE(control->LoadFromMathML(bad, error));
    EXPECT_EQ(control->AsLatex(TLatexCompartibleMode::lcmNative), shown);
  }

  TMathControl other;
  other.SetText(u"\\frac{1}{2}");
  control->LoadFromStream(other.StoreToStream());
  EXPECT_EQ(control->AsLatex(TLatexCompartibleMode::lcmNative), other.AsLatex(TLatexCompartibleMode::lcmNative));
  const std::u16string kept = control->AsLatex(TLatexCompartibleMode::lcmNative);
  const TBytes bad = Utf8Bytes(u"nope");
  // LoadFromStream has no result to return, so unlike the text loaders it reports bad data by
  // throwing. The formula must survive the exception, which the next line checks.
  EXPECT_ANY_THROW(control->LoadFromStream(bad));
  EXPECT_EQ(control->AsLatex(TLatexCompartibleMode::lcmNative), kept);
}

}  // namespace
}  // namespace formulant
