/*
 * Translates lengths between TeX units and MathML units, and writes them as attribute text. TeX
 * sizes come in through FromTeXSize or FromSizeEx, which share FromDimension, and go back through
 * ToTeXSize or ToMathSizeEx. Both directions use the same table of plain units and the same
 * numbering of the named spaces, so a change to either affects reading and writing alike.
 * ConvertToBaseType serves SumSizes by bringing unlike units to points or em before they are
 * added.
 */
#include "foundations/units/mathml_size.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace formulant {

bool IsWholeMu(double AMu) { return std::isfinite(AMu) && std::fabs(AMu - std::round(AMu)) < 0.002; }

namespace {

constexpr double kDidot = 1238.0 / 1157.0;

// Signed number of mu of a named space; 0 for any other unit.
int NamedSpaceMu(TMathMLUnit u) {
  auto i = static_cast<int>(u);
  auto first = static_cast<int>(TMathMLUnit::mmu1MuSpace);
  auto firstNeg = static_cast<int>(TMathMLUnit::mmuNeg1MuSpace);
  // Relies on the seven positive spaces being consecutive in the enum, from one mu up, and
  // likewise the seven negative ones. The third negative unit has offset 2 and gives -3.
  if (i >= first && i < first + 7) return i - first + 1;
  if (i >= firstNeg && i < firstNeg + 7) return -(i - firstNeg + 1);
  return 0;
}

// Inverse of NamedSpaceMu. `mu` must be 1 to 7 in magnitude and not zero, which the loop in
// FromDimension ensures; otherwise the arithmetic lands on an unrelated unit.
TMathMLUnit NamedSpaceUnit(int mu) {
  int base = mu > 0 ? static_cast<int>(TMathMLUnit::mmu1MuSpace) : static_cast<int>(TMathMLUnit::mmuNeg1MuSpace);
  return static_cast<TMathMLUnit>(base + (mu > 0 ? mu : -mu) - 1);
}

// The eight TeX units that are MathML units as they are.
constexpr std::pair<TSizeDimension, TMathMLUnit> kPlainUnits[] = {
    {TSizeDimension::sdPoint, TMathMLUnit::mmuPoint},           {TSizeDimension::sdPica, TMathMLUnit::mmuPica},
    {TSizeDimension::sdInch, TMathMLUnit::mmuInch},             {TSizeDimension::sdCentimeter, TMathMLUnit::mmuCentimeter},
    {TSizeDimension::sdMillimeter, TMathMLUnit::mmuMillimeter}, {TSizeDimension::sdEx, TMathMLUnit::mmuEx},
    {TSizeDimension::sdEm, TMathMLUnit::mmuEm},                 {TSizeDimension::sdPixel, TMathMLUnit::mmuPixel},
};

// The units a TeX unit maps to directly (big points count as points); false for those that
// need a factor.
bool DirectUnit(TSizeDimension d, TMathMLUnit& u) {
  // MathML's point is 1/72 inch, the same as TeX's big point, so the number carries over
  // unchanged.
  if (d == TSizeDimension::sdBigPoint) d = TSizeDimension::sdPoint;
  for (const auto& [dimension, unit] : kPlainUnits) {
    if (dimension == d) {
      u = unit;
      return true;
    }
  }
  return false;
}

// A TeX unit with a value as MathML; mu as em unless `namedSpaces` lets whole steps of
// 1 to 7 mu become named spaces.
TMathMLSize FromDimension(double v, TSizeDimension d, bool namedSpaces) {
  TMathMLSize s;
  if (DirectUnit(d, s.SizeUnit)) {
    s.Value = v;
    return s;
  }
  switch (d) {
    case TSizeDimension::sdDidotPoint: return {v * kDidot, TMathValueType::mvtExact, TMathMLUnit::mmuPoint};
    // A cicero is 12 dd and a pica 12 pt; the twelves cancel, leaving the same factor as for the
    // didot point.
    case TSizeDimension::sdCicero: return {v * kDidot, TMathValueType::mvtExact, TMathMLUnit::mmuPica};
    case TSizeDimension::sdScaledPoint: return {v / 65536, TMathValueType::mvtExact, TMathMLUnit::mmuPoint};
    default: break;
  }
  // mu
  if (namedSpaces) {
    // The number becomes a count of one named space: 3 mu is 1 thinmathspace. A value between
    // steps, such as 2.5 mu, matches none and falls through to em, as does 0.
    for (int n = 1; n <= 7; ++n) {
      if (SameValue(v, n, 1e-16)) return {1, TMathValueType::mvtExact, NamedSpaceUnit(n)};
      if (SameValue(v, -n, 1e-16)) return {1, TMathValueType::mvtExact, NamedSpaceUnit(-n)};
    }
  }
  return {v / 18, TMathValueType::mvtExact, TMathMLUnit::mmuEm};
}

// The TeX unit of the eight plain MathML units; false for the others.
bool PlainDimension(TMathMLUnit u, TSizeDimension& d) {
  // Each MathML unit occurs once in the table, so the reverse lookup is unambiguous; a big point
  // that became mmuPoint comes back as sdPoint.
  for (const auto& [dimension, unit] : kPlainUnits) {
    if (unit == u) {
      d = dimension;
      return true;
    }
  }
  return false;
}

}  // namespace

