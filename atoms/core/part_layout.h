// Small helpers shared by the layouts that stack parts over and under a middle (accents,
// stretch stacks, sets): alignment of a narrower box inside a wider one.
#pragma once

#include <algorithm>
#include <cstdint>

#include "atoms/core/math_atom.h"
#include "foundations/units/rect.h"

namespace formulant {

// How far a box moves right inside ARoom more pixels by AAtom's own alignment: the default
// and centre alignments split the room (truncated), right takes all of it, left none.
inline int32_t PartAlignShift(const TMathAtom* AAtom, int32_t ARoom) {
  switch (AAtom->GetAlign()) {
    case TAtomAlign::aaLeft: return 0;
    case TAtomAlign::aaRight: return ARoom;
    default: return ARoom / 2;
  }
}

}  // namespace formulant
