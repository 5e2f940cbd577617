#include "foundations/core/math_color.h"

#include <gtest/gtest.h>

namespace formulant {
namespace {

TEST(MathColor, ResolvesSystemColoursAndKeepsPlainOnes) {
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456);
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clSystemColor | 0xFE), clBlack);  // an index past the table
  EXPECT_EQ(ColorToRGB(clDefault), 0);                     // not a colour of its own
  EXPECT_EQ(RGBColor(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(GetBValue(0x563412), 0x56);
}

}  // namespace
}  // namespace formulant
