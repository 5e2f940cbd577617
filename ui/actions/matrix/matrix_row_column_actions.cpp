/*
 * Inserts and deletes rows, columns and lines at a position derived from the caret's cell, where Y
 * is the row entry, X the column entry and a negative value means outside the cells. CanRun and
 * Run work as a pair: CanRun tests the coordinate, and Run turns the same coordinate into an index
 * without testing it again. Lines share the index space of rows and columns, being entries of the
 * same lists. Line changes go through ChangeMatrix, while rows, columns and whole matrices are
 * changed directly on the control's model.
 */
#include "ui/actions/matrix/matrix_row_column_actions.h"

#include "editor/widgets/math_edit_control.h"
#include "localization/math_string_names.h"
#include "ui/actions/matrix/matrix_dialogs.h"

namespace formulant {

// Turns the mode into the index the new entry will have. With the caret at entry 2, imFirst gives
// 0, imBefore gives 2 and imAfter gives 3.
int32_t InsertIndex(TMatrixInsertMode AMode, int32_t ACaretIndex) {
  switch (AMode) {
    case TMatrixInsertMode::imFirst:
      return 0;
    case TMatrixInsertMode::imBefore:
      return ACaretIndex;
    case TMatrixInsertMode::imAfter:
      return ACaretIndex + 1;
  }
  // Reached only by a value outside the three modes.
  return 0;
}

// The modes exclude each other: at -1 only imFirst can run, and from 0 on only imBefore and
// imAfter. This keeps InsertIndex from returning -1 for imBefore.
bool CanInsertAt(TMatrixInsertMode AMode, int32_t ACaretIndex) {
  return AMode == TMatrixInsertMode::imFirst ? ACaretIndex == -1 : ACaretIndex >= 0;
}

bool IsLineNextTo(int32_t ACaret, int32_t AOffset, int32_t ACount, const std::function<bool(int32_t)>& AIsLine) {
  const int32_t target = ACaret + AOffset;
  // The caret is tested apart from the target: caret -1 with offset 1 gives target 0, which would
  // otherwise pass. The range tests come before AIsLine because the callers use its argument as a
  // list index. With 3 entries, caret 2 and offset 1 give target 3, which is refused.
  return ACaret >= 0 && target >= 0 && target < ACount && AIsLine(target);
}

// ---- lines ----

TMathCustomMatrixLineAction::TMathCustomMatrixLineAction(QObject* AOwner, TMathStringId AActionId,
                                                         TMatrixInsertMode AInsertMode)
    : TCustomMathMatrixAction(AOwner, AActionId), FInsertMode(AInsertMode) {}

TMatrixLinePropRecord TMathCustomMatrixLineAction::LineProperties() const {
  return {LineStyle, LineThickness, ParentLineColor, LineColor};
}

// The dialog edits a local copy and the method is const, so the answer serves this insertion only
// and the action's own values stay as set. With UserInterface off those values are returned
// without asking.
std::optional<TMatrixLinePropRecord> TMathCustomMatrixLineAction::AskLine(TMathEditControl& AControl) const {
  TMatrixLinePropRecord line = LineProperties();
  if (UserInterface && !ExecuteLineStyleDialog(GetDialogOwner(&AControl), line)) return std::nullopt;
  return line;
}

bool TMathCustomMatrixAddRowLineAction::CanRun(TMathMatrixAtom&, TPoint ACoord) const {
  return CanInsertAt(FInsertMode, ACoord.Y);
}

void TMathCustomMatrixAddRowLineAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) {
  const std::optional<TMatrixLinePropRecord> line = AskLine(AControl);
  // No line means the dialog was cancelled, so the matrix stays untouched.
  if (!line) return;
  const int32_t index = InsertIndex(FInsertMode, ACoord.Y);
  ChangeMatrix(AControl, AMatrix, [&](TMathEditDocument& ADocument, TMathMatrixAtom& AAtom) {
    return ADocument.AddMatrixRowLineEx(&AAtom, index, *line);
  });
}

bool TMathCustomMatrixAddColumnLineAction::CanRun(TMathMatrixAtom&, TPoint ACoord) const {
  return CanInsertAt(FInsertMode, ACoord.X);
}

// The column twin of the row line action: the same steps, with X in place of Y.
void TMathCustomMatrixAddColumnLineAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) {
  const std::optional<TMatrixLinePropRecord> line = AskLine(AControl);
  if (!line) return;
  const int32_t index = InsertIndex(FInsertMode, ACoord.X);
  ChangeMatrix(AControl, AMatrix, [&](TMathEditDocument& ADocument, TMathMatrixAtom& AAtom) {
    return ADocument.AddMatrixColumnLineEx(&AAtom, index, *line);
  });
}

// ---- rows and columns ----

TMathCustomMatrixAddRowAction::TMathCustomMatrixAddRowAction(QObject* AOwner, TMathStringId AActionId,
                                                             TMatrixInsertMode AInsertMode)
    : TCustomMathMatrixAction(AOwner, AActionId), FInsertMode(AInsertMode) {}

