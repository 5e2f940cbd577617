/*
 * Turns the set of marks on a boxed atom into coordinates once per layout, then replays those
 * coordinates for bounds, screen drawing and SVG text. CalcBaseLayout has to run first: it widens
 * the base's metrics, shifts the base and fills the shared rectangles, points and gaps, while
 * GetRect, DrawBase and BaseAppendSVG only add offsets to them. Vertical positions grow downwards
 * from the baseline, so a height enters as a negative y and a depth as a positive one. Both output
 * routes walk the marks in the same order after the base, so a change to one mark's shape has to
 * be made in each of them.
 */
#include "atoms/kinds/boxed/boxed_layout.h"

#include <algorithm>
#include <initializer_list>

#include "atoms/kinds/boxed/boxed.h"
#include "foundations/text/float_format.h"
#include "foundations/units/math_round.h"
#include "foundations/writers/svg_writer.h"
#include "platform/device_context.h"

namespace formulant {

using BS = TBoxedSide;

namespace {

// The marks that need the frame space on all four sides.
constexpr TBoxedSides kShapes{BS::bsStrikeBLTR, BS::bsStrikeTLBR, BS::bsArrowBLTR, BS::bsCircle, BS::bsRoundBox};

bool Any(TBoxedSides ASides, TBoxedSides AMarks) { return !(ASides & AMarks).Empty(); }

// Grows the rectangle by plain minimum and maximum, so a single point counts although it has no
// area.
TRect ExtendedRect(TRect ARect, TPoint APoint) {
  return {std::min(ARect.Left, APoint.X), std::min(ARect.Top, APoint.Y), std::max(ARect.Right, APoint.X),
          std::max(ARect.Bottom, APoint.Y)};
}

// The vertical middle of a rule's rectangle.
float Middle(const TRect& ARect) { return static_cast<float>(ARect.Top) - static_cast<float>(ARect.Top - ARect.Bottom + 1) / 2; }

// Formats without regard to locale, because SVG path data needs a point as the decimal separator.
std::u16string Num(float AValue) { return FloatToInvariantStr(static_cast<double>(AValue)); }

}  // namespace

std::unique_ptr<TCustomMathViewInfo> TMathBoxedAtom::CreateViewInfo() {
  return std::make_unique<TMathBoxedViewInfo>(this);
}

// The cast relies on CreateViewInfo, which builds this view from a TMathBoxedAtom.
TMathBoxedAtom* TMathBoxedViewInfo::Boxed() const { return static_cast<TMathBoxedAtom*>(FAtom); }

// The layout writes only the fields its marks need, so everything is zeroed here first. Otherwise
// a mark that has been removed would leave its old gap or rectangle behind.
void TMathBoxedViewInfo::ResetResults() {
  FBoxRects.fill(TRect{});
  FBLTR1 = FBLTR2 = FTLBR1 = FTLBR2 = TPoint{};
  FPhasorWidth = FLongdivWidth = FLongdivHeight = 0;
  FThickness = FLeftGap = FRightGap = FTopGap = FBottomGap = 0;
}

void TMathBoxedViewInfo::Clear() {
  TMathEnclosingViewInfo::Clear();
  ResetResults();
}

// ---- layout ----

TLayoutData TMathBoxedViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  ResetResults();
  TCustomMathViewInfo* base = GetBaseViewInfo();
  if (!base) return TMathEnclosingViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  // L keeps the base's own metrics for the phasor and right-side sums below, while R grows with
  // the frame.
  const TLayoutData L = TMathEnclosingViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  const TBoxedSides sides = Boxed()->Sides();
  const bool shape = Any(sides, kShapes);
  const int32_t G = GetMathConst(ALayoutInfo, TMathConst::mcOverbarVerticalGap);
  const int32_t T = GetMathConst(ALayoutInfo, TMathConst::mcOverbarRuleThickness);
  const int32_t E = GetMathConst(ALayoutInfo, TMathConst::mcOverbarExtraAscender);
  const int32_t Gb = GetMathConst(ALayoutInfo, TMathConst::mcUnderbarVerticalGap);
  const int32_t Tb = GetMathConst(ALayoutInfo, TMathConst::mcUnderbarRuleThickness);
  const int32_t Eb = GetMathConst(ALayoutInfo, TMathConst::mcUnderbarExtraAscender);
  TLayoutData R = L;
  // The framed result reports no italic correction. The base's own value, still in L, is added to
  // the width when the right side is framed.
  R.ItalicCorrection = 0;
  FThickness = T;

