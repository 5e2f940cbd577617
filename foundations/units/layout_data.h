// The box of laid-out content in device pixels, origin on the baseline at the left edge.
#pragma once

#include <cstdint>

#include "foundations/units/rect.h"

namespace formulant {

struct TLayoutData {
  int32_t Height = 0;            // extent above the baseline
  int32_t Depth = 0;             // extent below the baseline, positive downwards
  int32_t Width = 0;             // advance width; negative for content that moves left
  int32_t ItalicCorrection = 0;  // italic correction of the last glyph

  static constexpr TLayoutData Empty() { return {}; }
  // The box as a rectangle around the origin; a negative width extends to the left.
  TRect AsRect() const;
  bool IsEqual(const TLayoutData& other) const { return *this == other; }
  bool operator==(const TLayoutData&) const = default;
};

}  // namespace formulant
