/*
 * Keeps a base with optional parts over and under it, and lets the base answer for the whole in
 * class, limits and alignment. The base lives here in FBase, while the over and under parts come
 * from the parent class. Slot order differs by purpose: GetSubAtom counts over, base, under, while
 * the child walk and the stored record start with the base.
 */
#include "atoms/kinds/set_atom/set_atom.h"

#include <utility>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/set_atom/set_atom_layout.h"

namespace formulant {

void RegisterMathSetAtomClass() { RegisterAtomClass(TMathSetAtom::kClassTag, &CreateAtomOfKind<TMathSetAtom>); }

TMathSetAtom::TMathSetAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

TMathSetAtom::~TMathSetAtom() {
  // The base goes first, then the over and under part, before the base class frees the infos
  // and scripts.
  FBase.reset();
}

// ---- parts ----

void TMathSetAtom::AddBase(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FBase, std::move(AAtom)); }

std::unique_ptr<TMathAtom> TMathSetAtom::ReplaceBase(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FBase, std::move(AAtom));
}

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

// An explicit limits position on the set overrides the base; only mlpDefault with a base present
// is passed down.
TMathLimitsPosition TMathSetAtom::GetLimitsPosition() const {
  if (FBase && FLimits == TMathLimitsPosition::mlpDefault) return FBase->GetLimitsPosition();
  return TMathAtom::GetLimitsPosition();
}

TMathLimitsPosition TMathSetAtom::GetStaticLimitsPosition() const {
  if (FBase && FLimits == TMathLimitsPosition::mlpDefault) return FBase->GetStaticLimitsPosition();
  return TMathAtom::GetStaticLimitsPosition();
}

bool TMathSetAtom::IsBreakAlignOperator() const { return FBase && FBase->IsBreakAlignOperator(); }

// AIsChild is set to true even when there is no base and the result is nullptr.
TMathAtom* TMathSetAtom::GetExtractBase(bool& AIsChild) const {
  AIsChild = true;
  return FBase.get();
}

// The walk stops at the first slot for which AProc returns true, and that becomes the result. The
// numbers 1, 0 and 2 match the GetSubAtom indexes.
bool TMathSetAtom::ForEachChildSlot(TMathChildSlotProc AProc) {
  return AProc(FBase, {{1}, TMathSlotNormalize::msnRequired}) || AProc(FOver, {{0}, TMathSlotNormalize::msnOptional, TMathChildType::mctOver}) ||
         AProc(FUnder, {{2}, TMathSlotNormalize::msnOptional, TMathChildType::mctUnder});
}

// ---- native stream ----

void TMathSetAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  StoreAtom(AWriter, FBase.get());
  StoreParts(AWriter);
}

uint16_t TMathSetAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  // Everything is read aside and taken over only when the whole record is there.
  std::unique_ptr<TMathAtom> base = LoadAtom(AReader);
  // If this read throws, the local base is freed and FBase still holds the old one. The order of
  // reads must mirror StoreData.
  TLoadedParts parts = LoadParts(AReader);
  AddBase(std::move(base));
  TakeParts(std::move(parts));
  return version;
}

// Has to count the same pieces StoreData writes, so a change to one needs the other.
size_t TMathSetAtom::SizeOfData() const {
  return TMathAtom::SizeOfData() + SizeOfAtom(FBase.get()) + SizeOfParts();
}

}  // namespace formulant
