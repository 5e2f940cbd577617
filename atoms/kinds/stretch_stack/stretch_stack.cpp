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

void TMathStretchStackAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TMathAtom::InitViewInfo(ALayoutInfo, AParams);
  if (FOver) FOver->InitViewInfo(ALayoutInfo, AParams);
  if (FUnder) FUnder->InitViewInfo(ALayoutInfo, AParams);
}

void TMathStretchStackAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) {
  if (FOver) FOver->InitEditInfo(ALayoutInfo);
  if (FUnder) FUnder->InitEditInfo(ALayoutInfo);
  TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathStretchStackAtom::DoAssign(const TMathAtom& ASource) {
  TMathAtom::DoAssign(ASource);
  const auto* source = dynamic_cast<const TMathStretchStackAtom*>(&ASource);
  if (!source) return;
  AssignAtom(FOver, source->FOver.get());
  AssignAtom(FUnder, source->FUnder.get());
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

std::unique_ptr<TMathAtom> TMathStretchStackAtom::ReplaceAtom(TMathAtom* AAtom, std::unique_ptr<TMathAtom>& ANewAtom) {
  if (std::unique_ptr<TMathAtom> old = TMathAtom::ReplaceAtom(AAtom, ANewAtom)) return old;
  if (!AAtom) return nullptr;
  if (FOver.get() == AAtom) return ReplaceOver(std::move(ANewAtom));
  if (FUnder.get() == AAtom) return ReplaceUnder(std::move(ANewAtom));
  return nullptr;
}

TMathAtom* TMathStretchStackAtom::GetSubAtom(int32_t AIndex) const {
  switch (AIndex) {
    case 0: return FOver.get();
    case 1: return FUnder.get();
    default: return nullptr;
  }
}

// ---- children ----

bool TMathStretchStackAtom::HaveChild(TMathChildType AChildType, int32_t AIndex) const {
  return GetChild(AChildType, AIndex) != nullptr;
}

TMathAtom* TMathStretchStackAtom::GetChild(TMathChildType AChildType, int32_t AIndex) const {
  switch (AChildType) {
    case TMathChildType::mctOver: return FOver.get();
    case TMathChildType::mctUnder: return FUnder.get();
    default: return TMathAtom::GetChild(AChildType, AIndex);
  }
}

bool TMathStretchStackAtom::AddChild(TMathChildType AChildType, int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) {
  switch (AChildType) {
    case TMathChildType::mctOver: AddOver(std::move(AAtom)); return true;
    case TMathChildType::mctUnder: AddUnder(std::move(AAtom)); return true;
    default: return TMathAtom::AddChild(AChildType, AIndex, std::move(AAtom));
  }
}

std::unique_ptr<TMathAtom> TMathStretchStackAtom::RemoveChild(TMathChildType AChildType, int32_t AIndex) {
  switch (AChildType) {
    case TMathChildType::mctOver: return RemoveOver();
    case TMathChildType::mctUnder: return RemoveUnder();
    default: return TMathAtom::RemoveChild(AChildType, AIndex);
  }
}

// ---- overrides ----

TMathAtomClass TMathStretchStackAtom::GetAtomClass(int) const { return TMathAtomClass::macRel; }

TMathStyle TMathStretchStackAtom::GetChildStyle(const TMathAtom* AChild) const {
  if (AChild && AChild == FOver.get()) return PartStyle(GetStyle(), true);
  if (AChild && AChild == FUnder.get()) return PartStyle(GetStyle(), false);
  return TMathAtom::GetChildStyle(AChild);
}

bool TMathStretchStackAtom::ForEachChild(TMathChildProc AProc) { return VisitChildParts({FOver.get(), FUnder.get()}, AProc); }

TMathChildPos TMathStretchStackAtom::FindChildPos(const TMathAtom* AAtom) const {
  TMathChildPos pos = TMathAtom::FindChildPos(AAtom);
  if (!AAtom) return pos;
  if (FOver && FOver->IsOwner(AAtom))
    pos.X = 0;
  else if (FUnder && FUnder->IsOwner(AAtom))
    pos.X = 1;
  return pos;
}

TMathChildPos TMathStretchStackAtom::GetChildPos(const TMathAtom* AAtom) const {
  TMathChildPos pos = TMathAtom::GetChildPos(AAtom);
  if (!AAtom) return pos;
  if (FOver.get() == AAtom)
    pos.X = 0;
  else if (FUnder.get() == AAtom)
    pos.X = 1;
  return pos;
}

// ---- normalisation ----

void TMathStretchStackAtom::Normalize(bool AFindFenced) {
  TMathAtom::Normalize(AFindFenced);
  for (auto* slot : {&FOver, &FUnder}) {
    std::unique_ptr<TMathAtom> normal = NormalizeChild(std::move(*slot), AFindFenced);
    Adopt(normal.get());
    *slot = std::move(normal);
  }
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
