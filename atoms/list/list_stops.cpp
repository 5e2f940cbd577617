/*
 * Numbers the caret stops of an atom list, tells where a stop stands, and finds the stop nearest
 * to a point or reached by moving along or between lines. Numbering walks the items in order and
 * adds up their stop counts, so counting, number to stop and stop to number must keep the same
 * walk. Places come from the lines handed over after a layout; their offsets are relative to the
 * view info's origin, so a y is converted before a line is looked up. The open line is not among
 * the counted lines and is addressed as index Count(). Without several lines or an open line, the
 * questions mostly go to TCustomMathEditInfo.
 */
#include "atoms/list/list_stops.h"

#include <climits>
#include <cstdlib>

#include "atoms/core/math_atom.h"
#include "atoms/list/math_list.h"

namespace formulant {

TMathListEditInfo::TMathListEditInfo(TMathAtom* AAtom) : TCustomMathEditInfo(AAtom) {}

TMathListEditInfo::~TMathListEditInfo() = default;

TMathAtomList* TMathListEditInfo::List() const { return static_cast<TMathAtomList*>(FAtom); }

// Takes ownership and frees the lines held before, so line pointers given out by
// FindChildLineBreakInfo must not be kept beyond this call or Clear.
void TMathListEditInfo::SetLines(std::unique_ptr<TLines> ALines) { FLines = std::move(ALines); }

int32_t TMathListEditInfo::GetTotalStopsCount() const { return FStops + (FAfterItemStopInclude ? 0 : 1); }

void TMathListEditInfo::Clear() {
  TCustomMathEditInfo::Clear();
  // Every item must already have its edit info here; a nested list clears its own items in turn.
  for (const auto& item : List()->List()) item->GetEditInfo()->Clear();
  FLines.reset();
}

int32_t TMathListEditInfo::OriginY() const {
  return static_cast<const TMathListViewInfo*>(FAtom->GetViewInfo())->Origin().Y;
}

// Requires an open line, so callers test OpenLine() first. With the origin at (10, 40) and offsets
// (0, 25) the point is (10, 65).
TPoint TMathListEditInfo::OpenLinePoint() const {
  const TPoint origin = static_cast<const TMathListViewInfo*>(FAtom->GetViewInfo())->Origin();
  const TLineInfo* open = OpenLine();
  return {origin.X + open->OffsetX, origin.Y + open->OffsetY};
}

// Succeeds only for the break that ends its line, whose stop after it is shown at the start of the
// following line. On false APoint is left unchanged.
bool TMathListEditInfo::GetChildNextLinePoint(const TMathAtom* AChild, TPoint& APoint) const {
  if (GetChildOpenLinePoint(AChild, APoint)) return true;
  if (!SeveralLines() || !AChild) return false;
  int32_t entry = -1;
  const int32_t li = FLines->FindLine(AChild, entry);
  if (li < 0 || li + 1 >= FLines->Count() || FLines->Line(li)->GetEndingBreak() != AChild) return false;
  // A clone at the start of the next line is skipped; a line with no atom of its own gives no
  // point.
  TMathAtom* first = FLines->Line(li + 1)->GetFirstAtom();
  if (!first) return false;
  APoint = first->GetEditInfo()->GetStopPoint(TStopType::stBeforeItem, 0);
  return true;
}

bool TMathListEditInfo::GetChildOpenLinePoint(const TMathAtom* AChild, TPoint& APoint) const {
  if (!OpenLine() || FLines->OpenLineBreak() != AChild) return false;
  APoint = OpenLinePoint();
  return true;
}

// The ending break is an entry of the last line, yet the stop after it stands on the open line, so
// only AY tells the two apart. With three lines the open line is index 3; a child found on no line
// gives -1.
int32_t TMathListEditInfo::LineOf(const TMathAtom* AChild, int32_t AY) const {
  if (OpenLine() && (AChild == FLines->OpenLineBreak() || AChild == FAtom) && AY == OpenLinePoint().Y)
    return FLines->Count();
  int32_t entry = -1;
  return FLines->FindLine(AChild, entry);
}

bool OpenLinePointAfter(const TMathAtom* AAtom, TPoint& APoint) {
  if (!AAtom || !AAtom->IsInList()) return false;
  auto* list = static_cast<TMathAtomList*>(AAtom->GetOwner());
  return list->GetListEditInfo()->GetChildOpenLinePoint(AAtom, APoint);
}

bool NextLinePointAfter(const TMathAtom* AAtom, TPoint& APoint) {
  if (!AAtom || !AAtom->IsInList()) return false;
  auto* list = static_cast<TMathAtomList*>(AAtom->GetOwner());
  return list->GetListEditInfo()->GetChildNextLinePoint(AAtom, APoint);
}

bool IsOpenLineStop(const TStopProperties& AStop) {
  TMathAtom* atom = AStop.Atom;
  if (!atom) return false;
  // The end of a list's content is its after-base stop, and for the root also its after-item stop,
  // the same rule by which GetStopPoint chooses the open line.
  if (atom->IsAtomList() && (AStop.StopType == TStopType::stAfterBase ||
                             (AStop.StopType == TStopType::stAfterItem && !atom->GetOwner())))
    return static_cast<TMathAtomList*>(atom)->GetListEditInfo()->HasOpenLine();
  TPoint point;
  // For another atom the after-base stop counts as the after-item one only without scripts, since
  // scripts would stand between the two.
  return (AStop.StopType == TStopType::stAfterItem ||
          (AStop.StopType == TStopType::stAfterBase && !atom->HaveScripts())) &&
         OpenLinePointAfter(atom, point);
}

// ---- numbering ----

int32_t TMathListEditInfo::CalcBaseStops(bool, const TCustomEquationProperties*) {
  const auto& items = List()->List();
  // A list as first item gets one extra stop in front, so that the caret can stand before the
  // outer content as well as inside the inner list. With that list having 3 stops, a second item
  // 2, and this list nested without scripts, the count is 1 + 3 + 2 + 1 = 7.
  int32_t count = !items.empty() && items.front()->IsAtomList() ? 1 : 0;
  for (const auto& item : items) count += item->GetEditInfo()->Stops();
  if (FAtom->IsInList() && !FAtom->HaveScripts()) ++count;
  return count;
}

// The inverse of GetBaseStopValue. In the example of 7 stops, 0 is before the base, 1 to 3 are the
// inner list's 0 to 2, 4 and 5 the second item's 0 and 1, and 6 falls through to after the base,
// as does any larger value. A negative value gives a stop without an atom.
TStopProperties TMathListEditInfo::GetBaseStopProperties(int32_t AValue) {
  if (AValue < 0) return {nullptr, TStopType::stBeforeItem, 0};
  const auto& items = List()->List();
  if (items.empty()) return {FAtom, TStopType::stBeforeBase, 0};
  if (items.front()->IsAtomList()) {
    if (AValue == 0) return {FAtom, TStopType::stBeforeBase, 0};
    --AValue;
  }
  for (const auto& item : items) {
    TCustomMathEditInfo* info = item->GetEditInfo();
    if (AValue < info->Stops()) return info->GetStopProperties(AValue);
    AValue -= info->Stops();
  }
  return {FAtom, TStopType::stAfterBase, 0};
}

int32_t TMathListEditInfo::GetBaseStopValue(const TStopProperties& AStop) {
  if (AStop.Atom == FAtom && AStop.StartBase()) return 0;
  const auto& items = List()->List();
  int32_t n = !items.empty() && items.front()->IsAtomList() ? 1 : 0;
  for (const auto& item : items) {
    TCustomMathEditInfo* info = item->GetEditInfo();
    // The item that accepts the atom numbers the stop in its own range, and n shifts it past the
    // items before. A stop that no item accepts, such as the list's after-base stop, gets the
    // number following the last item's.
    if (item->IsOwner(AStop.Atom)) return n + info->GetStopValue(AStop);
    n += info->Stops();
  }
  return n;
}

// ---- places ----

TPoint TMathListEditInfo::GetStopPoint(TStopType AStopType, int32_t AIndex) {
  // The end of the content (for the root also the stop after it) is where typing goes on: on
  // the open line when a break ends the last line.
  const bool contentEnd =
      AStopType == TStopType::stAfterBase || (AStopType == TStopType::stAfterItem && !FAtom->GetOwner());
  if (contentEnd && OpenLine()) return OpenLinePoint();
  // With scripts on the list, its after-item stop lies beyond them and not at the end of the last
  // line, so it is left to the base.
  const bool afterList =
      AStopType == TStopType::stAfterBase || (AStopType == TStopType::stAfterItem && !FAtom->HaveScripts());
  if (SeveralLines() && afterList) {
    const TLineInfo* last = FLines->Line(FLines->Count() - 1);
    if (!last->LineAtoms.empty()) {
      const TAtomInfo& entry = last->LineAtoms.back();
      // A clone is owned by the operator it copies, so the place is asked of that operator's edit
      // info.
      TMathAtom* atom = entry.IsClone ? entry.Atom->GetOwner() : entry.Atom;
      // The rule of the base, also for kinds that answer their after stop otherwise.
      return atom->GetEditInfo()->TCustomMathEditInfo::GetStopPoint(TStopType::stAfterItem, 0);
    }
  }
  return TCustomMathEditInfo::GetStopPoint(AStopType, AIndex);
}

void TMathListEditInfo::GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance,
                                       bool AIncludeAfterItem, bool AWithScripts, bool AIntoChildren) {
  TNearestStopChoice nearest(AStop, ADistance);
  auto offer = [&](const TStopProperties& AStopCandidate, int32_t ADist) { nearest.Offer(AStopCandidate, ADist); };
  const TMathAtom* openLineBreak = OpenLine() ? FLines->OpenLineBreak() : nullptr;
  // The break that ends the line the point is on: the stop after it stands on the next line.
  const TMathAtom* endingBreak = nullptr;
  auto offerItem = [&](TMathAtom* AItem) {
    if (AIntoChildren) {
      TStopProperties stop;
      int32_t distance = 0;
      // The lambda reads endingBreak by reference, so it must be set before a line's entries are
      // offered; for that break the after-item stop is left out.
      AItem->GetEditInfo()->GetNearestStop(AX, AY, stop, distance, AItem != endingBreak, true, AIntoChildren);
      if (stop.Atom) offer(stop, distance);
    } else {
      offer({AItem, TStopType::stBeforeItem, 0},
            std::abs(AX - AItem->GetEditInfo()->GetStopX(TStopType::stBeforeItem, 0)));
    }
  };

  if (!SeveralLines() && !openLineBreak) {
    TCustomMathEditInfo::GetNearestStop(AX, AY, AStop, ADistance, AIncludeAfterItem, AWithScripts, AIntoChildren);
    // The base wrote its answer directly into AStop and ADistance, so the choice has to be told
    // whether there is already a stop for the items to compete with.
    nearest.SetFound(AStop.Atom != nullptr);
    for (const auto& item : List()->List()) offerItem(item.get());
    return;
  }

  const int32_t li = FLines->FindLineBy(AY - OriginY());
  const TLineInfo* line = FLines->Line(li);
  // FindLineBy gives the last line for any point further down, so the depth is checked again. With
  // the last baseline at 30 and depth 5, a relative y of 36 belongs to the open line and 35 still
  // to the last line.
  if (openLineBreak && li == FLines->Count() - 1 && AY - OriginY() > line->OffsetY + line->LineLayout.Depth) {
    // Below the last line: the open line, whose only stop is the end of the content.
    offer({FAtom, TStopType::stAfterBase, 0}, std::abs(AX - OpenLinePoint().X));
    return;
  }
  if (line->LineAtoms.empty()) {
    TCustomMathEditInfo::GetNearestStop(AX, AY, AStop, ADistance, AIncludeAfterItem, AWithScripts, AIntoChildren);
    return;
  }
  // The list's own start is offered on the first line only and its end on the last only; with an
  // open line the end belongs there instead.
  if (li == 0) offer({FAtom, TStopType::stBeforeBase, 0}, std::abs(AX - GetStopX(TStopType::stBeforeBase, 0)));
  else if (li == FLines->Count() - 1 && !openLineBreak)
    offer({FAtom, TStopType::stAfterBase, 0}, std::abs(AX - GetStopX(TStopType::stAfterBase, 0)));
  endingBreak = line->GetEndingBreak();
  if (TMathAtom* last = line->GetLastAtom()) {
    // After the line's last atom, at the line's end; a line that ends in a break ends before
    // it (the items offer that stop).
    if (last != endingBreak)
      offer({last, TStopType::stAfterItem, 0}, std::abs(AX - last->GetEditInfo()->GetStopX(TStopType::stAfterItem, 0)));
  } else if (!nearest.Found()) {
    // The line holds only clones and neither end of the list was offered: a null atom tells the
    // caller that there is no stop here.
    AStop = {};
    ADistance = INT_MAX;
    return;
  }
  for (const TAtomInfo& entry : line->LineAtoms)
    if (!entry.IsClone) offerItem(entry.Atom);
}

