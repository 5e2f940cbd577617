/*
 * Reads and writes settings of the whole formula through the control's model. UpdateTarget finds
 * the control, enables the action through MayChange and sets the check mark of the checkable ones
 * from the model; ExecuteTarget finds the control again and makes the change or opens the dialog.
 * ExecuteTarget does not ask MayChange itself, so it relies on an UpdateTarget just before it,
 * which Triggered in the base class provides.
 */
#include "ui/actions/general/view_actions.h"

#include "localization/math_string_names.h"
#include "ui/actions/general/action_state.h"
#include "ui/actions/general/general_dialogs.h"

namespace formulant {

bool TCustomMathPropertiesAction::MayChange(TMathEditControl* AControl) const {
  return IsAllowed() && AControl && (AllowChangeInReadOnlyMode || !AControl->Model().ReadOnly());
}

TCustomMathViewStyleAction::TCustomMathViewStyleAction(QObject* AOwner, TMathStringId AActionId, bool AInline)
    : TCustomMathPropertiesAction(AOwner), FInline(AInline) {
  FActionId = AActionId;
  setCheckable(true);
}

void TCustomMathViewStyleAction::UpdateTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  const bool enabled = MayChange(control);
  setEnabled(enabled);
  // MayChange is false for a null control, so testing enabled first keeps the model access from
  // dereferencing null.
  SetActionChecked(*this, enabled && control->Model().DisplayInline() == FInline);
}

void TCustomMathViewStyleAction::ExecuteTarget(QObject* ATarget) {
  if (TMathEditControl* control = GetControl(ATarget)) control->Model().SetDisplayInline(FInline);
}

TMathNonPrintingSymbolsAction::TMathNonPrintingSymbolsAction(QObject* AOwner) : TCustomMathPropertiesAction(AOwner) {
  FActionId = kStrNonPrintingCharacters;
  setCheckable(true);
}

void TMathNonPrintingSymbolsAction::UpdateTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  const bool enabled = MayChange(control);
  setEnabled(enabled);
  SetActionChecked(*this, enabled && control->Model().EquationProperties().GetShowNonPrintingSymbols());
}

void TMathNonPrintingSymbolsAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  TMathEditViewModel& model = control->Model();
  TEquationProperties& properties = model.EquationProperties();
  // Qt has already toggled the mark when the action is triggered, but UpdateTarget then sets it
  // back from the model. Its inverse is therefore the wanted state: with the marks hidden the
  // action is unchecked here, and show becomes true.
  const bool show = !isChecked();
  // The scope lives to the end of the method, so all four setters run inside it.
  TPropertiesUpdateScope update(model);
  properties.SetShowNonPrintingSymbols(show);
  properties.SetAlignPointColor(AlignPointColor);
  properties.SetSpaceDrawStyle(SpaceDrawStyle);
  properties.SetVisibleNonPrintingSymbols(VisibleNonPrintingSymbols);
}

TMathEquationPropertiesAction::TMathEquationPropertiesAction(QObject* AOwner) : TCustomMathPropertiesAction(AOwner) {
  FActionId = kStrEquationPropertiesAction;
}

void TMathEquationPropertiesAction::UpdateTarget(QObject* ATarget) { setEnabled(MayChange(GetControl(ATarget))); }

void TMathEquationPropertiesAction::ExecuteTarget(QObject* ATarget) {
  if (TMathEditControl* control = GetControl(ATarget)) EditEquationProperties(GetDialogOwner(control), *control);
}

}  // namespace formulant
