/*
 * Looks up symbol fonts by character or by exact family name in one short table, whose order
 * decides which font wins. The character test is a binary search, so each font's ranges must stay
 * ascending and disjoint.
 */
#include "foundations/tables/classic_symbol_fonts.h"

#include <algorithm>
#include <span>

namespace formulant {

bool ClassicSymbolFontHas(const TClassicSymbolFont& AFont, uint32_t ACode) {
  const std::span<const TCodePointRange> ranges(AFont.Ranges, AFont.RangeCount);
  // The first range that ends at or after the code point.
  const auto it = std::lower_bound(ranges.begin(), ranges.end(), ACode,
                                   [](const TCodePointRange& ARange, uint32_t ACode) { return ARange.Last < ACode; });
  // The range found may begin after the code point: with 10-20 and 30-40, 25 finds 30-40 and is
  // refused here.
  return it != ranges.end() && it->First <= ACode;
}

const TClassicSymbolFont* ClassicSymbolFontFor(uint32_t ACode) {
  for (int i = 0; i < kClassicSymbolFontCount; ++i) {
    if (ClassicSymbolFontHas(ClassicSymbolFonts[i], ACode)) return &ClassicSymbolFonts[i];
  }
  return nullptr;
}

const TClassicSymbolFont* ClassicSymbolFontOf(std::u16string_view AFamily) {
  for (int i = 0; i < kClassicSymbolFontCount; ++i) {
    if (ClassicSymbolFonts[i].Family == AFamily) return &ClassicSymbolFonts[i];
  }
  return nullptr;
}

}  // namespace formulant
