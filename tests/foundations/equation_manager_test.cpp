/*
 * Checks TEquationManager, which turns the measures of a math font into pixel sizes, constants,
 * spaces, kerns and font records, and the registry that hands out managers by font name. Most
 * tests fill a table of contexts (resolution, base size in half points, style, named size, custom
 * size) with pixel results worked out from the font's design units, then loop over it. Many share
 * one Latin Modern Math manager, so its font cache outlives a single test; those that count
 * records or change names clear the cache or build their own manager. The numbers hold only with
 * the expected fonts installed.
 */
#include "foundations/fonts/equation_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/font_face.h"
#include "platform/platform.h"

namespace formulant {
namespace {

// Latin Modern Math (the first fallback, installed by fonts-lmodern) as fontTools reads it:
// 1000 units per em, script percents 70 and 50, AxisHeight 250, SuperscriptShiftUp 363 and
// 289 cramped, FractionNumeratorShiftUp 394 and 677 in display style, StackGapMin 120 and
// 280 in display style, OverbarRuleThickness and OverbarExtraAscender 40, OS/2 typographic
// line metrics 806 + 200 + 194 = 1200; space, figure space and punctuation space advances
// 332, 500 and 250 (tests/data/latinmodern-math.mathdump).

constexpr int32_t kScreen = 96;
// At 96 dpi this gives 24 * 96 / 144 = 16 pixels per em, the base figure behind most expected
// values below; 144 is the number of half points in an inch.
constexpr int32_t kTwelvePoints = 24;  // half points
using S = TMathStyle;
using Z = TMathSize;
using C = TMathConst;
// Fills the custom size slot of contexts that use a named size; the tests that pass Z::msCustom
// give a real size instead.
const TMathSizeEx kNoSize{};

// The name is set only when it differs, because setting a new name empties the font cache. The
// manager lives as long as the program, so a test must not assume that the cache is empty when it
// starts.
TEquationManager& LatinModern() {
  static TEquationManager manager;
  if (manager.Fontname() != u"Latin Modern Math") manager.SetFontname(u"Latin Modern Math");
  return manager;
}

// The tables pass kScreen themselves; this ties that constant to what the platform reports.
TEST(EquationManager, ScreenIs96Dpi) { EXPECT_EQ(platform::ScreenPixelsPerInch(), kScreen); }

// Size is base * dpi * ratio, rounded once at the end. Script styles multiply by the font's
// percent and put 100 in the divisor: 24 * 96 * 70 / 14400 = 11.2 gives 11. A named size and a
// script style combine, as in the last row, without rounding in between.
TEST(EquationManager, PixelsPerEmOfNamedSizes) {
  TEquationManager& m = LatinModern();
  ASSERT_TRUE(m.CheckInit());
  struct Case {
    TMathSize size;
    TMathStyle style;
    int32_t ppem;
  } cases[] = {
      {Z::msNormal, S::msTextStyle, 16},
      {Z::msNormal, S::msDisplayStyleCramped, 16},
      {Z::msLarge1, S::msTextStyle, 19},         // MulDiv(24, 96, 120)
      {Z::msNormal, S::msScriptStyle, 11},       // MulDiv(24, 96 * 70, 14400)
      {Z::msNormal, S::msScriptScriptStyle, 8},  // MulDiv(24, 96 * 50, 14400)
      {Z::msTiny1, S::msTextStyle, 8},
      {Z::msTiny2, S::msTextStyle, 10},      // 9.6
      {Z::msScript, S::msTextStyle, 11},     // 11.2
      {Z::msFontScript, S::msTextStyle, 11},  // 70 %: 11.2
      {Z::msFontScriptScript, S::msTextStyle, 8},
      {Z::msSmall, S::msTextStyle, 13},      // 12.8
      {Z::msFootnote, S::msTextStyle, 14},   // 14.4
      {Z::msLarge2, S::msTextStyle, 23},     // 23.04
      {Z::msLarge3, S::msTextStyle, 28},     // 27.648
      {Z::msHuge1, S::msTextStyle, 33},      // 33.1776
      {Z::msHuge2, S::msTextStyle, 40},      // 39.81312
      {Z::msLarge1, S::msScriptStyleCramped, 13},  // MulDiv(24, 96 * 70, 12000) = 13.44
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m.GetPixelsPerEm({kScreen, kTwelvePoints, c.style, c.size, kNoSize}), c.ppem)
        << static_cast<int>(c.size) << "/" << static_cast<int>(c.style);
    // A font height is the pixels per em with the sign reversed, so both calls must round alike.
    EXPECT_EQ(m.GetFontHeight({kScreen, kTwelvePoints, c.style, c.size, kNoSize}), -c.ppem);
  }
  // The base variants take neither style nor named size, only resolution and half points.
  EXPECT_EQ(m.GetBasePixelsPerEm({kScreen, kTwelvePoints}), 16);
  EXPECT_EQ(m.GetBaseFontHeight({kScreen, kTwelvePoints}), -16);
  EXPECT_EQ(m.GetBasePixelsPerEm({120, 21}), 18);  // 17.5 rounds away from zero as MulDiv does
  int32_t n = 0, d = 0;
  // The ratio already holds the 1/144 that turns half points into inches: 1.2 to the fifth is
  // 2.48832, and 2.48832 / 144 = 54 / 3125. With 24 half points at 96 dpi that is 39.81, the 40
  // pixels in the table above.
  m.GetMathSizeRatio(Z::msHuge2, n, d);
  EXPECT_EQ(n, 54);
  EXPECT_EQ(d, 3125);
  // The 50 is the font's own script-script percent, so this ratio changes with the font, unlike
  // the fixed steps.
  m.GetMathSizeRatio(Z::msFontScriptScript, n, d);
  EXPECT_EQ(n, 50);
  EXPECT_EQ(d, 14400);
  // A custom size has no ratio of its own; the plain half point conversion comes back and the size
  // must be applied separately.
  m.GetMathSizeRatio(Z::msCustom, n, d);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(d, 144);
}

// Relative units start from the 12 point base: 1.5 em is 18 points, or 24 pixels, and 36 mu are 2
// em, or 32 pixels. Absolute units ignore the base size, but the style's script percent still
// applies to them, as the 10 point row shows.
TEST(EquationManager, PixelsPerEmOfCustomSizes) {
  TEquationManager& m = LatinModern();
  struct Case {
    TMathSizeEx size;
    TMathStyle style;
    int32_t ppem;
  } cases[] = {
      {{1.5, TSizeDimension::sdEm}, S::msTextStyle, 24},   // 18 pt
      {{9, TSizeDimension::sdPoint}, S::msTextStyle, 12},  // 9 pt is 12 px
      {{10, TSizeDimension::sdPoint}, S::msScriptStyle, 9},  // 10 * 96 * 70 / 7200 = 9.33
      {{2, TSizeDimension::sdEx}, S::msTextStyle, 14},     // ex of 450 units: 0.9 em, 10.8 pt
      {{20, TSizeDimension::sdPixel}, S::msTextStyle, 20},
      {{1, TSizeDimension::sdInch}, S::msDisplayStyle, 96},
      {{36, TSizeDimension::sdMu}, S::msTextStyle, 32},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m.GetPixelsPerEm({kScreen, kTwelvePoints, c.style, Z::msCustom, c.size}), c.ppem) << c.size.Value;
  }
}

