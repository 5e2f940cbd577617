/*
 * Gives a box's lines a colour, with clDefault standing for the text colour both when the current
 * colour is read and when a new one is applied. Enabling, applying and reading each look the box
 * up again from the control, so no atom is kept between calls. Without a box the command is
 * disabled and applying a colour does nothing.
 */
#include "ui/actions/atom_kinds/boxed_line_color_action.h"

#include "atoms/kinds/boxed/boxed.h"
#include "localization/math_string_names.h"
#include "ui/actions/atom_kinds/atom_kind_rules.h"

namespace formulant {

namespace {

constexpr TMathStringId kLineColorId = kStrBorderColor;
constexpr TMathStringId kTextColorCaptionId = kStrTextColor;

}  // namespace

TMathLineColorBoxedAction::TMathLineColorBoxedAction(QObject* AOwner) : TCustomMathColorAction(AOwner) {
  FActionId = kLineColorId;
  DefaultColorCaption = u"Font Color";
}

void TMathLineColorBoxedAction::Localize() {
  TCustomMathColorAction::Localize();
  // Set after the base call, so this caption stands whatever that call assigns.
  DefaultColorCaption = GetMathString(kTextColorCaptionId);
}

void TMathLineColorBoxedAction::UpdateTarget(QObject* ATarget) {
  const TAtomKindTarget target = FindAtomKindTarget(GetControl(ATarget), TAtomKindFamily::akfBoxed);
  setEnabled(IsAllowed() && target.Atom && target.Writable());
}

void TMathLineColorBoxedAction::ApplyColorToControl(TMathEditControl* AControl, TColor AColor) {
  const TAtomKindTarget target = FindAtomKindTarget(AControl, TAtomKindFamily::akfBoxed);
  if (!target.Atom) return;
  atom_kind_rules::Change(target, target.Atom, [&](TMathEditDocument& d, TMathAtom* a) {
    return AColor == clDefault ? d.ChangeBoxedUseTextColor(a, true) : d.ChangeBoxedLineProperties(a, false, AColor);
  });
}

void TMathLineColorBoxedAction::GetCurrentColor(TMathEditControl* AControl, bool& AHasColor, TColor& AColor) {
  const TAtomKindTarget target = FindAtomKindTarget(AControl, TAtomKindFamily::akfBoxed);
  AHasColor = target.Atom != nullptr;
  // Assigned before the early return, so AColor has a value even when no box is found.
  AColor = DefaultColor;
  if (!target.Atom) return;
  const auto& boxed = target.As<TMathBoxedAtom>();
  AColor = boxed.LineColorAsTextColor() ? clDefault : boxed.LineColor();
}

}  // namespace formulant
