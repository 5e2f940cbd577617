// The element structures the writers choose so that clients draw a formula as we do: scripts
// of a closing delimiter and primes after it on the whole group, bars and angle brackets that
// pair as fences, functions with their operands, limits as limits, upright letters that say
// so, runs with the look of their group, and classic tables and enclosures that also say their
// alignment and lines in CSS. The readers read each spelling back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/list/list_layout.h"
#include "foundations/units/tex_size.h"
#include "tests/support/ink_canvas.h"
#include "latex_atom_dump.h"
#include "latex_document.h"
#include "mathml_test_util.h"
#include "fuzz/written_picture.h"
#include "tests/support/mathml_marks.h"

namespace formulant {
namespace {

enum class TStructureWriter { Classic, Office, OMML };

std::string WrittenBy(const TMathDocument& doc, TStructureWriter writer) {
  if (writer == TStructureWriter::OMML) return Utf16ToUtf8(doc.AsOMML(false, true, u"Cambria Math", 24));
  return Utf16ToUtf8(doc.AsMathML(false, writer == TStructureWriter::Office, true));
}

const char* StructureWriterName(TStructureWriter writer) {
  switch (writer) {
    case TStructureWriter::Classic: return "classic";
    case TStructureWriter::Office: return "office";
    case TStructureWriter::OMML: return "OMML";
  }
  return "";
}

struct Case {
  const char16_t* latex;
  TStructureWriter writer;
  const char* piece;
  bool present = true;  // false: the piece must not be written
};

void ExpectPieces(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex) + " in " + StructureWriterName(c.writer));
    // The structure, without the mark our reader reads runs of loose delimiters by.
    const std::string text = testing::WithoutLooseRunMarks(WrittenBy(*test::DocumentOfLatex(c.latex), c.writer));
    if (c.present)
      EXPECT_NE(text.find(c.piece), std::string::npos) << "missing " << c.piece << "\n" << text;
    else
      EXPECT_EQ(text.find(c.piece), std::string::npos) << "unwanted " << c.piece << "\n" << text;
  }
}

using enum TStructureWriter;

TEST(WrittenStructures, ScriptsOfAClosingDelimiterGoAroundTheOfficeFence) {
  ExpectPieces({
      {u"(x+1)^2", Office, "<msup><mfenced open=\"(\" separators=\"\" close=\")\"><mrow><mi>x</mi>"},
      {u"(x+1)^2", Office, "close=\"\"", false},
      {u"(-1)^k", Office,
       "<msup><mfenced open=\"(\" separators=\"\" close=\")\"><mrow><mo fml-texclass=\"bin\" stretchy=\"false\">&#x2212;"
       "</mo><mn>1</mn></mrow></mfenced><mi>k</mi></msup>"},
      {u"\\left(a+b\\right)^{2}", Office, "</mrow></mfenced><mn>2</mn></msup>"},
      {u"(a)_1^2", Office, "<msubsup><mfenced open=\"(\" separators=\"\" close=\")\"><mi>a</mi></mfenced><mn>1</mn><mn>2</mn></msubsup>"},
      // Both writers already put them on the whole group in OMML and in a stretched classic row.
      {u"(x+1)^2", OMML, "<m:sSup><m:e><m:d>"},
      {u"\\left(a+b\\right)^{2}", Classic, "<msup><mrow><mo fml-texclass=\"open\""},
  });
}

TEST(WrittenStructures, APrimeAfterAClosingDelimiterIsRaisedOntoTheGroup) {
  ExpectPieces({
      {u"\\left(a\\right)'", Classic,
       "</mo></mrow><mo fml-texclass=\"ord\" stretchy=\"false\">&#x2032;</mo></msup>"},
      {u"\\left(a\\right)'", Office, "</mfenced><mo fml-texclass=\"ord\" stretchy=\"false\">&#x2032;</mo></msup>"},
      {u"(f g)'", Office, "<msup><mfenced open=\"(\""},
      {u"(f g)'", OMML, "<m:sSup><m:e><m:d>"},
      {u"(f g)'", OMML, "&#x2032;</m:t></m:r></m:sup></m:sSup>"},
      {u"(f g)''", OMML, "&#x2033;</m:t>"},
      // After a letter the prime stays in the row, as our layout draws it.
      {u"f'(x)", Classic, "<msup>", false},
  });
}

