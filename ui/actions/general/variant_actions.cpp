/*
 * Turns the apply flag and a value fixed at construction into one model call, ApplyVariant for an
 * alphabet or ApplyStyle for bold and italic. Both kinds are enabled by the same CanApplyVariant
 * test, but only the style actions carry a check mark, which their next trigger inverts.
 */
#include "ui/actions/general/variant_actions.h"

#include "ui/actions/general/action_state.h"

namespace formulant {

TCustomMathVariantAction::TCustomMathVariantAction(QObject* AOwner, TMathStringId AActionId, TMathVariant AVariant)
    : TCustomMathApplyAction(AOwner), FVariant(AVariant) {
  FActionId = AActionId;
}

void TCustomMathVariantAction::UpdateTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  setEnabled(IsAllowed() && control && control->Model().CanApplyVariant(GetApplyToCurrentAtom()));
}

void TCustomMathVariantAction::ExecuteTarget(QObject* ATarget) {
  if (TMathEditControl* control = GetControl(ATarget)) control->Model().ApplyVariant(GetApplyToCurrentAtom(), FVariant);
}

TCustomMathFontStyleAction::TCustomMathFontStyleAction(QObject* AOwner, TMathStringId AActionId, TFontStyle AFontStyle)
    : TCustomMathApplyAction(AOwner), FFontStyle(AFontStyle) {
  FActionId = AActionId;
  setCheckable(true);
}

void TCustomMathFontStyleAction::UpdateTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  const bool enabled = IsAllowed() && control && control->Model().CanApplyVariant(GetApplyToCurrentAtom());
  setEnabled(enabled);
  // The && also guards the control, since enabled is false when it is null.
  SetActionChecked(*this, enabled && control->Model().Document().GetCurrentFontStyles().Contains(FFontStyle));
}

// The check mark stands for the style being shown: with bold unchecked, !isChecked() passes true
// and bold is set; with it checked, false clears it.
void TCustomMathFontStyleAction::ExecuteTarget(QObject* ATarget) {
  if (TMathEditControl* control = GetControl(ATarget))
    control->Model().ApplyStyle(GetApplyToCurrentAtom(), !isChecked(), FFontStyle);
}

}  // namespace formulant
