// What the caret and the selection point at: the caret's place on the screen, the structure
// to outline around it, and the atoms the property and structure commands apply to.
#include "atoms/kinds/placeholder/placeholder.h"
#include "editor/selection/math_selection.h"
#include "editor/selection/selection_atoms.h"

namespace formulant {

using selection_atoms::IndexInOwner;
using selection_atoms::ItemAt;
using selection_atoms::ItemCount;

namespace {

bool IsVisiblePlaceholder(const TMathAtom* AAtom) {
  const auto* placeholder = dynamic_cast<const TMathPlaceholderAtom*>(AAtom);
  return placeholder && placeholder->IsVisible(true);
}

// Not the plain opposite of IsVisiblePlaceholder: both answer false for null and for an atom that
// is no placeholder.
bool IsHiddenPlaceholder(const TMathAtom* AAtom) {
  const auto* placeholder = dynamic_cast<const TMathPlaceholderAtom*>(AAtom);
  return placeholder && !placeholder->IsVisible(true);
}

}  // namespace

// ---- caret ----

TPoint TMathSelection::GetPoint(bool AStart, bool& AIsVisiblePlaceholder) {
  AIsVisiblePlaceholder = false;
  const TStopProperties stop = ToPosition(AStart, false);
  if (!stop.Atom) return {0, 0};
  if (IsVisiblePlaceholder(stop.Atom)) {
    using T = TStopType;
    // The flag is for a caret that stands on the placeholder itself. A base stop always does; an
    // item stop does only without scripts, because with them the item reaches beyond the base.
    const bool atBase = stop.StopType == T::stBeforeBase || stop.StopType == T::stAfterBase;
    const bool atItem = stop.StopType == T::stBeforeItem || stop.StopType == T::stAfterItem;
    AIsVisiblePlaceholder = atBase || (atItem && !stop.Atom->HaveScripts());
  }
  return stop.Atom->GetEditInfo()->GetStopPoint(stop.StopType, stop.Index);
}

// Null means there is nothing to outline. ABaseOnly is cleared first, so each early return leaves
// it false.
TMathAtom* TMathSelection::GetHightlightAtom(bool AStart, bool& ABaseOnly) {
  ABaseOnly = false;
  const TStopProperties stop = ToPosition(AStart, false);
  TMathAtom* atom = stop.Atom;
  if (!atom) return nullptr;
  if (IsHiddenPlaceholder(atom)) return nullptr;
  using T = TStopType;
  const bool atBase =
      stop.StopType == T::stBeforeBase || stop.StopType == T::stInsideBase || stop.StopType == T::stAfterBase;
  // This must come before the owner checks: a scripted atom gets its base outlined even when it
  // stands directly in the root list.
  if (atom->HaveScripts() && atBase) {
    ABaseOnly = true;
    return atom;
  }
  TMathAtom* owner = atom->GetOwner();
  if (stop.IsInside()) {
    ABaseOnly = owner && owner->HaveScripts();
    return atom;
  }
  const TMathAtom* root = &FDocument->List();
  // An ordinary item of the root list gets no outline, as that would frame the whole formula. A
  // list inside the root list passes this test but still ends in null at the last return.
  if (!owner || (owner == root && !atom->IsAtomList())) return nullptr;
  // For an ordinary item the structure around the caret is its list, so the list is outlined,
  // without its scripts if it has any.
  if (IndexInOwner(atom) >= 0 && !atom->IsAtomList()) {
    ABaseOnly = owner->HaveScripts();
    return owner;
  }
  return owner == root ? nullptr : atom;
}

// ---- selected atoms ----

TMathAtom* TMathSelection::GetSelectedAtom(bool& ASelected, bool& AFullSelected) {
  // Both flags stay false without a selection, where the caret's atom is returned, and also for a
  // selection that covers nothing, where the result is null.
  ASelected = false;
  AFullSelected = false;
  if (!IsSelection()) return ToPosition(true, false).Atom;
  const TSelectionProperties sel = GetSelectionProperties();
  switch (sel.SelectionType) {
    case TSelectionType::stItemsInList:
      ASelected = true;
      // A run of one item answers with the item, a longer run with the list that holds it. In a
      // list of 4 items the run 0..3 counts as fully selected, while 1..2 returns the same list
      // with AFullSelected false.
      if (sel.StartIndex == sel.EndIndex) {
        AFullSelected = true;
        return ItemAt(sel.Atom, sel.StartIndex);
      }
      AFullSelected = sel.StartIndex == 0 && sel.EndIndex == ItemCount(sel.Atom) - 1;
      return sel.Atom;
    // AFullSelected stays false here, since characters or a base are only a part of the atom that
    // is returned.
    case TSelectionType::stCharsInBase:
    case TSelectionType::stBase:
      ASelected = true;
      return sel.Atom;
    case TSelectionType::stItem:
      ASelected = true;
      AFullSelected = true;
      return sel.Atom;
    case TSelectionType::stNone:
      break;
  }
  return nullptr;
}

TMathAtom* TMathSelection::GetSelectedAtom() {
  bool selected = false;
  bool full = false;
  return GetSelectedAtom(selected, full);
}

// The search starts at the selected atom itself and climbs through its owners, so the innermost
// atom with scripts wins.
TMathAtom* TMathSelection::GetSelectedAtomWithScripts() {
  for (TMathAtom* atom = GetSelectedAtom(); atom; atom = atom->GetOwner())
    if (atom->HaveScripts()) return atom;
  return nullptr;
}

// Climbs from the selected atom to the nearest one AIsClass accepts. ACoord then tells through
// which child the climb arrived, so a caller can learn where in a structure the selection sits; it
// is {-1, -1} when nothing matches.
TMathAtom* TMathSelection::GetSelectedAtomByClass(const std::function<bool(const TMathAtom*)>& AIsClass,
                                                  TPoint& ACoord) {
  TMathAtom* below = nullptr;
  for (TMathAtom* atom = GetSelectedAtom(); atom; below = atom, atom = atom->GetOwner()) {
    if (!AIsClass(atom)) continue;
    // below is null only when the selected atom itself matches; there is no child to locate then,
    // and the atom is passed to its own GetChildPos.
    const TMathChildPos pos = atom->GetChildPos(below ? below : atom);
    ACoord = {pos.X, pos.Y};
    return atom;
  }
  ACoord = {-1, -1};
  return nullptr;
}

// The unnamed number is ignored; having the property is enough to match.
TMathAtom* TMathSelection::GetSelectedAtomByProperty(TMathAtomSimpleProperty AProperty, int32_t, TPoint& ACoord) {
  return GetSelectedAtomByClass([AProperty](const TMathAtom* a) { return a->HasSimpleProperty(AProperty); }, ACoord);
}

// AAtom2 is filled only for a caret between two items. With a selection it stays null, and a run
// of several items leaves AAtom null as well.
void TMathSelection::GetSelectedSimpleAtoms(TMathAtom*& AAtom, TMathAtom*& AAtom2) {
  AAtom = nullptr;
  AAtom2 = nullptr;
  if (IsSelection()) {
    const TSelectionProperties sel = GetSelectionProperties();
    switch (sel.SelectionType) {
      case TSelectionType::stCharsInBase:
      case TSelectionType::stBase:
      case TSelectionType::stItem:
        AAtom = sel.Atom;
        break;
      case TSelectionType::stItemsInList:
        if (sel.StartIndex == sel.EndIndex) AAtom = ItemAt(sel.Atom, sel.StartIndex);
        break;
      case TSelectionType::stNone:
        break;
    }
    return;
  }
  const TStopProperties stop = ToPosition(true, false);
  AAtom = stop.Atom;
  // IndexInOwner answers -1 for a null atom too, so this one test covers both a caret without an
  // atom and an atom that is no list item.
  const int32_t index = IndexInOwner(AAtom);
  if (index < 0) return;
  // The caret touches the items on both sides: before item 3 it gives items 3 and 2, after item 3
  // it gives items 3 and 4. Before item 0 there is no left neighbour and AAtom2 stays null.
  if (stop.StopType == TStopType::stBeforeItem && index >= 1) AAtom2 = ItemAt(AAtom->GetOwner(), index - 1);
  else if (stop.StopType == TStopType::stAfterItem) AAtom2 = ItemAt(AAtom->GetOwner(), index + 1);
}

// The atom that owns the caret stop is asked first, so it wins when both neighbours match.
TMathAtom* TMathSelection::GetSimpleSelectedAtomByClass(const std::function<bool(const TMathAtom*)>& AIsClass) {
  TMathAtom* atom = nullptr;
  TMathAtom* atom2 = nullptr;
  GetSelectedSimpleAtoms(atom, atom2);
  if (atom && AIsClass(atom)) return atom;
  if (atom2 && AIsClass(atom2)) return atom2;
  return nullptr;
}

// AApplyToCurrentAtom counts only without a selection; when it is false, the answer for a bare
// caret is false whatever the atom has.
bool TMathSelection::HaveProperty(bool AApplyToCurrentAtom, TMathAtomSimpleProperty AProperty, int32_t) {
  const auto has = [AProperty](TMathAtom* a) { return a->HasSimpleProperty(AProperty); };
  if (!IsSelection()) {
    TMathAtom* atom = ToPosition(true, false).Atom;
    return AApplyToCurrentAtom && atom && has(atom);
  }
  const TSelectionProperties sel = GetSelectionProperties();
  switch (sel.SelectionType) {
    case TSelectionType::stItemsInList:
      // EndIndex is inclusive for items. One atom with the property anywhere in the run is enough,
      // and the loop ends there.
      for (int32_t i = sel.StartIndex; i <= sel.EndIndex; ++i)
        if (TMathAtom* item = ItemAt(sel.Atom, i); item && item->IterateAtoms(has)) return true;
      return false;
    // Only the atom itself is asked here, not the atoms inside it or its scripts, unlike the walk
    // for a whole atom below.
    case TSelectionType::stCharsInBase:
    case TSelectionType::stBase:
      return has(sel.Atom);
    case TSelectionType::stItem:
      return sel.Atom->IterateAtoms(has);
    case TSelectionType::stNone:
      break;
  }
  return false;
}

// AIterator ends the walk by returning true. A bare caret offers its atom alone, without
// descendants, and only if AIterateNoSelection is set.
void TMathSelection::IterateSelection(bool AIterateNoSelection, const TIterateAtomsProc& AIterator) {
  if (!IsSelection()) {
    if (!AIterateNoSelection) return;
    if (TMathAtom* atom = ToPosition(true, false).Atom) AIterator(atom);
    return;
  }
  const TSelectionProperties sel = GetSelectionProperties();
  switch (sel.SelectionType) {
    case TSelectionType::stItemsInList:
      // The true result has to end this loop as well; otherwise a search would go on into the next
      // item and could overwrite what it found.
      for (int32_t i = sel.StartIndex; i <= sel.EndIndex; ++i)
        if (TMathAtom* item = ItemAt(sel.Atom, i); item && item->IterateAtoms(AIterator)) return;
      return;
    case TSelectionType::stCharsInBase:
    case TSelectionType::stBase:
      AIterator(sel.Atom);
      return;
    case TSelectionType::stItem:
      sel.Atom->IterateAtoms(AIterator);
      return;
    case TSelectionType::stNone:
      return;
  }
}

}  // namespace formulant