TEST(WrittenStructures, BarsAndAngleBracketsThatPairAreFences) {
  ExpectPieces({
      {u"|x|", Office, "<mfenced open=\"|\" separators=\"\" close=\"|\"><mi>x</mi></mfenced>"},
      {u"|x|", OMML, "<m:begChr m:val=\"|\"/><m:sepChr m:val=\"\"/><m:endChr m:val=\"|\"/><m:grow m:val=\"0\"/>"},
      {u"\\|v\\|", Office, "<mfenced open=\"&#x2016;\" separators=\"\" close=\"&#x2016;\"><mi>v</mi></mfenced>"},
      {u"|n\\rangle", Office, "<mfenced open=\"|\" separators=\"\" close=\"&#x27E9;\"><mi>n</mi></mfenced>"},
      {u"|n\\rangle", OMML, "<m:begChr m:val=\"|\"/><m:sepChr m:val=\"\"/><m:endChr m:val=\"&#x27E9;\"/>"},
      {u"\\langle n|", Office, "<mfenced open=\"&#x27E8;\" separators=\"\" close=\"|\"><mi>n</mi></mfenced>"},
      {u"|n\\rangle\\langle m|", Office, "close=\"&#x27E9;\"><mi>n</mi></mfenced><mfenced open=\"&#x27E8;\""},
      // Inside a pair a bar that pairs with none separates, as an operator between the parts.
      {u"\\langle a|b\\rangle", Office,
       "<mfenced open=\"&#x27E8;\" separators=\"\" close=\"&#x27E9;\"><mrow><mi>a</mi><mo"},
      // Two bars inside a pair are a pair of their own.
      {u"(|x|+1)", Office,
       "<mfenced open=\"(\" separators=\"\" close=\")\"><mrow><mfenced open=\"|\" separators=\"\" close=\"|\">"},
      // A scripted bar closes a pair, its scripts around the fence.
      {u"|x|^2+1", Office, "<msup><mfenced open=\"|\" separators=\"\" close=\"|\"><mi>x</mi></mfenced><mn>2</mn></msup>"},
      {u"|x|^2+1", OMML, "<m:sSup><m:e><m:d><m:dPr><m:begChr m:val=\"|\"/>"},
      // Stretched bars grow.
      {u"\\left|x\\right|", OMML, "<m:endChr m:val=\"|\"/><m:grow m:val=\"1\"/>"},
      // Bars pair by their places, however many the row holds: one that opens a place for an
      // operand with the next that ends one; a bar left over stays alone, and a bar between
      // unmatched delimiters is left as it is.
      {u"|a|+|b|", Office,
       "<mfenced open=\"|\" separators=\"\" close=\"|\"><mi>a</mi></mfenced><mo fml-texclass=\"bin\" "
       "stretchy=\"false\">+</mo><mfenced open=\"|\" separators=\"\" close=\"|\"><mi>b</mi></mfenced>"},
      {u"|a)b|", Office, "<mfenced", false},
      {u"|a|b|", OMML, "<m:begChr m:val=\"|\"/><m:sepChr m:val=\"\"/><m:endChr m:val=\"|\"/>"},
      {u"|a|b|", OMML, "<m:t>b&#x2223;</m:t>"},
      // The classic flavour writes operators in a row, as before.
      {u"|x|", Classic, "<mfenced", false},
  });
}

TEST(WrittenStructures, AFunctionTakesTheFunctionAfterItWithItsOperand) {
  ExpectPieces({
      {u"\\dim\\ker A", OMML, "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", false},
      {u"\\dim\\ker A", OMML, "<m:t>A</m:t></m:r></m:e></m:func></m:e></m:func>"},
      {u"\\sum_i\\sum_j a_{ij}", OMML, "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", false},
      {u"\\sum_i\\sum_j a_{ij}", OMML, "<m:sup/><m:e><m:nary>"},
      {u"\\sin\\cos\\tan x+y", OMML, "<m:t>x</m:t></m:r></m:e></m:func></m:e></m:func></m:e></m:func><m:r>"},
      // At the end of its row a function has nothing to take.
      {u"a+\\sin", OMML, "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e></m:func>"},
  });
}

TEST(WrittenStructures, LimitsOfAnOperatorStayLimits) {
  ExpectPieces({
      {u"\\mathop{x}\\limits_{a}", OMML, "<m:limLow><m:e>"},
      {u"\\mathop{x}\\limits_{a}", OMML, "<m:sSub>", false},
      {u"\\mathop{x}\\limits^{b}", OMML, "<m:limUpp><m:e>"},
      {u"\\mathop{x}\\limits_{a}^{b}", OMML, "<m:limUpp><m:e><m:limLow><m:e>"},
      {u"\\mathop{x}\\limits_{a}^{b}", OMML, "</m:lim></m:limLow></m:e><m:lim>"},
      {u"\\mathop{x}\\nolimits_{a}", OMML, "<m:sSub><m:e>"},
      {u"\\mathop{x}\\limits_{a}", Classic, "<munder fml-limits=\"over\">"},
  });
}

TEST(WrittenStructures, UprightLettersSayTheyAreUpright) {
  ExpectPieces({
      {u"\\Gamma", OMML, "<m:sty m:val=\"p\"/></m:rPr>"},
      {u"\\Gamma", Office, "<mi mathvariant=\"normal\">&#x393;</mi>"},
      {u"\\Gamma", Classic, "<mi mathvariant=\"normal\">&#x393;</mi>"},
      {u"\\mathrm{\\Delta}", Office, "<mi mathvariant=\"normal\">&#x394;</mi>"},
      {u"x", OMML, "<m:sty m:val=\"i\"/></m:rPr>"},
      {u"x", Office, "<mi>x</mi>"},
      {u"\\alpha", OMML, "<m:sty m:val=\"i\"/></m:rPr>"},
      {u"\\mathit{\\Gamma}", OMML, "<m:sty m:val=\"i\"/></m:rPr>"},
      {u"\\mathit{\\Gamma}", Office, "<mi mathvariant=\"italic\">&#x393;</mi>"},
  });
}

