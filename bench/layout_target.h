// The layout target the formula benchmarks share: an image of one pixel, its device context
// and a layout info for the default font at 12 pt, 96 pixels per inch.
#pragma once

#include <memory>

#include "foundations/core/equation_properties.h"
#include "foundations/fonts/layout_info.h"
#include "platform/device_context.h"
#include "platform/image.h"

namespace formulant::bench {

struct TTarget {
  TTarget() : image(1, 1), dc(image.CreateContext()) {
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
