// Builds the editor's popup menu each time it opens, out of the actions of one action list,
// by the atom at the caret: the edit items, the items of the nearest structure around the
// caret (fraction, radical, fence, matrix cell...), the operator items when an operator is
// selected, the style submenu and the font dialog. An action class the list lacks is skipped,
// so a smaller list gives a smaller menu.
#pragma once

#include <QObject>
#include <QPointer>

#include <initializer_list>
#include <string>
#include <string_view>

#include "foundations/units/rect.h"
#include "localization/math_string_id.h"
#include "ui/menus/math_popup_menu.h"

namespace formulant {

class TMathAtom;
class TMathEditControlCore;

class TMathPopupMenuHelper {
 public:
  explicit TMathPopupMenuHelper(IMathPopupMenu& APopupInterface) : FPopup(APopupInterface) {}

  // The owner whose child actions are the list (not owned; null gives an empty menu).
  QObject* ActionList() const { return FActionList; }
  void SetActionList(QObject* AList) { FActionList = AList; }

  // The last action of the list of exactly the class; null when none.
  TCustomMathAction* FindAction(std::u16string_view AClassName) const;
  // An item of the action of the class (nothing when the list lacks it) in the submenu or at
  // the top level; an empty class name adds a separator.
  void AddAction(std::u16string_view AClassName, TSubMenuHandle ASubMenu = nullptr,
                 const std::u16string& ACaption = {});
  // Builds the menu from scratch.
  void PreparePopupMenu();

  // The atom whose items the menu shows: the selected atom or the first of its owners that
  // has scripts or is of a kind with items of its own; ACoord is the child position (X
  // argument or column, Y row) of the way up inside it, -1 where there is none.
  static TMathAtom* FindPropertyAtom(TMathEditControlCore& AControl, TPoint& ACoord);

  // ---- pieces of the build (the kinds' items use them) ----
  void AddActions(std::initializer_list<std::u16string_view> AClassNames, TSubMenuHandle ASubMenu = nullptr);
  TSubMenuHandle AddSubMenu(TMathStringId ACaption);
  // A submenu with the actions, removed again when none of them was added.
  void AddTidySubMenu(TMathStringId ACaption, std::initializer_list<std::u16string_view> AClassNames);
  void RemoveEmptySubMenu(TSubMenuHandle ASubMenu) { FPopup.RemoveEmptySubMenu(ASubMenu); }

 private:
  void AddStyleItems(TMathEditControlCore& AControl);

  IMathPopupMenu& FPopup;
  QPointer<QObject> FActionList;
};

// The items of the atom's kind, added through the helper; false when the atom has no kind
// with items of its own (nor scripts).
bool AddPopupKindItems(TMathPopupMenuHelper& AHelper, TMathAtom& AAtom, TPoint ACoord);
// Whether the atom stops the walk up from the caret: it has scripts or is of a kind with items.
bool IsPopupPropertyAtom(const TMathAtom& AAtom);

}  // namespace formulant
