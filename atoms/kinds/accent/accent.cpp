/*
 * Holds the accent atom's two own values, the accent's code point and its stretching, and answers
 * questions about them through symbol tables. The same two values pass in and out in two ways, as
 * single properties and as the atom's stored record, and both leave to the base atom what is not
 * theirs. The record is the base's part followed by four bytes and one, so StoreData, LoadData and
 * SizeOfData must be changed together.
 */
#include "atoms/kinds/accent/accent.h"

#include "atoms/kinds/accent/accent_layout.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "foundations/tables/math_symbol_lookup.h"

namespace formulant {

void RegisterMathAccentAtomClass() { RegisterAtomClass(TMathAccentAtom::kClassTag, &CreateAtomOfKind<TMathAccentAtom>); }

namespace {

// Plain and cramped styles alternate: setting the lowest bit of the ordinal cramps.
TMathStyle Cramped(TMathStyle AStyle) { return static_cast<TMathStyle>(static_cast<uint8_t>(AStyle) | 1); }

}  // namespace

TMathAccentAtom::TMathAccentAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

std::unique_ptr<TMathAccentAtom> TMathAccentAtom::CreateAtom(TMathAtom* AOwner, uint32_t AAccent) {
  return CreateWithFields(AOwner, {.FAccent = AAccent});
}

bool TMathAccentAtom::IsHorzBracketAccent() const { return IsHorzBracketChar(FAccent); }

bool TMathAccentAtom::IsUnderAccent() const { return IsBelowCombiningMark(FAccent); }

uint32_t TMathAccentAtom::UnderMarkLimit() const {
  if (!IsUnderAccent() || IsHorzBracketAccent()) return 0;
  // The lookup hands back its argument when it knows no spacing form, so an unchanged code point
  // becomes 0, while U+20EF gives U+2192.
  const uint32_t spacing = CombiningToSpacingAccent(FAccent);
  return spacing == FAccent ? 0 : spacing;
}

TMathStyle TMathAccentAtom::GetChildStyle(const TMathAtom* AChild) const {
  // Only the base is cramped; a null child goes to the base class, even when the atom has no base.
  // A style that is cramped already stays as it is, since its lowest bit is set.
  if (AChild && AChild == FBase.get()) return Cramped(GetStyle());
  return TMathBaseAtom::GetChildStyle(AChild);
}

TMathLimitsPosition TMathAccentAtom::GetStaticLimitsPosition() const {
  if (IsHorzBracketAccent()) return TMathLimitsPosition::mlpOver;
  return TMathBaseAtom::GetStaticLimitsPosition();
}

// ---- simple properties ----

bool TMathAccentAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspChar || AProperty == TMathAtomSimpleProperty::mspStretch ||
         TMathBaseAtom::HasSimpleProperty(AProperty);
}

void TMathAccentAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspChar: AValue = CodePointToBytes(FAccent); return;
    case TMathAtomSimpleProperty::mspStretch: AValue = EnumToBytes(FStretch); return;
    default: TMathBaseAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  }
}

void TMathAccentAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspChar: FAccent = BytesToCodePoint(AValue); return;
    case TMathAtomSimpleProperty::mspStretch: FStretch = BytesToEnum(AValue, TMathStretchType::mstNoStretch); return;
    default: TMathBaseAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  }
}

// ---- native stream ----

void TMathAccentAtom::StoreData(TMathWriter& AWriter) const {
  TMathBaseAtom::StoreData(AWriter);
  AWriter.WriteUInt32(FAccent);
  AWriter.WriteEnum(FStretch);
}

uint16_t TMathAccentAtom::LoadData(TMathReader& AReader) {
  // The base atom's part stands first in the stream, so it must be read first; its version is
  // passed on, as the accent writes none of its own.
  const uint16_t version = TMathBaseAtom::LoadData(AReader);
  // Both fields are read before either changes.
  const uint32_t accent = ReadCodePoint(AReader);
  const TMathStretchType stretch = AReader.ReadEnum(TMathStretchType::mstNoStretch);
  FAccent = accent;
  FStretch = stretch;
  return version;
}

size_t TMathAccentAtom::SizeOfData() const { return TMathBaseAtom::SizeOfData() + 5; }

}  // namespace formulant
