// The look of one atom as its root properties give it: each property's Parent flag and value
// bytes. The undo records of grouping and wrapping keep the look their items had, so that
// putting the items back restores them byte for byte (moving items into or out of a list
// hands root properties between the list and the items).
#pragma once

#include <array>

#include "atoms/core/atom_properties.h"

namespace formulant {

class TMathAtom;

// Both halves of a root property: the Parent flag and the value.
inline TRootPropertyParts BothRootPropertyParts() {
  TRootPropertyParts parts;
  parts.Include(TRootPropertyPart::rppUseParent);
  parts.Include(TRootPropertyPart::rppValue);
  return parts;
}

struct TMathAtomLook {
  struct TEntry {
    bool UseParent = true;
    TBytes Value;
  };
  std::array<TEntry, EnumCount(TMathAtomRootProperty::mrtStatusLine)> Entries;

  static TMathAtomLook Of(const TMathAtom& AAtom);
  // Sets every root property of AAtom to the kept state.
  void ApplyTo(TMathAtom& AAtom) const;
};

}  // namespace formulant
