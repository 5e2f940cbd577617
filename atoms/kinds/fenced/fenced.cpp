/*
 * Keeps a row of items with a left and a right delimiter and a list of separators, and handles
 * their ownership, properties and native stream. FList owns the items; the generic child calls for
 * mctItem that add or remove end in InsertAtom and RemoveAtom, which keep the owner links in step
 * with the list, while other child types go to TMathAtom. A slot may be empty, so code that walks
 * the list has to expect null items. StoreData, LoadData and SizeOfData describe the same record
 * and have to change together.
 */
#include "atoms/kinds/fenced/fenced.h"

#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/list/math_list.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

void RegisterMathFencedAtomClass() { RegisterAtomClass(TMathFencedAtom::kClassTag, &CreateAtomOfKind<TMathFencedAtom>); }

TMathFencedAtom::TMathFencedAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

TMathFencedAtom::~TMathFencedAtom() {
  // The items go before the base frees the infos and scripts.
  FList.clear();
}

void TMathFencedAtom::DoAssign(const TMathAtom& ASource) {
  // As many items as the source: the base copies them slot by slot, then the kind's fields.
  if (const auto* source = dynamic_cast<const TMathFencedAtom*>(&ASource)) FList.resize(source->FList.size());
  TMathAtomOfKind::DoAssign(ASource);
}

// An item slot may be emptied.
bool TMathFencedAtom::CanTakeChild(const TMathAtom* ANewAtom) const { return !ANewAtom || CanTake(ANewAtom); }

// Gives the separator for an index and repeats the last one when the list is shorter: with two
// separators, indexes 0 and 1 give their own and index 5 gives the second. A negative index also
// gives the last, and an empty list gives 0.
uint32_t TMathFencedAtom::GetSeparatorAt(int32_t AIndex) const {
  if (FSeparators.empty()) return 0;
  if (AIndex >= 0 && static_cast<size_t>(AIndex) < FSeparators.size()) return FSeparators[AIndex];
  return FSeparators.back();
}

// ---- sizing ----

void TMathFencedAtom::SetStretchDelimiter(TDelimiterClass) {
  FDelimiterSize = TDelimiterSizeType::dstStretch;
  FDelimiterClass = TDelimiterClass::dcNotDefine;
}

void TMathFencedAtom::SetMatchDelimiter(TDelimiterClass) {
  FDelimiterSize = TDelimiterSizeType::dstMatch;
  FDelimiterClass = TDelimiterClass::dcNotDefine;
}

void TMathFencedAtom::SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx, TDelimiterClass) {
  FDelimiterSize = TDelimiterSizeType::dstCustomSize;
  FCustomSize = ACustomSize;
  // A named size leaves the earlier explicit size in place, so FCustomSizeEx counts only while
  // FCustomSize is osCustom.
  if (ACustomSize == TOperatorSize::osCustom) FCustomSizeEx = ACustomSizeEx;
  FDelimiterClass = TDelimiterClass::dcNotDefine;
}

// ---- items ----

TMathAtom* TMathFencedAtom::Item(int32_t AIndex) const {
  // Null stands both for an index out of range and for an empty slot; a caller that needs to tell
  // them apart has to compare with Count().
  return (AIndex >= 0 && AIndex < Count()) ? FList[AIndex].get() : nullptr;
}

int32_t TMathFencedAtom::IndexOf(const TMathAtom* AAtom) const {
  // Without this test a null argument would match the first empty slot.
  if (!AAtom) return -1;
  for (size_t i = 0; i < FList.size(); ++i)
    if (FList[i].get() == AAtom) return static_cast<int32_t>(i);
  return -1;
}

bool TMathFencedAtom::AddAtom(std::unique_ptr<TMathAtom>&& AAtom) { return InsertAtom(Count(), std::move(AAtom)); }

// Accepts indexes from 0 to Count(), the last of which appends. The checks run before anything is
// moved, so after a false result the caller's pointer still owns the atom; on success the list
// owns it and later items move up by one.
bool TMathFencedAtom::InsertAtom(int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) {
  if (AIndex < 0 || AIndex > Count() || !CanTake(AAtom.get())) return false;
  Adopt(AAtom.get());
  FList.insert(FList.begin() + AIndex, std::move(AAtom));
  return true;
}

// Takes out the slot as well as the atom, so later items move down by one. The atom is detached
// before it is handed to the caller, who then owns it; an index out of range gives null and
// changes nothing.
std::unique_ptr<TMathAtom> TMathFencedAtom::RemoveAtom(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  std::unique_ptr<TMathAtom> atom = std::move(FList[AIndex]);
  FList.erase(FList.begin() + AIndex);
  Detach(atom.get());
  return atom;
}

// ---- children ----

