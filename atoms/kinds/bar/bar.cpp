#include "atoms/kinds/bar/bar.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_export.h"
#include "atoms/core/atom_stream.h"

namespace formulant {

void RegisterMathBarAtomClass() { RegisterAtomClass(TMathBarAtom::kClassTag, &CreateAtomOfKind<TMathBarAtom>); }

namespace {

// Plain and cramped styles alternate: setting the lowest bit of the ordinal cramps.
TMathStyle Cramped(TMathStyle AStyle) { return static_cast<TMathStyle>(static_cast<uint8_t>(AStyle) | 1); }

}  // namespace

TMathBarAtom::TMathBarAtom(TMathAtom* AOwner) : TMathBaseAtom(AOwner) {}

std::unique_ptr<TMathBarAtom> TMathBarAtom::CreateAtom(TMathAtom* AOwner, TBarType ABarType) {
  auto atom = std::make_unique<TMathBarAtom>(AOwner);
  atom->FBarType = ABarType;
  return atom;
}

std::unique_ptr<TMathAtom> TMathBarAtom::NewInstance(TMathAtom* AOwner) const { return std::make_unique<TMathBarAtom>(AOwner); }

void TMathBarAtom::DoAssign(const TMathAtom& ASource) {
  TMathBaseAtom::DoAssign(ASource);
  if (const auto* source = dynamic_cast<const TMathBarAtom*>(&ASource)) SetBarType(source->FBarType);
}

void TMathBarAtom::SetBarType(TBarType AValue) {
  FBarType = AValue;
  // The base may have cached the style of the other kind of bar.
  if (FBase) FBase->ResetStyle();
}

TMathStyle TMathBarAtom::GetChildStyle(const TMathAtom* AChild) const {
  if (AChild && AChild == FBase.get() && FBarType == TBarType::btOverbar) return Cramped(GetStyle());
  return TMathBaseAtom::GetChildStyle(AChild);
}

// ---- simple properties ----

bool TMathBarAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspBarType || TMathBaseAtom::HasSimpleProperty(AProperty);
}

void TMathBarAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != TMathAtomSimpleProperty::mspBarType) return TMathBaseAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  AValue = EnumToBytes(FBarType);
}

void TMathBarAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != TMathAtomSimpleProperty::mspBarType) return TMathBaseAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  SetBarType(BytesToEnum(AValue, TBarType::btUnderbar));
}

// ---- native stream ----

void TMathBarAtom::StoreData(TMathWriter& AWriter) const {
  TMathBaseAtom::StoreData(AWriter);
  AWriter.WriteEnum(FBarType);
}

uint16_t TMathBarAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathBaseAtom::LoadData(AReader);
  SetBarType(AReader.ReadEnum(TBarType::btUnderbar));
  return version;
}

size_t TMathBarAtom::SizeOfData() const { return TMathBaseAtom::SizeOfData() + 1; }

}  // namespace formulant
