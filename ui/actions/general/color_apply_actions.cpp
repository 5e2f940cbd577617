/*
 * Applies and reads back one colour property of the selection, with a single action class driven
 * by a constant description per property. The description supplies the captions, the member
 * pointers that read the selection's root properties, and the document command that writes them.
 * Applying and reading share one convention: clDefault stands for the inherited colour, so a
 * colour read from the selection can be applied again with the same meaning.
 */
#include "ui/actions/general/color_apply_actions.h"

#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/general/action_state.h"

namespace formulant {

namespace {

using Info = TMathAtomRootPropertiesInfo;

const TMathColorProperty kFontColor{kStrFontColorAction, kStrParentColor, TMathAtomRootProperty::mrpColor, false,
                                    &Info::ParentColor, &Info::Color, &TMathEditDocument::ApplyColor};
const TMathColorProperty kHyperlinkColor{kStrHyperlinkColor, kStrParentColor, TMathAtomRootProperty::mrpHyperlinkColor, false,
                                         &Info::ParentHyperlinkColor, &Info::HyperlinkColor,
                                         &TMathEditDocument::ApplyHyperlinkColor};
const TMathColorProperty kBackground{kStrBackgroundColorAction, kStrParentBackground, TMathAtomRootProperty::mrpBackground, true,
                                     &Info::ParentBackground, &Info::Background, &TMathEditDocument::ApplyBackground};

}  // namespace

// A null or read-only control gives false before its document is asked.
bool CanApplyRootPropertyTo(TMathEditControl* AControl, bool AApplyToCurrentAtom) {
  return IsWritable(AControl) && AControl->Model().Document().CanApplyRootProperty(AApplyToCurrentAtom);
}

// FProperty stays a reference, so the description must outlive the action; the constants above do.
TCustomMathColorPropertyAction::TCustomMathColorPropertyAction(QObject* AOwner, const TMathColorProperty& AProperty)
    : TCustomMathColorApplyAction(AOwner), FProperty(AProperty) {
  FActionId = AProperty.ActionId;
  ShowTransparentColor = AProperty.ShowTransparentColor;
}

void TCustomMathColorPropertyAction::Localize() {
  // The base class goes first, so that the caption set here for the inherited colour is the one
  // that stays.
  TCustomMathColorApplyAction::Localize();
  DefaultColorCaption = GetMathString(FProperty.DefaultCaptionId);
}

void TCustomMathColorPropertyAction::UpdateTarget(QObject* ATarget) {
  setEnabled(IsAllowed() && CanApplyRootPropertyTo(GetControl(ATarget), GetApplyToCurrentAtom()));
}

void TCustomMathColorPropertyAction::ApplyColorToControl(TMathEditControl* AControl, TColor AColor) {
  if (!AControl) return;
  const bool parent = AColor == clDefault;
  // An inherited colour writes only the flag. A chosen one writes flag and value together: red
  // goes with parent false, which also ends an earlier inheritance that would otherwise stay in
  // force.
  const TRootPropertyParts parts = parent ? TRootPropertyParts{TRootPropertyPart::rppUseParent}
                                          : TRootPropertyParts{TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue};
  const bool apply = GetApplyToCurrentAtom();
  AControl->Model().ApplyToSelection(
      [&](TMathEditDocument& ADocument) { return (ADocument.*FProperty.Apply)(apply, parent, AColor, parts); });
}

void TCustomMathColorPropertyAction::GetCurrentColor(TMathEditControl* AControl, bool& AHasColor, TColor& AColor) {
  AHasColor = false;
  AColor = DefaultColor;
  if (!AControl) return;
  const TMathAtomRootPropertiesInfo info = AControl->Model().Document().GetSelectionRootProperties();
  // Without a valid value for this property the caller gets AHasColor false and DefaultColor, as
  // it does for a null control.
  if (!info.ValidProperties.Contains(FProperty.Property)) return;
  AHasColor = true;
  // The inherited flag wins over the reported value, mirroring ApplyColorToControl.
  AColor = info.*FProperty.Parent ? clDefault : info.*FProperty.Value;
}

TMathFontColorAction::TMathFontColorAction(QObject* AOwner) : TCustomMathColorPropertyAction(AOwner, kFontColor) {}
TMathFontHyperlinkColorAction::TMathFontHyperlinkColorAction(QObject* AOwner)
    : TCustomMathColorPropertyAction(AOwner, kHyperlinkColor) {}
TMathBackgroundColorAction::TMathBackgroundColorAction(QObject* AOwner)
    : TCustomMathColorPropertyAction(AOwner, kBackground) {}

}  // namespace formulant
