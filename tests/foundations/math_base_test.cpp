/*
 * Checks the numeric groundwork for layout: lengths in TeX-like units, named sizes, math style
 * levels, operator scaling and integer rounding. Each test runs fixed inputs against exact or
 * IsEqual results. The size, scale and rounding checks depend on each other's conventions, since
 * scaled sizes come out as 32-bit integers that round and saturate.
 */
#include <gtest/gtest.h>

#include "foundations/core/math_base.h"
#include "foundations/units/math_round.h"
#include "foundations/units/math_size.h"

namespace formulant {
namespace {

using D = TSizeDimension;
using S = TMathStyle;

TEST(MathSizeEx, GetMinComparesAcrossUnits) {
  struct Case {
    TMathSizeEx a, b, expected;
  };
  // These rows take 10 points to the em, so 8 points against 1 em is 0.8 em and 12 points loses to
  // 1 em. Two centimetres are about 56.9 points, more than 50. 18 mu make 1 em, and 2 ex at 0.43
  // em each make 0.86 em.
  const Case cases[] = {
      {{12, D::sdPoint}, {1, D::sdEm}, {1, D::sdEm}},
      {{8, D::sdPoint}, {1, D::sdEm}, {0.8, D::sdEm}},
      {{2, D::sdCentimeter}, {50, D::sdPoint}, {50, D::sdPoint}},
      {{18, D::sdMu}, {2, D::sdEx}, {0.86, D::sdEm}},
  };
  for (const auto& c : cases) {
    auto m = TMathSizeEx::GetMin(c.a, c.b);
    EXPECT_TRUE(m.IsEqual(c.expected)) << m.Value << " " << static_cast<int>(m.Dimension);
  }
}

TEST(MathSizeEx, NamedSizes) {
  struct Case {
    TMathSizeEx size;
    TMathSize nearest;
    TMathSize exact;
  };
  // ToMathSize picks the closest name, while TryGetMathSize wants an exact match and otherwise
  // gives msCustom. 0.85 goes up to msFootnote at 0.9, and 0.849 drops to msSmall. Values below
  // the scale end at msTiny1. A length in points gives msNormal whatever its value, as with 30
  // points.
  const Case cases[] = {
      {{0.85, D::sdEm}, TMathSize::msFootnote, TMathSize::msCustom},
      {{0.849, D::sdEm}, TMathSize::msSmall, TMathSize::msCustom},
      {{0.9, D::sdEm}, TMathSize::msFootnote, TMathSize::msFootnote},
      {{18, D::sdMu}, TMathSize::msNormal, TMathSize::msCustom},
      {{30, D::sdPoint}, TMathSize::msNormal, TMathSize::msCustom},
      {{0.73, D::sdEm}, TMathSize::msScript, TMathSize::msCustom},
      {{2.488, D::sdEm}, TMathSize::msHuge2, TMathSize::msHuge2},
      {{1.32, D::sdEm}, TMathSize::msLarge2, TMathSize::msCustom},
      {{0.1, D::sdEm}, TMathSize::msTiny1, TMathSize::msCustom},
      {{0.5, D::sdEm}, TMathSize::msTiny1, TMathSize::msTiny1},
      {{1, D::sdEx}, TMathSize::msTiny1, TMathSize::msCustom},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.size.ToMathSize(), c.nearest) << c.size.Value;
    EXPECT_EQ(c.size.TryGetMathSize(), c.exact) << c.size.Value;
  }
  // The percentages come in the order script-script, then script: 73 gives 0.73 em for
  // msFontScript and 55 gives 0.55 em for msFontScriptScript. msCustom carries no size of its own
  // and falls back to 1 em.
  auto f = TMathSizeEx::FromMathSize(TMathSize::msFontScript, 55, 73);
  EXPECT_TRUE(f.IsEqual({0.73, D::sdEm}));
  EXPECT_TRUE(TMathSizeEx::FromMathSize(TMathSize::msFontScriptScript, 55, 73).IsEqual({0.55, D::sdEm}));
  EXPECT_TRUE(TMathSizeEx::FromMathSize(TMathSize::msCustom, 55, 73).IsEqual({1, D::sdEm}));
}

TEST(MathSizeEx, NormalizeUnitsAndLatex) {
  struct Case {
    TMathSizeEx size;
    TMathSizeEx normal;
  };
  // Absolute units reduce to points and relative ones to em. An inch is 72.27 points, so 10 mm are
  // 72.27 * 10 / 25.4 = 28.4528 points, and 72 pixels count as one inch here.
  const Case cases[] = {
      {{1, D::sdInch}, {72.27, D::sdPoint}},      {{2, D::sdPica}, {24, D::sdPoint}},
      {{65536, D::sdScaledPoint}, {1, D::sdPoint}}, {{1157, D::sdDidotPoint}, {1238, D::sdPoint}},
      {{72, D::sdPixel}, {72.27, D::sdPoint}},    {{36, D::sdMu}, {2, D::sdEm}},
      {{1, D::sdEx}, {0.43, D::sdEm}},            {{10, D::sdMillimeter}, {28.452755905511811, D::sdPoint}},
  };
  for (const auto& c : cases) {
    auto s = c.size;
    s.NormalizeEx();
    EXPECT_TRUE(s.IsEqual(c.normal)) << s.Value;
  }
  TMathSizeEx px{96, D::sdPixel};
  // With a resolution of 96, it takes 96 pixels to make an inch.
  px.Normalize(0.5, 96);
  EXPECT_TRUE(px.IsEqual({72.27, D::sdPoint}));
  EXPECT_EQ(TMathSizeEx({1.5, D::sdEm}).ToLatex(), u"1.5em");
  EXPECT_EQ(TMathSizeEx({-3, D::sdMu}).ToLatex(), u"-3mu");
}

TEST(ScaleByMathSize, NamedAndCustom) {
  EXPECT_EQ(ScaleByMathSize(10, TMathSize::msFootnote, {}), 9);
  // A custom size in points replaces the base size, while one in em multiplies it: 11 * 1.5 =
  // 16.5. A product too large for 32 bits saturates.
  EXPECT_EQ(ScaleByMathSize(11, TMathSize::msCustom, {14, D::sdPoint}), 14);
  EXPECT_EQ(ScaleByMathSize(11, TMathSize::msCustom, {1.5, D::sdEm}), 16);  // 16.5 rounds to even
  EXPECT_EQ(ScaleByMathSize(13, TMathSize::msNormal, {}), 13);
  EXPECT_EQ(ScaleByMathSize(100, TMathSize::msFontScript, {}), 73);
  EXPECT_EQ(ScaleByMathSize(10, TMathSize::msCustom, {1e300, D::sdEm}), INT32_MAX);
}

TEST(MathStyle, ShiftAndDelta) {
  struct Case {
    S from;
    bool toDisplay;
    int8_t delta;
    S expected;
  };
  // A positive delta moves towards larger styles. Display and text share one level, so toDisplay
  // decides which of them is reached, and crampedness is preserved. Three steps from display down
  // or from script-script up return the starting style, whereas -5 from script ends at
  // script-script.
  const Case cases[] = {
      {S::msTextStyleCramped, false, -1, S::msScriptStyleCramped},
      {S::msScriptScriptStyle, true, 2, S::msDisplayStyle},
      {S::msScriptScriptStyle, false, 2, S::msTextStyle},
      {S::msDisplayStyle, false, -3, S::msDisplayStyle},
      {S::msDisplayStyle, false, -2, S::msScriptScriptStyle},
      {S::msScriptStyle, false, -5, S::msScriptScriptStyle},
      {S::msScriptStyleCramped, true, 1, S::msDisplayStyleCramped},
      {S::msScriptScriptStyleCramped, false, 1, S::msScriptStyleCramped},
      {S::msScriptScriptStyle, false, 3, S::msScriptScriptStyle},
      {S::msTextStyle, false, 0, S::msTextStyle},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShiftMathStyle(c.from, c.toDisplay, c.delta), c.expected) << static_cast<int>(c.from) << " " << int(c.delta);
  // The delta is positive when going to a larger style and ignores crampedness.
  EXPECT_EQ(GetScriptLevelDelta(S::msScriptScriptStyle, S::msDisplayStyleCramped), 2);
  EXPECT_EQ(GetScriptLevelDelta(S::msTextStyle, S::msScriptStyle), -1);
}

TEST(OperatorSize, FactorsAndIntegerScaling) {
  EXPECT_EQ(ScaleByOperatorSize(TOperatorSize::osLarge1, 10), 12);
  // The osLarge2 factor is 138/85, so a size of 85 scales to exactly 138. osCustom has no factor
  // to apply and leaves the size as it is.
  EXPECT_EQ(ScaleByOperatorSize(TOperatorSize::osLarge2, 85), 138);
  EXPECT_EQ(ScaleByOperatorSize(TOperatorSize::osLarge3, 17), 35);  // 34.8
  EXPECT_EQ(ScaleByOperatorSize(TOperatorSize::osLarge4, 17), 42);
  EXPECT_EQ(ScaleByOperatorSize(TOperatorSize::osCustom, 17), 17);
  EXPECT_DOUBLE_EQ(GetOperatorSizeFactor(TOperatorSize::osLarge2), 1.6235294117647059);
  EXPECT_DOUBLE_EQ(GetOperatorSizeFactor(TOperatorSize::osNormal), 1);
}

TEST(Rounding, HalvesToEvenAndSaturates) {
  struct Case {
    double v;
    int32_t expected;
  };
  // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. Out-of-range values clamp to the
  // int32_t limits and NaN becomes 0, because converting either directly to an integer is
  // undefined in C++.
  const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {-0.6, -1}, {1e300, INT32_MAX},
                        {-1e300, INT32_MIN}, {std::nan(""), 0}, {2147483647.4, INT32_MAX}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.v), c.expected) << c.v;
  EXPECT_EQ(MulDiv(24, 96, 144), 16);
  EXPECT_EQ(MulDiv(3, 1, 2), 2);    // halves away from zero
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  // A zero divisor yields 0 instead of trapping.
  EXPECT_EQ(MulDiv(5, 7, 0), 0);
  // The product needs more than 32 bits before the division, and the quotient is clamped
  // afterwards.
  EXPECT_EQ(MulDiv(INT32_MAX, INT32_MAX, 1), INT32_MAX);
  // The true quotient, 2147483648, is one more than int32_t can hold, so it saturates.
  EXPECT_EQ(Div(INT32_MIN, -1), INT32_MAX);
  EXPECT_EQ(Mod(7, 0), 0);
}

}  // namespace
}  // namespace formulant
