// Byte images and comparisons shared by the property commands.
#pragma once

#include <cstdint>

#include "atoms/core/atom_properties.h"
#include "atoms/core/math_atom.h"
#include "editor/properties/property_records.h"
#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "foundations/units/tex_size.h"

namespace formulant {

// A size alone (16 bytes).
TBytes TeXSizeBytes(const TTeXSize& ASize);
// A one-byte type followed by a size (17 bytes): the raise and move values.
TBytes TypeAndSizeBytes(const TBytes& AType, const TTeXSize& ASize);
// A two-part line colour (5 bytes): the flag that says to follow the text or parent colour,
// then the colour.
TBytes LineColorBytes(bool AFlag, TColor AColor);
// A box's sides (2 bytes, bit i for side i).
TBytes BoxedSidesBytes(TBoxedSides ASides);

// The part of a two-part line colour to write: 1 the flag alone, 2 the colour alone, 0 both
// (also when neither is asked for).
int32_t LineColorParts(bool ASetParent, bool ASetColor);

// The record an atom holds now, read through its byte image.
template <typename Record>
Record CurrentRecord(const TMathAtom* AAtom, TMathAtomSimpleProperty AProperty) {
  TBytes bytes;
  AAtom->GetSimpleProperty(AProperty, 0, bytes);
  return Record::FromBytes(bytes);
}

// The sizing part of a delimiter record.
TDelimSizeRecord SizePart(const TDelimPropRecord& ARecord);

// Whether the requested sizing counts as a change: another sizing kind; or a custom sizing
// with another named size; or a custom named size with another custom value.
bool DelimiterSizeDiffers(const TDelimSizeRecord& ACurrent, const TDelimSizeRecord& ARequested);

}  // namespace formulant
