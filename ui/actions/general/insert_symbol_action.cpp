/*
 * Opens the symbol dialog from the action's remembered state, stores the accepted position back,
 * and inserts the chosen atom, with a font of its own only where inheritance would give another
 * one.
 */
#include "ui/actions/general/insert_symbol_action.h"

#include "editor/widgets/math_edit_control.h"
#include "localization/math_string_names.h"
#include "ui/actions/general/general_dialogs.h"

namespace formulant {

TInsertSymbolMathAction::TInsertSymbolMathAction(QObject* AOwner) : TCustomInsertMathAction(AOwner) { FActionId = kStrInsertSymbol; }

void TInsertSymbolMathAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  TMathEditViewModel& model = control->Model();
  TMathEditDocument& document = model.Document();
  const TMathFontName equationFont = model.EquationProperties().GetFontname();
  // Filled by position, so the order must follow the fields of TSymbolDialogRequest; swapped flags
  // would still compile.
  TSymbolDialogRequest request{document.Selection().GetSelectedAtom(), UseCurrentFont, AllowChangeFontname,
                               equationFont, ShowCode, Char, SpecialChar};
  TSymbolDialogAnswer answer;
  if (!ExecuteInsertSymbolDialog(GetDialogOwner(control), request, answer)) return;
  ShowCode = answer.ShowCode;
  Char = answer.Char;
  SpecialChar = answer.SpecialChar;
  // Tested after the position is stored, so an OK without a symbol still moves where the dialog
  // opens next.
  if (!answer.Atom) return;
  if (!answer.UseDefaultFont) {
    // The font the symbol would inherit where it goes: its new owner's, the equation's without one.
    const TMathAtom* owner = document.GetInsertAtomsOwner();
    const TMathFontName inherited = owner ? owner->GetFontname(equationFont) : equationFont;
    // If the place already yields the chosen font, the atom is left inheriting and gets no font of
    // its own.
    if (inherited != answer.Fontname) {
      answer.Atom->SetParentFontname(false);
      answer.Atom->SetFontname(answer.Fontname);
    }
  }
  model.InsertAtom(std::move(answer.Atom));
}

}  // namespace formulant