bool TMathCustomMatrixAddRowAction::CanRun(TMathMatrixAtom&, TPoint ACoord) const {
  return CanInsertAt(FInsertMode, ACoord.Y);
}

void TMathCustomMatrixAddRowAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) {
  // Adding a row asks nothing, so the index goes straight to the model.
  AControl.Model().AddMatrixRow(&AMatrix, InsertIndex(FInsertMode, ACoord.Y));
}

TMathCustomMatrixAddColumnAction::TMathCustomMatrixAddColumnAction(QObject* AOwner, TMathStringId AActionId,
                                                                   TMatrixInsertMode AInsertMode)
    : TCustomMathMatrixAction(AOwner, AActionId), FInsertMode(AInsertMode) {}

bool TMathCustomMatrixAddColumnAction::CanRun(TMathMatrixAtom&, TPoint ACoord) const {
  return CanInsertAt(FInsertMode, ACoord.X);
}

void TMathCustomMatrixAddColumnAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) {
  AControl.Model().AddMatrixColumn(&AMatrix, InsertIndex(FInsertMode, ACoord.X));
}

// ---- deleting ----

TMathMatrixDeleteRowAction::TMathMatrixDeleteRowAction(QObject* AOwner) : TCustomMathMatrixAction(AOwner, kStrDeleteRow) {}

// A caret outside the cells has no row to delete.
bool TMathMatrixDeleteRowAction::CanRun(TMathMatrixAtom&, TPoint ACoord) const { return ACoord.Y >= 0; }

void TMathMatrixDeleteRowAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) {
  // Row entries include lines, so one row of cells with one line counts 2 and takes the else
  // branch. With the flag off, a single row also goes to DeleteMatrixRow.
  if (DeleteMatrixIfZeroRows && AMatrix.RowEntryCount() <= 1)
    AControl.Model().DeleteAtom(&AMatrix, false);
  else
    AControl.Model().DeleteMatrixRow(&AMatrix, ACoord.Y);
}

TMathMatrixDeleteColumnAction::TMathMatrixDeleteColumnAction(QObject* AOwner) : TCustomMathMatrixAction(AOwner, kStrDeleteColumn) {}

bool TMathMatrixDeleteColumnAction::CanRun(TMathMatrixAtom&, TPoint ACoord) const { return ACoord.X >= 0; }

void TMathMatrixDeleteColumnAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) {
  // Unlike rows, there is no flag here: deleting from a matrix with a single column entry always
  // deletes the matrix. Column lines count as entries too.
  if (AMatrix.Columns().Count() <= 1)
    AControl.Model().DeleteAtom(&AMatrix, false);
  else
    AControl.Model().DeleteMatrixColumn(&AMatrix, ACoord.X);
}

TMathCustomMatrixDeleteRowLineAction::TMathCustomMatrixDeleteRowLineAction(QObject* AOwner, TMathStringId AActionId,
                                                                           int32_t AOffset)
    : TCustomMathMatrixAction(AOwner, AActionId), FOffset(AOffset) {}

// Looks at the neighbouring entry only: with the caret at row entry 2 and offset -1, entry 1 must
// be a line.
bool TMathCustomMatrixDeleteRowLineAction::CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const {
  return IsLineNextTo(ACoord.Y, FOffset, AMatrix.RowEntryCount(),
                      [&](int32_t AIndex) { return AMatrix.RowEntry(AIndex)->IsLine(); });
}

void TMathCustomMatrixDeleteRowLineAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) {
  // Relies on CanRun having accepted the same coordinate, which ensures that this entry exists and
  // is a line.
  const int32_t index = ACoord.Y + FOffset;
  ChangeMatrix(AControl, AMatrix, [&](TMathEditDocument& ADocument, TMathMatrixAtom& AAtom) {
    return ADocument.DeleteMatrixRowLine(&AAtom, index);
  });
}

TMathCustomMatrixDeleteColumnLineAction::TMathCustomMatrixDeleteColumnLineAction(QObject* AOwner,
                                                                                 TMathStringId AActionId, int32_t AOffset)
    : TCustomMathMatrixAction(AOwner, AActionId), FOffset(AOffset) {}

// The same test over the column list, so a line further away than the direct neighbour does not
// enable the action.
bool TMathCustomMatrixDeleteColumnLineAction::CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const {
  return IsLineNextTo(ACoord.X, FOffset, AMatrix.Columns().Count(),
                      [&](int32_t AIndex) { return AMatrix.Columns().Item(AIndex)->IsLine(); });
}

void TMathCustomMatrixDeleteColumnLineAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) {
  // The index of the neighbour that CanRun tested; with the caret in column entry 1 and offset 1
  // it is 2.
  const int32_t index = ACoord.X + FOffset;
  ChangeMatrix(AControl, AMatrix, [&](TMathEditDocument& ADocument, TMathMatrixAtom& AAtom) {
    return ADocument.DeleteMatrixColumnLine(&AAtom, index);
  });
}

}  // namespace formulant