// ---- lines ----

bool TMathListEditInfo::GetChildStopToLine(bool AStart, TMathAtom* AChild, TStopProperties& AStop) {
  // The base's answer is the fallback whenever the child is on no line or its line holds only
  // clones.
  const bool result = TCustomMathEditInfo::GetChildStopToLine(AStart, AChild, AStop);
  // A single line before an open line is one of the list's lines all the same.
  if (!SeveralLines() && !OpenLine()) return result;
  int32_t entry = -1;
  const int32_t li = FLines->FindLine(AChild, entry);
  if (li < 0) return result;
  const TLineInfo* line = FLines->Line(li);
  TMathAtom* atom = AStart ? line->GetFirstAtom() : line->GetLastAtom();
  if (!atom) return result;
  if (!AStart && atom == line->GetEndingBreak()) {
    // The end of a line that ends in a break is before the break.
    AStop = {atom, TStopType::stBeforeItem, 0};
    return true;
  }
  AStop = {atom, AStart ? TStopType::stBeforeBase : TStopType::stAfterBase, 0};
  return true;
}

bool TMathListEditInfo::FindChildLineBreakInfo(TMathAtom* AChild, const TLineInfo*& AFirstLineInfo,
                                               const TLineInfo*& ALineBreakInfo) {
  if (!SeveralLines()) return false;
  int32_t entry = -1;
  const int32_t li = FLines->FindLine(AChild, entry);
  // Covers a child not found (-1) and the first line (0), which is the reference for the
  // alignment. The out parameters are set only on true, and the lines stay owned by this object.
  if (li <= 0 || !FLines->Line(li)->BreakAlignAtom) return false;
  AFirstLineInfo = FLines->Line(0);
  ALineBreakInfo = FLines->Line(li);
  return true;
}

