// The layout target the formula benchmarks share: an image, its device context and a layout
// info at 12 pt, 96 pixels per inch, in the default font unless a font is named.
#pragma once

#include <memory>
#include <string_view>

#include "foundations/core/equation_properties.h"
#include "foundations/fonts/layout_info.h"
#include "platform/device_context.h"
#include "platform/image.h"

namespace formulant::bench {

struct TTarget {
  explicit TTarget(int AWidth = 1, int AHeight = 1, std::u16string_view AFontname = {})
      : image(AWidth, AHeight), dc(image.CreateContext()) {
    if (!AFontname.empty()) properties.SetFontname(TMathFontName(AFontname));
    properties.SetFontsizeDouble(24);
    layout.DC = dc.get();
    layout.PixelsPerInch = 96;
    layout.Properties = &properties;
  }
  platform::Image image;
  std::unique_ptr<platform::DeviceContext> dc;
  TEquationProperties properties;
  TEquationLayoutInfo layout;
};

}  // namespace formulant::bench
