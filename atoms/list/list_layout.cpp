// Row layout of an atom list: lines and their entries, the placing of one line with TeX's
// inter-atom spacing and italic correction, the stretching of matched delimiters, and the
// list's CalcBaseLayout that ties measuring, breaking and offsetting together.
#include "atoms/list/list_layout.h"

#include <algorithm>
#include <functional>

#include "atoms/list/bin_spacing.h"
#include "atoms/list/delimiter_pair.h"
#include "atoms/list/list_stops.h"
#include "atoms/list/overlay_spacing.h"
#include "atoms/core/math_atom.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/space/space.h"
#include "foundations/fonts/equation_manager.h"

namespace formulant {

bool IsNullDelimiter(const TMathAtom& AItem) {
  const auto* space = AsKind<TMathSpaceAtom>(&AItem);
  return space != nullptr && space->Size() == 0 && !space->HaveScripts() &&
         space->GetDelimiterClass() != TDelimiterClass::dcNotDefine;
}

int32_t ListItemsBeforeClosingNulls(const TMathAtomList& AList) {
  int32_t end = AList.Count();
  while (end > 1 && IsNullDelimiter(*AList.Item(end - 1))) --end;
  return end;
}

namespace {

// The number of items up to the last one before the null delimiters that end the row.
int32_t ItemsBeforeClosingNulls(const std::vector<TAtomInfo>& AItems) {
  int32_t end = static_cast<int32_t>(AItems.size());
  while (end > 1 && !AItems[end - 1].IsClone && IsNullDelimiter(*AItems[end - 1].Atom)) --end;
  return end;
}

bool IsSpaceAtom(const TMathAtom* AAtom) { return AAtom->GetAtomClass(0) == TMathAtomClass::macSpace; }

bool IsNonScriptStyle(TMathStyle AStyle) {
  return AStyle == TMathStyle::msDisplayStyle || AStyle == TMathStyle::msDisplayStyleCramped ||
         AStyle == TMathStyle::msTextStyle || AStyle == TMathStyle::msTextStyleCramped;
}

// The space in pixels between two neighbouring non-space atoms, the binary ones of the row
// that stand where no operand is on one side, and bare fence characters, spaced as ordinary
// ones.
int32_t InterAtomSpace(const TEquationLayoutInfo& ALayoutInfo, const TAtomInfo& ALeftEntry,
                       const TAtomInfo& ARightEntry, const TGlueCache* ACache) {
  TMathAtom* left = ALeftEntry.Atom;
  TMathAtom* right = ARightEntry.Atom;
  const TMathStyle style = std::max(left->GetStyle(), right->GetStyle());
  const TMathAtomClass leftClass =
      ACache ? ACache->SpacingClass(left, ALeftEntry.IsClone, 2) : SpacedEdgeClass(left->GetAtomClass(2));
  const TMathAtomClass rightClass =
      ACache ? ACache->SpacingClass(right, ARightEntry.IsClone, 1) : SpacedEdgeClass(right->GetAtomClass(1));
  const int32_t mu = InterAtomSpaceMu(leftClass, rightClass, style);
  if (mu == 0) return 0;
  // The left atom's font (as GetFontname), without copying its name.
  const TMathAtom* fontOwner = left->FontOwner();
  TEquationManager* manager =
      fontOwner ? ALayoutInfo.GetManager(fontOwner->Fontname()) : ALayoutInfo.GetEquationFontManager();
  if (!manager) return 0;
  TMathSizeEx sizeEx = left->GetAtomSizeEx();
  const TMathSize size =
      manager->GetMinMathSize(ALayoutInfo.SizeContext(), left->GetAtomSize(), left->GetAtomSizeEx(),
                              right->GetAtomSize(), right->GetAtomSizeEx(), sizeEx);
  return manager->GetMuSpace(ALayoutInfo.SizeContext(style, size, sizeEx), mu);
}

// Where in AOpens (the left delimiters still open, innermost last) the partner of the right
// delimiter AItems[ARight] stands; AOpens.size() for none. A delimiter that stretches with the
// row pairs only with one that does ("\left(" with "\right)" across a "\bigl(" or a letter set
// as a delimiter, which are closed with nothing), one of a size of its own only with one of its
// kind, and not across a stretching one.
size_t PartnerOpen(std::span<const std::unique_ptr<TMathAtom>> AItems, std::span<const size_t> AOpens, size_t ARight) {
  auto stretching = [&](size_t AIndex) { return StretchingSide(*AItems[AIndex]) != TDelimiterClass::dcNotDefine; };
  const bool kind = stretching(ARight);
  size_t k = AOpens.size();
  while (k > 0 && stretching(AOpens[k - 1]) != kind) --k;
  if (k == 0 || (!kind && k != AOpens.size())) return AOpens.size();
  return k - 1;
}

// For each item, whether it and the next one stand inside one pair of delimiters of which at
// least one is stretched to the content ("\left(" ... "\right)", not "\bigl(" ... "\bigr)"):
// from the left delimiter up to the item before the right one. The pairs are matched as the
// stretching matches them, a left delimiter without a right one pairs with nothing. AKinds:
// the items' stretch kinds before the stretching. Empty when the row holds no such pair.
std::vector<uint8_t> ItemsKeptWithNext(std::span<const std::unique_ptr<TMathAtom>> AItems,
                                       const std::vector<TStretchKind>& AKinds) {
  // Each pair adds one at its left delimiter and takes it back at its right one: an item is
  // kept with the next where the running sum is above 0. Marking each pair's items instead
  // would walk a nested pair's items once for every pair around it.
  std::vector<int32_t> pairsOver;
  std::vector<size_t> opens;
  for (size_t i = 0; i < AItems.size(); ++i) {
    const TDelimiterClass side = AItems[i]->GetDelimiterClass();
    if (side == TDelimiterClass::dcLeft) {
      opens.push_back(i);
    } else if (side == TDelimiterClass::dcRight && !opens.empty()) {
      const size_t at = PartnerOpen(AItems, opens, i);
      if (at == opens.size()) continue;
      const size_t k = opens[at];
      opens.resize(at);
      if (AKinds[k] == TStretchKind::skNone && AKinds[i] == TStretchKind::skNone) continue;
      if (pairsOver.empty()) pairsOver.assign(AItems.size() + 1, 0);
      ++pairsOver[k];
      --pairsOver[i];
    }
  }
  std::vector<uint8_t> keep;
  if (pairsOver.empty()) return keep;
  keep.assign(AItems.size(), 0);
  int32_t over = 0;
  for (size_t i = 0; i < AItems.size(); ++i) {
    over += pairsOver[i];
    keep[i] = over > 0 ? 1 : 0;
  }
  return keep;
}

}  // namespace

size_t TGlueCache::SlotOf(const TMathAtom* ALeft, const TMathAtom* ARight) const {
  const size_t mask = FSpaces.size() - 1;
  uint64_t h = reinterpret_cast<uintptr_t>(ALeft) * 0x9E3779B97F4A7C15ULL ^ reinterpret_cast<uintptr_t>(ARight);
  h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
  size_t slot = static_cast<size_t>(h ^ (h >> 32)) & mask;
  while (FSpaces[slot].Left && (FSpaces[slot].Left != ALeft || FSpaces[slot].Right != ARight)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void TGlueCache::SetOrdinaryBins(std::span<const std::unique_ptr<TMathAtom>> AItems) {
  FRow = AItems;
  FRowGathered = false;
  FOrdinaryBins.clear();
  FRelationOverlays.clear();
}

void TGlueCache::GatherRow() const {
  if (FRowGathered) return;
  FRowGathered = true;
  std::vector<size_t> overlays;
  CollectRelationOverlays(FRow, overlays);
  for (size_t k : overlays) FRelationOverlays.push_back(FRow[k].get());
  std::sort(FRelationOverlays.begin(), FRelationOverlays.end(), std::less<>());
  CollectBinsSpacedAsOrd(FRow, overlays, FOrdinaryBins);
  std::sort(FOrdinaryBins.begin(), FOrdinaryBins.end(), std::less<>());
}

bool TGlueCache::Find(const TMathAtom* ALeft, const TMathAtom* ARight, int32_t& ASpace) const {
  if (FSpaces.empty() || !ALeft) return false;
  const TSpace& entry = FSpaces[SlotOf(ALeft, ARight)];
  if (!entry.Left) return false;
  ASpace = entry.Space;
  return true;
}

void TGlueCache::Add(const TMathAtom* ALeft, const TMathAtom* ARight, int32_t ASpace) {
  if (!ALeft || !FKeepSpaces) return;
  if (2 * (FSpaceCount + 1) > FSpaces.size()) {
    std::vector<TSpace> old = std::move(FSpaces);
    FSpaces.assign(std::max<size_t>(16, 2 * old.size()), TSpace{});
    for (const TSpace& entry : old) {
      if (entry.Left) FSpaces[SlotOf(entry.Left, entry.Right)] = entry;
    }
  }
  TSpace& entry = FSpaces[SlotOf(ALeft, ARight)];
  if (!entry.Left) ++FSpaceCount;
  entry = {ALeft, ARight, ASpace};
}

int32_t InterAtomSpaceMu(TMathAtomClass ALeft, TMathAtomClass ARight, TMathStyle AStyle) {
  const TInterAtomSpace entry = InterAtomSpaceEntry(ALeft, ARight);
  if (entry.NonScriptOnly && !IsNonScriptStyle(AStyle)) return 0;
  return entry.Mu;
}

// ---- TLineInfo ----

void TLineInfo::AddAtom(TMathAtom* AAtom, bool AIsClone, const TLayoutData& ALayout) {
  LineAtoms.push_back({AAtom, AIsClone, ALayout, 0});
}

void TLineInfo::InsertAtom(int32_t AIndex, TMathAtom* AAtom, const TLayoutData& ALayout, bool AIsClone) {
  AIndex = std::clamp(AIndex, 0, Count());
  LineAtoms.insert(LineAtoms.begin() + AIndex, TAtomInfo{AAtom, AIsClone, ALayout, 0});
}

void TLineInfo::SetShift(int32_t AIndex, int32_t AShift) {
  if (AIndex >= 0 && AIndex < Count()) LineAtoms[AIndex].Shift = AShift;
}

void TLineInfo::OffsetAtoms() {
  for (const TAtomInfo& entry : LineAtoms) entry.Atom->GetViewInfo()->Offset(entry.Shift + OffsetX, OffsetY);
}

void TLineInfo::RemoveItalicCorrection() {
  if (LineLayout.ItalicCorrection <= 0) return;
  LineLayout.Width += LineLayout.ItalicCorrection;
  LineLayout.ItalicCorrection = 0;
}

int32_t TLineInfo::CalculateBreaks() const {
  int32_t count = 0;
  for (const TAtomInfo& entry : LineAtoms)
    if (entry.Atom->IsBreakAlignOperator()) ++count;
  return count;
}

int32_t TLineInfo::FindBreakShift(int32_t ABreakAlignAt) const {
  if (ABreakAlignAt <= 0) return 0;
  int32_t n = 0;
  for (const TAtomInfo& entry : LineAtoms)
    if (entry.Atom->IsBreakAlignOperator() && ++n == ABreakAlignAt) return entry.Shift;
  return 0;
}

int32_t TLineInfo::FindAtom(const TMathAtom* AAtom) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (LineAtoms[i].Atom == AAtom) return i;
  return -1;
}

namespace {

bool IsAtomOrClone(const TAtomInfo& AEntry, const TMathAtom* AAtom) {
  return AEntry.Atom == AAtom || (AEntry.IsClone && AEntry.Atom->GetOwner() == AAtom);
}

}  // namespace

int32_t TLineInfo::FindFirstAtomOrClone(const TMathAtom* AAtom) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (IsAtomOrClone(LineAtoms[i], AAtom)) return i;
  return -1;
}

int32_t TLineInfo::FindLastAtomOrClone(const TMathAtom* AAtom) const {
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (IsAtomOrClone(LineAtoms[i], AAtom)) return i;
  return -1;
}

TMathAtom* TLineInfo::GetFirstAtom() const {
  for (const TAtomInfo& entry : LineAtoms)
    if (!entry.IsClone) return entry.Atom;
  return nullptr;
}

TMathAtom* TLineInfo::GetLastAtom() const {
  for (auto it = LineAtoms.rbegin(); it != LineAtoms.rend(); ++it)
    if (!it->IsClone) return it->Atom;
  return nullptr;
}

TMathAtom* TLineInfo::GetEndingBreak() const {
  if (LineAtoms.empty()) return nullptr;
  const TAtomInfo& last = LineAtoms.back();
  return !last.IsClone && last.EndsLine ? last.Atom : nullptr;
}

int32_t TLineInfo::RightEnd(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return 0;
  return LineAtoms[AIndex].Shift + LineAtoms[AIndex].Layout.Width;
}

TRect TLineInfo::GetSelectionRect(int32_t AStartIndex, int32_t AEndIndex) const {
  TRect r;
  r.Left = OffsetX + (AStartIndex < 0 || AStartIndex >= Count() ? 0 : LineAtoms[AStartIndex].Shift);
  r.Right = OffsetX + (AEndIndex < 0 || AEndIndex >= Count() ? RightEnd(Count() - 1) : RightEnd(AEndIndex));
  r.Top = OffsetY - LineLayout.Height;
  r.Bottom = OffsetY + LineLayout.Depth;
  return r;
}

void TLineInfo::PlaceAtoms(const TEquationLayoutInfo& ALayoutInfo, TGlueCache* ACache, int32_t AStopBeyond) {
  const int32_t n = Count();
  PlacedCount = n;
  if (n == 0) {
    LineLayout = TLayoutData::Empty();
    return;
  }
  TLayoutData box;
  box.Height = LineAtoms[0].Layout.Height;
  box.Depth = LineAtoms[0].Layout.Depth;
  box.Width = LineAtoms[0].Layout.Width;
  // The italic correction of the last drawn item is the row's; null delimiters after it
  // neither take it nor keep it.
  const int32_t end = ItemsBeforeClosingNulls(LineAtoms);
  box.ItalicCorrection = LineAtoms[end - 1].Layout.ItalicCorrection;
  int32_t x = LineAtoms[0].Layout.Width;
  int32_t i = 1;
  while (i < n) {
    const TAtomInfo& previous = LineAtoms[i - 1];
    int32_t placed = i;
    if (IsSpaceAtom(previous.Atom)) {
      LineAtoms[i].Shift = x;
    } else {
      // The spaces between two operands come first; the glue between the operands follows.
      int32_t j = i;
      while (j < n && IsSpaceAtom(LineAtoms[j].Atom)) {
        LineAtoms[j].Shift = x;
        x += LineAtoms[j].Layout.Width;
        ++j;
      }
      if (j == n) break;
      int32_t glue = 0;
      if (!ACache || !ACache->Find(previous.Atom, LineAtoms[j].Atom, glue)) {
        glue = InterAtomSpace(ALayoutInfo, previous, LineAtoms[j], ACache);
        if (ACache) ACache->Add(previous.Atom, LineAtoms[j].Atom, glue);
      }
      x += glue;
      if (j < end && previous.Atom->GetVariant() == TMathVariant::mvItalic &&
          LineAtoms[j].Atom->GetVariant() != TMathVariant::mvItalic)
        x += previous.Layout.ItalicCorrection;
      LineAtoms[j].Shift = x;
      placed = j;
    }
    const TAtomInfo& entry = LineAtoms[placed];
    box.Height = std::max(box.Height, entry.Layout.Height);
    box.Depth = std::max(box.Depth, entry.Layout.Depth);
    x += entry.Layout.Width;
    box.Width = std::max(box.Width, x);
    i = placed + 1;
    if (x > AStopBeyond && i < n) {
      PlacedCount = i;
      break;
    }
  }
  box.Width = std::max(box.Width, x);
  LineLayout = box;
}

void TLineInfo::RecalcHeight() {
  LineLayout.Height = 0;
  LineLayout.Depth = 0;
  LineLayout.ItalicCorrection = 0;
  for (const TAtomInfo& entry : LineAtoms) {
    LineLayout.Height = std::max(LineLayout.Height, entry.Layout.Height);
    LineLayout.Depth = std::max(LineLayout.Depth, entry.Layout.Depth);
  }
  if (!LineAtoms.empty())
    LineLayout.ItalicCorrection = LineAtoms[ItemsBeforeClosingNulls(LineAtoms) - 1].Layout.ItalicCorrection;
}

// ---- TLines ----

TLineInfo* TLines::Add(std::unique_ptr<TLineInfo> ALine) {
  FItems.push_back(std::move(ALine));
  return FItems.back().get();
}

TLineInfo* TLines::Insert(int32_t AIndex, std::unique_ptr<TLineInfo> ALine) {
  AIndex = std::clamp(AIndex, 0, Count());
  return FItems.insert(FItems.begin() + AIndex, std::move(ALine))->get();
}

int32_t TLines::FindLine(const TMathAtom* AAtom, int32_t& AIndex) const {
  for (int32_t i = 0; i < Count(); ++i) {
    AIndex = FItems[i]->FindAtom(AAtom);
    if (AIndex >= 0) return i;
  }
  AIndex = -1;
  return -1;
}

int32_t TLines::FindFirstLine(const TMathAtom* AAtom, int32_t& AIndex) const {
  for (int32_t i = 0; i < Count(); ++i) {
    AIndex = FItems[i]->FindFirstAtomOrClone(AAtom);
    if (AIndex >= 0) return i;
  }
  AIndex = -1;
  return -1;
}

int32_t TLines::FindLastLine(const TMathAtom* AAtom, int32_t& AIndex) const {
  for (int32_t i = Count() - 1; i >= 0; --i) {
    AIndex = FItems[i]->FindLastAtomOrClone(AAtom);
    if (AIndex >= 0) return i;
  }
  AIndex = -1;
  return -1;
}

void TLines::SetOpenLine(std::unique_ptr<TLineInfo> ALine, const TMathAtom* ABreak) {
  FOpenLine = std::move(ALine);
  FOpenLineBreak = FOpenLine ? ABreak : nullptr;
}

int32_t TLines::FindLineBy(int32_t AY) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (FItems[i]->OffsetY + FItems[i]->LineLayout.Depth >= AY) return i;
  return Count() - 1;
}

