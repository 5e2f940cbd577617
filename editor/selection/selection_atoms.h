// Small tree questions the selection asks about list items: how many items a list has, the
// item at an index, and where an atom stands in the list that holds it.
#pragma once

#include <cstdint>

#include "atoms/core/math_atom.h"

namespace formulant::selection_atoms {

inline int32_t ItemCount(const TMathAtom* AList) {
  return AList && AList->IsAtomList() ? AList->GetChildCount(TMathChildType::mctItem) : 0;
}

inline TMathAtom* ItemAt(const TMathAtom* AList, int32_t AIndex) {
  return AList && AList->IsAtomList() ? AList->GetChild(TMathChildType::mctItem, AIndex) : nullptr;
}

// The index of AAtom among the items of AList; -1 when it is none of them (a script of the
// list, say).
inline int32_t IndexIn(const TMathAtom* AList, const TMathAtom* AAtom) {
  if (!AList || !AAtom || !AList->IsAtomList() || AAtom->GetOwner() != AList) return -1;
  return AList->GetChildPos(AAtom).X;
}

// The index of AAtom in the list that holds it as an item; -1 when it is not a list item.
inline int32_t IndexInOwner(const TMathAtom* AAtom) { return AAtom ? IndexIn(AAtom->GetOwner(), AAtom) : -1; }

}  // namespace formulant::selection_atoms
