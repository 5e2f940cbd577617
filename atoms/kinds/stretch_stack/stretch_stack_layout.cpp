/*
 * Lays out and draws a character stretched to the width of the parts over and under it, and tells
 * the caret which part a height belongs to. Initialize creates the unstretched character, which
 * CalcBaseLayout measures, widens if a part is wider, and uses to place the parts. Drawing and SVG
 * output then rely on the offsets stored by that layout, so they must come after it. The axis kept
 * by the layout is also what PartAt compares with.
 */
#include "atoms/kinds/stretch_stack/stretch_stack_layout.h"

#include <algorithm>

#include "atoms/core/part_layout.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "foundations/writers/svg_writer.h"

namespace formulant {

// ---- TMathStretchStackViewInfo ----

TMathStretchStackAtom* TMathStretchStackViewInfo::Stack() const { return static_cast<TMathStretchStackAtom*>(FAtom); }

void TMathStretchStackViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
  FCharOffsetX = 0;
  FAxis = 0;
  FDrawInfo = TMathDrawInfo::CreateInfoByChar(Stack()->StretchChar(), false, FAtom->GetStyle(), FAtom->GetAtomSize(),
                                              FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo));
}

void TMathStretchStackViewInfo::Clear() {
  TCustomMathAtomViewInfo::Clear();
  FCharOffsetX = 0;
  FAxis = 0;
}

TRect TMathStretchStackViewInfo::GetRect() const { return UniteChildBounds(TCustomMathAtomViewInfo::GetRect()); }

TLayoutData TMathStretchStackViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                      const TLayoutWidth& AWidth) {
  FCharOffsetX = 0;
  // Y grows downwards, so the axis above the baseline is stored as a negative value.
  FAxis = -GetMathConst(ALayoutInfo, TMathConst::mcAxisHeight);
  if (!FDrawInfo) return TCustomMathAtomViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);

  // This copy keeps the measures of the unstretched character, which the gaps below still need
  // after FDrawInfo has been stretched.
  const TLayoutData C = FDrawInfo->GetLayout();
  int32_t w = C.Width;
  TMathAtom* over = Stack()->GetOver();
  TMathAtom* under = Stack()->GetUnder();
  const TLayoutWidth partWidth{AWidth.MaxWidth, true};
  TLayoutData O, U;
  if (over) {
    O = over->GetViewInfo()->CalcLayout(ALayoutInfo, partWidth);
    w = std::max(w, O.Width);
  }
  if (under) {
    U = under->GetViewInfo()->CalcLayout(ALayoutInfo, partWidth);
    w = std::max(w, U.Width);
  }

  TLayoutData box = C;
  // A character 100 wide under a part of 180 is stretched towards 180. If it only reaches 170, the
  // spare 10 is shared out by the alignment and the box still becomes 180 wide. If it reaches 190,
  // that becomes the common width in which the parts are aligned.
  if (C.Width < w) {
    HorzStretchDrawInfo(w, FAtom->GetStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                        GetManager(ALayoutInfo), FDrawInfo);
    box = FDrawInfo->GetLayout();
    if (box.Width < w) {
      FCharOffsetX = PartAlignShift(FAtom, w - box.Width);
      box.Width = w;
    } else {
      w = box.Width;
    }
  }

  // The gaps are measured from the character as designed, so that a taller assembly does
  // not push the parts away.
  if (over) {
    // The larger of the fixed shift and the needed clearance wins. With a shift of 60, a gap of
    // 10, a character height of 40 and a part depth of 15, u is 65, and a part height of 30 makes
    // the box 95 high.
    const int32_t u = std::max(GetMathConst(ALayoutInfo, TMathConst::mcStretchStackTopShiftUp),
                               GetMathConst(ALayoutInfo, TMathConst::mcStretchStackGapAboveMin) + C.Height + O.Depth);
    box.Height = u + O.Height;
    const int32_t x = O.Width >= w ? 0 : PartAlignShift(over, w - O.Width);
    over->GetViewInfo()->Offset(x, -u);
  }
  if (under) {
    // The under part faces the character with its top, so its height counts in the distance and
    // its depth only extends the box.
    const int32_t d =
        std::max(GetMathConst(ALayoutInfo, TMathConst::mcStretchStackBottomShiftDown),
                 GetMathConst(ALayoutInfo, TMathConst::mcStretchStackGapBelowMin) + C.Depth + U.Height);
    box.Depth = d + U.Depth;
    const int32_t x = U.Width >= w ? 0 : PartAlignShift(under, w - U.Width);
    under->GetViewInfo()->Offset(x, d);
  }
  return box;
}

void TMathStretchStackViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                              TMathStringList& ADefs, std::u16string& AText) {
  if (FDrawInfo) {
    // FCharOffsetX moves the character alone; the parts received their own offsets during layout.
    AppendFilledRecord(*FDrawInfo, AX + FOffsetX + FCharOffsetX, AY + FOffsetY, ALayoutInfo, GetManager(ALayoutInfo),
                       FAtom->GetColor(), AText);
  }
  for (TMathAtom* part : {Stack()->GetOver(), Stack()->GetUnder()})
    if (part) part->GetViewInfo()->AppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
}

void TMathStretchStackViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                         bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect,
                                         bool AClip) {
  if (FDrawInfo)
    FDrawInfo->Draw(AX + FOffsetX + FCharOffsetX, AY + FOffsetY, FAtom->GetStyle(), FAtom->GetAtomSize(),
                    FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo));
  for (TMathAtom* part : {Stack()->GetOver(), Stack()->GetUnder()})
    if (part) part->GetViewInfo()->Draw(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
}

// ---- TMathStretchStackEditInfo ----

TMathStretchStackAtom* TMathStretchStackEditInfo::Stack() const { return static_cast<TMathStretchStackAtom*>(FAtom); }

TMathAtom* TMathStretchStackEditInfo::OverPart() const { return Stack()->GetOver(); }

TMathAtom* TMathStretchStackEditInfo::UnderPart() const { return Stack()->GetUnder(); }

TMathAtom* TMathStretchStackEditInfo::PartAt(int32_t AY) const {
  TMathAtom* under = Stack()->GetUnder();
  TMathAtom* over = Stack()->GetOver();
  // A single part is returned whatever AY is, and null when there is none. No view info is needed
  // in these cases, but with two parts it must exist and be laid out.
  if (!under || !over) return under ? under : over;
  const auto* view = static_cast<const TMathStretchStackViewInfo*>(FAtom->GetViewInfo());
  // With an axis of -25 and an offset of 100 the border is 75: an AY of 80 gives the under part,
  // while 75 itself still gives the over part.
  return AY > view->Axis() + view->OffsetY() ? under : over;
}

std::unique_ptr<TCustomMathViewInfo> TMathStretchStackAtom::CreateViewInfo() {
  return std::make_unique<TMathStretchStackViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathStretchStackAtom::CreateEditInfo() {
  return std::make_unique<TMathStretchStackEditInfo>(this);
}

}  // namespace formulant
