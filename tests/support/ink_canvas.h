// A transparent image with a device context and a layout info drawing on it, for the pixel
// probes of the glyph and drawing tests: ink is every pixel whose alpha reaches a threshold.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "foundations/fonts/equation_manager.h"
#include "foundations/core/equation_properties.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/units/rect.h"
#include "platform/device_context.h"
#include "platform/image.h"

namespace formulant {

inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace testing_ink {

// Latin Modern Math at 12 points on a 96 dpi screen: 16 pixels per em in text style.
inline constexpr int32_t kPpi = 96;
inline constexpr int32_t kTwelvePoints = 24;
inline const char16_t kLatinModern[] = u"Latin Modern Math";

class InkCanvas {
 public:
  InkCanvas(int width, int height, int32_t fontsizeDouble = kTwelvePoints)
      : image(width, height), dc(image.CreateContext()) {
    properties.SetFontname(kLatinModern);
    properties.SetFontsizeDouble(fontsizeDouble);
    layout.DC = dc.get();
    layout.PixelsPerInch = kPpi;
    layout.Properties = &properties;
  }

  static uint8_t Alpha(uint32_t px) { return static_cast<uint8_t>(px >> 24); }
  uint8_t A(int x, int y) const { return Alpha(image.Pixel(x, y)); }

  TRect InkBox(uint8_t minAlpha = 1) const {
    TRect box{image.Width(), image.Height(), 0, 0};
    bool any = false;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        if (A(x, y) < minAlpha) continue;
        any = true;
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
      }
    }
    return any ? box : TRect{};
  }
  bool Blank() const { return InkBox() == TRect{}; }
  void Clear() { image.Fill(0, 0); }
  TEquationManager* Manager() const { return GetEquationManager(kLatinModern); }

  platform::Image image;
  std::unique_ptr<platform::DeviceContext> dc;
  TEquationProperties properties;
  TEquationLayoutInfo layout;
};

// Each edge of `ink` within `tolerance` pixels of the same edge of `box`.
inline ::testing::AssertionResult BoxesClose(const TRect& ink, const TRect& box, int tolerance = 1) {
  if (std::abs(ink.Left - box.Left) <= tolerance && std::abs(ink.Top - box.Top) <= tolerance &&
      std::abs(ink.Right - box.Right) <= tolerance && std::abs(ink.Bottom - box.Bottom) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "ink " << ::testing::PrintToString(ink) << " vs box "
                                       << ::testing::PrintToString(box);
}

inline TRect Offset(TRect r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

}  // namespace testing_ink
}  // namespace formulant
