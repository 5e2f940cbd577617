// The editing primitives of the matrix: taking the cells of a row or a column out and putting
// them back, inserting and deleting columns and vertical lines. The editor's undo records keep
// what these hand over, so that an undo puts the very same atoms back.
//
// Every operation checks its arguments before it changes anything. Rows that are not
// normalised (empty slots, rows shorter than the preamble) are handled slot by slot: an empty
// slot is skipped or filled with a placeholder, a short row is padded or passed over.
#include <algorithm>
#include <utility>

#include "atoms/kinds/matrix/matrix.h"

namespace formulant {

// ---- rows ----

void TMathMatrixRow::ExtractCells(TMathAtomArray& AAtoms) {
  TMathAtomArray cells;
  cells.reserve(FColumns.size());
  for (auto& cell : FColumns) {
    TMathMatrixAtom::DetachCell(cell.get());
    cells.push_back(std::move(cell));
  }
  FColumns.clear();
  AAtoms = std::move(cells);
}

bool TMathMatrixRow::FillCells(TMathAtomArray& AAtoms, int32_t ACount) {
  const size_t take = std::min(AAtoms.size(), static_cast<size_t>(std::max(ACount, 0)));
  for (size_t i = 0; i < take; ++i)
    if (!FMatrix->CanTakeCell(AAtoms[i].get())) return false;
  for (size_t i = 0; i < take; ++i) {
    std::unique_ptr<TMathAtom> cell = AAtoms[i] ? std::move(AAtoms[i]) : FMatrix->NewCellPlaceholder();
    FMatrix->AdoptCell(cell.get());
    FColumns.push_back(std::move(cell));
  }
  AAtoms.erase(AAtoms.begin(), AAtoms.begin() + static_cast<ptrdiff_t>(take));
  while (CellCount() < ACount) FColumns.push_back(FMatrix->NewCellPlaceholder());
  return true;
}

// ---- columns ----

bool TMathMatrixColumns::DeleteColumnDef(int32_t AIndex) {
  TColumnDef* def = Item(AIndex);
  if (!def) return false;
  if (!def->FIsLine) {
    const int32_t column = def->FIndex;
    for (const auto& entry : FMatrix->Rows()) {
      if (!entry->IsRow()) continue;
      auto& cells = static_cast<TMathMatrixRow*>(entry.get())->FColumns;
      // A row too short to reach the column has nothing to lose.
      if (column >= 0 && column < static_cast<int32_t>(cells.size())) cells.erase(cells.begin() + column);
    }
  }
  FItems.erase(FItems.begin() + AIndex);
  Renumber();
  return true;
}

void TMathMatrixColumns::FillColumnCells(int32_t AColumn, TMathAtomArray& AAtoms) {
  if (AColumn < 0) return;
  size_t next = 0;
  for (const auto& entry : FMatrix->Rows()) {
    if (!entry->IsRow()) continue;
    auto& cells = static_cast<TMathMatrixRow*>(entry.get())->FColumns;
    while (static_cast<int32_t>(cells.size()) < AColumn) cells.push_back(FMatrix->NewCellPlaceholder());
    std::unique_ptr<TMathAtom> cell;
    if (next < AAtoms.size()) cell = std::move(AAtoms[next++]);
    if (!cell) cell = FMatrix->NewCellPlaceholder();
    FMatrix->AdoptCell(cell.get());
    cells.insert(cells.begin() + AColumn, std::move(cell));
  }
  AAtoms.erase(AAtoms.begin(), AAtoms.begin() + static_cast<ptrdiff_t>(next));
}

bool TMathMatrixColumns::InsertColumn(int32_t AIndex, TAtomAlign AAlign, TMathAtomArray& AAtoms) {
  if (AIndex < 0 || AIndex > Count()) return false;
  const size_t take = std::min(AAtoms.size(), static_cast<size_t>(FMatrix->GetRowCount()));
  for (size_t i = 0; i < take; ++i)
    if (!FMatrix->CanTakeCell(AAtoms[i].get())) return false;
  auto it = FItems.insert(FItems.begin() + AIndex, TColumnDef::CreateColumn(FMatrix, AAlign, -1, true));
  TColumnDef* def = it->get();
  Renumber();
  FillColumnCells(def->FIndex, AAtoms);
  return true;
}

bool TMathMatrixColumns::InsertColumnLine(int32_t AIndex, TMatrixLineStyle ALineStyle) {
  if (AIndex < 0 || AIndex > Count()) return false;
  FItems.insert(FItems.begin() + AIndex, TColumnDef::CreateLine(FMatrix, ALineStyle));
  return true;
}

bool TMathMatrixColumns::InsertColumnLineEx(int32_t AIndex, const TMatrixLinePropRecord& ALineProperties) {
  if (AIndex < 0 || AIndex > Count()) return false;
  std::unique_ptr<TColumnDef> def = TColumnDef::CreateLine(FMatrix, ALineProperties.LineStyle);
  def->SetLineProp(ALineProperties);
  FItems.insert(FItems.begin() + AIndex, std::move(def));
  return true;
}

bool TMathMatrixColumns::GetColumnCells(int32_t AIndex, TMathAtomArray& AAtoms) {
  AAtoms.clear();
  const TColumnDef* def = Item(AIndex);
  if (!def) return false;
  if (def->FIsLine) return true;
  for (const auto& entry : FMatrix->Rows())
    if (entry->IsRow()) AAtoms.push_back(static_cast<TMathMatrixRow*>(entry.get())->ExtractCell(def->FIndex));
  return true;
}

}  // namespace formulant
