#include "ui/actions/general/general_dialogs.h"

#include <QDialog>

#include "editor/widgets/math_edit_control.h"
#include "localization/math_localize.h"
#include "ui/actions/general/action_state.h"
#include "ui/dialogs/modal_runner.h"

// The dialogs come from their own folders; a build without one of them answers Cancel.
#if __has_include("ui/dialogs/properties/font_props_form.h")
#include "ui/dialogs/properties/font_props_form.h"
#define FORMULANT_HAS_FONT_PROPS_FORM 1
#endif
#if __has_include("ui/dialogs/properties/eq_props_form.h")
#include "ui/dialogs/properties/eq_props_form.h"
#define FORMULANT_HAS_EQ_PROPS_FORM 1
#endif
#if __has_include("ui/dialogs/boxes/rule_size_form.h")
#include "ui/dialogs/boxes/rule_size_form.h"
#define FORMULANT_HAS_RULE_SIZE_FORM 1
#endif
#if __has_include("ui/dialogs/characters/ins_symbol_form.h")
#include "ui/dialogs/characters/ins_symbol_form.h"
#define FORMULANT_HAS_INS_SYMBOL_FORM 1
#endif

namespace formulant {

bool ExecuteFontPropertiesDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] TMathAtomRootPropertiesInfo& AInfo) {
#ifdef FORMULANT_HAS_FONT_PROPS_FORM
  TVeFontPropsForm form(AOwner);
  form.SetInfo(AInfo);
  if (RunModal(form) != QDialog::Accepted) return false;
  AInfo = form.GetInfo();
  return true;
#else
  return false;
#endif
}

bool EditEquationProperties([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] TMathEditControl& AControl) {
#ifdef FORMULANT_HAS_EQ_PROPS_FORM
  TVeEqPropsForm form(AOwner);
  form.SetProeprties(AControl.Model().EquationProperties());
  if (RunModal(form) != QDialog::Accepted) return false;
  TPropertiesUpdateScope update(AControl.Model());
  form.GetProperties(AControl.Model().EquationProperties());
  return true;
#else
  return false;
#endif
}

bool ExecuteRuleSizeDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] bool& AVisible,
                           [[maybe_unused]] TRuleSizeRecord& ASize) {
#ifdef FORMULANT_HAS_RULE_SIZE_FORM
  TVeRuleSizeForm form(AOwner);
  form.setWindowTitle(QString::fromStdU16String(GetMathString(7900)));
  form.SetRuleSize(AVisible, ASize);
  if (RunModal(form) != QDialog::Accepted) return false;
  form.GetRuleSize(AVisible, ASize);
  return true;
#else
  return false;
#endif
}

bool ExecuteInsertSymbolDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] const TSymbolDialogRequest& ARequest,
                               [[maybe_unused]] TSymbolDialogAnswer& AAnswer) {
#ifdef FORMULANT_HAS_INS_SYMBOL_FORM
  TVeInsSymbolForm form(AOwner);
  form.Init(ARequest.SelectedAtom, ARequest.UseCurrentFont, ARequest.AllowChangeFontname, ARequest.EquationFontname);
  form.SetFocusChar(ARequest.ShowCode, ARequest.Char, ARequest.SpecialChar);
  if (RunModal(form) != QDialog::Accepted) return false;
  form.GetFocusChar(AAnswer.ShowCode, AAnswer.Char, AAnswer.SpecialChar);
  AAnswer.Atom = form.GetAtom(AAnswer.UseDefaultFont, AAnswer.Fontname);
  return true;
#else
  return false;
#endif
}

}  // namespace formulant
