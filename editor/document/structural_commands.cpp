// The structural commands: grouping and ungrouping, break alignment, swapping scripts,
// removing and adding children, and extracting a part in place of its atom.
#include <algorithm>

#include "atoms/core/atom_properties.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/list/list_layout.h"
#include "editor/document/edit_document.h"
#include "editor/document/undo_action_guard.h"

namespace formulant {

namespace {

TStopProperties Stop(TMathAtom* AAtom, TStopType AType) { return TStopProperties::Create(AAtom, AType, 0); }

// The list AAtom is an item of, with its index; nullptr when it is none.
TMathAtomList* OwnerList(const TMathAtom* AAtom, int32_t& AIndex) {
  AIndex = -1;
  if (!AAtom || !AAtom->IsInList()) return nullptr;
  // The cast is unchecked and relies on IsInList, which says that the owner is a list.
  auto* list = static_cast<TMathAtomList*>(AAtom->GetOwner());
  AIndex = list->IndexOf(AAtom);
  return AIndex >= 0 ? list : nullptr;
}

// The selection lies inside AChild: the atom of either stop is AChild or below it.
bool HoldsSelection(const TMathAtom* AChild, const TStopProperties& AStart, const TStopProperties& AEnd) {
  return AChild && (AChild->IsOwner(AStart.Atom) || AChild->IsOwner(AEnd.Atom));
}

// The selection read before a change, put back afterwards: the caret goes to AHome instead
// when the selection lay in what the change took away.
struct TSavedSelection {
  // Both stops are read in the constructor, so the object has to be made before the document
  // changes; read later, they would describe the changed selection.
  TStopProperties Start;
  TStopProperties End;
  // Stays false unless Watch finds the selection in the child, so a command that takes nothing
  // away can skip Watch and pass an empty home.
  bool Inside = false;

