/*
 * Supplies equation layout with font data and draws its rules, boxes, arrows and outlines on a
 * device context. Font questions go from a font name to an equation manager, falling back to the
 * equation's own font, and then to that manager's constants for a given style and size. Drawing
 * turns layout rectangles and points into fills or pen strokes, and does nothing while there is no
 * context. Solid horizontal and vertical rules are filled, so they land on whole pixels, while
 * dashed ones are stroked along their centre line. Paths can also be gathered first through the
 * Add methods and then stroked together by DrawPath.
 */
#include "foundations/fonts/layout_info.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundations/fonts/equation_manager.h"
#include "foundations/units/tex_size.h"

namespace formulant {

namespace {

uint32_t Rgb(TColor c) { return static_cast<uint32_t>(ColorToRGB(c)); }

platform::IntRect ToIntRect(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Any style other than dash or dot maps to Solid, mlsNoLine included, so callers must return on
// mlsNoLine before they build a pen.
platform::DashStyle Dash(TMatrixLineStyle s) {
  switch (s) {
    case TMatrixLineStyle::mlsDashLine: return platform::DashStyle::Dash;
    case TMatrixLineStyle::mlsDotLine: return platform::DashStyle::Dot;
    default: return platform::DashStyle::Solid;
  }
}

// The centre of a rule's thickness: the first edge plus half of (thickness - 1), so that a
// pen as thick as the rule, centred on that pixel line, covers exactly its pixels.
double RuleCentre(int32_t first, int32_t second) { return first + (double(second) - first - 1) / 2; }

// Device coordinates past this are off every image: such a rule is left to the plain fill.
constexpr double kFarDevice = 4194304.0;

// A solid rule: the rectangle's pixels, as any fill gives them, except that a side thinner
// than a device pixel at the context's zoom (a bar of one layout pixel zoomed out to 40 %, or
// on a screen of a small pixel ratio) still covers the one device pixel under its middle
// instead of rounding away.
void FillRule(platform::DeviceContext& ADC, const TRect& ARect, uint32_t AColor) {
  if (ARect.Right <= ARect.Left || ARect.Bottom <= ARect.Top) return;
  const platform::WorldTransform world = ADC.GetWorldTransform();
  struct TSide {
    double First = 0, Last = 0;  // device pixels, Last exclusive
    bool Widened = false;
  };
  // Maps one side of the rule to device pixels. At zoom 0.4 with no offset, 10 to 11 becomes 4.0
  // and 4.4, which both round to 4 and leave nothing, so the middle 10.5 gives 4.2 and the side
  // becomes pixel 4 up to 5. The side 11 to 12 rounds to 4 and 5 and needs no widening.
  auto side = [&](int32_t AFirst, int32_t ALast, double AOffset) {
    TSide s{std::nearbyint(world.zoom * AFirst + AOffset), std::nearbyint(world.zoom * ALast + AOffset)};
    if (s.Last <= s.First) {
      s.First = std::floor(world.zoom * ((double(AFirst) + ALast) / 2) + AOffset);
      s.Last = s.First + 1;
      s.Widened = true;
    }
    return s;
  };
  const TSide x = side(ARect.Left, ARect.Right, world.dx);
  const TSide y = side(ARect.Top, ARect.Bottom, world.dy);
  // Written as a negated "less than" so that a NaN coordinate also counts as off the image. This
  // keeps the casts to int32_t further down within range.
  const bool offImage = !(std::abs(x.First) < kFarDevice && std::abs(x.Last) < kFarDevice &&
                     std::abs(y.First) < kFarDevice && std::abs(y.Last) < kFarDevice);
  // One widened side is enough to leave the plain fill; the other side then keeps its rounded
  // device pixels.
  if ((!x.Widened && !y.Widened) || offImage) {
    ADC.FillRect(ToIntRect(ARect), AColor);
    return;
  }
  // The device pixels found are filled under a transform that names them, then the
  // caller's transform is put back.
  struct TTransformKeeper {
    platform::DeviceContext& DC;
    platform::WorldTransform Kept;
    // Restoring in the destructor puts the caller's transform back even if the fill throws.
    ~TTransformKeeper() { DC.SetWorldTransform(Kept); }
  } keeper{ADC, world};
  ADC.SetWorldTransform({1, 0, 0});
  ADC.FillRect({static_cast<int32_t>(x.First), static_cast<int32_t>(y.First), static_cast<int32_t>(x.Last),
                static_cast<int32_t>(y.Last)},
               AColor);
}

// A dashed or dotted rule's pen: as thick as the rule, but never thinner than a device
// pixel (a pen of no width is the context's one-pixel hairline).
double RulePen(const platform::DeviceContext& ADC, double AThickness) {
  // Zero stands for the hairline. At zoom 0.4 a thickness of 2 covers 0.8 device pixels and gives
  // 0, while 3 covers 1.2 and stays 3.
  return AThickness * ADC.GetWorldTransform().zoom < 1 ? 0 : AThickness;
}

}  // namespace

// Returns a reference, so the initial name is kept in a static that outlives the call when there
// are no Properties.
const TMathFontName& TEquationLayoutInfo::Fontname() const {
  if (Properties) return Properties->GetFontname();
  static const TMathFontName initial = TEquationPropertyValues::Initial().Fontname;
  return initial;
}

int32_t TEquationLayoutInfo::FontsizeDouble() const {
  return Properties ? Properties->GetFontsizeDouble() : TEquationPropertyValues::Initial().FontsizeDouble;
}

TEquationManager* TEquationLayoutInfo::GetManager(const TMathFontName& AFontname) const {
  // The equation's font is only looked at when AFontname is no math font of its own.
  if (!AFontname.empty()) {
    TEquationManager* manager = GetEquationManager(AFontname);
    if (!IsEquationManagerStandIn(manager, AFontname)) return manager;
  }
  return GetEquationFontManager();
}

TEquationManager* TEquationLayoutInfo::GetEquationFontManager() const { return GetEquationManager(Fontname()); }

int32_t TEquationLayoutInfo::GetMathConst(TEquationManager* AManager, TMathConst AConst, TMathStyle AStyle,
                                          TMathSize AMathSize, const TMathSizeEx& AMathSizeEx) const {
  if (!AManager) return 0;
  return AManager->GetMathConst(AConst, SizeContext(AStyle, AMathSize, AMathSizeEx));
}

// Without a manager the reference is to a shared default-constructed set, so callers need no null
// check.
const TMathConstValues& TEquationLayoutInfo::GetMathConsts(TEquationManager* AManager, TMathStyle AStyle,
                                                           TMathSize AMathSize, const TMathSizeEx& AMathSizeEx) const {
  static const TMathConstValues none;
  if (!AManager) return none;
  return AManager->GetMathConsts(SizeContext(AStyle, AMathSize, AMathSizeEx));
}

// The empty font name makes GetManager choose the equation's font; the constant is then taken in
// display style at normal size, with 1 em as the extended size.
int32_t TEquationLayoutInfo::GetMathConstDefault(TMathConst AConst) const {
  return GetMathConst(GetManager(TMathFontName()), AConst, TMathStyle::msDisplayStyle, TMathSize::msNormal,
                      TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
}

int32_t TEquationLayoutInfo::GetMathConst2(TEquationManager* AManager, TMathConst2 AConst) const {
  return AManager ? AManager->GetMathConst2(AConst) : 0;
}

// A plain fill: unlike a solid rule from DrawHorzLine, a thin rectangle is not widened to a device
// pixel here.
void TEquationLayoutInfo::FillRectByColor(const TRect& ARect, TColor AColor) const {
  if (DC) DC->FillRect(ToIntRect(ARect), Rgb(AColor));
}

void TEquationLayoutInfo::FillRectAlphaByColor(const TRect& ARect, TColor AColor, uint8_t Alpha) const {
  if (DC) DC->FillRectAlpha(ToIntRect(ARect), Rgb(AColor), Alpha);
}

// Adds only the centre line, so the thickness of ARect is lost and must be given again to
// DrawPath. A rule from 10 to 13 is added at y = 11.
void TEquationLayoutInfo::AddHorzLinePath(const TRect& ARect, platform::Path& APath) const {
  const double y = RuleCentre(ARect.Top, ARect.Bottom);
  APath.AddLine(ARect.Right, y, ARect.Left, y);
}

void TEquationLayoutInfo::AddVertLinePath(const TRect& ARect, platform::Path& APath) const {
  const double x = RuleCentre(ARect.Left, ARect.Right);
  APath.AddLine(x, ARect.Bottom, x, ARect.Top);
}

void TEquationLayoutInfo::AddLinePath(TFloatPoint APoint1, TFloatPoint APoint2, platform::Path& APath) const {
  APath.AddLine(APoint1.X, APoint1.Y, APoint2.X, APoint2.Y);
}

void TEquationLayoutInfo::DrawHorzLine(const TRect& ARect, TColor AColor, TMatrixLineStyle AStyle) const {
  // The height is taken in 64 bits because the difference of two extreme int32_t edges could
  // overflow. An empty or inverted height draws nothing.
  if (!DC || int64_t{ARect.Bottom} - ARect.Top <= 0 || AStyle == TMatrixLineStyle::mlsNoLine) return;
  if (AStyle == TMatrixLineStyle::mlsSolidLine) {
    FillRule(*DC, ARect, Rgb(AColor));
    return;
  }
  const double y = RuleCentre(ARect.Top, ARect.Bottom);
  const platform::Pen pen{RulePen(*DC, double(ARect.Bottom) - ARect.Top), Rgb(AColor), Dash(AStyle)};
  DC->DrawLine({double(ARect.Left), y}, {double(ARect.Right), y}, pen);
}

// The counterpart of DrawHorzLine with the axes swapped: here the width is the thickness, and it
// sets both the early return and the pen.
void TEquationLayoutInfo::DrawVertLine(const TRect& ARect, TColor AColor, TMatrixLineStyle AStyle) const {
  if (!DC || int64_t{ARect.Right} - ARect.Left <= 0 || AStyle == TMatrixLineStyle::mlsNoLine) return;
  if (AStyle == TMatrixLineStyle::mlsSolidLine) {
    FillRule(*DC, ARect, Rgb(AColor));
    return;
  }
  const double x = RuleCentre(ARect.Left, ARect.Right);
  const platform::Pen pen{RulePen(*DC, double(ARect.Right) - ARect.Left), Rgb(AColor), Dash(AStyle)};
  DC->DrawLine({x, double(ARect.Top)}, {x, double(ARect.Bottom)}, pen);
}

// The points may lie at any slant, so even a solid line is stroked with a pen and not filled as a
// rule. The manager, style and sizes serve only to measure the arrow head.
void TEquationLayoutInfo::DrawLine(TFloatPoint APoint1, TFloatPoint APoint2, int32_t AThickness, TColor AColor,
                                   TMatrixLineStyle ALineStyle, const TMathSizeEx& AMathSizeEx,
                                   TEquationManager* AManager, TMathStyle AStyle, TMathSize AMathSize,
                                   bool ADrawEndArrow) const {
  if (!DC || ALineStyle == TMatrixLineStyle::mlsNoLine) return;
  // A thickness of zero or less is drawn as 1.
  const platform::Pen pen{double(std::max(AThickness, 1)), Rgb(AColor), Dash(ALineStyle)};
  platform::ArrowHead arrow;
  if (ADrawEndArrow) {
    // The head scales with the font and not with the line: where 0.7 ex comes to 7, the arrow is
    // given 7 and 4.9.
    const double s = TTeXSize::GetSize(0.7, TSizeDimension::sdEx).Size(*this, AManager, AStyle, AMathSize, AMathSizeEx);
    arrow = {s, 0.7 * s};
  }
  DC->DrawLine({APoint1.X, APoint1.Y}, {APoint2.X, APoint2.Y}, pen, ADrawEndArrow ? &arrow : nullptr);
}

void TEquationLayoutInfo::DrawSpaceArrow(TPoint APoint1, TPoint APoint2, int32_t AThickness, TColor AColor) const {
  if (!DC) return;
  const double width = std::max(AThickness, 1);
  // The head is measured in pen widths: half of the pen width, but of at least 2.
  const double head = std::max(2.0, width) * 0.5 * width;
  // A width of 1 gives a head of 1, and a width of 4 gives 8.
  const platform::ArrowHead arrow{head, head};
  DC->DrawLine({double(APoint1.X), double(APoint1.Y)}, {double(APoint2.X), double(APoint2.Y)},
               {width, Rgb(AColor), platform::DashStyle::Solid}, &arrow);
}

void TEquationLayoutInfo::DrawOpenBox(TPoint APoint1, TPoint APoint2, TColor AColor, int32_t AThickness,
                                      bool AShowArrow) const {
  if (!DC) return;
  const double width = AThickness <= 0 ? 1 : AThickness;
  // Gives the same sizes as the head in DrawSpaceArrow: width 1 gives 1, width 3 gives 4.5.
  const double head = (width > 1 ? width : 2.0) / 2 * width;
  const platform::ArrowHead arrow{head, head};
  platform::Path path;
  // Three sides are traced, from APoint1 along its x to the other y, across, and back to the
  // starting y. The side at APoint1.Y stays open, so swapping the points changes which side is
  // missing.
  path.MoveTo(APoint1.X, APoint1.Y);
  path.LineTo(APoint1.X, APoint2.Y);
  path.LineTo(APoint2.X, APoint2.Y);
  path.LineTo(APoint2.X, APoint1.Y);
  DC->StrokePath(path, {width, Rgb(AColor), platform::DashStyle::Solid}, AShowArrow ? &arrow : nullptr);
}

void TEquationLayoutInfo::DrawEllipse(TFloatPoint APoint1, TFloatPoint APoint2, int32_t AThickness,
                                      TColor AColor) const {
  if (!DC) return;
  platform::Path path;
  // Taking the minimum and the absolute differences lets the two corners come in any order.
  path.AddEllipse(std::min(APoint1.X, APoint2.X), std::min(APoint1.Y, APoint2.Y),
                  std::abs(double(APoint2.X) - APoint1.X), std::abs(double(APoint2.Y) - APoint1.Y));
  DC->StrokePath(path, {double(AThickness), Rgb(AColor), platform::DashStyle::Solid});
}

void TEquationLayoutInfo::DrawRoundedRect(TFloatPoint APoint1, TFloatPoint APoint2, int32_t AThickness,
                                          TColor AColor) const {
  if (!DC) return;
  const double x = std::min(APoint1.X, APoint2.X);
  const double y = std::min(APoint1.Y, APoint2.Y);
  const double w = std::abs(double(APoint2.X) - APoint1.X);
  const double h = std::abs(double(APoint2.Y) - APoint1.Y);
  // r is the side of the box around each corner arc, so the corner's radius is half of it. The
  // limits apply in turn: thickness 4 in a 10 by 8 rectangle starts at 12, drops to 9 for the
  // width and then to 7 for the height.
  double r = 3.0 * AThickness;
  if (r > w) r = w - 1;
  if (r > h) r = h - 1;
  platform::Path path;
  // The arcs follow the outline in order from the top left corner, each a quarter turn starting
  // where the next side needs it.
  path.AddArc(x, y, r, r, 180, 90);
  path.AddArc(x + w - r, y, r, r, 270, 90);
  path.AddArc(x + w - r, y + h - r, r, r, 0, 90);
  path.AddArc(x, y + h - r, r, r, 90, 90);
  // Finishes the left side up to y + r / 2, the point where the first arc began.
  path.AddLine(x, y + h - r, x, y + r / 2);
  DC->StrokePath(path, {double(AThickness), Rgb(AColor), platform::DashStyle::Solid});
}

// One pen strokes the whole path, so lines of different thickness or colour need separate paths.
// Dash styles are not available here.
void TEquationLayoutInfo::DrawPath(int32_t AThickness, TColor AColor, platform::Path APath) const {
  if (!DC) return;
  DC->StrokePath(APath, {double(AThickness), Rgb(AColor), platform::DashStyle::Solid});
}

}  // namespace formulant
