#include "atoms/kinds/class_atoms/class_atoms.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"

namespace formulant {

using S = TMathAtomSimpleProperty;

void RegisterMathClassAtomClasses() {
  RegisterAtomClass(TMathSpecialClassAtom::kClassTag, &CreateAtomOfKind<TMathSpecialClassAtom>);
  RegisterAtomClass(TMathPhantomAtom::kClassTag, &CreateAtomOfKind<TMathPhantomAtom>);
  RegisterAtomClass(TMathSmashAtom::kClassTag, &CreateAtomOfKind<TMathSmashAtom>);
  RegisterAtomClass(TMathVCenterAtom::kClassTag, &CreateAtomOfKind<TMathVCenterAtom>);
  RegisterAtomClass(TMathOverlapAtom::kClassTag, &CreateAtomOfKind<TMathOverlapAtom>);
}

namespace {

bool IsDisplay(TMathStyle AStyle) { return AStyle == TMathStyle::msDisplayStyle || AStyle == TMathStyle::msDisplayStyleCramped; }

}  // namespace

// ---- special class ----

TMathSpecialClassAtom::TMathSpecialClassAtom(TMathAtom* AOwner, TMathAtomClass AAtomClass)
    : TMathBaseAtom(AOwner), FAtomClass(AAtomClass) {}

std::unique_ptr<TMathSpecialClassAtom> TMathSpecialClassAtom::CreateAtom(TMathAtom* AOwner, TMathAtomClass AAtomClass) {
  return std::make_unique<TMathSpecialClassAtom>(AOwner, AAtomClass);
}

std::unique_ptr<TMathAtom> TMathSpecialClassAtom::NewInstance(TMathAtom* AOwner) const {
  return std::make_unique<TMathSpecialClassAtom>(AOwner);
}

void TMathSpecialClassAtom::DoAssign(const TMathAtom& ASource) {
  TMathBaseAtom::DoAssign(ASource);
  if (const auto* source = dynamic_cast<const TMathSpecialClassAtom*>(&ASource)) FAtomClass = source->FAtomClass;
}

TMathAtomClass TMathSpecialClassAtom::GetAtomClass(int) const { return FAtomClass; }

TMathLimitsPosition TMathSpecialClassAtom::GetLimitsPosition() const {
  if (FAtomClass != TMathAtomClass::macOp) return TMathLimitsPosition::mlpAfter;
  if (FLimits != TMathLimitsPosition::mlpDefault) return FLimits;
  return IsDisplay(GetStyle()) ? TMathLimitsPosition::mlpOver : TMathLimitsPosition::mlpAfter;
}

TMathLimitsPosition TMathSpecialClassAtom::GetStaticLimitsPosition() const {
  if (FAtomClass != TMathAtomClass::macOp) return TMathLimitsPosition::mlpAfter;
  return FLimits != TMathLimitsPosition::mlpDefault ? FLimits : TMathLimitsPosition::mlpOver;
}

bool TMathSpecialClassAtom::IsBreakAlignOperator() const {
  if (!FBase) return false;
  return FBase->IsBreakAlignOperator() || FAtomClass == TMathAtomClass::macBin || FAtomClass == TMathAtomClass::macRel;
}

bool TMathSpecialClassAtom::HasSimpleProperty(S AProperty) const {
  return AProperty == S::mspAtomClass || TMathBaseAtom::HasSimpleProperty(AProperty);
}

void TMathSpecialClassAtom::GetSimpleProperty(S AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != S::mspAtomClass) return TMathBaseAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  AValue = EnumToBytes(FAtomClass);
}

void TMathSpecialClassAtom::SetSimpleProperty(S AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != S::mspAtomClass) return TMathBaseAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  FAtomClass = BytesToEnum(AValue, TMathAtomClass::macSpace);
}

void TMathSpecialClassAtom::StoreData(TMathWriter& AWriter) const {
  TMathBaseAtom::StoreData(AWriter);
  AWriter.WriteEnum(FAtomClass);
}

uint16_t TMathSpecialClassAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathBaseAtom::LoadData(AReader);
  FAtomClass = AReader.ReadEnum(TMathAtomClass::macSpace);
  return version;
}

size_t TMathSpecialClassAtom::SizeOfData() const { return TMathBaseAtom::SizeOfData() + 1; }

// ---- phantom ----

TMathPhantomAtom::TMathPhantomAtom(TMathAtom* AOwner, TPhantomTypes APhantomTypes)
    : TMathBaseAtom(AOwner), FPhantomTypes(APhantomTypes) {}

std::unique_ptr<TMathPhantomAtom> TMathPhantomAtom::CreateAtom(TMathAtom* AOwner, TPhantomTypes APhantomTypes) {
  return std::make_unique<TMathPhantomAtom>(AOwner, APhantomTypes);
}

std::unique_ptr<TMathAtom> TMathPhantomAtom::NewInstance(TMathAtom* AOwner) const {
  return std::make_unique<TMathPhantomAtom>(AOwner);
}

void TMathPhantomAtom::DoAssign(const TMathAtom& ASource) {
  TMathBaseAtom::DoAssign(ASource);
  if (const auto* source = dynamic_cast<const TMathPhantomAtom*>(&ASource)) FPhantomTypes = source->FPhantomTypes;
}

TMathAtomClass TMathPhantomAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

bool TMathPhantomAtom::HasSimpleProperty(S AProperty) const {
  return AProperty == S::mspPhantomTypes || TMathBaseAtom::HasSimpleProperty(AProperty);
}

