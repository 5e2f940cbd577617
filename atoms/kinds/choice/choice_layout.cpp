/*
 * Lays out and draws atoms that hold alternatives, in one of two modes. Initialize sets FEditView
 * from the editor properties, and layout, drawing and hit testing then follow that flag, mostly
 * through Shown. In edit view EditViewLayout measures the alternatives, stretches the brackets and
 * bar, and records the x offsets that DrawBase later reads. So the order is Initialize, then
 * layout, then drawing. Otherwise the calls pass to the current alternative.
 */
#include "atoms/kinds/choice/choice_layout.h"

#include <algorithm>

#include "atoms/kinds/base_atom/base_atom_layout.h"
#include "atoms/kinds/choice/choice.h"
#include "foundations/fonts/edit_equation_properties.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"

namespace formulant {

namespace {

// A bracket or bar without a drawing record counts as an empty box, so the layout sums need no
// null tests.
TLayoutData DrawInfoLayout(const TMathDrawInfo* AInfo) { return AInfo ? AInfo->GetLayout() : TLayoutData::Empty(); }

// Raises only height and depth; EditViewLayout builds the width separately from its running x.
void RaiseBox(TLayoutData& ABox, const TLayoutData& ABy) {
  ABox.Height = std::max(ABox.Height, ABy.Height);
  ABox.Depth = std::max(ABox.Depth, ABy.Depth);
}

// The sum is formed in 64 bits and then saturated, so a huge formula sticks at the int32 limit:
// 2147483647 plus 10 stays 2147483647 and does not wrap to a negative offset.
int32_t Add(int32_t a, int64_t b) { return SaturateToInt32(int64_t{a} + b); }

}  // namespace

// ---- TMathAlternativesViewInfo ----

std::vector<TMathAtom*> TMathAlternativesViewInfo::GetAlternatives() const {
  // Absent slots stay in the list as nullptr, so index i here is slot i. EditViewLayout needs this
  // to put each bar after the right slot; callers must test for null.
  std::vector<TMathAtom*> alternatives;
  FAtom->ForEachChildSlot([&alternatives](std::unique_ptr<TMathAtom>& ASlot, const TMathChildSlotInfo&) {
    alternatives.push_back(ASlot.get());
    return false;
  });
  return alternatives;
}

// Unlike GetAlternatives, this leaves out absent slots, so its callers use the pointers untested.
// The mode comes from the last Initialize, not from the layout info of the present call.
std::vector<TMathAtom*> TMathAlternativesViewInfo::Shown() const {
  std::vector<TMathAtom*> shown;
  if (FEditView) {
    for (TMathAtom* alternative : GetAlternatives())
      if (alternative) shown.push_back(alternative);
  } else if (TMathAtom* current = GetCurrent()) {
    shown.push_back(current);
  }
  return shown;
}

TTopAlignPoint TMathAlternativesViewInfo::GetTopAlignPoint() const {
  TMathAtom* current = FEditView ? nullptr : GetCurrent();
  return current ? current->GetViewInfo()->GetTopAlignPoint() : TTopAlignPoint{};
}

void TMathAlternativesViewInfo::ResetOffsets() {
  TCustomMathViewInfo::ResetOffsets();
  // Goes through the present alternatives even when only one is shown, so that one hidden now does
  // not bring an old shift along when a change of style or mode shows it.
  for (TMathAtom* alternative : GetAlternatives())
    if (alternative) alternative->GetViewInfo()->ResetOffsets();
}

TRect TMathAlternativesViewInfo::GetRect() const {
  TRect rect = TCustomMathViewInfo::GetRect();
  for (TMathAtom* alternative : Shown()) rect = UniteBounds(rect, alternative->GetViewInfo()->GetBoundsRect());
  return rect;
}

void TMathAlternativesViewInfo::MoveContent(int32_t DX, int32_t DY) {
  // Only the alternatives are moved, since they keep offsets of their own. Bracket and bar offsets
  // are relative to this info and stay as they are.
  for (TMathAtom* alternative : Shown()) alternative->GetViewInfo()->Offset(DX, DY);
}

int32_t TMathAlternativesViewInfo::GetKernHeight(int32_t AHeight, TMathKernArea AArea,
                                                 const TEquationLayoutInfo& ALayoutInfo) const {
  // Side by side in an editor no single alternative forms the outer edge, so there is no kern
  // height to pass on and the result is 0, as it is without a current alternative.
  TMathAtom* current = FEditView ? nullptr : GetCurrent();
  return current ? current->GetViewInfo()->GetOuterKernHeight(AHeight, AArea, ALayoutInfo) : 0;
}

void TMathAlternativesViewInfo::ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) {
  TCustomMathViewInfo::ApplyMoves(ALayoutInfo);
  for (TMathAtom* alternative : Shown()) alternative->GetViewInfo()->ApplyMoves(ALayoutInfo);
}