  explicit TSavedSelection(TMathSelection& ASelection)
      : Start(ASelection.ToPosition(true, false)), End(ASelection.ToPosition(false, false)) {}
  // Call it while the child is still attached, because the test follows owners from the stops. An
  // empty slot gives nullptr and leaves the old selection to be restored.
  void Watch(const TMathAtom* AChild) { Inside = HoldsSelection(AChild, Start, End); }
  void Restore(TMathSelection& ASelection, const TStopProperties& AHome) const {
    if (Inside)
      ASelection.SetPosition(AHome);
    else
      ASelection.SetSelectionPos(Start, End);
  }
};

}  // namespace

// ---- grouping ----

bool TMathEditDocument::CanGroup(const TSelectionProperties& ASelProp) const {
  // Both indexes are inclusive, so the strict comparison asks for at least two items: 2 to 3 is
  // offered, 2 to 2 is not. GroupSelection itself also accepts a single item.
  return ASelProp.SelectionType == TSelectionType::stItemsInList && ASelProp.Atom &&
         ASelProp.StartIndex < ASelProp.EndIndex;
}

// CanGroup is not consulted here; GroupSelection makes its own checks. The guard closes the undo
// action on return, after the selection has been set, and a refusal passes through the same
// bracket.
bool TMathEditDocument::Group(const TSelectionProperties& ASelProp, bool ASetSelection) {
  TUndoActionGuard guard(*this, TMathUndoType::mutGroup);
  TMathAtomList* group = nullptr;
  return GroupSelection(ASelProp, ASetSelection, group);
}

bool TMathEditDocument::CanGroupCurrent() { return CanGroup(FSelection->GetSelectionProperties()); }

bool TMathEditDocument::GroupCurrent() { return Group(FSelection->GetSelectionProperties(), true); }

// Opens no undo action itself, so the caller must hold one, as Group does. AList is the new group
// on success. It is nullptr on failure, except when the selected item is already a list: then the
// answer is false but AList names that list.
bool TMathEditDocument::GroupSelection(const TSelectionProperties& ASelProp, bool ASetSelection,
                                       TMathAtomList*& AList) {
  AList = nullptr;
  TMathAtom* atom = ASelProp.Atom;
  if (!atom) return false;
  TMathAtomList* group = nullptr;
  // These stops serve the two item cases; the base case replaces them with the base stops.
  TStopType first = TStopType::stBeforeItem;
  TStopType last = TStopType::stAfterItem;
  switch (ASelProp.SelectionType) {
    case TSelectionType::stItemsInList: {
      auto* list = dynamic_cast<TMathAtomList*>(atom);
      // EndIndex is the last item taken, not one past it: 1 to 3 in a list of five passes and
      // groups 3 - 1 + 1 = 3 items, while an end of 5 is refused.
      if (!list || ASelProp.StartIndex < 0 || ASelProp.StartIndex > ASelProp.EndIndex ||
          ASelProp.EndIndex >= list->Count())
        return false;
      group = DoGroupItems(list, ASelProp.StartIndex, ASelProp.EndIndex - ASelProp.StartIndex + 1);
      break;
    }
    case TSelectionType::stBase:
      if (!atom->GetOwner()) return false;
      group = DoReplaceItemWithList(atom->GetOwner(), atom, true);
      first = TStopType::stBeforeBase;
      last = TStopType::stAfterBase;
      break;
    case TSelectionType::stItem:
      if (!atom->GetOwner()) return false;
      // A list is not wrapped in a second one; it is handed back as it stands and nothing changes.
      if (atom->IsAtomList()) {
        AList = static_cast<TMathAtomList*>(atom);
        return false;
      }
      group = DoReplaceItemWithList(atom->GetOwner(), atom, false);
      break;
    default: return false;
  }
  if (!group) return false;
  // The group is new, so its stops are updated before the selection is placed on them.
  UpdateStops(group);
  if (ASetSelection)
    FSelection->SetSelectionPos(Stop(group, first), Stop(group, last));
  else
    FSelection->SetPosition(Stop(group, TStopType::stAfterBase));
  AList = group;
  return true;
}

// ---- ungrouping ----

bool TMathEditDocument::CanUngroup(const TMathAtomList* AList) const {
  // Without scripts, a list inside another list can give up its items whatever their number.
  // Anywhere else a single atom has to take the list's place, so it must hold exactly one item.
  if (!AList || AList->IsRoot()) return false;
  if (AList->IsInList() && !AList->HaveScripts()) return true;
  if (AList->Count() != 1) return false;
  // Scripts of the list need an item without any of its own. A scripted group around a plain x
  // qualifies; one around an x with a subscript does not, even if the group has only a
  // superscript.
  return !AList->HaveScripts() || !AList->Item(0)->HaveScripts();
}

bool TMathEditDocument::Ungroup(TMathAtomList* AList, bool ASetSelection) {
  TUndoActionGuard guard(*this, TMathUndoType::mutUngroup);
  return UngroupList(AList, ASetSelection);
}

bool TMathEditDocument::CanUngroupCurrent() {
  auto* list = dynamic_cast<TMathAtomList*>(FSelection->GetSelectedAtom());
  return list && CanUngroup(list);
}

// The former items end up selected only when the list was selected in full; otherwise just the
// caret is placed after the last of them.
bool TMathEditDocument::UngroupCurrent() {
  bool selected = false;
  bool fullSelected = false;
  auto* list = dynamic_cast<TMathAtomList*>(FSelection->GetSelectedAtom(selected, fullSelected));
  if (!list || !CanUngroup(list)) return false;
  return Ungroup(list, selected && fullSelected);
}

// Works in one of two ways: the list is replaced by its single item, or its items move into the
// outer list. It repeats the checks it depends on, since Ungroup can be called without CanUngroup,
// and it leaves the undo action to the caller.
bool TMathEditDocument::UngroupList(TMathAtomList* AList, bool ASetSelection) {
  if (!AList || AList->IsRoot() || AList->IsEmpty()) return false;
  TMathAtom* first = nullptr;
  TMathAtom* last = nullptr;
  int32_t index = -1;
  TMathAtomList* outer = OwnerList(AList, index);
  // With no outer list to take several items, or with scripts that need one carrier, only a
  // one-item list can be dissolved. The flag passed on tells whether the list had scripts.
  if (!outer || AList->HaveScripts()) {
    if (AList->Count() != 1) return false;
    const bool scripts = AList->HaveScripts();
    if (scripts && AList->Item(0)->HaveScripts()) return false;
    first = last = DoReplaceListWithItem(AList->GetOwner(), AList, scripts);
    if (!first) return false;
    UpdateStops(first);
  } else {
    // The end items are read before DoUngroupItems takes the list apart; they mark the selection
    // set at the end.
    first = AList->Item(0);
    last = AList->Item(AList->Count() - 1);
    if (!DoUngroupItems(outer, index)) return false;
    // The items now belong to the outer list, so that is the one whose stops are updated.
    UpdateStops(outer);
  }
  if (ASetSelection)
    FSelection->SetSelectionPos(Stop(first, TStopType::stBeforeItem), Stop(last, TStopType::stAfterItem));
  else
    FSelection->SetPosition(Stop(last, TStopType::stAfterItem));
  return true;
}

// ---- break alignment ----

bool TMathEditDocument::FindBreakAlign(int32_t AShift, TMathAtom*& AAtom, int32_t& ANewValue) {
  // The outputs are reset first, but they can be filled even when the answer is false, namely when
  // the value would not change. Callers must go by the result.
  AAtom = nullptr;
  ANewValue = 0;
  const TLineInfo* firstLine = nullptr;
  const TLineInfo* line = nullptr;
  if (!FSelection->IsSelection()) {
    const TStopProperties caret = FSelection->ToPosition(false, false);
    if (!caret.Atom || !caret.Atom->GetEditInfo()->FindLineBreakInfo(firstLine, line)) return false;
  } else {
    const TSelectionProperties selection = FSelection->GetSelectionProperties();
    if (!selection.Atom) return false;
    if (selection.SelectionType == TSelectionType::stItemsInList) {
      auto* list = dynamic_cast<TMathAtomList*>(selection.Atom);
      TMathAtom* from = list ? list->Item(selection.StartIndex) : nullptr;
      TMathAtom* to = list ? list->Item(selection.EndIndex) : nullptr;
      const TLineInfo* firstLine2 = nullptr;
      const TLineInfo* line2 = nullptr;
      // Both ends must be in the same line, compared by address, because the alignment belongs to
      // one line and a selection across lines names no single one.
      if (!from || !to || !from->GetEditInfo()->FindLineBreakInfo(firstLine, line) ||
          !to->GetEditInfo()->FindLineBreakInfo(firstLine2, line2) || line != line2)
        return false;
    } else if (!selection.Atom->GetEditInfo()->FindLineBreakInfo(firstLine, line)) {
      return false;
    }
  }
  if (!firstLine || !line || !line->BreakAlignAtom) return false;
  const int32_t current = line->BreakAlignAt;
  // The value is kept between 0 and the number of breaks in the first line. With 4 breaks, 2
  // shifted by 3 becomes 4; 0 shifted by -1 stays 0 and counts as no change.
  ANewValue = std::clamp(current + AShift, 0, firstLine->CalculateBreaks());
  AAtom = line->BreakAlignAtom;
  return ANewValue != current;
}

bool TMathEditDocument::CanChangeBreakAlign(int32_t AShift) {
  TMathAtom* atom = nullptr;
  int32_t value = 0;
  return FindBreakAlign(AShift, atom, value);
}

bool TMathEditDocument::ChangeBreakAlign(int32_t AShift) {
  TMathAtom* atom = nullptr;
  int32_t value = 0;
  // The search comes before the guard, so a shift already at its limit opens no undo action.
  if (!FindBreakAlign(AShift, atom, value)) return false;
  TUndoActionGuard guard(*this, TMathUndoType::mutChangeProperty);
  DoChangeSimpleProperty(atom, TMathAtomSimpleProperty::mspBreakAlignAt, Int32ToBytes(value), 0, 0);
  return true;
}

// ---- scripts ----

bool TMathEditDocument::SwapScripts(TMathAtom* AAtom) {
  if (!AAtom || !AAtom->HaveScripts()) return false;
  TSavedSelection saved(*FSelection);
  TUndoActionGuard guard(*this, TMathUndoType::mutChangeProperty);
  DoSwapScripts(AAtom);
  UpdateStops(AAtom);
  // Nothing is removed by a swap, so Watch was not called and the empty home is never used.
  saved.Restore(*FSelection, {});
  return true;
}

// ---- removing children ----

bool TMathEditDocument::RemoveChild(TMathAtom* AAtom, TMathChildType AChildType) {
  // The caret goes before the atom's base wherever it was; RemoveChildSafety is the variant that
  // keeps a selection lying outside the child.
  if (!AAtom) return false;
  TUndoActionGuard guard(*this, TMathUndoType::mutDelete);
  if (!DoRemoveChild(AAtom, AChildType, 0)) return false;
  UpdateStops(AAtom);
  FSelection->SetPosition(Stop(AAtom, TStopType::stBeforeBase));
  return true;
}

bool TMathEditDocument::RemoveChildSafety(TMathAtom* AAtom, TMathChildType AChildType) {
  if (!AAtom) return false;
  TSavedSelection saved(*FSelection);
  // The child is looked up before the removal, while the slot still holds it.
  saved.Watch(AAtom->GetChild(AChildType, 0));
  TUndoActionGuard guard(*this, TMathUndoType::mutDelete);
  if (!DoRemoveChild(AAtom, AChildType, 0)) return false;
  UpdateStops(AAtom);
  saved.Restore(*FSelection, Stop(AAtom, TStopType::stBeforeBase));
  return true;
}

bool TMathEditDocument::RemoveDegree(TMathSqrtAtom* AAtom) {
  if (!AAtom) return false;
  TSavedSelection saved(*FSelection);
  // A selection inside the degree moves to the start of the radicand, or before the radical's base
  // when there is no radicand; one elsewhere is kept.
  saved.Watch(AAtom->GetChild(TMathChildType::mctDegree, 0));
  TUndoActionGuard guard(*this, TMathUndoType::mutDelete);
  if (!DoRemoveChild(AAtom, TMathChildType::mctDegree, 0)) return false;
  UpdateStops(AAtom);
  TMathAtom* radicand = AAtom->Value();
  saved.Restore(*FSelection, radicand ? Stop(radicand, TStopType::stBeforeItem) : Stop(AAtom, TStopType::stBeforeBase));
  return true;
}

bool TMathEditDocument::RemoveChilds(TMathAtom* AAtom, TMathChildTypes AChildTypes) {
  if (!AAtom) return false;
  TUndoActionGuard guard(*this, TMathUndoType::mutDelete);
  bool removed = false;
  // All the removals share one undo action. A requested type that cannot be removed is passed
  // over, and the command succeeds if at least one child went.
  for (int t = 0; t < EnumCount(TMathChildType::mctItem); ++t) {
    const auto type = static_cast<TMathChildType>(t);
    if (AChildTypes.Contains(type) && DoRemoveChild(AAtom, type, 0)) removed = true;
  }
  if (!removed) return false;
  UpdateStops(AAtom);
  FSelection->SetPosition(Stop(AAtom, TStopType::stBeforeBase));
  return true;
}

// ---- adding children ----

bool TMathEditDocument::AddChild(TMathAtom* AAtom, TMathChildType AChildType) {
  if (!AAtom) return false;
  TSavedSelection saved(*FSelection);
  // A slot that is taken gives its child up; a selection inside it cannot stay.
  if (AChildType != TMathChildType::mctItem) saved.Watch(AAtom->GetChild(AChildType, 0));
  TUndoActionGuard guard(*this, TMathUndoType::mutInsert);
  // No child is passed in, so the atom itself supplies what fills the new slot.
  if (!DoAddChild(AAtom, AChildType, AAtom->NormalizeChildOrPlaceholder(nullptr, false), 0)) return false;
  UpdateStops(AAtom);
  saved.Restore(*FSelection, Stop(AAtom, TStopType::stBeforeBase));
  return true;
}

bool TMathEditDocument::AddArgument(TMathAtom* AAtom, int32_t AIndex) {
  // An index equal to the count is allowed and adds at the end: with three arguments 0 to 3 are
  // valid and 4 is refused.
  if (!AAtom || AIndex < 0 || AIndex > AAtom->GetChildCount(TMathChildType::mctItem)) return false;
  TSavedSelection saved(*FSelection);
  TUndoActionGuard guard(*this, TMathUndoType::mutInsert);
  if (!DoAddChild(AAtom, TMathChildType::mctItem, AAtom->NormalizeChildOrPlaceholder(nullptr, false), AIndex))
    return false;
  UpdateStops(AAtom);
  saved.Restore(*FSelection, {});
  return true;
}

bool TMathEditDocument::DeleteArgument(TMathAtom* AAtom, int32_t AIndex) {
  if (!AAtom) return false;
  TSavedSelection saved(*FSelection);
  saved.Watch(AAtom->GetChild(TMathChildType::mctItem, AIndex));
  // The caret's new home is the argument after the one that goes, else the one before.
  TMathAtom* neighbour = AAtom->GetChild(TMathChildType::mctItem, AIndex + 1);
  // The neighbour is fetched before the removal shifts the indexes. Of three arguments, deleting 1
  // picks 2 and deleting 2 picks 1; a sole argument has none, so the caret goes before the atom's
  // base.
  if (!neighbour && AIndex > 0) neighbour = AAtom->GetChild(TMathChildType::mctItem, AIndex - 1);
  TUndoActionGuard guard(*this, TMathUndoType::mutDelete);
  if (!DoRemoveChild(AAtom, TMathChildType::mctItem, AIndex)) return false;
  UpdateStops(AAtom);
  saved.Restore(*FSelection,
                neighbour ? Stop(neighbour, TStopType::stBeforeItem) : Stop(AAtom, TStopType::stBeforeBase));
  return true;
}

// ---- extracting ----

bool TMathEditDocument::ExtractBase(TMathAtom* AAtom) {
  if (!AAtom) return false;
  // Content made of several parts comes as a new row; a single part is the atom's own child.
  if (std::unique_ptr<TMathAtom> joined = AAtom->CreateExtractBase()) return ExtractPart(AAtom, joined.get());
  // The flag only receives an answer that is not used here: ExtractPart copies the part whether or
  // not it is a child.
  bool isChild = true;
  return ExtractPart(AAtom, AAtom->GetExtractBase(isChild));
}

// An empty slot gives nullptr, which ExtractPart refuses before opening an undo action.
bool TMathEditDocument::ExtractChild(TMathAtom* AAtom, TMathChildType AChildType, int32_t AIndex) {
  if (!AAtom) return false;
  return ExtractPart(AAtom, AAtom->GetChild(AChildType, AIndex));
}

// AAtom must not be null; both callers check it. The result is either the part's content spliced
// into the surrounding list or one atom put in AAtom's place.
bool TMathEditDocument::ExtractPart(TMathAtom* AAtom, const TMathAtom* APart) {
  TMathAtom* owner = AAtom->GetOwner();
  if (!APart || !owner) return false;
  TUndoActionGuard guard(*this, TMathUndoType::mutReplace);
  // The part stays with the atom (and so with the undo record that takes the atom); its
  // place is taken by a copy.
  std::unique_ptr<TMathAtom> part = TMathAtom::CloneWithoutOwner(APart);
  AAtom->TransferRootProperties(*part);
  int32_t index = -1;
  TMathAtomList* list = OwnerList(AAtom, index);
  // Splicing needs a list around the atom and no scripts on it, since several loose items could
  // not carry them.
  if (list && !AAtom->HaveScripts() && (part->IsAtomList() || part->IsPlaceholder())) {
    // The part's content goes into the list in the atom's place.
    TMathAtomArray items;
    // A placeholder that is not a list leaves the items empty, as does a list holding only a
    // placeholder: the atom then simply disappears.
    if (auto* content = dynamic_cast<TMathAtomList*>(part.get())) {
      items = content->ExtractAllAtoms(false, false);
      content->TransferRootPropertiesToAtoms(items);
      if (items.size() == 1 && items.front()->IsPlaceholder()) items.clear();
    }
    // From here on content must not be used, as it pointed into the part; the items were already
    // taken out.
    part.reset();
    // Deleting first leaves the index pointing at the gap, so the new items go in at the same
    // number.
    DoDeleteItems(list, index, 1);
    // The raw pointer is taken before the array is moved away; it marks where the caret goes, and
    // a failed insertion clears it.
    TMathAtom* first = items.empty() ? nullptr : items.front().get();
    if (first && !DoInsertItems(list, index, std::move(items))) first = nullptr;
    UpdateStops(list);
    // With nothing inserted the caret goes after the item before the gap, else before the item now
    // at index 0, else to the base of the emptied list.
    if (first)
      FSelection->SetPosition(Stop(first, TStopType::stBeforeItem));
    else if (index >= 1)
      FSelection->SetPosition(Stop(list->Item(index - 1), TStopType::stAfterItem));
    else if (index < list->Count())
      FSelection->SetPosition(Stop(list->Item(index), TStopType::stBeforeItem));
    else
      FSelection->SetPosition(Stop(list, TStopType::stBeforeBase));
    return true;
  }
  // The slots are bit sets, so a common bit means a clash: two superscripts need the group, a
  // subscript on one and a superscript on the other do not.
  if (part->ScriptSlots() & AAtom->ScriptSlots()) {
    // The part and the atom each have a script in the same slot: the part goes into a group
    // that takes the atom's scripts, and keeps its own.
    auto group = std::make_unique<TMathAtomList>();
    group->AddAtom(std::move(part));
    part = std::move(group);
  }
  // Ownership moves into DoReplaceAtom, so the pointer for the caret is kept beforehand.
  TMathAtom* replacement = part.get();
  if (!DoReplaceAtom(owner, AAtom, AAtom->HaveScripts(), std::move(part))) return false;
  UpdateStops(replacement);
  FSelection->SetPosition(Stop(replacement, TStopType::stBeforeBase));
  return true;
}

}  // namespace formulant
