// The editor's popup menu: a QMenu rebuilt from the action list each time it opens over an
// editor control. Items are the actions themselves (their captions, enabled states and check
// marks); submenus and separators belong to the menu and are freed when the menu is rebuilt
// or a submenu is tidied away, so right clicks do not pile them up.
#pragma once

#include <QMenu>
#include <QPointer>

#include "ui/menus/math_popup_menu.h"
#include "ui/menus/popup_menu_helper.h"

namespace formulant {

class TMathEditPopupMenu : public QMenu, public IMathPopupMenu {
 public:
  explicit TMathEditPopupMenu(QWidget* AParent = nullptr);
  ~TMathEditPopupMenu() override;

  // The owner of the actions the menu is built from (a weak link).
  QObject* ActionList() const { return FHelper.ActionList(); }
  void SetActionList(QObject* AList) { FHelper.SetActionList(AList); }

  // Builds the menu for the control (null: not opened over an editor) and shows it at the
  // global position.
  void Popup(TMathEditControl* AControl, const QPoint& AGlobalPos);
  // Builds the menu for the control without showing it.
  void Prepare(TMathEditControl* AControl);
  // Opens the menu on the control's context-menu requests.
  void AttachTo(TMathEditControl* AControl);

  // IMathPopupMenu
  TMathEditControl* GetEditControl() override;
  void ClearItems() override;
  TSubMenuHandle AddSubMenu(const std::u16string& ACaption) override;
  void AddSubMenuAction(TSubMenuHandle ASubMenu, TCustomMathAction* AAction, const std::u16string& ACaption) override;
  void AddSubMenuSeparator(TSubMenuHandle ASubMenu) override;
  void RemoveEmptySubMenu(TSubMenuHandle ASubMenu) override;
  void AddAction(TCustomMathAction* AAction, const std::u16string& ACaption) override;
  void AddSeparator() override;
  void RemoveLastSeparator() override;

 private:
  QMenu* MenuOf(TSubMenuHandle ASubMenu) { return ASubMenu ? static_cast<QMenu*>(ASubMenu) : this; }
  // Removes the item from the menu and frees what the menu made for it.
  static void FreeItem(QMenu& AMenu, QAction* AItem);

  TMathPopupMenuHelper FHelper{*this};
  QPointer<TMathEditControl> FPopupComponent;
};

}  // namespace formulant
