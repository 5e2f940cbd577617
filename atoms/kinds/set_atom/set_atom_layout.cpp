/*
 * Lays out, draws and hit-tests a base with optional parts stacked above and below it.
 * CalcBaseLayout measures the children, moves each one with Offset and keeps the facing edges of
 * the two parts. Drawing and SVG output then pass one origin to the children, and PartAt reads the
 * kept edges, so both rely on a layout having run. Y grows downwards: a raised part has a negative
 * offset.
 */
#include "atoms/kinds/set_atom/set_atom_layout.h"

#include <algorithm>

#include "atoms/core/part_layout.h"
#include "atoms/kinds/set_atom/set_atom.h"

namespace formulant {

// ---- TMathSetViewInfo ----

TMathSetAtom* TMathSetViewInfo::Set() const { return static_cast<TMathSetAtom*>(FAtom); }

TRect TMathSetViewInfo::GetRect() const { return UniteChildBounds(TCustomMathViewInfo::GetRect()); }

TLayoutData TMathSetViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  // Cleared first, so a set that has lost a part or its base keeps no edge from an earlier layout.
  FOverY = 0;
  FUnderY = 0;
  TMathAtom* base = Set()->GetBase();
  if (!base) return TCustomMathViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  TMathAtom* over = Set()->GetOver();
  TMathAtom* under = Set()->GetUnder();

  const TLayoutData B = base->GetViewInfo()->CalcLayout(ALayoutInfo, AWidth);
  // Starts as a copy of the base's layout; only width, height and depth are replaced below, so the
  // italic correction stays the base's.
  TLayoutData box = B;
  const TLayoutWidth partWidth{AWidth.MaxWidth, true};
  TLayoutData O, U;
  if (over) O = over->GetViewInfo()->CalcLayout(ALayoutInfo, partWidth);
  if (under) U = under->GetViewInfo()->CalcLayout(ALayoutInfo, partWidth);

  const int32_t ic = B.ItalicCorrection;
  int32_t W = B.Width;
  if (over && W < O.Width + ic) W = O.Width;
  if (under && W < U.Width + ic) W = U.Width;
  const int32_t W1 = W - ic / 2;

  if (B.Width < W) {
    base->GetViewInfo()->Offset(PartAlignShift(base, W - B.Width), 0);
    box.Width = W;
  }

  if (over) {
    // The baseline rise is the larger of two demands. With base height 700, minimum rise 100, part
    // depth 50 and minimum gap 100, 800 gives way to 700 + 50 + 100 = 850; the part's bottom edge
    // is then at 50 - 850 = -800, 100 above the base.
    int32_t u = GetMathConst(ALayoutInfo, TMathConst::mcUpperLimitBaselineRiseMin) + B.Height;
    // A part that lies wholly above its baseline (a mark) sits lower, as an accent would.
    if (O.Depth < 0) u -= over->GetViewInfo()->GetMathConst(ALayoutInfo, TMathConst::mcAccentBaseHeight);
    u = std::max(u, B.Height + O.Depth + GetMathConst(ALayoutInfo, TMathConst::mcUpperLimitGapMin));
    box.Height = u + O.Height;
    int32_t x = 0;
    // With W 200, italic correction 20 and a part 100 wide, W1 is 190 and x is 20 for left, 110
    // for right and 65 for centred. A part as wide as W stays at 0.
    if (O.Width < W) {
      switch (over->GetAlign()) {
        case TAtomAlign::aaLeft: x = ic; break;
        case TAtomAlign::aaRight: x = W1 - O.Width + ic; break;
        default: x = (W1 - O.Width) / 2 + ic; break;
      }
    }
    over->GetViewInfo()->Offset(x, -u);
    FOverY = O.Depth - u;
  }
  if (under) {
    int32_t d = GetMathConst(ALayoutInfo, TMathConst::mcLowerLimitBaselineDropMin) + B.Depth;
    // Mirrors the over part: a negative height means the part lies wholly below its baseline, so
    // its drop is reduced, though never past the minimum gap.
    if (U.Height < 0) d -= under->GetViewInfo()->GetMathConst(ALayoutInfo, TMathConst::mcAccentBaseHeight);
    d = std::max(d, B.Depth + U.Height + GetMathConst(ALayoutInfo, TMathConst::mcLowerLimitGapMin));
    box.Depth = d + U.Depth;
    const int32_t x = U.Width >= W ? 0 : PartAlignShift(under, W - U.Width);
    under->GetViewInfo()->Offset(x, d);
    FUnderY = d - U.Height;
  }
  return box;
}

void TMathSetViewInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  ALeft = 0;
  ARight = 0;
  // The over and under parts have no say in the side spaces, and without a base both stay 0.
  if (TMathAtom* base = Set()->GetBase()) base->GetViewInfo()->GetOuterSpaces(ALeft, ARight);
}

void TMathSetViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                     TMathStringList& ADefs, std::u16string& AText) {
  for (TMathAtom* part : {Set()->GetBase(), Set()->GetOver(), Set()->GetUnder()})
    if (part) part->GetViewInfo()->AppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
}

void TMathSetViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                                bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  for (TMathAtom* part : {Set()->GetBase(), Set()->GetOver(), Set()->GetUnder()})
    if (part) part->GetViewInfo()->Draw(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
}

void TMathSetViewInfo::Clear() {
  TCustomMathViewInfo::Clear();
  FOverY = 0;
  FUnderY = 0;
}

// ---- TMathSetEditInfo ----

TMathSetAtom* TMathSetEditInfo::Set() const { return static_cast<TMathSetAtom*>(FAtom); }

TMathAtom* TMathSetEditInfo::OverPart() const { return Set()->GetOver(); }

TMathAtom* TMathSetEditInfo::UnderPart() const { return Set()->GetUnder(); }

TMathAtom* TMathSetEditInfo::MiddlePart() const { return Set()->GetBase(); }

TMathAtom* TMathSetEditInfo::PartAt(int32_t AY) const {
  const auto* view = static_cast<const TMathSetViewInfo*>(FAtom->GetViewInfo());
  // AY includes the set's own offset, so it is added to the stored edges. An edge itself counts as
  // its part; between the edges the base is returned, which may be null.
  if (Set()->GetOver() && AY <= view->OverY() + view->OffsetY()) return Set()->GetOver();
  if (Set()->GetUnder() && AY >= view->UnderY() + view->OffsetY()) return Set()->GetUnder();
  return Set()->GetBase();
}

// PartAt casts the atom's view info to this type without a check, so the two must change together.
std::unique_ptr<TCustomMathViewInfo> TMathSetAtom::CreateViewInfo() { return std::make_unique<TMathSetViewInfo>(this); }

std::unique_ptr<TCustomMathEditInfo> TMathSetAtom::CreateEditInfo() { return std::make_unique<TMathSetEditInfo>(this); }

}  // namespace formulant
