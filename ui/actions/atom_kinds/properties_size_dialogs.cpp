// The dialog commands that ask one size: the kern's width and the fraction's rule thickness.
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/kern/kern.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"
#include "ui/dialogs/dimension_dialog.h"

namespace formulant {

namespace {

constexpr TMathStringId kKernSizeCaption = kStrKernSize;
constexpr TMathStringId kRuleThicknessCaption = kStrRuleThickness;

using A = TDimensionAllowMode;

// The size dialog on the atom's size; true on OK with the size the user gave kept in AKept.
bool AskSize(TMathEditControl* AControl, TMathStringId ACaption, TDimensionAllowModes AAllowed, TTeXSize ASize,
             TTeXSize& AKept) {
  if (!ExecuteDimensionDialog(TCustomMathAction::GetDialogOwner(AControl), GetMathString(ACaption), AAllowed, ASize))
    return false;
  AKept = ASize;
  return true;
}

}  // namespace

bool TMathKernSizeAction::AskUser(const TAtomKindTarget& ATarget) {
  return AskSize(ATarget.Control, kKernSizeCaption, {A::damNegative, A::damSizeEntity},
                 ATarget.As<TMathKernAtom>().Size(), Size);
}

bool TMathFractionRuleThickAction::AskUser(const TAtomKindTarget& ATarget) {
  return AskSize(ATarget.Control, kRuleThicknessCaption, {A::damDefault, A::damSizeEntity},
                 ATarget.As<TMathFracAtom>().RuleThick(), RuleThick);
}

}  // namespace formulant
