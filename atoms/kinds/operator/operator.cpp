/*
 * Holds the state of a single-character operator and answers questions about it: which class it
 * counts as for its neighbours, whether a line may or must break at it, and what its fields are as
 * packed bytes or as a stored record. The delimiter setters record how the operator is sized and
 * leave its side to the base class; GetAtomClass then combines the two. The packed properties and
 * the native record are separate encodings of the same fields. Within each, the writing and the
 * reading method must agree on order and width, and SizeOfData must follow StoreData.
 */
#include "atoms/kinds/operator/operator.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/atom_export.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

// Ties the tag "opp" to the factory, so that the registry can create this kind of atom from its
// tag.
void RegisterMathOperatorAtomClass() {
  RegisterAtomClass(TMathOperatorAtom::kClassTag, &CreateAtomOfKind<TMathOperatorAtom>);
}

// The fields not named here keep their defaults: normal size, automatic break, align-at 0. The
// designators follow the declaration order in TMathOperatorFields, as C++ requires, hence class
// before character although the parameters come the other way round.
std::unique_ptr<TMathOperatorAtom> TMathOperatorAtom::CreateAtom(TMathAtom* AOwner, uint32_t AValue,
                                                                 TMathAtomClass AClass) {
  return CreateWithFields(AOwner, {.FOperatorClass = AClass, .FOperator = AValue});
}

// ---- sizing and breaks ----

void TMathOperatorAtom::SetStretchDelimiter(TDelimiterClass ADelimiterClass) {
  FDelimiterSize = TDelimiterSizeType::dstStretch;
  TMathAtom::SetStretchDelimiter(ADelimiterClass);
}

void TMathOperatorAtom::SetMatchDelimiter(TDelimiterClass ADelimiterClass) {
  FDelimiterSize = TDelimiterSizeType::dstMatch;
  TMathAtom::SetMatchDelimiter(ADelimiterClass);
}

void TMathOperatorAtom::SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx,
                                               TDelimiterClass ADelimiterClass) {
  FDelimiterSize = TDelimiterSizeType::dstCustomSize;
  FCustomSize = ACustomSize;
  // With any other size the earlier FCustomSizeEx stays in place; it is ignored by StoreData until
  // FCustomSize is osCustom again.
  if (ACustomSize == TOperatorSize::osCustom) FCustomSizeEx = ACustomSizeEx;
  TMathAtom::SetCustomSizeDelimiter(ACustomSize, ACustomSizeEx, ADelimiterClass);
}

void TMathOperatorAtom::SetBreakProp(TLineBreakType ABreakType, TLineBreakStyle ABreakStyle, int32_t ABreakAlignAt) {
  FBreakType = ABreakType;
  FBreakStyle = ABreakStyle;
  FBreakAlignAt = ABreakAlignAt;
}

// ---- class answers ----

TMathAtomClass TMathOperatorAtom::GetAtomClass(int) const {
  // At normal size a side has no influence, even if FDelimiterClass is set. A "|" of class macOrd
  // stays ordinary here, but stretched with dcMiddle it counts as macRel.
  if (FDelimiterSize == TDelimiterSizeType::dstNormal) return FOperatorClass;
  switch (FDelimiterClass) {
    case TDelimiterClass::dcLeft: return TMathAtomClass::macOpen;
    case TDelimiterClass::dcMiddle: return TMathAtomClass::macRel;
    case TDelimiterClass::dcRight: return TMathAtomClass::macClose;
    case TDelimiterClass::dcNotDefine: break;
  }
  // Reached by a sized operator without a side.
  return FOperatorClass;
}

// Both out parameters are filled even when the answer is false, so the result alone tells whether
// a break is forced.
bool TMathOperatorAtom::IsNewLine(const TCustomEquationProperties*, TLineBreakStyle& ABreakStyle,
                                  int32_t& AAlignAt) const {
  ABreakStyle = FBreakStyle;
  AAlignAt = FBreakAlignAt;
  return FBreakType == TLineBreakType::lbtNewLine;
}