// Sizes are held between 1 and 10000 pixels, whatever goes in: zero, negative, huge or not a
// number.
TEST(EquationManager, PixelSizesStayInRange) {
  TEquationManager& m = LatinModern();
  EXPECT_EQ(m.GetPixelsPerEm({kScreen, 0, S::msTextStyle, Z::msNormal, kNoSize}), 1);
  EXPECT_EQ(m.GetPixelsPerEm({kScreen, -24, S::msTextStyle, Z::msNormal, kNoSize}), 1);
  // 2000000000 * 96 * 54 is far beyond 32 bits, so the product has to be formed in a wider type or
  // clamped before it can wrap to a small or negative size.
  EXPECT_EQ(m.GetPixelsPerEm({kScreen, 2000000000, S::msTextStyle, Z::msHuge2, kNoSize}), 10000);
  EXPECT_EQ(m.GetFontHeight({kScreen, kTwelvePoints, S::msTextStyle, Z::msCustom, {1e9, TSizeDimension::sdEm}}),
            -10000);
  EXPECT_EQ(m.GetPixelsPerEm({kScreen, kTwelvePoints, S::msTextStyle, Z::msCustom, {-3, TSizeDimension::sdEm}}), 1);
  // NaN compares false with everything, so a clamp made only of comparisons could let it through;
  // the expected answer is the lower bound.
  EXPECT_EQ(
      m.GetPixelsPerEm({kScreen, kTwelvePoints, S::msTextStyle, Z::msCustom, {std::nan(""), TSizeDimension::sdEm}}), 1);
  // The fonts of such sizes are clamped the same way and cached once.
  m.ClearFontCache();
  TFontRecord huge = m.GetFontFromHeight(-1000000000);
  ASSERT_FALSE(huge.IsEmpty());
  EXPECT_EQ(huge.PixelSize, 10000);
  EXPECT_EQ(m.GetFontFromHeight(-10000).PixelSize, 10000);
  EXPECT_EQ(m.GetFontFromHeight(0).PixelSize, 1);
  // Four sizes were asked in three calls' worth of distinct heights, yet two records remain:
  // -1000000000 and -10000 both become 10000, and 0 becomes 1. The cache must therefore be keyed
  // by the clamped size, not by the height passed in.
  EXPECT_EQ(m.FontCacheSize(), 2u);
}

