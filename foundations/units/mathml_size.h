// A length as MathML writes it: a unit, a percentage, a length relative to the base box,
// or one of the named math spaces.
#pragma once

#include <string>

#include "foundations/core/math_base.h"
#include "foundations/units/math_size.h"
#include "foundations/units/tex_size.h"

namespace formulant {

// The unit's MathML text ("pt", "%", "height", "thinmathspace"...); empty for mmuBaseSize
// and past the last unit.
std::u16string MathMLUnitToStr(TMathMLUnit unit);

// Whether a number of mu is whole, to the four decimals of em MathML lengths are written with:
// such a length is read as a space of that many mu.
bool IsWholeMu(double AMu);

struct TMathMLSize {
  double Value = 0;
  TMathValueType ValueType = TMathValueType::mvtExact;  // increment: a signed "mpadded" length
  TMathMLUnit SizeUnit = TMathMLUnit::mmuPoint;

  static TMathMLSize GetSize(double value, TMathMLUnit unit, TMathValueType valueType);
  // The MathML form of a TeX size; `baseEntity` (when `haveBaseEntity`) is the constant that
  // the element's own base length stands for, so a multiple of it stays relative.
  static TMathMLSize FromTeXSize(const TTeXSize& size, bool haveBaseEntity, TMathConst baseEntity);
  static TMathMLSize FromSizeEx(const TMathSizeEx& size);
  // Sum of two lengths, exact: the same unit adds; otherwise both are brought to base type
  // and, if the units still differ, added in em (an em in full, a point as a tenth, any
  // other unit as nothing).
  static TMathMLSize SumSizes(const TMathMLSize& a, const TMathMLSize& b);

  // In place, at MathML's 72 points per inch: lengths become pt or em; percentages and
  // base-relative units stay.
  void ConvertToBaseType();
  // The TeX size of this length (the value type is kept). `mpadded` makes base-relative
  // lengths relative to the base box; otherwise they become a multiple of `baseEntity`
  // (when `haveBaseEntity`), of the em (when `baseEm`), or 0 em.
  TTeXSize ToTeXSize(bool mpadded, bool haveBaseEntity, bool baseEm, TMathConst baseEntity) const;
  // The size of a "mathsize" value.
  TMathSizeEx ToMathSizeEx() const;
  // Attribute text; outside padded lengths a named space of exactly one step is its name.
  std::u16string ToMathML(bool paddedLength) const;
};

}  // namespace formulant
