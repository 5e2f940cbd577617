/*
 * Keeps the wrapper's single owned child in one slot and serves it to child traversal and the
 * native stream. Replacement goes through the slot helpers, and loading reuses AddBase, so a
 * loaded base enters the same way as one set by a caller.
 */
#include "atoms/kinds/base_atom/base_atom.h"

#include <utility>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/base_atom/base_atom_layout.h"

namespace formulant {

void RegisterMathBaseAtomClass() { RegisterAtomClass(TMathBaseAtom::kClassTag, &CreateAtomOfKind<TMathBaseAtom>); }

TMathBaseAtom::TMathBaseAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

TMathBaseAtom::~TMathBaseAtom() {
  // The field is emptied before the base goes.
  std::unique_ptr<TMathAtom> base = std::move(FBase);
  // While the base is being destroyed, GetBase on this wrapper already answers nullptr.
  base.reset();
}

// ---- the base ----

void TMathBaseAtom::AddBase(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FBase, std::move(AAtom)); }

std::unique_ptr<TMathAtom> TMathBaseAtom::ReplaceBase(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FBase, std::move(AAtom));
}

// ---- answers taken from the base ----

TMathAtom* TMathBaseAtom::GetExtractBase(bool& AIsChild) const {
  // Set even when the slot is empty, so a caller has to test the returned pointer as well.
  AIsChild = true;
  return FBase.get();
}

// ---- passed on to the base ----

bool TMathBaseAtom::ForEachChildSlot(TMathChildSlotProc AProc) {
  return AProc(FBase, {{}, TMathSlotNormalize::msnRequired});
}

// ---- native stream ----

void TMathBaseAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  StoreAtom(AWriter, FBase.get());
}

uint16_t TMathBaseAtom::LoadData(TMathReader& AReader) {
  // Reads in the order StoreData writes: the common atom data first, then the base record.
  const uint16_t version = TMathAtom::LoadData(AReader);
  AddBase(LoadAtom(AReader));
  return version;
}

// Has to count the same two parts that StoreData writes.
size_t TMathBaseAtom::SizeOfData() const { return TMathAtom::SizeOfData() + SizeOfAtom(FBase.get()); }

}  // namespace formulant
