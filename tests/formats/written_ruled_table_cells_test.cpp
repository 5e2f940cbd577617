// Arrays with lines between their cells and around them, written in the classic MathML flavour:
// clients that know none of the table attributes place the cells by their CSS padding alone, so
// a cell beside a line (a rule between columns or rows, or a line at the table's edge) is padded
// by the gap our layout keeps between cells and lines, and a cell beside another cell by its
// share of the table's gap, as it is without lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/units/tex_size.h"
#include "latex_document.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

// A length of the classic writer's CSS or table attributes in em ("0", "0.5em"); NaN otherwise.
double CssEm(std::string AText) {
  if (!AText.empty() && AText.back() == ';') AText.pop_back();
  if (AText == "0") return 0;
  if (AText.size() < 3 || AText.compare(AText.size() - 2, 2, "em") != 0) return std::nan("");
  return std::stod(AText.substr(0, AText.size() - 2));
}

// The value of attribute AName of the element that starts at AFrom (empty if it has none).
std::string TagAttribute(const std::string& AText, size_t AFrom, const std::string& AName) {
  const size_t end = AText.find('>', AFrom);
  const size_t at = AText.find(" " + AName + "=\"", AFrom);
  if (at == std::string::npos || at > end) return {};
  const size_t from = at + AName.size() + 3;
  return AText.substr(from, AText.find('"', from) - from);
}

// The first word of an attribute of the element at AFrom.
std::string AttributeFirstWord(const std::string& AText, size_t AFrom, const std::string& AName) {
  const std::string value = TagAttribute(AText, AFrom, AName);
  return value.substr(0, value.find(' '));
}

// The four sides (top, right, bottom, left) of a cell's padding in em, from its style; a side
// its style does not say is NaN.
std::vector<double> CellPadding(const std::string& AStyle) {
  std::vector<double> sides(4, std::nan(""));
  std::vector<std::string> words;
  for (size_t k = 0; k < AStyle.size();) {
    const size_t space = std::min(AStyle.find(' ', k), AStyle.size());
    if (space > k) words.push_back(AStyle.substr(k, space - k));
    k = space + 1;
  }
  const char* names[] = {"padding-top:", "padding-right:", "padding-bottom:", "padding-left:"};
  for (size_t w = 0; w + 1 < words.size(); ++w) {
    for (size_t s = 0; s < 4; ++s)
      if (words[w] == names[s]) sides[s] = CssEm(words[w + 1]);
    if (words[w] != "padding:") continue;
    std::vector<double> values;
    for (size_t v = w + 1; v < words.size() && values.size() < 4; ++v) {
      values.push_back(CssEm(words[v]));
      if (words[v].back() == ';') break;
    }
    if (values.size() == 1) values = {values[0], values[0], values[0], values[0]};
    if (values.size() == 2) values = {values[0], values[1], values[0], values[1]};
    if (values.size() == 3) values = {values[0], values[1], values[2], values[1]};
    sides = values;
  }
  return sides;
}

// An array of AColumns columns and ARows rows, with a line at the edges whose bits are set in
// AEdges (1 left, 2 right, 4 top, 8 bottom), a rule after column k where bit k of AColumnRules
// is set, and a rule after row r where bit r of ARowRules is set.
std::u16string RuledArray(size_t AColumns, size_t ARows, unsigned AEdges, unsigned AColumnRules, unsigned ARowRules) {
  std::u16string text = u"\\begin{array}{";
  if (AEdges & 1) text += u'|';
  for (size_t k = 0; k < AColumns; ++k) {
    text += u'c';
    if (k + 1 < AColumns && (AColumnRules >> k & 1)) text += u'|';
  }
  if (AEdges & 2) text += u'|';
  text += u'}';
  if (AEdges & 4) text += u"\\hline ";
  for (size_t r = 0; r < ARows; ++r) {
    for (size_t k = 0; k < AColumns; ++k) {
      if (k > 0) text += u'&';
      text += static_cast<char16_t>(u'a' + r);
      text += static_cast<char16_t>(u'0' + k);
    }
    if (r + 1 < ARows) text += (ARowRules >> r & 1) ? u"\\\\\\hline " : u"\\\\";
  }
  if (AEdges & 8) text += u"\\\\\\hline";
  return text + u"\\end{array}";
}

