/*
 * Lays out, measures and draws an accent glyph with its base. Initialize makes the drawing record;
 * CalcBaseLayout stretches or flattens the glyph and leaves the offsets that BaseAppendSVG and
 * DrawBase add to the atom's own position, so a layout has to come before drawing. DoCalcLayout
 * adds the stacked scripts of brackets, while other accents take the base class's path. Vertical
 * offsets grow downward; heights and depths are measured up and down from the baseline.
 */
#include "atoms/kinds/accent/accent_layout.h"

#include <algorithm>

#include "atoms/kinds/accent/accent.h"
#include "atoms/core/part_layout.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/writers/svg_writer.h"

namespace formulant {

// The unchecked cast holds because CreateViewInfo passes a TMathAccentAtom to the constructor.
TMathAccentAtom* TMathAccentViewInfo::Accent() const { return static_cast<TMathAccentAtom*>(FAtom); }

void TMathAccentViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TMathBaseViewInfo::Initialize(ALayoutInfo, AParams);
  // Dropped before the test for 0, so an accent that was removed does not leave its old glyph
  // behind; with no record the layout gives back the base's box and drawing stops after the base.
  FDrawInfo.reset();
  FAccentOffsetX = 0;
  FAccentOffsetY = 0;
  FStretched = false;
  if (Accent()->Accent() == 0) return;
  FDrawInfo = TMathDrawInfo::CreateInfoByChar(Accent()->Accent(), false, FAtom->GetStyle(), FAtom->GetAtomSize(),
                                              FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo));
}

void TMathAccentViewInfo::Clear() {
  TMathBaseViewInfo::Clear();
  FDrawInfo.reset();
  FAccentOffsetX = 0;
  FAccentOffsetY = 0;
  FStretched = false;
}

int32_t TMathAccentViewInfo::GetKernHeight(int32_t AHeight, TMathKernArea AArea,
                                           const TEquationLayoutInfo& ALayoutInfo) const {
  // For a hat, a top corner compares true with false and returns 0, while a bottom corner compares
  // false with false and takes the base's kern; for a mark below it is the reverse.
  const bool top = AArea == TMathKernArea::mkaTopLeft || AArea == TMathKernArea::mkaTopRight;
  // The base is reached only on the side away from the accent.
  if (top != Accent()->IsUnderAccent()) return 0;
  return TMathBaseViewInfo::GetKernHeight(AHeight, AArea, ALayoutInfo);
}

bool TMathAccentViewInfo::ShouldStretch(const TTopAlignPoint& AAttach) const {
  if (!FDrawInfo || !FDrawInfo->CanHorzStretch()) return false;
  const TMathAccentAtom* accent = Accent();
  if (accent->IsHorzBracketAccent()) return true;
  switch (accent->Stretch()) {
    case TMathStretchType::mstStretch: return true;
    case TMathStretchType::mstNoStretch: return false;
    default: return !AAttach.IsGlyph;
  }
}

TLayoutData TMathAccentViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  FAccentOffsetX = 0;
  FAccentOffsetY = 0;
  FStretched = false;
  TCustomMathViewInfo* base = GetBaseViewInfo();
  if (!base) return TMathBaseViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  const TLayoutData B = base->CalcLayout(ALayoutInfo, AWidth);
  if (!FDrawInfo) return B;

  const TTopAlignPoint attach = base->GetTopAlignPoint();
  const int32_t a = GetMathConst(ALayoutInfo, TMathConst::mcAccentBaseHeight);
  const int32_t f = GetMathConst(ALayoutInfo, TMathConst::mcFlattenedAccentBaseHeight);
  TRect R = FDrawInfo->GetBlackboxRect();
  // The glyph's ink says where it goes: above its baseline means over the base.
  const bool over = R.Bottom < 0;
  TLayoutData box;
  box.ItalicCorrection = B.ItalicCorrection;

  // A mark below moves down by the base's depth. A mark above needs raising only by what the base
  // exceeds a: with a at 450 and a base 700 high the offset is -250, and for lower bases it stays
  // 0.
  if (!over)
    FAccentOffsetY = B.Depth;
  else if (a < B.Height)
    FAccentOffsetY = a - B.Height;

  TEquationManager* manager = GetManager(ALayoutInfo);
  FStretched = ShouldStretch(attach);
  if (FStretched) {
    HorzStretchDrawInfo(B.Width, FAtom->GetStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                        manager, FDrawInfo);
    // Stretching changes the ink, so its box is read again before centring: ink from -300 to 100
    // over a base 1000 wide gives 500 + 100 = 600, and lands on 300 to 700.
    R = FDrawInfo->GetBlackboxRect();
    FAccentOffsetX = B.Width / 2 - (R.Left + R.Right) / 2;
  } else {
    uint16_t flat = 0;
    if (f < B.Height && manager && FDrawInfo->GetGlyphId() != 0 &&
        manager->CanShapeFlacGlyph(FDrawInfo->GetGlyphId(), flat)) {
      FDrawInfo->UpdateGlyphId(flat, FAtom->GetStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                               manager);
      R = FDrawInfo->GetBlackboxRect();
    }
    const int32_t target = attach.HasPoint && over ? attach.Position : B.Width / 2;
    const int32_t p = FDrawInfo->GetTopAlignPoint();
    // A glyph attachment point of 0 counts as none, and the middle of the ink is set on the target
    // instead.
    FAccentOffsetX = p != 0 ? target - p : target - (R.Left + R.Right) / 2;
  }

  box.Width = B.Width;
  R = {R.Left + FAccentOffsetX, R.Top + FAccentOffsetY, R.Right + FAccentOffsetX, R.Bottom + FAccentOffsetY};
  if (R.Left < 0) {
    // Ink left of the base: the base moves right and the box widens by as much.
    const int32_t shift = -R.Left;
    base->Offset(shift, 0);
    FAccentOffsetX += shift;
    box.Width += shift;
  }
  // R still stands where it was before the shift, but its width is the same: ink from -40 to 340
  // on a base 300 wide makes the box 340, then 380.
  box.Width = std::max(box.Width, R.Right - R.Left);
  box.Depth = std::max(B.Depth, R.Bottom);
  box.Height = std::max(B.Height, -R.Top);
  return box;
}

