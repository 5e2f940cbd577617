/*
 * Applies a record of root properties to the selection, taken either from the dialog's answer or
 * from a fixed cleared set. Both actions end in the same call, ApplyRootProperties run through
 * ApplyToSelection, and differ only in the record they pass. The record's ValidProperties names
 * the properties it speaks for, so the cleared set is the default one with the alignment taken
 * out.
 */
#include "ui/actions/general/formatting_actions.h"

#include "editor/widgets/math_edit_control.h"
#include "localization/math_string_names.h"
#include "ui/actions/general/color_apply_actions.h"
#include "ui/actions/general/general_dialogs.h"

namespace formulant {

TMathAtomRootPropertiesInfo DefaultFontProperties() {
  using P = TMathAtomRootProperty;
  TMathAtomRootPropertiesInfo info;
  // The font name is marked valid but not assigned below, so it keeps the value the record is
  // constructed with.
  info.ValidProperties = {P::mrpStyle, P::mrpAlign, P::mrpColor, P::mrpHyperlinkColor,
                          P::mrpBackground, P::mrpFontname, P::mrpSize};
  info.Style = TMathStyle::msDisplayStyle;
  info.Align = TAtomAlign::aaCenter;
  info.Color = 0x000000;           // black
  // Blue sits in the high byte: 0x800000 is navy, where an RRGGBB reading would give a dark red.
  info.HyperlinkColor = 0x800000;  // navy
  info.Background = clNone;
  info.AtomSize = TMathSize::msNormal;
  info.AtomSizeEx = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
  return info;
}

TMathAtomRootPropertiesInfo ClearedFormatting() {
  using P = TMathAtomRootProperty;
  TMathAtomRootPropertiesInfo info = DefaultFontProperties();
  // Only the set is narrowed: Align still holds aaCenter from the defaults but is no longer marked
  // valid.
  info.ValidProperties = {P::mrpStyle, P::mrpColor, P::mrpHyperlinkColor, P::mrpBackground, P::mrpFontname, P::mrpSize};
  return info;
}

TMathFontPropertiesAction::TMathFontPropertiesAction(QObject* AOwner)
    : TCustomMathApplyAction(AOwner), Properties(DefaultFontProperties()) {
  FActionId = kStrFontPropertiesAction;
}

void TMathFontPropertiesAction::UpdateTarget(QObject* ATarget) {
  setEnabled(IsAllowed() && CanApplyRootPropertyTo(GetControl(ATarget), GetApplyToCurrentAtom()));
}

void TMathFontPropertiesAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  if (UserInterface) {
    // The dialog works on a local copy, so a Cancel returns with Properties still holding the last
    // accepted answer.
    TMathAtomRootPropertiesInfo info = control->Model().Document().GetSelectionRootProperties();
    if (!ExecuteFontPropertiesDialog(GetDialogOwner(control), info)) return;
    Properties = info;
  }
  const bool apply = GetApplyToCurrentAtom();
  // The lambda refers to the local flag and to the member Properties, so it may be used only
  // during this call.
  control->Model().ApplyToSelection(
      [&](TMathEditDocument& ADocument) { return ADocument.ApplyRootProperties(apply, Properties); });
}

TMathClearFormattingAction::TMathClearFormattingAction(QObject* AOwner) : TCustomMathApplyAction(AOwner) {
  FActionId = kStrClearAllFormatting;
}

void TMathClearFormattingAction::UpdateTarget(QObject* ATarget) {
  setEnabled(IsAllowed() && CanApplyRootPropertyTo(GetControl(ATarget), GetApplyToCurrentAtom()));
}

void TMathClearFormattingAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  const bool apply = GetApplyToCurrentAtom();
  const TMathAtomRootPropertiesInfo cleared = ClearedFormatting();
  control->Model().ApplyToSelection(
      [&](TMathEditDocument& ADocument) { return ADocument.ApplyRootProperties(apply, cleared); });
}

}  // namespace formulant
