/*
 * Implements the atoms that hold plain characters: a number with its digits as text, an ordinary
 * symbol with one code point, and a letter with one code point and a variant. The stored variant
 * may be a default that is resolved only when read, so the raw field is what properties and
 * streams carry, while GetVariant and GetCharCode give the effective result. Numbers resolve a
 * default to upright, letters by their own character. Property access and streaming handle the
 * atom's own fields here and leave the rest to TMathAtom, whose data comes first in the stream.
 */
#include "atoms/kinds/char_atoms/char_atoms.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/atom_export.h"
#include "atoms/list/math_list.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/ascii.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

// Each registration ties a class tag to the factory for that kind.
void RegisterMathNumberAtomClass() { RegisterAtomClass(TMathNumberAtom::kClassTag, &CreateAtomOfKind<TMathNumberAtom>); }
void RegisterMathOrdinaryAtomClass() {
  RegisterAtomClass(TMathOrdinaryAtom::kClassTag, &CreateAtomOfKind<TMathOrdinaryAtom>);
}
void RegisterMathAlphaAtomClass() { RegisterAtomClass(TMathAlphaAtom::kClassTag, &CreateAtomOfKind<TMathAlphaAtom>); }

// ---- shared rules ----

TMathVariant ResolveUprightVariant(TMathVariant AStored) {
  // Only the two default values are replaced, by normal and bold; an explicit variant passes
  // through unchanged.
  switch (AStored) {
    case TMathVariant::mvDefault: return TMathVariant::mvNormal;
    case TMathVariant::mvDefaultBold: return TMathVariant::mvBold;
    default: return AStored;
  }
}

// Decides what a request does to a stored variant. A plain default takes the request, unless it
// equals AKeepDefault: then the default stays, as the look is the same. Any other stored value
// wins when ACombine is false. When combining, a stored default bold is applied on top of the
// requested variant, and an explicit one is merged with it.
TMathVariant TryCombineVariant(TMathVariant AStored, TMathVariant AVariant, bool ACombine,
                               std::optional<TMathVariant> AKeepDefault) {
  if (AStored == TMathVariant::mvDefault) return (AKeepDefault && *AKeepDefault == AVariant) ? AStored : AVariant;
  if (!ACombine) return AStored;
  if (AStored == TMathVariant::mvDefaultBold) return CombineMathVariants(AVariant, TMathVariant::mvDefaultBold);
  return CombineMathVariants(AStored, AVariant);
}

// A negative number turns into a huge unsigned one, -1 into 0xFFFFFFFF, and so fails the same test
// as a surrogate or a value above U+10FFFF. The setters convert before they assign, so a rejected
// value leaves the atom as it was.
uint32_t BytesToCodePoint(const TBytes& AValue) {
  const auto code = static_cast<uint32_t>(BytesToInt32(AValue));
  if (!IsScalarValue(code)) RaiseInvalidPropertyValue();
  return code;
}

// Makes text well formed for the writers while keeping its length in units: a surrogate pair is
// copied whole, and a lone surrogate is replaced one for one. That is why the reserved size is
// enough.
std::u16string WritableText(std::u16string_view AText) {
  std::u16string out;
  out.reserve(AText.size());
  for (size_t i = 0; i < AText.size();) {
    size_t length = 0;
    const uint32_t code = GetUCS4Char(AText, i, length);
    if (length == 2)
      out.append(AText.substr(i, 2));
    else
      out += static_cast<char16_t>(code);  // a unit of the BMP, or U+FFFD for a lone surrogate
    i += length;
  }
  return out;
}

// Zero stands for no character and gives an empty text instead of one holding a null character.
std::u16string CodePointText(uint32_t ACode) { return ACode == 0 ? std::u16string() : UCS4ToString(ACode); }

// ---- number ----

std::unique_ptr<TMathNumberAtom> TMathNumberAtom::CreateAtom(TMathAtom* AOwner, std::u16string_view ANumber,
                                                             TMathVariant AVariant) {
  // The text is copied into the atom, so the caller's view need not outlive the call.
  return CreateWithFields(AOwner, {.FNumber = std::u16string(ANumber), .FVariant = AVariant});
}

std::unique_ptr<TMathNumberAtom> TMathNumberAtom::CreateAtomChar(TMathAtom* AOwner, uint32_t ANumber,
                                                                 TMathVariant AVariant) {
  // The text becomes one or two UTF-16 units; a code point above U+FFFF needs two.
  return CreateAtom(AOwner, UCS4ToString(ANumber), AVariant);
}

