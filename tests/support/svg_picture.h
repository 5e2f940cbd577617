// What an SVG text of a formula shows, reduced to what a comparison of two layouts needs: the
// size of its svg element and where each drawn element starts (a path's first point, the
// corner of a rectangle, the first end of a line, the centre of an ellipse), in document
// order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace formulant::testing {

struct SvgPoint {
  double X = 0;
  double Y = 0;
};

struct SvgPicture {
  bool Parsed = false;  // the text is XML with an svg element
  double Width = 0;
  double Height = 0;
  std::vector<SvgPoint> Starts;
};

SvgPicture ParseSvgPicture(std::u16string_view ASvg);

// The scaled picture is the base one drawn AScale times as large: the same elements in the
// same order, each start and the size AScale times the base one's, within ATolerance pixels
// plus the share ADrift of the value. Glyph metrics round to whole pixels at each resolution,
// so a formula drifts a few per cent apart along a line; a line broken elsewhere moves the
// elements behind the break by a line height, and along the line by much of its width.
::testing::AssertionResult IsScaledPicture(std::u16string_view AScaled, std::u16string_view ABase, double AScale,
                                           double ATolerance, double ADrift = 0.05);

}  // namespace formulant::testing