TLayoutData TMathAlternativesViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                      const TLayoutWidth& AWidth) {
  if (FEditView) return EditViewLayout(ALayoutInfo, AWidth);
  if (TMathAtom* current = GetCurrent()) return current->GetViewInfo()->CalcLayout(ALayoutInfo, AWidth);
  return TCustomMathViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
}

TLayoutData TMathAlternativesViewInfo::EditViewLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                      const TLayoutWidth& AWidth) {
  TEquationManager* manager = GetManager(ALayoutInfo);
  const TMathStyle style = FAtom->GetStyle();
  const TMathSize size = FAtom->GetAtomSize();
  const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
  TLayoutData R = TLayoutData::Empty();
  const int32_t mu = manager ? manager->GetMuSpace(ALayoutInfo.SizeContext(style, size, sizeEx), 3) : 0;
  const int32_t a = GetMathConst(ALayoutInfo, TMathConst::mcAxisHeight);

  const std::vector<TMathAtom*> alternatives = GetAlternatives();
  std::vector<TLayoutData> boxes(alternatives.size(), TLayoutData::Empty());
  // This first pass only measures. The brackets cannot be stretched before the tallest box is
  // known, and the alternatives cannot be placed before the stretched widths are known. An absent
  // one keeps its empty box.
  for (size_t i = 0; i < alternatives.size(); ++i) {
    if (!alternatives[i]) continue;
    boxes[i] = alternatives[i]->GetViewInfo()->CalcLayout(ALayoutInfo, AWidth);
    RaiseBox(R, boxes[i]);
  }

  // Brackets and bars reach as far above and below the axis as the tallest alternative.
  const int64_t reach = std::max(int64_t{R.Depth} + a, int64_t{R.Height} - a);
  // For height 700, depth 300 and axis 250, reach is max(550, 450) = 550 and t is 1100. The
  // stretch below then gets 1100 / 2 - 250 = 300 as its second value, the part under the baseline,
  // which leaves 800 above it: 550 on either side of the axis.
  const int32_t t = SaturateToInt32(2 * reach);
  for (std::unique_ptr<TMathDrawInfo>* info : {&FStartDrawInfo, &FEndDrawInfo, &FSepDrawInfo}) {
    if (*info && (*info)->GetHeight() < t && (*info)->CanVertStretch())
      VertStretchDrawInfo(t, SaturateToInt32(int64_t{t / 2} - a), style, size, sizeEx, ALayoutInfo, manager, *info,
                          TVertStretchFit::vsfEnclose);
  }

  // Read only after the stretching, which can change the sizes of these records.
  const TLayoutData start = DrawInfoLayout(FStartDrawInfo.get());
  const TLayoutData sep = DrawInfoLayout(FSepDrawInfo.get());
  const TLayoutData end = DrawInfoLayout(FEndDrawInfo.get());
  FStartOffsetX = 0;
  RaiseBox(R, start);
  if (GetSeparatorCount() > 0) RaiseBox(R, sep);
  int32_t x = Add(start.Width, mu);
  FSepOffsetX.assign(static_cast<size_t>(std::max(GetSeparatorCount(), 0)), 0);
  // Worked example: opening width 5, space 2, bar width 1, first alternative 10 wide, second
  // absent. x starts at 7, where the first alternative goes; the first bar stands at 7 + 10 + 2 =
  // 19; the second slot starts at 19 + 1 + 2 = 22 and, having no width, puts the next bar at 24.
  // No bar follows the last slot, so x ends where the closing bracket goes.
  for (size_t i = 0; i < alternatives.size(); ++i) {
    if (alternatives[i]) alternatives[i]->GetViewInfo()->Offset(x, 0);
    x = Add(x, int64_t{boxes[i].Width} + mu);
    if (i < FSepOffsetX.size()) {
      FSepOffsetX[i] = x;
      x = Add(x, int64_t{sep.Width} + mu);
    }
  }
  FEndOffsetX = x;
  RaiseBox(R, end);
  R.Width = Add(x, end.Width);
  R.ItalicCorrection = 0;
  return R;
}

void TMathAlternativesViewInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  // Both outputs are set before the test, so the caller gets zeros in edit view or without a
  // current alternative.
  ALeft = 0;
  ARight = 0;
  TMathAtom* current = FEditView ? nullptr : GetCurrent();
  if (current) current->GetViewInfo()->GetOuterSpaces(ALeft, ARight);
}

void TMathAlternativesViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                              TMathStringList& ADefs, std::u16string& AText) {
  TCustomMathViewInfo::BaseAppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  if (TMathAtom* current = GetCurrent()) current->GetViewInfo()->AppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
}

void TMathAlternativesViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                         bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect,
                                         bool AClip) {
  for (TMathAtom* alternative : Shown())
    alternative->GetViewInfo()->Draw(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  if (!FEditView) return;
  TEquationManager* manager = GetManager(ALayoutInfo);
  const TMathStyle style = FAtom->GetStyle();
  const TMathSize size = FAtom->GetAtomSize();
  const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
  // The alternatives above were drawn from plain AX and AY because they carry their shift
  // themselves. Brackets and bars do not, so this info's own offset is added for them.
  const int32_t x = Add(AX, FOffsetX);
  const int32_t y = Add(AY, FOffsetY);
  auto draw = [&](TMathDrawInfo* AInfo, int32_t AOffsetX) {
    if (AInfo) AInfo->Draw(Add(x, AOffsetX), y, style, size, sizeEx, ALayoutInfo, manager);
  };
  draw(FStartDrawInfo.get(), FStartOffsetX);
  // A single bar record serves for all bars, drawn once at each stored offset.
  for (int32_t offset : FSepOffsetX) draw(FSepDrawInfo.get(), offset);
  draw(FEndDrawInfo.get(), FEndOffsetX);
}

bool TMathAlternativesViewInfo::HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const {
  // The alternatives are asked first so that a hit lands on the innermost content; the base test
  // gets only the points they did not take.
  for (TMathAtom* alternative : Shown())
    if (alternative->GetViewInfo()->HitTest(AX, AY, AHitAtom)) return true;
  return TCustomMathViewInfo::HitTestBase(AX, AY, AHitAtom);
}

void TMathAlternativesViewInfo::FreeDrawInfos() {
  FStartDrawInfo.reset();
  FEndDrawInfo.reset();
  FSepDrawInfo.reset();
}

void TMathAlternativesViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathViewInfo::Initialize(ALayoutInfo, AParams);
  // Old records are dropped before the mode is decided, so leaving edit view does not keep
  // brackets from an earlier run.
  FreeDrawInfos();
  FEditView = ALayoutInfo.EditProperties != nullptr;
  if (!FEditView) return;
  TEquationManager* manager = GetManager(ALayoutInfo);
  const TMathStyle style = FAtom->GetStyle();
  const TMathSize size = FAtom->GetAtomSize();
  const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
  auto create = [&](uint32_t AChar) {
    return TMathDrawInfo::CreateInfoByChar(AChar, AParams.IsAccent, style, size, sizeEx, ALayoutInfo, manager);
  };
  FStartDrawInfo = create(GetOpeningChar());
  FEndDrawInfo = create(GetClosingChar());
  FSepDrawInfo = create(u'|');
}

void TMathAlternativesViewInfo::Clear() {
  TCustomMathViewInfo::Clear();
  FEditView = false;
  FreeDrawInfos();
  FStartOffsetX = 0;
  FEndOffsetX = 0;
  FSepOffsetX.clear();
}

// ---- choice ----

TMathAtom* TMathChoiceViewInfo::GetCurrent() const { return static_cast<const TMathChoiceAtom*>(FAtom)->CurrentBranch(); }

std::unique_ptr<TCustomMathViewInfo> TMathChoiceAtom::CreateViewInfo() { return std::make_unique<TMathChoiceViewInfo>(this); }

std::unique_ptr<TCustomMathEditInfo> TMathChoiceAtom::CreateEditInfo() { return std::make_unique<TMathAlternativesEditInfo>(this); }

// Only the branch shown is laid out, except in an editor, which shows all four.
void TMathChoiceAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  InitOwnViewInfo(ALayoutInfo, AParams);
  // This test must stay the same as the one in Initialize: it prepares the branches that Shown
  // will then return, and a branch shown without preparation would be laid out from infos not
  // initialized for this run.
  if (ALayoutInfo.EditProperties) {
    for (auto& branch : FBranches)
      if (branch) branch->InitViewInfo(ALayoutInfo, AParams);
  } else if (TMathAtom* branch = CurrentBranch()) {
    branch->InitViewInfo(ALayoutInfo, AParams);
  }
}

}  // namespace formulant
