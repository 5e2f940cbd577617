// Layout and space mark of the kern atom.
#include "atoms/kinds/kern/kern_layout.h"
#include "platform/device_context.h"

namespace formulant {

std::unique_ptr<TCustomMathViewInfo> TMathKernAtom::CreateViewInfo() {
  return std::make_unique<TMathKernViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathKernAtom::CreateEditInfo() {
  return std::make_unique<TMathKernEditInfo>(this);
}

TLayoutData TMathKernViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth&) {
  const auto* atom = static_cast<const TMathKernAtom*>(FAtom);
  // Default and relative sizes, and a font without manager, give no move.
  const int32_t width = atom->Size().Size(ALayoutInfo, GetManager(ALayoutInfo), FAtom->GetStyle(),
                                          FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
  // A negative kern keeps its width: its mark runs from right to left.
  FMark.Prepare(*this, ALayoutInfo, width, false);
  return {0, 0, width, 0};
}

TRect TMathKernViewInfo::GetRect() const { return FMark.Grow(TCustomMathViewInfo::GetRect(), FOffsetX, FOffsetY); }

void TMathKernViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool,
                                 bool AUseAtomColor, const TRect&, bool) {
  if (!FMark.DrawSpace) return;
  TColor colour = GetDrawColor(ALayoutInfo);
  if (!AUseAtomColor) colour = ALayoutInfo.DC ? static_cast<TColor>(ALayoutInfo.DC->GetTextColor()) : 0;
  FMark.Draw(ALayoutInfo, AX + FOffsetX, AY + FOffsetY, colour);
}

void TMathKernViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                      TMathStringList& ADefs, std::u16string& AText) {
  AText += FMark.AsSVG(ALayoutInfo, AX + FOffsetX, AY + FOffsetY, GetDrawColor(ALayoutInfo), ADefs);
}

void TMathKernViewInfo::Clear() {
  TCustomMathViewInfo::Clear();
  FMark.Clear();
}

}  // namespace formulant
