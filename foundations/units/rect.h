// Integer points and rectangles in device pixels, y growing downwards; a rectangle's right
// and bottom are exclusive, so its width is Right - Left and its height Bottom - Top.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace formulant {

// a + b held to the 32-bit range: coordinates from a damaged or extreme formula stop at the
// edge instead of wrapping round.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
  const int64_t difference = int64_t{a} - b;
  return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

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

  constexpr int32_t Width() const { return SaturatingSub(Right, Left); }
  constexpr int32_t Height() const { return SaturatingSub(Bottom, Top); }
  // No pixels: no width or no height.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool operator==(const TRect&) const = default;
};

// The rectangle moved by (DX, DY).
constexpr TRect MoveRect(TRect ARect, int32_t DX, int32_t DY) {
  return {SaturatingAdd(ARect.Left, DX), SaturatingAdd(ARect.Top, DY), SaturatingAdd(ARect.Right, DX),
          SaturatingAdd(ARect.Bottom, DY)};
}

// A rectangle of four zeros: what a layout reports for "no bounds".
constexpr bool IsZeroRect(const TRect& ARect) {
  return ARect.Left == 0 && ARect.Top == 0 && ARect.Right == 0 && ARect.Bottom == 0;
}

// Whether the two rectangles share a pixel.
constexpr bool RectsOverlap(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// The union of two bounds in which a rectangle of four zeros counts as nothing.
constexpr TRect UniteBounds(const TRect& A, const TRect& B) {
  if (IsZeroRect(A)) return B;
  if (IsZeroRect(B)) return A;
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom)};
}

}  // namespace formulant
