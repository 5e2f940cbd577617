/*
 * Turns a tagged LaTeX length into text, em, pixels, another dialect's units or a byte stream.
 * SizeType decides which of the other fields count, so nearly every method switches on it first
 * and ignores the fields of the other kinds. Two paths give numbers: GetAsEm and ConvertTo take
 * font constants from GetEntityAsEm, while Size asks the equation manager passed to it for pixels.
 * SizeRelative sits on top of Size and adds the kinds that need a base box. The one shared state
 * is a table of the default font's constants, filled on first use.
 */
#include "foundations/units/tex_size.h"

#include <algorithm>
#include <array>

#include <cmath>
#include <iterator>

#include "foundations/fonts/equation_manager.h"
#include "foundations/text/float_format.h"
#include "foundations/units/layout_data.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/units/math_const_table.h"
#include "foundations/units/math_round.h"
#include "foundations/units/math_size.h"
#include "foundations/core/math_stream.h"

namespace formulant {

namespace {

// Points in a didot point: 1157dd make 1238pt, so 1dd is about 1.07pt.
constexpr double kDidot = 1238.0 / 1157.0;

// Turns NaN and infinity into a read failure, so that a damaged stream can't put them into a size.
double ReadFiniteDouble(TMathReader& r) {
  double v = r.ReadDouble();
  if (!std::isfinite(v)) TMathReader::Fail();
  return v;
}

}  // namespace

std::u16string RelativeSizeToLatex(TRelativeSize r) {
  // Indexed by the enumerator's ordinal, so the names must stay in the order of TRelativeSize.
  static const char16_t* const kNames[] = {u"\\basesize", u"\\width", u"\\height", u"\\depth", u"\\totalheight"};
  auto i = static_cast<size_t>(r);
  return i < std::size(kNames) ? kNames[i] : u"";
}

std::u16string FormatSizeValue(bool plus, double value) {
  std::u16string s = FloatToDecimalStr(value);
  // A negative number brings its own sign and zero gets none: with plus set, 3 gives "+3", -3
  // gives "-3" and 0 gives "0".
  return plus && value > 0 ? u"+" + s : s;
}

TTeXSize TTeXSize::Default() { return {.SizeType = TTexSizeType::sztDefault}; }

TTeXSize TTeXSize::GetSize(double value, TSizeDimension dimen) { return {.Value = value, .Dimension = dimen}; }

TTeXSize TTeXSize::GetEntity(double value, TMathConst entity) {
  return {.Value = value, .SizeEntity = entity, .SizeType = TTexSizeType::sztEntity};
}

TTeXSize TTeXSize::GetRelative(double value, TRelativeSize relEntity) {
  return {.Value = value, .RelativeEntity = relEntity, .SizeType = TTexSizeType::sztRelative};
}

namespace {

// The layout constants of the default math font in em, read once: a length given as a constant
// is written for the clients as the length the layout gives it. The default values where no
// math font can be read.
struct TDefaultFontConstants {
  // Indexed by the ordinal of TMathConst; meaningful once Read is true.
  std::array<double, kMathConstCount> Em{};
  bool Read = false;
};

const TDefaultFontConstants& DefaultFontConstants() {
  // A local static is initialised once, even with several threads calling. The first outcome stays
  // for the life of the program, a failed read included.
  static const TDefaultFontConstants constants = [] {
    TDefaultFontConstants c;
    if (TEquationManager* manager = GetEquationManager(kDefaultMathFontName)) c.Read = manager->GetMathConstsEm(c.Em);
    return c;
  }();
  return constants;
}

}  // namespace

double TTeXSize::GetEntityAsEm(TMathConst entity) {
  const auto i = static_cast<size_t>(entity);
  const TDefaultFontConstants& font = DefaultFontConstants();
  // The bounds check keeps an ordinal past the table from indexing it; such an ordinal goes to
  // MathConstEm, as does every constant when the font was not read.
  if (font.Read && i < font.Em.size()) return font.Em[i];
  return MathConstEm(entity);
}

// A default size is not zero although its Value is normally 0, because it stands for the base
// size. The tolerance here is absolute, and the unit doesn't matter.
bool TTeXSize::IsZero() const { return !IsDefault() && std::fabs(Value) <= 1e-12; }

// Units are compared, not converted: 1pc and 12pt are different sizes here.
bool TTeXSize::IsEqual(const TTeXSize& other) const {
  if (SizeType != other.SizeType) return false;
  if (SizeType == TTexSizeType::sztDefault) return true;
  // An exact size and an increment of the same value are different sizes.
  if (ValueType != other.ValueType) return false;
  switch (SizeType) {
    case TTexSizeType::sztDimension:
      if (Dimension != other.Dimension) return false;
      break;
    case TTexSizeType::sztEntity:
      if (SizeEntity != other.SizeEntity) return false;
      break;
    case TTexSizeType::sztRelative:
      if (RelativeEntity != other.RelativeEntity) return false;
      break;
    case TTexSizeType::sztDefault: break;
  }
  return SameValue(Value, other.Value, 1e-12);
}

// Takes the first operator size whose factor matches. A size in another unit is not converted to
// em first, so it gives osCustom even when its length would match.
TOperatorSize TTeXSize::DetectOperatorSize() const {
  if (SizeType == TTexSizeType::sztDimension && Dimension == TSizeDimension::sdEm) {
    for (TOperatorSize s : {TOperatorSize::osNormal, TOperatorSize::osLarge1, TOperatorSize::osLarge2,
                            TOperatorSize::osLarge3, TOperatorSize::osLarge4})
      if (SameValue(Value, GetOperatorSizeFactor(s), 1e-12)) return s;
  }
  return TOperatorSize::osCustom;
}

std::u16string TTeXSize::ToLatex() const {
  std::u16string unit;
  switch (SizeType) {
    case TTexSizeType::sztDefault: return u"default";
    case TTexSizeType::sztDimension: unit = SizeDimensionText(Dimension); break;
    case TTexSizeType::sztEntity: unit = MathConstToLatex(SizeEntity); break;
    case TTexSizeType::sztRelative: unit = RelativeSizeToLatex(RelativeEntity); break;
  }
  // Scaled points are the one unit passed on to the number formatting; constants, base dimensions
  // and all other units are formatted as em numbers.
  const bool scaledPoints = SizeType == TTexSizeType::sztDimension && Dimension == TSizeDimension::sdScaledPoint;
  return LatexDimensionNumber(Value, ValueType == TMathValueType::mvtIncrement,
                              scaledPoints ? TSizeDimension::sdScaledPoint : TSizeDimension::sdEm) +
         unit;
}

double TTeXSize::GetAsEm(int32_t ppi, double pointsPerEm, double exPerEm) const {
  switch (SizeType) {
    case TTexSizeType::sztEntity: return Value * GetEntityAsEm(SizeEntity);
    case TTexSizeType::sztDimension: break;
    default: return 0;
  }
  switch (Dimension) {
    case TSizeDimension::sdEm: return Value;
    case TSizeDimension::sdEx: return Value * exPerEm;
    // 18mu make one em, so 9mu gives 0.5.
    case TSizeDimension::sdMu: return Value / 18;
    case TSizeDimension::sdPixel:
      if (ppi <= 0) return 0;
      break;
    default: break;
  }
  // Written as a negated comparison so that NaN is turned away too, before the division below.
  if (!(pointsPerEm > 0)) return 0;
  TMathSizeEx pt{Value, Dimension};
  // From here the value counts as points: a length of 20pt at 10 points per em gives 2.
  pt.Normalize(exPerEm, ppi);
  return pt.Value / pointsPerEm;
}

void TTeXSize::Simplify() {
  // Pixels are left alone because their length depends on a resolution, which this method isn't
  // given.
  if (SizeType != TTexSizeType::sztDimension || Dimension == TSizeDimension::sdPixel) return;
  TMathSizeEx s{Value, Dimension};
  s.NormalizeEx();
  Value = s.Value;
  Dimension = s.Dimension;
}

void TTeXSize::ConvertTo(TLatexCompartibleMode mode) {
  if (mode == TLatexCompartibleMode::lcmNative) return;
  // Resets the fields of the other kinds to their initial values but keeps ValueType, so an
  // increment stays an increment.
  auto becomeEm = [this](double v) {
    Value = v;
    Dimension = TSizeDimension::sdEm;
    SizeEntity = TMathConst::mcBaseLineHeight;
    RelativeEntity = TRelativeSize::rsBase;
    SizeType = TTexSizeType::sztDimension;
  };
  switch (SizeType) {
    case TTexSizeType::sztDefault:
    case TTexSizeType::sztRelative: becomeEm(0); return;
    case TTexSizeType::sztEntity:
      // Classic LaTeX keeps a multiple of the baseline height as it is; the other constants become
      // em.
      if (mode == TLatexCompartibleMode::lcmClassic && SizeEntity == TMathConst::mcBaseLineHeight) return;
      // The argument is computed before becomeEm runs, so Value and SizeEntity are still the old
      // ones here.
      becomeEm(Value * GetEntityAsEm(SizeEntity));
      return;
    case TTexSizeType::sztDimension: break;
  }
  if (mode == TLatexCompartibleMode::lcmClassic) {
    // The number is kept and just the unit changes: 10px becomes 10bp.
    if (Dimension == TSizeDimension::sdPixel) Dimension = TSizeDimension::sdBigPoint;
    return;
  }
  // Reached in the MathJax dialect, whose units replace bp, dd, cc and sp.
  switch (Dimension) {
    case TSizeDimension::sdBigPoint:
      // An inch is 72bp or 72.27pt, so 72bp becomes 72.27pt.
      Value *= 72.27 / 72;
      Dimension = TSizeDimension::sdPoint;
      break;
    case TSizeDimension::sdDidotPoint:
      Value *= kDidot;
      Dimension = TSizeDimension::sdPoint;
      break;
    case TSizeDimension::sdCicero:
      // A cicero is 12dd and a pica 12pt, so the didot ratio holds between them unchanged.
      Value *= kDidot;
      Dimension = TSizeDimension::sdPica;
      break;
    case TSizeDimension::sdScaledPoint:
      // 65536sp make one point.
      Value /= 65536;
      Dimension = TSizeDimension::sdPoint;
      break;
    default: break;
  }
}

void TTeXSize::LoadData(TMathReader& r) {
  // Reading goes into a copy, assigned at the end: an exception on the way leaves this size
  // untouched, and fields the stream lacks keep their values.
  TTeXSize s = *this;
  // The argument of each ReadEnum is the last enumerator accepted; one added behind it must be
  // named here too.
  s.SizeType = r.ReadEnum(TTexSizeType::sztRelative);
  switch (s.SizeType) {
    case TTexSizeType::sztDefault: break;
    case TTexSizeType::sztDimension:
      s.Value = ReadFiniteDouble(r);
      s.Dimension = r.ReadEnum(TSizeDimension::sdPixel);
      break;
    case TTexSizeType::sztEntity:
      s.Value = ReadFiniteDouble(r);
      s.SizeEntity = r.ReadEnum(TMathConst::mcBaseLineHeight);
      break;
    case TTexSizeType::sztRelative:
      s.Value = ReadFiniteDouble(r);
      s.RelativeEntity = r.ReadEnum(TRelativeSize::rsTotalHeight);
      break;
  }
  *this = s;
}

// The order of fields must match LoadData, and the byte count SizeOfData: 1 for the kind, 9 for
// the tagged double and 1 for the enum make 11.
void TTeXSize::StoreData(TMathWriter& w) const {
  w.WriteEnum(SizeType);
  switch (SizeType) {
    case TTexSizeType::sztDefault: return;
    case TTexSizeType::sztDimension:
      w.WriteDouble(Value);
      w.WriteEnum(Dimension);
      return;
    case TTexSizeType::sztEntity:
      w.WriteDouble(Value);
      w.WriteEnum(SizeEntity);
      return;
    case TTexSizeType::sztRelative:
      w.WriteDouble(Value);
      w.WriteEnum(RelativeEntity);
      return;
  }
}

// ---- pixels ----

namespace {

// The longest length a size gives in pixels, either way (about 4 km at 96 dpi). A formula read
// from outside may ask for any size; held to this, the positions built from a few thousand
// such lengths stay far inside 32 bits.
constexpr int32_t kMaxLayoutLength = 1 << 24;

int32_t ClampLength(int32_t APixels) { return std::clamp(APixels, -kMaxLayoutLength, kMaxLayoutLength); }

}  // namespace

int32_t TTeXSize::Size(const TEquationLayoutInfo& ALayoutInfo, TEquationManager* AManager, TMathStyle AStyle,
                       TMathSize AMathSize, const TMathSizeEx& AMathSizeEx) const {
  if (!AManager) return 0;
  const TMathSizeContext context = ALayoutInfo.SizeContext(AStyle, AMathSize, AMathSizeEx);
  switch (SizeType) {
    case TTexSizeType::sztDimension: return ClampLength(AManager->GetSize(Value, Dimension, context));
    // Rounded once, as a length in em: a multiple of a constant is the multiple of its exact
    // length, which the writers give the clients in em.
    case TTexSizeType::sztEntity:
      // With a constant of 5.4 pixels, three times it is 16.2 and gives 16; rounding the constant
      // first would give 15.
      return ClampLength(Round(Value * AManager->GetMathConstExact(SizeEntity, context)));
    default:
      return 0;
  }
}

int32_t TTeXSize::DefaultSize(const TEquationLayoutInfo& ALayoutInfo) const {
  return Size(ALayoutInfo, ALayoutInfo.GetManager(TMathFontName()), TMathStyle::msDisplayStyle, TMathSize::msNormal,
              TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
}

int32_t TTeXSize::SizeRelative(const TEquationLayoutInfo& LayoutInfo, TEquationManager* AManager, int32_t ABaseSize,
                               const TLayoutData& ALayout, TMathStyle AStyle, TMathSize AMathSize,
                               const TMathSizeEx& AMathSizeEx) const {
  int32_t result = 0;
  switch (SizeType) {
    case TTexSizeType::sztDefault:
      // Returned before the increment step, so a default size never adds the base to itself.
      return ABaseSize;
    case TTexSizeType::sztRelative: {
      double base = ABaseSize;
      switch (RelativeEntity) {
        case TRelativeSize::rsBase: base = ABaseSize; break;
        case TRelativeSize::rsWidth: base = ALayout.Width; break;
        case TRelativeSize::rsHeight: base = ALayout.Height; break;
        case TRelativeSize::rsDepth: base = ALayout.Depth; break;
        // Summed as double, since two large int32_t values could overflow.
        case TRelativeSize::rsTotalHeight: base = double(ALayout.Height) + ALayout.Depth; break;
      }
      result = Round(Value * base);
      break;
    }
    default:
      result = Size(LayoutInfo, AManager, AStyle, AMathSize, AMathSizeEx);
      break;
  }
  // Added in 64 bits so the sum can't overflow before it is saturated. With a base of 100 and a
  // height of 40, an increment of 0.5\height gives 20 + 100 = 120, an exact size 20.
  if (ValueType == TMathValueType::mvtIncrement) result = SaturateToInt32(int64_t{result} + ABaseSize);
  return ClampLength(result);
}

}  // namespace formulant
