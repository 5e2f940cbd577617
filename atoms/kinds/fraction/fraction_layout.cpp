/*
 * Measures, places, draws and hit-tests a fraction whose two parts are separated by a rule, a
 * slash or nothing. Initialize creates the slash record; CalcBaseLayout then lays out both parts
 * and passes their sizes to one of three placement methods, which store shifts, rule rectangle and
 * slash offset. Bounds, kerning, SVG output and drawing read those fields, so they need a finished
 * layout. y grows downwards from the baseline, so an upward shift is stored as a positive number
 * and applied as a negative y.
 */
#include "atoms/kinds/fraction/fraction_layout.h"

#include <algorithm>

#include "atoms/core/container_layout.h"
#include "atoms/kinds/fraction/fraction.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"
#include "foundations/writers/svg_writer.h"
#include "platform/device_context.h"

namespace formulant {

namespace {

// Both slash kinds start from this character; their layout methods stretch it to suit the height
// of the parts.
constexpr uint32_t kFractionSlash = 0x2044;

// x of a part of width AW inside the width AMaxW by the part's own alignment.
int32_t PartX(TMathAtom* APart, int32_t AW, int32_t AMaxW) {
  // The widest part fills the whole width, so alignment matters just for the narrower one.
  if (AW >= AMaxW) return 0;
  switch (APart->GetAlign()) {
    case TAtomAlign::aaLeft:
      return 0;
    case TAtomAlign::aaRight:
      return AMaxW - AW;
    default:
      // Every other alignment centres the part: a width of 10 inside 30 starts at x 10.
      return Div(AMaxW - AW, 2);
  }
}

}  // namespace

// ---- atom hooks ----

std::unique_ptr<TCustomMathViewInfo> TMathFracAtom::CreateViewInfo() { return std::make_unique<TMathFracViewInfo>(this); }

// GetNearestStop casts the atom's view info to TMathFracViewInfo, so this factory and
// CreateViewInfo must stay paired.
std::unique_ptr<TCustomMathEditInfo> TMathFracAtom::CreateEditInfo() { return std::make_unique<TMathFracEditInfo>(this); }

// ---- view info ----

TMathFracAtom* TMathFracViewInfo::Fraction() const { return static_cast<TMathFracAtom*>(FAtom); }

// Looks the constant up with the fraction's layout style but the atom's own size, so all the gaps
// and shifts below scale together.
int32_t TMathFracViewInfo::FracConst(const TEquationLayoutInfo& ALayoutInfo, TMathConst AConst) const {
  return ALayoutInfo.GetMathConst(GetManager(ALayoutInfo), AConst, Fraction()->GetLayoutStyle(), FAtom->GetAtomSize(),
                                  FAtom->GetAtomSizeEx());
}

// Called by Clear and at the start of each layout, so values of one fraction kind cannot linger
// after a change to another kind.
void TMathFracViewInfo::ResetResults() {
  FFractionBarRect = {};
  FNomShiftUp = 0;
  FDenomShiftDown = 0;
  FBarOffsetX = 0;
  FBarOffsetY = 0;
  FAxis = 0;
}

void TMathFracViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
  // Bar and stack kinds need no glyph. For slash kinds the record must exist before
  // CalcBaseLayout, which stretches it and takes its size.
  if (!TMathFracAtom::IsSlashKind(Fraction()->FractionType())) return;
  FDrawInfo = TMathDrawInfo::CreateInfoByChar(kFractionSlash, false, FAtom->GetStyle(), FAtom->GetAtomSize(),
                                              FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo));
}

void TMathFracViewInfo::Clear() {
  TCustomMathAtomViewInfo::Clear();
  ResetResults();
}

TRect TMathFracViewInfo::GetRect() const {
  TRect result = TCustomMathAtomViewInfo::GetRect();
  // The rule rectangle is kept in the atom's own coordinates and has to be moved by the atom's
  // offset before it can be united with the other bounds.
  if (TMathFracAtom::IsBarKind(Fraction()->FractionType()))
    result = UniteBounds(result, MoveRect(FFractionBarRect, FOffsetX, FOffsetY));
  return UniteChildBounds(result);
}

