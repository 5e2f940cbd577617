/*
 * Copies the flag and value bytes of each root property between an atom and its look; the array
 * index serves as the enum value, so both loops must run over the same order.
 */
#include "editor/undo/atom_look.h"

#include "atoms/core/math_atom.h"

namespace formulant {

TMathAtomLook TMathAtomLook::Of(const TMathAtom& AAtom) {
  TMathAtomLook look;
  for (size_t i = 0; i < look.Entries.size(); ++i)
    AAtom.GetRootProperty(static_cast<TMathAtomRootProperty>(i), look.Entries[i].UseParent, look.Entries[i].Value);
  return look;
}

void TMathAtomLook::ApplyTo(TMathAtom& AAtom) const {
  const TRootPropertyParts both = BothRootPropertyParts();
  for (size_t i = 0; i < Entries.size(); ++i)
    AAtom.SetRootProperty(static_cast<TMathAtomRootProperty>(i), Entries[i].UseParent, both, Entries[i].Value);
}

}  // namespace formulant