  int32_t x0 = 0;
  // Reserves, from the outside in, the clearance E, the rule T and the gap G. With E = 2, T = 2
  // and G = 3 the rule covers x 2 to 4 and the base starts at 7. The phasor and long-division
  // widths set here are reserved later, once the phasor's final width is known.
  if (shape || Any(sides, {BS::bsLeft, BS::bsPhasorAngle, BS::bsLongdiv})) {
    R.Width += G + T + E;
    base->Offset(G + T + E, 0);
    x0 = E;
    FLeftGap = E;
    if (sides.Contains(BS::bsPhasorAngle)) FPhasorWidth = static_cast<float>(8 * T);
    if (sides.Contains(BS::bsLongdiv)) FLongdivWidth = static_cast<float>(6 * T);
  }
  // A hairline frame ends one pixel earlier on the right and at the bottom.
  const int32_t one = T == 1 ? 1 : 0;
  // yT and yB are the outer edges of the frame's rules, measured up and down from the baseline.
  // Without a frame on that side they stay at the base's own height or depth, which is where an
  // unframed strike then ends.
  int32_t yT = R.Height;
  if (shape || Any(sides, {BS::bsTop, BS::bsLongdiv})) {
    R.Height += G + T + E;
    yT = R.Height - E;
    FTopGap = E;
  }
  int32_t yB = R.Depth;
  if (shape || Any(sides, {BS::bsBottom, BS::bsPhasorAngle, BS::bsLongdiv})) {
    R.Depth += Gb + Tb + Eb;
    yB = R.Depth - Eb;
    FBottomGap = Eb;
  }
  if (sides.Contains(BS::bsPhasorAngle)) {
    // The slant runs half as far across as it rises: a short base is raised to the full
    // rise, a tall one narrows the slant to half its extent.
    const int32_t h = L.Height + L.Depth + Gb + Tb;
    // With T = 2 the slant starts at width 16. For h = 10 the height grows by 6 and the width
    // becomes 8; for h = 24 the width becomes 12; for h = 40 it stays 16. The slant is drawn
    // rising twice its width, so these rise 16, 24 and 32. yT grows together with R.Height to keep
    // the top clearance unchanged.
    if (FPhasorWidth > static_cast<float>(h)) {
      const int32_t d = Round(FPhasorWidth) - h;
      R.Height += d;
      yT += d;
      FPhasorWidth = FPhasorWidth / 2;
    } else if (static_cast<float>(h) < 2 * FPhasorWidth) {
      FPhasorWidth = static_cast<float>(h) / 2;
    }
  }
  // The phasor's slant and the long-division curve share one strip at the left, as wide as the
  // wider of them. This shift of the base adds to the one made for the left frame.
  const int32_t x = std::max(Round(FPhasorWidth), Round(FLongdivWidth));
  R.Width += x;
  base->Offset(x, 0);
  // x1 is where the horizontal marks end: the full width, or the outer edge of the right rule if
  // that side is framed. It must be read after the strip has been added.
  int32_t x1 = R.Width;
  if (shape || sides.Contains(BS::bsRight)) {
    // The italic correction is added here so that a slanted last glyph keeps its distance from the
    // right rule.
    R.Width += L.ItalicCorrection + G + T + E;
    x1 = R.Width - E;
    FRightGap = E;
  }