TEST(WrittenStructures, RunsCarryTheLookOfTheirGroup) {
  ExpectPieces({
      // The base of a script structure is shaded too, not only the runs after it.
      {u"\\colorbox{yellow}{$x^2+y$}", OMML, "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"FFFF00\"/></w:rPr><m:t>x</m:t>"},
      {u"\\colorbox{yellow}{$x^2+y$}", OMML, "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"FFFF00\"/></w:rPr><m:t>y</m:t>"},
      {u"a+\\colorbox{yellow}{$x$}", OMML, "w:fill=\"FFFF00\"/></w:rPr><m:t>a", false},
      {u"\\color{red}{x+y}+z", OMML, "<w:color w:val=\"FF0000\"/><w:sz w:val=\"24\"/></w:rPr><m:t>x+y</m:t>"},
      {u"{\\color{red}x^2}", OMML, "<w:color w:val=\"FF0000\"/></w:rPr><m:t>x</m:t>"},
      {u"\\color{red}{\\frac{a}{b}}", OMML, "<w:color w:val=\"FF0000\"/></w:rPr><m:t>a</m:t>"},
  });
}

TEST(WrittenStructures, ClassicTablesAndEnclosuresAlsoSayTheirLayoutInCSS) {
  ExpectPieces({
      {u"\\begin{cases}a&b\\\\c&d\\end{cases}", Classic,
       "columnalign=\"left\""},
      {u"\\begin{cases}a&b\\\\c&d\\end{cases}", Classic,
       "<mtd style=\"text-align: left; text-align: -webkit-left; padding: 0.2em 0 0 0.5em\"><mi>d</mi></mtd>"},
      {u"\\begin{aligned}a&=b\\end{aligned}", Classic,
       "<mtd style=\"text-align: right; text-align: -webkit-right; padding: 0\"><mrow><mi>a</mi>"},
      {u"\\begin{aligned}a&=b\\end{aligned}", Classic, "<mtd style=\"text-align: left; text-align: -webkit-left; padding: 0\">"},
      // The gap beside a line is half the drawing font's line height (Latin Modern's: 0.6 em).
      {u"\\begin{array}{l|c}a&b\\\\\\hline c&d\\end{array}", Classic,
       "<mtd style=\"text-align: left; text-align: -webkit-left; padding: 0 0.6em 0.6em 0; border-right: 0.06em solid; "
       "border-bottom: 0.06em solid\"><mi>a</mi>"},
      {u"\\begin{array}{l|c}a&b\\\\\\hline c&d\\end{array}", Classic,
       "<mtd style=\"padding: 0 0 0.6em 0.6em; border-bottom: 0.06em solid\"><mi>b</mi>"},
      {u"\\begin{array}{l|c}a&b\\\\\\hline c&d\\end{array}", Classic, "<mtd style=\"padding: 0.6em 0 0 0.6em\"><mi>d</mi></mtd>"},
      // The frame, the lines and the gaps the CSS draws go under private names for our reader.
      {u"\\begin{array}{|c|}\\hline a\\\\\\hline\\end{array}", Classic, "fml-frame=\"solid\""},
      {u"\\begin{array}{|c|}\\hline a\\\\\\hline\\end{array}", Classic, "style=\"border: 0.06em solid\"><mtr>"},
      {u"\\begin{matrix}a&b\\end{matrix}", Classic, "<mtd style=\"padding: 0 0.5em 0 0\"><mi>a</mi>"},
      {u"\\boxed{x}", Classic, "<menclose notation=\"\" fml-notation=\"box\"><mpadded style=\"border: 0.06em solid"},
      // The office flavour and its readers know the attributes.
      {u"\\begin{aligned}a&=b\\end{aligned}", Office, " style=", false},
      {u"\\boxed{x}", Office, " style=", false},
  });
}

// A length of the classic writer's CSS or table attributes in em ("0", "0.5em"); NaN for another
// unit.
double Em(const std::string& AText) {
  if (AText == "0") return 0;
  if (AText.size() < 3 || AText.compare(AText.size() - 2, 2, "em") != 0) return std::nan("");
  return std::stod(AText.substr(0, AText.size() - 2));
}

// The words of an attribute of the element that starts at AFrom.
std::vector<std::string> AttributeWords(const std::string& AText, size_t AFrom, const std::string& AName) {
  const size_t end = AText.find('>', AFrom);
  const size_t at = AText.find(" " + AName + "=\"", AFrom);
  std::vector<std::string> words;
  if (at == std::string::npos || at > end) return words;
  const size_t from = at + AName.size() + 3;
  std::string value = AText.substr(from, AText.find('"', from) - from);
  for (size_t k = 0; k < value.size();) {
    const size_t space = std::min(value.find(' ', k), value.size());
    if (space > k) words.push_back(value.substr(k, space - k));
    k = space + 1;
  }
  return words;
}

