// A number with a unit (TMathSizeEx), its conversions, and the factors of the named sizes.
#pragma once

#include <cstdint>
#include <string>

#include "foundations/core/math_base.h"

namespace formulant {

class TMathReader;
class TMathWriter;

// The unit's TeX text ("pt", "em"...).
const char16_t* SizeDimensionText(TSizeDimension d);

// The largest magnitude of the number of a LaTeX dimension the LaTeX reader takes (of a
// multiple of a constant or of a base-box dimension too); in scaled points 65536 times as much.
inline constexpr double kMaxLatexDimensionValue = 16384.0;

// The number of a LaTeX dimension in the unit (scaled points or another), as the LaTeX reader
// reads it: decimal digits with at most one point, never an exponent; a magnitude past the
// reader's largest is written as the largest, and what is not a number as 0. "+" precedes a
// value above 0 when `plus` is set.
std::u16string LatexDimensionNumber(double value, bool plus, TSizeDimension unit);

// Equality within a relative tolerance (an absolute one near zero).
bool SameValue(double a, double b, double tolerance);

struct TMathSizeEx {
  double Value = 0;
  TSizeDimension Dimension = TSizeDimension::sdPoint;

  static TMathSizeEx GetSizeEx(double value, TSizeDimension dimen) { return {value, dimen}; }
  static TMathSizeEx GetMin(TMathSizeEx a, TMathSizeEx b);
  static TMathSizeEx FromMathSize(TMathSize size, int32_t scriptScriptPercent, int32_t scriptPercent);

  TMathSize TryGetMathSize() const;
  TMathSize ToMathSize() const;
  // Converts in place to pt or em; `exSize` em to the ex, `ppi` pixels per inch.
  void Normalize(double exSize, int32_t ppi);
  void NormalizeEx() { Normalize(0.43, 72); }
  bool IsEqual(const TMathSizeEx& other) const;
  std::u16string ToLatex() const;

  void LoadData(TMathReader& r);
  void StoreData(TMathWriter& w) const;
  static constexpr int32_t SizeOfData() { return 10; }
};

// A font size scaled by a named size (nearest, halves to even); msCustom takes the size.
int32_t ScaleByMathSize(int32_t value, TMathSize size, const TMathSizeEx& custom);

}  // namespace formulant