// An explicit break type decides before the equation's settings are looked at. A forced new line
// answers false because IsNewLine reports it.
bool TMathOperatorAtom::CanAutoBreak(const TCustomEquationProperties* AProperties, TLineBreakStyle& ABreakStyle) const {
  ABreakStyle = FBreakStyle;
  switch (FBreakType) {
    case TLineBreakType::lbtSoftBreak: return true;
    case TLineBreakType::lbtNoBreak:
    case TLineBreakType::lbtNewLine: return false;
    case TLineBreakType::lbtAuto: break;
  }
  // Only lbtAuto gets here, and without properties there are no break styles to consult.
  if (!AProperties) return false;
  const TAutoBreakStyles styles = AProperties->GetAutoBreakStyles();
  // The tests use the operator's own class, not GetAtomClass: an ordinary "|" stretched as a
  // middle delimiter does not break as a relation. One matching style is enough.
  return (styles.Contains(TAutoBreakStyle::absBreakOnBin) && FOperatorClass == TMathAtomClass::macBin) ||
         (styles.Contains(TAutoBreakStyle::absBreakOnRel) && FOperatorClass == TMathAtomClass::macRel) ||
         (styles.Contains(TAutoBreakStyle::absBreakOnChar) && AProperties->IsBreakChar(static_cast<char32_t>(FOperator)));
}

// ---- simple properties ----

bool TMathOperatorAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  // The cases must match those of GetSimpleProperty and SetSimpleProperty; a property missing here
  // would be answered for by the base class.
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspChar:
    case TMathAtomSimpleProperty::mspAtomClass:
    case TMathAtomSimpleProperty::mspDelimiterProp:
    case TMathAtomSimpleProperty::mspBreakProp:
    case TMathAtomSimpleProperty::mspBreakAlignAt: return true;
    default: return TMathAtom::HasSimpleProperty(AProperty);
  }
}

void TMathOperatorAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspChar: AValue = CodePointToBytes(FOperator); return;
    case TMathAtomSimpleProperty::mspAtomClass: AValue = EnumToBytes(FOperatorClass); return;
    case TMathAtomSimpleProperty::mspDelimiterProp:
      // Bytes 0 to 2 are the class, sizing and custom size; the size record follows from byte 3,
      // where SetSimpleProperty reads it.
      AValue = {static_cast<uint8_t>(FDelimiterClass), static_cast<uint8_t>(FDelimiterSize),
                static_cast<uint8_t>(FCustomSize)};
      AppendTeXSizeBytes(AValue, FCustomSizeEx);
      return;
    case TMathAtomSimpleProperty::mspBreakProp: {
      AValue = {static_cast<uint8_t>(FBreakType), static_cast<uint8_t>(FBreakStyle)};
      const TBytes alignAt = Int32ToBytes(FBreakAlignAt);
      AValue.insert(AValue.end(), alignAt.begin(), alignAt.end());
      return;
    }
    case TMathAtomSimpleProperty::mspBreakAlignAt: AValue = Int32ToBytes(FBreakAlignAt); return;
    default: TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  }
}

namespace {

// Wraps one byte as an array of its own so that BytesToEnum can convert it, with ALast as the
// enum's last value. The index is not checked here, so callers run NeedBytes first.
template <typename E>
E ByteAt(const TBytes& AValue, size_t AIndex, E ALast) {
  return BytesToEnum(TBytes{AValue[AIndex]}, ALast);
}

}  // namespace

void TMathOperatorAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspChar: FOperator = BytesToCodePoint(AValue); return;
    case TMathAtomSimpleProperty::mspAtomClass: FOperatorClass = BytesToEnum(AValue, TMathAtomClass::macSpace); return;
    case TMathAtomSimpleProperty::mspDelimiterProp: {
      // Everything is read and checked before anything changes.
      NeedBytes(AValue, kDelimPropByteSize);
      const auto delimiterClass = ByteAt(AValue, 0, TDelimiterClass::dcRight);
      const auto delimiterSize = ByteAt(AValue, 1, TDelimiterSizeType::dstCustomSize);
      const auto customSize = ByteAt(AValue, 2, TOperatorSize::osCustom);
      const TTeXSize customSizeEx = ReadTeXSizeBytes(AValue, 3);
      // Assigns the fields directly, without the sizing setters, so the four values arrive exactly
      // as packed.
      FDelimiterClass = delimiterClass;
      FDelimiterSize = delimiterSize;
      FCustomSize = customSize;
      FCustomSizeEx = customSizeEx;
      return;
    }
    case TMathAtomSimpleProperty::mspBreakProp: {
      NeedBytes(AValue, kBreakPropByteSize);
      const auto breakType = ByteAt(AValue, 0, TLineBreakType::lbtSoftBreak);
      const auto breakStyle = ByteAt(AValue, 1, TLineBreakStyle::lbsNone);
      // Bytes 2 to 5 hold the align-at number, after the two enum bytes.
      const int32_t alignAt = BytesToInt32(TBytes(AValue.begin() + 2, AValue.begin() + 6));
      FBreakType = breakType;
      FBreakStyle = breakStyle;
      FBreakAlignAt = alignAt;
      return;
    }
    case TMathAtomSimpleProperty::mspBreakAlignAt: FBreakAlignAt = BytesToInt32(AValue); return;
    default: TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  }
}

// ---- native record ----

void TMathOperatorAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  AWriter.WriteUInt32(FOperator);
  AWriter.WriteEnum(FOperatorClass);
  AWriter.WriteEnum(FDelimiterSize);
  // The custom size is written only while it is in use, so one left over from an earlier sizing is
  // not stored. LoadData must test the same two conditions in the same order, or every later field
  // would be read from the wrong place.
  if (FDelimiterSize == TDelimiterSizeType::dstCustomSize) {
    AWriter.WriteEnum(FCustomSize);
    if (FCustomSize == TOperatorSize::osCustom) FCustomSizeEx.StoreData(AWriter);
  }
  AWriter.WriteEnum(FBreakType);
  AWriter.WriteEnum(FBreakStyle);
  AWriter.WriteInteger(FBreakAlignAt);
}

// Each enum is read with its last enumerator as the bound, so a value added at the end of an enum
// needs its bound moved here and in SetSimpleProperty.
uint16_t TMathOperatorAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  FOperator = ReadCodePoint(AReader);
  FOperatorClass = AReader.ReadEnum(TMathAtomClass::macSpace);
  FDelimiterSize = AReader.ReadEnum(TDelimiterSizeType::dstCustomSize);
  // For other sizings FCustomSize and FCustomSizeEx keep the values the atom already had.
  if (FDelimiterSize == TDelimiterSizeType::dstCustomSize) {
    FCustomSize = AReader.ReadEnum(TOperatorSize::osCustom);
    if (FCustomSize == TOperatorSize::osCustom) FCustomSizeEx.LoadData(AReader);
  }
  FBreakType = AReader.ReadEnum(TLineBreakType::lbtSoftBreak);
  FBreakStyle = AReader.ReadEnum(TLineBreakStyle::lbsNone);
  FBreakAlignAt = AReader.ReadInteger();
  return version;
}

size_t TMathOperatorAtom::SizeOfData() const {
  // The 8 is 4 bytes of code point plus one each for class, sizing, break type and break style.
  // The align-at number is counted separately because its stored length depends on its value. A
  // custom size adds 1 byte, and osCustom its size record on top.
  size_t size = TMathAtom::SizeOfData() + 8 + SizeOfWriterInteger(FBreakAlignAt);
  if (FDelimiterSize == TDelimiterSizeType::dstCustomSize) {
    size += 1;
    if (FCustomSize == TOperatorSize::osCustom) size += static_cast<size_t>(FCustomSizeEx.SizeOfData());
  }
  return size;
}

}  // namespace formulant
