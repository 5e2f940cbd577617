/*
 * Carries a kern's one value, its TeX size, through creation, the simple-property bytes and the
 * native stream. Property calls answer for mspKernSize themselves and pass other properties on to
 * TMathAtom. In the stream the base data comes first and the size follows, and storing, loading
 * and measuring must keep to that layout.
 */
#include "atoms/kinds/kern/kern.h"

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "foundations/units/mathml_size.h"

namespace formulant {

void RegisterMathKernAtomClass() { RegisterAtomClass(TMathKernAtom::kClassTag, &CreateAtomOfKind<TMathKernAtom>); }

std::unique_ptr<TMathKernAtom> TMathKernAtom::CreateAtom(TMathAtom* AOwner, const TTeXSize& ASize) {
  return CreateWithFields(AOwner, {.FSize = ASize});
}

TMathAtomClass TMathKernAtom::GetAtomClass(int) const { return TMathAtomClass::macSpace; }

bool TMathKernAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspKernSize || TMathAtom::HasSimpleProperty(AProperty);
}

void TMathKernAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != TMathAtomSimpleProperty::mspKernSize) return TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  // AppendTeXSizeBytes adds to the end, so the caller's old bytes go first and the value holds
  // just one record.
  AValue.clear();
  AppendTeXSizeBytes(AValue, FSize);
}

void TMathKernAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != TMathAtomSimpleProperty::mspKernSize) return TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  // AIndex plays no part, as a kern has a single size.
  FSize = ReadTeXSizeBytes(AValue, 0);
}

void TMathKernAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  FSize.StoreData(AWriter);
}

uint16_t TMathKernAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  FSize.LoadData(AReader);
  return version;
}

size_t TMathKernAtom::SizeOfData() const { return TMathAtom::SizeOfData() + static_cast<size_t>(FSize.SizeOfData()); }

}  // namespace formulant
