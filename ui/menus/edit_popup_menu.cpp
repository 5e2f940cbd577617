/*
 * Fills a QMenu for one editor control and opens it over that control. A context-menu request runs
 * Popup, which calls Prepare: the control is stored, the helper clears and refills the items
 * through the interface methods here, and the actions are updated before the menu is shown.
 * Top-level and submenu additions share the same code, with a null handle meaning the menu itself.
 * Parentage decides what is freed: items and submenus made here are children of the menu they sit
 * in, while shared actions are just detached.
 */
#include "ui/menus/edit_popup_menu.h"

#include "editor/widgets/math_edit_control.h"
#include "ui/actions/action_updater.h"
#include "ui/actions/math_action.h"

namespace formulant {

TMathEditPopupMenu::TMathEditPopupMenu(QWidget* AParent) : QMenu(AParent) {}

TMathEditPopupMenu::~TMathEditPopupMenu() = default;

TMathEditControl* TMathEditPopupMenu::GetEditControl() { return FPopupComponent; }

void TMathEditPopupMenu::Prepare(TMathEditControl* AControl) {
  // Stored before the helper runs, since the helper asks GetEditControl which editor to build for.
  FPopupComponent = AControl;
  FHelper.PreparePopupMenu();
  // The items show the actions' states as they are now.
  ActionUpdater().UpdateAll();
}

void TMathEditPopupMenu::Popup(TMathEditControl* AControl, const QPoint& AGlobalPos) {
  Prepare(AControl);
  if (!actions().isEmpty()) popup(AGlobalPos);
}

void TMathEditPopupMenu::AttachTo(TMathEditControl* AControl) {
  AControl->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(AControl, &QWidget::customContextMenuRequested, this, [this, AControl](const QPoint& APos) {
    Popup(AControl, AControl->mapToGlobal(APos));
  });
}

void TMathEditPopupMenu::FreeItem(QMenu& AMenu, QAction* AItem) {
  AMenu.removeAction(AItem);
  // The submenu case comes first because a submenu's item is owned by that submenu, not by AMenu,
  // so the parent test on the item would miss it.
  if (QMenu* subMenu = AItem->menu<QMenu*>(); subMenu && subMenu->parent() == &AMenu)
    delete subMenu;  // its own item and everything in it go with it
  else if (AItem->parent() == &AMenu)
    delete AItem;  // a separator or a captioned copy; the actions themselves are not the menu's
}

void TMathEditPopupMenu::ClearItems() {
  // A copy of the list, because FreeItem changes actions() during the loop.
  const QList<QAction*> items = actions();
  for (QAction* item : items) FreeItem(*this, item);
}

TSubMenuHandle TMathEditPopupMenu::AddSubMenu(const std::u16string& ACaption) {
  auto* subMenu = new QMenu(QString::fromStdU16String(ACaption), this);
  addMenu(subMenu);
  return subMenu;
}

void TMathEditPopupMenu::AddSubMenuAction(TSubMenuHandle ASubMenu, TCustomMathAction* AAction,
                                          const std::u16string& ACaption) {
  if (!AAction) return;
  QMenu* menu = MenuOf(ASubMenu);
  if (ACaption.empty()) {
    menu->addAction(AAction);
    return;
  }
  // An item with a caption of its own that runs the action.
  auto* item = new QAction(QString::fromStdU16String(ACaption), menu);
  item->setEnabled(AAction->isEnabled());
  item->setCheckable(AAction->isCheckable());
  item->setChecked(AAction->isChecked());
  item->setStatusTip(AAction->statusTip());
  connect(item, &QAction::triggered, AAction, [AAction] { AAction->trigger(); });
  menu->addAction(item);
}

void TMathEditPopupMenu::AddSubMenuSeparator(TSubMenuHandle ASubMenu) {
  QMenu* menu = MenuOf(ASubMenu);
  const QList<QAction*> items = menu->actions();
  // Refusing here keeps separators from leading or doubling, even when the actions between two of
  // them were skipped.
  if (items.isEmpty() || items.last()->isSeparator()) return;
  auto* separator = new QAction(menu);
  separator->setSeparator(true);
  menu->addAction(separator);
}

void TMathEditPopupMenu::RemoveEmptySubMenu(TSubMenuHandle ASubMenu) {
  if (!ASubMenu) return;
  auto* subMenu = static_cast<QMenu*>(ASubMenu);
  const QList<QAction*> items = subMenu->actions();
  // A submenu holding an action and a separator has two items and stays. After a removal the
  // handle dangles and must not be used again.
  if (items.isEmpty() || (items.size() == 1 && items.first()->isSeparator())) FreeItem(*this, subMenu->menuAction());
}

void TMathEditPopupMenu::AddAction(TCustomMathAction* AAction, const std::u16string& ACaption) {
  AddSubMenuAction(nullptr, AAction, ACaption);
}

void TMathEditPopupMenu::AddSeparator() { AddSubMenuSeparator(nullptr); }

void TMathEditPopupMenu::RemoveLastSeparator() {
  const QList<QAction*> items = actions();
  if (!items.isEmpty() && items.last()->isSeparator()) FreeItem(*this, items.last());
}

}  // namespace formulant