TLayoutData TMathAccentViewInfo::DoCalcLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  if (!Accent()->IsHorzBracketAccent()) return TMathBaseViewInfo::DoCalcLayout(ALayoutInfo, AWidth);

  TMathAtom* sup = FAtom->GetSuperscript();
  TMathAtom* sub = FAtom->GetSubscript();
  const TLayoutWidth partWidth{AWidth.MaxWidth, true};
  TLayoutData Sup, Sub;
  if (sup) Sup = sup->GetViewInfo()->CalcLayout(ALayoutInfo, partWidth);
  if (sub) Sub = sub->GetViewInfo()->CalcLayout(ALayoutInfo, partWidth);

  // The bracket with its base; the post-scripts are stacked here, as labels over and under it,
  // and the pre-scripts stand at the left of the stack, as beside a base of its height.
  const TLayoutData A = LayoutScripts(ALayoutInfo, AWidth, false, false, false, false);
  const TLayoutData baseBox = BaseLayoutData();
  int32_t baseOffset = BaseOffsetX();

  // Distances from the bracket's baseline to those of its scripts, each the larger of a fixed
  // shift and what keeps the gap open: with a shift of 300, a gap of 100, A.Height 800 and
  // Sup.Depth 50, u is 950.
  int32_t u = 0, d = 0;
  if (sup)
    u = std::max(GetMathConst(ALayoutInfo, TMathConst::mcStretchStackTopShiftUp),
                 GetMathConst(ALayoutInfo, TMathConst::mcStretchStackGapAboveMin) + A.Height + Sup.Depth);
  if (sub)
    d = std::max(GetMathConst(ALayoutInfo, TMathConst::mcStretchStackBottomShiftDown),
                 GetMathConst(ALayoutInfo, TMathConst::mcStretchStackGapBelowMin) + A.Depth + Sub.Height);

  int32_t W = A.Width;
  if (sup) W = std::max(W, Sup.Width);
  if (sub) W = std::max(W, Sub.Width);
  if (A.Width < W) {
    const int32_t shift = PartAlignShift(FAtom, W - A.Width);
    OffsetBase(shift, 0);
    // The offset was read before the base moved, so it has to follow by hand to be right for
    // SetLayoutData.
    baseOffset += shift;
  }

  TLayoutData box{A.Height, A.Depth, W, 0};
  if (sup) {
    sup->GetViewInfo()->Offset(PartAlignShift(sup, W - Sup.Width), -u);
    box.Height = std::max(box.Height, u + Sup.Height);
  }
  if (sub) {
    sub->GetViewInfo()->Offset(PartAlignShift(sub, W - Sub.Width), d);
    box.Depth = std::max(box.Depth, d + Sub.Depth);
  }
  SetLayoutData(box, baseBox, baseOffset);
  return LayoutPreScriptsBeside(ALayoutInfo, AWidth, box,
                                {sup ? sup->GetViewInfo() : nullptr, sub ? sub->GetViewInfo() : nullptr});
}

void TMathAccentViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                        TMathStringList& ADefs, std::u16string& AText) {
  TMathBaseViewInfo::BaseAppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  if (!FDrawInfo) return;
  // Written after the base, so the accent lies on top where they overlap; DrawBase uses the same
  // sums to keep both outputs alike.
  AppendFilledRecord(*FDrawInfo, AX + FOffsetX + FAccentOffsetX, AY + FOffsetY + FAccentOffsetY, ALayoutInfo,
                     GetManager(ALayoutInfo), FAtom->GetColor(), AText);
}

void TMathAccentViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                   bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  TMathBaseViewInfo::DrawBase(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  if (!FDrawInfo) return;
  FDrawInfo->Draw(AX + FOffsetX + FAccentOffsetX, AY + FOffsetY + FAccentOffsetY, FAtom->GetStyle(),
                  FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo));
}

std::unique_ptr<TCustomMathViewInfo> TMathAccentAtom::CreateViewInfo() {
  return std::make_unique<TMathAccentViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathAccentAtom::CreateEditInfo() {
  return std::make_unique<TMathAccentEditInfo>(this);
}

}  // namespace formulant
