/*
 * Builds the drawing records of a fence, fits them to its items and places everything along one
 * baseline. Initialize makes the records at natural size; CalcBaseLayout then measures the items,
 * lets SizeRecords fit the records to their height and depth, and walks from left to right fixing
 * each x. DrawBase and BaseAppendSVG only read the records and offsets left behind, so a layout
 * has to come before them. The view info owns the records, and both Initialize and Clear drop
 * them.
 */
#include "atoms/kinds/fenced/fenced_layout.h"

#include <algorithm>

#include "atoms/core/container_layout.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/list/fence_spacing.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"
#include "foundations/writers/svg_writer.h"

namespace formulant {

namespace {

// The display and text styles, plain or cramped.
bool IsTextOrDisplay(TMathStyle AStyle) { return static_cast<int>(AStyle) < 4; }

// Takes over height and depth only: the width is summed separately in CalcBaseLayout's running x.
// A missing record leaves the box as it is.
void GrowBox(TLayoutData& ABox, const TMathDrawInfo* ARecord) {
  if (!ARecord) return;
  const TLayoutData L = ARecord->GetLayout();
  ABox.Height = std::max(ABox.Height, L.Height);
  ABox.Depth = std::max(ABox.Depth, L.Depth);
}

}  // namespace

// ---- atom hooks ----

std::unique_ptr<TCustomMathViewInfo> TMathFencedAtom::CreateViewInfo() {
  return std::make_unique<TMathFencedViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathFencedAtom::CreateEditInfo() {
  return std::make_unique<TMathFencedEditInfo>(this);
}

// ---- view info ----

TMathFencedAtom* TMathFencedViewInfo::Fence() const { return static_cast<TMathFencedAtom*>(FAtom); }

// The last entry serves all the gaps beyond the list: with two separators and five items, gaps 0
// to 3 get entries 0, 1, 1, 1. The entry found may itself be null, which callers treat as a gap
// without a separator.
TMathDrawInfo* TMathFencedViewInfo::GetSepDrawInfo(int32_t AIndex) const {
  if (FSepDrawInfos.empty()) return nullptr;
  if (AIndex >= 0 && static_cast<size_t>(AIndex) < FSepDrawInfos.size()) return FSepDrawInfos[AIndex].get();
  return FSepDrawInfos.back().get();
}

void TMathFencedViewInfo::FreeRecords() {
  FLeftDrawInfo.reset();
  FRightDrawInfo.reset();
  FSepDrawInfos.clear();
}

// Records from an earlier layout are freed first, as the separators are appended to their list and
// would otherwise pile up.
void TMathFencedViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathViewInfo::Initialize(ALayoutInfo, AParams);
  FreeRecords();
  TMathFencedAtom* fence = Fence();
  TEquationManager* manager = GetManager(ALayoutInfo);
  auto record = [&](uint32_t ACode) -> std::unique_ptr<TMathDrawInfo> {
    // Code 0 stands for no character. For a separator the null is still pushed, so that later
    // entries keep the index of their gap.
    if (ACode == 0) return nullptr;
    return TMathDrawInfo::CreateInfoByChar(ACode, AParams.IsAccent, FAtom->GetStyle(), FAtom->GetAtomSize(),
                                           FAtom->GetAtomSizeEx(), ALayoutInfo, manager);
  };
  FLeftDrawInfo = record(fence->LeftDelimiter());
  FRightDrawInfo = record(fence->RightDelimiter());
  // With fewer than two items there is no gap to fill, so no separator records are made.
  if (!fence->Separators().empty() && fence->Count() > 1)
    for (uint32_t separator : fence->Separators()) FSepDrawInfos.push_back(record(separator));
}

void TMathFencedViewInfo::Clear() {
  TCustomMathViewInfo::Clear();
  FreeRecords();
  FLeftOffsetX = 0;
  FRightOffsetX = 0;
  FSepOffsetX.clear();
}

TRect TMathFencedViewInfo::GetRect() const {
  return UniteChildBounds(TCustomMathViewInfo::GetRect());
}

// The outline facing a script is that of the delimiter on that side, or of the edge item where the
// delimiter is missing. An empty list or a missing edge item gives 0.
int32_t TMathFencedViewInfo::GetKernHeight(int32_t AHeight, TMathKernArea AArea,
                                           const TEquationLayoutInfo& ALayoutInfo) const {
  const bool right = AArea == TMathKernArea::mkaTopRight || AArea == TMathKernArea::mkaBottomRight;
  const TMathDrawInfo* record = right ? FRightDrawInfo.get() : FLeftDrawInfo.get();
  if (record)
    return record->GetKernHeight(AHeight, AArea, FAtom->GetStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(),
                                 ALayoutInfo, GetManager(ALayoutInfo));
  const auto& list = Fence()->List();
  if (list.empty()) return 0;
  TMathAtom* item = right ? list.back().get() : list.front().get();
  return item ? item->GetViewInfo()->GetOuterKernHeight(AHeight, AArea, ALayoutInfo) : 0;
}

void TMathFencedViewInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  ALeft = 0;
  ARight = 0;
  // A side without a delimiter has the bearing of the content's item at that edge.
  const auto& list = Fence()->List();
  // An edge item is looked up only where its delimiter is missing; otherwise it is passed on as
  // null and the record supplies the bearing below.
  const TCustomMathViewInfo* first =
      FLeftDrawInfo || list.empty() || !list.front() ? nullptr : list.front()->GetViewInfo();
  const TCustomMathViewInfo* last = FRightDrawInfo || list.empty() || !list.back() ? nullptr : list.back()->GetViewInfo();
  // This has to run before the records are asked, since their values replace what it leaves on
  // their own sides.
  EdgeSpaces(first, last, ALeft, ARight);
  // Takes the inner bearing of each delimiter, which faces the content and plays no part in the
  // fence's outer spacing.
  int32_t unused = 0;
  if (FLeftDrawInfo) FLeftDrawInfo->GetSpaces(ALeft, unused);
  if (FRightDrawInfo) FRightDrawInfo->GetSpaces(unused, ARight);
}