// Clients that ignore rowspacing and columnspacing pad each cell by their own measure: the
// classic flavour pads every cell by half the column gaps the table attributes give beside it
// and by the row gaps above and below it (such clients make a row as tall as its ink, we step
// rows by the line height), and not at all at the table's edges.
TEST(WrittenStructures, ClassicCellsArePaddedByHalfTheirGaps) {
  const char16_t* formulas[] = {
      u"\\begin{cases}a+b&x>0\\\\c&x\\le0\\end{cases}",
      u"\\begin{pmatrix}1&2&3\\\\4&5&6\\end{pmatrix}",
      u"\\begin{pmatrix}1\\\\2\\\\3\\\\4\\end{pmatrix}",
      u"\\begin{matrix}a\\end{matrix}",
      u"\\begin{aligned}f(x)&=x^2\\\\&=x\\cdot x\\end{aligned}",
      u"\\begin{array}{ccc}a&b&c\\\\[1em]d&e&f\\\\g&h&i\\end{array}",
      u"\\frac{1}{\\begin{bmatrix}a&b\\\\c&d\\end{bmatrix}}",
      u"x^{\\begin{smallmatrix}a&b\\\\c&d\\end{smallmatrix}}",
  };
  for (const char16_t* latex : formulas) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const std::string text = WrittenBy(*test::DocumentOfLatex(latex), Classic);
    const size_t table = text.find("<mtable");
    ASSERT_NE(table, std::string::npos) << text;
    // The gaps the CSS says are named under private names (the table's own say none).
    const std::vector<std::string> rowGaps = AttributeWords(text, table, "fml-rowspacing");
    const std::vector<std::string> columnGaps = AttributeWords(text, table, "fml-columnspacing");
    ASSERT_FALSE(rowGaps.empty()) << text;
    ASSERT_FALSE(columnGaps.empty()) << text;
    // The cells, row by row.
    std::vector<std::vector<size_t>> cells;
    for (size_t row = text.find("<mtr", table); row != std::string::npos; row = text.find("<mtr", row + 1)) {
      cells.emplace_back();
      const size_t rowEnd = text.find("</mtr>", row);
      for (size_t cell = text.find("<mtd", row); cell < rowEnd; cell = text.find("<mtd", cell + 1))
        cells.back().push_back(cell);
    }
    ASSERT_FALSE(cells.empty()) << text;
    auto half = [](const std::vector<std::string>& AGaps, size_t AGap) {
      return Em(AGaps[std::min(AGap, AGaps.size() - 1)]) / 2;
    };
    for (size_t r = 0; r < cells.size(); ++r) {
      for (size_t k = 0; k < cells[r].size(); ++k) {
        SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(k));
        const size_t cell = cells[r][k];
        const std::vector<std::string> style = AttributeWords(text, cell, "style");
        // The padding's words: one to four lengths after "padding:".
        std::vector<double> sides;
        for (size_t w = 0; w < style.size(); ++w) {
          if (style[w] != "padding:") continue;
          for (size_t v = w + 1; v < style.size() && sides.size() < 4; ++v) {
            std::string word = style[v];
            const bool last = !word.empty() && word.back() == ';';
            if (last) word.pop_back();
            sides.push_back(Em(word));
            if (last) break;
          }
        }
        ASSERT_FALSE(sides.empty()) << text.substr(cell, text.find('>', cell) - cell);
        if (sides.size() == 1) sides = {sides[0], sides[0], sides[0], sides[0]};
        if (sides.size() == 2) sides = {sides[0], sides[1], sides[0], sides[1]};
        if (sides.size() == 3) sides = {sides[0], sides[1], sides[2], sides[1]};
        const double top = r == 0 ? 0 : 2 * half(rowGaps, r - 1);
        const double bottom = r + 1 == cells.size() ? 0 : 2 * half(rowGaps, r);
        const double left = k == 0 ? 0 : half(columnGaps, k - 1);
        const double right = k + 1 == cells[r].size() ? 0 : half(columnGaps, k);
        EXPECT_NEAR(sides[0], top, 1e-3) << text;
        EXPECT_NEAR(sides[1], right, 1e-3) << text;
        EXPECT_NEAR(sides[2], bottom, 1e-3) << text;
        EXPECT_NEAR(sides[3], left, 1e-3) << text;
      }
    }
    // The office flavour's readers know the attributes: its cells carry no style.
    EXPECT_EQ(WrittenBy(*test::DocumentOfLatex(latex), Office).find("<mtd style"), std::string::npos);
  }
}

TEST(WrittenStructures, LinesBetweenClassicCellsRunOnAcrossTheTable) {
  ExpectPieces({
      // Cells that carry lines as borders are drawn without spacing between them.
      {u"\\begin{array}{l|c}a&b\\\\\\hline c&d\\end{array}", Classic, " style=\"border-collapse: collapse\"><mtr>"},
      {u"\\begin{array}{cc}a&b\\\\\\hline c&d\\end{array}", Classic, " style=\"border-collapse: collapse\"><mtr>"},
      {u"\\begin{array}{|c|c|}\\hline a&b\\\\\\hline\\end{array}", Classic,
       " style=\"border: 0.06em solid; border-collapse: collapse\"><mtr>"},
      // A frame alone, or lines on the outside only, are no borders of cells.
      {u"\\begin{array}{|c|}\\hline a\\\\\\hline\\end{array}", Classic, "border-collapse", false},
      {u"\\begin{array}{c|}a\\\\b\\end{array}", Classic, "border-collapse", false},
      {u"\\begin{array}{c|c}a&b\\end{array}", Office, " style=", false},
  });
}

