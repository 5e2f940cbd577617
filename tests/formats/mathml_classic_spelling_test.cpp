// The classic MathML flavour in the spelling that renderers of today draw as we do: upright
// letters that say so, styled code points, lengths in em, a row of its own for a stretching
// delimiter pair, script-size tables that say their level, and the operator spacing of TeX
// written out where MathML's operator dictionary would space otherwise. The office flavour
// keeps its own spelling, but for styled letters, which it writes as styled code points with
// their attribute; our reader reads the classic one back to the same atoms.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/latex/latex_parser.h"
#include "latex_atom_dump.h"
#include "latex_document.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

std::string Written(const std::u16string& latex, bool office) {
  return Utf16ToUtf8(test::DocumentOfLatex(latex)->AsMathML(false, office, true));
}

TEST(MathMLClassicSpelling, FormulasSayWhatTheyMean) {
  struct Case {
    const char16_t* latex;
    const char* classic;  // a piece of the classic text
    const char* office;   // a piece of the office text: its own spelling (styled letters keep the attribute)
  };
  const Case cases[] = {
      // Upright where we draw upright; MathML slants a lone letter otherwise.
      {u"\\Delta x", "<mi mathvariant=\"normal\">&#x394;</mi><mi>x</mi>", "<mi mathvariant=\"normal\">&#x394;</mi><mi>x</mi>"},
      {u"\\mathrm{d}x", "<mi mathvariant=\"normal\">d</mi>", "<mi mathvariant=\"normal\">d</mi>"},
      // Other alphabets as their styled characters.
      {u"\\mathbf{E}", "<mi>&#x1D404;</mi>", "<mi mathvariant=\"bold\">&#x1D404;</mi>"},
      {u"\\mathbb{E}", "<mi>&#x1D53C;</mi>", "<mi mathvariant=\"double-struck\">&#x1D53C;</mi>"},
      {u"\\mathcal{L}", "<mi>&#x2112;</mi>", "<mi mathvariant=\"script\">&#x2112;</mi>"},
      {u"\\mathbf{2}", "<mn>&#x1D7D0;</mn>", "<mn mathvariant=\"bold\">&#x1D7D0;</mn>"},
      // Lengths in em, not named spaces.
      {u"a\\,b", "<mspace width=\"0.1667em\"></mspace>", "<mspace width=\"thinmathspace\"></mspace>"},
      {u"a\\!b", "<mspace width=\"-0.1667em\"></mspace>", "<mspace width=\"negativethinmathspace\"></mspace>"},
      {u"a\\;b", "<mspace width=\"0.2778em\"></mspace>", "<mspace width=\"thickmathspace\"></mspace>"},
      // A stretching pair and what it encloses make a row of their own.
      {u"\\lim_{n}\\left(1+x\\right)^n",
       "<mrow><mo fml-texclass=\"open\" fence=\"true\" form=\"prefix\" stretchy=\"true\" symmetric=\"true\">(</mo>"
       "<mn>1</mn>",
       "<mfenced open=\"(\""},
      // The scripts of the closing delimiter go around the pair's row, beside the stretched
      // delimiter.
      {u"\\left(x\\right)^2",
       "<msup><mrow><mo fml-texclass=\"open\" fence=\"true\" form=\"prefix\" stretchy=\"true\" symmetric=\"true\">(</mo>"
       "<mi>x</mi><mo fml-texclass=\"close\" fence=\"true\" form=\"postfix\" stretchy=\"true\" symmetric=\"true\">)</mo>"
       "</mrow><mn>2</mn></msup>",
       "<mfenced open=\"(\""},
      {u"a\\left.b\\right|c",
       "<mi>a</mi><mrow><mo fml-texclass=\"open\" form=\"prefix\" fence=\"true\" stretchy=\"true\" symmetric=\"true\">"
       "</mo><mi>b</mi>",
       "<mi>a</mi><mfenced open=\"\""},
      // Script-size tables say the script levels their cells go down; in display style their
      // cells are text, as we lay them out.
      {u"\\textstyle\\begin{smallmatrix}a&b\\end{smallmatrix}",
       "<mtable align=\"center\" displaystyle=\"false\" scriptlevel=\"+1\"",
       "<mtable align=\"center\" displaystyle=\"false\" columnalign"},
      {u"x^{\\begin{subarray}{c}a\\end{subarray}}", "displaystyle=\"false\" scriptlevel=\"+1\"",
       "displaystyle=\"false\" columnalign"},
      {u"\\begin{smallmatrix}a&b\\end{smallmatrix}", "<mtable align=\"center\" displaystyle=\"false\" columnalign",
       "<mtable align=\"center\" displaystyle=\"false\" columnalign"},
      // TeX's spacing where the dictionary's differs: a sign after a relation, an ordinary
      // slash, relations in scripts, the space after a function name.
      {u"x=-b", "<mo fml-texclass=\"bin\" stretchy=\"false\" lspace=\"0em\" rspace=\"0em\">&#x2212;</mo>",
       "<mo fml-texclass=\"bin\" stretchy=\"false\">&#x2212;</mo>"},
      {u"a/b", "lspace=\"0em\" rspace=\"0em\">/</mo>", "stretchy=\"false\">/</mo>"},
      // A bare bar is an ordinary symbol: the relation after it is spaced. The office flavour
      // writes a pair of bars as a fence.
      {u"|z|=1",
       "<mi>z</mi><mo fml-texclass=\"fence\" fence=\"true\" stretchy=\"false\" lspace=\"0em\" rspace=\"0.2778em\">|</mo>",
       "<mfenced open=\"|\" separators=\"\" close=\"|\" fml-loose=\"fence fence\"><mi>z</mi></mfenced>"},
      {u"x^{a=b}", "<mo fml-texclass=\"rel\" stretchy=\"false\" lspace=\"0em\" rspace=\"0em\">=</mo>",
       "<mo fml-texclass=\"rel\" stretchy=\"false\">=</mo>"},
      // The space is the spaced item's own: an operator in its script keeps the dictionary's.
      {u"x=-^{-}b",
       "<msup><mo fml-texclass=\"bin\" stretchy=\"false\" lspace=\"0em\" rspace=\"0em\">&#x2212;</mo>"
       "<mo fml-texclass=\"bin\" stretchy=\"false\">&#x2212;</mo></msup>",
       "<msup><mo fml-texclass=\"bin\" stretchy=\"false\">&#x2212;</mo>"
       "<mtext fml-texclass=\"bin\" stretchy=\"false\">&#x2212;</mtext></msup>"},
      {u"\\sin A", "<mo rspace=\"0.1667em\">&#x2061;</mo><mi>A</mi>", "<mo>&#x2061;</mo><mrow><mi>A</mi>"},
      {u"\\sin(x)", "<mo>&#x2061;</mo><mo fml-texclass=\"open\"", "<mo>&#x2061;</mo><mrow><mfenced"},
      // Where the dictionary agrees with TeX nothing is added.
      {u"a=b+c,d", "<mo fml-texclass=\"rel\" stretchy=\"false\">=</mo>", "<mo fml-texclass=\"rel\" stretchy=\"false\">=</mo>"},
      {u"a=b+c,d", "<mo fml-texclass=\"bin\" stretchy=\"false\">+</mo>", "<mo fml-texclass=\"bin\" stretchy=\"false\">+</mo>"},
      {u"a=b+c,d", "separator=\"true\" stretchy=\"false\">,</mo>", "separator=\"true\" stretchy=\"false\">,</mo>"},
      {u"-a", "<mo fml-texclass=\"bin\" stretchy=\"false\">&#x2212;</mo>", "<mo fml-texclass=\"bin\" stretchy=\"false\">&#x2212;</mo>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string classic = Written(c.latex, false);
    const std::string office = Written(c.latex, true);
    EXPECT_NE(classic.find(c.classic), std::string::npos) << classic;
    EXPECT_NE(office.find(c.office), std::string::npos) << office;
  }
}

// Pairs nested as deep as a text can hold them are each a row, written in one pass: no
// recursion that a long input could overflow, no copy of the row per level.
TEST(MathMLClassicSpelling, DeeplyNestedPairsAreWrittenInOnePass) {
  constexpr int kDepth = 5000;
  // The LaTeX reader takes pairs only as deep as its nesting limit: the row is put together
  // from its pieces, as an editor or the MathML reader builds it.
  TMathDocument document;
  auto append = [&document](std::u16string_view APiece) {
    document.List().AddAtoms(ReadLatex(APiece)->ExtractAllAtoms(false, false));
  };
  for (int i = 0; i < kDepth; ++i) append(u"\\left(");
  append(u"x");
  for (int i = 0; i < kDepth; ++i) append(i == 0 ? u"\\right)^2" : u"\\right)");
  const std::string classic = Utf16ToUtf8(document.AsMathML(false, false, true));
  size_t rows = 0;
  for (size_t at = classic.find("<mrow>"); at != std::string::npos; at = classic.find("<mrow>", at + 1)) ++rows;
  // The document's row, and one for each pair but the outermost, which spans the whole row.
  EXPECT_EQ(rows, static_cast<size_t>(kDepth));
  EXPECT_NE(classic.find("</mo></mrow><mn>2</mn></msup>"), std::string::npos);
}

// What the classic spelling reads back as: the atoms it was written from.
TEST(MathMLClassicSpelling, ReadsBackToTheSameAtoms) {
  const char16_t* const formulas[] = {
      u"\\Delta x+\\Gamma",
      u"\\mathbf{E}+\\mathbb{R}+\\mathcal{L}+\\mathfrak{g}",
      u"\\mathbf{12}+\\mathbb{1}",
      u"a\\,b\\!c\\;d\\:e",
      u"\\textstyle\\begin{smallmatrix}a&b\\\\c&d\\end{smallmatrix}",
      u"x=-b/2",
      u"a\\left(b\\right)^2=\\left|c\\right._{n}+\\left[\\left(d\\right)\\right]",
      u"x^{a=b}_{c,d}",
  };
  test::CollapseSingleLists() = true;
  for (const char16_t* latex : formulas) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const std::unique_ptr<TMathAtomList> written = ReadLatex(latex);
    const std::unique_ptr<TMathAtomList> read =
        mathml_test::Parse(Utf16ToUtf8(test::DocumentOfLatex(latex)->AsMathML(false, false, true)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(test::DumpAtom(read.get()), test::DumpAtom(written.get()));
  }
  test::CollapseSingleLists() = false;
}

}  // namespace
}  // namespace formulant