int32_t TMathFencedViewInfo::Space(const TEquationLayoutInfo& ALayoutInfo, TMathAtomClass ALeft,
                                   TMathAtomClass ARight) const {
  // The class pair and the style decide the space in mu; pixels come from the manager, without
  // which the space is 0.
  const int32_t mu = CellBoundarySpaceMu(ALeft, ARight, IsTextOrDisplay(FAtom->GetStyle()));
  if (mu == 0) return 0;
  TEquationManager* manager = GetManager(ALayoutInfo);
  if (!manager) return 0;
  return manager->GetMuSpace(SizeContext(ALayoutInfo), mu);
}

void TMathFencedViewInfo::SizeRecords(const TEquationLayoutInfo& ALayoutInfo, int32_t H, int32_t D, int32_t a) {
  TMathFencedAtom* fence = Fence();
  TEquationManager* manager = GetManager(ALayoutInfo);
  const TMathStyle style = FAtom->GetStyle();
  const TMathSize size = FAtom->GetAtomSize();
  const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
  // Holds the addresses of the owning pointers, because a stretch may put another record in place
  // of the old one. FSepDrawInfos must not grow or shrink while this list is in use. A separator
  // shared by several gaps is stretched once.
  std::vector<std::unique_ptr<TMathDrawInfo>*> records{&FLeftDrawInfo, &FRightDrawInfo};
  for (auto& separator : FSepDrawInfos) records.push_back(&separator);
  // IsCharBase answers with this flag. It starts true if at least one outer delimiter exists, and
  // any stretch that changes a height, a separator's included, turns it false.
  FNaturalDelimiters = FLeftDrawInfo || FRightDrawInfo;
  auto stretch = [&](std::unique_ptr<TMathDrawInfo>& ARecord, int32_t ASize, int32_t ADepth) {
    const int32_t natural = ARecord->GetHeight();
    VertStretchDrawInfo(ASize, ADepth, style, size, sizeEx, ALayoutInfo, manager, ARecord, TVertStretchFit::vsfEnclose);
    if (!ARecord || ARecord->GetHeight() != natural) FNaturalDelimiters = false;
  };

  switch (fence->DelimiterSize()) {
    case TDelimiterSizeType::dstCustomSize: {
      // The normal size means the records stay as Initialize made them.
      if (fence->CustomSize() == TOperatorSize::osNormal) return;
      int32_t S = 0;
      if (fence->CustomSize() == TOperatorSize::osCustom) {
        S = container::ClampLength(fence->CustomSizeEx().Size(ALayoutInfo, manager, style, size, sizeEx));
      } else if (manager) {
        S = ScaleByOperatorSize(fence->CustomSize(),
                                manager->GetPixelsPerEm(ALayoutInfo.SizeContext(style, size, sizeEx)));
      }
      // A depth of S/2 - a centres the record on the axis: with S = 1000 and a = 250 it reaches
      // 250 below the baseline and 750 above, which is 500 either way from the axis.
      for (auto* record : records)
        if (*record && (*record)->CanVertStretch()) stretch(*record, S, Div(S, 2) - a);
      return;
    }
    case TDelimiterSizeType::dstStretch: {
      // Symmetric about the axis: twice the larger reach of the content from it.
      const int32_t T = 2 * std::max(D + a, H - a);
      // With H = 900, D = 300 and a = 250 the reaches are 550 below the axis and 650 above, so T =
      // 1300 and the depth is 650 - 250 = 400. Records already as tall as T keep their size, and
      // with it the natural flag.
      for (auto* record : records)
        if (*record && (*record)->GetHeight() < T && (*record)->CanVertStretch()) stretch(*record, T, Div(T, 2) - a);
      return;
    }
    case TDelimiterSizeType::dstMatch: {
      // Content no taller in total than the axis height leaves the delimiters natural.
      if (H + D <= a) return;
      for (auto* record : records) {
        if (!*record) continue;
        // Here the target is the content's own extent, not one balanced about the axis. The glyph
        // test comes after the stretch because the record may have changed type. With H = 900, D =
        // 300 and a = 250 the glyph moves by 600 - 300 - 250 = 50.
        stretch(*record, H + D, D);
        // A single glyph is raised from the axis to the middle of the content.
        if (auto* glyph = dynamic_cast<TGlyphDrawInfo*>(record->get())) glyph->SetOffsetY(Div(H + D, 2) - D - a);
      }
      return;
    }
    default:
      return;
  }
}

