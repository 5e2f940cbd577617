// The spacing class of a fence character ("|", "\|") that stands between its neighbours.
#pragma once

#include "foundations/core/math_base.h"

namespace formulant {

// The class by which an atom's edge is spaced from its neighbour, given the class the atom
// answers for that edge. A fence character that no \left, \middle or \right made a stretched
// delimiter of (those answer the opening, relation or closing class) is an ordinary symbol
// between its neighbours, as TeX reads a bare "|": "|x|=1" is spaced like "\lvert x\rvert=1".
// The separators of a fenced atom keep their class: they are that fence's own delimiters.
constexpr TMathAtomClass SpacedEdgeClass(TMathAtomClass AClass) {
  return AClass == TMathAtomClass::macFence ? TMathAtomClass::macOrd : AClass;
}

}  // namespace formulant