std::u16string MathMLUnitToStr(TMathMLUnit unit) {
  static const char16_t* const kTexts[] = {
      u"pt", u"pc", u"in", u"cm", u"mm", u"ex", u"em", u"px", u"%", u"", u"height", u"depth", u"width",
      u"%height", u"%depth", u"%width",
      u"veryverythinmathspace", u"verythinmathspace", u"thinmathspace", u"mediummathspace",
      u"thickmathspace", u"verythickmathspace", u"veryverythickmathspace",
      u"negativeveryverythinmathspace", u"negativeverythinmathspace", u"negativethinmathspace",
      u"negativemediummathspace", u"negativethickmathspace", u"negativeverythickmathspace",
      u"negativeveryverythickmathspace",
  };
  // Guards the count against the enum's last unit; the order of the texts still has to follow
  // TMathMLUnit by hand.
  static_assert(std::size(kTexts) == static_cast<size_t>(EnumCount(TMathMLUnit::mmuNeg7MuSpace)));
  auto i = static_cast<size_t>(unit);
  return i < std::size(kTexts) ? kTexts[i] : u"";
}

TMathMLSize TMathMLSize::GetSize(double value, TMathMLUnit unit, TMathValueType valueType) {
  return {value, valueType, unit};
}

TMathMLSize TMathMLSize::FromTeXSize(const TTeXSize& size, bool haveBaseEntity, TMathConst baseEntity) {
  TMathMLSize s;
  switch (size.SizeType) {
    case TTexSizeType::sztDefault: s = {1, TMathValueType::mvtExact, TMathMLUnit::mmuBaseSize}; break;
    case TTexSizeType::sztDimension: s = FromDimension(size.Value, size.Dimension, true); break;
    case TTexSizeType::sztEntity:
      // A multiple of the element's own base length keeps its number and stays relative; a
      // multiple of another constant is resolved to em through that constant's default.
      if (haveBaseEntity && size.SizeEntity == baseEntity)
        s = {size.Value, TMathValueType::mvtExact, TMathMLUnit::mmuBaseSize};
      else
        s = {size.Value * TTeXSize::GetEntityAsEm(size.SizeEntity), TMathValueType::mvtExact, TMathMLUnit::mmuEm};
      break;
    case TTexSizeType::sztRelative: {
      TMathMLUnit u = TMathMLUnit::mmuBaseSize;
      switch (size.RelativeEntity) {
        case TRelativeSize::rsBase: u = TMathMLUnit::mmuBaseSize; break;
        case TRelativeSize::rsWidth: u = TMathMLUnit::mmuWidth; break;
        // Total height has no unit of its own here and shares the one for height, so the
        // distinction is gone when the length is converted back.
        case TRelativeSize::rsHeight:
        case TRelativeSize::rsTotalHeight: u = TMathMLUnit::mmuHeight; break;
        case TRelativeSize::rsDepth: u = TMathMLUnit::mmuDepth; break;
      }
      s = {size.Value, TMathValueType::mvtExact, u};
      break;
    }
  }
  // Every case above builds an exact length; the increment flag of the TeX size is restored here
  // once for them all.
  s.ValueType = size.ValueType;
  return s;
}

// Named spaces are turned off, so 9 mu and 3 mu alike come out in em, as 0.5 and about 0.1667.
TMathMLSize TMathMLSize::FromSizeEx(const TMathSizeEx& size) { return FromDimension(size.Value, size.Dimension, false); }

void TMathMLSize::ConvertToBaseType() {
  switch (SizeUnit) {
    case TMathMLUnit::mmuPica: Value *= 12; break;
    case TMathMLUnit::mmuInch: Value *= 72; break;
    case TMathMLUnit::mmuCentimeter: Value *= 72 / 2.54; break;
    case TMathMLUnit::mmuMillimeter: Value *= 7.2 / 2.54; break;
    // The number is kept and just the unit changes after the switch, so one pixel counts as one
    // point.
    case TMathMLUnit::mmuPixel: break;
    case TMathMLUnit::mmuEx:
      Value *= 0.43;
      SizeUnit = TMathMLUnit::mmuEm;
      return;
    default: {
      int mu = NamedSpaceMu(SizeUnit);
      if (mu != 0) {
        Value = Value * mu / 18;
        SizeUnit = TMathMLUnit::mmuEm;
      }
      return;
    }
  }
  SizeUnit = TMathMLUnit::mmuPoint;
}

