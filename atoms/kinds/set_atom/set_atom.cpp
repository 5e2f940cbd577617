#include "atoms/kinds/set_atom/set_atom.h"

#include <utility>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/set_atom/set_atom_layout.h"

namespace formulant {

void RegisterMathSetAtomClass() { RegisterAtomClass(TMathSetAtom::kClassTag, &CreateAtomOfKind<TMathSetAtom>); }

namespace {

// One script level below AStyle: plain over the base (crampedness kept), cramped under it.
TMathStyle PartStyle(TMathStyle AStyle, bool AOver) {
  const int plain = ScriptLevel(AStyle) == 0 ? static_cast<int>(TMathStyle::msScriptStyle)
                                             : static_cast<int>(TMathStyle::msScriptScriptStyle);
  return static_cast<TMathStyle>(plain + ((!AOver || IsCramped(AStyle)) ? 1 : 0));
}

}  // namespace

TMathSetAtom::TMathSetAtom(TMathAtom* AOwner) : TMathAtom(AOwner) {}

TMathSetAtom::~TMathSetAtom() {
  // The parts go before the base frees the infos and scripts.
  FBase.reset();
  FOver.reset();
  FUnder.reset();
}

std::unique_ptr<TMathAtom> TMathSetAtom::NewInstance(TMathAtom* AOwner) const { return std::make_unique<TMathSetAtom>(AOwner); }

// ---- parts ----

void TMathSetAtom::AddBase(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FBase, std::move(AAtom)); }
void TMathSetAtom::AddOver(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FOver, std::move(AAtom)); }
void TMathSetAtom::AddUnder(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FUnder, std::move(AAtom)); }

std::unique_ptr<TMathAtom> TMathSetAtom::ReplaceBase(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FBase, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathSetAtom::ReplaceOver(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FOver, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathSetAtom::ReplaceUnder(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FUnder, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathSetAtom::RemoveOver() { return RemoveFromSlot(FOver); }
std::unique_ptr<TMathAtom> TMathSetAtom::RemoveUnder() { return RemoveFromSlot(FUnder); }

TMathAtom* TMathSetAtom::GetSubAtom(int32_t AIndex) const {
  switch (AIndex) {
    case 0: return FOver.get();
    case 1: return FBase.get();
    case 2: return FUnder.get();
    default: return nullptr;
  }
}

// ---- overrides ----

TMathAtomClass TMathSetAtom::GetAtomClass(int ASide) const {
  return FBase ? FBase->GetAtomClass(ASide) : TMathAtomClass::macOrd;
}

TMathLimitsPosition TMathSetAtom::GetLimitsPosition() const {
  if (FBase && FLimits == TMathLimitsPosition::mlpDefault) return FBase->GetLimitsPosition();
  return TMathAtom::GetLimitsPosition();
}

TMathLimitsPosition TMathSetAtom::GetStaticLimitsPosition() const {
  if (FBase && FLimits == TMathLimitsPosition::mlpDefault) return FBase->GetStaticLimitsPosition();
  return TMathAtom::GetStaticLimitsPosition();
}

bool TMathSetAtom::IsBreakAlignOperator() const { return FBase && FBase->IsBreakAlignOperator(); }

TMathStyle TMathSetAtom::GetChildStyle(const TMathAtom* AChild) const {
  if (AChild && AChild == FOver.get()) return PartStyle(GetStyle(), true);
  if (AChild && AChild == FUnder.get()) return PartStyle(GetStyle(), false);
  return TMathAtom::GetChildStyle(AChild);
}

TMathAtom* TMathSetAtom::GetExtractBase(bool& AIsChild) const {
  AIsChild = true;
  return FBase.get();
}

bool TMathSetAtom::ForEachChildSlot(TMathChildSlotProc AProc) {
  return AProc(FBase, {{1}, TMathSlotNormalize::msnRequired}) || AProc(FOver, {{0}, TMathSlotNormalize::msnOptional, TMathChildType::mctOver}) ||
         AProc(FUnder, {{2}, TMathSlotNormalize::msnOptional, TMathChildType::mctUnder});
}

// ---- native stream ----

void TMathSetAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  StoreAtom(AWriter, FBase.get());
  StoreAtom(AWriter, FOver.get());
  StoreAtom(AWriter, FUnder.get());
}

uint16_t TMathSetAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  // Everything is read aside and taken over only when the whole record is there.
  std::unique_ptr<TMathAtom> base = LoadAtom(AReader);
  std::unique_ptr<TMathAtom> over = LoadAtom(AReader);
  std::unique_ptr<TMathAtom> under = LoadAtom(AReader);
  AddBase(std::move(base));
  AddOver(std::move(over));
  AddUnder(std::move(under));
  return version;
}

size_t TMathSetAtom::SizeOfData() const {
  return TMathAtom::SizeOfData() + SizeOfAtom(FBase.get()) + SizeOfAtom(FOver.get()) + SizeOfAtom(FUnder.get());
}

}  // namespace formulant
