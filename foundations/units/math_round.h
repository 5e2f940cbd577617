// Number conversions used throughout layout: every float-to-integer step goes through
// these, so an out-of-range or non-finite value saturates instead of being undefined.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace formulant {

// Clamps a double into the int32 range; NaN gives 0.
inline int32_t SaturateToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

inline int32_t SaturateToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Nearest integer, halves to even (banker's rounding), saturating.
inline int32_t Round(double v) {
  if (std::isnan(v)) return 0;
  return SaturateToInt32(std::nearbyint(std::clamp(v, -2147483649.0, 2147483648.0)));
}

// Towards zero, saturating.
inline int32_t Trunc(double v) { return SaturateToInt32(std::trunc(std::isnan(v) ? 0.0 : v)); }

// Integer division and remainder towards zero; a zero divisor gives 0 instead of a trap.
inline int32_t Div(int32_t a, int32_t b) {
  if (b == 0) return 0;
  return SaturateToInt32(static_cast<int64_t>(a) / b);
}
inline int32_t Mod(int32_t a, int32_t b) {
  if (b == 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(a) % b);
}

// a * b / c in 64 bits, rounded to the nearest with halves away from zero; saturating.
// A zero divisor gives 0.
inline int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return 0;
  int64_t num = static_cast<int64_t>(a) * b;
  int64_t den = c;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  int64_t q = num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
  return SaturateToInt32(q);
}

}  // namespace formulant