TMathMLSize TMathMLSize::SumSizes(const TMathMLSize& a, const TMathMLSize& b) {
  // Adding like units first keeps percentages and base-relative lengths intact: 50% and 25% give
  // 75%, whereas in the em fallback they would count as nothing.
  if (a.SizeUnit == b.SizeUnit) return {a.Value + b.Value, TMathValueType::mvtExact, a.SizeUnit};
  TMathMLSize x = a;
  TMathMLSize y = b;
  x.ConvertToBaseType();
  y.ConvertToBaseType();
  if (x.SizeUnit == y.SizeUnit) return {x.Value + y.Value, TMathValueType::mvtExact, x.SizeUnit};
  // Example: 1 in and 1 em become 72 pt and 1 em, then 7.2 + 1 = 8.2 em.
  auto em = [](const TMathMLSize& s) {
    if (s.SizeUnit == TMathMLUnit::mmuEm) return s.Value;
    if (s.SizeUnit == TMathMLUnit::mmuPoint) return s.Value / 10;
    return 0.0;
  };
  return {em(x) + em(y), TMathValueType::mvtExact, TMathMLUnit::mmuEm};
}

TTeXSize TMathMLSize::ToTeXSize(bool mpadded, bool haveBaseEntity, bool baseEm, TMathConst baseEntity) const {
  TTeXSize s;
  TSizeDimension d;
  if (PlainDimension(SizeUnit, d)) {
    s = TTeXSize::GetSize(Value, d);
  } else {
    switch (SizeUnit) {
      case TMathMLUnit::mmuPercent:
      case TMathMLUnit::mmuBaseSize: {
        double v = SizeUnit == TMathMLUnit::mmuPercent ? Value / 100 : Value;
        // The order sets the priority: a padded length stays relative to the box even when a base
        // constant is supplied, and the em is used when there is no constant. So 50% is 0.5 of
        // whichever applies.
        if (mpadded) s = TTeXSize::GetRelative(v, TRelativeSize::rsBase);
        else if (haveBaseEntity) s = TTeXSize::GetEntity(v, baseEntity);
        else if (baseEm) s = TTeXSize::GetSize(v, TSizeDimension::sdEm);
        else s = TTeXSize::GetSize(0, TSizeDimension::sdEm);
        break;
      }
      case TMathMLUnit::mmuHeight: s = TTeXSize::GetRelative(Value, TRelativeSize::rsHeight); break;
      case TMathMLUnit::mmuDepth: s = TTeXSize::GetRelative(Value, TRelativeSize::rsDepth); break;
      case TMathMLUnit::mmuWidth: s = TTeXSize::GetRelative(Value, TRelativeSize::rsWidth); break;
      case TMathMLUnit::mmuPHeight: s = TTeXSize::GetRelative(Value / 100, TRelativeSize::rsHeight); break;
      case TMathMLUnit::mmuPDepth: s = TTeXSize::GetRelative(Value / 100, TRelativeSize::rsDepth); break;
      case TMathMLUnit::mmuPWidth: s = TTeXSize::GetRelative(Value / 100, TRelativeSize::rsWidth); break;
      // Named spaces turn back into mu, undoing FromDimension: one thinmathspace is 3 mu, two are
      // 6. A unit outside the named ranges has a factor of 0 and gives 0 mu.
      default: s = TTeXSize::GetSize(Value * NamedSpaceMu(SizeUnit), TSizeDimension::sdMu); break;
    }
  }
  s.ValueType = ValueType;
  return s;
}

TMathSizeEx TMathMLSize::ToMathSizeEx() const {
  TSizeDimension d;
  if (PlainDimension(SizeUnit, d)) return {Value, d};
  switch (SizeUnit) {
    case TMathMLUnit::mmuBaseSize: return {Value, TSizeDimension::sdEm};
    case TMathMLUnit::mmuPercent: return {Value / 100, TSizeDimension::sdEm};
    // A font size has no box to measure against, so the number is ignored and the size is the
    // unscaled 1 em.
    case TMathMLUnit::mmuHeight:
    case TMathMLUnit::mmuDepth:
    case TMathMLUnit::mmuWidth:
    case TMathMLUnit::mmuPHeight:
    case TMathMLUnit::mmuPDepth:
    case TMathMLUnit::mmuPWidth: return {1, TSizeDimension::sdEm};
    default: return {Value * NamedSpaceMu(SizeUnit), TSizeDimension::sdMu};
  }
}

std::u16string TMathMLSize::ToMathML(bool paddedLength) const {
  // The bare name stands for a single step, so any other count needs its number in front of the
  // name.
  if (!paddedLength && NamedSpaceMu(SizeUnit) != 0 && SameValue(Value, 1, 1e-16)) return MathMLUnitToStr(SizeUnit);
  return FormatSizeValue(paddedLength && ValueType == TMathValueType::mvtIncrement, Value) + MathMLUnitToStr(SizeUnit);
}

}  // namespace formulant
