// The characters the math font of classic LaTeX documents (Latin Modern Math, unicode-math's
// default) has. A classic document draws the others from a fallback math font.
#pragma once

#include <cstdint>

#include "foundations/tables/math_tables.h"

namespace formulant {

inline constexpr int kClassicMathFontCoverageCount = 183;
extern const TCodePointRange ClassicMathFontCoverage[];  // ascending, apart

// Whether Latin Modern Math has a glyph for the code point.
bool ClassicMathFontHas(uint32_t ACode);

}  // namespace formulant
