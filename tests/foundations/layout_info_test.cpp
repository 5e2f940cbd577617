#include "foundations/fonts/layout_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "foundations/fonts/equation_manager.h"
#include "foundations/units/layout_data.h"
#include "foundations/units/tex_size.h"
#include "tests/support/ink_canvas.h"

namespace formulant {
namespace {

using testing_ink::BoxesClose;
using testing_ink::InkCanvas;
using S = TMathStyle;
using Z = TMathSize;
using L = TMatrixLineStyle;
const TMathSizeEx kEm{1, TSizeDimension::sdEm};
constexpr TColor kRed = 0x0000FF;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Latin Modern Math (tests/data/latinmodern-math.mathdump): 1000 units per em, AxisHeight
// 250, FractionRuleThickness 40, script percent 70. Asana Math (asana-math.mathdump):
// AxisHeight 271. At 12 points on 96 dpi: 16 pixels per em, 11 in script style.

// The rows that hold any ink in the column range.
std::vector<int> InkedRows(const InkCanvas& c, int x0, int x1) {
  std::vector<int> rows;
  for (int y = 0; y < c.image.Height(); ++y) {
    for (int x = x0; x < x1; ++x) {
      if (c.A(x, y) > 0) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

// ---- managers and constants -----------------------------------------------------------

TEST(LayoutInfo, ManagersFallBackToTheEquationsFont) {
  TEquationProperties properties;
  properties.SetFontname(u"Asana Math");
  TEquationLayoutInfo layout;
  layout.Properties = &properties;
  TEquationManager* asana = GetEquationManager(u"Asana Math");
  ASSERT_NE(asana, GetEquationManager(u"Cambria Math"));
  EXPECT_EQ(layout.GetManager(u""), asana);
  EXPECT_EQ(layout.GetManager(u"No Such Font 0815"), asana);
  EXPECT_EQ(layout.GetManager(u"STIX Math"), GetEquationManager(u"STIX Math"));
  properties.SetFontname(u"Cambria Math");
  EXPECT_EQ(layout.GetManager(u""), GetEquationManager(u"Cambria Math"));
  TEquationLayoutInfo bare;  // no properties: the initial font and size
  EXPECT_EQ(bare.GetManager(u""), GetEquationManager(u"Cambria Math"));
  EXPECT_EQ(bare.FontsizeDouble(), 20);
}

TEST(LayoutInfo, ConstantsAtTheLayoutsResolutionAndSize) {
  InkCanvas c(8, 8);
  TEquationManager* lm = c.Manager();
  EXPECT_EQ(c.layout.GetMathConst(lm, TMathConst::mcAxisHeight, S::msTextStyle, Z::msNormal, kEm), 4);
  EXPECT_EQ(c.layout.GetMathConst(lm, TMathConst::mcAxisHeight, S::msScriptStyle, Z::msNormal, kEm), 3);  // 2.75
  EXPECT_EQ(c.layout.GetMathConst(nullptr, TMathConst::mcAxisHeight, S::msTextStyle, Z::msNormal, kEm), 0);
  EXPECT_EQ(c.layout.GetMathConstDefault(TMathConst::mcAxisHeight), 4);
  EXPECT_EQ(c.layout.GetMathConst2(lm, TMathConst2::mcScriptPercentScaleDown), 70);
  c.properties.SetFontname(u"Asana Math");
  EXPECT_EQ(c.layout.GetMathConstDefault(TMathConst::mcAxisHeight), 4);  // 271 units: 4.336
  c.properties.SetFontsizeDouble(150);                                    // 100 pixels per em
  EXPECT_EQ(c.layout.GetMathConstDefault(TMathConst::mcAxisHeight), 27);
}

TEST(TeXSizeInPixels, RelativeSizesTakeTheBaseBox) {
  TEquationLayoutInfo layout;
  const TLayoutData box{10, 5, 30, 0};  // height 10, depth 5, width 30
  struct Case {
    TTeXSize size;
    bool increment;
    int32_t pixels;
  } cases[] = {
      {TTeXSize::GetRelative(0.5, TRelativeSize::rsTotalHeight), false, 8},  // 7.5 rounds to even
      {TTeXSize::GetRelative(0.5, TRelativeSize::rsTotalHeight), true, 28},  // added to 20
      {TTeXSize::GetRelative(0.5, TRelativeSize::rsHeight), false, 5},
      {TTeXSize::GetRelative(0.5, TRelativeSize::rsDepth), false, 2},        // 2.5
      {TTeXSize::GetRelative(0.1, TRelativeSize::rsWidth), false, 3},
      {TTeXSize::GetRelative(1.5, TRelativeSize::rsBase), false, 30},
      {TTeXSize::Default(), false, 20},
      {TTeXSize::Default(), true, 20},  // the default is the base size, never added to it
  };
  for (Case c : cases) {
    if (c.increment) c.size.ValueType = TMathValueType::mvtIncrement;
    EXPECT_EQ(c.size.SizeRelative(layout, nullptr, 20, box, S::msTextStyle, Z::msNormal, kEm), c.pixels)
        << std::string(c.size.ToLatex().begin(), c.size.ToLatex().end());
    EXPECT_EQ(c.size.Size(layout, nullptr, S::msTextStyle, Z::msNormal, kEm), 0);
  }
}

TEST(TeXSizeInPixels, DimensionsAndConstantsGoThroughTheManager) {
  InkCanvas c(8, 8);
  TEquationManager* lm = c.Manager();
  struct Case {
    TTeXSize size;
    S style;
    int32_t pixels;
  } cases[] = {
      {TTeXSize::GetSize(1, TSizeDimension::sdInch), S::msTextStyle, 96},
      {TTeXSize::GetSize(72.27, TSizeDimension::sdPoint), S::msTextStyle, 96},
      {TTeXSize::GetSize(1, TSizeDimension::sdEm), S::msTextStyle, 16},
      {TTeXSize::GetSize(1, TSizeDimension::sdEm), S::msScriptStyle, 11},
      {TTeXSize::GetSize(18, TSizeDimension::sdMu), S::msTextStyle, 16},
      {TTeXSize::GetEntity(2, TMathConst::mcAxisHeight), S::msTextStyle, 8},
      {TTeXSize::GetEntity(2.5, TMathConst::mcFractionRuleThickness), S::msTextStyle, 2},  // 2.5 x 1 px
      {TTeXSize::GetEntity(-1, TMathConst::mcAxisHeight), S::msTextStyle, -4},
      // Ten times a line of 19.2 px: the multiple is rounded once, not the line first.
      {TTeXSize::GetEntity(10, TMathConst::mcBaseLineHeight), S::msTextStyle, 192},
      {TTeXSize::Default(), S::msTextStyle, 0},
      {TTeXSize::GetRelative(1, TRelativeSize::rsBase), S::msTextStyle, 0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.size.Size(c.layout, lm, k.style, Z::msNormal, kEm), k.pixels)
        << std::string(k.size.ToLatex().begin(), k.size.ToLatex().end());
  }
  TTeXSize em = TTeXSize::GetSize(1, TSizeDimension::sdEm);
  em.ValueType = TMathValueType::mvtIncrement;
  EXPECT_EQ(em.SizeRelative(c.layout, lm, 20, {}, S::msTextStyle, Z::msNormal, kEm), 36);
  // The default size uses the equation's font in display style at the normal size.
  EXPECT_EQ(em.DefaultSize(c.layout), 16);
  c.properties.SetFontsizeDouble(48);
  EXPECT_EQ(em.DefaultSize(c.layout), 32);
}

// ---- rules ------------------------------------------------------------------------------

TEST(LayoutInfo, RulesCoverExactlyTheirRows) {
  for (L style : {L::mlsSolidLine, L::mlsDashLine, L::mlsDotLine}) {
    InkCanvas c(64, 64);
    c.layout.DrawHorzLine({10, 20, 50, 23}, kRed, style);
    EXPECT_EQ(InkedRows(c, 0, 64), Range(20, 22)) << static_cast<int>(style);
    EXPECT_EQ(c.A(30, 21), 255);
    // Dashes and dots leave gaps along the rule; a solid rule none.
    int gaps = 0;
    for (int x = 11; x < 49; ++x) gaps += c.A(x, 21) == 0;
    EXPECT_EQ(gaps > 0, style != L::mlsSolidLine) << static_cast<int>(style);
    if (style == L::mlsSolidLine) {
      EXPECT_EQ(c.InkBox(), (TRect{10, 20, 50, 23}));
    }
    EXPECT_GE(c.InkBox().Left, 10);
    EXPECT_LE(c.InkBox().Right, 51);

    InkCanvas v(64, 64);
    v.layout.DrawVertLine({20, 10, 22, 50}, kRed, style);
    EXPECT_EQ(v.InkBox().Left, 20) << static_cast<int>(style);
    EXPECT_EQ(v.InkBox().Right, 22) << static_cast<int>(style);
  }
  InkCanvas none(64, 64);
  none.layout.DrawHorzLine({10, 20, 50, 23}, kRed, L::mlsNoLine);
  none.layout.DrawHorzLine({10, 20, 50, 20}, kRed, L::mlsSolidLine);
  none.layout.DrawVertLine({20, 10, 20, 50}, kRed, L::mlsDashLine);
  none.layout.DrawHorzLine({10, 23, 50, 20}, kRed, L::mlsDotLine);
  EXPECT_TRUE(none.Blank());
}

TEST(LayoutInfo, RuleCentreLinesInPaths) {
  InkCanvas c(64, 64);
  platform::Path path;
  c.layout.AddHorzLinePath({10, 20, 50, 23}, path);
  ASSERT_EQ(path.Elements().size(), 2u);
  EXPECT_EQ(path.Elements()[0].pts[0].x, 50);  // right to left
  EXPECT_EQ(path.Elements()[0].pts[0].y, 21);
  EXPECT_EQ(path.Elements()[1].pts[0].x, 10);
  platform::Path vertical;
  c.layout.AddVertLinePath({20, 10, 24, 50}, vertical);
  EXPECT_EQ(vertical.Elements()[0].pts[0].x, 21.5);
  EXPECT_EQ(vertical.Elements()[0].pts[0].y, 50);  // bottom to top
  c.layout.AddLinePath(TFloatPoint::Create(1, 2), TFloatPoint::Create(3, 4), vertical);
  EXPECT_EQ(vertical.Elements().back().pts[0].x, 3);
  c.layout.DrawPath(3, kRed, std::move(path));
  EXPECT_EQ(InkedRows(c, 0, 64), Range(20, 22));
}

// ---- lines and marks --------------------------------------------------------------------

TEST(LayoutInfo, LinesAreAtLeastOnePixelAndMayEndInAnArrow) {
  InkCanvas c(96, 64);
  TEquationManager* lm = c.Manager();
  c.layout.DrawLine(TFloatPoint::Create(10, 30), TFloatPoint::Create(80, 30), 0, kRed, L::mlsSolidLine, kEm, lm,
                    S::msTextStyle, Z::msNormal, false);
  EXPECT_EQ(InkedRows(c, 0, 96), Range(30, 30));
  EXPECT_EQ(c.A(40, 30), 255);
  c.Clear();
  c.layout.DrawLine(TFloatPoint::Create(10, 30), TFloatPoint::Create(80, 30), 3, kRed, L::mlsSolidLine, kEm, lm,
                    S::msTextStyle, Z::msNormal, false);
  EXPECT_EQ(InkedRows(c, 0, 96), Range(29, 31));
  c.Clear();
  // The arrowhead spreads around the end (0.7 ex long, 0.7 of that wide); the start stays thin.
  c.layout.DrawLine(TFloatPoint::Create(10, 30), TFloatPoint::Create(80, 30), 1, kRed, L::mlsSolidLine, kEm, lm,
                    S::msTextStyle, Z::msNormal, true);
  EXPECT_EQ(InkedRows(c, 10, 40), Range(30, 30));
  EXPECT_GT(InkedRows(c, 74, 80).size(), 2u);
  EXPECT_LE(c.InkBox().Right, 82);
  c.Clear();
  c.layout.DrawLine(TFloatPoint::Create(10, 30), TFloatPoint::Create(80, 30), 1, kRed, L::mlsNoLine, kEm, lm,
                    S::msTextStyle, Z::msNormal, true);
  EXPECT_TRUE(c.Blank());
}

TEST(LayoutInfo, MarksOfSpacesAndBoxedAtoms) {
  InkCanvas c(96, 64);
  // An open box: down, across and up again, nothing along the top.
  c.layout.DrawOpenBox({10, 10}, {50, 30}, kRed, 1, false);
  EXPECT_TRUE(BoxesClose(c.InkBox(), {10, 10, 51, 31}));
  EXPECT_EQ(c.A(30, 10), 0);
  EXPECT_GT(c.A(30, 30), 0);
  EXPECT_GT(c.A(10, 20), 0);
  EXPECT_GT(c.A(50, 20), 0);
  c.Clear();
  c.layout.DrawSpaceArrow({10, 20}, {60, 20}, 2, kRed);
  EXPECT_GT(InkedRows(c, 55, 60).size(), InkedRows(c, 15, 30).size());

  // An ellipse is the same whichever corners are given.
  c.Clear();
  c.layout.DrawEllipse(TFloatPoint::Create(10, 10), TFloatPoint::Create(50, 30), 1, kRed);
  const TRect ellipse = c.InkBox();
  EXPECT_TRUE(BoxesClose(ellipse, {10, 10, 51, 31}));
  for (auto [p, q] : {std::pair{TFloatPoint::Create(50, 30), TFloatPoint::Create(10, 10)},
                      std::pair{TFloatPoint::Create(10, 30), TFloatPoint::Create(50, 10)}}) {
    InkCanvas other(96, 64);
    other.layout.DrawEllipse(p, q, 1, kRed);
    EXPECT_EQ(other.InkBox(), ellipse);
    EXPECT_EQ(other.A(30, 10), c.A(30, 10));
  }
  EXPECT_EQ(c.A(10, 10), 0);  // the corner of the box stays clear

  // A rounded box has clear corners and full edges.
  c.Clear();
  c.layout.DrawRoundedRect(TFloatPoint::Create(10, 10), TFloatPoint::Create(70, 50), 2, kRed);
  EXPECT_TRUE(BoxesClose(c.InkBox(), {9, 9, 71, 51}));
  EXPECT_EQ(c.A(40, 10), 255);
  EXPECT_LT(c.A(10, 10), 128);
}

TEST(LayoutInfo, DegenerateMarksDoNotStopTheNextOnes) {
  InkCanvas c(64, 64);
  TEquationManager* lm = c.Manager();
  const float inf = std::numeric_limits<float>::infinity();
  c.layout.DrawEllipse(TFloatPoint::Create(kNaN, 1), TFloatPoint::Create(5, 5), 1, kRed);
  c.layout.DrawEllipse(TFloatPoint::Create(5, 5), TFloatPoint::Create(5, 5), 1, kRed);
  c.layout.DrawEllipse(TFloatPoint::Create(5, 5), TFloatPoint::Create(inf, 9), -3, kRed);
  c.layout.DrawRoundedRect(TFloatPoint::Create(5, 5), TFloatPoint::Create(5, 9), 0, kRed);
  c.layout.DrawRoundedRect(TFloatPoint::Create(-1e30f, 5), TFloatPoint::Create(1e30f, 9), 4, kRed);
  c.layout.DrawLine(TFloatPoint::Create(kNaN, 1), TFloatPoint::Create(5, 5), 2, kRed, L::mlsDashLine, kEm, lm,
                    S::msTextStyle, Z::msNormal, true);
  c.layout.DrawLine(TFloatPoint::Create(1, 1), TFloatPoint::Create(5, 5), std::numeric_limits<int32_t>::max(), kRed,
                    L::mlsSolidLine, kEm, lm, S::msTextStyle, Z::msNormal, true);
  c.layout.DrawLine(TFloatPoint::Create(1, 1), TFloatPoint::Create(5, 5), 1, kRed, L::mlsSolidLine, kEm, nullptr,
                    S::msTextStyle, Z::msNormal, true);
  c.layout.DrawHorzLine({std::numeric_limits<int32_t>::min(), 5, std::numeric_limits<int32_t>::max(), 7}, kRed,
                        L::mlsDashLine);
  c.layout.DrawSpaceArrow({1, 1}, {1, 1}, -5, kRed);
  c.layout.DrawOpenBox({1, 1}, {1, 1}, kRed, 0, true);
  c.Clear();
  c.layout.FillRectByColor({10, 10, 20, 20}, kRed);
  EXPECT_EQ(c.InkBox(), (TRect{10, 10, 20, 20}));
  EXPECT_TRUE(c.dc->IsValid());

  TEquationLayoutInfo blind;  // no device context: nothing happens
  blind.FillRectByColor({10, 10, 20, 20}, kRed);
  blind.DrawHorzLine({10, 20, 50, 23}, kRed, L::mlsDashLine);
  blind.DrawPath(1, kRed, platform::Path());
}

TEST(LayoutInfo, FillsResolveColoursAndZoomScalesEverything) {
  InkCanvas c(64, 64);
  c.layout.FillRectByColor({1, 1, 3, 3}, clWindowText);
  c.layout.FillRectByColor({5, 1, 7, 3}, ColorToRGB(clWindowText));
  EXPECT_EQ(c.image.Pixel(1, 1), c.image.Pixel(5, 1));
  c.layout.FillRectAlphaByColor({10, 10, 20, 20}, kRed, 128);
  EXPECT_NEAR(c.A(15, 15), 128, 1);
  EXPECT_EQ(c.A(20, 15), 0);

  InkCanvas z(96, 96);
  ASSERT_TRUE(z.dc->SetWorldTransform({2, 0, 0}));
  z.layout.FillRectByColor({10, 10, 20, 15}, kRed);
  EXPECT_EQ(z.InkBox(), (TRect{20, 20, 40, 30}));
  z.Clear();
  z.layout.DrawHorzLine({10, 20, 40, 23}, kRed, L::mlsDashLine);
  // A pen of 6 device pixels; centred on a pixel centre it leaves faint half rows at most.
  const std::vector<int> rows = InkedRows(z, 0, 96);
  ASSERT_FALSE(rows.empty());
  EXPECT_LE(rows.front(), 40);
  EXPECT_GE(rows.back(), 45);
  EXPECT_LE(rows.size(), 7u);
  for (int y = 40; y < 45; ++y) EXPECT_EQ(z.A(30, y), 255) << y;
}

// Zoomed out, or on a screen whose pixels are larger than the layout's, a rule of one layout
// pixel is thinner than a device pixel wherever it falls. A solid rule must still leave a line
// of full ink within the device pixels the rule touches, and no more lines than the zoom makes
// it; a dashed or dotted one a pixel's worth of ink across it where it is drawn (its pen is
// centred on pixel centres, so that ink may be split between two neighbours).
TEST(LayoutInfo, RulesThinnerThanADevicePixelStillCoverOne) {
  struct Case {
    double Zoom;
    int Ratio;
  };
  const Case cases[] = {{0.4, 1}, {0.4, 2}, {0.7, 1}, {0.7, 2}, {1.0, 1}, {1.0, 2}, {0.1, 1}};
  for (const Case& k : cases) {
    const double zoom = k.Zoom * k.Ratio;  // device pixels per layout pixel
    const double offset = 3.0 * k.Ratio;   // the gap, in device pixels
    for (int at = 20; at < 26; ++at) {
      SCOPED_TRACE(::testing::Message() << "zoom " << k.Zoom << ", ratio " << k.Ratio << ", at " << at);
      for (const L style : {L::mlsSolidLine, L::mlsDashLine, L::mlsDotLine}) {
        SCOPED_TRACE(static_cast<int>(style));
        const bool solid = style == L::mlsSolidLine;
        // The device pixels the layout pixel [at, at + 1) touches.
        const int first = static_cast<int>(std::floor(zoom * at + offset)) - (solid ? 0 : 1);
        const int last = static_cast<int>(std::ceil(zoom * (at + 1) + offset)) + (solid ? 0 : 1);  // exclusive
        for (const bool horizontal : {true, false}) {
          SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
          InkCanvas c(160, 160);
          ASSERT_TRUE(c.dc->SetWorldTransform({zoom, offset, offset}));
          if (horizontal)
            c.layout.DrawHorzLine({10, at, 150, at + 1}, kRed, style);
          else
            c.layout.DrawVertLine({at, 10, at + 1, 150}, kRed, style);
          EXPECT_EQ(c.dc->GetWorldTransform().zoom, zoom) << "the transform is put back";
          int full = 0;                              // lines across the rule with a pixel of full ink
          std::vector<int> across(c.image.Width());  // the ink summed across the rule at each place along it
          for (int line = 0; line < c.image.Height(); ++line) {
            bool inked = false, opaque = false;
            for (int along = 0; along < c.image.Width(); ++along) {
              const uint8_t alpha = horizontal ? c.A(along, line) : c.A(line, along);
              inked = inked || alpha > 0;
              opaque = opaque || alpha == 255;
              across[along] += alpha;
            }
            if (inked) {
              EXPECT_GE(line, first) << "line " << line;
              EXPECT_LT(line, last) << "line " << line;
            }
            full += opaque;
          }
          if (solid) {
            EXPECT_GE(full, 1) << "the rule vanished";
            EXPECT_LE(full, std::max(1, static_cast<int>(std::ceil(zoom)))) << "the rule grew";
          } else {
            // A pixel's worth of ink across the rule over the share of its length that dots
            // (a half) or dashes (three quarters) cover, split between pixels or not.
            int64_t total = 0;
            for (const int sum : across) total += sum;
            EXPECT_GE(double(total), 0.4 * 255 * zoom * 140) << "the rule faded";
          }
        }
      }
    }
  }
  // A rule of no thickness stays invisible at any zoom.
  InkCanvas c(64, 64);
  ASSERT_TRUE(c.dc->SetWorldTransform({0.4, 0, 0}));
  c.layout.DrawHorzLine({10, 20, 60, 20}, kRed, L::mlsSolidLine);
  c.layout.DrawVertLine({20, 10, 20, 60}, kRed, L::mlsSolidLine);
  c.layout.DrawHorzLine({60, 20, 10, 21}, kRed, L::mlsSolidLine);
  EXPECT_TRUE(c.Blank());
}

// The writers give the clients a multiple of a constant in em (the drawing font's constant in
// em): at the top of a display formula, at any size, the two lengths are the same in pixels.
TEST(TeXSizeInPixels, AMultipleOfAConstantIsItsLengthInEm) {
  InkCanvas c(8, 8);
  TEquationManager* lm = c.Manager();
  for (const int32_t halfPoints : {20, 24, 27, 33, 48, 71}) {
    c.properties.SetFontsizeDouble(halfPoints);
    for (int k = 0; k < kMathConstCount; ++k) {
      const auto constant = static_cast<TMathConst>(k);
      for (const double value : {1.0, 0.3, -1.7, 2.5, 10.0}) {
        const TTeXSize entity = TTeXSize::GetEntity(value, constant);
        const TTeXSize em = TTeXSize::GetSize(value * TTeXSize::GetEntityAsEm(constant), TSizeDimension::sdEm);
        EXPECT_EQ(entity.Size(c.layout, lm, S::msDisplayStyle, Z::msNormal, kEm),
                  em.Size(c.layout, lm, S::msDisplayStyle, Z::msNormal, kEm))
            << halfPoints << " half points: " << std::string(entity.ToLatex().begin(), entity.ToLatex().end());
      }
    }
  }
}

}  // namespace
}  // namespace formulant
