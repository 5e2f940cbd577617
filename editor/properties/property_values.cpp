/*
 * Builds small byte images by appending one value's bytes to another's, and decides which parts of
 * a line colour or delimiter sizing a request touches. The functions keep no state.
 */
#include "editor/properties/property_values.h"

namespace formulant {

TBytes TeXSizeBytes(const TTeXSize& ASize) {
  TBytes out;
  AppendTeXSizeBytes(out, ASize);
  return out;
}

TBytes TypeAndSizeBytes(const TBytes& AType, const TTeXSize& ASize) {
  TBytes out = AType;
  AppendTeXSizeBytes(out, ASize);
  return out;
}

TBytes LineColorBytes(bool AFlag, TColor AColor) {
  TBytes out = BoolToBytes(AFlag);
  const TBytes color = ColorToBytes(AColor);
  out.insert(out.end(), color.begin(), color.end());
  return out;
}

TBytes BoxedSidesBytes(TBoxedSides ASides) {
  const uint16_t bits = ASides.Bits();
  // Low byte first, so sides 0 to 7 land in the first byte; bits 0x0102 give 2, 1.
  return {static_cast<uint8_t>(bits & 0xFF), static_cast<uint8_t>(bits >> 8)};
}

int32_t LineColorParts(bool ASetParent, bool ASetColor) {
  if (ASetParent && !ASetColor) return 1;
  if (ASetColor && !ASetParent) return 2;
  return 0;
}

TDelimSizeRecord SizePart(const TDelimPropRecord& ARecord) {
  return {ARecord.DelimiterSize, ARecord.CustomSize, ARecord.CustomSizeEx};
}

bool DelimiterSizeDiffers(const TDelimSizeRecord& ACurrent, const TDelimSizeRecord& ARequested) {
  if (ACurrent.DelimiterSize != ARequested.DelimiterSize) return true;
  // Named sizes count only under custom sizing: two dstNormal records with different named sizes,
  // neither osCustom, are equal.
  if (ARequested.DelimiterSize == TDelimiterSizeType::dstCustomSize && ACurrent.CustomSize != ARequested.CustomSize)
    return true;
  // The sizing kinds agree by now, so only the explicit size can still differ.
  return ARequested.CustomSize == TOperatorSize::osCustom && !ACurrent.CustomSizeEx.IsEqual(ARequested.CustomSizeEx);
}

}  // namespace formulant
