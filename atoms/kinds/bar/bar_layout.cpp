/*
 * Turns the base's measured box into a box with a rule, then paints that rule. CalcBaseLayout
 * fixes the rule's rectangle relative to the atom's origin and enlarges the box; GetRect, the SVG
 * body and DrawBase only shift the stored rectangle, so they depend on a layout having run first.
 * With no base the rectangle stays empty and neither painter emits a rule.
 */
#include "atoms/kinds/bar/bar_layout.h"

#include "atoms/kinds/bar/bar.h"
#include "foundations/writers/svg_writer.h"
#include "platform/device_context.h"

namespace formulant {

std::unique_ptr<TCustomMathViewInfo> TMathBarAtom::CreateViewInfo() { return std::make_unique<TMathBarViewInfo>(this); }

// The unchecked cast holds because CreateViewInfo above hands this view a bar atom.
TMathBarAtom* TMathBarViewInfo::Bar() const { return static_cast<TMathBarAtom*>(FAtom); }

void TMathBarViewInfo::Clear() {
  TMathEnclosingViewInfo::Clear();
  FBarRect = {};
}

TRect TMathBarViewInfo::GetRect() const {
  // The rule is united separately because its right end lies past the box width; the offsets are
  // the ones the painters add.
  return UniteBounds(TMathEnclosingViewInfo::GetRect(), MoveRect(FBarRect, FOffsetX, FOffsetY));
}

bool TMathBarViewInfo::CoversCorner(TMathKernArea AArea) const {
  const bool top = AArea == TMathKernArea::mkaTopLeft || AArea == TMathKernArea::mkaTopRight;
  // The comparison serves both kinds: for an overbar a top corner gives true == true, covered,
  // while for an underbar it gives true == false, open, and a bottom corner false == false,
  // covered.
  return top == (Bar()->BarType() == TBarType::btOverbar);
}

TLayoutData TMathBarViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  // Emptied before the early return, since GetRect reads it without asking for a base and would
  // otherwise report the rule of an earlier layout.
  FBarRect = {};
  if (!GetBaseViewInfo()) return TMathEnclosingViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  TLayoutData box = TMathEnclosingViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  // The rule also spans the italic overhang, but box.Width itself is unchanged: width 500 and
  // correction 20 end the rule at 521.
  const int32_t right = box.Width + box.ItalicCorrection + 1;
  if (Bar()->BarType() == TBarType::btOverbar) {
    const int32_t g = GetMathConst(ALayoutInfo, TMathConst::mcOverbarVerticalGap);
    const int32_t t = GetMathConst(ALayoutInfo, TMathConst::mcOverbarRuleThickness);
    const int32_t e = GetMathConst(ALayoutInfo, TMathConst::mcOverbarExtraAscender);
    // Must precede the growth of box.Height. With height 700, gap 50, rule 40 and extra 30 the
    // rule runs from -789 to -749, and the height becomes 820.
    FBarRect = {0, -(box.Height + g + t) + 1, right, -(box.Height + g) + 1};
    box.Height += g + t + e;
  } else {
    const int32_t g = GetMathConst(ALayoutInfo, TMathConst::mcUnderbarVerticalGap);
    const int32_t t = GetMathConst(ALayoutInfo, TMathConst::mcUnderbarRuleThickness);
    const int32_t e = GetMathConst(ALayoutInfo, TMathConst::mcUnderbarExtraAscender);
    // Mirror case below the baseline: depth 200 with the same constants puts the rule from 251 to
    // 291 and makes the depth 320.
    FBarRect = {0, box.Depth + g + 1, right, box.Depth + g + t + 1};
    box.Depth += g + t + e;
  }
  return box;
}

void TMathBarViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                     TMathStringList& ADefs, std::u16string& AText) {
  TMathEnclosingViewInfo::BaseAppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  // The SVG rule takes the atom's colour in every case; there is no switch as in DrawBase.
  if (GetBaseViewInfo()) AText += SvgFillRect(MoveRect(FBarRect, AX + FOffsetX, AY + FOffsetY), FAtom->GetColor());
}

void TMathBarViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                                bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  TMathEnclosingViewInfo::DrawBase(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  if (!GetBaseViewInfo() || !ALayoutInfo.DC) return;
  const TColor color = AUseAtomColor ? FAtom->GetColor() : static_cast<TColor>(ALayoutInfo.DC->GetTextColor());
  ALayoutInfo.DrawHorzLine(MoveRect(FBarRect, AX + FOffsetX, AY + FOffsetY), color, TMatrixLineStyle::mlsSolidLine);
}

}  // namespace formulant
