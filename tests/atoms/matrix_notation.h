// A small notation for matrices in the matrix tests.
//
// Row entries are separated by ';'. A row is its cells, one character each: a letter or digit
// is a one-character atom, '#' a placeholder, '_' an empty slot; a line entry is '-'. So
// "ab;-;c_" is a row of a and b, a line, and a row of c and an empty slot.
// A preamble is one character per entry: 'd', 'l', 'c', 'r' a column aligned aaDefault,
// aaLeft, aaCenter, aaRight; '|' a solid line, ':' a dashed line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "atoms/core/atom_stream.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "tests/support/atom_records.h"
#include "tests/support/test_kinds.h"

namespace formulant::testing {

inline std::unique_ptr<TMathAtom> NotationCell(char c) {
  if (c == '_') return nullptr;
  if (c == '#') return std::make_unique<TMathPlaceholderAtom>();
  return Char(static_cast<uint32_t>(c));
}

inline void AddNotationRows(TMathMatrixAtom& AMatrix, std::string_view ARows) {
  if (ARows.empty()) return;
  size_t start = 0;
  while (true) {
    const size_t end = ARows.find(';', start);
    const std::string_view entry = ARows.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (entry == "-") {
      AMatrix.AddLine(TMatrixLineStyle::mlsSolidLine, TTeXSize::Default());
    } else {
      TMathMatrixRow* row = AMatrix.AddRow(TTeXSize::Default());
      for (char c : entry) AMatrix.AddColumnToRow(row, NotationCell(c));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

inline void AddNotationPreamble(TMathMatrixAtom& AMatrix, std::string_view APreamble) {
  for (char c : APreamble) {
    switch (c) {
      case '|': AMatrix.Columns().AddColumnLine(TMatrixLineStyle::mlsSolidLine); break;
      case ':': AMatrix.Columns().AddColumnLine(TMatrixLineStyle::mlsDashLine); break;
      case 'l': AMatrix.Columns().AddColumnDef(TAtomAlign::aaLeft, true); break;
      case 'c': AMatrix.Columns().AddColumnDef(TAtomAlign::aaCenter, true); break;
      case 'r': AMatrix.Columns().AddColumnDef(TAtomAlign::aaRight, true); break;
      default: AMatrix.Columns().AddColumnDef(TAtomAlign::aaDefault, true); break;
    }
  }
}

inline std::unique_ptr<TMathMatrixAtom> MakeMatrix(std::string_view ARows, std::string_view APreamble = "") {
  auto matrix = std::make_unique<TMathMatrixAtom>();
  AddNotationRows(*matrix, ARows);
  AddNotationPreamble(*matrix, APreamble);
  return matrix;
}

inline char CellChar(const TMathAtom* ACell) {
  if (!ACell) return '_';
  if (ACell->IsPlaceholder()) return '#';
  if (const auto* c = dynamic_cast<const TTestCharAtom*>(ACell)) return static_cast<char>(c->Code());
  return '?';
}

inline std::string CellText(const TMathAtom* ACell) {
  if (const auto* list = dynamic_cast<const TMathAtomList*>(ACell)) {
    std::string text = "(";
    for (const auto& item : list->List()) text += CellText(item.get());
    return text + ")";
  }
  return std::string(1, CellChar(ACell));
}

// The rows of a matrix in the notation above (a list cell as its items in parentheses).
inline std::string RowsOf(const TMathMatrixAtom& AMatrix) {
  std::string text;
  for (int32_t i = 0; i < AMatrix.RowEntryCount(); ++i) {
    if (i > 0) text += ';';
    if (const TMathMatrixRow* row = AMatrix.RowAt(i)) {
      for (const auto& cell : row->Columns()) text += CellText(cell.get());
    } else {
      text += '-';
    }
  }
  return text;
}

// The preamble of a matrix in the notation above.
inline std::string PreambleOf(const TMathMatrixAtom& AMatrix) {
  std::string text;
  for (const auto& def : AMatrix.Columns().Items()) {
    if (def->IsLine()) {
      text += def->LineStyle() == TMatrixLineStyle::mlsDashLine ? ':' : '|';
      continue;
    }
    switch (def->Align()) {
      case TAtomAlign::aaLeft: text += 'l'; break;
      case TAtomAlign::aaCenter: text += 'c'; break;
      case TAtomAlign::aaRight: text += 'r'; break;
      default: text += 'd'; break;
    }
  }
  return text;
}

// The column numbers of the preamble entries in list order (-1 for lines), e.g. "0,-1,1".
inline std::string ColumnNumbersOf(const TMathMatrixAtom& AMatrix) {
  std::string text;
  for (const auto& def : AMatrix.Columns().Items()) {
    if (!text.empty()) text += ',';
    text += std::to_string(def->Index());
  }
  return text;
}

// The names the matrix tests use for the record helpers.
inline constexpr auto& StoredBytes = StoreDataOf;
inline constexpr auto& StoredRecord = StoreRecord;

}  // namespace formulant::testing
