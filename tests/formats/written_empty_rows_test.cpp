// Tables whose rows hold empty cells, the last rows included: the reader counts rows and cells
// as LaTeX does (a row ends at "\\", a cell at "&"; only a "\\" with nothing after it adds no
// row), and what every writer writes of the table reads back as the same table.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/matrix/matrix.h"
#include "formats/latex/latex_function_rules.h"
#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

// The table bodies, with rows and cells left empty at the end and elsewhere.
constexpr std::u16string_view kBodies[] = {
    u"a&b\\\\&",     u"a&b\\\\&\\\\&", u"a\\\\\\\\",   u"a&b\\\\c&",  u"&",          u"a&",
    u"a\\\\\\\\b",   u"&\\\\&",        u"a&b\\\\{}",   u"a&&",        u"a&b&c\\\\&&", u"a\\\\b\\\\",
    u"a&b\\\\c&d",   u"\\\\a",         u"a&b\\\\&\\\\"};

// How many cells each row of a body has, counted as LaTeX counts them.
std::vector<int> CellsPerRow(std::u16string_view ABody) {
  std::vector<std::u16string> rows(1);
  for (size_t i = 0; i < ABody.size(); ++i) {
    if (ABody.substr(i, 2) == u"\\\\") {
      rows.emplace_back();
      ++i;
    } else {
      rows.back() += ABody[i];
    }
  }
  if (rows.back().empty()) rows.pop_back();
  std::vector<int> cells;
  for (const std::u16string& row : rows) cells.push_back(1 + static_cast<int>(std::count(row.begin(), row.end(), u'&')));
  return cells;
}

std::vector<int> CellsPerRow(const TMathMatrixAtom& AMatrix) {
  std::vector<int> cells;
  for (int32_t i = 0; i < AMatrix.RowEntryCount(); ++i)
    if (const TMathMatrixRow* row = AMatrix.RowAt(i)) cells.push_back(row->CellCount());
  return cells;
}

// Every way of writing a table the reader knows: each environment, with the argument it
// needs, and the table commands.
std::vector<std::u16string> Tables(std::u16string_view ABody) {
  std::vector<std::u16string> tables;
  for (int i = 0; i < kTexEnvironmentNameCount; ++i) {
    const std::u16string name(TexEnvironmentNames[i].Name);
    const TTexEnvironment kind = TexEnvironmentNames[i].Environment;
    if (kind == TTexEnvironment::teEquation) continue;
    std::u16string argument;
    if (kind == TTexEnvironment::teArray || kind == TTexEnvironment::teDArray || kind == TTexEnvironment::teSubArray)
      argument = u"{ccc}";
    if (kind == TTexEnvironment::teAlignAt || kind == TTexEnvironment::teAlignedAt) argument = u"{2}";
    tables.push_back(u"\\begin{" + name + u"}" + argument + std::u16string(ABody) + u"\\end{" + name + u"}");
  }
  for (std::u16string_view command : {u"\\matrix", u"\\pmatrix", u"\\cases", u"\\case", u"\\eqalign", u"\\array"})
    tables.push_back(std::u16string(command) + u"{" + std::u16string(ABody) + u"}");
  return tables;
}

const TMathMatrixAtom* OnlyMatrix(const TMathDocument& ADocument) {
  if (ADocument.List().Count() != 1) return nullptr;
  return dynamic_cast<const TMathMatrixAtom*>(ADocument.List().Item(0));
}

TEST(WrittenEmptyRows, TheReaderCountsRowsAndCellsAsLatexDoes) {
  for (std::u16string_view body : kBodies)
    for (const std::u16string& latex : Tables(body)) {
      std::string error;
      const auto formula = ReadBack(latex, false, error);
      ASSERT_NE(formula, nullptr) << Shown(latex) << ": " << error;
      const TMathMatrixAtom* matrix = OnlyMatrix(*formula);
      ASSERT_NE(matrix, nullptr) << Shown(latex);
      EXPECT_EQ(CellsPerRow(*matrix), CellsPerRow(body)) << Shown(latex);
    }
}

// The first table of a formula (a dialect may write the brackets of a table around it).
const TMathMatrixAtom* FirstMatrix(const TMathDocument& ADocument) {
  const TMathMatrixAtom* found = nullptr;
  ADocument.List().IterateAtoms([&](TMathAtom* AItem) {
    found = dynamic_cast<const TMathMatrixAtom*>(AItem);
    return found != nullptr;
  });
  return found;
}

// The rows of the table, each the texts of its cells ("" for an empty one). With
// AWithoutTrailingEmpty, empty cells at the end of a row are left out: MathML writes every row
// as wide as the table.
std::string Shape(const TMathDocument& ADocument, bool AWithoutTrailingEmpty) {
  const TMathMatrixAtom* matrix = FirstMatrix(ADocument);
  if (matrix == nullptr) return "(no table: " + Shown(Written(ADocument, TReadBackWriter::LatexNative)) + ")";
  std::string s;
  for (int32_t i = 0; i < matrix->RowEntryCount(); ++i) {
    const TMathMatrixRow* row = matrix->RowAt(i);
    if (row == nullptr) continue;
    std::vector<std::string> cells;
    for (int32_t k = 0; k < row->CellCount(); ++k) {
      const TMathAtom* cell = row->Cell(k);
      cells.push_back(cell != nullptr ? Utf16ToUtf8(cell->ToText()) : std::string());
    }
    while (AWithoutTrailingEmpty && !cells.empty() && cells.back().empty()) cells.pop_back();
    s += "[";
    for (size_t k = 0; k < cells.size(); ++k) s += (k > 0 ? "|" : "") + cells[k];
    s += "]";
  }
  return s;
}

void ExpectSameShapeAfterReadBack(const TMathDocument& AFormula, const std::u16string& ACase) {
  for (const TReadBackWriter writer : kReadBackWriters) {
    std::u16string text;
    const auto back = WrittenAndReadBack(AFormula, writer, text);
    if (back == nullptr) continue;
    EXPECT_EQ(Shape(*back, IsMathML(writer)), Shape(AFormula, IsMathML(writer)))
        << Shown(ACase) << " as " << WriterName(writer) << ": " << Shown(text);
  }
}

TEST(WrittenEmptyRows, EveryWriterKeepsTheRowsAndCells) {
  for (std::u16string_view body : kBodies)
    for (const std::u16string& latex : Tables(body)) {
      std::string error;
      const auto formula = ReadBack(latex, false, error);
      ASSERT_NE(formula, nullptr) << Shown(latex) << ": " << error;
      ExpectSameShapeAfterReadBack(*formula, latex);
    }
}

// A table read from MathML with empty cells and rows at its end keeps them through every
// writer.
TEST(WrittenEmptyRows, TablesFromMathMLKeepTheirEmptyRows) {
  constexpr std::u16string_view kTables[] = {
      u"<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr><mtr><mtd></mtd><mtd></mtd></mtr></mtable>",
      u"<mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd></mtd></mtr></mtable>",
      u"<mtable><mtr><mtd><mi>a</mi></mtd><mtd></mtd></mtr><mtr><mtd></mtd></mtr><mtr><mtd></mtd></mtr></mtable>",
  };
  for (std::u16string_view table : kTables) {
    std::string error;
    const auto formula = ReadBack(u"<math>" + std::u16string(table) + u"</math>", true, error);
    ASSERT_NE(formula, nullptr) << error;
    ExpectSameShapeAfterReadBack(*formula, std::u16string(table));
  }
}

}  // namespace
}  // namespace formulant::test