TEST(EquationManager, SizesInUnits) {
  TEquationManager& m = LatinModern();
  struct Case {
    double size;
    TSizeDimension unit;
    TMathStyle style;
    int32_t pixels;
  } cases[] = {
      {1, TSizeDimension::sdInch, S::msTextStyle, 96},
      {72.27, TSizeDimension::sdPoint, S::msTextStyle, 96},
      {3.5, TSizeDimension::sdPixel, S::msTextStyle, 4},  // halves to even
      {2.5, TSizeDimension::sdPixel, S::msTextStyle, 2},
      {1, TSizeDimension::sdPica, S::msTextStyle, 16},    // 15.94
      {72, TSizeDimension::sdBigPoint, S::msTextStyle, 96},
      {2.54, TSizeDimension::sdCentimeter, S::msTextStyle, 96},
      {25.4, TSizeDimension::sdMillimeter, S::msTextStyle, 96},
      {10, TSizeDimension::sdDidotPoint, S::msTextStyle, 14},  // 14.21
      {1, TSizeDimension::sdCicero, S::msTextStyle, 17},       // 17.05
      {4736286.72, TSizeDimension::sdScaledPoint, S::msTextStyle, 96},
      {2, TSizeDimension::sdEm, S::msTextStyle, 32},
      {1, TSizeDimension::sdEm, S::msScriptStyle, 11},  // 11.2
      {1, TSizeDimension::sdEx, S::msTextStyle, 7},     // 16 * 0.45
      {18, TSizeDimension::sdMu, S::msTextStyle, 16},
      {9, TSizeDimension::sdMu, S::msTextStyle, 8},
      {-9, TSizeDimension::sdMu, S::msTextStyle, -8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m.GetSize(c.size, c.unit, {kScreen, kTwelvePoints, c.style, Z::msNormal, kNoSize}), c.pixels)
        << c.size << " unit " << static_cast<int>(c.unit);
  }
  // 18 mu make one em, so the result is the pixels per em times mu / 18.
  EXPECT_EQ(m.GetMuSpace({kScreen, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize}, 18), 16);
  EXPECT_EQ(m.GetMuSpace({kScreen, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize}, 0), 0);
  EXPECT_EQ(m.GetMuSpace({kScreen, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize}, 3), 3);  // 2.67
  // One em is 1000 design units in this font, so converting 1000 units returns the pixels per em
  // of the context, script reduction included.
  EXPECT_EQ(m.ConvertDesignToPixel({kScreen, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize}, 1000), 16);
  EXPECT_EQ(m.ConvertDesignToPixel({kScreen, kTwelvePoints, S::msScriptStyle, Z::msNormal, kNoSize}, 1000), 11);
  // This overload takes the pixels per em directly: 500 * 16 / 1000 = 8.
  EXPECT_EQ(m.ConvertDesignToPixel(500, 16), 8);
  EXPECT_EQ(m.ConvertDesignToPixel(-250, 10), -3);  // -2.5 rounds away from zero
}