TEST(WrittenRuledTableCells, CellsBesideLinesArePaddedByTheLayoutsLineGaps) {
  const double rowLineGap = TTeXSize::GetEntityAsEm(TMathConst::mcMatrixVerticalLineGapMin);
  const double columnLineGap = TTeXSize::GetEntityAsEm(TMathConst::mcMatrixHorzLineGapMin);
  ASSERT_GT(rowLineGap, 0);
  ASSERT_GT(columnLineGap, 0);
  for (size_t columns = 1; columns <= 3; ++columns) {
    for (size_t rows = 1; rows <= 3; ++rows) {
      for (unsigned edges = 0; edges < 16; ++edges) {
        for (unsigned columnRules = 0; columnRules < (1u << (columns - 1)); ++columnRules) {
          for (unsigned rowRules = 0; rowRules < (1u << (rows - 1)); ++rowRules) {
            const std::u16string latex = RuledArray(columns, rows, edges, columnRules, rowRules);
            SCOPED_TRACE(Utf16ToUtf8(latex));
            const std::string text = Utf16ToUtf8(test::DocumentOfLatex(latex)->AsMathML(false, false, true));
            const size_t table = text.find("<mtable");
            ASSERT_NE(table, std::string::npos) << text;
            const double rowGap = CssEm(AttributeFirstWord(text, table, "fml-rowspacing"));
            const double columnGap = CssEm(AttributeFirstWord(text, table, "fml-columnspacing"));
            ASSERT_FALSE(std::isnan(rowGap)) << text;
            ASSERT_FALSE(std::isnan(columnGap)) << text;
            size_t r = 0;
            for (size_t row = text.find("<mtr", table); row != std::string::npos; row = text.find("<mtr", row + 1), ++r) {
              const size_t rowEnd = text.find("</mtr>", row);
              size_t k = 0;
              for (size_t cell = text.find("<mtd", row); cell < rowEnd; cell = text.find("<mtd", cell + 1), ++k) {
                SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(k));
                const std::vector<double> sides = CellPadding(TagAttribute(text, cell, "style"));
                const bool lineAbove = r == 0 ? (edges & 4) != 0 : (rowRules >> (r - 1) & 1) != 0;
                const bool lineBelow = r + 1 == rows ? (edges & 8) != 0 : (rowRules >> r & 1) != 0;
                const bool lineLeft = k == 0 ? (edges & 1) != 0 : (columnRules >> (k - 1) & 1) != 0;
                const bool lineRight = k + 1 == columns ? (edges & 2) != 0 : (columnRules >> k & 1) != 0;
                const double top = lineAbove ? rowLineGap : r == 0 ? 0 : rowGap;
                const double bottom = lineBelow ? rowLineGap : r + 1 == rows ? 0 : rowGap;
                const double left = lineLeft ? columnLineGap : k == 0 ? 0 : columnGap / 2;
                const double right = lineRight ? columnLineGap : k + 1 == columns ? 0 : columnGap / 2;
                const std::string tag = text.substr(cell, text.find('>', cell) - cell);
                EXPECT_NEAR(sides[0], top, 0.006) << tag;
                EXPECT_NEAR(sides[1], right, 0.006) << tag;
                EXPECT_NEAR(sides[2], bottom, 0.006) << tag;
                EXPECT_NEAR(sides[3], left, 0.006) << tag;
              }
              EXPECT_EQ(k, columns);
            }
            EXPECT_EQ(r, rows);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace formulant
