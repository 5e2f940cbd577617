/*
 * Drives the clipboard editor against an in-memory clipboard and checks what a copy writes, what a
 * paste accepts, and that a failed paste leaves the formula alone. A typical test loads LaTeX into
 * the shared document, places a caret or selection, changes settings, calls copy or paste, then
 * reads back the clipboard, the formula's LaTeX or its stream bytes. The document, clipboard,
 * settings and event counters live for one whole test, so table-driven tests reload the formula
 * for every case, and those that count edits also reset the counter. A caret or selection has to
 * follow the load, because it points at atoms of the formula just loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "atoms/kinds/text/text.h"
#include "editor/clipboard/edit_clipboard.h"
#include "formats/container/native_container.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/editor/edit_commands_fixture.h"
#include "tests/editor/edit_document_test_util.h"
#include "tests/support/peak_memory.h"

namespace formulant {
namespace {

using testing::EditCommandsTest;

TBytes Bytes(std::string_view AText) { return TBytes(AText.begin(), AText.end()); }

// Connects the document inherited from the base fixture to a memory clipboard and counts the copy
// and edit events. The handlers capture this, so they read and write the fixture's current
// members.
class EditClipboardTest : public EditCommandsTest {
 protected:
  EditClipboardTest() {
    // Answers from the member at the time of the call, so a test can flip ReadOnly halfway without
    // rebuilding the editor.
    Clip.IsReadOnly = [this] { return ReadOnly; };
    FCopied = Clip.OnCopy.Connect([this] { ++Copies; });
    FEdited = Clip.OnEdited.Connect([this] { ++Edits; });
  }
  // The clipboard holds exactly these.
  void Offer(TClipboardContents AContents) { Board.SetContents(std::move(AContents)); }
  void OfferText(std::u16string_view AText) {
    TClipboardContents contents;
    contents.Text = std::u16string(AText);
    Offer(std::move(contents));
  }
  // The clipboard's contents after copying the whole of the formula.
  const TClipboardContents& CopyAll(std::u16string_view ALatex) {
    // The formula must have at least one item, since an empty root would give a last index of -1.
    // The result refers to the clipboard's own contents, so whatever has to outlast the next copy
    // or offer must be copied out first.
    Load(ALatex);
    SelectItems(0, Root().Count() - 1);
    Clip.CopySelection();
    return Board.Contents();
  }

  TMemoryClipboard Board;
  // Declared after Board, which it is constructed with, so the clipboard exists before the editor
  // and is destroyed after it.
  TEditClipboard Clip{Doc, Board};
  bool ReadOnly = false;
  int Copies = 0;
  int Edits = 0;
  // Declared last, so the connections are destroyed before the editor and the counters that their
  // handlers change.
  TConnection FCopied, FEdited;
};

std::string Utf8(const TBytes& ABytes) { return std::string(ABytes.begin(), ABytes.end()); }

TEST_F(EditClipboardTest, DefaultCopyWritesTextNativeMathMLTwiceBitmapAndSVG) {
  const TClipboardContents& contents = CopyAll(u"\\frac{a}{b}+x^{2}");
  EXPECT_EQ(Copies, 1);
  ASSERT_TRUE(contents.Text.has_value());
  EXPECT_EQ(*contents.Text, Doc.AsLatex(TLatexCompartibleMode::lcmNative, false));

  // The expected names are in code-unit order, with capitals ahead of the lowercase image/svg+xml,
  // so the comparison also depends on Blocks iterating in that order.
  std::vector<std::u16string> names;
  for (const auto& [name, bytes] : contents.Blocks) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"MathML", u"MathML Presentation", u"Velmora Math Equation",
                                                u"image/svg+xml"}));

  // Two blocks of the same UTF-8 MathML, without a byte-order mark or a terminating zero.
  const TBytes& mathml = contents.Blocks.at(u"MathML");
  EXPECT_EQ(mathml, contents.Blocks.at(u"MathML Presentation"));
  ASSERT_FALSE(mathml.empty());
  // rfind with start position 0 can match only at the very beginning, so a byte-order mark ahead
  // of the declaration would fail here.
  EXPECT_EQ(Utf8(mathml).rfind("<?xml", 0), 0u);
  EXPECT_NE(mathml.back(), 0);
  platform::XmlDocument xml;
  ASSERT_TRUE(xml.LoadFromBytes(mathml));
  EXPECT_EQ(xml.DocumentElement()->LocalName(), u"math");

  ASSERT_NE(contents.Image, nullptr);
  EXPECT_GT(contents.Image->Width(), 0);
  EXPECT_GT(contents.Image->Height(), 0);

  platform::XmlDocument svg;
  ASSERT_TRUE(svg.LoadFromBytes(contents.Blocks.at(u"image/svg+xml")));
  EXPECT_EQ(svg.DocumentElement()->LocalName(), u"svg");
}

// Nothing clears the clipboard between cases, so each copy has to replace the earlier contents
// completely. The native-only case, for instance, follows a text-only copy and still expects no
// text.
TEST_F(EditClipboardTest, EachCopyFormatWritesOnlyItsOwnPart) {
  using F = TMathCopyFormat;
  struct Case {
    TMathCopyFormats formats;
    bool text;
    std::vector<std::u16string> blocks;
    bool image;
  };
  const std::vector<Case> cases = {
      {{F::mcfText}, true, {}, false},
      {{F::mcfNative}, false, {u"Velmora Math Equation"}, false},
      {{F::mcfMathML}, false, {u"MathML", u"MathML Presentation"}, false},
      {{F::mcfBitmap}, false, {}, true},
      {{F::mcfSVG}, false, {u"image/svg+xml"}, false},
      {{F::mcfText, F::mcfSVG}, true, {u"image/svg+xml"}, false},
  };
  for (const Case& c : cases) {
    Clip.Settings().CopyFormats = c.formats;
    const TClipboardContents& contents = CopyAll(u"a+b");
    EXPECT_EQ(contents.Text.has_value(), c.text);
    std::vector<std::u16string> names;
    for (const auto& [name, bytes] : contents.Blocks) names.push_back(name);
    EXPECT_EQ(names, c.blocks);
    EXPECT_EQ(contents.Image != nullptr, c.image);
  }
}

TEST_F(EditClipboardTest, ABitmapOverTheLimitsIsLeftOutAndTheRestStays) {
  const TClipboardContents& full = CopyAll(u"\\frac{a}{b}");
  ASSERT_NE(full.Image, nullptr);
  // Read out before the loop, because the copies made there replace the contents that full refers
  // to.
  const int32_t width = full.Image->Width(), height = full.Image->Height();
  struct Case {
    int32_t side;
    int64_t pixels;
    bool image;
  };
  const int32_t longer = std::max(width, height);
  // Both limits are inclusive and either one alone drops the image. For a 40 by 30 bitmap, side 40
  // with 1200 pixels keeps it, while side 39 or 1199 pixels leaves it out.
  const Case cases[] = {
      {longer, int64_t{width} * height, true},
      {longer - 1, int64_t{width} * height, false},
      {longer, int64_t{width} * height - 1, false},
  };
  for (const Case& c : cases) {
    Clip.Settings().MaxBitmapSide = c.side;
    Clip.Settings().MaxBitmapPixels = c.pixels;
    const TClipboardContents& contents = CopyAll(u"\\frac{a}{b}");
    EXPECT_EQ(contents.Image != nullptr, c.image) << c.side << " " << c.pixels;
    EXPECT_TRUE(contents.Text.has_value());
    // The four blocks are the two MathML names, the native stream and the SVG, none of which
    // depends on the bitmap limits.
    EXPECT_EQ(contents.Blocks.size(), 4u);
  }
}

// A formula whose bitmap would pass the limits is refused once laid out, before it is drawn:
// the copy never makes the image (hundreds of megabytes here) it then leaves out.
TEST_F(EditClipboardTest, ABitmapOverTheLimitsIsNeverDrawn) {
  const TClipboardContents& small = CopyAll(u"\\frac{ab}{cd}");
  ASSERT_NE(small.Image, nullptr);
  const double pixels = static_cast<double>(small.Image->Width()) * small.Image->Height();
  // A font size that gives an image of about 100 million pixels (400 MB), over the default
  // limit of 64 million.
  const double scale = std::sqrt(100.0e6 / pixels);
  Clip.Properties().SetFontsizeDouble(static_cast<int32_t>(Clip.Properties().GetFontsizeDouble() * scale));
  // Taken after the small copy, so the memory that copy needed is already in the baseline and the
  // difference shows only what the large copy adds to the peak.
  const int64_t peak = testing::PeakResidentBytes();
  const TClipboardContents& large = CopyAll(u"\\frac{ab}{cd}");
  EXPECT_EQ(large.Image, nullptr);
  EXPECT_TRUE(large.Text.has_value());
  EXPECT_EQ(large.Blocks.size(), 4u);
  // The bound is 150 MiB, about 157 million bytes, far below the 400 MB that the image would take
  // if it were drawn, yet with room for layout and the other formats.
  EXPECT_LT(testing::PeakResidentBytes() - peak, int64_t{150} << 20);
}

TEST_F(EditClipboardTest, CopyWithNothingToWriteLeavesTheClipboardButStillReports) {
  OfferText(u"kept");
  // With no format chosen the copy has nothing to offer. It must then keep the existing contents
  // rather than replace them with an empty set, while OnCopy still fires once.
  Clip.Settings().CopyFormats = {};
  CopyAll(u"a+b");
  EXPECT_EQ(Copies, 1);
  EXPECT_EQ(Board.GetText(), u"kept");

  // Without a selection there is no copy at all.
  Clip.Settings().CopyFormats = {TMathCopyFormat::mcfText};
  // Loading again drops the selection made by CopyAll and leaves a plain caret. Text is enabled by
  // now, so the missing selection is the only thing that stops this copy, and the counter stays at
  // 1.
  Load(u"a+b");
  EXPECT_FALSE(Clip.CanCopy());
  Clip.CopySelection();
  EXPECT_EQ(Copies, 1);
  EXPECT_EQ(Board.GetText(), u"kept");
}

TEST_F(EditClipboardTest, TextCopyFormatChoosesTheTextButTheMathMLBlockStaysOffice) {
  using T = TMathTextCopyFormat;
  Clip.Settings().CopyFormats = {TMathCopyFormat::mcfText, TMathCopyFormat::mcfMathML};
  struct Case {
    T format;
    bool hasText;
    const char* part;  // what the text holds
  };
  const Case cases[] = {
      {T::mtcfNone, false, ""},
      {T::mtcfText, true, "b"},
      {T::mtcfLatexNative, true, "\\hat{a}"},
      {T::mtcfLatexClassic, true, "\\documentclass"},
      {T::mtcfLatexMathJax, true, "\\hat{a}"},
      {T::mtcfMathMLClassic, true, "<?xml"},
      {T::mtcfMathMLOffice, true, "<?xml"},
  };
  std::u16string classic, office;
  for (const Case& c : cases) {
    Clip.Settings().TextCopyFormat = c.format;
    const TClipboardContents& contents = CopyAll(u"\\hat{a}\\,\\le b");
    // Has to be an assertion that ends the test, because the lines below dereference the text
    // whenever the case expects one.
    ASSERT_EQ(contents.Text.has_value(), c.hasText) << static_cast<int>(c.format);
    if (c.hasText) {
      EXPECT_NE(Utf16ToUtf8(*contents.Text).find(c.part), std::string::npos) << Utf16ToUtf8(*contents.Text);
    }
    const std::u16string block = Utf8ToUtf16(Utf8(contents.Blocks.at(u"MathML")));
    // Kept as copies, since the next round's copy replaces the contents they come from.
    if (c.format == T::mtcfMathMLClassic) classic = *contents.Text;
    if (c.format == T::mtcfMathMLOffice) office = *contents.Text;
    if (!office.empty()) {
      EXPECT_EQ(block, office);
    }
  }
  // The two flavours differ for this formula (the named space), so the block really is the office one.
  EXPECT_NE(classic, office);
  const TClipboardContents& last = CopyAll(u"\\hat{a}\\,\\le b");
  EXPECT_EQ(Utf8ToUtf16(Utf8(last.Blocks.at(u"MathML"))), office);
}

TEST_F(EditClipboardTest, CopyAndNativePasteRoundTrip) {
  CopyAll(u"\\sqrt{x_{1}}+\\frac{a}{b}");
  // Read while the copied formula is still loaded; the next Load replaces it. The paste after y
  // must then give the same LaTeX again, behind the space that separates neighbouring items.
  const std::string copied = Latex();
  Load(u"y");
  Caret(Item(0), TStopType::stAfterItem);
  ASSERT_TRUE(Clip.CanPaste());
  ASSERT_TRUE(Clip.Paste());
  EXPECT_EQ(Edits, 1);
  EXPECT_EQ(Latex(), "y " + copied);
}

TEST_F(EditClipboardTest, PasteTakesTheFirstAcceptedFormatAndNeverFallsBack) {
  using F = TMathCopyFormat;
  // The lambda returns the block by value, so these bytes survive the later offers that replace
  // the clipboard's contents.
  const TBytes native = [this] {
    CopyAll(u"n");
    return Board.Contents().Blocks.at(u"Velmora Math Equation");
  }();
  TBytes damaged = native;
  damaged.resize(damaged.size() / 2);
  const TBytes mathml = Bytes("<math><mi>m</mi></math>");
  struct Case {
    const char* name;
    std::optional<TBytes> native;
    std::optional<TBytes> mathml;
    // The block name under which the MathML bytes are offered; it has no effect in cases without
    // MathML.
    std::u16string mathmlName;
    std::optional<std::u16string> text;
    TMathCopyFormats accept;
    bool result;
    const char* latex;  // the formula afterwards (it was "z")
  };
  const TMathCopyFormats all = {F::mcfText, F::mcfNative, F::mcfMathML};
  // The order of preference is native, MathML, then text, and formats outside the accepted set are
  // skipped. The first accepted format present decides the outcome: with a damaged native block
  // beside good MathML and text, the paste fails and the formula stays "z" instead of becoming "z
  // m" or "z t".
  const std::vector<Case> cases = {
      {"native first", native, mathml, u"MathML", u"t", all, true, "z n"},
      {"damaged native, no fallback", damaged, mathml, u"MathML", u"t", all, false, "z"},
      {"garbage native", Bytes("KVLR"), std::nullopt, u"", u"t", all, false, "z"},
      {"native not accepted", native, mathml, u"MathML", u"t", {F::mcfText, F::mcfMathML}, true, "z m"},
      {"MathML", std::nullopt, mathml, u"MathML", u"t", all, true, "z m"},
      {"MathML presentation", std::nullopt, mathml, u"MathML Presentation", u"t", all, true, "z m"},
      {"MathML alias", std::nullopt, mathml, u"application/mathml+xml", u"t", all, true, "z m"},
      {"damaged MathML, no fallback", std::nullopt, Bytes("<math><mi>m</math>"), u"MathML", u"t", all, false, "z"},
      {"MathML that is no MathML", std::nullopt, Bytes("<b>m</b>"), u"MathML", u"t", all, false, "z"},
      {"MathML not accepted", std::nullopt, mathml, u"MathML", u"t", {F::mcfText}, true, "z t"},
      {"text", std::nullopt, std::nullopt, u"", u"t", all, true, "z t"},
      {"empty text", std::nullopt, std::nullopt, u"", u"", all, false, "z"},
      {"text not accepted", std::nullopt, std::nullopt, u"", u"t", {F::mcfNative}, false, "z"},
      {"empty clipboard", std::nullopt, std::nullopt, u"", std::nullopt, all, false, "z"},
  };
  for (const Case& c : cases) {
    TClipboardContents contents;
    if (c.native) contents.Blocks[u"Velmora Math Equation"] = *c.native;
    if (c.mathml) contents.Blocks[c.mathmlName] = *c.mathml;
    contents.Text = c.text;
    Offer(std::move(contents));
    Clip.Settings().AcceptPasteFormats = c.accept;
    Load(u"z");
    Caret(Item(0), TStopType::stAfterItem);
    // The counter belongs to the fixture and would otherwise carry over edits from earlier cases.
    Edits = 0;
    EXPECT_EQ(Clip.Paste(), c.result) << c.name;
    EXPECT_EQ(Latex(), c.latex) << c.name;
    EXPECT_EQ(Edits, c.result ? 1 : 0) << c.name;
  }
}

TEST_F(EditClipboardTest, DamagedBlocksFailWithoutChangingTheFormula) {
  CopyAll(u"\\sqrt[3]{x}+\\begin{pmatrix}a&b\\\\c&d\\end{pmatrix}");
  const TBytes native = Board.Contents().Blocks.at(u"Velmora Math Equation");
  const TBytes mathml = Board.Contents().Blocks.at(u"MathML");
  struct Case {
    std::u16string name;
    TBytes block;
  };
  std::vector<Case> cases;
  // Every cut of the native stream up to the end of its content block (the reader stops there,
  // so a cut end block still holds the whole formula), and of the MathML text at several places.
  const size_t endBlock = 8;
  // The sizes are unsigned, so without this check a stream shorter than the end block would wrap
  // the loop bound below to a huge number.
  ASSERT_GT(native.size(), endBlock);
  for (size_t n = 0; n < native.size() - endBlock; ++n)
    cases.push_back({u"Velmora Math Equation", TBytes(native.begin(), native.begin() + n)});
  // Starts at 0, so an empty block is tried too, and takes every seventh length after that.
  for (size_t n = 0; n < mathml.size(); n += 7) cases.push_back({u"MathML", TBytes(mathml.begin(), mathml.begin() + n)});
  // Bytes flipped one at a time in the native stream: a paste may succeed, but never crashes.
  for (size_t n = 0; n < native.size(); ++n) {
    // Starts from the intact stream each time, so exactly one byte differs; the XOR with 0xFF
    // inverts all eight of its bits.
    TBytes flipped = native;
    flipped[n] ^= 0xFF;
    cases.push_back({u"Velmora Math Equation", flipped});
  }
  // The number of leading cases that must fail: the native cuts plus the MathML cuts, the latter
  // rounded up. A MathML text of 15 bytes is cut at 0, 7 and 14, and (15 + 6) / 7 gives 3. The
  // flipped streams have to stay last in the list for this boundary to hold.
  const size_t truncated = native.size() - endBlock + (mathml.size() + 6) / 7;
  for (size_t i = 0; i < cases.size(); ++i) {
    TClipboardContents contents;
    contents.Blocks[cases[i].name] = cases[i].block;
    // Readable text is offered beside every block, so a fallback to it would show up as a
    // successful paste or a changed formula.
    contents.Text.emplace(u"t");
    Offer(std::move(contents));
    Load(u"z");
    Caret(Item(0), TStopType::stAfterItem);
    const bool pasted = Clip.Paste();
    if (i < truncated) {
      EXPECT_FALSE(pasted) << i;
    }
    if (!pasted) {
      EXPECT_EQ(Latex(), "z") << i;
    }
    // Checked after successful pastes as well, because a flipped byte may still read as a formula,
    // and the resulting tree must have consistent owners.
    EXPECT_TRUE(testing::OwnersConsistent(Root())) << i;
  }
}

// A paste that a reader or the document refuses tells why (the reader's own words, or nothing
// for data that holds no formula at all) and leaves the formula's bytes as they were; a paste
// that succeeds, or one that is read-only or cancelled, tells nothing.
TEST_F(EditClipboardTest, ARefusedPasteSaysWhyAndChangesNothing) {
  using P = TMathTextPasteFormat;
  const TBytes native = [this] {
    CopyAll(u"\\frac{1}{n}");
    return Board.Contents().Blocks.at(u"Velmora Math Equation");
  }();
  const TBytes cut(native.begin(), native.begin() + static_cast<std::ptrdiff_t>(native.size() / 2));
  // Asks the reader itself why it rejects the same cut bytes, so the test does not repeat the
  // wording. Should the cut stream ever load, the text returned instead matches no real reason and
  // the first case fails.
  const std::u16string cutReason = [&] {
    try {
      LoadClipboardDocument(cut);
    } catch (const EMathException& e) {
      return e.Message();
    }
    return std::u16string(u"the cut stream reads");
  }();
  // Builds 300 nested square roots around a single x, enough for the reader to give up with its
  // nesting error.
  std::u16string deep;
  for (int i = 0; i < 300; ++i) deep += u"<msqrt>";
  deep += u"<mi>x</mi>";
  for (int i = 0; i < 300; ++i) deep += u"</msqrt>";
  deep = u"<math>" + deep + u"</math>";

  struct Case {
    const char* name;
    std::optional<TBytes> native;
    std::optional<TBytes> mathml;
    std::optional<std::u16string> text;
    P format;
    // An empty string differs from no value: the first means a refusal reported without words, the
    // second a paste that succeeds and reports nothing.
    std::optional<std::u16string> reason;  // nothing: no refusal
  };
  // The incomplete mfrac has one child where MathML requires two, which is where the message
  // arguments 2, 1 and mfrac come from. The unclosed "{x" succeeds under auto-detection because it
  // is inserted as characters, whereas the explicit LaTeX format refuses its broken input.
  const std::vector<Case> cases = {
      {"damaged native", cut, std::nullopt, u"t", P::mtpfAutoDetect, cutReason},
      {"foreign native", Bytes("ABCDEFGHIJKL"), std::nullopt, u"t", P::mtpfAutoDetect,
       MathErrorText(TMathErrorId::meInvalidHeader)},
      {"native without a formula", StoreClipboardDocument(nullptr), std::nullopt, u"t", P::mtpfAutoDetect, u""},
      {"MathML that is no XML", std::nullopt, Bytes("<math><mi>m</math>"), u"t", P::mtpfAutoDetect, u""},
      {"MathML the reader refuses", std::nullopt, Bytes("<math><mfrac><mi>a</mi></mfrac></math>"), u"t",
       P::mtpfAutoDetect,
       FormatMathMessage(MathErrorText(TMathErrorId::meMathMLInvalidChildrensCount), {2, 1, u"mfrac"})},
      {"too deep", std::nullopt, std::nullopt, deep, P::mtpfAutoDetect, MathErrorText(TMathErrorId::meNestedTooDeeply)},
      {"LaTeX that does not read", std::nullopt, std::nullopt, u"\\frac{1}{", P::mtpfLatex,
       MathErrorText(TMathErrorId::meBraceDoNotClose)},
      {"text that is no MathML", std::nullopt, std::nullopt, u"x^2", P::mtpfMathML, u""},
      {"native that reads", native, std::nullopt, u"t", P::mtpfAutoDetect, std::nullopt},
      {"unreadable LaTeX as characters", std::nullopt, std::nullopt, u"{x", P::mtpfAutoDetect, std::nullopt},
  };
  std::vector<std::u16string> reasons;
  TConnection refusals = Clip.OnRefused.Connect([&](const std::u16string& AReason) { reasons.push_back(AReason); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TClipboardContents contents;
    if (c.native) contents.Blocks[u"Velmora Math Equation"] = *c.native;
    if (c.mathml) contents.Blocks[u"MathML"] = *c.mathml;
    contents.Text = c.text;
    Offer(std::move(contents));
    Clip.Settings().TextPasteFormat = c.format;
    Load(u"z");
    Caret(Item(0), TStopType::stAfterItem);
    // Taken after the formula and caret are in place, so any later difference in the stream comes
    // from the paste itself.
    const TBytes before = testing::StreamBytes(Doc);
    reasons.clear();
    Edits = 0;
    const bool pasted = Clip.Paste();
    // Tests whether a reason is present, not whether it has text, so the cases with an empty
    // reason still expect a failed paste.
    EXPECT_EQ(pasted, !c.reason);
    if (c.reason) {
      // Comparing the whole list also proves that a refusal is reported exactly once.
      EXPECT_EQ(reasons, std::vector<std::u16string>{*c.reason});
      EXPECT_EQ(testing::StreamBytes(Doc), before);
      EXPECT_EQ(Edits, 0);
    } else {
      EXPECT_TRUE(reasons.empty());
      EXPECT_NE(testing::StreamBytes(Doc), before);
    }
  }

  // Refused before anything is read: nothing to tell.
  reasons.clear();
  // This text would be refused with a reason if it were read, so an empty list afterwards shows
  // that both pastes stopped before reading.
  OfferText(u"<math><mfrac><mi>a</mi></mfrac></math>");
  ReadOnly = true;
  EXPECT_FALSE(Clip.Paste());
  // Lifted again so that the next paste gets as far as OnPaste, where the handler cancels it.
  ReadOnly = false;
  TConnection cancelling = Clip.OnPaste.Connect([](bool& ADoDefault) { ADoDefault = false; });
  EXPECT_FALSE(Clip.Paste());
  EXPECT_TRUE(reasons.empty());
}

TEST_F(EditClipboardTest, ReadOnlyAndCancelledPastesChangeNothing) {
  OfferText(u"x");
  Load(u"z");
  Caret(Item(0), TStopType::stAfterItem);
  ReadOnly = true;
  EXPECT_FALSE(Clip.CanPaste());
  EXPECT_FALSE(Clip.Paste());
  EXPECT_FALSE(Clip.CanPasteAsText());
  EXPECT_FALSE(Clip.PasteAsText());
  EXPECT_FALSE(Clip.CanCut());
  ReadOnly = false;

  int asked = 0;
  TConnection asking = Clip.OnPaste.Connect([&](bool& ADoDefault) {
    ++asked;
    ADoDefault = false;
  });
  EXPECT_TRUE(Clip.CanPaste());
  EXPECT_FALSE(Clip.Paste());
  EXPECT_FALSE(Clip.PasteAsText());
  // One question for each of the two paste calls; CanPaste answers without raising the event, so
  // merely querying it cannot trigger a handler.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Latex(), "z");
  EXPECT_EQ(Edits, 0);
}

TEST_F(EditClipboardTest, AutoDetectedTextInsideATextAtomStaysCharacters) {
  OfferText(u"x^2");
  Load(u"\\text{ab}");
  // Index 1 puts the caret between the a and the b, so the pasted characters land in the middle
  // and give "ax^2b".
  Caret(Item(0), TStopType::stInsideBase, 1);
  ASSERT_TRUE(Clip.Paste());
  const auto* text = dynamic_cast<const TMathTextAtom*>(Item(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), u"ax^2b");
  EXPECT_EQ(Root().Count(), 1);

  // The clipboard still holds the same "x^2". Outside a text atom it is read as LaTeX, so it adds
  // one item with a superscript instead of three characters.
  Load(u"a");
  Caret(Item(0), TStopType::stAfterItem);
  ASSERT_TRUE(Clip.Paste());
  ASSERT_EQ(Root().Count(), 2);
  EXPECT_NE(Item(1)->GetSuperscript(), nullptr);
  EXPECT_EQ(Latex(), "a x^{2}");
}

TEST_F(EditClipboardTest, TextPasteFormatsTable) {
  using P = TMathTextPasteFormat;
  struct Case {
    const char* name;
    P format;
    std::u16string text;
    bool result;
    bool changed;
  };
  // Auto-detection falls back to characters for unreadable LaTeX and for XML that is not MathML,
  // but a broken math element fails outright. The explicit LaTeX and MathML formats have no such
  // fallback: "{x" goes in under auto and is refused under LaTeX.
  const std::vector<Case> cases = {
      {"auto MathML with a named entity", P::mtpfAutoDetect, u"<math><mi>&alpha;</mi></math>", true, true},
      {"auto XML that is no MathML", P::mtpfAutoDetect, u"<b>x</b>", true, true},
      {"auto unreadable LaTeX as characters", P::mtpfAutoDetect, u"{x", true, true},
      {"auto broken MathML", P::mtpfAutoDetect, u"<math><foo/></math>", false, false},
      {"latex", P::mtpfLatex, u"x^2", true, true},
      {"latex unclosed group", P::mtpfLatex, u"{x", false, false},
      {"mathml", P::mtpfMathML, u"<math><mi>&beta;</mi></math>", true, true},
      {"mathml from LaTeX", P::mtpfMathML, u"x^2", false, false},
      {"mathml of another kind", P::mtpfMathML, u"<b>x</b>", false, false},
      {"text", P::mtpfText, u"<math/>", true, true},
      {"none", P::mtpfNone, u"x", false, false},
  };
  for (const Case& c : cases) {
    OfferText(c.text);
    Clip.Settings().TextPasteFormat = c.format;
    Load(u"z");
    Caret(Item(0), TStopType::stAfterItem);
    EXPECT_EQ(Clip.Paste(), c.result) << c.name;
    EXPECT_EQ(Latex() != "z", c.changed) << c.name << ": " << Latex();
  }
}

TEST_F(EditClipboardTest, PasteAsTextInsertsCharactersWhateverTheTextHolds) {
  OfferText(u"x^2");
  Load(u"z");
  Caret(Item(0), TStopType::stAfterItem);
  ASSERT_TRUE(Clip.CanPasteAsText());
  ASSERT_TRUE(Clip.PasteAsText());
  // The z plus one item for each of x, ^ and 2 makes four. The last item is a plain 2, and its
  // missing superscript confirms that the caret character was not interpreted.
  EXPECT_EQ(Root().Count(), 4);
  EXPECT_EQ(Item(3)->GetSuperscript(), nullptr);
  OfferText(u"");
  EXPECT_FALSE(Clip.PasteAsText());
}

TEST_F(EditClipboardTest, CutCopiesThenDeletesTheSelection) {
  Clip.Settings().CopyFormats = {TMathCopyFormat::mcfText};
  Load(u"a+b");
  // Selects the a and the plus sign, so the clipboard receives "a +" and only b remains.
  SelectItems(0, 1);
  ASSERT_TRUE(Clip.CanCut());
  Clip.CutSelection();
  EXPECT_EQ(Board.GetText(), u"a +");
  EXPECT_EQ(Latex(), "b");
  // Copying raises no edit event, so the single count comes from the deletion.
  EXPECT_EQ(Edits, 1);
}

}  // namespace
}  // namespace formulant
