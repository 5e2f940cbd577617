// The recording primitives on matrix rows, columns and their lines.
#include <algorithm>
#include <utility>

#include "atoms/core/atom_array.h"
#include "atoms/core/atom_stream.h"
#include "editor/document/edit_document.h"
#include "editor/document/recording.h"
#include "editor/undo/undo_action.h"

namespace formulant {

using recording::NewRecord;
using recording::Store;

namespace {

// The height of new cells (an empty one stands as a placeholder).
int32_t CellsHeight(const TMathAtomArray& AItems) {
  // An empty array or one of nulls measures 1, not 0; cells of heights 1 and 3 measure 3.
  int32_t height = 1;
  for (const auto& item : AItems)
    if (item) height = std::max(height, NestingHeight(*item));
  return height;
}

}  // namespace

// Rows and row lines share one index, so AIndex counts both; the primitive goes on only when RowAt
// finds a row there, and otherwise returns false before any change.
bool TMathEditDocument::DoDeleteRow(TMathMatrixAtom* AAtom, int32_t AIndex) {
  TMathMatrixRow* row = AAtom ? AAtom->RowAt(AIndex) : nullptr;
  if (!row) return false;
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoDeleteRowInfo>(action, AAtom, AIndex, row->ExtraSpace(), row->RowAlign());
  // While recording, the cells are taken out of the row before DeleteRow and belong to the record,
  // ready to be put back. Without an action they go with the row.
  if (record) {
    row->ExtractCells(record->FItems);
    FreeAtomsInfos(record->FItems);
  }
  AAtom->DeleteRow(AIndex);
  Store(action, record);
  return true;
}

// Raises when the cells would nest too deeply, and returns false when the index or the cells are
// refused. Only a finished row is stored in the action.
bool TMathEditDocument::DoAddRow(TMathMatrixAtom* AAtom, int32_t AIndex, TMathAtomArray&& AItems, TAtomAlign ARowAlign,
                                 const TTeXSize& AExtraSpace) {
  // An index equal to the entry count is allowed and appends: with 3 entries, 0 to 3 are valid.
  if (!AAtom || AIndex < 0 || AIndex > AAtom->RowEntryCount()) return false;
  RefuseNestingPast(*AAtom, CellsHeight(AItems));
  // As wide as the widest row, and never narrower than the cells handed back.
  const int32_t count = std::max(AAtom->GetMaxColumnCount(), static_cast<int32_t>(AItems.size()));
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoAddRowInfo>(action, AAtom, AIndex);
  TMathMatrixRow* row = AAtom->AddRowByIndex(AIndex, AExtraSpace);
  if (!row) return false;
  row->SetRowAlign(ARowAlign);
  // With a widest row of 3, two cells still fill a row of 3, while five cells make a row of 5. If
  // filling fails, the row just added is deleted again and the record is dropped unstored, so the
  // matrix keeps its old rows.
  if (!row->FillCells(AItems, count)) {
    AAtom->DeleteRow(AIndex);
    return false;
  }
  Store(action, record);
  return true;
}

// Columns and column lines share the index of Columns(), so a line found at AIndex is refused here
// and left to DoDeleteColumnLine.
bool TMathEditDocument::DoDeleteColumn(TMathMatrixAtom* AAtom, int32_t AIndex) {
  TColumnDef* def = AAtom ? AAtom->Columns().Item(AIndex) : nullptr;
  if (!def || def->IsLine()) return false;
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoDeleteColumnInfo>(action, AAtom, AIndex, def->Align());
  // The cells must leave the matrix before the column definition is deleted, since the record
  // needs the atoms themselves for putting the column back.
  if (record) {
    AAtom->Columns().GetColumnCells(AIndex, record->FItems);
    FreeAtomsInfos(record->FItems);
  }
  AAtom->Columns().DeleteColumnDef(AIndex);
  Store(action, record);
  return true;
}

// The index is not checked here: InsertColumn decides, and when it returns false the unstored
// record is destroyed on return.
bool TMathEditDocument::DoAddColumn(TMathMatrixAtom* AAtom, int32_t AIndex, TMathAtomArray&& AItems, TAtomAlign AAlign) {
  if (!AAtom) return false;
  RefuseNestingPast(*AAtom, CellsHeight(AItems));
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoAddColumnInfo>(action, AAtom, AIndex);
  if (!AAtom->Columns().InsertColumn(AIndex, AAlign, AItems)) return false;
  Store(action, record);
  return true;
}

bool TMathEditDocument::DoDeleteRowLine(TMathMatrixAtom* AAtom, int32_t AIndex) {
  TMathMatrixLine* line = AAtom ? AAtom->LineAt(AIndex) : nullptr;
  if (!line) return false;
  TMathUndoAction* action = GetUndoAction();
  // The line's spacing and properties are read while the line still exists; after DeleteRow the
  // pointer must not be used. DeleteRow serves here too, because lines are entries in the same
  // sequence as rows.
  auto record = NewRecord<TMathUndoDeleteRowLineInfo>(action, AAtom, AIndex, line->ExtraSpace(), line->GetLineProp());
  AAtom->DeleteRow(AIndex);
  Store(action, record);
  return true;
}

// A line brings no atoms into the tree, so there is no nesting to measure, and the record needs
// nothing beyond the matrix and the index.
bool TMathEditDocument::DoAddRowLine(TMathMatrixAtom* AAtom, int32_t AIndex, TMatrixLineStyle AStyle,
                                     const TTeXSize& AExtraSpace) {
  if (!AAtom) return false;
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoAddRowLineInfo>(action, AAtom, AIndex);
  if (!AAtom->AddLineByIndex(AIndex, AStyle, AExtraSpace)) return false;
  Store(action, record);
  return true;
}

// Takes a full property record instead of a style, but leaves the same kind of undo record as
// DoAddRowLine.
bool TMathEditDocument::DoAddRowLineEx(TMathMatrixAtom* AAtom, int32_t AIndex, const TMatrixLinePropRecord& ALineProp,
                                       const TTeXSize& AExtraSpace) {
  if (!AAtom) return false;
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoAddRowLineInfo>(action, AAtom, AIndex);
  if (!AAtom->AddLineByIndexEx(AIndex, ALineProp, AExtraSpace)) return false;
  Store(action, record);
  return true;
}

// The counterpart of DoDeleteColumn: it accepts only entries that are lines, and saves their
// properties instead of an alignment and cells.
bool TMathEditDocument::DoDeleteColumnLine(TMathMatrixAtom* AAtom, int32_t AIndex) {
  TColumnDef* def = AAtom ? AAtom->Columns().Item(AIndex) : nullptr;
  if (!def || !def->IsLine()) return false;
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoDeleteColumnLineInfo>(action, AAtom, AIndex, def->GetLineProp());
  AAtom->Columns().DeleteColumnDef(AIndex);
  Store(action, record);
  return true;
}

bool TMathEditDocument::DoAddColumnLine(TMathMatrixAtom* AAtom, int32_t AIndex, TMatrixLineStyle AStyle) {
  if (!AAtom) return false;
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoAddColumnLineInfo>(action, AAtom, AIndex);
  if (!AAtom->Columns().InsertColumnLine(AIndex, AStyle)) return false;
  Store(action, record);
  return true;
}

// Differs from DoAddColumnLine only in how the line is described; the undo record is of the same
// kind.
bool TMathEditDocument::DoAddColumnLineEx(TMathMatrixAtom* AAtom, int32_t AIndex, const TMatrixLinePropRecord& ALineProp) {
  if (!AAtom) return false;
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoAddColumnLineInfo>(action, AAtom, AIndex);
  if (!AAtom->Columns().InsertColumnLineEx(AIndex, ALineProp)) return false;
  Store(action, record);
  return true;
}

}  // namespace formulant
