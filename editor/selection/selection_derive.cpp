// Which part of the formula two caret stops select: the deepest structure that holds both,
// as a run of list items, characters of a base text, a base or a whole atom.
#include <cstddef>

#include "editor/selection/math_selection.h"
#include "editor/selection/selection_atoms.h"

namespace formulant {

using selection_atoms::IndexIn;
using selection_atoms::IndexInOwner;
using selection_atoms::ItemCount;

namespace {

using SP = TSelectionProperties;
using ST = TSelectionType;

// A whole atom as a selection: the one item of its list, every item of the root list, or
// the atom itself where it is no list item (a part of a structure).
SP WidenItem(TMathAtom* AAtom) {
  const int32_t index = IndexInOwner(AAtom);
  if (index >= 0) return SP::Create(AAtom->GetOwner(), ST::stItemsInList, index, index);
  if (AAtom->IsAtomList() && !AAtom->GetOwner()) {
    const int32_t count = ItemCount(AAtom);
    if (count == 0) return {};
    return SP::Create(AAtom, ST::stItemsInList, 0, count - 1);
  }
  return SP::Create(AAtom, ST::stItem, 0, 0);
}

// Both stops on one atom.
SP DeriveInAtom(TMathAtom* AAtom, const TStopProperties& S, const TStopProperties& E) {
  const bool startInside = S.StopType == TStopType::stInsideBase;
  const bool endInside = E.StopType == TStopType::stInsideBase;
  if (S.StartBase() && E.EndBase())
    return AAtom->HaveScripts() ? SP::Create(AAtom, ST::stBase, 0, 0) : WidenItem(AAtom);
  if (!S.StartBase() && !startInside) return WidenItem(AAtom);
  if (!E.EndBase() && !endInside) return WidenItem(AAtom);
  SP result = SP::Create(AAtom, ST::stCharsInBase, startInside ? S.Index : 0, 0);
  if (endInside) {
    result.EndIndex = E.Index;
  } else {
    TCustomMathEditInfo* info = AAtom->GetEditInfo();
    result.EndIndex = info->HasInsideStops() ? info->GetBaseStops() : 1;
  }
  return result;
}

}  // namespace

TSelectionProperties TMathSelection::CalcSelectionProperties(const TStopProperties& AStartStop,
                                                             const TStopProperties& AEndStop) {
  const TStopProperties S = AStartStop;
  TStopProperties E = AEndStop;
  E.EndNormalize();
  if (!S.Atom || !E.Atom || S.IsEqual(E)) return {};
  if (S.Atom == E.Atom) return DeriveInAtom(S.Atom, S, E);

  const std::vector<TMathAtom*> OS = S.Atom->GetOwners();
  const std::vector<TMathAtom*> OE = E.Atom->GetOwners();
  if (OS.front() != OE.front()) return {};  // not one tree
  size_t k = 0;
  while (k + 1 < OS.size() && k + 1 < OE.size() && OS[k + 1] == OE[k + 1]) ++k;
  TMathAtom* C = OS[k];
  const bool startBelow = k + 1 < OS.size();
  const bool endBelow = k + 1 < OE.size();
  const int32_t count = ItemCount(C);

  if (startBelow && endBelow) {
    if (C->IsAtomList()) {
      int32_t s = IndexIn(C, OS[k + 1]);
      int32_t e = IndexIn(C, OE[k + 1]);
      if (s >= 0 && e >= 0) {
        if (S.EndItemInList(C)) ++s;
        if (E.StartItemInList(C)) --e;
        if (e >= s) return SP::Create(C, ST::stItemsInList, s, e);
        // The end of one item and the start of the next: the two stops stand at one place
        // between two groups, and nothing lies between them.
        if (e == s - 1) return {};
      }
    }
    const int32_t index = IndexInOwner(C);
    if (index >= 0) return SP::Create(C->GetOwner(), ST::stItemsInList, index, index);
    return SP::Create(C, ST::stItem, 0, 0);
  }

  // One chain ends at C: C is the atom of one of the stops and holds the other.
  if (C->IsAtomList() && C == S.Atom && S.StartBase() && endBelow) {
    const int32_t index = IndexIn(C, OE[k + 1]);
    if (index < 0) return SP::Create(C, ST::stItem, 0, 0);
    const int32_t e = E.StartItemInList(C) ? index - 1 : index;
    // The list's start and the start of its first item are one place.
    if (e < 0) return {};
    return SP::Create(C, ST::stItemsInList, 0, e);
  }
  if (C->IsAtomList() && C == E.Atom && E.EndBase() && startBelow) {
    int32_t s = IndexIn(C, OS[k + 1]);
    if (s >= 0 && s < count - 1 && S.EndItemInList(C)) ++s;
    if (s >= 0) return SP::Create(C, ST::stItemsInList, s, count - 1);
  }
  return WidenItem(C);
}

}  // namespace formulant