// Each constant is scaled as units * pixels per em / 1000, with the style choosing which units.
// Cramped styles take the lower superscript shift, 289 instead of 363, while the display numerator
// shift stays 677 whether cramped or not. The matrix and line constants follow other metrics of
// the font: the vertical gap uses the stack gap's values, and the line height is 1200 units. The
// casts to 51 and 255 must answer 0 rather than read outside the table.
TEST(EquationManager, MathConstantsInPixels) {
  TEquationManager& m = LatinModern();
  struct Case {
    TMathConst constant;
    TMathStyle style;
    int32_t pixels;
  } cases[] = {
      {C::mcAxisHeight, S::msTextStyle, 4},                        // 250 units at 16 px
      {C::mcAxisHeight, S::msScriptStyle, 3},                      // at 11 px: 2.75
      {C::mcSuperScriptShiftUp, S::msTextStyle, 6},                // 363: 5.81
      {C::mcSuperScriptShiftUp, S::msTextStyleCramped, 5},         // 289: 4.62
      {C::mcSuperScriptShiftUp, S::msDisplayStyleCramped, 5},
      {C::mcFractionNumeratorShiftUp, S::msDisplayStyle, 11},      // 677: 10.83
      {C::mcFractionNumeratorShiftUp, S::msDisplayStyleCramped, 11},
      {C::mcFractionNumeratorShiftUp, S::msTextStyle, 6},          // 394: 6.30
      {C::mcFractionNumeratorShiftUp, S::msTextStyleCramped, 6},
      {C::mcSubScriptShiftDown, S::msTextStyle, 4},                // 247: 3.95
      {C::mcMatrixVerticalGapMin, S::msDisplayStyle, 4},           // 280: 4.48
      {C::mcMatrixVerticalGapMin, S::msTextStyle, 2},              // 120: 1.92
      {C::mcStackGapMin, S::msDisplayStyle, 4},
      {C::mcMatrixLineThickness, S::msTextStyle, 1},               // 40: 0.64
      {C::mcMatrixHorzBetweenLinesGapMin, S::msTextStyle, 1},
      {C::mcBaseLineHeight, S::msTextStyle, 19},                   // 1200: 19.2
      {C::mcMatrixVerticalShift, S::msTextStyle, 19},
      {C::mcMatrixHorzGapMin, S::msTextStyle, 19},
      {C::mcMatrixVerticalLineGapMin, S::msTextStyle, 10},         // half: 9.6
      {C::mcMatrixHorzLineGapMin, S::msScriptStyle, 7},            // 1200 at 11 px, halved: 6.6
      {static_cast<TMathConst>(51), S::msTextStyle, 0},
      {static_cast<TMathConst>(255), S::msTextStyle, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m.GetMathConst(c.constant, {kScreen, kTwelvePoints, c.style, Z::msNormal, kNoSize}), c.pixels)
        << static_cast<int>(c.constant) << "/" << static_cast<int>(c.style);
  }
  EXPECT_EQ(m.GetAxisHeight({kScreen, kTwelvePoints}), 4);
  // GetMathConst2 takes no context and returns the font's figures unscaled: design units for the
  // operator height, percentages for the other three.
  EXPECT_EQ(m.GetMathConst2(TMathConst2::mcDisplayOperatorMinHeight), 1300);
  EXPECT_EQ(m.GetMathConst2(TMathConst2::mcRadicalDegreeBottomRaisePercent), 60);
  EXPECT_EQ(m.GetMathConst2(TMathConst2::mcScriptPercentScaleDown), 70);
  EXPECT_EQ(m.GetMathConst2(TMathConst2::mcScriptScriptPercentScaleDown), 50);
}

// Rules (40 units thick) round to no pixel below 12.5 pixels per em; they are drawn one pixel
// thick there, while at a large size they keep the font's thickness and other constants of
// small sizes still round as they fall.
TEST(EquationManager, RulesAreNeverThinnerThanOnePixel) {
  TEquationManager& m = LatinModern();
  // These five have the one pixel minimum; a constant without it belongs in the check at the end
  // of the test instead.
  const TMathConst rules[] = {C::mcFractionRuleThickness, C::mcRadicalRuleThickness, C::mcOverbarRuleThickness,
                              C::mcUnderbarRuleThickness, C::mcMatrixLineThickness};
  struct Case {
    int32_t FontsizeDouble;
    TMathStyle Style;
    int32_t Pixels;  // the rule's thickness
  };
  const Case cases[] = {
      {16, S::msTextStyle, 1},              // 10 px per em: 0.4
      {16, S::msScriptScriptStyle, 1},      // 5 px per em: 0.2
      {2, S::msTextStyle, 1},               // 1 px per em
      {200, S::msTextStyle, 5},             // 133 px per em: 5.3
  };
  // Every rule is tried at every size. At 200 half points the em is 133 pixels and 40 units come
  // to 5.32, so the minimum must not replace a thickness that is already larger.
  for (const Case& c : cases)
    for (const TMathConst rule : rules)
      EXPECT_EQ(m.GetMathConst(rule, {kScreen, c.FontsizeDouble, c.Style, Z::msNormal, kNoSize}), c.Pixels)
          << static_cast<int>(rule) << " at " << c.FontsizeDouble << "/" << static_cast<int>(c.Style);
  // At 1 pixel per em the axis height is 250 / 1000 = 0.25 and rounds to 0, which shows that the
  // minimum is limited to rules.
  EXPECT_EQ(m.GetMathConst(C::mcAxisHeight, {kScreen, 2, S::msTextStyle, Z::msNormal, kNoSize}), 0);
}