  if (sides.Contains(BS::bsLeft)) Rect(BS::bsLeft) = {x0, -yT, x0 + T, yB - one};
  if (sides.Contains(BS::bsRight)) Rect(BS::bsRight) = {R.Width - E - T, -yT, R.Width - E, yB - one};
  // The long-division bar uses the top rectangle even when bsTop is not set, and the phasor's base
  // line uses the bottom one in the same way. With both marks of a pair set, they share one
  // rectangle.
  if (Any(sides, {BS::bsTop, BS::bsLongdiv})) Rect(BS::bsTop) = {x0, -yT, x1 - one, -yT + T};
  if (Any(sides, {BS::bsBottom, BS::bsPhasorAngle})) Rect(BS::bsBottom) = {x0, yB - Tb, x1 - one, yB};
  if (sides.Contains(BS::bsStrikeV)) {
    // Centres the rule between x0 and x1: from 2 to 22 with T = 2 gives m = 9, so the strike
    // covers x 11 to 13.
    const int32_t m = (x1 - x0 - T) / 2;
    Rect(BS::bsStrikeV) = {x0 + m, -yT, x0 + T + m, yB - one};
  }
  if (sides.Contains(BS::bsStrikeH)) {
    // m is measured down from the top edge. With yT = 20, yB = 10 and Tb = 2 it is 14, so the
    // strike covers y -6 to -4, around the middle of -20 to 10.
    const int32_t m = (yB + yT - Tb) / 2;
    Rect(BS::bsStrikeH) = {x0, -yT + m, x1 - one, -yT + m + Tb};
  }
  // These are outer corners, bottom left then top right. The line's thickness is allowed for when
  // it is drawn, not here.
  if (Any(sides, {BS::bsStrikeBLTR, BS::bsArrowBLTR})) {
    FBLTR1 = {x0, yB - one};
    FBLTR2 = {x1 - one, -yT};
  }
  if (Any(sides, {BS::bsStrikeTLBR, BS::bsCircle, BS::bsRoundBox})) {
    FTLBR1 = {x0, -yT};
    FTLBR2 = {x1 - one, yB - one};
  }
  // The curve reaches from the underside of the bar to the bottom edge, so the bar's thickness is
  // taken off the full extent.
  if (sides.Contains(BS::bsLongdiv)) FLongdivHeight = static_cast<float>(yB - one + yT - T);
  return R;
}

// ---- geometry ----

TRect TMathBoxedViewInfo::GetRect() const {
  TRect r = TMathEnclosingViewInfo::GetRect();
  const TBoxedSides sides = Boxed()->Sides();
  // Only the six marks with a rectangle may be passed to BoxRect; the array has no slot for the
  // others, and at() throws for them.
  for (BS side : {BS::bsLeft, BS::bsRight, BS::bsTop, BS::bsBottom, BS::bsStrikeV, BS::bsStrikeH})
    if (sides.Contains(side)) r = UniteBounds(r, MoveRect(BoxRect(side), FOffsetX, FOffsetY));
  auto extend = [&](TPoint APoint) { r = ExtendedRect(r, {APoint.X + FOffsetX, APoint.Y + FOffsetY}); };
  if (Any(sides, {BS::bsStrikeBLTR, BS::bsArrowBLTR})) {
    extend(FBLTR1);
    extend(FBLTR2);
  }
  if (Any(sides, {BS::bsStrikeTLBR, BS::bsCircle, BS::bsRoundBox})) {
    extend(FTLBR1);
    extend(FTLBR2);
  }
  // The loop above tests bsBottom and bsTop themselves, so the phasor's and long division's
  // borrowed rectangles have to be united separately.
  if (sides.Contains(BS::bsPhasorAngle)) r = UniteBounds(r, MoveRect(BoxRect(BS::bsBottom), FOffsetX, FOffsetY));
  if (sides.Contains(BS::bsLongdiv)) r = UniteBounds(r, MoveRect(BoxRect(BS::bsTop), FOffsetX, FOffsetY));
  return r;
}

// The gaps hold only the clearance outside the rules and are zero on an unframed side, so the
// rules themselves stay within the background.
TRect TMathBoxedViewInfo::GetBackgroundRect() const {
  TRect r = TMathEnclosingViewInfo::GetBackgroundRect();
  r.Left += FLeftGap;
  r.Top += FTopGap;
  r.Right -= FRightGap;
  r.Bottom -= FBottomGap;
  return r;
}

// A diagonal, circle or rounded box covers all four corners. Otherwise only the vertical sides
// decide: a top or bottom rule alone covers none, while the phasor and long division count as a
// left side.
bool TMathBoxedViewInfo::CoversCorner(TMathKernArea AArea) const {
  const TBoxedSides sides = Boxed()->Sides();
  if (Any(sides, kShapes)) return true;
  switch (AArea) {
    case TMathKernArea::mkaTopRight:
    case TMathKernArea::mkaBottomRight:
      return sides.Contains(BS::bsRight);
    case TMathKernArea::mkaTopLeft:
    case TMathKernArea::mkaBottomLeft:
      return Any(sides, {BS::bsLeft, BS::bsPhasorAngle, BS::bsLongdiv});
  }
  return false;
}

// ---- drawing ----

void TMathBoxedViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                                  bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  TMathEnclosingViewInfo::DrawBase(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  // The marks are placed around the base, so without one there is nothing to frame. The device
  // context is tested before its text colour is read.
  if (!GetBaseViewInfo() || !ALayoutInfo.DC) return;
  TMathBoxedAtom* boxed = Boxed();
  const TBoxedSides sides = boxed->Sides();
  const TColor color =
      AUseAtomColor ? boxed->GetEffectiveLineColor() : static_cast<TColor>(ALayoutInfo.DC->GetTextColor());
  const int32_t dx = AX + FOffsetX;
  const int32_t dy = AY + FOffsetY;
  const int32_t T = FThickness;
  // A stroke spreads half its thickness to each side of its path, so diagonal ends are moved
  // inwards by this much. With T = 4 both coordinates of each end move in by 2.
  const float half = static_cast<float>(T) / 2;
  auto rect = [&](BS ASide) { return MoveRect(BoxRect(ASide), dx, dy); };
  auto point = [&](TPoint APoint, float AX2, float AY2) {
    return TFloatPoint::Create(static_cast<float>(APoint.X + dx) + AX2, static_cast<float>(APoint.Y + dy) + AY2);
  };
  auto line = [&](TFloatPoint A, TFloatPoint B, bool AArrow) {
    ALayoutInfo.DrawLine(A, B, T, color, TMatrixLineStyle::mlsSolidLine, boxed->GetAtomSizeEx(), GetManager(ALayoutInfo),
                         boxed->GetStyle(), boxed->GetAtomSize(), AArrow);
  };
  for (int i = 0; i < TBoxedSides::kMemberCount; ++i) {
    const auto side = static_cast<BS>(i);
    if (!sides.Contains(side)) continue;
    switch (side) {
      case BS::bsLeft:
      case BS::bsRight:
      case BS::bsStrikeV: ALayoutInfo.DrawVertLine(rect(side), color, TMatrixLineStyle::mlsSolidLine); break;
      case BS::bsTop:
      case BS::bsBottom:
      case BS::bsStrikeH: ALayoutInfo.DrawHorzLine(rect(side), color, TMatrixLineStyle::mlsSolidLine); break;
      case BS::bsStrikeBLTR:
      case BS::bsArrowBLTR:
        line(point(FBLTR1, half, -half), point(FBLTR2, -half, half), side == BS::bsArrowBLTR);
        break;
      case BS::bsStrikeTLBR: line(point(FTLBR1, half, half), point(FTLBR2, -half, -half), false); break;
      case BS::bsCircle: ALayoutInfo.DrawEllipse(point(FTLBR1, 0, 0), point(FTLBR2, 0, 0), T, color); break;
      case BS::bsRoundBox: ALayoutInfo.DrawRoundedRect(point(FTLBR1, 0, 0), point(FTLBR2, 0, 0), T, color); break;
      // The base line and the slant go into one path and are stroked together. The slant starts at
      // the base line's left end, at its middle height, and goes up two units for each unit
      // across, matching the rise the layout allowed for. T / 2 is an integer division, so T = 3
      // shifts the left end by 1.
      case BS::bsPhasorAngle: {
        TRect r = rect(BS::bsBottom);
        r.Left += T / 2;
        const float m = Middle(r);
        platform::Path path;
        ALayoutInfo.AddHorzLinePath(r, path);
        const auto left = static_cast<float>(r.Left);
        ALayoutInfo.AddLinePath(TFloatPoint::Create(left, m),
                                TFloatPoint::Create(left + FPhasorWidth, m - 2 * FPhasorWidth), path);
        ALayoutInfo.DrawPath(T, color, std::move(path));
        break;
      }
      // The arc's ellipse is centred on the bar's left end: its box starts one FLongdivWidth to
      // the left and is twice that wide. Only the right half is drawn, so it bulges into the strip
      // reserved by the layout.
      case BS::bsLongdiv: {
        TRect r = rect(BS::bsTop);
        r.Left += T / 2;
        const float m = Middle(r);
        platform::Path path;
        ALayoutInfo.AddHorzLinePath(r, path);
        // Ends the bar as a figure of its own before the arc is added.
        path.CloseFigure();
        // A right parenthesis hanging from the bar's left end.
        path.AddArc(static_cast<double>(r.Left) - FLongdivWidth, m, 2.0 * FLongdivWidth, FLongdivHeight, 270, 180);
        ALayoutInfo.DrawPath(T, color, std::move(path));
        break;
      }
    }
  }
}

// ---- SVG ----

void TMathBoxedViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                       TMathStringList& ADefs, std::u16string& AText) {
  TMathEnclosingViewInfo::BaseAppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  if (!GetBaseViewInfo()) return;
  TMathBoxedAtom* boxed = Boxed();
  const TBoxedSides sides = boxed->Sides();
  // SVG output takes the atom's line colour in every case; there is no fallback to a current text
  // colour as in DrawBase.
  const TColor color = boxed->GetEffectiveLineColor();
  const int32_t dx = AX + FOffsetX;
  const int32_t dy = AY + FOffsetY;
  const int32_t T = FThickness;
  const float half = static_cast<float>(T) / 2;
  auto fx = [&](TPoint APoint) { return static_cast<float>(APoint.X + dx); };
  auto fy = [&](TPoint APoint) { return static_cast<float>(APoint.Y + dy); };
  for (int i = 0; i < TBoxedSides::kMemberCount; ++i) {
    const auto side = static_cast<BS>(i);
    if (!sides.Contains(side)) continue;
    switch (side) {
      case BS::bsLeft:
      case BS::bsRight:
      case BS::bsTop:
      case BS::bsBottom:
      case BS::bsStrikeV:
      case BS::bsStrikeH:
        AText += SvgFillRect(MoveRect(BoxRect(side), dx, dy), color);
        break;
      case BS::bsStrikeBLTR:
        AText += SvgLine(color, T, fx(FBLTR1) + half, fy(FBLTR1) - half, fx(FBLTR2) - half, fy(FBLTR2) + half);
        break;
      case BS::bsStrikeTLBR:
        AText += SvgLine(color, T, fx(FTLBR1) + half, fy(FTLBR1) + half, fx(FTLBR2) - half, fy(FTLBR2) - half);
        break;
      case BS::bsArrowBLTR:
        // The arrow line refers to its marker by id, so the definition has to be handed over along
        // with the line.
        ADefs.Add(kSvgArrowMarker);
        AText += SvgArrowLine(color, T, kSvgArrowMarkerId, fx(FBLTR1) + half, fy(FBLTR1) - half, fx(FBLTR2) - half,
                              fy(FBLTR2) + half);
        break;
      case BS::bsCircle:
      // Turns the two corners into an origin and a size, since the SVG ellipse is written with a
      // centre and radii and the rounded box with a width and height.
      case BS::bsRoundBox: {
        const float left = std::min(fx(FTLBR1), fx(FTLBR2));
        const float top = std::min(fy(FTLBR1), fy(FTLBR2));
        const float w = std::max(fx(FTLBR1), fx(FTLBR2)) - left;
        const float h = std::max(fy(FTLBR1), fy(FTLBR2)) - top;
        if (side == BS::bsCircle) {
          AText += SvgEllipse(color, T, left + w / 2, top + h / 2, w / 2, h / 2);
        } else {
          // The corner radius is three thicknesses, cut to one less than a side that is shorter.
          // With T = 2 it starts at 6; a width of 5 brings it to 4, and a height of 3 then brings
          // it to 2.
          float r = static_cast<float>(3 * T);
          if (w < r) r = w - 1;
          if (r > h) r = h - 1;
          AText += SvgRoundRect(color, T, left, top, w, h, r);
        }
        break;
      }
      // One continuous path from the right end of the base line to its left end and then up the
      // slant, so that the corner is a join within a single stroke.
      case BS::bsPhasorAngle: {
        const TRect r = MoveRect(BoxRect(BS::bsBottom), dx, dy);
        const float m = Middle(r);
        const auto left = static_cast<float>(r.Left);
        std::u16string data = u"M";
        data += Num(static_cast<float>(r.Right)) + u" " + Num(m) + u" L" + Num(left + half) + u" " + Num(m) + u" L" +
                Num(left) + u" " + Num(m) + u" L" + Num(left + FPhasorWidth) + u" " + Num(m - 2 * FPhasorWidth);
        AText += SvgPath(data, color, T);
        break;
      }
      // Draws the bar from right to left, then an elliptical arc to the point FLongdivHeight
      // straight below. Half that height as the vertical radius makes the arc exactly half an
      // ellipse, and the final flag 1 sends it clockwise, so it bulges to the right.
      case BS::bsLongdiv: {
        const TRect r = MoveRect(BoxRect(BS::bsTop), dx, dy);
        const float m = Middle(r);
        const float left = static_cast<float>(r.Left) + half;
        std::u16string data = u"M";
        data += Num(static_cast<float>(r.Right)) + u" " + Num(m) + u" L" + Num(left) + u" " + Num(m) + u" A" +
                Num(FLongdivWidth) + u" " + Num(FLongdivHeight / 2) + u" 0 0 1 " + Num(left) + u" " +
                Num(m + FLongdivHeight);
        AText += SvgPath(data, color, T);
        break;
      }
    }
  }
}

}  // namespace formulant