// Kerning at the top corners is answered by the numerator, at the other corners by the
// denominator. Heights are measured upwards from the fraction's baseline and converted to the
// part's own baseline first: with a numerator shift of 19, a query at height 30 becomes 11. A
// missing part gives 0.
int32_t TMathFracViewInfo::GetKernHeight(int32_t AHeight, TMathKernArea AArea,
                                         const TEquationLayoutInfo& ALayoutInfo) const {
  switch (AArea) {
    case TMathKernArea::mkaTopLeft:
    case TMathKernArea::mkaTopRight:
      if (TMathAtom* n = Fraction()->Nominator())
        return n->GetViewInfo()->GetOuterKernHeight(AHeight - FNomShiftUp, AArea, ALayoutInfo);
      return 0;
    default:
      // The denominator's baseline lies lower, so the same point is higher when seen from it; the
      // shift is added instead of subtracted.
      if (TMathAtom* d = Fraction()->Denominator())
        return d->GetViewInfo()->GetOuterKernHeight(AHeight + FDenomShiftDown, AArea, ALayoutInfo);
      return 0;
  }
}

TLayoutData TMathFracViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  ResetResults();
  TMathFracAtom* fraction = Fraction();
  const int32_t a = FracConst(ALayoutInfo, TMathConst::mcAxisHeight);
  // The axis lies above the baseline, hence the minus sign; GetNearestStop compares pointer
  // positions with this value.
  FAxis = -a;
  const TTeXSize& rule = fraction->RuleThick();
  // An explicit thickness on the atom overrides the font's and passes through ClampLength. Bar
  // kinds use the result as the rule thickness, the linear kind as the space beside the slash.
  const int32_t t = rule.IsDefault()
                        ? FracConst(ALayoutInfo, TMathConst::mcFractionRuleThickness)
                        : container::ClampLength(rule.Size(ALayoutInfo, GetManager(ALayoutInfo),
                                                           fraction->GetLayoutStyle(), FAtom->GetAtomSize(),
                                                           FAtom->GetAtomSizeEx()));
  // Both parts are laid out before the kind is examined, because every placement method needs
  // their heights, depths and widths.
  const TLayoutData N = container::LayoutStackedPart(fraction->Nominator(), ALayoutInfo, AWidth);
  const TLayoutData D = container::LayoutStackedPart(fraction->Denominator(), ALayoutInfo, AWidth);
  const TFractionType type = fraction->FractionType();
  if (TMathFracAtom::IsBarKind(type) || TMathFracAtom::IsStackKind(type)) return LayoutBarOrStack(ALayoutInfo, N, D, t, a);
  if (type == TFractionType::ftSkewedFraction) return LayoutSkewed(ALayoutInfo, N, D, a);
  if (type == TFractionType::ftLinearFraction) return LayoutLinear(ALayoutInfo, N, D, t);
  return TLayoutData::Empty();
}

// Finds the numerator's shift up (u) and the denominator's shift down (v), then places each part
// within the wider of the two widths. Bar kinds secure the clearance to the rule for each part
// separately; stacks have no rule and check the distance between the parts instead.
TLayoutData TMathFracViewInfo::LayoutBarOrStack(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& N,
                                                 const TLayoutData& D, int32_t t, int32_t a) {
  TMathAtom* nom = Fraction()->Nominator();
  TMathAtom* den = Fraction()->Denominator();
  const bool bar = TMathFracAtom::IsBarKind(Fraction()->FractionType());
  auto K = [&](TMathConst c) { return FracConst(ALayoutInfo, c); };
  // The rule lies around the axis: h pixels above it (plus r for an odd thickness), h below.
  const int32_t h = Div(t, 2);
  // The remainder keeps the full thickness: h + h + r equals t however the half was rounded.
  const int32_t r = t - 2 * h;
  int32_t maxW = 0;
  int32_t u = 0;
  int32_t v = 0;
  if (nom) {
    if (bar) {
      u = K(TMathConst::mcFractionNumeratorShiftUp);
      // The font's shift is a minimum; a deep numerator pushes itself higher. With a gap of 3, an
      // axis of 10, h of 2 and a depth of 4, u becomes at least 19.
      u = std::max(u, K(TMathConst::mcFractionNumeratorGapMin) + a + h + N.Depth);
    } else {
      u = K(TMathConst::mcStackTopShiftUp);
    }
    maxW = std::max(maxW, N.Width);
  }
  if (den) {
    if (bar) {
      v = K(TMathConst::mcFractionDenominatorShiftDown);
      // Mirrors the numerator's rule below the axis. The axis height is subtracted because the
      // rule lies above the baseline, which already gives the denominator some room.
      v = std::max(v, K(TMathConst::mcFractionDenominatorGapMin) + (t - h) + D.Height - a);
    } else {
      v = K(TMathConst::mcStackBottomShiftDown);
    }
    maxW = std::max(maxW, D.Width);
  }
  if (!bar && nom && den) {
    // The distance from the numerator's bottom to the denominator's top; it is negative when they
    // overlap.
    const int32_t gap = (u - N.Depth) + (v - D.Height);
    const int32_t gapMin = K(TMathConst::mcStackGapMin);
    if (gap < gapMin) {
      // The shortfall is shared between both parts. A gap of 2 with a minimum of 6 gives e = 2, so
      // each part moves 2 and the gap becomes 6.
      const int32_t e = Div(gapMin - gap, 2);
      u += e;
      v += e;
    }
  }
  // The rectangle is t high and as wide as the wider part. With a = 10 and t = 4 it runs from y
  // -11 to y -7.
  if (bar) FFractionBarRect = {0, 1 - a - h - r, maxW, 1 - a + h};

  if (nom && den) {
    container::OffsetPart(nom, PartX(nom, N.Width, maxW), -u);
    container::OffsetPart(den, PartX(den, D.Width, maxW), v);
    FNomShiftUp = u;
    FDenomShiftDown = v;
    return {u + N.Height, v + D.Depth, maxW, 0};
  }
  if (nom) {
    container::OffsetPart(nom, 0, -u);
    FNomShiftUp = u;
    // Without a denominator the box ends at the rule (bar kinds) or at the numerator.
    return {u + N.Height, bar ? h + r - a : N.Depth - u, N.Width, 0};
  }
  if (den) {
    container::OffsetPart(den, 0, v);
    FDenomShiftDown = v;
    // A lone denominator takes its depth from its shifted box; its top is the rule side for bar
    // kinds, or its own top edge for stacks.
    return {bar ? a + h : D.Height - v, v + D.Depth, D.Width, 0};
  }
  // With both parts missing, the base class supplies the layout.
  return TCustomMathAtomViewInfo::CalcBaseLayout(ALayoutInfo, {});
}

