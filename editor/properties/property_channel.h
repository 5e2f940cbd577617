// The one channel through which the property commands change an atom: every kind-specific
// property travels as its byte image (TMathAtom::GetSimpleProperty / SetSimpleProperty), so
// that a single undo record kind serves them all.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "atoms/core/atom_properties.h"
#include "atoms/core/math_atom.h"

namespace formulant {

class TMathEditDocument;

// One write of a property command: the property, its new byte image, whether the command's
// own test found it different from the atom's value, the part of a two-part value (0 the
// whole value, 1 the flag, 2 the colour) and the matrix row or column (else 0).
struct TSimplePropertyWrite {
  TMathAtomSimpleProperty Property;
  TBytes Value;
  bool Differs = true;
  int32_t Parts = 0;
  int32_t Index = 0;
};

// The atom has the property (a matrix: at the row or column AIndex).
bool AtomHasSimpleProperty(const TMathAtom* AAtom, TMathAtomSimpleProperty AProperty, int32_t AIndex = 0);
// The atom has the property and its current bytes differ from AValue.
bool SimplePropertyDiffers(const TMathAtom* AAtom, TMathAtomSimpleProperty AProperty, const TBytes& AValue,
                           int32_t AIndex = 0);
// A write whose difference is the byte-wise one.
TSimplePropertyWrite ByteWrite(const TMathAtom* AAtom, TMathAtomSimpleProperty AProperty, TBytes AValue,
                               int32_t AIndex = 0);

// Performs, in order, every write that differs and whose property the atom has, all in one
// mutChangeProperty action. When none qualifies no action is opened and the result is
// false; otherwise true.
bool ChangeSimpleProperties(TMathEditDocument& ADocument, TMathAtom* AAtom,
                            std::initializer_list<TSimplePropertyWrite> AWrites);

}  // namespace formulant
