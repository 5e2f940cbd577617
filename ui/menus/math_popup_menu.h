// What the popup-menu builder asks of a menu: the control it was opened over, and items,
// submenus and separators to add and tidy. The editor's Qt popup menu implements it; tests
// use a menu that records what was built.
#pragma once

#include <string>

namespace formulant {

class TCustomMathAction;
class TMathEditControl;

// A submenu the menu made: its own handle, opaque to the builder; null means the top level.
using TSubMenuHandle = void*;

class IMathPopupMenu {
 public:
  virtual ~IMathPopupMenu() = default;
  // The editor the menu was opened over; null when it was not opened over one.
  virtual TMathEditControl* GetEditControl() = 0;
  virtual void ClearItems() = 0;
  // A submenu at the top level with the caption.
  virtual TSubMenuHandle AddSubMenu(const std::u16string& ACaption) = 0;
  // An item of the action in the submenu (the top level when null); an empty caption shows
  // the action's own.
  virtual void AddSubMenuAction(TSubMenuHandle ASubMenu, TCustomMathAction* AAction,
                                const std::u16string& ACaption) = 0;
  // A separator, unless the submenu (the top level when null) is empty or ends with one.
  virtual void AddSubMenuSeparator(TSubMenuHandle ASubMenu) = 0;
  // Removes (and frees) a submenu that is empty or holds only a separator.
  virtual void RemoveEmptySubMenu(TSubMenuHandle ASubMenu) = 0;
  virtual void AddAction(TCustomMathAction* AAction, const std::u16string& ACaption) = 0;
  // A separator at the top level, unless the menu is empty or ends with one.
  virtual void AddSeparator() = 0;
  // Removes the last top-level item when it is a separator.
  virtual void RemoveLastSeparator() = 0;
};

}  // namespace formulant