// Constants asked one after another, each context differing from the one before in one
// respect, answer as a manager asked only that context; so does the last context asked again
// once the font has changed.
TEST(EquationManager, MathConstantsFollowEachContextAndTheFont) {
  // Both are used with Z::msCustom, so two contexts differ in nothing but this value; a comparison
  // of named sizes alone would take them for the same.
  const TMathSizeEx half{0.5, TSizeDimension::sdEm};
  const TMathSizeEx twice{2, TSizeDimension::sdEm};
  const TMathSizeContext contexts[] = {
      {kScreen, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize},
      {kScreen, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize},  // the same again
      {144, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize},      // the resolution
      {144, 40, S::msTextStyle, Z::msNormal, kNoSize},                 // the base size
      {144, 40, S::msDisplayStyle, Z::msNormal, kNoSize},              // the style
      {144, 40, S::msDisplayStyleCramped, Z::msNormal, kNoSize},       // crampedness alone
      {144, 40, S::msDisplayStyleCramped, Z::msLarge2, kNoSize},       // the named size
      {144, 40, S::msDisplayStyleCramped, Z::msCustom, half},          // a custom size
      {144, 40, S::msDisplayStyleCramped, Z::msCustom, twice},         // another one
      {144, 40, S::msDisplayStyleCramped, Z::msLarge2, kNoSize},       // the named size again
  };
  // One manager goes through both fonts, so anything it keeps from an earlier question is still
  // there when the next one comes.
  TEquationManager m;
  for (const char16_t* font : {u"Latin Modern Math", u"Asana Math"}) {
    m.SetFontname(font);
    std::vector<TMathSizeContext> asked(std::begin(contexts), std::end(contexts));
    // The first font ended on the last context. Asking that same context first after the change
    // leaves the font as the only difference, so constants kept from the old font would show. The
    // view makes this a comparison of text, not of pointers.
    if (font != std::u16string_view(u"Latin Modern Math")) asked.insert(asked.begin(), contexts[std::size(contexts) - 1]);
    for (size_t i = 0; i < asked.size(); ++i) {
      const TMathSizeContext& context = asked[i];
      // A new manager for each context has answered nothing before, so its row serves as the
      // reference.
      TEquationManager fresh;
      fresh.SetFontname(font);
      // Held by value, so the GetMathConst calls below cannot change the row they are compared
      // with.
      const TMathConstValues row = m.GetMathConsts(context);
      EXPECT_EQ(row.Values, fresh.GetMathConsts(context).Values) << i;
      for (int k = 0; k < kMathConstCount; ++k) {
        const auto constant = static_cast<TMathConst>(k);
        EXPECT_EQ(m.GetMathConst(constant, context), row[constant]) << i << "/" << k;
      }
    }
  }
  // The custom sizes and the large one differ from the normal size's constants, so that the
  // table shows a row answered for the wrong context.
  TEquationManager lm;
  lm.SetFontname(u"Latin Modern Math");
  // Context 5 has 40 * 144 / 144 = 40 pixels per em, giving a line height of 1200 * 40 / 1000 =
  // 48. Context 6 has 58 per em and gives 70, context 7 has 20 and gives 24, context 8 has 80 and
  // gives 96. Reordering the table breaks these indices.
  const int32_t normal = lm.GetMathConst(C::mcBaseLineHeight, contexts[5]);
  EXPECT_NE(lm.GetMathConst(C::mcBaseLineHeight, contexts[6]), normal);
  EXPECT_NE(lm.GetMathConst(C::mcBaseLineHeight, contexts[7]), normal);
  EXPECT_NE(lm.GetMathConst(C::mcBaseLineHeight, contexts[8]), lm.GetMathConst(C::mcBaseLineHeight, contexts[7]));
}

