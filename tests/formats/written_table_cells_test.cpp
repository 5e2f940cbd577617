// Tables whose rows end in empty cells: every row of the written table holds a cell for each
// column the rows fill, in both MathML flavours and in an OMML matrix, and no OMML cell or row
// is an empty argument, so that no client finds a cell missing. Read back, the table keeps its
// columns.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "atoms/kinds/matrix/matrix.h"
#include "latex_document.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

// A table environment and the most columns it takes.
struct Environment {
  std::u16string begin;
  std::u16string end;
  size_t maxColumns;
  std::u16string rowEnd = u"\\\\";
};

std::vector<Environment> Environments(size_t AColumns) {
  std::u16string plain, lined;
  for (size_t k = 0; k < AColumns; ++k) {
    plain += u"c";
    lined += k == 0 ? u"c" : u"|c";
  }
  std::vector<Environment> list;
  for (const char16_t* name : {u"matrix", u"pmatrix", u"bmatrix", u"Bmatrix", u"vmatrix", u"Vmatrix", u"smallmatrix",
                               u"aligned", u"align*", u"split"})
    list.push_back({u"\\begin{" + std::u16string(name) + u"}", u"\\end{" + std::u16string(name) + u"}", 4});
  list.push_back({u"\\begin{array}{" + plain + u"}", u"\\end{array}", 4});
  list.push_back({u"\\begin{array}{" + lined + u"}", u"\\end{array}", 4});
  list.push_back({u"\\begin{alignedat}{2}", u"\\end{alignedat}", 4});
  list.push_back({u"\\begin{subarray}{" + plain + u"}", u"\\end{subarray}", 4});
  list.push_back({u"\\begin{eqnarray*}", u"\\end{eqnarray*}", 3});
  list.push_back({u"\\begin{cases}", u"\\end{cases}", 2});
  list.push_back({u"\\begin{dcases}", u"\\end{dcases}", 2});
  list.push_back({u"\\eqalign{", u"}", 2, u"\\cr "});
  return list;
}

// A first row filling all AColumns cells, then one row for each count of trailing empty
// cells, from one to all of them.
std::u16string Rows(size_t AColumns, const std::u16string& ARowEnd) {
  std::u16string text;
  for (size_t k = 0; k < AColumns; ++k) text += (k ? u"&a" : u"a") + std::u16string(1, char16_t(u'0' + k));
  for (size_t empty = 1; empty <= AColumns; ++empty) {
    text += ARowEnd;
    for (size_t k = 0; k < AColumns; ++k) {
      if (k) text += u"&";
      if (k + empty < AColumns) text += u"b" + std::u16string(1, char16_t(u'0' + k));
    }
  }
  return text;
}

// How often ACell opens inside each match of the pattern ARow in AText (its first group).
std::vector<size_t> CellsPerRow(const std::string& AText, const std::string& ARow, const std::string& ACell) {
  std::vector<size_t> counts;
  const std::regex row(ARow);
  for (auto it = std::sregex_iterator(AText.begin(), AText.end(), row); it != std::sregex_iterator(); ++it) {
    const std::string body = (*it)[1];
    size_t n = 0;
    for (size_t at = body.find(ACell); at != std::string::npos; at = body.find(ACell, at + 1)) ++n;
    counts.push_back(n);
  }
  return counts;
}

TEST(WrittenTableCells, EveryRowWritesACellForEachColumn) {
  size_t tables = 0;
  for (size_t columns = 2; columns <= 4; ++columns) {
    for (const Environment& env : Environments(columns)) {
      if (columns > env.maxColumns) continue;
      const std::u16string latex = env.begin + Rows(columns, env.rowEnd) + env.end;
      SCOPED_TRACE(Utf16ToUtf8(latex));
      const std::unique_ptr<TMathDocument> doc = test::DocumentOfLatex(latex);
      const size_t rows = columns + 1;
      for (bool office : {false, true}) {
        SCOPED_TRACE(office ? "office" : "classic");
        const std::string text = Utf16ToUtf8(doc->AsMathML(false, office, true));
        const std::vector<size_t> cells = CellsPerRow(text, "<mtr[^>]*>(.*?)</mtr>", "<mtd");
        ASSERT_EQ(cells.size(), rows) << text;
        for (size_t r = 0; r < rows; ++r) EXPECT_EQ(cells[r], columns) << "row " << r << "\n" << text;
        // Read back, every row has its cells.
        const std::unique_ptr<TMathAtomList> read = mathml_test::Parse(text);
        ASSERT_NE(read, nullptr);
        std::vector<const TMathMatrixAtom*> matrices;
        read->IterateAtoms([&](TMathAtom* AAtom) {
          if (const auto* matrix = dynamic_cast<const TMathMatrixAtom*>(AAtom)) matrices.push_back(matrix);
          return false;
        });
        ASSERT_EQ(matrices.size(), 1u) << text;
        for (int32_t i = 0; i < matrices.front()->RowEntryCount(); ++i) {
          const TMathMatrixRow* row = matrices.front()->RowAt(i);
          if (row != nullptr) {
            EXPECT_EQ(row->CellCount(), int32_t(columns));
          }
        }
      }
      // An OMML matrix (an equation array holds each row in one argument) has a cell argument
      // for each column in every row.
      const std::string omml = Utf16ToUtf8(doc->AsOMML(false, true, u"Cambria Math", 24));
      // No cell and no row is an empty argument, which office suites mark as missing.
      EXPECT_EQ(omml.find("<m:e></m:e>"), std::string::npos) << omml;
      // Each row of an equation array (its cells hold plain runs here) holds some text: a row of
      // alignment marks alone is as empty to them.
      if (omml.find("<m:eqArr>") != std::string::npos) {
        const std::regex row("<m:e>(.*?)</m:e>");
        const std::regex text("<m:t[^>]*>[^<]+</m:t>");
        for (auto it = std::sregex_iterator(omml.begin(), omml.end(), row); it != std::sregex_iterator(); ++it) {
          const std::string body = (*it)[1];
          EXPECT_TRUE(std::regex_search(body, text)) << body;
        }
      }
      if (omml.find("<m:m>") != std::string::npos) {
        const std::vector<size_t> cells = CellsPerRow(omml, "<m:mr>(.*?)</m:mr>", "<m:e>");
        ASSERT_EQ(cells.size(), rows) << omml;
        for (size_t r = 0; r < rows; ++r) EXPECT_EQ(cells[r], columns) << "row " << r << "\n" << omml;
      }
      ++tables;
    }
  }
  EXPECT_GT(tables, 0u);
}

// The tables the office suite showed with a mark of a missing cell.
TEST(WrittenTableCells, TablesWithEmptyLastCellsKeepThem) {
  struct Case {
    const char16_t* latex;
    size_t columns;
  };
  const Case cases[] = {
      {u"\\begin{array}{c|c}a&b\\\\\\hline c&\\end{array}", 2},
      {u"\\begin{pmatrix}a&b&c\\\\d&&\\end{pmatrix}", 3},
      {u"\\begin{aligned}a&=b\\\\&\\end{aligned}", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    for (bool office : {false, true}) {
      const std::string text = Utf16ToUtf8(test::DocumentOfLatex(c.latex)->AsMathML(false, office, true));
      for (const size_t n : CellsPerRow(text, "<mtr[^>]*>(.*?)</mtr>", "<mtd")) EXPECT_EQ(n, c.columns) << text;
    }
  }
}

}  // namespace
}  // namespace formulant
