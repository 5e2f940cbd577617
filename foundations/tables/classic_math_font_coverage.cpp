#include "foundations/tables/classic_math_font_coverage.h"

#include <algorithm>
#include <span>

namespace formulant {

bool ClassicMathFontHas(uint32_t ACode) {
  const std::span<const TCodePointRange> ranges(ClassicMathFontCoverage, kClassicMathFontCoverageCount);
  // The first range that ends at or after the code point.
  const auto it = std::lower_bound(ranges.begin(), ranges.end(), ACode,
                                   [](const TCodePointRange& ARange, uint32_t ACode) { return ARange.Last < ACode; });
  return it != ranges.end() && it->First <= ACode;
}

}  // namespace formulant