// The width is the advance of the matching space character scaled to the context, 332 * 16 / 1000
// = 5.31. Alignment points and breaks take no room, and mstCustom yields 0 because its type alone
// carries no width.
TEST(EquationManager, SpaceSizes) {
  TEquationManager& m = LatinModern();
  struct Case {
    TMathSpaceType type;
    TMathStyle style;
    int32_t pixels;
  } cases[] = {
      {TMathSpaceType::mstNormal, S::msTextStyle, 5},    // 332 at 16 px: 5.31
      {TMathSpaceType::mstFigure, S::msTextStyle, 8},    // 500
      {TMathSpaceType::mstPunct, S::msTextStyle, 4},     // 250
      {TMathSpaceType::mstNormal, S::msScriptStyle, 4},  // at 11 px: 3.65
      {TMathSpaceType::mstAlignPoint, S::msTextStyle, 0},
      {TMathSpaceType::mstBreak, S::msTextStyle, 0},
      {TMathSpaceType::mstDisplayBreak, S::msTextStyle, 0},
      {TMathSpaceType::mstSoftBreak, S::msTextStyle, 0},
      {TMathSpaceType::mstCustom, S::msTextStyle, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m.GetSpaceSize(c.type, {kScreen, kTwelvePoints, c.style, Z::msNormal, kNoSize}), c.pixels)
        << static_cast<int>(c.type);
  }
}

// Two named sizes give back a name, with 1 em as the accompanying size. Once one side is custom
// the result is custom even if the named side wins, and its size is then written in ems: msHuge2
// becomes 2.488 and msFontScript 0.7 from the font's percent. Two customs in the same unit keep
// that unit. On a tie between names the left one stays.
TEST(EquationManager, SmallerOfTwoSizes) {
  TEquationManager& m = LatinModern();
  const TMathSizeEx pt12{12, TSizeDimension::sdPoint}, pt10{10, TSizeDimension::sdPoint},
      pt6{6, TSizeDimension::sdPoint}, em05{0.5, TSizeDimension::sdEm}, em3{3, TSizeDimension::sdEm};
  struct Case {
    const char* what;
    TMathSize left;
    TMathSizeEx leftEx;
    TMathSize right;
    TMathSizeEx rightEx;
    TMathSize result;
    TMathSizeEx resultEx;
  } cases[] = {
      {"equal named", Z::msLarge1, kNoSize, Z::msLarge1, kNoSize, Z::msLarge1, {1, TSizeDimension::sdEm}},
      {"right smaller", Z::msLarge1, kNoSize, Z::msSmall, kNoSize, Z::msSmall, {1, TSizeDimension::sdEm}},
      {"left smaller", Z::msSmall, kNoSize, Z::msLarge1, kNoSize, Z::msSmall, {1, TSizeDimension::sdEm}},
      {"equal ratios keep the left", Z::msFontScript, kNoSize, Z::msScript, kNoSize, Z::msFontScript,
       {1, TSizeDimension::sdEm}},
      {"equal ratios keep the left", Z::msScript, kNoSize, Z::msFontScript, kNoSize, Z::msScript,
       {1, TSizeDimension::sdEm}},
      {"points against ems", Z::msCustom, pt12, Z::msNormal, kNoSize, Z::msCustom, {1, TSizeDimension::sdEm}},
      {"points against ems", Z::msCustom, pt6, Z::msNormal, kNoSize, Z::msCustom, {0.5, TSizeDimension::sdEm}},
      {"ems against ems", Z::msCustom, em05, Z::msTiny2, kNoSize, Z::msCustom, {0.5, TSizeDimension::sdEm}},
      {"named below custom", Z::msHuge2, kNoSize, Z::msCustom, em3, Z::msCustom, {2.488, TSizeDimension::sdEm}},
      {"font script percent", Z::msFontScript, kNoSize, Z::msCustom, em3, Z::msCustom, {0.7, TSizeDimension::sdEm}},
      {"equal customs", Z::msCustom, pt12, Z::msCustom, pt12, Z::msCustom, pt12},
      {"points against points", Z::msCustom, pt12, Z::msCustom, pt10, Z::msCustom, pt10},
  };
  for (const Case& c : cases) {
    // No row expects 99 pixels, so a call that leaves the output untouched fails the checks below.
    TMathSizeEx out{99, TSizeDimension::sdPixel};
    // The base of 12 points is what makes points and ems comparable: 6 points against msNormal is
    // 6 / 12 = 0.5 em.
    EXPECT_EQ(m.GetMinMathSize({kScreen, kTwelvePoints}, c.left, c.leftEx, c.right, c.rightEx, out), c.result)
        << c.what;
    EXPECT_EQ(out.Dimension, c.resultEx.Dimension) << c.what;
    EXPECT_DOUBLE_EQ(out.Value, c.resultEx.Value) << c.what;
  }
}