// Counts code points, not units. For "12" the first character takes 1 of 2 units, so it can be
// split; a single digit from above U+FFFF takes 2 of 2 and cannot.
bool TMathNumberAtom::CanSplit() const {
  if (FNumber.size() <= 1) return false;
  size_t length = 0;
  GetUCS4Char(FNumber, 0, length);
  return length < FNumber.size();
}

// Builds a digit that has no owner yet. ADigit may view this atom's own text, since only the
// copy's text is replaced.
std::unique_ptr<TMathNumberAtom> TMathNumberAtom::CopyWithDigit(std::u16string_view ADigit) const {
  auto digit = std::make_unique<TMathNumberAtom>(nullptr);
  // The root properties and extras come with the base's copy; the scripts stay behind.
  digit->DoAssign(*this);
  // Has to follow the assignment, which would otherwise bring the scripts back. The copied number
  // is then overwritten with the one digit, while the variant is kept.
  digit->ClearScripts();
  digit->FNumber = ADigit;
  return digit;
}

// Returns null when there is nothing to split, so the caller must be ready to keep the number as
// it is. Since the list carries the scripts and the digits have none, "12" with an exponent
// becomes a list of 1 and 2 with one exponent on the whole.
std::unique_ptr<TMathAtom> TMathNumberAtom::SplitToList(TMathAtom* AOwner) {
  if (!CanSplit()) return nullptr;
  auto list = std::make_unique<TMathAtomList>(AOwner);
  // The list takes the number's look and scripts; the digits, copied afterwards, inherit.
  list->CopyPropertiesFromAtom(*this);
  list->SetScriptsFrom(this);
  TMathAtomArray digits;
  SplitToArray(digits);
  list->AddAtoms(std::move(digits));
  return list;
}

// The array is emptied first, so a number that cannot be split yields no atoms, not one. The loop
// advances by code point, so a surrogate pair is never cut in two.
void TMathNumberAtom::SplitToArray(TMathAtomArray& AAtoms) {
  AAtoms.clear();
  if (!CanSplit()) return;
  for (size_t i = 0; i < FNumber.size();) {
    size_t length = 0;
    GetUCS4Char(FNumber, i, length);
    AAtoms.push_back(CopyWithDigit(std::u16string_view(FNumber).substr(i, length)));
    i += length;
  }
}

TMathAtomClass TMathNumberAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

// Gives a code only when the text is exactly one code point. Empty text and longer numbers return
// 0; "7" returns its digit with the effective variant applied.
uint32_t TMathNumberAtom::GetCharCode() const {
  size_t length = 0;
  const uint32_t code = GetUCS4Char(FNumber, 0, length);
  if (length == 0 || length != FNumber.size()) return 0;
  return ApplyMathVariant(code, GetVariant());
}

TMathVariant TMathNumberAtom::GetVariant() const { return ResolveUprightVariant(FVariant); }

void TMathNumberAtom::SetVariant(TMathVariant AVariant) {
  TMathAtom::SetVariant(AVariant);
  FVariant = AVariant;
}

// Passes no variant to keep, so a number still at its default stores even an explicit request for
// normal.
void TMathNumberAtom::TrySetVariant(TMathVariant AVariant, bool ACombine) {
  TMathAtom::TrySetVariant(AVariant, ACombine);
  FVariant = TryCombineVariant(FVariant, AVariant, ACombine, std::nullopt);
}

bool TMathNumberAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspChar: return FNumber.size() == 1;
    case TMathAtomSimpleProperty::mspVariant: return true;
    default: return TMathAtom::HasSimpleProperty(AProperty);
  }
}

void TMathNumberAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspChar: {
      size_t length = 0;
      AValue = CodePointToBytes(GetUCS4Char(FNumber, 0, length));
      return;
    }
    // Hands out the stored value, not the resolved one, so that a default is still a default after
    // being read and set again.
    case TMathAtomSimpleProperty::mspVariant: AValue = EnumToBytes(FVariant); return;
    default: TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  }
}

void TMathNumberAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    // Replaces the whole number, not just its first character.
    case TMathAtomSimpleProperty::mspChar: FNumber = UCS4ToString(BytesToCodePoint(AValue)); return;
    case TMathAtomSimpleProperty::mspVariant: FVariant = BytesToEnum(AValue, TMathVariant::mvMonospace); return;
    default: TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  }
}

// The order is a contract with LoadData: base data, text, variant. SizeOfData has to change with
// it.
void TMathNumberAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  AWriter.WriteString(FNumber);
  AWriter.WriteEnum(FVariant);
}