TLayoutData TMathFencedViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  TMathFencedAtom* fence = Fence();
  const auto& list = fence->List();
  const int32_t count = static_cast<int32_t>(list.size());
  const int32_t a = GetMathConst(ALayoutInfo, TMathConst::mcAxisHeight);
  TLayoutData box = TLayoutData::Empty();

  std::vector<TLayoutData> boxes(count);
  for (int32_t i = 0; i < count; ++i) {
    if (list[i]) boxes[i] = list[i]->GetViewInfo()->CalcLayout(ALayoutInfo, AWidth);
    box.Height = std::max(box.Height, boxes[i].Height);
    box.Depth = std::max(box.Depth, boxes[i].Depth);
  }
  // Runs while the box still holds the items alone; growing it by the records first would make
  // them chase their own size.
  SizeRecords(ALayoutInfo, box.Height, box.Depth, a);

  const TMathAtomClass sepClass = fence->SeparatorClass();
  const int32_t G = Space(ALayoutInfo, sepClass, sepClass);
  FLeftOffsetX = 0;
  int32_t x = 0;
  if (FLeftDrawInfo) {
    GrowBox(box, FLeftDrawInfo.get());
    // The first item follows the left delimiter directly; no class space is added here, unlike
    // before the right delimiter.
    x = FLeftDrawInfo->GetLayout().Width;
  }
  FSepOffsetX.assign(count > 0 ? count - 1 : 0, 0);
  // An item's edge: a bare fence character among the items is an ordinary symbol; the
  // separators keep their class.
  auto edge = [](const TMathAtom* AItem, int ASide) { return SpacedEdgeClass(AItem->GetAtomClass(ASide)); };
  // With a left delimiter 200 wide, items of 400 and 300, a separator of 100 and spaces of 0 and
  // 50, the first item lands at 200, the separator at 600 and the second item at 750, leaving x at
  // 1050.
  for (int32_t i = 0; i < count; ++i) {
    TMathAtom* item = list[i].get();
    container::OffsetPart(item, x, 0);
    x += boxes[i].Width;
    if (i == count - 1) break;
    TMathAtom* next = list[i + 1].get();
    if (TMathDrawInfo* separator = GetSepDrawInfo(i)) {
      GrowBox(box, separator);
      x += item ? Space(ALayoutInfo, edge(item, 2), sepClass) : G;
      FSepOffsetX[i] = x;
      x += separator->GetLayout().Width;
      x += next ? Space(ALayoutInfo, sepClass, edge(next, 1)) : G;
    } else {
      // Without a separator the two items face each other, so their own edge classes set the
      // space.
      x += item && next ? Space(ALayoutInfo, edge(item, 2), edge(next, 1)) : G;
    }
  }
  if (FRightDrawInfo) {
    // An empty fence gets no space here, so its right delimiter starts where the left one ends.
    if (count > 0)
      x += list.back() ? Space(ALayoutInfo, edge(list.back().get(), 2), TMathAtomClass::macClose) : G;
    FRightOffsetX = x;
    GrowBox(box, FRightDrawInfo.get());
    box.Width = x + FRightDrawInfo->GetLayout().Width;
  } else {
    FRightOffsetX = x;
    box.Width = x;
  }
  box.ItalicCorrection = 0;
  return box;
}

void TMathFencedViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                        TMathStringList& ADefs, std::u16string& AText) {
  // Items get the plain origin, while the records below add the fence's offset and their own.
  for (const auto& item : Fence()->List())
    if (item) item->GetViewInfo()->AppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  TEquationManager* manager = GetManager(ALayoutInfo);
  auto path = [&](TMathDrawInfo* ARecord, int32_t AOffsetX) {
    if (!ARecord) return;
    AppendFilledRecord(*ARecord, AX + FOffsetX + AOffsetX, AY + FOffsetY, ALayoutInfo, manager, FAtom->GetColor(), AText);
  };
  path(FLeftDrawInfo.get(), FLeftOffsetX);
  // Counts gaps, not records: a shared separator is written once for each gap it serves. Gaps
  // without a record are skipped, so their offset of 0 is never used.
  for (int32_t i = 0; i < static_cast<int32_t>(FSepOffsetX.size()); ++i) path(GetSepDrawInfo(i), FSepOffsetX[i]);
  path(FRightDrawInfo.get(), FRightOffsetX);
}

void TMathFencedViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                   bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  for (const auto& item : Fence()->List())
    if (item) item->GetViewInfo()->Draw(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  TEquationManager* manager = GetManager(ALayoutInfo);
  auto draw = [&](TMathDrawInfo* ARecord, int32_t AOffsetX) {
    if (ARecord)
      ARecord->Draw(AX + FOffsetX + AOffsetX, AY + FOffsetY, FAtom->GetStyle(), FAtom->GetAtomSize(),
                    FAtom->GetAtomSizeEx(), ALayoutInfo, manager);
  };
  draw(FLeftDrawInfo.get(), FLeftOffsetX);
  // Must pair gaps with records just as BaseAppendSVG does, or the screen and the SVG output would
  // differ.
  for (int32_t i = 0; i < static_cast<int32_t>(FSepOffsetX.size()); ++i) draw(GetSepDrawInfo(i), FSepOffsetX[i]);
  draw(FRightDrawInfo.get(), FRightOffsetX);
}

}  // namespace formulant