TEST(EquationManager, SubstitutionsAndKerning) {
  TEquationManager& m = LatinModern();
  // These switches are on even though this font lacks flac, so they do not tell whether a glyph
  // has a substitute; the CanShape calls below do.
  EXPECT_TRUE(m.UseSsty());
  EXPECT_TRUE(m.UseFlac());
  EXPECT_TRUE(m.UseDtls());
  uint16_t to = 0;
  EXPECT_TRUE(m.CanShapeDtlsGlyph(74, to));  // "i" to its dotless form
  EXPECT_EQ(to, 143);
  EXPECT_FALSE(m.CanShapeDtlsGlyph(34, to));
  EXPECT_FALSE(m.CanShapeFlacGlyph(74, to));  // the font has no flac feature
  EXPECT_EQ(m.GetKernInfo(34), nullptr);
  // A glyph without kerning data gives a shift of 0, so callers need not ask GetKernInfo first.
  EXPECT_EQ(
      m.GetKernShift(34, TMathKernArea::mkaTopRight, 5, {kScreen, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize}),
      0);

  // Asana Math kerns glyph 270 at its top right by 335 units below the height 501. At 96 dpi
  // and 750 points (1500 half points) the size is 1000 px per em: pixels are design units.
  TEquationManager* asana = GetEquationManager(u"Asana Math");
  ASSERT_TRUE(asana->CheckInit());
  // Glyph numbers belong to one font file; had a fallback been loaded, 270 would mean another
  // glyph.
  EXPECT_EQ(asana->LoadedFamily(), u"Asana Math");
  ASSERT_NE(asana->GetKernInfo(270), nullptr);
  auto shift = [&](int32_t height, int32_t fontsize) {
    return asana->GetKernShift(270, TMathKernArea::mkaTopRight, height,
                               {kScreen, fontsize, S::msTextStyle, Z::msNormal, kNoSize});
  };
  // The height 501 is an exclusive bound: 500 still gets the kern, 501 already falls in the next
  // range.
  EXPECT_EQ(shift(500, 1500), 335);
  EXPECT_EQ(shift(501, 1500), 0);
  // At 12 points (16 px per em) the height is 8 px and the kern 5 px.
  EXPECT_EQ(shift(7, kTwelvePoints), 5);
  // The bound is compared in pixels: 501 * 16 / 1000 = 8.016 rounds to 8, so a height of 8 is no
  // longer below it. Compared in design units, 8 pixels would be 500 and would still be kerned.
  EXPECT_EQ(shift(8, kTwelvePoints), 0);
}

// Follows one manager from its unread state through loading, cache hits, a stored shaping cache,
// clearing and a change of name. The steps depend on their order, since each count includes the
// records made before it.
TEST(EquationManager, FontsByPixelHeight) {
  TEquationManager m;
  EXPECT_EQ(m.MathTable(), nullptr);  // nothing is read before it is needed
  EXPECT_EQ(m.Fontname(), u"Cambria Math");
  TFontRecord text = m.GetFont({kScreen, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize});
  ASSERT_FALSE(text.IsEmpty());
  ASSERT_NE(m.MathTable(), nullptr);
  EXPECT_EQ(text.PixelSize, 16);
  EXPECT_EQ(text.Face, m.Face());
  EXPECT_EQ(text.UCache, nullptr);
  // GetFont arrived at 16 pixels from a context and this call names the height itself; both must
  // meet in one cache entry, so the count stays 1.
  TFontRecord again = m.GetFontFromHeight(-16);
  EXPECT_EQ(again.Face, text.Face);
  EXPECT_EQ(m.FontCacheSize(), 1u);
  m.GetFont({kScreen, kTwelvePoints, S::msScriptStyle, Z::msNormal, kNoSize});
  EXPECT_EQ(m.FontCacheSize(), 2u);
  EXPECT_EQ(m.GetFontRecord(-11).PixelSize, 11);
  // The text layer stores its shaping cache with the record and gets it back.
  auto cache = std::make_shared<int>(42);
  text.UCache = cache;
  // The record is a copy, so setting UCache on it does not reach the manager until it is written
  // back under its height.
  m.UpdateFontRecord(-16, text);
  EXPECT_EQ(m.GetFontRecord(-16).UCache, cache);
  m.ClearFontCache();
  EXPECT_EQ(m.FontCacheSize(), 0u);
  // Asking again after the clear builds a new record, which has no shaping cache. Anything stored
  // through UpdateFontRecord is lost with the clear and must be made anew.
  EXPECT_EQ(m.GetFontRecord(-16).UCache, nullptr);
  // A new font name starts a new cache.
  m.GetFontRecord(-16);
  m.SetFontname(u"STIX Math");
  EXPECT_EQ(m.FontCacheSize(), 0u);
  EXPECT_EQ(m.LoadedFamily(), u"STIX Math");
}

