// The operator's drawing record, its fixed delimiter sizes and its stretching in a row.
#include <algorithm>

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/operator/operator_layout.h"
#include "foundations/fonts/equation_manager.h"

namespace formulant {

// The view info's methods cast FAtom to TMathOperatorAtom without a check, so this view info may
// be created only for an operator.
std::unique_ptr<TCustomMathViewInfo> TMathOperatorAtom::CreateViewInfo() {
  return std::make_unique<TMathOperatorViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathOperatorAtom::CreateEditInfo() {
  return std::make_unique<TMathOperatorEditInfo>(this);
}

namespace {

// These two sizes depend on the content of the row, so Initialize leaves the plain character in
// place for them. GetStretchKind and Stretch both ask here and so agree on which operators take
// part.
bool IsRowStretched(const TMathOperatorAtom& AAtom) {
  return AAtom.DelimiterSize() == TDelimiterSizeType::dstStretch ||
         AAtom.DelimiterSize() == TDelimiterSizeType::dstMatch;
}

}  // namespace

void TMathOperatorViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
  const auto* atom = static_cast<const TMathOperatorAtom*>(FAtom);
  FDrawInfo = CreateAtomDrawInfoByChar(*this, ALayoutInfo, atom->OpOperator(), AParams.IsAccent);
  // Only a fixed size other than osNormal goes on to be stretched here. The record is tested for
  // null before it is asked whether it can grow, so the order of the conditions matters.
  if (atom->DelimiterSize() != TDelimiterSizeType::dstCustomSize || atom->CustomSize() == TOperatorSize::osNormal ||
      !FDrawInfo || !FDrawInfo->CanVertStretch())
    return;
  TEquationManager* manager = GetManager(ALayoutInfo);
  if (!manager) return;
  const TMathStyle style = FAtom->GetStyle();
  const TMathSize size = FAtom->GetAtomSize();
  const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
  const int32_t axis = GetMathConst(ALayoutInfo, TMathConst::mcAxisHeight);
  int32_t total = 0;
  if (atom->CustomSize() == TOperatorSize::osCustom) {
    total = atom->CustomSizeEx().Size(ALayoutInfo, manager, style, size, sizeEx);
  } else {
    // A named size is scaled from the pixels per em of the atom's own style and size, so the
    // delimiter shrinks along with its surroundings in a script.
    const int32_t ppem = manager->GetPixelsPerEm(ALayoutInfo.SizeContext(style, size, sizeEx));
    total = ScaleByOperatorSize(atom->CustomSize(), ppem);
  }
  // A size of nothing (or less) keeps the character as it is.
  total = StretchTotal(total, 0);
  if (total <= 0) return;
  // The second argument is the depth below the baseline. With total 40 and axis 6 it is 14, which
  // leaves 26 above the baseline, so the delimiter reaches 20 to either side of the axis.
  VertStretchDrawInfo(total, total / 2 - axis, style, size, sizeEx, ALayoutInfo, manager, FDrawInfo,
                      TVertStretchFit::vsfEnclose);
}

bool TMathOperatorViewInfo::IsCharBase() const {
  return static_cast<const TMathOperatorAtom*>(FAtom)->DelimiterSize() == TDelimiterSizeType::dstNormal &&
         TCustomMathAtomViewInfo::IsCharBase();
}

TStretchKind TMathOperatorViewInfo::GetStretchKind() const {
  const auto* atom = static_cast<const TMathOperatorAtom*>(FAtom);
  if (!IsRowStretched(*atom) || !FDrawInfo) return TStretchKind::skNone;
  switch (atom->GetDelimiterClass()) {
    case TDelimiterClass::dcLeft: return TStretchKind::skLeftDelimiter;
    case TDelimiterClass::dcMiddle: return TStretchKind::skMiddleDelimiter;
    case TDelimiterClass::dcRight: return TStretchKind::skRightDelimiter;
    default: return TStretchKind::skNone;
  }
}

TLayoutData TMathOperatorViewInfo::Stretch(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ATarget,
                                           const TLayoutWidth& AWidth) {
  const auto* atom = static_cast<const TMathOperatorAtom*>(FAtom);
  // Without a row size, a record or a way to grow, the layout already held is the answer and
  // nothing is laid out again.
  if (!IsRowStretched(*atom) || !FDrawInfo || !FDrawInfo->CanVertStretch()) return FLayoutData;
  TEquationManager* manager = GetManager(ALayoutInfo);
  if (!manager) return FLayoutData;
  const TMathStyle style = FAtom->GetStyle();
  const TMathSize size = FAtom->GetAtomSize();
  const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
  const int32_t axis = GetMathConst(ALayoutInfo, TMathConst::mcAxisHeight);
  // Sizes are kept within a page's reach, so that no sum below overflows.
  const int32_t total = StretchTotal(ATarget.Height, ATarget.Depth);
  // A matched delimiter also comes here when the target is lower than the axis: with axis 6, a
  // total of 4 is handled like dstStretch.
  if (atom->DelimiterSize() == TDelimiterSizeType::dstStretch || total < axis) {
    const int32_t size2c = SymmetricStretchSize(ATarget.Height, ATarget.Depth, axis);
    VertStretchDrawInfo(size2c, size2c / 2 - axis, style, size, sizeEx, ALayoutInfo, manager, FDrawInfo,
                        TVertStretchFit::vsfEnclose);
  } else {
    // The depth may be negative when the target ends above the baseline. With total 25, a depth of
    // -5 stays -5 and one of 900 becomes 25.
    const int32_t D = std::clamp(ATarget.Depth, -total, total);
    // For a single glyph the offset set below makes up the distance from the axis to the target's
    // middle. With total 40, D 10 and axis 6, the middle lies 10 above the baseline, so the offset
    // is 20 - 10 - 6 = 4.
    VertStretchDrawInfo(total, D, style, size, sizeEx, ALayoutInfo, manager, FDrawInfo, TVertStretchFit::vsfEnclose);
    // A single glyph sits on the axis: move it to the middle of the target.
    if (auto* glyph = dynamic_cast<TGlyphDrawInfo*>(FDrawInfo.get())) glyph->SetOffsetY(total / 2 - D - axis);
  }
  // Laid out again from the start: moves still owed from above must reach it before.
  SettleOffsets();
  ResetOffsets();
  // Only the maximum width is passed on from AWidth.
  return CalcLayout(ALayoutInfo, {AWidth.MaxWidth, false});
}

}  // namespace formulant