// ---- TMathListViewInfo: layout ----

TMathListViewInfo::TMathListViewInfo(TMathAtom* AAtom) : TCustomMathViewInfo(AAtom) {}

TMathListViewInfo::~TMathListViewInfo() = default;

TMathAtomList* TMathListViewInfo::List() const { return static_cast<TMathAtomList*>(FAtom); }

void TMathListViewInfo::Clear() {
  TCustomMathViewInfo::Clear();
  FCloneList.clear();
  FStretchTargets.clear();
  for (const auto& item : List()->List()) item->GetViewInfo()->Clear();
  FLinesCount = 0;
  FOriginX = 0;
  FOriginY = 0;
}

void TMathListViewInfo::StretchDelimiters(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AItemWidth,
                                          std::vector<TLayoutData>& ABoxes, std::vector<TStretchKind>& AKinds) {
  const auto& items = List()->List();
  const size_t n = items.size();
  auto stretch = [&](size_t AIndex, const TLayoutData& ATarget) {
    ABoxes[AIndex] = items[AIndex]->GetViewInfo()->Stretch(ALayoutInfo, ATarget, AItemWidth);
    FStretchTargets[items[AIndex].get()] = ATarget;
    AKinds[AIndex] = TStretchKind::skNone;
  };
  auto grow = [](TLayoutData& AExtent, const TLayoutData& ABox) {
    AExtent.Height = std::max(AExtent.Height, ABox.Height);
    AExtent.Depth = std::max(AExtent.Depth, ABox.Depth);
  };
  // The pairs are matched in one walk: a right delimiter closes the last left one of its kind
  // still open (PartnerOpen), a right one with none open pairs with nothing, and a left one still
  // open at the end, or inside a pair that closes, pairs with the end of the row or of the pair. A pair gathers the height and depth of what it holds as the walk
  // passes, and once it is stretched hands its whole extent (delimiters included) to the pair
  // around it. Pairs are thus stretched from the inside out, and an outer pair sees the
  // stretched inner delimiters; each item is looked at once.
  struct TOpenPair {
    size_t Left;
    // Where the pair's own middle delimiters start in `middles`.
    size_t FirstMiddle;
    // The items between the delimiters, the pair's own middles left out.
    TLayoutData Items;
    // The pair's own middles as measured, before they stretch.
    TLayoutData Middles;
  };
  std::vector<TOpenPair> open;
  std::vector<size_t> lefts;  // the open pairs' left delimiters, as PartnerOpen takes them
  std::vector<size_t> middles;
  // Stretches the innermost open pair; ARight == n: it has no right delimiter.
  auto close = [&](size_t ARight) {
    const TOpenPair pair = open.back();
    open.pop_back();
    lefts.pop_back();
    TLayoutData content;
    grow(content, pair.Items);
    grow(content, pair.Middles);
    TLayoutData extent = pair.Items;
    // Each middle grows the content that the next one, and the delimiters, stretch to.
    for (size_t j = pair.FirstMiddle; j < middles.size(); ++j) {
      stretch(middles[j], content);
      grow(content, ABoxes[middles[j]]);
      grow(extent, ABoxes[middles[j]]);
    }
    middles.resize(pair.FirstMiddle);
    if (AKinds[pair.Left] != TStretchKind::skNone) stretch(pair.Left, content);
    grow(extent, ABoxes[pair.Left]);
    if (ARight < n) {
      if (AKinds[ARight] != TStretchKind::skNone) stretch(ARight, content);
      grow(extent, ABoxes[ARight]);
    }
    if (!open.empty()) grow(open.back().Items, extent);
  };
  for (size_t i = 0; i < n; ++i) {
    const TDelimiterClass side = items[i]->GetDelimiterClass();
    if (side == TDelimiterClass::dcLeft) {
      open.push_back({i, middles.size(), {}, {}});
      lefts.push_back(i);
    } else if (open.empty()) {
      continue;
    } else if (side == TDelimiterClass::dcRight) {
      const size_t at = PartnerOpen(items, lefts, i);
      if (at == open.size()) {
        grow(open.back().Items, ABoxes[i]);
        continue;
      }
      // The left ones inside the partner pair with nothing.
      while (open.size() > at + 1) close(n);
      close(i);
    } else if (AKinds[i] == TStretchKind::skMiddleDelimiter) {
      // A middle belongs to the innermost stretching pair: the fixed left ones inside it close.
      size_t stretching = open.size();
      while (stretching > 0 && StretchingSide(*items[open[stretching - 1].Left]) == TDelimiterClass::dcNotDefine)
        --stretching;
      if (stretching > 0)
        while (open.size() > stretching) close(n);
      middles.push_back(i);
      grow(open.back().Middles, ABoxes[i]);
    } else {
      grow(open.back().Items, ABoxes[i]);
    }
  }
  while (!open.empty()) close(n);
  // Big operators that stretch to what follows them, from the last.
  for (size_t i = n; i-- > 0;) {
    if (AKinds[i] != TStretchKind::skBigOperator) continue;
    stretch(i, i + 1 < n ? ABoxes[i + 1] : TLayoutData::Empty());
  }
}

