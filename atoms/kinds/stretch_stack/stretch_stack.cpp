/*
 * Holds the data of a stack made of one stretched character and two optional parts. The character
 * is the only field added here; the parts and their loading and storing come from the base class.
 * It can be changed as a simple property or by reading a native record. StoreData, LoadData and
 * SizeOfData describe the same record, base data, character, then parts, and have to be changed
 * together.
 */
#include "atoms/kinds/stretch_stack/stretch_stack.h"

#include <utility>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/stretch_stack/stretch_stack_layout.h"

namespace formulant {

void RegisterMathStretchStackAtomClass() {
  RegisterAtomClass(TMathStretchStackAtom::kClassTag, &CreateAtomOfKind<TMathStretchStackAtom>);
}

TMathStretchStackAtom::TMathStretchStackAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

std::unique_ptr<TMathStretchStackAtom> TMathStretchStackAtom::CreateAtom(TMathAtom* AOwner, uint32_t AStretchChar) {
  return CreateWithFields(AOwner, {.FStretchChar = AStretchChar});
}

// ---- parts ----

TMathAtom* TMathStretchStackAtom::GetSubAtom(int32_t AIndex) const {
  // The stack keeps ownership of the part. Null can mean a missing part as well as a wrong index.
  switch (AIndex) {
    case 0: return FOver.get();
    case 1: return FUnder.get();
    default: return nullptr;
  }
}

// ---- overrides ----

TMathAtomClass TMathStretchStackAtom::GetAtomClass(int) const { return TMathAtomClass::macRel; }

// A true result from AProc ends the walk, so the under slot is then not visited, and the result is
// handed on to the caller.
bool TMathStretchStackAtom::ForEachChildSlot(TMathChildSlotProc AProc) {
  return AProc(FOver, {{0}, TMathSlotNormalize::msnOptional, TMathChildType::mctOver}) ||
         AProc(FUnder, {{1}, TMathSlotNormalize::msnOptional, TMathChildType::mctUnder});
}

// ---- simple properties ----

bool TMathStretchStackAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspChar || TMathAtom::HasSimpleProperty(AProperty);
}

void TMathStretchStackAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != TMathAtomSimpleProperty::mspChar) return TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  AValue = CodePointToBytes(FStretchChar);
}

void TMathStretchStackAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != TMathAtomSimpleProperty::mspChar) return TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  FStretchChar = BytesToCodePoint(AValue);
}

// ---- native stream ----

void TMathStretchStackAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  AWriter.WriteUInt32(FStretchChar);
  StoreParts(AWriter);
}

uint16_t TMathStretchStackAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  // Everything is read aside and taken over only when the whole record is there.
  const uint32_t stretchChar = ReadCodePoint(AReader);
  TLoadedParts parts = LoadParts(AReader);
  FStretchChar = stretchChar;
  TakeParts(std::move(parts));
  return version;
}

// The 4 is the character's 32-bit integer: 20 bytes of base data and 30 of parts make 54.
size_t TMathStretchStackAtom::SizeOfData() const {
  return TMathAtom::SizeOfData() + 4 + SizeOfParts();
}

}  // namespace formulant
