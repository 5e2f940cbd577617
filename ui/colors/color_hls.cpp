#include "ui/colors/color_hls.h"

#include <algorithm>
#include <cstdint>

namespace formulant {
namespace {

constexpr int64_t kRgbMax = 255;
constexpr int64_t kSixth = kHlsMax / 6;  // the hue of one sector: 40

// Floor of a / b for b > 0, for negative a too.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

// a / b to the nearest whole number, halves upwards (b > 0).
int64_t RoundHalfUp(int64_t a, int64_t b) { return FloorDiv(2 * a + b, 2 * b); }

// a / b to the nearest whole number, halves to the even one (a >= 0, b > 0).
int64_t RoundHalfEven(int64_t a, int64_t b) {
  int64_t q = a / b;
  const int64_t twice = 2 * (a % b);
  if (twice > b || (twice == b && q % 2 != 0)) ++q;
  return q;
}

}  // namespace

THlsColor ColorRGBToHLS(TColor AColor) {
  const TColor rgb = ColorToRGB(AColor);
  const int64_t r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
  const int64_t hi = std::max({r, g, b}), lo = std::min({r, g, b});
  const int64_t sum = hi + lo;
  THlsColor result;
  result.Luminance = static_cast<int>(RoundHalfUp(sum * kHlsMax, 2 * kRgbMax));
  if (hi == lo) {
    result.Hue = kHlsUndefinedHue;
    return result;
  }
  const int64_t delta = hi - lo;
  const int64_t spread = sum <= kRgbMax ? sum : 2 * kRgbMax - sum;
  result.Saturation = static_cast<int>(delta * kHlsMax / spread);
  // The hue in sixths of the circle, as a fraction over delta.
  int64_t hueNumerator;
  if (r == hi)
    hueNumerator = kSixth * (g - b);
  else if (g == hi)
    hueNumerator = 2 * kSixth * delta + kSixth * (b - r);
  else
    hueNumerator = 4 * kSixth * delta + kSixth * (r - g);
  int64_t hue = RoundHalfUp(hueNumerator, delta) % kHlsMax;
  if (hue < 0) hue += kHlsMax;
  result.Hue = static_cast<int>(hue);
  return result;
}

TColor ColorHLSToRGB(const THlsColor& AHls) {
  const int64_t l = std::clamp(AHls.Luminance, 0, kHlsMax);
  const int64_t s = std::clamp(AHls.Saturation, 0, kHlsMax);
  int64_t h = AHls.Hue % kHlsMax;
  if (h < 0) h += kHlsMax;
  auto channel = [](int64_t numerator, int64_t denominator) {
    return static_cast<uint8_t>(std::clamp<int64_t>(numerator * kRgbMax / denominator, 0, kRgbMax));
  };
  if (s == 0) {
    const uint8_t v = channel(l, kHlsMax);
    return RGBColor(v, v, v);
  }
  // The two levels between which the channels run, over kHlsMax squared.
  constexpr int64_t scale = int64_t{kHlsMax} * kHlsMax;
  const int64_t upper = l <= kHlsMax / 2 ? l * (kHlsMax + s) : kHlsMax * (l + s) - l * s;
  const int64_t lower = 2 * kHlsMax * l - upper;
  // One channel at the hue x: rising over the first sixth, full over the next two, falling
  // over the fourth, low for the rest; over scale x kSixth.
  auto level = [&](int64_t x) {
    x %= kHlsMax;
    if (x < 0) x += kHlsMax;
    if (x < kSixth) return channel(lower * kSixth + (upper - lower) * x, scale * kSixth);
    if (x < 3 * kSixth) return channel(upper, scale);
    if (x < 4 * kSixth) return channel(lower * kSixth + (upper - lower) * (4 * kSixth - x), scale * kSixth);
    return channel(lower, scale);
  };
  return RGBColor(level(h + 2 * kSixth), level(h), level(h - 2 * kSixth));
}

TColor ChangeColorLuminance(TColor AColor, int AChange) {
  THlsColor hls = ColorRGBToHLS(AColor);
  const int64_t l = hls.Luminance;
  const int64_t change = std::max(AChange, 0);
  if (change < 100)
    hls.Luminance = static_cast<int>(RoundHalfEven(l * change, 100));
  else
    hls.Luminance = static_cast<int>(std::min<int64_t>(l + RoundHalfEven((kHlsMax - l) * (change - 100), 100), kHlsMax));
  return ColorHLSToRGB(hls);
}

}  // namespace formulant
