// Drawing records, display variants, stretching and caret stops of the named functions and
// large operators.
#include <algorithm>

#include "atoms/kinds/char_atoms/char_atoms_layout.h"
#include "atoms/kinds/function/function_layout.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/tables/math_alphanumerics.h"

namespace formulant {

namespace {

bool IsDisplay(TMathStyle AStyle) {
  return AStyle == TMathStyle::msDisplayStyle || AStyle == TMathStyle::msDisplayStyleCramped;
}

}  // namespace

std::unique_ptr<TCustomMathViewInfo> TMathFuncOpAtom::CreateViewInfo() {
  return std::make_unique<TMathFuncOpViewInfo>(this);
}
std::unique_ptr<TCustomMathEditInfo> TMathFuncOpAtom::CreateEditInfo() {
  return std::make_unique<TMathFuncOpEditInfo>(this);
}
std::unique_ptr<TCustomMathViewInfo> TMathBigOpAtom::CreateViewInfo() {
  return std::make_unique<TMathBigOpViewInfo>(this);
}
std::unique_ptr<TCustomMathEditInfo> TMathBigOpAtom::CreateEditInfo() {
  return std::make_unique<TMathBigOpEditInfo>(this);
}

// ---- named function ----

void TMathFuncOpViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathCharRunViewInfo::Initialize(ALayoutInfo, AParams);
  const auto* atom = static_cast<const TMathFuncOpAtom*>(FAtom);
  FDrawInfo = CreateAtomDrawInfoByString(*this, ALayoutInfo,
                                         ApplyMathVariantToText(atom->DisplayName(), atom->GetVariant()),
                                         AParams.IsAccent);
}

// ---- large operator ----

void TMathBigOpViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
  const auto* atom = static_cast<const TMathBigOpAtom*>(FAtom);
  FDrawInfo = CreateAtomDrawInfoByChar(*this, ALayoutInfo, atom->BigOperator(), AParams.IsAccent);
  FCanStretch = FDrawInfo && FDrawInfo->CanVertStretch();
  if (!FCanStretch || !IsDisplay(FAtom->GetStyle())) return;
  TEquationManager* manager = GetManager(ALayoutInfo);
  if (!manager) return;
  const int32_t minHeight = ALayoutInfo.GetMathConst2(manager, TMathConst2::mcDisplayOperatorMinHeight);
  // A font whose variants all stay below the display height gives its largest one: a display
  // operator is never drawn at text size while the font has a larger form.
  uint16_t variant = 0;
  if (manager->FindGlyphMinSize(FDrawInfo->GetGlyphId(), true, minHeight, variant) ||
      manager->FindGlyphLargest(FDrawInfo->GetGlyphId(), true, variant))
    FDrawInfo->UpdateGlyphId(variant, FAtom->GetStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                             manager);
}

bool TMathBigOpViewInfo::Stretches() const {
  const auto* atom = static_cast<const TMathBigOpAtom*>(FAtom);
  return atom->Stretch() == TMathStretchType::mstStretch ||
         (atom->Stretch() == TMathStretchType::mstDefault && IsDisplay(FAtom->GetStyle()));
}

TStretchKind TMathBigOpViewInfo::GetStretchKind() const {
  return FDrawInfo && FCanStretch && Stretches() ? TStretchKind::skBigOperator : TStretchKind::skNone;
}

TLayoutData TMathBigOpViewInfo::Stretch(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ATarget,
                                        const TLayoutWidth& AWidth) {
  if (!FDrawInfo || !FCanStretch || !Stretches()) return FLayoutData;
  TEquationManager* manager = GetManager(ALayoutInfo);
  if (!manager) return FLayoutData;
  const auto* atom = static_cast<const TMathBigOpAtom*>(FAtom);
  const TMathStyle style = FAtom->GetStyle();
  const TMathSize size = FAtom->GetAtomSize();
  const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
  const int32_t axis = GetMathConst(ALayoutInfo, TMathConst::mcAxisHeight);
  const int32_t total = SymmetricStretchSize(ATarget.Height, ATarget.Depth, axis);
  if (total <= 0) return FLayoutData;
  if (IsDisplay(style)) {
    // The display variant stays while it covers the target as far as TeX's delimiter rule
    // asks; a taller target takes a variant of at least its size, so the operator never
    // shrinks below its display form.
    const int32_t cover = VertStretchLeastCover(total, TVertStretchFit::vsfEnclose, *manager,
                                                ALayoutInfo.SizeContext(style, size, sizeEx));
    if (FDrawInfo->GetHeight() >= cover) return FLayoutData;
    FDrawInfo = CreateAtomDrawInfoByChar(*this, ALayoutInfo, atom->BigOperator(), false);
  }
  VertStretchDrawInfo(total, total / 2 - axis, style, size, sizeEx, ALayoutInfo, manager, FDrawInfo,
                      TVertStretchFit::vsfAtLeast);
  // Laid out again from the start: moves still owed from above must reach it before.
  SettleOffsets();
  ResetOffsets();
  return CalcLayout(ALayoutInfo, {AWidth.MaxWidth, false});
}

}  // namespace formulant