// Puts the numerator up on the left and the denominator down on the right, with the vertical gap k
// split around the axis. The numerator's bottom ends hk above the axis and the denominator's top
// hk + rk below it, so the two distances add up to k.
TLayoutData TMathFracViewInfo::LayoutSkewed(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& N,
                                             const TLayoutData& D, int32_t a) {
  const int32_t g = FracConst(ALayoutInfo, TMathConst::mcSkewedFractionHorizontalGap);
  const int32_t k = FracConst(ALayoutInfo, TMathConst::mcSkewedFractionVerticalGap);
  const int32_t hk = Div(k, 2);
  const int32_t rk = k - 2 * hk;
  FNomShiftUp = a + hk + N.Depth;
  FDenomShiftDown = D.Height - a + hk + rk;
  container::OffsetPart(Fraction()->Nominator(), 0, -FNomShiftUp);
  container::OffsetPart(Fraction()->Denominator(), N.Width + g, FDenomShiftDown);
  TLayoutData L;
  if (FDrawInfo) {
    // The slash is asked to span both parts and the gap between them; its layout is read
    // afterwards because stretching may change its size.
    VertStretchDrawInfo(N.Height + N.Depth + k + D.Height + D.Depth, 0, FAtom->GetStyle(), FAtom->GetAtomSize(),
                        FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo), FDrawInfo);
    L = FDrawInfo->GetLayout();
  }
  // Centres the slash on the horizontal gap. With N.Width 20, g 6 and a slash 10 wide, the offset
  // is 3 + 20 - 5 = 18, and the slash's middle falls at 23, halfway through the gap.
  FBarOffsetX = Div(g, 2) + N.Width - Div(L.Width, 2);
  // Moves the slash down by half the amount by which the denominator is taller, or up when the
  // numerator is taller.
  FBarOffsetY = Div((D.Height + D.Depth) - (N.Height + N.Depth), 2);
  // A stretched slash can reach beyond the parts, so height, depth and width each take the larger
  // of the two extents. The downward offset lowers the slash's top, so it is subtracted from the
  // height and added to the depth.
  return {std::max(a + hk + N.Depth + N.Height, L.Height - FBarOffsetY),
          std::max(D.Height + D.Depth - a + hk + rk, FBarOffsetY + L.Depth),
          std::max(N.Width + g + D.Width, FBarOffsetX + L.Width), 0};
}

