// Every layout constant of one size and style kind at once, indexed by TMathConst: what a
// layout that needs several constants asks for instead of one constant at a time.
#pragma once

#include <array>
#include <cstdint>

#include "foundations/core/math_base.h"

namespace formulant {

static_assert(static_cast<int>(TMathConst::mcBaseLineHeight) + 1 == kMathConstCount);

// The constants in pixels; all 0 without a font.
struct TMathConstValues {
  std::array<int32_t, kMathConstCount> Values{};

  int32_t operator[](TMathConst AConst) const { return Values[static_cast<size_t>(AConst)]; }
};

}  // namespace formulant