TEST(WrittenStructures, AClassicBoxKeepsItsGapAroundTheBase) {
  ExpectPieces({
      {u"\\boxed{x}", Classic,
       "<menclose notation=\"\" fml-notation=\"box\"><mpadded style=\"border: 0.06em solid; padding: 0.12em\">"},
      {u"\\enclose{circle}{x}", Classic, "; padding: 0.12em\">"},
      {u"\\enclose{left,top}{x}", Classic, "border-left: 0.06em solid; border-top: 0.06em solid; "
                                          "padding-left: 0.12em; padding-top: 0.12em\">"},
      // A diagonal strike keeps the room the layout gives it; one across or down keeps none.
      {u"\\cancel{x}", Classic, "; padding: 0.18em\">"},
      {u"\\enclose{horizontalstrike}{x}", Classic, "padding", false},
      {u"\\enclose{verticalstrike}{x}", Classic, "padding", false},
      {u"\\boxed{x}", Office, "padding", false},
  });
}

TEST(WrittenStructures, AColonIsSpacedAsItsClassSays) {
  ExpectPieces({
      // A plain colon is a relation; the space is said, since clients space ":" as they like.
      {u"\\{x : x>0\\}", Classic, "<mo fml-texclass=\"rel\" stretchy=\"false\" lspace=\"0.2778em\" rspace=\"0.2778em\">:</mo>"},
      // \colon stays punctuation, with its own space said too.
      {u"f\\colon A\\to B", Classic, "<mo fml-texclass=\"punct\" separator=\"true\" stretchy=\"false\" lspace=\"0em\" rspace=\"0.1667em\">:</mo>"},
      // In a script a relation takes no space.
      {u"a_{x:y}", Classic, "lspace=\"0em\" rspace=\"0em\""},
      // Other relations keep the dictionary's space.
      {u"x=y", Classic, "lspace=", false},
  });
}

TEST(WrittenStructures, ARelationOpeningAnAlignedCellFollowsAnEmptyGroup) {
  for (const TStructureWriter writer : {Classic, Office}) {
    ExpectPieces({
        {u"\\begin{aligned}a&=b\\end{aligned}", writer, "<mrow><mrow/><mo fml-texclass=\"rel\""},
        {u"\\begin{align}a&=b\\\\c&\\le d\\end{align}", writer, "<mrow><mrow/><mo fml-texclass=\"rel\""},
        {u"\\begin{split}a&=b\\\\&=c\\end{split}", writer, "<mrow><mrow/><mo fml-texclass=\"rel\""},
        {u"\\begin{alignedat}{2}a&=b&c&=d\\end{alignedat}", writer, "<mrow><mrow/><mo fml-texclass=\"rel\""},
        // A cell that is the relation alone.
        {u"\\begin{aligned}a&=\\end{aligned}", writer, "><mrow><mrow/><mo fml-texclass=\"rel\" stretchy=\"false\">=</mo></mrow></mtd>"},
        // A relation first in the first column, or after a column gap, opens no aligned cell.
        {u"\\begin{aligned}=b\\end{aligned}", writer, "<mrow/>", false},
        {u"\\begin{matrix}a&=b\\end{matrix}", writer, "<mrow/>", false},
        {u"\\begin{aligned}a&b=c\\end{aligned}", writer, "<mrow/>", false},
    });
  }
  // The relation is spaced as between two items: no space of its own is said.
  ExpectPieces({
      {u"\\begin{aligned}a&=b\\end{aligned}", Classic, "lspace=", false},
      {u"\\begin{aligned}a&=b\\\\&=c\\end{aligned}", Classic, "lspace=", false},
  });
}

TEST(WrittenStructures, ConsecutiveOfficeBigOperatorsTakeTheSummandTogether) {
  ExpectPieces({
      // The second operator's row holds the summand, inside the first one's operand.
      {u"\\sum_i\\sum_j a_{ij}", Office, "</munder><mrow><mrow><munder>"},
      {u"\\sum_i\\sum_j a_{ij}", Office, "</munder><mrow><msub><mi>a</mi>"},
      {u"\\sum_i\\sum_j a_{ij}", Office, "</munder></mrow>", false},
      {u"\\sum_i\\prod_j\\int f", Office, "</munder><mrow><mrow><munder><mo fml-texclass=\"op\" largeop=\"true\" movablelimits=\"true\">&#x220F;"},
      {u"\\sum_i\\prod_j\\int f", Office, "&#x222B;</mo><mrow><mi>f</mi></mrow></mrow></mrow></mrow></mrow></mrow></mrow></math>"},
      {u"\\sin\\cos x", Office, "<mo>&#x2061;</mo><mrow><mrow><mi mathvariant=\"normal\" fml-texclass=\"op\">cos</mi><mo>&#x2061;</mo><mrow><mi>x</mi></mrow></mrow></mrow>"},
      // A group after a function stays its one argument, marked a group.
      {u"\\sum_i{\\sum_j a}", Office, "</munder><mrow><mrow fml-group=\"true\"><mrow><munder>"},
      // The classic flavour writes them flat.
      {u"\\sum_i\\sum_j a_{ij}", Classic, "</munder><munder>"},
  });
}

