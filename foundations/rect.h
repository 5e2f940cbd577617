// Integer points and rectangles in device pixels, y growing downwards; a rectangle's right
// and bottom are exclusive, so its width is Right - Left and its height Bottom - Top.
#pragma once

#include <cstdint>

namespace formulant {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;

  constexpr bool operator==(const TPoint&) const = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  // No pixels: no width or no height.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool operator==(const TRect&) const = default;
};

}  // namespace formulant
