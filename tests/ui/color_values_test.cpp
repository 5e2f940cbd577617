// Colour arithmetic of the colour choosers: hue, luminance and saturation on the 0 .. 240
// scale and back, tints and shades, and the distance that picks a caption's text colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "ui/colors/color_distance.h"
#include "ui/colors/color_hls.h"

namespace formulant {

void PrintTo(const THlsColor& AHls, std::ostream* AOut) {
  *AOut << '{' << AHls.Hue << ", " << AHls.Luminance << ", " << AHls.Saturation << '}';
}

namespace {

TEST(ColorHls, PureAndGreyColours) {
  // back: the colour the values give again, a step lower where half a step is cut
  struct Case {
    TColor rgb;
    THlsColor hls;
    TColor back;
  };
  const Case cases[] = {
      {RGBColor(255, 0, 0), {0, 120, 240}, RGBColor(255, 0, 0)},
      {RGBColor(255, 255, 0), {40, 120, 240}, RGBColor(255, 255, 0)},
      {RGBColor(0, 255, 0), {80, 120, 240}, RGBColor(0, 255, 0)},
      {RGBColor(0, 255, 255), {120, 120, 240}, RGBColor(0, 255, 255)},
      {RGBColor(0, 0, 255), {160, 120, 240}, RGBColor(0, 0, 255)},
      {RGBColor(255, 0, 255), {200, 120, 240}, RGBColor(255, 0, 255)},
      {RGBColor(128, 0, 0), {0, 60, 240}, RGBColor(127, 0, 0)},
      {RGBColor(255, 128, 128), {0, 180, 240}, RGBColor(255, 127, 127)},
      // greys have no hue: they get two thirds of the scale and no saturation
      {RGBColor(0, 0, 0), {160, 0, 0}, clBlack},
      {RGBColor(255, 255, 255), {160, 240, 0}, clWhite},
      {RGBColor(128, 128, 128), {160, 120, 0}, RGBColor(127, 127, 127)},
      {clWindowText, {160, 0, 0}, clBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.rgb);
    EXPECT_EQ(ColorRGBToHLS(c.rgb), c.hls);
    EXPECT_EQ(ColorHLSToRGB(c.hls), c.back);
  }
}

TEST(ColorHls, HueWrapsAroundTheScale) {
  // A red with more blue than green lies just below the top of the scale, not below zero.
  EXPECT_EQ(ColorRGBToHLS(RGBColor(255, 0, 10)).Hue, 238);
  EXPECT_EQ(ColorRGBToHLS(RGBColor(255, 0, 1)).Hue, 0);
  for (int hue : {0, 13, 80, 200, 239}) {
    SCOPED_TRACE(hue);
    const TColor colour = ColorHLSToRGB({hue, 100, 200});
    EXPECT_EQ(ColorHLSToRGB({hue + 240, 100, 200}), colour);
    EXPECT_EQ(ColorHLSToRGB({hue - 240, 100, 200}), colour);
    EXPECT_EQ(ColorHLSToRGB({hue + 2400, 100, 200}), colour);
  }
}

TEST(ColorHls, OutOfRangeLuminanceAndSaturationAreHeldAtTheEnds) {
  EXPECT_EQ(ColorHLSToRGB({0, 500, 240}), clWhite);
  EXPECT_EQ(ColorHLSToRGB({0, -5, 240}), clBlack);
  EXPECT_EQ(ColorHLSToRGB({0, 120, 1000}), RGBColor(255, 0, 0));
  EXPECT_EQ(ColorHLSToRGB({0, 120, -1}), ColorHLSToRGB({0, 120, 0}));
}

TEST(ColorHls, GreyIgnoresTheHue) {
  for (int hue : {0, 40, 160, 239})
    for (int luminance : {0, 60, 120, 240}) {
      const TColor grey = ColorHLSToRGB({hue, luminance, 0});
      EXPECT_EQ(GetRValue(grey), GetGValue(grey));
      EXPECT_EQ(GetGValue(grey), GetBValue(grey));
      EXPECT_EQ(grey, ColorHLSToRGB({0, luminance, 0}));
    }
}

// The 0 .. 240 scale has fewer steps than a colour channel: a round trip may move each
// channel a few steps, never more, and keeps the luminance and the hue of clear colours.
TEST(ColorHls, RoundTripsStayClose) {
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 15) {
        const TColor colour = RGBColor(r, g, b);
        const TColor back = ColorHLSToRGB(ColorRGBToHLS(colour));
        ASSERT_LE(std::abs(GetRValue(back) - r), 4) << r << ' ' << g << ' ' << b;
        ASSERT_LE(std::abs(GetGValue(back) - g), 4) << r << ' ' << g << ' ' << b;
        ASSERT_LE(std::abs(GetBValue(back) - b), 4) << r << ' ' << g << ' ' << b;
      }
  for (int hue = 0; hue < 240; hue += 7)
    for (int luminance = 0; luminance <= 240; luminance += 10)
      for (int saturation = 60; saturation <= 240; saturation += 30) {
        const THlsColor hls{hue, luminance, saturation};
        const THlsColor back = ColorRGBToHLS(ColorHLSToRGB(hls));
        ASSERT_LE(std::abs(back.Luminance - luminance), 1) << hue << ' ' << luminance << ' ' << saturation;
        if (luminance >= 40 && luminance <= 200) {
          const int drift = std::abs(back.Hue - hue);
          ASSERT_LE(std::min(drift, 240 - drift), 1) << hue << ' ' << luminance << ' ' << saturation;
        }
      }
}

TEST(ColorHls, LuminanceChangeDarkensAndLightens) {
  struct Case {
    TColor colour;
    int change;
    TColor expected;
  };
  const Case cases[] = {
      {clWhite, 50, RGBColor(0x7F, 0x7F, 0x7F)},  // half of the luminance
      {clBlack, 150, RGBColor(0x7F, 0x7F, 0x7F)},  // half-way to white
      {clBlack, 200, clWhite},
      {clWhite, 0, clBlack},
      {RGBColor(255, 0, 0), 50, RGBColor(127, 0, 0)},
      // ties go to the even step: L 1 x 50% is 0, L 3 x 50% is 2
      {RGBColor(1, 1, 1), 50, clBlack},
      {RGBColor(3, 3, 3), 50, RGBColor(2, 2, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.colour << std::dec << " by " << c.change);
    EXPECT_EQ(ChangeColorLuminance(c.colour, c.change), c.expected);
  }
  // the hue and saturation stay
  const THlsColor blue = ColorRGBToHLS(RGBColor(0x4F, 0x81, 0xBD));
  const THlsColor tint = ColorRGBToHLS(ChangeColorLuminance(RGBColor(0x4F, 0x81, 0xBD), 160));
  EXPECT_NEAR(tint.Hue, blue.Hue, 1);
  EXPECT_GT(tint.Luminance, blue.Luminance);
}

TEST(ColorDistance, WeighsTheChannelsByTheMeanRed) {
  struct Case {
    TColor a, b;
    double distance;
  };
  const Case cases[] = {
      {clBlack, clWhite, 520200 + 65025 * 255 / 256.0},
      {clWindow, clWhite, 0},                                   // system colours are resolved
      {RGBColor(0, 0, 0), RGBColor(0, 0, 255), 65025 * (2 + 255 / 256.0)},  // blue counts more in the dark
      {RGBColor(255, 0, 0), RGBColor(255, 0, 255), 65025 * 2.0},
      {RGBColor(0, 10, 0), RGBColor(0, 0, 0), 400},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ColorDistance(c.a, c.b), c.distance) << std::hex << c.a << ' ' << c.b;
    EXPECT_DOUBLE_EQ(ColorDistance(c.b, c.a), c.distance) << std::hex << c.a << ' ' << c.b;
  }
}

TEST(ColorDistance, CaptionTextContrastsWithTheSwatch) {
  struct Case {
    TColor swatch;
    TColor text;
  };
  const Case cases[] = {
      {clWhite, clWindowText},
      {clBlack, clWindow},
      {RGBColor(0xFF, 0xFF, 0x00), clWindowText},  // yellow
      {RGBColor(0x1F, 0x49, 0x7D), clWindow},      // dark blue
      {RGBColor(0xFF, 0x00, 0x00), clWindow},      // red lies nearer black
      {RGBColor(0x92, 0xD0, 0x50), clWindowText},  // light green
      {clWindowText, clWindow},
      {clNone, clWindowText},
      {clDefault, clWindowText},
  };
  for (const Case& c : cases) EXPECT_EQ(ContrastTextColor(c.swatch), c.text) << std::hex << c.swatch;
}

}  // namespace
}  // namespace formulant