// Each new spelling reads back: what is read from the MathML is written as it was read (the
// second and third texts agree), and the classic flavour's styles change nothing of what is
// read.
TEST(WrittenStructures, TheReaderReadsEverySpellingBack) {
  const char16_t* formulas[] = {
      u"(x+1)^2", u"\\left(a\\right)'", u"(f g)''", u"|x|", u"\\|v\\|", u"|n\\rangle", u"\\langle n|", u"|x|^2+1",
      u"\\dim\\ker A", u"\\mathop{x}\\limits_{a}^{b}", u"\\Gamma+\\Delta", u"\\colorbox{yellow}{$x^2+y$}",
      u"\\begin{cases}a&b\\\\c&d\\end{cases}", u"\\begin{aligned}a&=b\\\\c&=d\\end{aligned}",
      u"\\begin{array}{l|c}a&b\\\\\\hline c&d\\end{array}", u"\\boxed{x}",
      u"\\begin{array}{|c|c|}\\hline a&b\\\\\\hline\\end{array}", u"\\enclose{left,top}{x}", u"\\{x : x>0\\}",
      u"f\\colon A\\to B", u"\\begin{aligned}a&=b\\\\&=c\\end{aligned}", u"\\begin{aligned}a&=\\end{aligned}",
      u"\\sum_i\\sum_j a_{ij}", u"\\sum_i\\prod_j\\int f",
      u"\\begin{pmatrix}1&2&3\\\\4&5&6\\end{pmatrix}", u"\\begin{array}{cc}a&b\\\\[1em]c&d\\end{array}",
      u"\\begin{pmatrix}a&&\\\\&\\ddots&\\\\&&b\\end{pmatrix}",
  };
  for (const char16_t* latex : formulas) {
    for (const bool office : {false, true}) {
      SCOPED_TRACE(Utf16ToUtf8(latex) + (office ? " office" : " classic"));
      const TStructureWriter writer = office ? Office : Classic;
      auto readBack = [&](const std::string& AText) {
        const auto list = mathml_test::Parse(AText);
        TMathDocument doc;
        list->TransferRootProperties(doc.List());
        doc.List().AddAtoms(list->ExtractAllAtoms(false, false));
        return WrittenBy(doc, writer);
      };
      const std::string first = WrittenBy(*test::DocumentOfLatex(latex), writer);
      const std::string second = readBack(first);
      EXPECT_EQ(readBack(second), second);
      if (office) continue;
      // Without the styles the same atoms are read.
      std::string plain = first;
      for (size_t at; (at = plain.find(" style=\"")) != std::string::npos;)
        plain.erase(at, plain.find('"', at + 8) + 1 - at);
      EXPECT_EQ(test::DumpAtom(mathml_test::Parse(plain).get()), test::DumpAtom(mathml_test::Parse(first).get()));
    }
  }
}

// The spellings that only tell clients how to space and group read as the plainer ones did: a
// colon's space and operators nested with their summand give the atoms of the row without them.
TEST(WrittenStructures, SpacingAndNestingReadAsThePlainRow) {
  auto dump = [](const std::string& AText) { return test::DumpAtom(mathml_test::Parse(AText).get()); };
  // Removes every occurrence of APiece, or of an attribute named APiece (" lspace=" and its value).
  auto without = [](std::string AText, const std::string& APiece) {
    for (size_t at; (at = AText.find(APiece)) != std::string::npos;) {
      const size_t end = APiece.back() == '=' ? AText.find('"', AText.find('"', at) + 1) + 1 : at + APiece.size();
      AText.erase(at, end - at);
    }
    return AText;
  };
  struct Plain {
    const char16_t* latex;
    TStructureWriter writer;
    const char* piece;
  };
  // (The empty group before a relation opening an aligned cell reads as the group it is:
  // EmptyRowsReadAsTheEmptyGroup.)
  const Plain cases[] = {
      {u"\\{x : x>0\\}", Classic, " lspace="},
      {u"\\{x : x>0\\}", Classic, " rspace="},
  };
  for (const Plain& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex) + " in " + StructureWriterName(c.writer));
    const std::string text = WrittenBy(*test::DocumentOfLatex(c.latex), c.writer);
    ASSERT_NE(text.find(c.piece), std::string::npos) << text;
    EXPECT_EQ(dump(text), dump(without(text, c.piece)));
  }
  // Nested office operators read as the flat classic row.
  for (const char16_t* latex : {u"\\sum_i\\sum_j a_{ij}", u"\\sum_i\\prod_j\\int f", u"\\sin\\cos x+1"}) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    EXPECT_EQ(dump(WrittenBy(*test::DocumentOfLatex(latex), Office)),
              dump(WrittenBy(*test::DocumentOfLatex(latex), Classic)));
  }
}

// The spaces around the items of a row as a client sets them: at each gap between two items of
// the outer row, the right space of the item before plus the left space of the item after. An
// item's space is that of its operator (an "<mo>", or the one "<mo>" a zero-width element such
// as an overlay wraps): the lspace and rspace said, else the dictionary's for a relation or a
// binary sign between items; anything else takes none. AFrom: where to look for the row.
std::vector<double> RowGaps(const std::string& AText, size_t AFrom = 0) {
  auto emOf = [](const std::string& ATag, const std::string& AName, double ADefault) {
    const size_t at = ATag.find(" " + AName + "=\"");
    return at == std::string::npos ? ADefault : std::stod(ATag.substr(at + AName.size() + 3));
  };
  std::vector<std::pair<double, double>> spaces;  // (left, right) of each item of the outer row
  const size_t start = AText.find("><mrow>", AFrom);
  EXPECT_NE(start, std::string::npos) << AText;
  if (start == std::string::npos) return {};
  int depth = 0;
  bool operatorSeen = false;
  for (size_t at = AText.find('<', start + 7); at != std::string::npos; at = AText.find('<', at + 1)) {
    const size_t end = AText.find('>', at);
    const std::string tag = AText.substr(at, end + 1 - at);
    if (tag[1] == '/') {
      if (--depth < 0) break;  // the outer row closes
      continue;
    }
    if (depth == 0) {
      spaces.push_back({0, 0});
      operatorSeen = false;
    }
    if (tag.rfind("<mo", 0) == 0 && tag[3] != 'v' && !operatorSeen) {
      operatorSeen = true;
      const bool rel = tag.find("fml-texclass=\"rel\"") != std::string::npos;
      const bool bin = tag.find("fml-texclass=\"bin\"") != std::string::npos;
      const double byClass = rel ? 5.0 / 18 : bin ? 4.0 / 18 : 0;
      spaces.back() = {emOf(tag, "lspace", byClass), emOf(tag, "rspace", byClass)};
    }
    if (tag[tag.size() - 2] != '/') ++depth;
  }
  std::vector<double> gaps;
  for (size_t k = 1; k < spaces.size(); ++k) gaps.push_back(spaces[k - 1].second + spaces[k].first);
  return gaps;
}

