// An integer rectangle in device pixels, y growing downwards; right and bottom are
// exclusive, so the width is Right - Left and the height Bottom - Top.
#pragma once

#include <cstdint>

namespace formulant {

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr bool operator==(const TRect&) const = default;
};

}  // namespace formulant