void TMathPhantomAtom::GetSimpleProperty(S AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != S::mspPhantomTypes) return TMathBaseAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  AValue = ByteToBytes(FPhantomTypes.Bits());
}

void TMathPhantomAtom::SetSimpleProperty(S AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != S::mspPhantomTypes) return TMathBaseAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  const uint8_t bits = BytesToByte(AValue);
  if ((bits >> TPhantomTypes::kMemberCount) != 0) RaiseInvalidPropertyValue();
  FPhantomTypes = TPhantomTypes::FromBits(bits);
}

void TMathPhantomAtom::StoreData(TMathWriter& AWriter) const {
  TMathBaseAtom::StoreData(AWriter);
  AWriter.WriteSet(FPhantomTypes);
}

uint16_t TMathPhantomAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathBaseAtom::LoadData(AReader);
  FPhantomTypes = TPhantomTypes::FromBits(ReadSetByte(AReader, TPhantomTypes::kMemberCount));
  return version;
}

size_t TMathPhantomAtom::SizeOfData() const { return TMathBaseAtom::SizeOfData() + 1; }

// ---- smash ----

TMathSmashAtom::TMathSmashAtom(TMathAtom* AOwner, TSmashType ASmashType) : TMathBaseAtom(AOwner), FSmashType(ASmashType) {}

std::unique_ptr<TMathSmashAtom> TMathSmashAtom::CreateAtom(TMathAtom* AOwner, TSmashType ASmashType) {
  return std::make_unique<TMathSmashAtom>(AOwner, ASmashType);
}

std::unique_ptr<TMathAtom> TMathSmashAtom::NewInstance(TMathAtom* AOwner) const {
  return std::make_unique<TMathSmashAtom>(AOwner);
}

void TMathSmashAtom::DoAssign(const TMathAtom& ASource) {
  TMathBaseAtom::DoAssign(ASource);
  if (const auto* source = dynamic_cast<const TMathSmashAtom*>(&ASource)) FSmashType = source->FSmashType;
}

TMathAtomClass TMathSmashAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

bool TMathSmashAtom::HasSimpleProperty(S AProperty) const {
  return AProperty == S::mspSmashType || TMathBaseAtom::HasSimpleProperty(AProperty);
}

void TMathSmashAtom::GetSimpleProperty(S AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != S::mspSmashType) return TMathBaseAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  AValue = EnumToBytes(FSmashType);
}

void TMathSmashAtom::SetSimpleProperty(S AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != S::mspSmashType) return TMathBaseAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  FSmashType = BytesToEnum(AValue, TSmashType::stDepth);
}

void TMathSmashAtom::StoreData(TMathWriter& AWriter) const {
  TMathBaseAtom::StoreData(AWriter);
  AWriter.WriteEnum(FSmashType);
}

uint16_t TMathSmashAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathBaseAtom::LoadData(AReader);
  FSmashType = AReader.ReadEnum(TSmashType::stDepth);
  return version;
}

size_t TMathSmashAtom::SizeOfData() const { return TMathBaseAtom::SizeOfData() + 1; }

// ---- vertical centre ----

std::unique_ptr<TMathAtom> TMathVCenterAtom::NewInstance(TMathAtom* AOwner) const {
  return std::make_unique<TMathVCenterAtom>(AOwner);
}

// ---- overlap ----

TMathOverlapAtom::TMathOverlapAtom(TMathAtom* AOwner, TOverlapType AOverlapType)
    : TMathBaseAtom(AOwner), FOverlapType(AOverlapType) {}

std::unique_ptr<TMathOverlapAtom> TMathOverlapAtom::CreateAtom(TMathAtom* AOwner, TOverlapType AOverlapType) {
  return std::make_unique<TMathOverlapAtom>(AOwner, AOverlapType);
}

std::unique_ptr<TMathAtom> TMathOverlapAtom::NewInstance(TMathAtom* AOwner) const {
  return std::make_unique<TMathOverlapAtom>(AOwner);
}

void TMathOverlapAtom::DoAssign(const TMathAtom& ASource) {
  TMathBaseAtom::DoAssign(ASource);
  if (const auto* source = dynamic_cast<const TMathOverlapAtom*>(&ASource)) FOverlapType = source->FOverlapType;
}

TMathAtomClass TMathOverlapAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

bool TMathOverlapAtom::HasSimpleProperty(S AProperty) const {
  return AProperty == S::mspOverlapType || TMathBaseAtom::HasSimpleProperty(AProperty);
}

void TMathOverlapAtom::GetSimpleProperty(S AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != S::mspOverlapType) return TMathBaseAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  AValue = EnumToBytes(FOverlapType);
}

void TMathOverlapAtom::SetSimpleProperty(S AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != S::mspOverlapType) return TMathBaseAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  FOverlapType = BytesToEnum(AValue, TOverlapType::otLeft);
}

void TMathOverlapAtom::StoreData(TMathWriter& AWriter) const {
  TMathBaseAtom::StoreData(AWriter);
  AWriter.WriteEnum(FOverlapType);
}

uint16_t TMathOverlapAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathBaseAtom::LoadData(AReader);
  FOverlapType = AReader.ReadEnum(TOverlapType::otLeft);
  return version;
}

size_t TMathOverlapAtom::SizeOfData() const { return TMathBaseAtom::SizeOfData() + 1; }

}  // namespace formulant
