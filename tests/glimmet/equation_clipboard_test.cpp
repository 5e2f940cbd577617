/*
 * Pastes text, native blocks and MathML into a formula and copies a formula out again, using
 * clipboards held in memory. Most paste tests start from the formula "w", so a paste that is
 * refused can be recognised by "w" being left as it was. The helpers build a clipboard with either
 * a text or a single named block, which ties each result to that one source. The copy tests let
 * several writers fill one set of contents and then look at what each has left there.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/clipboard/clipboard_port.h"
#include "foundations/text/unicode.h"
#include "glimmet/core/math_equation.h"
#include "glimmet/core/single_content.h"
#include "platform/image.h"
#include "tests/glimmet/glimmet_test_util.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::EquationOf;
using testing::U8;

using P = TMathTextPasteFormat;

TMemoryClipboard TextClipboard(std::u16string_view text) {
  TMemoryClipboard clipboard;
  TClipboardContents contents;
  contents.Text = std::u16string(text);
  clipboard.SetContents(std::move(contents));
  return clipboard;
}

// The text stays unset, so a paste that succeeds must have read the block.
TMemoryClipboard BlockClipboard(std::u16string_view name, const TBytes& bytes) {
  TMemoryClipboard clipboard;
  TClipboardContents contents;
  contents.Blocks[std::u16string(name)] = bytes;
  clipboard.SetContents(std::move(contents));
  return clipboard;
}

// The bytes are those of the string alone, without a terminating zero or a byte-order mark.
TBytes Utf8(std::u16string_view text) {
  const std::string s = Utf16ToUtf8(text);
  return TBytes(s.begin(), s.end());
}

// Counts the top level only: a fraction or a root is one atom whatever it contains. The cast to a
// reference throws if the content is of another kind.
int32_t AtomCount(const TMathEquation& e) {
  return dynamic_cast<const TMathSingleContent&>(*e.GetContent()).Document().List().Count();
}

TEST(EquationPaste, TextPasteModes) {
  // The formula afterwards: its LaTeX when read as a formula, its atom count when pasted as
  // characters (one atom per code point); "w" and 1 atom when unchanged.
  struct Case {
    const char* name;
    P format;
    const char16_t* text;
    bool pasted;
    // Null where the text was pasted as characters; the atom count alone is checked then.
    const char* latex;
    // The same broken LaTeX appears twice. Automatic detection falls back to text and gives six
    // atoms, one for each character, while the explicit LaTeX format refuses it and leaves "w".
    int32_t atoms;
  } cases[] = {
      {"auto: MathML", P::mtpfAutoDetect, u"<math><mi>x</mi><mn>2</mn></math>", true, "x 2", 2},
      {"auto: LaTeX", P::mtpfAutoDetect, u"x^2", true, "x^{2}", 1},
      {"auto: plain text", P::mtpfAutoDetect, u"\\frac{", true, nullptr, 6},
      {"auto: XML that is no MathML is text", P::mtpfAutoDetect, u"<b>", true, nullptr, 3},
      {"text", P::mtpfText, u"abc", true, "a b c", 3},
      {"text: LaTeX stays characters", P::mtpfText, u"x^2", true, nullptr, 3},
      {"LaTeX", P::mtpfLatex, u"\\sqrt{2}", true, "\\sqrt{2}", 1},
      {"LaTeX that fails", P::mtpfLatex, u"\\frac{", false, "w", 1},
      {"MathML", P::mtpfMathML, u"<math><mi>y</mi></math>", true, "y", 1},
      {"MathML that is no MathML", P::mtpfMathML, u"y", false, "w", 1},
      {"none", P::mtpfNone, u"x", false, "w", 1},
      {"empty text", P::mtpfText, u"", false, "w", 1},
      {"empty text, auto", P::mtpfAutoDetect, u"", false, "w", 1},
  };
  for (const Case& c : cases) {
    // A new formula for each case, so that "w" afterwards means this very paste changed nothing.
    auto equation = EquationOf(u"w");
    const TMemoryClipboard clipboard = TextClipboard(c.text);
    EXPECT_EQ(equation->PasteText(clipboard, c.format), c.pasted) << c.name;
    if (c.latex) {
      EXPECT_EQ(U8(equation->AsLatex(TLatexCompartibleMode::lcmNative)), c.latex) << c.name;
    }
    EXPECT_EQ(AtomCount(*equation), c.atoms) << c.name;
  }
}

TEST(EquationPaste, SimpleTextIsOneAtomPerCodePoint) {
  auto equation = EquationOf(u"w");
  // The middle character lies outside the basic plane and takes two UTF-16 units: four units in
  // all, but three atoms.
  const std::u16string text = u"a\U0001D465c";
  ASSERT_TRUE(equation->PasteText(TextClipboard(text), P::mtpfText));
  EXPECT_EQ(AtomCount(*equation), 3);
}

TEST(EquationPaste, LatexPasteKeepsItsText) {
  auto equation = EquationOf(u"w");
  // Starts as true, so the false expected below must have been written by CanPasteLatex. The paste
  // is then given that same answer.
  bool htmlEncode = true;
  const TMemoryClipboard clipboard = TextClipboard(u"a_{1}");
  ASSERT_TRUE(equation->CanPasteLatex(clipboard, htmlEncode));
  EXPECT_FALSE(htmlEncode);
  ASSERT_TRUE(equation->PasteLatex(clipboard, htmlEncode));
  EXPECT_EQ(U8(equation->Text()), "a_{1}");
}

TEST(EquationPaste, NativeCopyPastesBackAndDamageChangesNothing) {
  auto source = EquationOf(u"\\frac{p}{q}");
  // Differs from the 20 a new formula has, so finding 36 in the target shows that the properties
  // travelled with the formula.
  source->Properties().SetFontsizeDouble(36);
  TClipboardContents contents;
  source->CopyNative(contents);
  TMemoryClipboard clipboard;
  // Passed without a move, because the block is taken from these contents again below.
  clipboard.SetContents(contents);

  auto target = EquationOf(u"w");
  ASSERT_TRUE(target->CanPasteNative(clipboard));
  ASSERT_TRUE(target->PasteNative(clipboard));
  EXPECT_EQ(U8(target->Text()), "\\frac{p}{q}");
  EXPECT_EQ(target->Properties().GetFontsizeDouble(), 36);

  TBytes damaged = contents.Blocks.at(std::u16string(kClipboardFormatMathEquation));
  // Only the end is cut off, so the block still begins like a good one. The paste must fail
  // without having applied the part it could read: text and size both stay.
  damaged.resize(damaged.size() - 3);
  auto kept = EquationOf(u"w");
  EXPECT_FALSE(kept->PasteNative(BlockClipboard(kClipboardFormatMathEquation, damaged)));
  EXPECT_EQ(U8(kept->Text()), "w");
  EXPECT_EQ(kept->Properties().GetFontsizeDouble(), 20);
}

TEST(EquationPaste, MathMLBlocksAndTheReadersVerdict) {
  struct Case {
    const char* name;
    std::u16string_view format;
    TBytes bytes;
    bool pasted;
    const char* latex;
  } cases[] = {
      {"MathML", kClipboardFormatMathML, Utf8(u"<math><mi>m</mi></math>"), true, "m"},
      {"MathML Presentation", kClipboardFormatMathMLPresentation, Utf8(u"<math><mn>7</mn></math>"), true, "7"},
      {"media type alias", kMimeMathML, Utf8(u"<math><mi>n</mi></math>"), true, "n"},
      {"XML that is no MathML", kClipboardFormatMathML, Utf8(u"<html><p>x</p></html>"), false, "w"},
      {"no XML", kClipboardFormatMathML, Utf8(u"<math><mi>"), false, "w"},
  };
  for (const Case& c : cases) {
    auto equation = EquationOf(u"w");
    const TMemoryClipboard clipboard = BlockClipboard(c.format, c.bytes);
    // True for every case, the unreadable ones included: this question is settled by the format
    // being there, and only the paste finds out whether the bytes are MathML.
    EXPECT_TRUE(equation->CanPasteMathML(clipboard)) << c.name;
    EXPECT_EQ(equation->PasteMathML(clipboard), c.pasted) << c.name;
    EXPECT_EQ(U8(equation->AsLatex(TLatexCompartibleMode::lcmNative)), c.latex) << c.name;
  }
}

TEST(EquationCopy, EachWriterAddsItsFormat) {
  auto equation = EquationOf(u"x+\\frac{1}{2}");
  TClipboardContents contents;
  // All writers add to the same contents, so a writer that wiped what came before it would be
  // caught below.
  equation->CopyNative(contents);
  equation->CopyMathML(contents);
  equation->CopySVG(contents, 4.0);
  equation->CopyBitmap(contents);
  equation->CopyLatex(contents, TLatexCompartibleMode::lcmNative);

  for (std::u16string_view name : {kClipboardFormatMathEquation, kClipboardFormatMathML,
                                   kClipboardFormatMathMLPresentation, kClipboardFormatSVG})
    EXPECT_TRUE(contents.Blocks.count(std::u16string(name))) << U8(name);
  const TBytes& mathml = contents.Blocks.at(std::u16string(kClipboardFormatMathML));
  EXPECT_EQ(mathml, contents.Blocks.at(std::u16string(kClipboardFormatMathMLPresentation)));
  EXPECT_EQ(mathml, Utf8(equation->AsMathML(true, true))) << "the office flavour, UTF-8 without a byte-order mark";
  ASSERT_TRUE(contents.Image);
  EXPECT_GT(contents.Image->Width(), 0);
  // The spaces around the plus are not in the source text, so the LaTeX is written anew from the
  // formula.
  EXPECT_EQ(U8(contents.Text.value_or(u"")), "x + \\frac{1}{2}");

  // Separate contents, since the first ones already hold the LaTeX as their text.
  TClipboardContents text;
  equation->CopyMathMLAsText(text, false);
  EXPECT_EQ(U8(text.Text.value_or(u"")), U8(equation->AsMathML(true, false)));
}

TEST(EquationCopy, NothingToCopyWithoutContent) {
  // Built without any content. The writers must cope with that and leave text, image and block
  // unset rather than add empty ones.
  TMathEquation equation;
  TClipboardContents contents;
  equation.CopyText(contents);
  equation.CopyBitmap(contents);
  equation.CopySVG(contents, 1.0);
  EXPECT_FALSE(contents.Text);
  EXPECT_FALSE(contents.Image);
  EXPECT_FALSE(contents.Blocks.count(std::u16string(kClipboardFormatSVG)));
}

}  // namespace
}  // namespace formulant
