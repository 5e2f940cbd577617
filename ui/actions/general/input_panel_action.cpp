/*
 * Keeps a checkable action in step with the model's handwriting panel: updating records the
 * panel's visibility as the check mark, and executing reads that mark to choose between hiding and
 * showing.
 */
#include "ui/actions/general/input_panel_action.h"

#include "editor/ink/math_input_panel.h"
#include "localization/math_string_names.h"
#include "ui/actions/general/action_state.h"

namespace formulant {

TMathActionInputPanel::TMathActionInputPanel(QObject* AOwner) : TCustomMathAction(AOwner) {
  FActionId = kStrInkEquation;
  setCheckable(true);
}

void TMathActionInputPanel::UpdateTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  // Has to come before MathPanel() is read, or a panel created here would be missed by this
  // update.
  if (control) control->Model().CreateMathPanelIfPossible();
  TMathInputPanel* panel = control ? control->Model().MathPanel() : nullptr;
  const bool enabled = IsAllowed() && panel;
  setEnabled(enabled);
  // The && keeps a null panel from being dereferenced.
  SetActionChecked(*this, enabled && panel->Visible());
}

void TMathActionInputPanel::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  if (isChecked())
    control->Model().HideMathPanel();
  else
    control->Model().ShowMathPanel();
}

}  // namespace formulant
