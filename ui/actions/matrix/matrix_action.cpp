/*
 * Finds the matrix around the caret and lets a derived action judge it through CanRun and
 * CheckedFor, then change it through Run. Matrix and coordinate are looked up anew for the update
 * and for the execution, so no pointer is kept between them.
 */
#include "ui/actions/matrix/matrix_action.h"

#include "ui/actions/general/action_state.h"

namespace formulant {

TCustomMathMatrixAction::TCustomMathMatrixAction(QObject* AOwner, TMathStringId AActionId) : TCustomMathAction(AOwner) {
  FActionId = AActionId;
}

TMathMatrixAtom* TCustomMathMatrixAction::FindMatrix(QObject* ATarget, TPoint& ACoord) const {
  ACoord = {-1, -1};
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return nullptr;
  return control->Model().Document().Selection().GetSelectedAtomByClass<TMathMatrixAtom>(ACoord);
}

void TCustomMathMatrixAction::UpdateTarget(QObject* ATarget) {
  TPoint coord;
  // A control that is not allowed or not writable gives null here and so takes the same path as a
  // missing matrix, which clears the mark.
  TMathMatrixAtom* matrix = IsAllowed() && IsWritable(GetControl(ATarget)) ? FindMatrix(ATarget, coord) : nullptr;
  setEnabled(matrix && CanRun(*matrix, coord));
  if (!matrix) {
    if (isCheckable()) setChecked(false);
    return;
  }
  // CheckedFor is asked even when CanRun refused, so overrides must cope with a coordinate of -1.
  if (const std::optional<bool> checked = CheckedFor(*matrix, coord)) SetActionChecked(*this, isEnabled() && *checked);
}

void TCustomMathMatrixAction::ExecuteTarget(QObject* ATarget) {
  TPoint coord;
  TMathEditControl* control = GetControl(ATarget);
  TMathMatrixAtom* matrix = FindMatrix(ATarget, coord);
  if (control && matrix) Run(*control, *matrix, coord);
}

bool ChangeMatrix(TMathEditControl& AControl, TMathMatrixAtom& AMatrix,
                  const std::function<bool(TMathEditDocument&, TMathMatrixAtom&)>& AChange) {
  return AControl.Model().ChangeAtom(&AMatrix, [&](TMathEditDocument& ADocument, TMathAtom*) {
    return AChange(ADocument, AMatrix);
  });
}

}  // namespace formulant
