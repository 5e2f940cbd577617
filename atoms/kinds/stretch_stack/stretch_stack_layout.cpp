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
  FAxis = -GetMathConst(ALayoutInfo, TMathConst::mcAxisHeight);
  if (!FDrawInfo) return TCustomMathAtomViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);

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
    const int32_t u = std::max(GetMathConst(ALayoutInfo, TMathConst::mcStretchStackTopShiftUp),
                               GetMathConst(ALayoutInfo, TMathConst::mcStretchStackGapAboveMin) + C.Height + O.Depth);
    box.Height = u + O.Height;
    const int32_t x = O.Width >= w ? 0 : PartAlignShift(over, w - O.Width);
    over->GetViewInfo()->Offset(x, -u);
  }
  if (under) {
    const int32_t d =
        std::max(GetMathConst(ALayoutInfo, TMathConst::mcStretchStackBottomShiftDown),
                 GetMathConst(ALayoutInfo, TMathConst::mcStretchStackGapBelowMin) + C.Depth + U.Height);
    box.Depth = d + U.Depth;
    const int32_t x = U.Width >= w ? 0 : PartAlignShift(under, w - U.Width);
    under->GetViewInfo()->Offset(x, d);
  }
  return box;
}

std::u16string TMathStretchStackViewInfo::BaseAsSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                                    TMathStringList& ADefs) {
  std::u16string text;
  if (FDrawInfo) {
    const std::u16string path =
        FDrawInfo->GetSVGPath(AX + FOffsetX + FCharOffsetX, AY + FOffsetY, FAtom->GetStyle(), FAtom->GetAtomSize(),
                              FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo));
    if (!path.empty()) text += SvgFillPath(path, FAtom->GetColor());
  }
  for (TMathAtom* part : {Stack()->GetOver(), Stack()->GetUnder()})
    if (part) text += part->GetViewInfo()->AsSVG(AX, AY, ALayoutInfo, ADefs);
  return text;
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

int32_t TMathStretchStackEditInfo::CalcBaseStops(bool, const TCustomEquationProperties*) {
  return 1 + PartStopSpan(Stack()->GetUnder()) + PartStopSpan(Stack()->GetOver());
}

TStopProperties TMathStretchStackEditInfo::GetBaseStopProperties(int32_t AValue) {
  if (AValue == 0) return {FAtom, TStopType::stBeforeBase, 0};
  TMathAtom* under = Stack()->GetUnder();
  TMathAtom* over = Stack()->GetOver();
  const int32_t nu = PartStopSpan(under), no = PartStopSpan(over);
  if (AValue >= 1 && AValue <= nu) return under->GetEditInfo()->GetStopProperties(AValue - 1);
  if (AValue > nu && AValue <= nu + no) return over->GetEditInfo()->GetStopProperties(AValue - 1 - nu);
  return {FAtom, TStopType::stAfterBase, 0};
}

int32_t TMathStretchStackEditInfo::GetBaseStopValue(const TStopProperties& AStop) {
  if (AStop.Atom == FAtom && AStop.StartBase()) return 0;
  TMathAtom* under = Stack()->GetUnder();
  TMathAtom* over = Stack()->GetOver();
  const int32_t nu = PartStopSpan(under), no = PartStopSpan(over);
  if (under && AStop.Atom && under->IsOwner(AStop.Atom)) return 1 + under->GetEditInfo()->GetStopValue(AStop);
  if (over && AStop.Atom && over->IsOwner(AStop.Atom)) return 1 + nu + over->GetEditInfo()->GetStopValue(AStop);
  return 1 + nu + no;
}

void TMathStretchStackEditInfo::GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance,
                                               bool AIncludeAfterItem, bool AWithScripts, bool AIntoChildren) {
  TCustomMathAtomEditInfo::GetNearestStop(AX, AY, AStop, ADistance, AIncludeAfterItem, AWithScripts, AIntoChildren);
  TMathAtom* under = Stack()->GetUnder();
  TMathAtom* over = Stack()->GetOver();
  TMathAtom* part = nullptr;
  if (under && over) {
    const auto* view = static_cast<const TMathStretchStackViewInfo*>(FAtom->GetViewInfo());
    part = AY > view->Axis() + view->OffsetY() ? under : over;
  } else {
    part = under ? under : over;
  }
  if (!part) return;
  TStopProperties stop;
  int32_t distance = 0;
  part->GetEditInfo()->GetNearestStop(AX, AY, stop, distance, true, true, AIntoChildren);
  if (distance < ADistance) {
    AStop = stop;
    ADistance = distance;
  }
}

bool TMathStretchStackEditInfo::GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild,
                                                 int32_t AY) {
  TMathAtom* under = Stack()->GetUnder();
  TMathAtom* over = Stack()->GetOver();
  TMathAtom* target = nullptr;
  if (AChild && AUp && AChild == under)
    target = over;
  else if (AChild && !AUp && AChild == over)
    target = under;
  if (!target) return TCustomMathAtomEditInfo::GetChildStopVert(AUp, AX, AStop, AChild, AY);
  int32_t distance = 0;
  target->GetEditInfo()->GetNearestStop(AX, AY, AStop, distance, true, false, true);
  return true;
}

void TMathStretchStackEditInfo::Clear() {
  TCustomMathAtomEditInfo::Clear();
  for (TMathAtom* part : {Stack()->GetUnder(), Stack()->GetOver()})
    if (part) part->GetEditInfo()->Clear();
}

std::unique_ptr<TCustomMathViewInfo> TMathStretchStackAtom::CreateViewInfo() {
  return std::make_unique<TMathStretchStackViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathStretchStackAtom::CreateEditInfo() {
  return std::make_unique<TMathStretchStackEditInfo>(this);
}

}  // namespace formulant
