// A copy of an atom that stands in its place while a writer writes it.
#pragma once

#include <memory>

#include "atoms/core/math_atom.h"

namespace formulant {

// A copy of AAtom (its own class, scripts and properties) that names AAtom's owner as its own
// without being held by it: it inherits what AAtom inherits, and neither AAtom nor its owner
// changes. A writer writes such a copy in AAtom's place where the copy carries something AAtom
// does not (a link lent by its holder), so that an export writes nothing into the formula.
inline std::unique_ptr<TMathAtom> StandInFor(const TMathAtom& AAtom) {
  std::unique_ptr<TMathAtom> copy = AAtom.NewInstance(AAtom.GetOwner());
  copy->Assign(AAtom);
  return copy;
}

}  // namespace formulant