// Sets numerator, slash and denominator side by side on one baseline, so both shifts stay 0. The
// slash is stretched to the taller part, with t of space on either side of it.
TLayoutData TMathFracViewInfo::LayoutLinear(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& N,
                                             const TLayoutData& D, int32_t t) {
  TLayoutData L;
  if (FDrawInfo) {
    VertStretchDrawInfo(std::max(N.Height + N.Depth, D.Height + D.Depth), 0, FAtom->GetStyle(), FAtom->GetAtomSize(),
                        FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo), FDrawInfo);
    L = FDrawInfo->GetLayout();
  }
  FBarOffsetX = N.Width + t;
  container::OffsetPart(Fraction()->Denominator(), FBarOffsetX + L.Width + t, 0);
  return {std::max({N.Height, D.Height, L.Height}), std::max({N.Depth, D.Depth, L.Depth}),
          FBarOffsetX + L.Width + D.Width + 2 * t, 0};
}

void TMathFracViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                      TMathStringList& ADefs, std::u16string& AText) {
  const TFractionType type = Fraction()->FractionType();
  if (TMathFracAtom::IsSlashKind(type) && FDrawInfo) {
    // The slash's own offsets are added on top of the atom's; the parts below receive the plain AX
    // and AY.
    AppendFilledRecord(*FDrawInfo, AX + FOffsetX + FBarOffsetX, AY + FOffsetY + FBarOffsetY, ALayoutInfo,
                       GetManager(ALayoutInfo), FAtom->GetColor(), AText);
  }
  for (TMathAtom* part : {Fraction()->Nominator(), Fraction()->Denominator()})
    if (part) part->GetViewInfo()->AppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  if (TMathFracAtom::IsBarKind(type))
    AText += SvgFillRect(MoveRect(FFractionBarRect, AX + FOffsetX, AY + FOffsetY), FAtom->GetColor());
}

void TMathFracViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                                 bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  const TFractionType type = Fraction()->FractionType();
  if (TMathFracAtom::IsSlashKind(type) && FDrawInfo)
    FDrawInfo->Draw(AX + FOffsetX + FBarOffsetX, AY + FOffsetY + FBarOffsetY, FAtom->GetStyle(), FAtom->GetAtomSize(),
                    FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo));
  for (TMathAtom* part : {Fraction()->Nominator(), Fraction()->Denominator()})
    if (part) part->GetViewInfo()->Draw(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  // The rule needs a device context, both for the line and, when the atom's colour is not wanted,
  // for the text colour.
  if (TMathFracAtom::IsBarKind(type) && ALayoutInfo.DC) {
    const TColor color = AUseAtomColor ? FAtom->GetColor() : static_cast<TColor>(ALayoutInfo.DC->GetTextColor());
    ALayoutInfo.DrawHorzLine(MoveRect(FFractionBarRect, AX + FOffsetX, AY + FOffsetY), color,
                             TMatrixLineStyle::mlsSolidLine);
  }
}

// ---- edit info ----

TMathFracAtom* TMathFracEditInfo::Fraction() const { return static_cast<TMathFracAtom*>(FAtom); }

void TMathFracEditInfo::GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance,
                                       bool AIncludeAfterItem, bool AWithScripts, bool AIntoChildren) {
  // In slash kinds the parts lie beside each other, so the side of the axis does not tell which is
  // meant and the container's search is used.
  if (TMathFracAtom::IsSlashKind(Fraction()->FractionType())) {
    TMathContainerEditInfo::GetNearestStop(AX, AY, AStop, ADistance, AIncludeAfterItem, AWithScripts, AIntoChildren);
    return;
  }
  // Goes past the container's version to the basic one, so that just the part chosen below can
  // offer inner stops.
  TCustomMathEditInfo::GetNearestStop(AX, AY, AStop, ADistance, AIncludeAfterItem, AWithScripts, AIntoChildren);
  const auto* view = static_cast<const TMathFracViewInfo*>(FAtom->GetViewInfo());
  // The stored axis is relative to the atom, so the atom's offset is added. With an axis of -10
  // and an offset of 100, a pointer at y 95 picks the denominator; at y 90 it picks the numerator.
  TMathAtom* part = AY > view->Axis() + view->OffsetY() ? Fraction()->Denominator() : Fraction()->Nominator();
  container::TakeNearerStop(part, AX, AY, true, true, AIntoChildren, AStop, ADistance);
}

bool TMathFracEditInfo::GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild, int32_t AY) {
  // The container's handling is a fallback, reached when moving between numerator and denominator
  // yields no stop.
  return container::StackedPartStopVert(AUp, AX, AY, AChild, Fraction()->Nominator(), nullptr,
                                        Fraction()->Denominator(), true, AStop) ||
         TMathContainerEditInfo::GetChildStopVert(AUp, AX, AStop, AChild, AY);
}

}  // namespace formulant