// Fontname keeps the name exactly as asked, while LoadedFamily tells which font was opened. A
// family that is missing, empty or without math data ends at Latin Modern Math, and CheckInit
// still succeeds. Installed names match regardless of case and are reported in the font's own
// spelling.
TEST(EquationManager, AFamilyThatIsNoMathFontFallsBack) {
  struct Case {
    const char16_t* name;
    const char16_t* loaded;
  } cases[] = {
      {u"Cambria Math", u"Latin Modern Math"},
      {u"No Such Family 0815", u"Latin Modern Math"},
      {u"DejaVu Sans", u"Latin Modern Math"},
      {u"", u"Latin Modern Math"},
      {u"tex gyre termes math", u"TeX Gyre Termes Math"},
      {u"DejaVu Math TeX Gyre", u"DejaVu Math TeX Gyre"},
  };
  for (const Case& c : cases) {
    TEquationManager m;
    m.SetFontname(c.name);
    EXPECT_TRUE(m.CheckInit());
    EXPECT_EQ(m.Fontname(), c.name);
    EXPECT_EQ(m.LoadedFamily(), c.loaded);
    EXPECT_EQ(m.GetPixelsPerEm({kScreen, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize}), 16);
  }
}

// The default name is matched without regard to case, whereas other names get one manager per
// spelling. A name that leads to no math font receives the default manager instead of one of its
// own.
TEST(EquationManagerRegistry, OneManagerPerName) {
  // Earlier tests may have filled the registry; emptying it makes the results independent of the
  // order in which tests run.
  FreeEquationManagers();
  TEquationManager* def = GetEquationManager(u"Cambria Math");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->Fontname(), u"Cambria Math");
  EXPECT_EQ(GetEquationManager(u"CAMBRIA MATH"), def);
  EXPECT_EQ(GetEquationManager(u"cambria math"), def);
  // Not installed: the default manager draws with the first installed fallback.
  ASSERT_TRUE(def->CheckInit());
  EXPECT_EQ(def->LoadedFamily(), u"Latin Modern Math");
  // Names that are no installed math font give the default, asked again or not.
  for (const char16_t* name : {u"No Such Family 0815", u"DejaVu Sans", u"DejaVu Sans Mono", u"", u"No Such Family 0815"}) {
    // The message prints the length of the name, which is enough to tell the rows apart without
    // converting the 16-bit text for the stream.
    EXPECT_EQ(GetEquationManager(name), def) << std::u16string(name).size();
  }
  TEquationManager* lm = GetEquationManager(u"Latin Modern Math");
  EXPECT_NE(lm, def);
  EXPECT_EQ(GetEquationManager(u"Latin Modern Math"), lm);
  EXPECT_EQ(lm->LoadedFamily(), u"Latin Modern Math");
  // Two spellings the platform accepts for one family: two managers.
  TEquationManager* lower = GetEquationManager(u"latin modern math");
  EXPECT_NE(lower, lm);
  EXPECT_NE(lower, def);
  // The managers are separate, with their own names, but the face is shared between them.
  EXPECT_EQ(lower->Face(), lm->Face());  // the same open file underneath

  EXPECT_EQ(GetEquationManagerWithFallback(u"No Such Family 0815", u"STIX Math"), GetEquationManager(u"STIX Math"));
  EXPECT_EQ(GetEquationManagerWithFallback(u"No Such Family 0815", u"Neither This"), def);
  // The default name counts as found in any case, although its family is not installed, so the
  // second name is not tried.
  EXPECT_EQ(GetEquationManagerWithFallback(u"cambria MATH", u"STIX Math"), def);
  EXPECT_EQ(GetEquationManagerWithFallback(u"Asana Math", u"STIX Math")->LoadedFamily(), u"Asana Math");

  // The pointers obtained above must not be used after this call. The new manager is not compared
  // with def either, because its memory may be at the same address.
  FreeEquationManagers();
  TEquationManager* fresh = GetEquationManager(u"Cambria Math");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->CheckInit());
  EXPECT_EQ(fresh->GetMathConst(C::mcAxisHeight, {kScreen, kTwelvePoints, S::msTextStyle, Z::msNormal, kNoSize}), 4);
}

}  // namespace
}  // namespace formulant
