// A length as a user writes it in LaTeX: a value with a unit, a multiple of one of the
// font's layout constants, a multiple of a dimension of the base box, or "default".
#pragma once

#include <cstdint>
#include <string>

#include "foundations/writers/latex_dialect.h"
#include "foundations/core/math_base.h"
#include "foundations/units/math_size.h"

namespace formulant {

class TEquationManager;
class TMathReader;
class TMathWriter;
struct TEquationLayoutInfo;
struct TLayoutData;

enum class TTexSizeType : uint8_t { sztDefault, sztDimension, sztEntity, sztRelative };

// The LaTeX name of a base-box dimension ("\basesize", "\width"...); empty past the last.
std::u16string RelativeSizeToLatex(TRelativeSize r);

// The number in the invariant text form, in fixed notation (FloatToDecimalStr), preceded by "+"
// when `plus` is set and it is above 0.
std::u16string FormatSizeValue(bool plus, double value);

struct TTeXSize {
  double Value = 0;
  TSizeDimension Dimension = TSizeDimension::sdEm;          // unit of the dimension kind
  TMathConst SizeEntity = TMathConst::mcBaseLineHeight;     // constant of the entity kind
  TMathValueType ValueType = TMathValueType::mvtExact;      // exact, or added to a base size
  TRelativeSize RelativeEntity = TRelativeSize::rsBase;     // base-box dimension of the relative kind
  TTexSizeType SizeType = TTexSizeType::sztDimension;

  // 0 em.
  static TTeXSize Empty() { return {}; }
  static TTeXSize Default();
  static TTeXSize GetSize(double value, TSizeDimension dimen);
  static TTeXSize GetEntity(double value, TMathConst entity);
  static TTeXSize GetRelative(double value, TRelativeSize relEntity);
  // The constant in em: the default math font's, as the top of a display formula takes it (the
  // default value where no math font can be read); 0 for an ordinal past the last constant.
  static double GetEntityAsEm(TMathConst entity);

  bool IsDefault() const { return SizeType == TTexSizeType::sztDefault; }
  bool IsZero() const;
  // Same kind, same unit, constant or base dimension, same value type, and values equal
  // within a relative 1e-12; two default sizes are equal whatever their values.
  bool IsEqual(const TTeXSize& other) const;
  // The big-delimiter size whose factor an em size has; osCustom for any other size.
  TOperatorSize DetectOperatorSize() const;
  // "default", or the value (signed when it is an increment) and its unit, constant or
  // base dimension: "2.5pt", "1.5\axisheight", "0.5\height", "+3mu"; the number as the LaTeX
  // reader takes it (LatexDimensionNumber).
  std::u16string ToLatex() const;

  // The size in em; default and relative sizes give 0. A non-positive resolution or
  // points-per-em turns the units that need it into 0.
  double GetAsEm(int32_t ppi, double pointsPerEm, double exPerEm) const;
  // Dimension kind only: every unit but pt, em and px becomes pt or em.
  void Simplify();
  // Rewrites the size so that the given LaTeX dialect reads it; the native dialect keeps it.
  void ConvertTo(TLatexCompartibleMode mode);

  // In pixels: a dimension through the manager's size of the value in its unit, a constant
  // as the manager's pixel value times the value (nearest, halves to even), both at the
  // layout's resolution and base size and the given style and size. Default and relative
  // sizes, and any size without a manager, give 0.
  int32_t Size(const TEquationLayoutInfo& ALayoutInfo, TEquationManager* AManager, TMathStyle AStyle,
               TMathSize AMathSize, const TMathSizeEx& AMathSizeEx) const;
  // Size with the manager of the equation's font, in display style at the normal size.
  int32_t DefaultSize(const TEquationLayoutInfo& ALayoutInfo) const;
  // In pixels for any kind, against a base size in pixels and a base box: the default size
  // is the base size; a relative size is its value times the base size, width, height,
  // depth or height plus depth (nearest, halves to even); the others are Size. An increment
  // (every kind but the default) is added to the base size.
  int32_t SizeRelative(const TEquationLayoutInfo& LayoutInfo, TEquationManager* AManager, int32_t ABaseSize,
                       const TLayoutData& ALayout, TMathStyle AStyle, TMathSize AMathSize,
                       const TMathSizeEx& AMathSizeEx) const;

  // One byte of kind, then for every kind but the default a tagged Double and one byte of
  // unit, constant or base dimension. The value type is not stored: reading keeps it, and
  // the fields the kind does not store, as they were. Damage (a bad byte, a value that is
  // not finite, the end of the data) raises EMathReadException and leaves the size unchanged.
  void LoadData(TMathReader& r);
  void StoreData(TMathWriter& w) const;
  int32_t SizeOfData() const { return SizeType == TTexSizeType::sztDefault ? 1 : 11; }
};

}  // namespace formulant
