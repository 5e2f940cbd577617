/*
 * Sets one alignment value, fixed at construction, on the matrix, the caret's column or the
 * caret's cell. The base class finds the matrix and coordinate and calls CanRun and CheckedFor on
 * an update and Run on an execution. The changes go through the control's model to a command of
 * the editing document, never straight to the atom, and CheckedFor reads the same property back
 * for the mark.
 */
#include "ui/actions/matrix/matrix_align_actions.h"

#include "editor/widgets/math_edit_control.h"

namespace formulant {

TMathCustomMatrixVAlignAction::TMathCustomMatrixVAlignAction(QObject* AOwner, TMathStringId AActionId,
                                                             TMatrixAlign AVAlign)
    : TCustomMathMatrixAction(AOwner, AActionId), FVAlign(AVAlign) {
  setCheckable(true);
}

std::optional<bool> TMathCustomMatrixVAlignAction::CheckedFor(TMathMatrixAtom& AMatrix, TPoint) const {
  return AMatrix.VAlign() == FVAlign;
}

void TMathCustomMatrixVAlignAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint) {
  ChangeMatrix(AControl, AMatrix,
               [&](TMathEditDocument& ADocument, TMathMatrixAtom& AAtom) { return ADocument.ChangeMatrixVAlign(&AAtom, FVAlign); });
}

TMathCustomMatrixDefAlignAction::TMathCustomMatrixDefAlignAction(QObject* AOwner, TMathStringId AActionId,
                                                                 TAtomAlign AAlign)
    : TCustomMathMatrixAction(AOwner, AActionId), FAlign(AAlign) {
  setCheckable(true);
}

std::optional<bool> TMathCustomMatrixDefAlignAction::CheckedFor(TMathMatrixAtom& AMatrix, TPoint) const {
  return AMatrix.DefAlign() == FAlign;
}

void TMathCustomMatrixDefAlignAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint) {
  ChangeMatrix(AControl, AMatrix,
               [&](TMathEditDocument& ADocument, TMathMatrixAtom& AAtom) { return ADocument.ChangeMatrixDefAlign(&AAtom, FAlign); });
}

TMathCustomMatrixColumnAlignAction::TMathCustomMatrixColumnAlignAction(QObject* AOwner, TMathStringId AActionId,
                                                                       TAtomAlign AAlign)
    : TCustomMathMatrixAction(AOwner, AActionId), FAlign(AAlign) {
  setCheckable(true);
}

bool TMathCustomMatrixColumnAlignAction::CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const {
  // X is -1 when the caret is outside a cell. With 3 column definitions the accepted values are 0
  // to 2.
  return ACoord.X >= 0 && ACoord.X < AMatrix.Columns().Count();
}

std::optional<bool> TMathCustomMatrixColumnAlignAction::CheckedFor(TMathMatrixAtom& AMatrix, TPoint ACoord) const {
  // The base asks for the mark even after CanRun has refused, so the index is tested again before
  // Item is called with it.
  const TColumnDef* column = CanRun(AMatrix, ACoord) ? AMatrix.Columns().Item(ACoord.X) : nullptr;
  return column && column->Align() == FAlign;
}

void TMathCustomMatrixColumnAlignAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) {
  ChangeMatrix(AControl, AMatrix, [&](TMathEditDocument& ADocument, TMathMatrixAtom& AAtom) {
    return ADocument.ChangeMatrixColumnAlign(&AAtom, ACoord.X, FAlign);
  });
}

// FSetParts names the parts of the property that Run sets. Following the parent touches just the
// use-parent part and leaves the cell's own value out; an own alignment needs both, since the
// value alone would not switch off the parent's.
TMathCustomMatrixCellAlignAction::TMathCustomMatrixCellAlignAction(QObject* AOwner, TMathStringId AActionId,
                                                                   bool AParentAlign, TAtomAlign AAlign)
    : TCustomMathMatrixAction(AOwner, AActionId),
      FParentAlign(AParentAlign),
      FAlign(AAlign),
      FSetParts(AParentAlign ? TRootPropertyParts{TRootPropertyPart::rppUseParent}
                             : TRootPropertyParts{TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue}) {
  setCheckable(true);
}

bool TMathCustomMatrixCellAlignAction::CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const {
  return AMatrix.GetCellAtom(ACoord.X, ACoord.Y) != nullptr;
}

std::optional<bool> TMathCustomMatrixCellAlignAction::CheckedFor(TMathMatrixAtom& AMatrix, TPoint ACoord) const {
  const TMathAtom* cell = AMatrix.GetCellAtom(ACoord.X, ACoord.Y);
  // The own value counts only when the cell does not follow its parent. A cell with ParentAlign
  // false and Align aaLeft checks the left action, and the same cell with ParentAlign true checks
  // the parent action instead.
  return cell && cell->ParentAlign() == FParentAlign && (FParentAlign || cell->Align() == FAlign);
}

void TMathCustomMatrixCellAlignAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) {
  TMathAtom* cell = AMatrix.GetCellAtom(ACoord.X, ACoord.Y);
  // The atom changed is the cell and not the matrix, so this calls the model directly instead of
  // ChangeMatrix. The cell is not null here as long as CanRun accepted the same coordinate.
  AControl.Model().ChangeAtom(cell, [&](TMathEditDocument& ADocument, TMathAtom* AAtom) {
    return ADocument.ChangeAtomAlign(AAtom, FParentAlign, FAlign, FSetParts);
  });
}

}  // namespace formulant
