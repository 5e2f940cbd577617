#include "ui/actions/general/general_dialogs.h"

#include <QDialog>

#include "editor/widgets/math_edit_control.h"
#include "localization/math_localize.h"
#include "ui/actions/general/action_state.h"
#include "ui/dialogs/boxes/rule_size_form.h"
#include "ui/dialogs/modal_runner.h"
#include "ui/dialogs/properties/font_props_form.h"

namespace formulant {

bool ExecuteFontPropertiesDialog(QWidget* AOwner, TMathAtomRootPropertiesInfo& AInfo) {
  TVeFontPropsForm form(AOwner);
  form.SetInfo(AInfo);
  if (RunModal(form) != QDialog::Accepted) return false;
  AInfo = form.GetInfo();
  return true;
}

bool EditEquationProperties([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] TMathEditControl& AControl) {
  // Not shown yet: this dialog is not part of the program yet; the action acts as on Cancel.
  return false;
}

bool ExecuteRuleSizeDialog(QWidget* AOwner, bool& AVisible, TRuleSizeRecord& ASize) {
  TVeRuleSizeForm form(AOwner);
  form.setWindowTitle(QString::fromStdU16String(GetMathString(7900)));
  form.SetRuleSize(AVisible, ASize);
  if (RunModal(form) != QDialog::Accepted) return false;
  form.GetRuleSize(AVisible, ASize);
  return true;
}

bool ExecuteInsertSymbolDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] const TSymbolDialogRequest& ARequest,
                               [[maybe_unused]] TSymbolDialogAnswer& AAnswer) {
  // Not shown yet: this dialog is not part of the program yet; the action acts as on Cancel.
  return false;
}

}  // namespace formulant
