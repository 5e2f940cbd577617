// The matrix commands: adding and deleting rows, columns and their lines, and the properties
// of one row or column. Row indexes count the row entries (rows and horizontal lines alike);
// column indexes count the preamble definitions (columns and vertical lines alike).
#include <functional>

#include "atoms/kinds/matrix/matrix.h"
#include "editor/document/edit_document.h"
#include "editor/document/undo_action_guard.h"
#include "editor/properties/property_channel.h"
#include "editor/properties/property_values.h"

namespace formulant {

using S = TMathAtomSimpleProperty;

namespace {

TStopProperties Stop(TMathAtom* AAtom, TStopType AType) { return TStopProperties::Create(AAtom, AType, 0); }

// The upper bound is inclusive because an index equal to the count appends: with three entries, 0
// to 3 are accepted and 4 is refused. Deleting and changing need an existing entry, so those
// commands look the entry up instead of using this test.
bool ValidInsertIndex(int32_t AIndex, int32_t ACount) { return AIndex >= 0 && AIndex <= ACount; }

// Where a stop's atom lies in the matrix (preamble position, row entry); (-1, -1) when the
// stop has no atom or lies outside the cells.
TMathChildPos CellPos(const TMathMatrixAtom* AMatrix, const TStopProperties& AStop) {
  // A stop on the matrix atom itself stands beside or around the whole matrix, in none of its
  // cells, so it gets the same answer as a stop without an atom. The -1 coordinates match no row
  // or column that the delete commands have accepted.
  if (!AStop.Atom || AStop.Atom == AMatrix) return {};
  return AMatrix->FindChildPos(AStop.Atom);
}

// The first cell of a row, or its last; nullptr for a missing or empty row.
TMathAtom* EdgeCell(const TMathMatrixRow* ARow, bool AFirst) {
  // Accepting nullptr lets the delete command pass a neighbour lookup straight in. The empty test
  // also keeps the last-cell index from becoming -1.
  if (!ARow || ARow->IsEmpty()) return nullptr;
  return ARow->Cell(AFirst ? 0 : ARow->CellCount() - 1);
}

// A line added in one action by AAdd (a recording primitive); the selection stays.
bool AddLine(TMathEditDocument& ADocument, TMathMatrixAtom* AAtom, const std::function<bool()>& AAdd) {
  // The guard is open before AAdd runs, so what the primitive records belongs to this action. The
  // stops are refreshed only after a successful addition.
  TUndoActionGuard guard(ADocument, TMathUndoType::mutInsert);
  if (!AAdd()) return false;
  ADocument.UpdateStops(AAtom);
  return true;
}

}  // namespace

// ---- adding ----

bool TMathEditDocument::AddMatrixRow(TMathMatrixAtom* AAtom, int32_t ARowIndex) {
  // The null test must come first, since the bound is read from the matrix. The count includes
  // horizontal lines: for row, line, row it is 3, so index 3 appends and index 1 puts the new row
  // above the line.
  if (!AAtom || !ValidInsertIndex(ARowIndex, AAtom->RowEntryCount())) return false;
  // Both ends are taken as stops, which name an atom, before the matrix changes. New cells can
  // shift numbered caret positions, whereas these stops still name the same places once
  // UpdateStops has run.
  const TStopProperties start = FSelection->ToPosition(true, false);
  const TStopProperties end = FSelection->ToPosition(false, false);
  TUndoActionGuard guard(*this, TMathUndoType::mutInsert);
  if (!DoAddRow(AAtom, ARowIndex, {}, TAtomAlign::aaDefault, TTeXSize::Default())) return false;
  UpdateStops(AAtom);
  FSelection->SetSelectionPos(start, end);
  return true;
}

bool TMathEditDocument::AddMatrixRowLine(TMathMatrixAtom* AAtom, int32_t ARowIndex, TMatrixLineStyle ALineStyle) {
  // The && chain keeps a null matrix or a bad index from reaching the primitive or opening an undo
  // action. Capturing by reference is enough, as AddLine calls the lambda before it returns.
  return AAtom && ValidInsertIndex(ARowIndex, AAtom->RowEntryCount()) &&
         AddLine(*this, AAtom, [&] { return DoAddRowLine(AAtom, ARowIndex, ALineStyle, TTeXSize::Default()); });
}

bool TMathEditDocument::AddMatrixRowLineEx(TMathMatrixAtom* AAtom, int32_t ARowIndex,
                                           const TMatrixLinePropRecord& ALineProperties) {
  return AAtom && ValidInsertIndex(ARowIndex, AAtom->RowEntryCount()) &&
         AddLine(*this, AAtom, [&] { return DoAddRowLineEx(AAtom, ARowIndex, ALineProperties, TTeXSize::Default()); });
}

bool TMathEditDocument::AddMatrixColumn(TMathMatrixAtom* AAtom, int32_t AColumnIndex) {
  // The bound counts preamble definitions, not cells: for column, line, column it is 3, although a
  // row there has two cells.
  if (!AAtom || !ValidInsertIndex(AColumnIndex, AAtom->Columns().Count())) return false;
  const TStopProperties start = FSelection->ToPosition(true, false);
  const TStopProperties end = FSelection->ToPosition(false, false);
  TUndoActionGuard guard(*this, TMathUndoType::mutInsert);
  if (!DoAddColumn(AAtom, AColumnIndex, {}, TAtomAlign::aaDefault)) return false;
  UpdateStops(AAtom);
  FSelection->SetSelectionPos(start, end);
  return true;
}

bool TMathEditDocument::AddMatrixColumnLine(TMathMatrixAtom* AAtom, int32_t AColumnIndex, TMatrixLineStyle ALineStyle) {
  return AAtom && ValidInsertIndex(AColumnIndex, AAtom->Columns().Count()) &&
         AddLine(*this, AAtom, [&] { return DoAddColumnLine(AAtom, AColumnIndex, ALineStyle); });
}

bool TMathEditDocument::AddMatrixColumnLineEx(TMathMatrixAtom* AAtom, int32_t AColumnIndex,
                                              const TMatrixLinePropRecord& ALineProperties) {
  return AAtom && ValidInsertIndex(AColumnIndex, AAtom->Columns().Count()) &&
         AddLine(*this, AAtom, [&] { return DoAddColumnLineEx(AAtom, AColumnIndex, ALineProperties); });
}

// ---- deleting ----

bool TMathEditDocument::DeleteMatrixRow(TMathMatrixAtom* AAtom, int32_t ARowIndex) {
  // The index must name a row; a horizontal line at that entry is refused here and has its own
  // command.
  if (!AAtom || !AAtom->RowAt(ARowIndex)) return false;
  const TStopProperties start = FSelection->ToPosition(true, false);
  const TStopProperties end = FSelection->ToPosition(false, false);
  // One end in the doomed row is enough to give up the old selection, because its stop would name
  // an atom that goes with the row. With ends in rows 0 and 2, deleting row 1 keeps the selection,
  // while deleting row 2 moves the caret to home.
  const bool inRow = start.Atom && end.Atom &&
                     (CellPos(AAtom, start).Y == ARowIndex || CellPos(AAtom, end).Y == ARowIndex);
  // The new caret place is chosen while the row still exists, since its neighbours are looked up
  // from its index. With rows 0, 1 and 2, deleting 1 gives the start of row 2, and deleting 2
  // gives the end of row 1. Without a usable neighbour the caret goes before the matrix.
  TStopProperties home = Stop(AAtom, TStopType::stBeforeBase);
  if (TMathAtom* next = EdgeCell(AAtom->GetNextRow(ARowIndex), true))
    home = Stop(next, TStopType::stBeforeItem);
  else if (TMathAtom* prev = EdgeCell(AAtom->GetPrevRow(ARowIndex), false))
    home = Stop(prev, TStopType::stAfterItem);
  TUndoActionGuard guard(*this, TMathUndoType::mutDelete);
  // A refusal returns before the stops or the selection are touched.
  if (!DoDeleteRow(AAtom, ARowIndex)) return false;
  UpdateStops(AAtom);
  if (inRow)
    FSelection->SetPosition(home);
  else
    FSelection->SetSelectionPos(start, end);
  return true;
}

bool TMathEditDocument::DeleteMatrixRowLine(TMathMatrixAtom* AAtom, int32_t ARowIndex) {
  // No cell goes with a line, so the selection needs neither saving nor a new home.
  if (!AAtom || !AAtom->LineAt(ARowIndex)) return false;
  TUndoActionGuard guard(*this, TMathUndoType::mutDelete);
  if (!DoDeleteRowLine(AAtom, ARowIndex)) return false;
  UpdateStops(AAtom);
  return true;
}

bool TMathEditDocument::DeleteMatrixColumn(TMathMatrixAtom* AAtom, int32_t AColumnIndex) {
  const TColumnDef* def = AAtom ? AAtom->Columns().Item(AColumnIndex) : nullptr;
  if (!def || def->IsLine()) return false;
  const TStopProperties start = FSelection->ToPosition(true, false);
  const TStopProperties end = FSelection->ToPosition(false, false);
  const TMathChildPos startPos = CellPos(AAtom, start);
  const TMathChildPos endPos = CellPos(AAtom, end);
  // CellPos gives X as a preamble position, so it compares directly with AColumnIndex without
  // conversion to a cell number.
  const bool inColumn = start.Atom && end.Atom && (startPos.X == AColumnIndex || endPos.X == AColumnIndex);
  TStopProperties home = Stop(AAtom, TStopType::stBeforeBase);
  if (inColumn) {
    const int32_t rowIndex = start.Atom ? startPos.Y : endPos.Y;
    const TMathMatrixRow* row = AAtom->RowAt(rowIndex);
    // Cells are numbered without the vertical lines: in column, line, column, the definition at
    // position 2 owns cell 1. The number is read now because def describes the column about to be
    // deleted.
    const int32_t cell = def->Index();
    // The caret stays in its row if another cell remains there. In a row of three, deleting cell 1
    // leads to the start of cell 2, and deleting cell 2 to the end of cell 1. In a one-cell row it
    // goes before the matrix.
    if (row && row->CellCount() > 1 && cell >= 0 && cell < row->CellCount()) {
      if (cell + 1 < row->CellCount() && row->Cell(cell + 1))
        home = Stop(row->Cell(cell + 1), TStopType::stBeforeItem);
      else if (cell >= 1 && row->Cell(cell - 1))
        home = Stop(row->Cell(cell - 1), TStopType::stAfterItem);
    }
  }
  // Opened after all lookups, so a rejected index starts no undo action.
  TUndoActionGuard guard(*this, TMathUndoType::mutDelete);
  if (!DoDeleteColumn(AAtom, AColumnIndex)) return false;
  UpdateStops(AAtom);
  if (inColumn)
    FSelection->SetPosition(home);
  else
    FSelection->SetSelectionPos(start, end);
  return true;
}

bool TMathEditDocument::DeleteMatrixColumnLine(TMathMatrixAtom* AAtom, int32_t AColumnIndex) {
  const TColumnDef* def = AAtom ? AAtom->Columns().Item(AColumnIndex) : nullptr;
  if (!def || !def->IsLine()) return false;
  TUndoActionGuard guard(*this, TMathUndoType::mutDelete);
  if (!DoDeleteColumnLine(AAtom, AColumnIndex)) return false;
  UpdateStops(AAtom);
  return true;
}

// ---- properties of one row or column ----

bool TMathEditDocument::ChangeMatrixColumnAlign(TMathMatrixAtom* AAtom, int32_t AColumnIndex, TAtomAlign AAlign) {
  const TColumnDef* def = AAtom ? AAtom->Columns().Item(AColumnIndex) : nullptr;
  if (!def || def->IsLine()) return false;
  // The entry carries the new value as bytes, whether it differs from the current one, and the
  // preamble position that picks the column. The 0 stands where the line commands pass their
  // colour parts.
  return ChangeSimpleProperties(*this, AAtom, {{S::mspMatrixColumnAlign, EnumToBytes(AAlign), def->Align() != AAlign, 0,
                                                AColumnIndex}});
}

bool TMathEditDocument::ChangeMatrixColumnLineProperties(TMathMatrixAtom* AAtom, int32_t AColumnIndex,
                                                         const TMatrixLinePropRecord& ALineProperties, bool ASetParent,
                                                         bool ASetColor) {
  const TColumnDef* def = AAtom ? AAtom->Columns().Item(AColumnIndex) : nullptr;
  if (!def || !def->IsLine()) return false;
  return ChangeSimpleProperties(*this, AAtom, {{S::mspMatrixColumnLineProp, ALineProperties.ToBytes(),
                                                !def->IsEqualLineProp(ALineProperties),
                                                LineColorParts(ASetParent, ASetColor), AColumnIndex}});
}

bool TMathEditDocument::ChangeMatrixRowExtraSpace(TMathMatrixAtom* AAtom, int32_t ARowIndex, const TTeXSize& AExtraSpace) {
  // RowEntry accepts rows and horizontal lines alike, since both carry extra space; the alignment
  // and line commands each take one kind only.
  const TMathMatrixBaseRow* entry = AAtom ? AAtom->RowEntry(ARowIndex) : nullptr;
  if (!entry) return false;
  return ChangeSimpleProperties(*this, AAtom, {{S::mspMatrixRowExtraSpace, TeXSizeBytes(AExtraSpace),
                                                !entry->ExtraSpace().IsEqual(AExtraSpace), 0, ARowIndex}});
}

bool TMathEditDocument::ChangeMatrixRowAlign(TMathMatrixAtom* AAtom, int32_t ARowIndex, TAtomAlign AAlign) {
  const TMathMatrixRow* row = AAtom ? AAtom->RowAt(ARowIndex) : nullptr;
  if (!row) return false;
  return ChangeSimpleProperties(*this, AAtom, {{S::mspMatrixRowAlign, EnumToBytes(AAlign), row->RowAlign() != AAlign, 0,
                                                ARowIndex}});
}

bool TMathEditDocument::ChangeMatrixRowLineProperties(TMathMatrixAtom* AAtom, int32_t ARowIndex,
                                                      const TMatrixLinePropRecord& ALineProperties, bool ASetParent,
                                                      bool ASetColor) {
  // The index still counts every entry: in row, line, row the line is 1, not 0.
  const TMathMatrixLine* line = AAtom ? AAtom->LineAt(ARowIndex) : nullptr;
  if (!line) return false;
  return ChangeSimpleProperties(*this, AAtom, {{S::mspMatrixRowLineProp, ALineProperties.ToBytes(),
                                                !line->IsEqualLineProp(ALineProperties),
                                                LineColorParts(ASetParent, ASetColor), ARowIndex}});
}

}  // namespace formulant
