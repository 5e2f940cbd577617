#include "ui/actions/general/general_dialogs.h"

#include <QDialog>

#include "editor/widgets/math_edit_control.h"
#include "localization/math_localize.h"
#include "ui/actions/general/action_state.h"
#include "ui/dialogs/boxes/rule_size_form.h"
#include "ui/dialogs/characters/ins_symbol_form.h"
#include "ui/dialogs/modal_runner.h"
#include "ui/dialogs/properties/eq_props_form.h"
#include "ui/dialogs/properties/font_props_form.h"

namespace formulant {

bool ExecuteFontPropertiesDialog(QWidget* AOwner, TMathAtomRootPropertiesInfo& AInfo) {
  TVeFontPropsForm form(AOwner);
  form.SetInfo(AInfo);
  if (RunModal(form) != QDialog::Accepted) return false;
  AInfo = form.GetInfo();
  return true;
}

bool EditEquationProperties(QWidget* AOwner, TMathEditControl& AControl) {
  TVeEqPropsForm form(AOwner);
  form.SetProeprties(AControl.Model().EquationProperties());
  if (RunModal(form) != QDialog::Accepted) return false;
  TPropertiesUpdateScope update(AControl.Model());
  form.GetProperties(AControl.Model().EquationProperties());
  return true;
}

bool ExecuteRuleSizeDialog(QWidget* AOwner, bool& AVisible, TRuleSizeRecord& ASize) {
  TVeRuleSizeForm form(AOwner);
  form.setWindowTitle(QString::fromStdU16String(GetMathString(7900)));
  form.SetRuleSize(AVisible, ASize);
  if (RunModal(form) != QDialog::Accepted) return false;
  form.GetRuleSize(AVisible, ASize);
  return true;
}

bool ExecuteInsertSymbolDialog(QWidget* AOwner, const TSymbolDialogRequest& ARequest, TSymbolDialogAnswer& AAnswer) {
  TVeInsSymbolForm form(AOwner);
  form.Init(ARequest.SelectedAtom, ARequest.UseCurrentFont, ARequest.AllowChangeFontname, ARequest.EquationFontname);
  form.SetFocusChar(ARequest.ShowCode, ARequest.Char, ARequest.SpecialChar);
  if (RunModal(form) != QDialog::Accepted) return false;
  form.GetFocusChar(AAnswer.ShowCode, AAnswer.Char, AAnswer.SpecialChar);
  AAnswer.Atom = form.GetAtom(AAnswer.UseDefaultFont, AAnswer.Fontname);
  return true;
}

}  // namespace formulant
