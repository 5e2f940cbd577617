/*
 * Runs each dialog through AskModalForm with two callbacks: the first fills the form from the
 * caller's values, the second copies the form's state back after an OK. The callbacks capture the
 * caller's variables by reference, so the same arguments serve as input and output.
 */
#include "ui/actions/general/general_dialogs.h"

#include "editor/widgets/math_edit_control.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/general/action_state.h"
#include "ui/dialogs/boxes/rule_size_form.h"
#include "ui/dialogs/characters/ins_symbol_form.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/modal_form.h"
#include "ui/dialogs/properties/eq_props_form.h"
#include "ui/dialogs/properties/font_props_form.h"

namespace formulant {

bool ExecuteFontPropertiesDialog(QWidget* AOwner, TMathAtomRootPropertiesInfo& AInfo) {
  return AskModalForm<TVeFontPropsForm>(
      AOwner, [&](TVeFontPropsForm& f) { f.SetInfo(AInfo); }, [&](TVeFontPropsForm& f) { AInfo = f.GetInfo(); });
}

bool EditEquationProperties(QWidget* AOwner, TMathEditControl& AControl) {
  return AskModalForm<TVeEqPropsForm>(
      AOwner, [&](TVeEqPropsForm& f) { f.SetProeprties(AControl.Model().EquationProperties()); },
      [&](TVeEqPropsForm& f) {
        // The scope must open before the properties are written and closes at the end of this
        // callback, so the whole answer falls inside one update.
        TPropertiesUpdateScope update(AControl.Model());
        f.GetProperties(AControl.Model().EquationProperties());
      });
}

bool ExecuteRuleSizeDialog(QWidget* AOwner, bool& AVisible, TRuleSizeRecord& ASize) {
  return AskModalForm<TVeRuleSizeForm>(
      AOwner,
      [&](TVeRuleSizeForm& f) {
        f.setWindowTitle(MathText(kStrInsertRule));
        f.SetRuleSize(AVisible, ASize);
      },
      [&](TVeRuleSizeForm& f) { f.GetRuleSize(AVisible, ASize); });
}

bool ExecuteInsertSymbolDialog(QWidget* AOwner, const TSymbolDialogRequest& ARequest, TSymbolDialogAnswer& AAnswer) {
  return AskModalForm<TVeInsSymbolForm>(
      AOwner,
      [&](TVeInsSymbolForm& f) {
        f.Init(ARequest.SelectedAtom, ARequest.UseCurrentFont, ARequest.AllowChangeFontname, ARequest.EquationFontname);
        f.SetFocusChar(ARequest.ShowCode, ARequest.Char, ARequest.SpecialChar);
      },
      [&](TVeInsSymbolForm& f) {
        f.GetFocusChar(AAnswer.ShowCode, AAnswer.Char, AAnswer.SpecialChar);
        // The form hands over ownership of the atom, and the same call fills in the two font
        // fields. After a Cancel the answer keeps the values it came with.
        AAnswer.Atom = f.GetAtom(AAnswer.UseDefaultFont, AAnswer.Fontname);
      });
}

}  // namespace formulant
