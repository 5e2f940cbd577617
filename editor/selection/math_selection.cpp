/*
 * Keeps the anchor and the moving end as numbers and translates them to and from stops through the
 * root list's edit info. Setters that receive stops work out the numbers and keep the stops as
 * cache; setters that receive numbers empty the cache, and ToPosition resolves a stop when it is
 * first asked for. FCache records which cached values match the current numbers, so each change of
 * FStart or FEnd must also update it.
 */
#include "editor/selection/math_selection.h"

#include <algorithm>

#include "atoms/list/list_stops.h"
#include "editor/selection/selection_atoms.h"

namespace formulant {

using selection_atoms::ItemAt;

TMathSelection::TMathSelection(TMathDocument* ADocument, int32_t AStart, int32_t AEnd)
    : FDocument(ADocument), FStart(AStart), FEnd(AEnd) {}

// Empties the cache even when both numbers stay the same, because the tree under them may have
// changed and equal numbers may now mean other stops.
void TMathSelection::SetNumbers(int32_t AStart, int32_t AEnd) {
  FStart = AStart;
  FEnd = AEnd;
  ResetCache();
}

// ---- data ----

void TMathSelection::Assign(const TMathSelection& ASource) { SetNumbers(ASource.FStart, ASource.FEnd); }

void TMathSelection::StoreData(TMathWriter& AWriter) const {
  AWriter.WriteInteger(FStart);
  AWriter.WriteInteger(FEnd);
}

void TMathSelection::LoadData(TMathReader& AReader) {
  // Both values are read before either is set, in the order StoreData writes them, so a read that
  // throws leaves the old selection whole.
  const int32_t start = AReader.ReadInteger();
  const int32_t end = AReader.ReadInteger();
  SetNumbers(start, end);
}

// Must count exactly the two integers StoreData writes.
size_t TMathSelection::SizeOfData() const { return SizeOfWriterInteger(FStart) + SizeOfWriterInteger(FEnd); }

// ---- the root numbering ----

TCustomMathEditInfo* TMathSelection::RootEditInfo() { return FDocument->List().GetEditInfo(); }

// The floor of 1 keeps TotalStops() - 1, used as the last stop number, from going below 0.
int32_t TMathSelection::TotalStops() { return std::max(1, FDocument->List().GetListEditInfo()->GetTotalStopsCount()); }

int32_t TMathSelection::StopValue(const TStopProperties& AStop) { return RootEditInfo()->GetStopValue(AStop); }

TStopProperties TMathSelection::StopOf(int32_t ANumber) {
  TStopProperties stop = RootEditInfo()->GetStopProperties(ANumber);
  stop.Normalize();
  return stop;
}

// ---- resolving ----

TStopProperties TMathSelection::ToPosition(bool AStart, bool ANormalize) {
  // With FStart 7 and FEnd 3, a normalized request for the start flips to the end and yields the
  // stop of 3. Flag and slot belong to FStart or FEnd, not to the lower or higher number, so both
  // modes share one cache.
  const bool start = ANormalize && FStart > FEnd ? !AStart : AStart;
  const TMathSelectionProperty flag = start ? TMathSelectionProperty::mscStart : TMathSelectionProperty::mscEnd;
  TStopProperties& slot = start ? FCacheStart : FCacheEnd;
  if (!FCache.Contains(flag)) {
    slot = StopOf(start ? FStart : FEnd);
    FCache.Include(flag);
  }
  // The slot may hold a stop just as a caller passed it to a setter, so the returned copy is
  // normalized here.
  TStopProperties stop = slot;
  stop.Normalize();
  return stop;
}

TSelectionProperties TMathSelection::GetSelectionProperties() {
  if (FCache.Contains(TMathSelectionProperty::mscSelection)) return FCacheSelection;
  if (!IsSelection()) return {};
  // Normalized order lets a selection dragged backwards give the same result as a forward one. A
  // bare caret returned above without caching anything.
  FCacheSelection = CalcSelectionProperties(ToPosition(true, true), ToPosition(false, true));
  FCache.Include(TMathSelectionProperty::mscSelection);
  return FCacheSelection;
}

// ---- setting ----

bool TMathSelection::PlaceNumbers(int32_t AStart, int32_t AEnd) {
  const bool changed = AStart != FStart || AEnd != FEnd;
  SetNumbers(AStart, AEnd);
  return changed;
}

bool TMathSelection::PlaceStops(int32_t AStart, const TStopProperties& AStartStop, int32_t AEnd,
                                const TStopProperties& AEndStop) {
  const bool changed = AStart != FStart || AEnd != FEnd;
  FStart = AStart;
  FEnd = AEnd;
  FCacheStart = AStartStop;
  FCacheEnd = AEndStop;
  // Clearing first also drops mscSelection, which described the previous pair of stops.
  FCache = {};
  FCache.Include(TMathSelectionProperty::mscStart);
  FCache.Include(TMathSelectionProperty::mscEnd);
  return changed;
}

bool TMathSelection::PlaceEnd(int32_t ANumber, const TStopProperties& AStop) {
  // The anchor is taken without normalizing: it must remain FStart even when the moving end lies
  // before it.
  return PlaceStops(FStart, ToPosition(true, false), ANumber, AStop);
}

bool TMathSelection::SetPosition(const TStopProperties& AProperties) {
  return SetSelectionPos(AProperties, AProperties);
}

bool TMathSelection::SetNextPosition(const TStopProperties& AProperties) {
  // Clamped to the last stop: with 10 stops, a caret placed after stop 9 gets min(10, 9) = 9.
  const int32_t n = std::min(StopValue(AProperties) + 1, TotalStops() - 1);
  return PlaceNumbers(n, n);
}

bool TMathSelection::SetSelectionPos(const TStopProperties& AStartStop, const TStopProperties& AEndStop) {
  // Both numbers first: a stop the root cannot place leaves the selection as it was.
  const int32_t start = StopValue(AStartStop);
  const int32_t end = StopValue(AEndStop);
  return PlaceStops(start, AStartStop, end, AEndStop);
}

bool TMathSelection::SetSelectionEnd(const TStopProperties& AEndStop) {
  // Resolved before any member changes, so a stop that raises leaves the selection intact.
  const int32_t end = StopValue(AEndStop);
  const bool changed = end != FEnd;
  FEnd = end;
  FCacheEnd = AEndStop;
  // The anchor's cached stop goes too; ToPosition looks it up again from FStart when needed.
  FCache = {};
  FCache.Include(TMathSelectionProperty::mscEnd);
  return changed;
}

// False means either that nothing could be selected or that the numbers were already these, so
// callers can't tell the two apart from the result.
bool TMathSelection::SetSelectionProperties(const TSelectionProperties& ASelProp) {
  TMathAtom* atom = ASelProp.Atom;
  if (!atom) return false;
  using T = TStopType;
  switch (ASelProp.SelectionType) {
    case TSelectionType::stItemsInList: {
      TMathAtom* first = ItemAt(atom, ASelProp.StartIndex);
      TMathAtom* last = ItemAt(atom, ASelProp.EndIndex);
      if (!first || !last) return false;
      return SetSelectionPos({first, T::stBeforeItem, 0}, {last, T::stAfterItem, 0});
    }
    case TSelectionType::stCharsInBase: {
      TCustomMathEditInfo* info = atom->GetEditInfo();
      // Index 0 is the stop before the base, not an inside stop.
      const TStopProperties start = ASelProp.StartIndex > 0
                                        ? TStopProperties{atom, T::stInsideBase, ASelProp.StartIndex}
                                        : TStopProperties{atom, T::stBeforeBase, 0};
      // An end at GetBaseStops() becomes the stop after the base. With 5 base stops and inside
      // stops present, 2 to 5 runs from inside stop 2 to stAfterBase, while 0 to 3 runs from
      // stBeforeBase to inside stop 3. Without inside stops the end is always stAfterBase.
      const bool insideEnd = info->HasInsideStops() && ASelProp.EndIndex != info->GetBaseStops();
      const TStopProperties end = insideEnd ? TStopProperties{atom, T::stInsideBase, ASelProp.EndIndex}
                                            : TStopProperties{atom, T::stAfterBase, 0};
      return SetSelectionPos(start, end);
    }
    case TSelectionType::stBase:
      return SetSelectionPos({atom, T::stBeforeBase, 0}, {atom, T::stAfterBase, 0});
    case TSelectionType::stItem:
      return SetSelectionPos({atom, T::stBeforeItem, 0}, {atom, T::stAfterItem, 0});
    case TSelectionType::stNone:
      break;
  }
  return false;
}

// With a single stop both numbers are 0, which leaves a caret and no selection.
bool TMathSelection::SelectAll() { return PlaceNumbers(0, TotalStops() - 1); }

}  // namespace formulant