std::unique_ptr<TLines> TMathListViewInfo::BuildLines(const TEquationLayoutInfo& ALayoutInfo,
                                                      const TLayoutWidth& AWidth, TLayoutData& ABox) {
  FCloneList.clear();
  FStretchTargets.clear();
  const TCustomEquationProperties* props = EffectiveProperties(ALayoutInfo);
  const bool mayWrap =
      AWidth.Wrap && props->GetEnableBreaks() && props->GetEnableAutoBreaks() && AWidth.MaxWidth != 0;
  FGlue.Clear(mayWrap);
  FGlue.SetOrdinaryBins(List()->List());
  FLinesCount = 0;
  auto lines = std::make_unique<TLines>();
  ABox = TLayoutData::Empty();
  const TLayoutWidth itemWidth{AWidth.MaxWidth, false};
  const auto& items = List()->List();
  const auto n = items.size();
  if (n == 0) {
    ABox = TCustomMathViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
    return lines;
  }

  std::vector<TLayoutData> boxes(n);
  std::vector<TStretchKind> kinds;  // filled once an item stretches
  for (size_t i = 0; i < n; ++i) {
    TCustomMathViewInfo* view = items[i]->GetViewInfo();
    boxes[i] = view->CalcLayout(ALayoutInfo, itemWidth);
    const TStretchKind kind = view->GetStretchKind();
    if (kind == TStretchKind::skNone) continue;
    if (kinds.empty()) kinds.assign(n, TStretchKind::skNone);
    kinds[i] = kind;
  }
  // Automatic wrapping never cuts a pair of stretched delimiters (only a row that stretches
  // has one).
  std::vector<uint8_t> keepWithNext;
  if (mayWrap && !kinds.empty()) keepWithNext = ItemsKeptWithNext(items, kinds);
  if (!kinds.empty()) StretchDelimiters(ALayoutInfo, itemWidth, boxes, kinds);

  lines = ManualBreaks(ALayoutInfo, itemWidth, boxes, keepWithNext);
  RoomForEmptyLines(ALayoutInfo, *lines);
  ABox = StackLines(ALayoutInfo, *lines, false);

  if (mayWrap && ABox.Width > AWidth.MaxWidth) {
    AutoWrap(ALayoutInfo, itemWidth, *lines, AWidth.MaxWidth);
    ABox = StackLines(ALayoutInfo, *lines, true);
  }
  if (lines->Count() > 1) AlignLines(ALayoutInfo, *lines, ABox, AWidth.MaxWidth);
  PlaceOpenLine(ALayoutInfo, *lines, ABox, AWidth.MaxWidth);
  RoomForOpenLine(ALayoutInfo, *lines, ABox);
  if (ALayoutInfo.Properties && ALayoutInfo.Properties->IsShowNPSymbol(TMathNonPrintingSymbol::mpsAlignPoint)) {
    for (const auto& line : lines->Items())
      if (line->SetAlignPoint()) break;
  }
  return lines;
}

TLayoutData TMathListViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  TLayoutData box;
  std::unique_ptr<TLines> lines = BuildLines(ALayoutInfo, AWidth, box);
  for (const auto& line : lines->Items()) line->OffsetAtoms();
  FLinesCount = lines->Count();
  if (ALayoutInfo.EditProperties) List()->GetListEditInfo()->SetLines(std::move(lines));
  return box;
}

}  // namespace formulant
