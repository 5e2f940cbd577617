/*
 * Converts sizes between units, matches them to the named math sizes and applies them to font
 * sizes. Normalize is the common ground: it reduces a size to TeX points or em, and GetMin and
 * ScaleByMathSize work on a normalized copy, leaving the caller's size as it was. Named sizes go
 * to em factors by FromMathSize and come back either by exact match or by nearest band. Where
 * points must be weighed against em, 10 pt count as one em.
 */
#include "foundations/units/math_size.h"

#include <algorithm>
#include <cmath>

#include "foundations/text/float_format.h"
#include "foundations/units/math_round.h"
#include "foundations/core/math_stream.h"

namespace formulant {

namespace {

// 1157 didot points equal 1238 TeX points, so 1 dd is about 1.07 pt and a cicero, 12 dd, about
// 12.84 pt.
constexpr double kDidot = 1238.0 / 1157.0;

// Em factor of each named size as ScaleByMathSize applies it.
constexpr double kScaleFactors[] = {0.5, 0.6, 0.6, 0.7, 0.73, 0.8, 0.9, 1, 1.2, 1.44, 1.728, 2.074, 2.488, 1};

bool Reaches(double v, double threshold) { return v >= threshold || SameValue(v, threshold, 1e-16); }

}  // namespace

const char16_t* SizeDimensionText(TSizeDimension d) {
  static const char16_t* const kTexts[] = {u"pt", u"pc", u"in", u"bp", u"cm", u"mm", u"dd",
                                           u"cc", u"sp", u"ex", u"em", u"mu", u"px"};
  auto i = static_cast<size_t>(d);
  return i < std::size(kTexts) ? kTexts[i] : u"";
}

bool SameValue(double a, double b, double tolerance) {
  // Scaling by the smaller magnitude keeps the test symmetric in a and b. Below magnitude 1 the
  // tolerance acts as an absolute one, so values around zero can still match. A NaN on either side
  // compares as different.
  double scale = std::min(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= std::max(scale * tolerance, tolerance);
}

TMathSizeEx TMathSizeEx::GetMin(TMathSizeEx a, TMathSizeEx b) {
  a.NormalizeEx();
  b.NormalizeEx();
  if (a.Dimension == b.Dimension) return a.Value < b.Value ? a : b;
  // Mixed units are compared in em, and the result is in em too: 0.8 em against 9 pt compares 0.8
  // with 0.9 and gives 0.8 em.
  auto toEm = [](const TMathSizeEx& s, double& em) {
    if (s.Dimension == TSizeDimension::sdEm) em = s.Value;
    else if (s.Dimension == TSizeDimension::sdPoint) em = s.Value / 10;
    else return false;
    return true;
  };
  double ea = 0;
  double eb = 0;
  if (!toEm(a, ea)) return b;
  if (!toEm(b, eb)) return a;
  return {std::min(ea, eb), TSizeDimension::sdEm};
}

TMathSizeEx TMathSizeEx::FromMathSize(TMathSize size, int32_t scriptScriptPercent, int32_t scriptPercent) {
  double f;
  switch (size) {
    case TMathSize::msFontScriptScript: f = scriptScriptPercent / 100.0; break;
    case TMathSize::msFontScript: f = scriptPercent / 100.0; break;
    case TMathSize::msTiny1: f = 0.5; break;
    case TMathSize::msTiny2: f = 0.6; break;
    case TMathSize::msScript: f = 0.7; break;
    case TMathSize::msSmall: f = 0.8; break;
    case TMathSize::msFootnote: f = 0.9; break;
    case TMathSize::msLarge1: f = 1.2; break;
    case TMathSize::msLarge2: f = 1.44; break;
    case TMathSize::msLarge3: f = 1.728; break;
    case TMathSize::msHuge1: f = 2.074; break;
    case TMathSize::msHuge2: f = 2.488; break;
    default: f = 1; break;
  }
  return {f, TSizeDimension::sdEm};
}

TMathSize TMathSizeEx::TryGetMathSize() const {
  // No conversion is tried, so 18 mu is msCustom although it equals 1 em. A tolerance of 1e-16 is
  // finer than the spacing of doubles at a factor such as 0.7, so the match is in effect exact.
  if (Dimension != TSizeDimension::sdEm) return TMathSize::msCustom;
  static constexpr struct {
    double factor;
    TMathSize size;
  } kNamed[] = {{0.5, TMathSize::msTiny1},   {0.6, TMathSize::msTiny2},    {0.7, TMathSize::msScript},
                {0.8, TMathSize::msSmall},   {0.9, TMathSize::msFootnote}, {1, TMathSize::msNormal},
                {1.2, TMathSize::msLarge1},  {1.44, TMathSize::msLarge2},  {1.728, TMathSize::msLarge3},
                {2.074, TMathSize::msHuge1}, {2.488, TMathSize::msHuge2}};
  for (const auto& n : kNamed)
    if (SameValue(Value, n.factor, 1e-16)) return n.size;
  return TMathSize::msCustom;
}

TMathSize TMathSizeEx::ToMathSize() const {
  double v;
  switch (Dimension) {
    case TSizeDimension::sdEx: v = Value * 0.43; break;
    case TSizeDimension::sdEm: v = Value; break;
    case TSizeDimension::sdMu: v = Value / 18; break;
    default: return TMathSize::msNormal;
  }
  // Each threshold lies midway between two neighbouring factors, such as 1.32 between 1.2 and
  // 1.44. The order must stay descending because the first band reached wins: 2 ex is 0.86 em,
  // which passes 0.95 and stops at 0.85, msFootnote.
  static constexpr struct {
    double threshold;
    TMathSize size;
  } kBands[] = {{2.281, TMathSize::msHuge2},  {1.901, TMathSize::msHuge1},  {1.584, TMathSize::msLarge3},
                {1.32, TMathSize::msLarge2},  {1.1, TMathSize::msLarge1},   {0.95, TMathSize::msNormal},
                {0.85, TMathSize::msFootnote}, {0.75, TMathSize::msSmall},  {0.65, TMathSize::msScript},
                {0.55, TMathSize::msTiny2}};
  for (const auto& b : kBands)
    if (Reaches(v, b.threshold)) return b.size;
  return TMathSize::msTiny1;
}

// Cases that break have a value in points and get that unit after the switch; ex and mu set em and
// return before it. `ppi` is a divisor and must not be zero: 96 px at 96 ppi are 72.27 pt.
void TMathSizeEx::Normalize(double exSize, int32_t ppi) {
  switch (Dimension) {
    case TSizeDimension::sdPoint:
    case TSizeDimension::sdEm: return;
    case TSizeDimension::sdPica: Value *= 12; break;
    case TSizeDimension::sdInch: Value *= 72.27; break;
    case TSizeDimension::sdBigPoint: Value *= 72.27 / 72; break;
    case TSizeDimension::sdCentimeter: Value *= 72.27 / 2.54; break;
    case TSizeDimension::sdMillimeter: Value *= 7.227 / 2.54; break;
    case TSizeDimension::sdDidotPoint: Value *= kDidot; break;
    case TSizeDimension::sdCicero: Value *= 12 * kDidot; break;
    case TSizeDimension::sdScaledPoint: Value /= 65536; break;
    case TSizeDimension::sdPixel: Value *= 72.27 / ppi; break;
    case TSizeDimension::sdEx:
      Value *= exSize;
      Dimension = TSizeDimension::sdEm;
      return;
    case TSizeDimension::sdMu:
      Value /= 18;
      Dimension = TSizeDimension::sdEm;
      return;
  }
  Dimension = TSizeDimension::sdPoint;
}

bool TMathSizeEx::IsEqual(const TMathSizeEx& other) const {
  // Units are not converted, so 1 pc and 12 pt are unequal.
  return Dimension == other.Dimension && SameValue(Value, other.Value, 1e-12);
}

std::u16string LatexDimensionNumber(double value, bool plus, TSizeDimension unit) {
  const double limit = unit == TSizeDimension::sdScaledPoint ? kMaxLatexDimensionValue * 65536.0 : kMaxLatexDimensionValue;
  // NaN has to go first, since std::clamp would pass it through; infinities are caught by the
  // clamp.
  if (std::isnan(value)) value = 0;
  value = std::clamp(value, -limit, limit);
  std::u16string s = FloatToDecimalStr(value);
  return plus && value > 0 ? u"+" + s : s;
}

std::u16string TMathSizeEx::ToLatex() const {
  return LatexDimensionNumber(Value, false, Dimension) + SizeDimensionText(Dimension);
}

void TMathSizeEx::LoadData(TMathReader& r) {
  Value = r.ReadDouble();
  Dimension = r.ReadEnum(TSizeDimension::sdPixel);
}

// The fields must be written in the order LoadData reads them, number before unit.
void TMathSizeEx::StoreData(TMathWriter& w) const {
  w.WriteDouble(Value);
  w.WriteEnum(Dimension);
}

// A custom size in em multiplies `value`, whereas one in points replaces it. Halves round to even,
// so 5 at a factor of 0.5 gives 2 and 7 gives 4.
int32_t ScaleByMathSize(int32_t value, TMathSize size, const TMathSizeEx& custom) {
  if (size == TMathSize::msNormal) return value;
  if (size == TMathSize::msCustom) {
    TMathSizeEx s = custom;
    s.NormalizeEx();
    if (s.Dimension == TSizeDimension::sdEm) return Round(value * s.Value);
    if (s.Dimension == TSizeDimension::sdPoint) return Round(s.Value);
    return value;
  }
  auto i = static_cast<size_t>(size);
  if (i >= std::size(kScaleFactors)) return value;
  return Round(value * kScaleFactors[i]);
}

}  // namespace formulant
