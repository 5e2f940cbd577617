/*
 * Keeps a row of alternative atoms and two indexes into it: FSelection, which is stored, and
 * FCurrentSelection, which picks the one shown and is advanced by Toggle. AddAtom and AddChild end
 * in InsertAtom, and RemoveChild in RemoveAtom, where ownership changes hands. Neither moves the
 * indexes, so an index may point outside the list, and CurrentItem then gives nullptr through the
 * range check in Item. Other methods and the text writer use the entries without a null test, so
 * empty slots must not stay: LoadData puts in placeholders, and the slots that DoAssign adds are
 * filled by its base call.
 */
#include "atoms/kinds/toggle/toggle.h"

#include <utility>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/placeholder/placeholder.h"

namespace formulant {

void RegisterMathToggleAtomClass() { RegisterAtomClass(TMathToggleAtom::kClassTag, &CreateAtomOfKind<TMathToggleAtom>); }

TMathToggleAtom::TMathToggleAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

TMathToggleAtom::~TMathToggleAtom() {
  // The alternatives go before the base frees the infos and scripts.
  FList.clear();
}

void TMathToggleAtom::DoAssign(const TMathAtom& ASource) {
  // As many alternatives as the source: the base copies them slot by slot, then the kind's
  // fields.
  if (const auto* source = dynamic_cast<const TMathToggleAtom*>(&ASource)) FList.resize(source->FList.size());
  // Has to follow the resize, because the base copies into slots that must already exist.
  TMathAtomOfKind::DoAssign(ASource);
}

// The same test as in InsertAtom, so both refuse an atom that holds this toggle and would close an
// ownership loop.
bool TMathToggleAtom::CanTakeChild(const TMathAtom* ANewAtom) const { return CanTake(ANewAtom); }

// ---- alternatives ----

TMathAtom* TMathToggleAtom::Item(int32_t AIndex) const { return ValidIndex(AIndex) ? FList[AIndex].get() : nullptr; }

int32_t TMathToggleAtom::IndexOf(const TMathAtom* AAtom) const {
  // Compares addresses of direct entries only: an atom nested inside an alternative gives -1.
  if (!AAtom) return -1;
  for (size_t i = 0; i < FList.size(); ++i)
    if (FList[i].get() == AAtom) return static_cast<int32_t>(i);
  return -1;
}

bool TMathToggleAtom::AddAtom(std::unique_ptr<TMathAtom>&& AAtom) { return InsertAtom(Count(), std::move(AAtom)); }

bool TMathToggleAtom::InsertAtom(int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) {
  // AIndex may equal Count, which appends. The test comes before any change, so after a refusal
  // the caller still owns AAtom.
  if (AIndex < 0 || AIndex > Count() || !CanTake(AAtom.get())) return false;
  // Done while AAtom still holds the pointer; after the move below, get() would give nullptr.
  Adopt(AAtom.get());
  FList.insert(FList.begin() + AIndex, std::move(AAtom));
  return true;
}

std::unique_ptr<TMathAtom> TMathToggleAtom::RemoveAtom(int32_t AIndex) {
  if (!ValidIndex(AIndex)) return nullptr;
  // Moved out before the erase, which would otherwise destroy the atom. The indexes stay: with
  // three alternatives and FCurrentSelection 1, removing alternative 0 shows the one that was at
  // 2.
  std::unique_ptr<TMathAtom> atom = std::move(FList[AIndex]);
  FList.erase(FList.begin() + AIndex);
  Detach(atom.get());
  return atom;
}

// ---- selection ----

void TMathToggleAtom::SetSelection(int32_t AValue) {
  // FCurrentSelection is not compared, so setting the same Selection again leaves a toggled
  // display where it is.
  if (AValue == FSelection) return;
  // A negative value becomes 0, one past the alternatives the last index (-1 when there
  // are none).
  int32_t value = AValue;
  if (value < 0)
    value = 0;
  else if (value > Count() - 1)
    value = Count() - 1;
  FSelection = value;
  FCurrentSelection = value;
}

TMathAtom* TMathToggleAtom::CurrentItem() const { return Item(FCurrentSelection); }

bool TMathToggleAtom::Toggle() {
  // Counted in 64 bits so that adding 1 to the largest int32_t cannot overflow.
  const int64_t next = int64_t{FCurrentSelection} + 1;
  // With 3 alternatives 0, 1, 2 go to 1, 2, 0. An index left beyond the end or well below zero
  // also restarts at 0, as does an empty list.
  FCurrentSelection = next >= Count() || next < 0 ? 0 : static_cast<int32_t>(next);
  return Count() > 1;
}

// ---- answers of the current alternative ----

// ---- passed on to every alternative ----

bool TMathToggleAtom::ForEachChildSlot(TMathChildSlotProc AProc) {
  // Required slots keep the rule that no entry stays nullptr.
  return VisitItemSlots(FList, TMathSlotNormalize::msnRequired, AProc);
}

// ---- simple property ----

bool TMathToggleAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspToggleSelected || TMathAtom::HasSimpleProperty(AProperty);
}

void TMathToggleAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != TMathAtomSimpleProperty::mspToggleSelected) return TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  AValue = Int32ToBytes(FSelection);
}

void TMathToggleAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != TMathAtomSimpleProperty::mspToggleSelected) return TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  // Stored without the limits of SetSelection and without touching FCurrentSelection, so the
  // alternative shown does not change.
  FSelection = BytesToInt32(AValue);
}

// ---- children ----

bool TMathToggleAtom::HaveChild(TMathChildType AChildType, int32_t AIndex) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::HaveChild(AChildType, AIndex);
  return AIndex == -1 || ValidIndex(AIndex);
}

TMathAtom* TMathToggleAtom::GetChild(TMathChildType AChildType, int32_t AIndex) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::GetChild(AChildType, AIndex);
  return Item(AIndex);
}

bool TMathToggleAtom::AddChild(TMathChildType AChildType, int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::AddChild(AChildType, AIndex, std::move(AAtom));
  // AAtom is only passed on by reference; it is moved from in InsertAtom, once the index and the
  // atom are accepted.
  return InsertAtom(AIndex, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathToggleAtom::RemoveChild(TMathChildType AChildType, int32_t AIndex) {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::RemoveChild(AChildType, AIndex);
  return RemoveAtom(AIndex);
}

int32_t TMathToggleAtom::GetChildCount(TMathChildType AChildType) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::GetChildCount(AChildType);
  return Count();
}

// The same condition under which JoinAlternatives does not return early with nullptr.
bool TMathToggleAtom::CanExtractBase() const { return !FList.empty(); }

std::unique_ptr<TMathAtom> TMathToggleAtom::CreateExtractBase() const { return JoinAlternatives(); }

std::unique_ptr<TMathAtomList> TMathToggleAtom::JoinAlternatives() const {
  if (FList.empty()) return nullptr;
  // Borrowed pointers: the toggle keeps its alternatives, and the joined row is made of copies.
  std::vector<const TMathAtom*> items;
  for (const auto& item : FList) items.push_back(item.get());
  return JoinAtomLists(items);
}

// ---- native stream ----

void TMathToggleAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  // FCurrentSelection is left out on purpose of the format: LoadData sets both indexes from this
  // one value.
  AWriter.WriteInteger(FSelection);
  AWriter.WriteInteger(Count());
  for (const auto& item : FList) StoreAtom(AWriter, item.get());
}

uint16_t TMathToggleAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  int32_t selection = AReader.ReadInteger();
  const int32_t count = ReadItemCount(AReader);
  // The alternatives are read aside and put in only when all of them are there.
  std::vector<std::unique_ptr<TMathAtom>> items;
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<TMathAtom> item = LoadAtom(AReader);
    // Dropping an absent record instead would shift the later alternatives against the stored
    // selection.
    if (!item) item = std::make_unique<TMathPlaceholderAtom>();
    items.push_back(std::move(item));
  }
  // Testing count first avoids a division by zero; with no alternatives the stored value is kept
  // as read.
  if (count > 0 && (selection < 0 || selection >= count)) {
    const int32_t rest = selection % count;
    // The remainder takes the sign of the selection, hence the correction: with 3 alternatives 5
    // becomes 2, and -1 leaves -1, which becomes 2.
    selection = rest < 0 ? rest + count : rest;
  }
  for (auto& item : items) Adopt(item.get());
  FList = std::move(items);
  FSelection = selection;
  FCurrentSelection = selection;
  return version;
}

size_t TMathToggleAtom::SizeOfData() const {
  // Mirrors StoreData term by term; a field written there must be counted here too.
  size_t size = TMathAtom::SizeOfData() + SizeOfWriterInteger(FSelection) + SizeOfWriterInteger(Count());
  for (const auto& item : FList) size += SizeOfAtom(item.get());
  return size;
}

}  // namespace formulant
