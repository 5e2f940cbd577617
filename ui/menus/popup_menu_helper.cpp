/*
 * Chooses the actions the popup menu shows, looks them up by class name and hands them to the menu
 * interface. PreparePopupMenu clears the menu, asks it for the editor and adds the groups in
 * order: editing, undo, the items of the property atom, operator items, styles and font. AddAction
 * turns an empty name into a separator and drops names the list cannot supply, so the groups are
 * written without checking the list. Separators are asked for freely, as the menu refuses leading
 * and doubled ones.
 */
#include "ui/menus/popup_menu_helper.h"

#include "atoms/kinds/operator/operator.h"
#include "editor/control/math_edit_control.h"
#include "editor/widgets/math_edit_control.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/math_action.h"
#include "ui/menus/action_class_name.h"
#include "ui/panel/control_panel.h"

namespace formulant {

namespace {

constexpr TMathStringId kApplyStyleMenu = kStrApplyStyle;

}  // namespace

// A later match overwrites an earlier one, so with two actions of one class the one enumerated
// last is returned. The list is walked anew on every call and nothing is cached.
TCustomMathAction* TMathPopupMenuHelper::FindAction(std::u16string_view AClassName) const {
  TCustomMathAction* found = nullptr;
  EnumComponentsByClass<TCustomMathAction>(FActionList, [&](TCustomMathAction& AAction) {
    if (IsActionOfClass(AAction, AClassName)) found = &AAction;
  });
  return found;
}

void TMathPopupMenuHelper::AddAction(std::u16string_view AClassName, TSubMenuHandle ASubMenu,
                                     const std::u16string& ACaption) {
  if (AClassName.empty()) {
    if (ASubMenu)
      FPopup.AddSubMenuSeparator(ASubMenu);
    else
      FPopup.AddSeparator();
    return;
  }
  TCustomMathAction* action = FindAction(AClassName);
  if (!action) return;
  if (ASubMenu)
    FPopup.AddSubMenuAction(ASubMenu, action, ACaption);
  else
    FPopup.AddAction(action, ACaption);
}

void TMathPopupMenuHelper::AddActions(std::initializer_list<std::u16string_view> AClassNames, TSubMenuHandle ASubMenu) {
  for (std::u16string_view name : AClassNames) AddAction(name, ASubMenu);
}

TSubMenuHandle TMathPopupMenuHelper::AddSubMenu(TMathStringId ACaption) {
  return FPopup.AddSubMenu(GetMathString(ACaption));
}

void TMathPopupMenuHelper::AddTidySubMenu(TMathStringId ACaption,
                                          std::initializer_list<std::u16string_view> AClassNames) {
  TSubMenuHandle subMenu = AddSubMenu(ACaption);
  AddActions(AClassNames, subMenu);
  FPopup.RemoveEmptySubMenu(subMenu);
}

TMathAtom* TMathPopupMenuHelper::FindPropertyAtom(TMathEditControlCore& AControl, TPoint& ACoord) {
  // Reset first, so that -1 means no child position whatever the caller passed in.
  ACoord = {-1, -1};
  return AControl.Document().Selection().GetSelectedAtomByClass(
      [](const TMathAtom* AAtom) { return AAtom && IsPopupPropertyAtom(*AAtom); }, ACoord);
}

void TMathPopupMenuHelper::PreparePopupMenu() {
  FPopup.ClearItems();
  // Checked after clearing, so that losing the action list leaves an empty menu, not the previous
  // items.
  if (!FActionList) return;
  if (TMathEditControl* widget = FPopup.GetEditControl()) {
    TMathEditControlCore& control = widget->Model();
    AddActions({u"TMathActionCut", u"TMathActionCopy", u"TMathActionPaste", u"TMathActionDelete",
                u"TMathActionSelectAll", u""});
    // One of the two operations being possible is enough to ask for both items and their
    // separator.
    if (control.CanGroup() || control.CanUngroup()) AddActions({u"TMathActionGroup", u"TMathActionUngroup", u""});
    AddActions({u"TMathActionUndo", u"TMathActionRedo"});
    TPoint coord;
    if (TMathAtom* atom = FindPropertyAtom(control, coord)) {
      AddAction(u"");
      AddPopupKindItems(*this, *atom, coord);
    }
    if (control.Document().Selection().GetSimpleSelectedAtomByClass<TMathOperatorAtom>())
      AddActions({u"", u"TMathOperatorClassAction", u"TMathOperatorDelimSizeAction", u"TMathOperatorBreakAction"});
    AddAction(u"");
    AddStyleItems(control);
    AddAction(u"TMathFontPropertiesAction");
  }
  // Takes off a separator left at the end, for example when neither the styles nor the font action
  // was added after the last one.
  FPopup.RemoveLastSeparator();
}

void TMathPopupMenuHelper::AddStyleItems(TMathEditControlCore& AControl) {
  if (!AControl.CanApplyVariant(CurrentControlPanel().ApplyToCurrentAtom)) return;
  AddTidySubMenu(kApplyStyleMenu,
                 {u"TDefaultMathVariantAction", u"TDefaultBoldMathVariantAction", u"", u"TNormalMathVariantAction",
                  u"TBoldMathVariantAction", u"TItalicMathVariantAction", u"TBoldItalicMathVariantAction", u"",
                  u"TDoubleStruckMathVariantAction", u"TFrakturMathVariantAction", u"TBoldFrakturMathVariantAction",
                  u"TScriptMathVariantAction", u"TBoldScriptMathVariantAction", u"", u"TSansSerifMathVariantAction",
                  u"TSansSerifBoldMathVariantAction", u"TSansSerifItalicMathVariantAction",
                  u"TSansSerifBoldItalicMathVariantAction", u"", u"TMonospaceMathVariantAction"});
}

}  // namespace formulant