bool TMathFencedAtom::HaveChild(TMathChildType AChildType, int32_t AIndex) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::HaveChild(AChildType, AIndex);
  // Index -1 asks about the child type as a whole and is true even for an empty list; any other
  // index needs a filled slot.
  return AIndex == -1 || Item(AIndex) != nullptr;
}

TMathAtom* TMathFencedAtom::GetChild(TMathChildType AChildType, int32_t AIndex) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::GetChild(AChildType, AIndex);
  return Item(AIndex);
}

bool TMathFencedAtom::AddChild(TMathChildType AChildType, int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::AddChild(AChildType, AIndex, std::move(AAtom));
  return InsertAtom(AIndex, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathFencedAtom::RemoveChild(TMathChildType AChildType, int32_t AIndex) {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::RemoveChild(AChildType, AIndex);
  return RemoveAtom(AIndex);
}

int32_t TMathFencedAtom::GetChildCount(TMathChildType AChildType) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::GetChildCount(AChildType);
  return Count();
}

// ---- overrides ----

TMathAtomClass TMathFencedAtom::GetAtomClass(int ASide) const {
  if (HaveScripts()) return TMathAtomClass::macOrd;
  if (ASide == 1) {
    if (FLeftDelimiter != 0) return TMathAtomClass::macOpen;
    // With no left delimiter the first item is what the neighbour meets, so its own class on that
    // side shows through; an empty list or an empty first slot falls to macOrd. Side 2 mirrors
    // this with the last item.
    if (!FList.empty() && FList.front()) return FList.front()->GetAtomClass(1);
  } else if (ASide == 2) {
    if (FRightDelimiter != 0) return TMathAtomClass::macClose;
    if (!FList.empty() && FList.back()) return FList.back()->GetAtomClass(2);
  }
  return TMathAtomClass::macOrd;
}

bool TMathFencedAtom::ForEachChildSlot(TMathChildSlotProc AProc) {
  return VisitItemSlots(FList, TMathSlotNormalize::msnRequired, AProc);
}

// ---- simple properties ----

bool TMathFencedAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspLeftDelimiter:
    case TMathAtomSimpleProperty::mspRightDelimiter:
    case TMathAtomSimpleProperty::mspSeparators:
    case TMathAtomSimpleProperty::mspSeparatorClass:
    case TMathAtomSimpleProperty::mspDelimiterSize: return true;
    default: return TMathAtom::HasSimpleProperty(AProperty);
  }
}

void TMathFencedAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspLeftDelimiter: AValue = CodePointToBytes(FLeftDelimiter); return;
    case TMathAtomSimpleProperty::mspRightDelimiter: AValue = CodePointToBytes(FRightDelimiter); return;
    case TMathAtomSimpleProperty::mspSeparators:
      // No separators give no bytes.
      AValue.clear();
      for (uint32_t separator : FSeparators) {
        const TBytes bytes = CodePointToBytes(separator);
        AValue.insert(AValue.end(), bytes.begin(), bytes.end());
      }
      return;
    case TMathAtomSimpleProperty::mspSeparatorClass: AValue = EnumToBytes(FSeparatorClass); return;
    case TMathAtomSimpleProperty::mspDelimiterSize:
      // Byte 0 is the size type, byte 1 the custom size, and the TeX size follows from byte 2. All
      // of them are given whatever the size type is, while the stream leaves out those not in use.
      AValue = {static_cast<uint8_t>(FDelimiterSize), static_cast<uint8_t>(FCustomSize)};
      AppendTeXSizeBytes(AValue, FCustomSizeEx);
      return;
    default: TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue); return;
  }
}

void TMathFencedAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspLeftDelimiter: FLeftDelimiter = BytesToCodePoint(AValue); return;
    case TMathAtomSimpleProperty::mspRightDelimiter: FRightDelimiter = BytesToCodePoint(AValue); return;
    case TMathAtomSimpleProperty::mspSeparators: {
      // Whole groups of four bytes only; fewer than four bytes set no separators. Every code
      // point is checked before anything changes.
      std::vector<uint32_t> separators;
      // Nine bytes give two separators: the groups at 0 and 4 fit, 8 + 4 does not, and the ninth
      // byte is ignored. Adding to the offset instead of subtracting from the unsigned size()
      // keeps the test right for fewer than four bytes.
      for (size_t at = 0; at + 4 <= AValue.size(); at += 4)
        separators.push_back(BytesToCodePoint(TBytes(AValue.begin() + static_cast<std::ptrdiff_t>(at),
                                                      AValue.begin() + static_cast<std::ptrdiff_t>(at + 4))));
      FSeparators = std::move(separators);
      return;
    }
    case TMathAtomSimpleProperty::mspSeparatorClass:
      FSeparatorClass = BytesToEnum(AValue, TMathAtomClass::macSpace);
      return;
    case TMathAtomSimpleProperty::mspDelimiterSize: {
      NeedBytes(AValue, kDelimSizeByteSize);
      // All parts are decoded into locals first, so an exception from a later part cannot leave a
      // new size type beside an old size.
      const auto delimiterSize = BytesToEnum(TBytes{AValue[0]}, TDelimiterSizeType::dstCustomSize);
      const auto customSize = BytesToEnum(TBytes{AValue[1]}, TOperatorSize::osCustom);
      const TTeXSize customSizeEx = ReadTeXSizeBytes(AValue, 2);
      FDelimiterSize = delimiterSize;
      FCustomSize = customSize;
      FCustomSizeEx = customSizeEx;
      return;
    }
    default: TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue); return;
  }
}

