// The recording primitives on texts, properties, list items, replaced atoms, children and
// scripts. Each makes its record before it changes the tree and stores it once the change
// is done, so that a change the tree refuses (or one that raises) leaves no record behind.
// Those that put atoms into the tree or move atoms deeper first make sure the tree stays
// within what the native stream reads back, and raise before any change when it would not.
#include <algorithm>
#include <utility>

#include "atoms/core/atom_array.h"
#include "atoms/core/atom_stream.h"
#include "editor/document/edit_document.h"
#include "editor/document/nesting_room.h"
#include "editor/document/recording.h"
#include "editor/undo/undo_action.h"

namespace formulant {

using recording::NewRecord;
using recording::Store;

namespace {

// Only a matrix looks at the index, because its properties can belong to a single row or column.
// AAtom must not be null.
bool HasSimpleProperty(const TMathAtom* AAtom, TMathAtomSimpleProperty AProperty, int32_t AIndex) {
  if (const auto* matrix = dynamic_cast<const TMathMatrixAtom*>(AAtom)) return matrix->HasSimpleProperty(AProperty, AIndex);
  return AAtom->HasSimpleProperty(AProperty);
}

void SetSimpleProperty(TMathAtom* AAtom, TMathAtomSimpleProperty AProperty, const TBytes& AValue, int32_t AParts,
                       int32_t AIndex) {
  if (auto* matrix = dynamic_cast<TMathMatrixAtom*>(AAtom)) {
    matrix->SetSimpleProperty(AProperty, AIndex, AValue, AParts);
    return;
  }
  // A kind without rows or columns has no index of its own; it reads the index as the part
  // of a two-part value.
  AAtom->SetSimpleProperty(AProperty, AParts, AValue);
}

}  // namespace

// ---- texts and properties ----

void TMathEditDocument::DoChangeBaseText(TMathAtom* AAtom, std::u16string_view AText) {
  TMathUndoAction* action = GetUndoAction();
  // The old text has to reach the record before SetBaseText replaces it.
  auto record = NewRecord<TMathUndoChangeBaseTextInfo>(action, AAtom, AAtom->GetBaseText());
  AAtom->SetBaseText(AText);
  Store(action, record);
}

// Setting the text an atom already has returns false and leaves no empty step in the undo action.
bool TMathEditDocument::TryChangeBaseText(TMathAtom* AAtom, std::u16string_view AText) {
  if (AAtom->GetBaseText() == AText) return false;
  DoChangeBaseText(AAtom, AText);
  return true;
}

void TMathEditDocument::DoChangeRootProperty(TMathAtom* AAtom, TMathAtomRootProperty AProperty,
                                             TRootPropertyParts AParts, const TBytes& AValue, bool AUseParent) {
  TMathUndoAction* action = GetUndoAction();
  // The record keeps both the old parent flag and the old value, even when AParts asks to change
  // only one of them.
  bool oldParent = true;
  TBytes oldValue;
  AAtom->GetRootProperty(AProperty, oldParent, oldValue);
  auto record = NewRecord<TMathUndoChangeRootPropertyInfo>(action, AAtom, AProperty, oldParent, std::move(oldValue));
  AAtom->SetRootProperty(AProperty, AUseParent, AParts, AValue);
  Store(action, record);
}

// Only the parts named in AParts are compared. With just the value named, a different AUseParent
// does not count as a change.
bool TMathEditDocument::TryChangeRootProperty(TMathAtom* AAtom, TMathAtomRootProperty AProperty,
                                              TRootPropertyParts AParts, const TBytes& AValue, bool AUseParent) {
  bool parent = true;
  TBytes value;
  AAtom->GetRootProperty(AProperty, parent, value);
  const bool differs = (AParts.Contains(TRootPropertyPart::rppUseParent) && parent != AUseParent) ||
                       (AParts.Contains(TRootPropertyPart::rppValue) && value != AValue);
  if (!differs) return false;
  DoChangeRootProperty(AAtom, AProperty, AParts, AValue, AUseParent);
  return true;
}

void TMathEditDocument::DoChangeSimpleProperty(TMathAtom* AAtom, TMathAtomSimpleProperty AProperty,
                                               const TBytes& AValue, int32_t AParts, int32_t AIndex) {
  // A property the atom lacks is passed over silently, with no record, so callers need not test
  // for it first.
  if (!HasSimpleProperty(AAtom, AProperty, AIndex)) return;
  TMathUndoAction* action = GetUndoAction();
  TBytes oldValue;
  AAtom->GetSimpleProperty(AProperty, AIndex, oldValue);
  auto record = NewRecord<TMathUndoChangeSimplePropertyInfo>(action, AAtom, AProperty, AIndex, std::move(oldValue));
  SetSimpleProperty(AAtom, AProperty, AValue, AParts, AIndex);
  Store(action, record);
}

// Returns false both when the property is missing and when the value is already the wanted one.
bool TMathEditDocument::TryChangeSimpleProperty(TMathAtom* AAtom, TMathAtomSimpleProperty AProperty,
                                                const TBytes& AValue, int32_t AParts, int32_t AIndex) {
  if (!HasSimpleProperty(AAtom, AProperty, AIndex)) return false;
  TBytes current;
  AAtom->GetSimpleProperty(AProperty, AIndex, current);
  if (current == AValue) return false;
  DoChangeSimpleProperty(AAtom, AProperty, AValue, AParts, AIndex);
  return true;
}

// ---- list items ----

bool TMathEditDocument::DoInsertItems(TMathAtomList* AList, int32_t AIndex, TMathAtomArray&& AAtoms) {
  // Null entries are not counted, so an array of two atoms and a null gives 2. The count must be
  // taken now, because the array is moved away below.
  const auto count = static_cast<int32_t>(std::count_if(AAtoms.begin(), AAtoms.end(), [](const auto& a) { return a != nullptr; }));
  // Starts at 0, unlike the measure for matrix cells: inserting nothing adds no level.
  int32_t height = 0;
  for (const auto& atom : AAtoms)
    if (atom) height = std::max(height, NestingHeight(*atom));
  RefuseNestingPast(*AList, height);
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoInsertItemsInListInfo>(action, AList, AIndex, count);
  if (!AList->InsertAtomArray(AIndex, std::move(AAtoms))) return false;
  Store(action, record);
  return true;
}

// A start outside the list or a count below 1 does nothing, and a count that is too large is cut:
// in a list of 5, index 3 and count 10 delete 2 items.
void TMathEditDocument::DoDeleteItems(TMathAtomList* AList, int32_t AIndex, int32_t ACount) {
  if (AIndex < 0 || AIndex >= AList->Count() || ACount <= 0) return;
  ACount = std::min(ACount, AList->Count() - AIndex);
  TMathUndoAction* action = GetUndoAction();
  // With nothing recording, the items are destroyed in place; otherwise they move into the record,
  // which owns them from then on.
  if (!action) {
    AList->DeleteRange(AIndex, ACount);
    return;
  }
  auto record = action->NewRecord<TMathUndoDeleteItemsInListInfo>(AList, AIndex);
  if (!AList->ExtractRange(AIndex, ACount, record->FItems)) return;
  FreeAtomsInfos(record->FItems);
  action->Add(std::move(record));
}

// Unlike DoDeleteItems, this does not cut the range: unless it lies wholly inside the list, the
// result is nullptr. AShell is optional and hands back a list that was dissolved earlier.
TMathAtomList* TMathEditDocument::DoGroupItems(TMathAtomList* AList, int32_t AIndex, int32_t ACount,
                                               TMathListShell* AShell) {
  if (AIndex < 0 || ACount <= 0 || AIndex + ACount > AList->Count()) return nullptr;
  // The items go one level down, into a list (the shell may carry scripts of its own).
  int32_t height = AShell && AShell->List ? NestingHeight(*AShell->List) : 1;
  // Each item counts one level more for the list around it, so items of heights 1 and 3 need 4.
  for (int32_t i = AIndex; i < AIndex + ACount; ++i) height = std::max(height, 1 + NestingHeight(*AList->Item(i)));
  RefuseNestingPast(*AList, height);
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathGroupItemsInListInfo>(action, AList, AIndex);
  TMathAtomList* group = nullptr;
  // The shell is used only when it has one look for each item; otherwise GroupRange makes the
  // group and the shell stays untouched.
  if (AShell && AShell->List && AShell->Looks.size() == static_cast<size_t>(ACount)) {
    // The very list that was dissolved, with its items' look from before.
    TMathAtomArray items;
    AList->ExtractRange(AIndex, ACount, items);
    for (size_t i = 0; i < items.size(); ++i) AShell->Looks[i].ApplyTo(*items[i]);
    // The raw pointer is taken before ownership passes to AList. It stays valid because the object
    // itself does not move.
    group = AShell->List.get();
    group->AddAtoms(std::move(items));
    std::unique_ptr<TMathAtom> shell = std::move(AShell->List);
    AShell->Looks.clear();
    AList->InsertAtom(AIndex, std::move(shell));
  } else {
    group = AList->GroupRange(AIndex, ACount);
    if (!group) return nullptr;
  }
  Store(action, record);
  return group;
}

bool TMathEditDocument::DoUngroupItems(TMathAtomList* AList, int32_t AIndex) {
  auto* sub = dynamic_cast<TMathAtomList*>(AList->Item(AIndex));
  // A list with scripts is not dissolved, since its scripts would be left without an atom to
  // belong to.
  if (!sub || sub->HaveScripts()) return false;
  TMathUndoAction* action = GetUndoAction();
  if (!action) return AList->UngroupItem(AIndex);
  auto record = action->NewRecord<TMathUngroupItemsInListInfo>(AList, AIndex, sub->Count());
  record->FGroup.Looks.reserve(static_cast<size_t>(sub->Count()));
  // The looks must be saved before TransferRootPropertiesToAtoms writes the list's own properties
  // into the items.
  for (const auto& item : sub->List()) record->FGroup.Looks.push_back(TMathAtomLook::Of(*item));
  // The emptied sub-list stays with the record, so that grouping again gives back the same
  // list object (later records may point at it).
  TMathAtomArray detached;
  // From here detached owns the sub-list, which keeps sub valid while its items are taken out.
  AList->ExtractRange(AIndex, 1, detached);
  TMathAtomArray items = sub->ExtractAllAtoms(false, false);
  sub->TransferRootPropertiesToAtoms(items);
  sub->FreeInfos();
  // The cast is sound because sub, the same object, was found to be a TMathAtomList above.
  record->FGroup.List.reset(static_cast<TMathAtomList*>(detached.front().release()));
  AList->InsertAtomArray(AIndex, std::move(items));
  action->Add(std::move(record));
  return true;
}

// ---- replacing atoms ----

bool TMathEditDocument::DoReplaceAtom(TMathAtom* AOwner, TMathAtom* AOldAtom, uint8_t AScriptSlots,
                                      std::unique_ptr<TMathAtom> ANewAtom) {
  if (!AOwner || !AOldAtom || !ANewAtom || AOldAtom->GetOwner() != AOwner) return false;
  TMathUndoAction* action = GetUndoAction();
  TMathAtom* newAtom = ANewAtom.get();
  // The scripts move over before the measurement so that NestingHeight counts them on the new
  // atom. The slots that really moved are remembered, so that exactly those can be given back.
  const uint8_t moved = newAtom->SetScriptsFrom(AOldAtom, AScriptSlots);
  try {
    RefuseNestingPast(*AOwner, NestingHeight(*newAtom));
  } catch (...) {
    // The measurement comes after a change here, so the scripts have to return to the old atom
    // before the error goes on.
    AOldAtom->SetScriptsFrom(newAtom, moved);
    throw;
  }
  auto record = NewRecord<TMathUndoReplaceAtomInfo>(action, AOwner, newAtom, moved);
  // ReplaceAtom is handed the owning pointer itself, and an empty result means it refused; the old
  // atom then gets its scripts back.
  std::unique_ptr<TMathAtom> old = AOwner->ReplaceAtom(AOldAtom, ANewAtom);
  if (!old) {
    AOldAtom->SetScriptsFrom(newAtom, moved);
    return false;
  }
  // The record takes ownership of the old atom; when nothing records, the old atom is destroyed on
  // return.
  if (record) {
    old->FreeInfos();
    record->FOldAtom = std::move(old);
    Store(action, record);
  }
  return true;
}

// Puts AAtom into a list that takes its place in AOwner. AShell supplies the list when an earlier
// one is to return; otherwise a new one is made. The scripts named in AScriptSlots pass from the
// atom to the list.
TMathAtomList* TMathEditDocument::DoReplaceItemWithList(TMathAtom* AOwner, TMathAtom* AAtom, uint8_t AScriptSlots,
                                                        TMathListShell* AShell) {
  if (!AOwner || !AAtom || AAtom->GetOwner() != AOwner) return nullptr;
  {
    // The atom goes one level down into the list; the scripts that move to the list stay
    // where they were.
    const uint8_t moved = AAtom->ScriptSlots() & AScriptSlots;
    // The largest of three measures counts: the shell as it stands, the list with the scripts it
    // receives, and the list with the atom inside. For a leaf whose superscript has height 2, the
    // result is 3 when that script moves to the list and 4 when it stays on the atom.
    const int32_t shell = AShell && AShell->List ? NestingHeight(*AShell->List) : 1;
    const int32_t atom = 1 + NestingBelow(*AAtom, TMathAtom::kAllScriptSlots & ~moved, true);
    RefuseNestingPast(*AOwner, std::max({shell, 1 + NestingBelow(*AAtom, moved, false), 1 + atom}));
  }
  TMathUndoAction* action = GetUndoAction();
  std::unique_ptr<TMathAtomList> list =
      AShell && AShell->List ? std::move(AShell->List) : std::make_unique<TMathAtomList>();
  TMathAtomList* raw = list.get();
  // The look is saved before the atom enters the list. The slots are still unknown, so 0 stands in
  // until the scripts have moved.
  auto record = NewRecord<TMathUndoReplaceItemWithListInfo>(action, AOwner, raw, uint8_t{0}, TMathAtomLook::Of(*AAtom));
  std::unique_ptr<TMathAtom> slot = std::move(list);
  std::unique_ptr<TMathAtom> item = AOwner->ReplaceAtom(AAtom, slot);
  if (!item) {
    // Refused: a shell goes back to its record.
    if (AShell) AShell->List.reset(static_cast<TMathAtomList*>(slot.release()));
    return nullptr;
  }
  // Saved looks mean the list existed before: the atom goes in as it is and gets its former look.
  // Otherwise CopyFromAtom sets up the list from the atom.
  if (AShell && !AShell->Looks.empty()) {
    raw->AddAtom(std::move(item));
    AShell->Looks.front().ApplyTo(*AAtom);
    AShell->Looks.clear();
  } else {
    raw->CopyFromAtom(std::move(item));
  }
  // The scripts move only once the replacement has succeeded, so a refusal above has no scripts to
  // give back.
  const uint8_t moved = raw->SetScriptsFrom(AAtom, AScriptSlots);
  if (record) record->FScriptSlots = moved;
  Store(action, record);
  return raw;
}

// The reverse of DoReplaceItemWithList, for a list with exactly one item. No room is measured,
// because the item goes up a level and the scripts it takes over stay at theirs.
TMathAtom* TMathEditDocument::DoReplaceListWithItem(TMathAtom* AOwner, TMathAtomList* AList, uint8_t AScriptSlots,
                                                    const TMathAtomLook* ALook) {
  if (!AOwner || !AList || AList->GetOwner() != AOwner || AList->Count() != 1) return nullptr;
  TMathUndoAction* action = GetUndoAction();
  TMathAtom* itemRaw = AList->Item(0);
  auto record = NewRecord<TMathUndoReplaceListWithItemInfo>(action, AOwner, itemRaw, uint8_t{0});
  // Must come before ALook is applied, so that the record holds the look the item had inside the
  // list.
  if (record) record->FList.Looks.push_back(TMathAtomLook::Of(*itemRaw));
  std::unique_ptr<TMathAtom> item = AList->ExtractAtom(0, true);
  if (ALook) ALook->ApplyTo(*item);
  const uint8_t moved = item->SetScriptsFrom(AList, AScriptSlots);
  if (record) record->FScriptSlots = moved;
  std::unique_ptr<TMathAtom> list = AOwner->ReplaceAtom(AList, item);
  if (!list) {
    // Refused: everything goes back into the list.
    AList->SetScriptsFrom(itemRaw, moved);
    if (record) record->FList.Looks.front().ApplyTo(*item);
    AList->AddAtom(std::move(item));
    return nullptr;
  }
  // The emptied list is kept, not destroyed, so that the same object can return when the step is
  // undone.
  if (record) {
    list->FreeInfos();
    record->FList.List.reset(static_cast<TMathAtomList*>(list.release()));
    Store(action, record);
  }
  return itemRaw;
}

// ---- children and scripts ----

bool TMathEditDocument::DoAddChild(TMathAtom* AAtom, TMathChildType AChildType, std::unique_ptr<TMathAtom> AChild,
                                   int32_t AIndex) {
  if (!AAtom || !AChild) return false;
  // Measured before a taken slot is cleared, so a child that is too deep raises while the old one
  // is still in place.
  RefuseNestingPast(*AAtom, NestingHeight(*AChild));
  // A taken slot gives its child to a record first (items are inserted, not replaced).
  if (AChildType != TMathChildType::mctItem && AAtom->GetChild(AChildType, AIndex))
    DoRemoveChild(AAtom, AChildType, AIndex);
  // Filling a taken slot therefore leaves two records in the action, first the removal and then
  // the addition.
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoAddChildInfo>(action, AAtom, AChildType, AIndex);
  if (!AAtom->AddChild(AChildType, AIndex, std::move(AChild))) return false;
  Store(action, record);
  return true;
}

bool TMathEditDocument::DoRemoveChild(TMathAtom* AAtom, TMathChildType AChildType, int32_t AIndex) {
  if (!AAtom) return false;
  TMathUndoAction* action = GetUndoAction();
  auto record = NewRecord<TMathUndoRemoveChildInfo>(action, AAtom, AChildType, AIndex);
  std::unique_ptr<TMathAtom> child = AAtom->RemoveChild(AChildType, AIndex);
  // An empty slot returns false, and the record made for it is dropped unstored.
  if (!child) return false;
  if (record) {
    child->FreeInfos();
    record->FChildAtom = std::move(child);
    Store(action, record);
  }
  return true;
}

void TMathEditDocument::DoSwapScripts(TMathAtom* AAtom) {
  TMathUndoAction* action = GetUndoAction();
  // The atom alone is enough for the record, since swapping a second time restores the first
  // state.
  auto record = NewRecord<TMathUndoSwapScriptsInfo>(action, AAtom);
  AAtom->SwapScripts();
  Store(action, record);
}

}  // namespace formulant
