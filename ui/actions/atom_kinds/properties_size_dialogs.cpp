// The dialog commands that ask one size: the kern's width and the fraction's rule thickness.
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/kern/kern.h"
#include "localization/math_localize.h"
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"
#include "ui/dialogs/dimension_dialog.h"
#include "ui/dialogs/modal_runner.h"

namespace formulant {

namespace {

constexpr TMathStringId kKernSizeCaption = 6203;
constexpr TMathStringId kRuleThicknessCaption = 6204;

using A = TDimensionAllowMode;

// The size dialog with the caption and the allowed kinds, on the size; true on OK with the
// size the user gave.
bool AskSize(TMathEditControl* AControl, TMathStringId ACaption, TDimensionAllowModes AAllowed, TTeXSize& ASize) {
  TVeDimenForm form(TCustomMathAction::GetDialogOwner(AControl));
  form.Init(GetMathString(ACaption), AAllowed);
  form.SetSize(ASize);
  if (RunModal(form) != QDialog::Accepted) return false;
  ASize = form.Size();
  return true;
}

}  // namespace

bool TMathKernSizeAction::AskUser(const TAtomKindTarget& ATarget) {
  TTeXSize size = ATarget.As<TMathKernAtom>().Size();
  if (!AskSize(ATarget.Control, kKernSizeCaption, {A::damNegative, A::damSizeEntity}, size)) return false;
  Size = size;
  return true;
}

bool TMathFractionRuleThickAction::AskUser(const TAtomKindTarget& ATarget) {
  TTeXSize size = ATarget.As<TMathFracAtom>().RuleThick();
  if (!AskSize(ATarget.Control, kRuleThicknessCaption, {A::damDefault, A::damSizeEntity}, size)) return false;
  RuleThick = size;
  return true;
}

}  // namespace formulant