bool TMathListEditInfo::GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild,
                                         int32_t AY) {
  const int32_t li = SeveralLines() || OpenLine() ? LineOf(AChild, AY) : -1;
  // The line above or below; a line that holds no stop of its own (only breaks whose marks
  // are hidden) is passed over.
  for (int32_t target = AUp ? li - 1 : li + 1; li >= 0 && target >= 0 && target <= FLines->Count();
       target += AUp ? -1 : 1) {
    if (target == FLines->Count()) {
      // Down from the last line: onto the open line, if there is one.
      if (!OpenLine()) break;
      AStop = {FAtom, TStopType::stAfterBase, 0};
      return true;
    }
    const TLineInfo* line = FLines->Line(target);
    const bool lastLine = target == FLines->Count() - 1 && !OpenLine();
    const TMathAtom* lastAtom = line->GetLastAtom();
    int32_t best = 0;
    TNearestStopChoice nearest(AStop, best);
    for (const TAtomInfo& e : line->LineAtoms) {
      if (e.IsClone) continue;
      TCustomMathEditInfo* info = e.Atom->GetEditInfo();
      // An item without stops cannot hold the caret; if a line has only such items, the loop goes
      // on to the next line in the same direction.
      if (info->Stops() == 0) continue;
      // The stop after a line's last atom is the one before the next line's first (or the
      // open line's).
      const bool includeAfter = lastLine || e.Atom != lastAtom;
      TStopProperties stop;
      int32_t distance = 0;
      info->GetNearestStop(AX, AY, stop, distance, includeAfter, true, true);
      if (!stop.Atom) continue;
      nearest.Offer(stop, distance);
    }
    if (nearest.Found()) return true;
  }
  return TCustomMathEditInfo::GetChildStopVert(AUp, AX, AStop, AChild, AY);
}

void TMathListEditInfo::GetChildLineInfo(TMathAtom* AChild, int32_t& AOffsetY, TLayoutData& ALayout) {
  if (SeveralLines()) {
    int32_t entry = -1;
    // A child on no line is answered with the first line.
    int32_t li = FLines->FindLine(AChild, entry);
    if (li < 0) li = 0;
    const TLineInfo* line = FLines->Line(li);
    ALayout = line->LineLayout;
    AOffsetY = OriginY() + line->OffsetY;
    return;
  }
  // A nested list of one line stands on its owner's line, so the question climbs until a list with
  // several lines or the root answers.
  if (TMathAtom* owner = FAtom->GetOwner()) {
    owner->GetEditInfo()->GetChildLineInfo(FAtom, AOffsetY, ALayout);
    return;
  }
  const TCustomMathViewInfo* view = FAtom->GetViewInfo();
  ALayout = view->LayoutData();
  AOffsetY = view->GetPosition().Y;
}

}  // namespace formulant
