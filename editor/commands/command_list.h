// The editor control's key bindings: a list of command items, each with its own list of
// shortcuts. Within one command list no two bindings share a shortcut and no two items share
// a command other than mecUndefine; a change that would break either rule raises
// EMathEditException and leaves the list as it was. The shortcut 0 is "no shortcut": it is
// never looked up and never clashes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/commands/edit_command.h"
#include "foundations/core/event.h"
#include "foundations/core/shortcut.h"

namespace formulant {

class TMathEditCommandBindings;
class TMathEditCommandItem;
class TMathEditCommandList;

class TMathEditCommandBinding {
 public:
  // A binding of no collection (the source of an assignment, say); shortcut 0.
  TMathEditCommandBinding() = default;
  TMathEditCommandBinding(const TMathEditCommandBinding&) = delete;
  TMathEditCommandBinding& operator=(const TMathEditCommandBinding&) = delete;

  TShortCut Shortcut() const { return FShortcut; }
  // A new value that another binding of the command list already holds raises; the old
  // value stays.
  void SetShortcut(TShortCut AValue);
  void Assign(const TMathEditCommandBinding& ASource) { SetShortcut(ASource.Shortcut()); }
  // The item whose bindings hold this one; nullptr outside a collection.
  TMathEditCommandItem* ParentItem() const;
  TMathEditCommandBindings* Collection() const { return FCollection; }

 private:
  friend class TMathEditCommandBindings;
  explicit TMathEditCommandBinding(TMathEditCommandBindings* ACollection) : FCollection(ACollection) {}

  TMathEditCommandBindings* FCollection = nullptr;
  TShortCut FShortcut = scNone;
};

class TMathEditCommandBindings {
 public:
  // The bindings of AParentItem (nullptr for a free-standing collection).
  explicit TMathEditCommandBindings(TMathEditCommandItem* AParentItem = nullptr) : FParentItem(AParentItem) {}
  TMathEditCommandBindings(const TMathEditCommandBindings&) = delete;
  TMathEditCommandBindings& operator=(const TMathEditCommandBindings&) = delete;

  TMathEditCommandItem* ParentItem() const { return FParentItem; }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // nullptr outside 0 .. Count - 1.
  TMathEditCommandBinding* Items(int32_t AIndex) const;

  // A new binding with shortcut 0.
  TMathEditCommandBinding& Add();
  // A new binding with the shortcut; when the shortcut is taken nothing is added and the
  // exception goes on.
  TMathEditCommandBinding& AddBinding(TShortCut AShortcut);
  TMathEditCommandBinding& AddShortcut(uint16_t AKey, TShiftState AShift) {
    return AddBinding(ShortCut(AKey, AShift));
  }
  // Out of range: nothing.
  void Delete(int32_t AIndex);
  void Clear();
  // The source's shortcuts in its order replace these bindings, all or none: a shortcut
  // that another item of the list holds, or one the source holds twice, raises first.
  void Assign(const TMathEditCommandBindings& ASource);

 private:
  friend class TMathEditCommandBinding;
  friend class TMathEditCommandItem;
  friend class TMathEditCommandList;
  // The list that the uniqueness rule spans, nullptr when the item is in none.
  const TMathEditCommandList* List() const;
  void Changed() const;
  // The shortcuts become the bindings, without checks.
  void Replace(const std::vector<TShortCut>& AShortcuts);

  TMathEditCommandItem* FParentItem;
  std::vector<std::unique_ptr<TMathEditCommandBinding>> FItems;
};

class TMathEditCommandItem {
 public:
  // An item of no list (the source of an assignment, say): mecUndefine, no bindings.
  TMathEditCommandItem() : TMathEditCommandItem(nullptr) {}
  TMathEditCommandItem(const TMathEditCommandItem&) = delete;
  TMathEditCommandItem& operator=(const TMathEditCommandItem&) = delete;

  TMathEditCommand Command() const { return FCommand; }
  // A command other than mecUndefine that another item of the list has raises; the old
  // command stays.
  void SetCommand(TMathEditCommand AValue);
  TMathEditCommandBindings& Bindings() { return *FBindings; }
  const TMathEditCommandBindings& Bindings() const { return *FBindings; }
  // Takes the given collection's shortcuts (nothing when it is this item's own).
  void SetBindings(const TMathEditCommandBindings& AValue);
  // The source's command and shortcuts, all or none, under both rules.
  void Assign(const TMathEditCommandItem& ASource);
  TMathEditCommandList* Collection() const { return FCollection; }

 private:
  friend class TMathEditCommandList;
  friend class TMathEditCommandBindings;
  explicit TMathEditCommandItem(TMathEditCommandList* ACollection);
  void Changed() const;

  TMathEditCommandList* FCollection;
  std::unique_ptr<TMathEditCommandBindings> FBindings;
  TMathEditCommand FCommand = TMathEditCommand::mecUndefine;
};

class TMathEditCommandList {
 public:
  // The list of the control AParent; nullptr raises.
  explicit TMathEditCommandList(TMathEditCommandTarget* AParent);
  TMathEditCommandList(const TMathEditCommandList&) = delete;
  TMathEditCommandList& operator=(const TMathEditCommandList&) = delete;

  TMathEditCommandTarget* Parent() const { return FParent; }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // nullptr outside 0 .. Count - 1.
  TMathEditCommandItem* Items(int32_t AIndex) const;
  // A new item: mecUndefine, no bindings.
  TMathEditCommandItem& Add();
  void Delete(int32_t AIndex);
  void Clear();

  // The item of the command, made (with that command) when there is none.
  TMathEditCommandItem& AddCommand(TMathEditCommand ACommand);
  // The first item with the command, nullptr when none.
  TMathEditCommandItem* FindCommand(TMathEditCommand ACommand) const;
  // The first binding with the shortcut (items in order, each item's bindings in order);
  // nullptr when none and for shortcut 0.
  TMathEditCommandBinding* FindBinding(TShortCut AShortcut) const;
  TMathEditCommandBinding* FindBindingByKey(uint16_t AKey, TShiftState AShift) const {
    return FindBinding(ShortCut(AKey, AShift));
  }
  // The command bound to the shortcut, mecUndefine when none.
  TMathEditCommand CommandOf(TShortCut AShortcut) const;

  // The source's items replace these, all or none under both rules.
  void Assign(const TMathEditCommandList& ASource);
  // Empties the list, then one item per command from mecMoveLeft to mecZoom400 with its
  // default shortcuts.
  void SetDefaultCommandBindings();

  // Told of every change that went through.
  TEvent<> OnChange;

 private:
  friend class TMathEditCommandItem;
  friend class TMathEditCommandBindings;
  void Changed() const;

  TMathEditCommandTarget* FParent;
  std::vector<std::unique_ptr<TMathEditCommandItem>> FItems;
};

}  // namespace formulant
