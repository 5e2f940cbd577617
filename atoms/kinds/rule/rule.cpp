/*
 * Keeps a rule's visibility and its size, and carries them through comparison, property bytes and
 * the native stream. FNormalRule decides whether the raise or the depth is in force next to width
 * and height. Comparison and the stream use only the one in force, while the property record
 * carries both. A change to the flag therefore changes which stored value counts, without erasing
 * the other.
 */
#include "atoms/kinds/rule/rule.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/units/mathml_size.h"

namespace formulant {

void RegisterMathRuleAtomClass() { RegisterAtomClass(TMathRuleAtom::kClassTag, &CreateAtomOfKind<TMathRuleAtom>); }

// ---- TRuleSizeRecord ----

TBytes TRuleSizeRecord::ToBytes() const {
  TBytes out;
  out.reserve(kByteSize);
  // The flag takes byte 0 and the 16-byte sizes start at bytes 1, 17, 33 and 49. FromBytes uses
  // the same offsets, so the order here is fixed.
  out.push_back(NormalRule ? 1 : 0);
  AppendTeXSizeBytes(out, Width);
  AppendTeXSizeBytes(out, Height);
  AppendTeXSizeBytes(out, RaiseH);
  AppendTeXSizeBytes(out, Depth);
  return out;
}

TRuleSizeRecord TRuleSizeRecord::FromBytes(const TBytes& AValue) {
  // The length check has to precede AValue[0], which is undefined on an empty array.
  NeedBytes(AValue, kByteSize);
  TRuleSizeRecord record;
  record.NormalRule = AValue[0] != 0;
  record.Width = ReadTeXSizeBytes(AValue, 1);
  record.Height = ReadTeXSizeBytes(AValue, 1 + kTeXSizeByteSize);
  record.RaiseH = ReadTeXSizeBytes(AValue, 1 + 2 * kTeXSizeByteSize);
  record.Depth = ReadTeXSizeBytes(AValue, 1 + 3 * kTeXSizeByteSize);
  return record;
}

// ---- TMathRuleAtom ----

TMathRuleAtom::TMathRuleAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

// Setting a raise also puts it in force. The depth keeps its value but stops counting until
// SetDepth or a whole size record switches back, so of the two setters the last call wins.
void TMathRuleAtom::SetRaiseH(const TTeXSize& AValue) {
  FRaiseH = AValue;
  FNormalRule = true;
}

void TMathRuleAtom::SetDepth(const TTeXSize& AValue) {
  FDepth = AValue;
  FNormalRule = false;
}

bool TMathRuleAtom::IsEqualSize(bool ANormalRule, const TTeXSize& AWidth, const TTeXSize& AHeight,
                                const TTeXSize& ARaiseH, const TTeXSize& ADepth) const {
  if (FNormalRule != ANormalRule || !FWidth.IsEqual(AWidth) || !FHeight.IsEqual(AHeight)) return false;
  // The flags are equal by now, so one test serves both sides. Two normal rules that differ only
  // in depth count as equal.
  return FNormalRule ? FRaiseH.IsEqual(ARaiseH) : FDepth.IsEqual(ADepth);
}

bool TMathRuleAtom::IsEqualSize(const TRuleSizeRecord& ASize) const {
  return IsEqualSize(ASize.NormalRule, ASize.Width, ASize.Height, ASize.RaiseH, ASize.Depth);
}

// The braces fill the record by position, so a reordered member there needs the same order here.
TRuleSizeRecord TMathRuleAtom::GetRuleSize() const { return {FNormalRule, FWidth, FHeight, FRaiseH, FDepth}; }

// Writes the fields directly: going through SetRaiseH and then SetDepth would leave the flag false
// whatever the record says.
void TMathRuleAtom::SetRuleSize(const TRuleSizeRecord& ASize) {
  FNormalRule = ASize.NormalRule;
  FWidth = ASize.Width;
  FHeight = ASize.Height;
  FRaiseH = ASize.RaiseH;
  FDepth = ASize.Depth;
}

TMathAtomClass TMathRuleAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

// ---- simple properties ----

bool TMathRuleAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspRuleSize || AProperty == TMathAtomSimpleProperty::mspRuleVisible ||
         TMathAtom::HasSimpleProperty(AProperty);
}

void TMathRuleAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspRuleSize: AValue = GetRuleSize().ToBytes(); return;
    case TMathAtomSimpleProperty::mspRuleVisible: AValue = BoolToBytes(FVisible); return;
    default: TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  }
}

void TMathRuleAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    // The whole record is read and checked before anything changes.
    case TMathAtomSimpleProperty::mspRuleSize: SetRuleSize(TRuleSizeRecord::FromBytes(AValue)); return;
    case TMathAtomSimpleProperty::mspRuleVisible: FVisible = BytesToBool(AValue); return;
    default: TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  }
}

// ---- native stream ----

void TMathRuleAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  // The flag goes first because the reader needs it to know whether the last size is a raise or a
  // depth.
  AWriter.WriteBoolean(FNormalRule);
  AWriter.WriteBoolean(FVisible);
  FWidth.StoreData(AWriter);
  FHeight.StoreData(AWriter);
  // Only the size in force is stored; the other is lost to the stream.
  if (FNormalRule)
    FRaiseH.StoreData(AWriter);
  else
    FDepth.StoreData(AWriter);
}

uint16_t TMathRuleAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  // Everything is read aside and taken over only when the whole record is there.
  const bool normalRule = AReader.ReadBoolean();
  const bool visible = AReader.ReadBoolean();
  TTeXSize width = FWidth;
  width.LoadData(AReader);
  TTeXSize height = FHeight;
  height.LoadData(AReader);
  // The flag just read picks the field, not FNormalRule, which still holds the old state. The size
  // not in the record keeps the value it had before loading.
  TTeXSize raiseOrDepth = normalRule ? FRaiseH : FDepth;
  raiseOrDepth.LoadData(AReader);
  FNormalRule = normalRule;
  FVisible = visible;
  FWidth = width;
  FHeight = height;
  (normalRule ? FRaiseH : FDepth) = raiseOrDepth;
  return version;
}

size_t TMathRuleAtom::SizeOfData() const {
  const TTeXSize& third = FNormalRule ? FRaiseH : FDepth;
  // The 2 covers the two booleans; the third size is chosen by the same flag as in StoreData, or
  // the count would not match the bytes written.
  return TMathAtom::SizeOfData() + 2 + static_cast<size_t>(FWidth.SizeOfData()) +
         static_cast<size_t>(FHeight.SizeOfData()) + static_cast<size_t>(third.SizeOfData());
}

}  // namespace formulant