// A relation negated by an overlay before it ("\not=", "\rlap{/}=") is one relation, spaced as
// the relation alone: the binary signs beside it are spaced as beside the relation. The spaces
// only tell clients how to space: the atoms read back are those of the row without them.
TEST(WrittenStructures, AnOverlayBeforeARelationIsSpacedWithIt) {
  struct Negated {
    const char16_t* latex;
    const char16_t* relationAlone;  // the same row with the relation not negated
  };
  const Negated cases[] = {
      {u"a\\not=b", u"a=b"},
      {u"a\\not<b", u"a<b"},
      {u"a\\not\\in b", u"a\\in b"},
      {u"a\\rlap{/}=b", u"a=b"},
      {u"a\\mathrlap{/}\\sim b", u"a\\sim b"},
      {u"a+\\not=b", u"a+=b"},
      {u"x\\not\\equiv y-1", u"x\\equiv y-1"},
  };
  auto dump = [](const std::string& AText) { return test::DumpAtom(mathml_test::Parse(AText).get()); };
  auto withoutSpaces = [](std::string AText) {
    for (const std::string attr : {" lspace=\"", " rspace=\""})
      for (size_t at; (at = AText.find(attr)) != std::string::npos;)
        AText.erase(at, AText.find('"', at + attr.size()) + 1 - at);
    return AText;
  };
  for (const Negated& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string negated = WrittenBy(*test::DocumentOfLatex(c.latex), Classic);
    const std::vector<double> expected = RowGaps(WrittenBy(*test::DocumentOfLatex(c.relationAlone), Classic));
    const std::vector<double> gaps = RowGaps(negated);
    ASSERT_EQ(gaps.size(), expected.size()) << negated;
    for (size_t k = 0; k < gaps.size(); ++k) EXPECT_NEAR(gaps[k], expected[k], 1e-3) << "gap " << k << "\n" << negated;
    EXPECT_EQ(dump(negated), dump(withoutSpaces(negated)));
  }
  // Grouped as one relation, the overlay and the relation are one relation in the group too.
  for (const char16_t* latex : {u"a\\mathrel{\\not=}b", u"a\\mathrel{\\rlap{/}<}b", u"a+\\mathrel{\\not\\in}b"}) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const std::string grouped = WrittenBy(*test::DocumentOfLatex(latex), Classic);
    const size_t inner = grouped.find("<mrow fml-texclass=\"rel\"><mo");
    ASSERT_NE(inner, std::string::npos) << grouped;
    EXPECT_EQ(grouped.find("<mpadded"), std::string::npos) << grouped;
  }
}

// An empty row stands for the empty group a LaTeX text gives with "{}": before a relation (as
// the writers put it where an aligned cell opens with one), between items, as a row's only
// companion, and as a script's base or a script.
TEST(WrittenStructures, EmptyRowsReadAsTheEmptyGroup) {
  auto latexOf = [](const TMathDocument& ADoc) { return Utf16ToUtf8(ADoc.AsLatex(TLatexCompartibleMode::lcmNative, true)); };
  auto mathml = [](const std::string& ABody) { return std::string(mathml_test::kNs) + ABody + "</math>"; };
  struct Same {
    const char* body;
    const char* sameAs;  // a MathML body, or LaTeX when it starts with "latex:"
  };
  const Same cases[] = {
      {"<mrow/><mo>=</mo><mi>x</mi>", "latex:{}=x"},
      {"<mi>a</mi><mrow/><mo>=</mo><mi>b</mi>", "latex:a{}=b"},
      {"<mrow><mrow/><mo>=</mo></mrow>", "latex:{}="},
      {"<mrow><mrow/><mo>&lt;</mo><mi>y</mi></mrow><mo>+</mo><mi>z</mi>", "latex:{{}<y}+z"},
      {"<mrow/><mi>x</mi>", "latex:{}x"},
      {"<msup><mrow/><mn>2</mn></msup><mi>C</mi>", "latex:{}^{2}C"},
      {"<msub><mi>x</mi><mrow/></msub>", "latex:x_{}"},
      {"<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mrow><mrow/><mo>=</mo><mi>b</mi></mrow></mtd></mtr></mtable>",
       "<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mrow><mrow><mi>q</mi></mrow><mo>=</mo><mi>b</mi></mrow></mtd></mtr></mtable>"},
  };
  for (const Same& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string read = latexOf(*mathml_test::DocumentOf(mathml(c.body)));
    const std::string other(c.sameAs);
    if (other.rfind("latex:", 0) == 0) {
      EXPECT_EQ(read, latexOf(*test::DocumentOfLatex(Utf8ToUtf16(other.substr(6)))));
    } else if (other.find("<mi>q</mi>") != std::string::npos) {
      // The cell holds an item before the relation where the other one holds q.
      std::string expected = latexOf(*mathml_test::DocumentOf(mathml(other)));
      expected.replace(expected.find("{q ="), 4, "{{} =");
      EXPECT_EQ(read, expected);
    } else {
      EXPECT_EQ(read, latexOf(*mathml_test::DocumentOf(mathml(other))));
    }
  }
}

