/*
 * Holds the model side of a fraction: its two parts, its kind and its rule thickness, with the
 * styles that follow from them. The kind steers both style methods: GetChildStyle sets the size of
 * the parts, GetLayoutStyle the style used to place them. Both work on the style ordinal, split
 * into a level and a cramped bit. The property methods and the native record carry the same kind
 * and thickness in byte form, and the three record methods have to agree on the order and size of
 * the fields.
 */
#include "atoms/kinds/fraction/fraction.h"

#include <algorithm>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

// Ties the stored tag to a factory, so that an atom of this kind can be created from its tag.
void RegisterMathFracAtomClass() { RegisterAtomClass(TMathFracAtom::kClassTag, &CreateAtomOfKind<TMathFracAtom>); }

namespace {

// Styles come in pairs, plain then cramped: the ordinal halved is the level (display, text,
// script, script-script).
int StyleLevel(TMathStyle AStyle) { return static_cast<int>(AStyle) / 2; }
// The inverse of StyleLevel: level 2 cramped gives ordinal 5, and 5 / 2 is level 2 again. ALevel
// must lie between 0 and 3.
TMathStyle MakeStyle(int ALevel, bool ACramped) { return static_cast<TMathStyle>(ALevel * 2 + (ACramped ? 1 : 0)); }

}  // namespace

TMathFracAtom::TMathFracAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

TMathFracAtom::~TMathFracAtom() {
  // The parts go before the base frees the infos and scripts.
  FNominator.reset();
  FDenominator.reset();
}

// Only the kind is named, so the rule thickness keeps its default from TMathFracFields.
std::unique_ptr<TMathFracAtom> TMathFracAtom::CreateAtom(TMathAtom* AOwner, TFractionType AFractionType) {
  return CreateWithFields(AOwner, {.FFractionType = AFractionType});
}

// This test and the two below do not overlap: a kind passes at most one of them.
bool TMathFracAtom::IsBarKind(TFractionType AType) {
  return AType == TFractionType::ftFraction || AType == TFractionType::ftTinyFraction ||
         AType == TFractionType::ftDisplayFraction;
}

bool TMathFracAtom::IsStackKind(TFractionType AType) {
  return AType == TFractionType::ftStack || AType == TFractionType::ftTinyStack || AType == TFractionType::ftDisplayStack;
}

bool TMathFracAtom::IsSlashKind(TFractionType AType) {
  return AType == TFractionType::ftSkewedFraction || AType == TFractionType::ftLinearFraction;
}

// ---- parts ----

TMathAtom* TMathFracAtom::GetSubAtom(int32_t AIndex) const {
  // The indices match the slot numbers given out by ForEachChildSlot; change them together.
  switch (AIndex) {
    case 0: return FNominator.get();
    case 1: return FDenominator.get();
    default: return nullptr;
  }
}

void TMathFracAtom::AddNominator(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FNominator, std::move(AAtom)); }
void TMathFracAtom::AddDenominator(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FDenominator, std::move(AAtom)); }

std::unique_ptr<TMathAtom> TMathFracAtom::ReplaceNominator(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FNominator, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathFracAtom::ReplaceDenominator(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FDenominator, std::move(AAtom));
}

// ---- overrides ----

TMathAtomClass TMathFracAtom::GetAtomClass(int) const { return TMathAtomClass::macInner; }

TMathStyle TMathFracAtom::GetChildStyle(const TMathAtom* AChild) const {
  // The null check matters: with a part missing, a null child would otherwise compare equal to the
  // empty slot and be taken for that part.
  const bool numerator = AChild && AChild == FNominator.get();
  const bool denominator = AChild && AChild == FDenominator.get();
  if (!numerator && !denominator) return TMathAtom::GetChildStyle(AChild);
  const TMathStyle style = GetStyle();
  const int level = StyleLevel(style);
  int partLevel;
  // From display (level 0) the parts get level 1 in a normal fraction, 2 in a tiny one and 1 in a
  // display one; from text (level 1) they get 2, 2 and 1. The cap of 3 keeps script-script parts
  // from running past the last style.
  switch (FFractionType) {
    case TFractionType::ftTinyFraction:
    case TFractionType::ftTinyStack: partLevel = std::min(std::max(level, 1) + 1, 3); break;
    case TFractionType::ftDisplayFraction:
    case TFractionType::ftDisplayStack: partLevel = std::max(level, 1); break;
    default: partLevel = std::min(level + 1, 3); break;
  }
  // A denominator is always cramped, except in the linear kind, whose parts both take the
  // numerator's style.
  const bool cramped = IsCramped(style) || (denominator && FFractionType != TFractionType::ftLinearFraction);
  // In plain display style a normal fraction gives its numerator ordinal 2, plain text, and its
  // denominator 3, cramped text.
  return MakeStyle(partLevel, cramped);
}

