/*
 * Packs four property records into byte arrays and rebuilds them. Each ToBytes appends its fields
 * in the order in which its FromBytes reads them at fixed offsets, so a changed field must be
 * changed on both sides and in kByteSize. The length is checked once, before the first read.
 */
#include "editor/properties/property_records.h"

namespace formulant {

TBytes TDelimPropRecord::ToBytes() const {
  TBytes out{static_cast<uint8_t>(DelimiterClass), static_cast<uint8_t>(DelimiterSize),
             static_cast<uint8_t>(CustomSize)};
  AppendTeXSizeBytes(out, CustomSizeEx);
  return out;
}

TDelimPropRecord TDelimPropRecord::FromBytes(const TBytes& ABytes) {
  NeedBytes(ABytes, kByteSize);
  TDelimPropRecord record;
  record.DelimiterClass = EnumAt(ABytes, 0, TDelimiterClass::dcRight);
  record.DelimiterSize = EnumAt(ABytes, 1, TDelimiterSizeType::dstCustomSize);
  record.CustomSize = EnumAt(ABytes, 2, TOperatorSize::osCustom);
  // The size follows three one-byte fields: 3 + 16 = 19, the record's kByteSize.
  record.CustomSizeEx = ReadTeXSizeBytes(ABytes, 3);
  return record;
}

TBytes TDelimSizeRecord::ToBytes() const {
  TBytes out{static_cast<uint8_t>(DelimiterSize), static_cast<uint8_t>(CustomSize)};
  AppendTeXSizeBytes(out, CustomSizeEx);
  return out;
}

TDelimSizeRecord TDelimSizeRecord::FromBytes(const TBytes& ABytes) {
  NeedBytes(ABytes, kByteSize);
  TDelimSizeRecord record;
  record.DelimiterSize = EnumAt(ABytes, 0, TDelimiterSizeType::dstCustomSize);
  record.CustomSize = EnumAt(ABytes, 1, TOperatorSize::osCustom);
  // Same layout as TDelimPropRecord without its leading class byte, so every offset is one lower
  // and the total is 2 + 16 = 18.
  record.CustomSizeEx = ReadTeXSizeBytes(ABytes, 2);
  return record;
}

TBytes TBreakPropRecord::ToBytes() const {
  TBytes out{static_cast<uint8_t>(BreakType), static_cast<uint8_t>(BreakStyle)};
  AppendInt32(out, BreakAlignAt);
  return out;
}

TBreakPropRecord TBreakPropRecord::FromBytes(const TBytes& ABytes) {
  NeedBytes(ABytes, kByteSize);
  TBreakPropRecord record;
  record.BreakType = EnumAt(ABytes, 0, TLineBreakType::lbtSoftBreak);
  record.BreakStyle = EnumAt(ABytes, 1, TLineBreakStyle::lbsNone);
  // Four bytes from offset 2 complete the six: BreakAlignAt 258 is stored as 2, 1, 0, 0.
  record.BreakAlignAt = Int32At(ABytes, 2);
  return record;
}

TBytes TResizePropRecord::ToBytes() const {
  TBytes out;
  out.reserve(kByteSize);
  // The order of this list is the byte layout; the list in FromBytes must name the same fields in
  // the same order.
  for (const TTeXSize* size : {&Width, &Height, &Depth, &LSpace, &VOffset}) AppendTeXSizeBytes(out, *size);
  return out;
}

TResizePropRecord TResizePropRecord::FromBytes(const TBytes& ABytes) {
  NeedBytes(ABytes, kByteSize);
  TResizePropRecord record;
  size_t offset = 0;
  for (TTeXSize* size : {&record.Width, &record.Height, &record.Depth, &record.LSpace, &record.VOffset}) {
    *size = ReadTeXSizeBytes(ABytes, offset);
    // Steps through 0, 16, 32, 48 and 64, and ends at 80, the full record.
    offset += kTeXSizeByteSize;
  }
  return record;
}

}  // namespace formulant
