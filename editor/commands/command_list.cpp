/*
 * Keeps a list of edit commands with their shortcut bindings and finds the command for a shortcut.
 * Across one list a command other than mecUndefine may stand in one item only, and a shortcut
 * other than scNone in one binding only. Clashes are looked for before the new value is stored, so
 * a raise leaves the old value standing. Changes travel upwards from collection to item to list,
 * which fires OnChange. The Assign methods check everything first, then replace the contents and
 * report once.
 */
#include "editor/commands/command_list.h"

#include <algorithm>

#include "foundations/text/math_error.h"

namespace formulant {

namespace {

[[noreturn]] void RaiseDuplicateShortcut() {
  throw EMathEditException(u"Keybindings should be unique in CommandList items.");
}

[[noreturn]] void RaiseDuplicateCommand() {
  throw EMathEditException(u"Command items in collection should have unique Command property.");
}

// Calls AProc for every binding that the uniqueness rule of ABindings spans: every binding
// of every item of its list, or its own bindings when its item is in no list.
template <typename F>
void ForEachRuleBinding(const TMathEditCommandBindings& ABindings, const TMathEditCommandList* AList, F&& AProc) {
  if (!AList) {
    for (int32_t i = 0; i < ABindings.Count(); ++i) AProc(*ABindings.Items(i));
    return;
  }
  for (int32_t i = 0; i < AList->Count(); ++i) {
    const TMathEditCommandBindings& bindings = AList->Items(i)->Bindings();
    for (int32_t j = 0; j < bindings.Count(); ++j) AProc(*bindings.Items(j));
  }
}

// Raises when the shortcuts, which are to replace the bindings of ABindings, hold one twice
// or one that a binding of another collection under the same rule holds.
void CheckReplacingShortcuts(const TMathEditCommandBindings& ABindings, const TMathEditCommandList* AList,
                             const std::vector<TShortCut>& AShortcuts) {
  // Each shortcut is compared only with those after it, which is enough to meet every pair. In {A,
  // none, B, A} the first A finds the last and raises, while scNone may repeat.
  for (auto at = AShortcuts.begin(); at != AShortcuts.end(); ++at)
    if (*at != scNone && std::find(at + 1, AShortcuts.end(), *at) != AShortcuts.end()) RaiseDuplicateShortcut();
  ForEachRuleBinding(ABindings, AList, [&](const TMathEditCommandBinding& ABinding) {
    // The collection's own bindings are about to go, so matching them is no clash: {A} can be
    // replaced by {A, B} as long as no other item holds B.
    if (ABinding.Collection() == &ABindings || ABinding.Shortcut() == scNone) return;
    if (std::find(AShortcuts.begin(), AShortcuts.end(), ABinding.Shortcut()) != AShortcuts.end())
      RaiseDuplicateShortcut();
  });
}

std::vector<TShortCut> ShortcutsOf(const TMathEditCommandBindings& ABindings) {
  std::vector<TShortCut> result;
  // Unset shortcuts are copied too, so a replaced collection keeps the number and order of its
  // source's bindings.
  for (int32_t i = 0; i < ABindings.Count(); ++i) result.push_back(ABindings.Items(i)->Shortcut());
  return result;
}

}  // namespace

// ---- binding ----

void TMathEditCommandBinding::SetShortcut(TShortCut AValue) {
  // Setting the same value again reports no change.
  if (AValue == FShortcut) return;
  // Any number of bindings may be unset, and a binding outside a collection has nothing to clash
  // with.
  if (AValue != scNone && FCollection)
    ForEachRuleBinding(*FCollection, FCollection->List(), [&](const TMathEditCommandBinding& ABinding) {
      if (&ABinding != this && ABinding.Shortcut() == AValue) RaiseDuplicateShortcut();
    });
  // Reached only when the search raised nothing, so a clash keeps the former shortcut.
  FShortcut = AValue;
  if (FCollection) FCollection->Changed();
}

TMathEditCommandItem* TMathEditCommandBinding::ParentItem() const {
  return FCollection ? FCollection->ParentItem() : nullptr;
}

// ---- bindings ----

const TMathEditCommandList* TMathEditCommandBindings::List() const {
  // Null for an item in no list, which narrows the uniqueness rule to this one collection.
  return FParentItem ? FParentItem->Collection() : nullptr;
}

void TMathEditCommandBindings::Changed() const {
  if (FParentItem) FParentItem->Changed();
}

TMathEditCommandBinding* TMathEditCommandBindings::Items(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return FItems[static_cast<size_t>(AIndex)].get();
}

TMathEditCommandBinding& TMathEditCommandBindings::Add() {
  FItems.push_back(std::unique_ptr<TMathEditCommandBinding>(new TMathEditCommandBinding(this)));
  Changed();
  // The collection owns the binding through a pointer, so the reference survives later additions
  // but not the binding's deletion or replacement.
  return *FItems.back();
}

TMathEditCommandBinding& TMathEditCommandBindings::AddBinding(TShortCut AShortcut) {
  // Built apart and added only after the check, so a clash leaves no half-made binding behind. The
  // shortcut is set directly, which makes the addition a single reported change.
  std::unique_ptr<TMathEditCommandBinding> binding(new TMathEditCommandBinding(this));
  if (AShortcut != scNone)
    ForEachRuleBinding(*this, List(), [&](const TMathEditCommandBinding& ABinding) {
      if (ABinding.Shortcut() == AShortcut) RaiseDuplicateShortcut();
    });
  binding->FShortcut = AShortcut;
  FItems.push_back(std::move(binding));
  Changed();
  return *FItems.back();
}

void TMathEditCommandBindings::Delete(int32_t AIndex) {
  // An index out of range is ignored and reports nothing.
  if (AIndex < 0 || AIndex >= Count()) return;
  FItems.erase(FItems.begin() + AIndex);
  Changed();
}

void TMathEditCommandBindings::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TMathEditCommandBindings::Assign(const TMathEditCommandBindings& ASource) {
  if (&ASource == this) return;
  const std::vector<TShortCut> shortcuts = ShortcutsOf(ASource);
  CheckReplacingShortcuts(*this, List(), shortcuts);
  // Replace neither checks nor reports, so both are done around it here.
  Replace(shortcuts);
  Changed();
}

void TMathEditCommandBindings::Replace(const std::vector<TShortCut>& AShortcuts) {
  std::vector<std::unique_ptr<TMathEditCommandBinding>> items;
  for (TShortCut shortcut : AShortcuts) {
    items.push_back(std::unique_ptr<TMathEditCommandBinding>(new TMathEditCommandBinding(this)));
    items.back()->FShortcut = shortcut;
  }
  // The new bindings are complete before the old ones go, so an exception while building them
  // loses nothing. Pointers to the former bindings are invalid from here on.
  FItems = std::move(items);
}

// ---- item ----

TMathEditCommandItem::TMathEditCommandItem(TMathEditCommandList* ACollection)
    : FCollection(ACollection), FBindings(std::make_unique<TMathEditCommandBindings>(this)) {}

void TMathEditCommandItem::Changed() const {
  if (FCollection) FCollection->Changed();
}

void TMathEditCommandItem::SetCommand(TMathEditCommand AValue) {
  if (AValue == FCommand) return;
  // Several items may stay without a command, so mecUndefine skips the search.
  if (AValue != TMathEditCommand::mecUndefine && FCollection) {
    const TMathEditCommandItem* found = FCollection->FindCommand(AValue);
    if (found && found != this) RaiseDuplicateCommand();
  }
  FCommand = AValue;
  Changed();
}

void TMathEditCommandItem::SetBindings(const TMathEditCommandBindings& AValue) {
  // Only the shortcuts are copied: the item keeps its own collection object, and Assign does the
  // checking and reporting.
  if (&AValue != FBindings.get()) FBindings->Assign(AValue);
}

void TMathEditCommandItem::Assign(const TMathEditCommandItem& ASource) {
  if (&ASource == this) return;
  if (ASource.FCommand != TMathEditCommand::mecUndefine && FCollection) {
    // Within one list an item that has a command cannot be assigned to another, because the search
    // finds the source itself and raises.
    const TMathEditCommandItem* found = FCollection->FindCommand(ASource.FCommand);
    if (found && found != this) RaiseDuplicateCommand();
  }
  // Checks the shortcuts before anything changes, so that a clash keeps the old command too.
  CheckReplacingShortcuts(*FBindings, FCollection, ShortcutsOf(*ASource.FBindings));
  FCommand = ASource.FCommand;
  // Calling Assign on the bindings instead would repeat the check and report a second change.
  FBindings->Replace(ShortcutsOf(*ASource.FBindings));
  Changed();
}

// ---- list ----

TMathEditCommandList::TMathEditCommandList(TMathEditCommandTarget* AParent) : FParent(AParent) {
  if (!AParent) throw EMathEditException(u"This internal View class should Parent property specified.");
}

void TMathEditCommandList::Changed() const {
  OnChange();
}

TMathEditCommandItem* TMathEditCommandList::Items(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return FItems[static_cast<size_t>(AIndex)].get();
}

TMathEditCommandItem& TMathEditCommandList::Add() {
  FItems.push_back(std::unique_ptr<TMathEditCommandItem>(new TMathEditCommandItem(this)));
  Changed();
  return *FItems.back();
}

void TMathEditCommandList::Delete(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return;
  FItems.erase(FItems.begin() + AIndex);
  Changed();
}

void TMathEditCommandList::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

TMathEditCommandItem& TMathEditCommandList::AddCommand(TMathEditCommand ACommand) {
  // Giving back the existing item keeps commands unique and makes repeated calls harmless. Asking
  // for mecUndefine yields the first item without a command, if there is one.
  if (TMathEditCommandItem* found = FindCommand(ACommand)) return *found;
  TMathEditCommandItem& item = Add();
  item.SetCommand(ACommand);
  return item;
}

TMathEditCommandItem* TMathEditCommandList::FindCommand(TMathEditCommand ACommand) const {
  for (const auto& item : FItems)
    if (item->Command() == ACommand) return item.get();
  return nullptr;
}

TMathEditCommandBinding* TMathEditCommandList::FindBinding(TShortCut AShortcut) const {
  // Unset bindings all hold scNone, so a search for it would answer with an arbitrary one of them.
  if (AShortcut == scNone) return nullptr;
  for (const auto& item : FItems)
    for (const auto& binding : item->Bindings().FItems)
      if (binding->Shortcut() == AShortcut) return binding.get();
  return nullptr;
}

TMathEditCommand TMathEditCommandList::CommandOf(TShortCut AShortcut) const {
  const TMathEditCommandBinding* binding = FindBinding(AShortcut);
  // The answer mecUndefine covers both a shortcut that nobody holds and one whose item has no
  // command.
  return binding ? binding->ParentItem()->Command() : TMathEditCommand::mecUndefine;
}

void TMathEditCommandList::Assign(const TMathEditCommandList& ASource) {
  if (&ASource == this) return;
  // The source is checked only against itself, since every item now in this list will be replaced.
  std::vector<TMathEditCommand> commands;
  std::vector<TShortCut> shortcuts;
  for (const auto& item : ASource.FItems) {
    if (item->Command() != TMathEditCommand::mecUndefine) {
      if (std::find(commands.begin(), commands.end(), item->Command()) != commands.end()) RaiseDuplicateCommand();
      commands.push_back(item->Command());
    }
    for (TShortCut shortcut : ShortcutsOf(item->Bindings())) {
      if (shortcut == scNone) continue;
      if (std::find(shortcuts.begin(), shortcuts.end(), shortcut) != shortcuts.end()) RaiseDuplicateShortcut();
      shortcuts.push_back(shortcut);
    }
  }
  std::vector<std::unique_ptr<TMathEditCommandItem>> items;
  for (const auto& source : ASource.FItems) {
    items.push_back(std::unique_ptr<TMathEditCommandItem>(new TMathEditCommandItem(this)));
    TMathEditCommandItem& item = *items.back();
    // The fields are written directly because SetCommand would search the old items, still in
    // place, and raise for each command that both lists hold.
    item.FCommand = source->Command();
    item.FBindings->Replace(ShortcutsOf(source->Bindings()));
  }
  // The old items stay until the new ones are complete, and listeners hear of one change.
  FItems = std::move(items);
  Changed();
}

void TMathEditCommandList::SetDefaultCommandBindings() {
  // Old bindings must go first, or a shortcut the user had moved to another command would clash
  // with its default and raise.
  Clear();
  for (int i = 1; i < kMathEditCommandCount; ++i) {
    const auto command = static_cast<TMathEditCommand>(i);
    TMathEditCommandBindings& bindings = AddCommand(command).Bindings();
    // Each shortcut is checked against those already added, so a default shared by two commands
    // would raise here with the list partly filled. Each addition also reports its own change.
    for (TShortCut shortcut : DefaultCommandShortcuts(command)) bindings.AddBinding(shortcut);
  }
}

}  // namespace formulant
