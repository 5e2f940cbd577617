/*
 * Removing runs only where the action's side of the matrix has a delimiter, adding only where it
 * has none. Both actions read the side through MatrixDelimiter and write it through
 * ChangeMatrixDelimiter, with 0 as the code for an absent delimiter. Adding can first ask in the
 * delimiter dialog, and a confirmed answer is stored in the action before the matrix is changed.
 */
#include "ui/actions/matrix/matrix_delimiter_actions.h"

#include "editor/widgets/math_edit_control.h"
#include "ui/actions/matrix/matrix_dialogs.h"

namespace formulant {

uint32_t MatrixDelimiter(const TMathMatrixAtom& AMatrix, TMatrixDelimiterSide ASide) {
  return ASide == TMatrixDelimiterSide::mdsLeft ? AMatrix.LeftDelimiter() : AMatrix.RightDelimiter();
}

// Changes one side and leaves the other alone; the remove action passes 0 as ADelimiter to clear
// it.
bool ChangeMatrixDelimiter(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TMatrixDelimiterSide ASide,
                           uint32_t ADelimiter) {
  return ChangeMatrix(AControl, AMatrix, [&](TMathEditDocument& ADocument, TMathMatrixAtom& AAtom) {
    return ASide == TMatrixDelimiterSide::mdsLeft ? ADocument.ChangeMatrixLeftDelimiter(&AAtom, ADelimiter)
                                                  : ADocument.ChangeMatrixRightDelimiter(&AAtom, ADelimiter);
  });
}

TMathCustomMatrixRemoveDelimAction::TMathCustomMatrixRemoveDelimAction(QObject* AOwner, TMathStringId AActionId,
                                                                       TMatrixDelimiterSide ASide)
    : TCustomMathMatrixAction(AOwner, AActionId), FSide(ASide) {}

bool TMathCustomMatrixRemoveDelimAction::CanRun(TMathMatrixAtom& AMatrix, TPoint) const {
  return MatrixDelimiter(AMatrix, FSide) != 0;
}

void TMathCustomMatrixRemoveDelimAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint) {
  ChangeMatrixDelimiter(AControl, AMatrix, FSide, 0);
}

TMathCustomMatrixAddDelimAction::TMathCustomMatrixAddDelimAction(QObject* AOwner, TMathStringId AActionId,
                                                                 TMatrixDelimiterSide ASide, uint32_t ADelimiter)
    : TCustomMathMatrixAction(AOwner, AActionId), Delimiter(ADelimiter), FSide(ASide) {}

bool TMathCustomMatrixAddDelimAction::CanRun(TMathMatrixAtom& AMatrix, TPoint) const {
  return MatrixDelimiter(AMatrix, FSide) == 0;
}

void TMathCustomMatrixAddDelimAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint) {
  if (UserInterface) {
    // Where CanRun held, this side is empty, so the dialog starts from 0 and not from the
    // remembered Delimiter.
    uint32_t chosen = MatrixDelimiter(AMatrix, FSide);
    // Cancel returns before either the stored Delimiter or the matrix has changed.
    if (!ExecuteDelimiterDialog(GetDialogOwner(&AControl), AMatrix,
                                AControl.Model().EquationProperties().GetFontname(), chosen))
      return;
    // Stored so that a later run with UserInterface off adds the same delimiter.
    Delimiter = chosen;
  }
  ChangeMatrixDelimiter(AControl, AMatrix, FSide, Delimiter);
}

}  // namespace formulant