// Only one level changes for each group: a tiny kind in cramped display (ordinal 1) is placed as
// cramped text (3), while in script style it keeps the fraction's own style. The parts' styles do
// not come from here but from GetChildStyle.
TMathStyle TMathFracAtom::GetLayoutStyle() const {
  const TMathStyle style = GetStyle();
  const int level = StyleLevel(style);
  switch (FFractionType) {
    case TFractionType::ftTinyFraction:
    case TFractionType::ftTinyStack: return level == 0 ? MakeStyle(1, IsCramped(style)) : style;
    case TFractionType::ftDisplayFraction:
    case TFractionType::ftDisplayStack: return level == 1 ? MakeStyle(0, IsCramped(style)) : style;
    default: return style;
  }
}

// A true result from AProc ends the walk, so the denominator is then not visited, and the caller
// receives that true.
bool TMathFracAtom::ForEachChildSlot(TMathChildSlotProc AProc) {
  return AProc(FNominator, {{0}, TMathSlotNormalize::msnRequired}) ||
         AProc(FDenominator, {{1}, TMathSlotNormalize::msnRequired});
}

// ---- simple properties ----

bool TMathFracAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  // Must name the same properties that the getter and setter below handle themselves.
  return AProperty == TMathAtomSimpleProperty::mspFractionType || AProperty == TMathAtomSimpleProperty::mspRuleThick ||
         TMathAtom::HasSimpleProperty(AProperty);
}

void TMathFracAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspFractionType: AValue = EnumToBytes(FFractionType); return;
    case TMathAtomSimpleProperty::mspRuleThick:
      // The size is appended, so bytes left in AValue by the caller have to go first.
      AValue.clear();
      AppendTeXSizeBytes(AValue, FRuleThick);
      return;
    default: TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue); return;
  }
}

// AIndex has no meaning for these two properties and is passed on only to the base.
void TMathFracAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspFractionType:
      FFractionType = BytesToEnum(AValue, TFractionType::ftLinearFraction);
      return;
    case TMathAtomSimpleProperty::mspRuleThick: FRuleThick = ReadTeXSizeBytes(AValue, 0); return;
    default: TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue); return;
  }
}

// ---- native stream ----

void TMathFracAtom::StoreData(TMathWriter& AWriter) const {
  // LoadData reads in this same order; a field added, moved or resized here needs the same change
  // there and in SizeOfData.
  TMathAtom::StoreData(AWriter);
  StoreAtom(AWriter, FNominator.get());
  StoreAtom(AWriter, FDenominator.get());
  FRuleThick.StoreData(AWriter);
  AWriter.WriteEnum(FFractionType);
}

uint16_t TMathFracAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  // Everything is read aside and taken over only when the whole record is there.
  std::unique_ptr<TMathAtom> nominator = LoadAtom(AReader);
  std::unique_ptr<TMathAtom> denominator = LoadAtom(AReader);
  // A working copy, so that the member keeps its old value until the kind has been read as well.
  TTeXSize ruleThick = FRuleThick;
  ruleThick.LoadData(AReader);
  const auto fractionType = AReader.ReadEnum(TFractionType::ftLinearFraction);
  // Frees the part held before, so loading into a fraction already in use replaces its contents.
  AddNominator(std::move(nominator));
  AddDenominator(std::move(denominator));
  FRuleThick = ruleThick;
  FFractionType = fractionType;
  return version;
}

size_t TMathFracAtom::SizeOfData() const {
  // Adds up what StoreData writes, missing parts included, as they too go through StoreAtom. The
  // final 1 is the byte of the kind.
  return TMathAtom::SizeOfData() + SizeOfAtom(FNominator.get()) + SizeOfAtom(FDenominator.get()) +
         static_cast<size_t>(FRuleThick.SizeOfData()) + 1;
}

}  // namespace formulant