// ---- native stream ----

void TMathFencedAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  AWriter.WriteUInt32(FLeftDelimiter);
  AWriter.WriteUInt32(FRightDelimiter);
  AWriter.WriteInteger(static_cast<int32_t>(FSeparators.size()));
  for (uint32_t separator : FSeparators) AWriter.WriteUInt32(separator);
  AWriter.WriteEnum(FSeparatorClass);
  AWriter.WriteEnum(FDelimiterSize);
  // The custom size is written only when it is in use, and the explicit TeX size only for
  // osCustom; LoadData repeats the same two tests to know which fields follow.
  if (FDelimiterSize == TDelimiterSizeType::dstCustomSize) {
    AWriter.WriteEnum(FCustomSize);
    if (FCustomSize == TOperatorSize::osCustom) FCustomSizeEx.StoreData(AWriter);
  }
  AWriter.WriteInteger(Count());
  for (const auto& item : FList) StoreAtom(AWriter, item.get());
}

uint16_t TMathFencedAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  // Everything is read aside and taken over only when the whole record is there.
  const uint32_t left = ReadCodePoint(AReader);
  const uint32_t right = ReadCodePoint(AReader);
  const int32_t separatorCount = ReadItemCount(AReader);
  std::vector<uint32_t> separators;
  for (int32_t i = 0; i < separatorCount; ++i) separators.push_back(ReadCodePoint(AReader));
  const auto separatorClass = AReader.ReadEnum(TMathAtomClass::macSpace);
  const auto delimiterSize = AReader.ReadEnum(TDelimiterSizeType::dstCustomSize);
  // Both start from the current values, so a record without a custom size leaves them as they are.
  TOperatorSize customSize = FCustomSize;
  TTeXSize customSizeEx = FCustomSizeEx;
  if (delimiterSize == TDelimiterSizeType::dstCustomSize) {
    customSize = AReader.ReadEnum(TOperatorSize::osCustom);
    if (customSize == TOperatorSize::osCustom) customSizeEx.LoadData(AReader);
  }
  const int32_t count = ReadItemCount(AReader);
  std::vector<std::unique_ptr<TMathAtom>> items;
  // An absent item record leaves its slot empty, as the writer wrote it.
  for (int32_t i = 0; i < count; ++i) items.push_back(LoadAtom(AReader));
  FLeftDelimiter = left;
  FRightDelimiter = right;
  FSeparators = std::move(separators);
  FSeparatorClass = separatorClass;
  FDelimiterSize = delimiterSize;
  FCustomSize = customSize;
  FCustomSizeEx = customSizeEx;
  for (auto& item : items) Adopt(item.get());
  FList = std::move(items);
  return version;
}

size_t TMathFencedAtom::SizeOfData() const {
  // The 10 bytes are the two four-byte delimiters and one byte each for the separator class and
  // the size type. Three separators add 12 bytes besides the length of their count.
  size_t size = TMathAtom::SizeOfData() + 10 + SizeOfWriterInteger(static_cast<int32_t>(FSeparators.size())) +
                4 * FSeparators.size() + SizeOfWriterInteger(Count());
  if (FDelimiterSize == TDelimiterSizeType::dstCustomSize) {
    size += 1;
    if (FCustomSize == TOperatorSize::osCustom) size += static_cast<size_t>(FCustomSizeEx.SizeOfData());
  }
  for (const auto& item : FList) size += SizeOfAtom(item.get());
  return size;
}

// Hands the items to JoinAtomLists without the delimiters and separators. The pointers are only
// borrowed: FList goes on owning the items, and an empty slot is passed as null. With no items the
// result is null.
std::unique_ptr<TMathAtom> TMathFencedAtom::CreateExtractBase() const {
  if (FList.empty()) return nullptr;
  std::vector<const TMathAtom*> items;
  for (const auto& item : FList) items.push_back(item.get());
  return JoinAtomLists(items);
}

}  // namespace formulant
