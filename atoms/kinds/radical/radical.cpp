/*
 * Manages the two parts and two shifts of a radical: their styles, their slots for tree walks,
 * their property bytes and their native record. FValue and FDegree are changed through shared slot
 * helpers, so attaching and detaching go one way for both. The property path moves the shifts
 * alone, while the stream path moves parts and shifts after the base data. Both readers fill local
 * variables first and touch the fields last. StoreData, LoadData and SizeOfData have to change
 * together, because the record is read back purely by order.
 */
#include "atoms/kinds/radical/radical.h"

#include <string>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "foundations/units/mathml_size.h"
#include "foundations/units/math_round.h"

namespace formulant {

void RegisterMathSqrtAtomClass() { RegisterAtomClass(TMathSqrtAtom::kClassTag, &CreateAtomOfKind<TMathSqrtAtom>); }

namespace {

// The fixed measures a shift in fifteenths of an em is counted with.
constexpr int32_t kShiftPixelsPerInch = 72;
constexpr double kShiftPointsPerEm = 10;
constexpr double kShiftExPerEm = 0.43;
constexpr double kShiftStepsPerEm = 15;

}  // namespace

TMathSqrtAtom::TMathSqrtAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

TMathSqrtAtom::~TMathSqrtAtom() {
  // The parts go before the base frees the infos and scripts.
  FDegree.reset();
  FValue.reset();
}

// A default shift returns before any conversion. Otherwise 1.5 em gives 22.5 steps, rounded to the
// even 22, so a trip through the integer form can change a size.
int32_t TMathSqrtAtom::ShiftToInt(const TTeXSize& AShift) {
  if (AShift.IsDefault()) return 0;
  return Round(AShift.GetAsEm(kShiftPixelsPerInch, kShiftPointsPerEm, kShiftExPerEm) * kShiftStepsPerEm);
}

TTeXSize TMathSqrtAtom::IntToShift(int32_t AValue) {
  // The divisor is a double, so the quotient keeps its fraction: 3 becomes 0.2 em, where an
  // integer division would give 0.
  return TTeXSize::GetSize(AValue / kShiftStepsPerEm, TSizeDimension::sdEm);
}

// ---- parts ----

void TMathSqrtAtom::AddValue(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FValue, std::move(AAtom)); }
void TMathSqrtAtom::AddDegree(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FDegree, std::move(AAtom)); }

std::unique_ptr<TMathAtom> TMathSqrtAtom::ReplaceValue(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FValue, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathSqrtAtom::ReplaceDegree(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FDegree, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathSqrtAtom::RemoveDegree() { return RemoveFromSlot(FDegree); }
// ---- overrides ----

TMathAtomClass TMathSqrtAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

TMathStyle TMathSqrtAtom::GetChildStyle(const TMathAtom* AChild) const {
  // Null has to be turned away first: it would otherwise equal the pointer of a missing part and
  // take that part's style.
  if (!AChild || (AChild != FValue.get() && AChild != FDegree.get())) return TMathAtom::GetChildStyle(AChild);
  const TMathStyle style = GetStyle();
  // Plain and cramped styles alternate: setting the lowest bit of the ordinal cramps.
  if (AChild == FValue.get()) return static_cast<TMathStyle>(static_cast<uint8_t>(style) | 1);
  return IsCramped(style) ? TMathStyle::msScriptScriptStyleCramped : TMathStyle::msScriptScriptStyle;
}

// AIsChild is set even when the radicand is missing and null is returned, so CanExtractBase has to
// be asked first.
TMathAtom* TMathSqrtAtom::GetExtractBase(bool& AIsChild) const {
  AIsChild = true;
  return FValue.get();
}

// A callback that returns true ends the walk: after a true for the degree, the radicand is not
// offered.
bool TMathSqrtAtom::ForEachChildSlot(TMathChildSlotProc AProc) {
  return AProc(FDegree, {{0}, TMathSlotNormalize::msnOptional, TMathChildType::mctDegree}) ||
         AProc(FValue, {{1}, TMathSlotNormalize::msnRequired});
}

// ---- iteration ----

void TMathSqrtAtom::CollectAtoms(std::vector<TMathAtom*>& AList) {
  for (auto* part : {FValue.get(), FDegree.get()}) {
    if (!part) continue;
    // A part goes in ahead of its own descendants.
    AList.push_back(part);
    part->CollectAtoms(AList);
  }
  CollectScriptAtoms(AList);
}

// ---- simple properties ----

bool TMathSqrtAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspSqrtShift || TMathAtom::HasSimpleProperty(AProperty);
}

void TMathSqrtAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != TMathAtomSimpleProperty::mspSqrtShift) return TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  // The append helpers add at the end, so bytes left from earlier use would shift both records.
  AValue.clear();
  AppendTeXSizeBytes(AValue, FLeftShift);
  AppendTeXSizeBytes(AValue, FUpShift);
}

void TMathSqrtAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != TMathAtomSimpleProperty::mspSqrtShift) return TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  // Both records are read and checked before either shift changes.
  const TTeXSize leftShift = ReadTeXSizeBytes(AValue, 0);
  const TTeXSize upShift = ReadTeXSizeBytes(AValue, kTeXSizeByteSize);
  FLeftShift = leftShift;
  FUpShift = upShift;
}

// ---- native stream ----

void TMathSqrtAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  // StoreAtom is called for a missing part too, which keeps the calls in step with the two
  // LoadAtom calls.
  StoreAtom(AWriter, FValue.get());
  StoreAtom(AWriter, FDegree.get());
  FLeftShift.StoreData(AWriter);
  FUpShift.StoreData(AWriter);
}

uint16_t TMathSqrtAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  // Everything is read aside and taken over only when the whole record is there.
  std::unique_ptr<TMathAtom> value = LoadAtom(AReader);
  std::unique_ptr<TMathAtom> degree = LoadAtom(AReader);
  TTeXSize leftShift = FLeftShift;
  leftShift.LoadData(AReader);
  TTeXSize upShift = FUpShift;
  upShift.LoadData(AReader);
  // Nothing is read from here on. Both Add calls run even with null, so a record without a degree
  // also drops a degree held before.
  AddValue(std::move(value));
  AddDegree(std::move(degree));
  FLeftShift = leftShift;
  FUpShift = upShift;
  return version;
}

// Sums the same items that StoreData writes; a field added there needs its size here.
size_t TMathSqrtAtom::SizeOfData() const {
  return TMathAtom::SizeOfData() + SizeOfAtom(FValue.get()) + SizeOfAtom(FDegree.get()) +
         static_cast<size_t>(FLeftShift.SizeOfData()) + static_cast<size_t>(FUpShift.SizeOfData());
}

}  // namespace formulant
