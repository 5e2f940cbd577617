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

namespace {

// One script level below AStyle: plain over the stack (crampedness kept), cramped under it.
TMathStyle PartStyle(TMathStyle AStyle, bool AOver) {
  const int plain = ScriptLevel(AStyle) == 0 ? static_cast<int>(TMathStyle::msScriptStyle)
                                             : static_cast<int>(TMathStyle::msScriptScriptStyle);
  return static_cast<TMathStyle>(plain + ((!AOver || IsCramped(AStyle)) ? 1 : 0));
}

}  // namespace

TMathStretchStackAtom::TMathStretchStackAtom(TMathAtom* AOwner) : TMathAtom(AOwner) {}

TMathStretchStackAtom::~TMathStretchStackAtom() {
  // The parts go before the base frees the infos and scripts.
  FOver.reset();
  FUnder.reset();
}

std::unique_ptr<TMathStretchStackAtom> TMathStretchStackAtom::CreateAtom(TMathAtom* AOwner, uint32_t AStretchChar) {
  auto atom = std::make_unique<TMathStretchStackAtom>(AOwner);
  atom->FStretchChar = AStretchChar;
  return atom;
}

std::unique_ptr<TMathAtom> TMathStretchStackAtom::NewInstance(TMathAtom* AOwner) const {
  return std::make_unique<TMathStretchStackAtom>(AOwner);
}

void TMathStretchStackAtom::DoAssign(const TMathAtom& ASource) {
  TMathAtom::DoAssign(ASource);
  const auto* source = dynamic_cast<const TMathStretchStackAtom*>(&ASource);
  if (!source) return;
  FStretchChar = source->FStretchChar;
}

// ---- parts ----

void TMathStretchStackAtom::AddOver(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FOver, std::move(AAtom)); }
void TMathStretchStackAtom::AddUnder(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FUnder, std::move(AAtom)); }

std::unique_ptr<TMathAtom> TMathStretchStackAtom::ReplaceOver(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FOver, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathStretchStackAtom::ReplaceUnder(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FUnder, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathStretchStackAtom::RemoveOver() { return RemoveFromSlot(FOver); }
std::unique_ptr<TMathAtom> TMathStretchStackAtom::RemoveUnder() { return RemoveFromSlot(FUnder); }

TMathAtom* TMathStretchStackAtom::GetSubAtom(int32_t AIndex) const {
  switch (AIndex) {
    case 0: return FOver.get();
    case 1: return FUnder.get();
    default: return nullptr;
  }
}

// ---- overrides ----

TMathAtomClass TMathStretchStackAtom::GetAtomClass(int) const { return TMathAtomClass::macRel; }

TMathStyle TMathStretchStackAtom::GetChildStyle(const TMathAtom* AChild) const {
  if (AChild && AChild == FOver.get()) return PartStyle(GetStyle(), true);
  if (AChild && AChild == FUnder.get()) return PartStyle(GetStyle(), false);
  return TMathAtom::GetChildStyle(AChild);
}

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
  StoreAtom(AWriter, FOver.get());
  StoreAtom(AWriter, FUnder.get());
}

uint16_t TMathStretchStackAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  // Everything is read aside and taken over only when the whole record is there.
  const uint32_t stretchChar = ReadCodePoint(AReader);
  std::unique_ptr<TMathAtom> over = LoadAtom(AReader);
  std::unique_ptr<TMathAtom> under = LoadAtom(AReader);
  FStretchChar = stretchChar;
  AddOver(std::move(over));
  AddUnder(std::move(under));
  return version;
}

size_t TMathStretchStackAtom::SizeOfData() const {
  return TMathAtom::SizeOfData() + 4 + SizeOfAtom(FOver.get()) + SizeOfAtom(FUnder.get());
}

}  // namespace formulant