// The base reads first and returns the stream's version, which is passed on to the caller.
uint16_t TMathNumberAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  FNumber = AReader.ReadString();
  FVariant = AReader.ReadEnum(TMathVariant::mvMonospace);
  return version;
}

// The final 1 is the byte taken by the variant.
size_t TMathNumberAtom::SizeOfData() const { return TMathAtom::SizeOfData() + SizeOfWriterString(FNumber) + 1; }

// ---- ordinary symbol ----

std::unique_ptr<TMathOrdinaryAtom> TMathOrdinaryAtom::CreateAtom(TMathAtom* AOwner, uint32_t AValue) {
  return CreateWithFields(AOwner, {.FValue = AValue});
}

TMathAtomClass TMathOrdinaryAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

// Adds only the character to what the base offers. This atom stores no variant, so requests for
// one go to TMathAtom.
bool TMathOrdinaryAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspChar || TMathAtom::HasSimpleProperty(AProperty);
}

void TMathOrdinaryAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty == TMathAtomSimpleProperty::mspChar) {
    AValue = CodePointToBytes(FValue);
    return;
  }
  TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
}

void TMathOrdinaryAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty == TMathAtomSimpleProperty::mspChar) {
    FValue = BytesToCodePoint(AValue);
    return;
  }
  TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
}

void TMathOrdinaryAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  AWriter.WriteUInt32(FValue);
}

uint16_t TMathOrdinaryAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  FValue = ReadCodePoint(AReader);
  return version;
}

// The code point is written as a 32-bit value, hence 4 bytes.
size_t TMathOrdinaryAtom::SizeOfData() const { return TMathAtom::SizeOfData() + 4; }

// ---- letter ----

std::unique_ptr<TMathAlphaAtom> TMathAlphaAtom::CreateAtom(TMathAtom* AOwner, uint32_t AValue, TMathVariant AVariant) {
  return CreateWithFields(AOwner, {.FValue = AValue, .FVariant = AVariant});
}

TMathAtomClass TMathAlphaAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

// FValue stays the plain letter, and the styled code is worked out on each call, so changing the
// variant never loses the original character.
uint32_t TMathAlphaAtom::GetCharCode() const { return ApplyMathVariant(FValue, GetVariant()); }

TMathVariant TMathAlphaAtom::GetDefVariant() const { return GetDefaultMathVariant(FValue); }

// The default depends on the letter itself, so it is looked up at each call and follows a change
// of FValue. Default bold adds bold to that same lookup.
TMathVariant TMathAlphaAtom::GetVariant() const {
  switch (FVariant) {
    case TMathVariant::mvDefault: return GetDefVariant();
    case TMathVariant::mvDefaultBold: return CombineMathVariants(GetDefVariant(), TMathVariant::mvDefaultBold);
    default: return FVariant;
  }
}

void TMathAlphaAtom::SetVariant(TMathVariant AVariant) {
  TMathAtom::SetVariant(AVariant);
  FVariant = AVariant;
}

// The letter's own default is passed as the one to keep: asking an untouched letter for the
// variant it already shows leaves mvDefault stored, so it goes on following its character.
void TMathAlphaAtom::TrySetVariant(TMathVariant AVariant, bool ACombine) {
  TMathAtom::TrySetVariant(AVariant, ACombine);
  FVariant = TryCombineVariant(FVariant, AVariant, ACombine, GetDefVariant());
}

bool TMathAlphaAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspChar || AProperty == TMathAtomSimpleProperty::mspVariant ||
         TMathAtom::HasSimpleProperty(AProperty);
}

void TMathAlphaAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspChar: AValue = CodePointToBytes(FValue); return;
    // As with numbers, this is the raw field, which may be one of the defaults.
    case TMathAtomSimpleProperty::mspVariant: AValue = EnumToBytes(FVariant); return;
    default: TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  }
}

void TMathAlphaAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspChar: FValue = BytesToCodePoint(AValue); return;
    case TMathAtomSimpleProperty::mspVariant: FVariant = BytesToEnum(AValue, TMathVariant::mvMonospace); return;
    default: TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  }
}

// LoadData must read the code point and then the variant in this same order.
void TMathAlphaAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  AWriter.WriteUInt32(FValue);
  AWriter.WriteEnum(FVariant);
}

uint16_t TMathAlphaAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  FValue = ReadCodePoint(AReader);
  FVariant = AReader.ReadEnum(TMathVariant::mvMonospace);
  return version;
}

// Four bytes for the code point and one for the variant.
size_t TMathAlphaAtom::SizeOfData() const { return TMathAtom::SizeOfData() + 5; }

}  // namespace formulant
