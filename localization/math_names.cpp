/*
 * Turns an enumeration value or block index into a string id by adding it to the first id of a
 * run, then reads the text in the current language. This works only while the ids of a run follow
 * the order of the enumeration.
 */
#include "localization/math_names.h"

#include "foundations/tables/math_tables.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"

namespace formulant {

namespace {

// The short names of an enumeration from `shortBase`, the long ones from `longBase`.
std::u16string EnumName(int ordinal, int count, TMathStringId shortBase, TMathStringId longBase, bool isShort) {
  // Without the check an ordinal past the end would fetch the text of an unrelated id.
  if (ordinal < 0 || ordinal >= count) return {};
  return GetMathString((isShort ? shortBase : longBase) + static_cast<TMathStringId>(ordinal));
}

// Ordinals 0 to 12 have names; 13 gives the empty text.
constexpr int kSizeDimensionCount = 13;
constexpr int kRelativeSizeCount = 5;
constexpr TMathStringId kUnicodeBlockBase = kStrBasicLatin;

}  // namespace

std::u16string GetDimensionName(TSizeDimension dimension, bool isShort) {
  return EnumName(static_cast<int>(dimension), kSizeDimensionCount, kStrPt, kStrPoints, isShort);
}

std::u16string GetMathConstName(TMathConst value, bool isShort) {
  return EnumName(static_cast<int>(value), kMathConstCount, kStrAbh, kStrAccentBaseHeight, isShort);
}

std::u16string GetRelativeSizeName(TRelativeSize relative, bool isShort) {
  return EnumName(static_cast<int>(relative), kRelativeSizeCount, kStrB, kStrBaseSize, isShort);
}

std::u16string GetUnicodeSubsetName(int index) {
  if (index < 0 || index >= kUnicodeBlockCount) return {};
  return GetMathString(kUnicodeBlockBase + static_cast<TMathStringId>(index));
}

}  // namespace formulant