// The horizontal gap in the laid-out formula between the right of the first atom showing ALeft
// and the left of the first one after it showing ARight.
int LaidOutGap(TMathDocument& ADoc, uint32_t ALeft, uint32_t ARight) {
  testing_ink::InkCanvas canvas(1, 1);
  TLayoutData box;
  TRect ink;
  ADoc.List().GetListViewInfo()->PrepareList(canvas.layout, true, TTeXSize::Empty(), box, ink);
  TMathAtom* left = nullptr;
  TMathAtom* right = nullptr;
  ADoc.List().IterateAtoms([&](TMathAtom* AAtom) {
    if (left == nullptr && mathml_test::Code(AAtom) == ALeft) left = AAtom;
    else if (left != nullptr && mathml_test::Code(AAtom) == ARight) right = AAtom;
    return right != nullptr;
  });
  if (left == nullptr || right == nullptr) {
    ADD_FAILURE() << "no atoms to measure";
    return 0;
  }
  return right->GetViewInfo()->GetBoundsRect().Left - left->GetViewInfo()->GetBoundsRect().Right;
}

// A relation opening an aligned cell keeps its space through MathML, read back by our reader
// in either flavour: the empty group before it spaces it as the formula written does; LaTeX
// written from what is read, read and written through MathML again, is the same text.
TEST(WrittenStructures, ARelationOpeningAnAlignedCellKeepsItsSpaceWhenReadBack) {
  const char16_t* formulas[] = {
      u"\\begin{aligned}x+y&=x^2\\end{aligned}",
      u"\\begin{aligned}y&=x^2\\\\&=z\\end{aligned}",
      u"\\begin{align}a+y&\\le x\\end{align}",
      u"\\begin{split}y&=a\\\\&=b\\end{split}",
      u"\\begin{alignedat}{2}y&=a&z&=b\\end{alignedat}",
      u"\\begin{aligned}y&=\\end{aligned}",
  };
  auto readBack = [](const TMathDocument& ADoc, TStructureWriter AWriter) {
    return mathml_test::DocumentOf(WrittenBy(ADoc, AWriter));
  };
  auto latexOf = [](const TMathDocument& ADoc) { return Utf16ToUtf8(ADoc.AsLatex(TLatexCompartibleMode::lcmNative, true)); };
  for (const char16_t* latex : formulas) {
    const std::unique_ptr<TMathDocument> written = test::DocumentOfLatex(latex);
    const uint32_t relation = std::u16string_view(latex).find(u"\\le") != std::u16string_view::npos ? 0x2264 : u'=';
    const int gap = LaidOutGap(*written, u'y', relation);
    ASSERT_GT(gap, 0) << Utf16ToUtf8(latex);
    for (const TStructureWriter writer : {Classic, Office}) {
      SCOPED_TRACE(Utf16ToUtf8(latex) + " in " + StructureWriterName(writer));
      const std::string text = WrittenBy(*written, writer);
      ASSERT_NE(text.find("<mrow/>"), std::string::npos) << text;
      // The group adds the relation's space, as the cell boundary gives it in the formula
      // written, for readers that put no alignment spaces of their own (the columns read
      // back from MathML keep their own gap besides).
      auto erased = [](std::string AText, std::string_view APiece) {
        for (size_t at; (at = AText.find(APiece)) != std::string::npos;) AText.erase(at, APiece.size());
        return AText;
      };
      const std::string own = erased(text, " fml-alignmentspaces=\"true\"");
      ASSERT_NE(own, text);
      const std::string plain = erased(own, "<mrow/>");
      const std::unique_ptr<TMathDocument> read = mathml_test::DocumentOf(text);
      EXPECT_EQ(LaidOutGap(*mathml_test::DocumentOf(own), u'y', relation) -
                    LaidOutGap(*mathml_test::DocumentOf(plain), u'y', relation),
                gap);
      // Read back, the relation stands as far from the cell before as in the formula written:
      // columns written touching are read touching.
      EXPECT_EQ(LaidOutGap(*read, u'y', relation), gap);
      // Written as LaTeX, read, and through MathML again, it draws the same (the spaces the
      // reader of aligned equations put are written as spaces of their own then).
      const std::unique_ptr<TMathDocument> again = test::DocumentOfLatex(Utf8ToUtf16(latexOf(*read)));
      EXPECT_EQ(fuzz::FormulaPicture(*readBack(*again, writer)), fuzz::FormulaPicture(*again));
      EXPECT_EQ(fuzz::FormulaPicture(*again), fuzz::FormulaPicture(*read));
    }
  }
}

}  // namespace
}  // namespace formulant
