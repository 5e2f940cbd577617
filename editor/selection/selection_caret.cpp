// Caret moves: by a stop, by a word, to the ends of the formula or of a line, up and down by
// a line or a page. Each leaves no selection.
#include <algorithm>

#include "atoms/list/list_stops.h"
#include "editor/selection/math_selection.h"
#include "editor/selection/selection_atoms.h"

namespace formulant {

using selection_atoms::IndexInOwner;
using selection_atoms::ItemAt;
using selection_atoms::ItemCount;

// Passing the same number as both ends leaves no selection. Moving right lands on its last stop,
// moving left on its first.
bool TMathSelection::CollapseSelection(bool ARight) {
  const int32_t n = ARight ? EndPointer() : StartPointer();
  return PlaceNumbers(n, n);
}

// With a selection the key only drops it and takes no step. Otherwise the number is clamped: with
// 5 stops and the caret on 4, a step right asks for 5 and stays on 4.
bool TMathSelection::MoveCaret(bool ARight) {
  if (IsSelection()) return CollapseSelection(ARight);
  const int32_t n = std::clamp(FEnd + (ARight ? 1 : -1), 0, TotalStops() - 1);
  return PlaceNumbers(n, n);
}

// AResult is written only when the answer is true. On false the callers choose for themselves:
// MoveCaretWord falls back to a single stop, while GetDeleteWordSelection gives up.
bool TMathSelection::FindWordStop(const TStopProperties& AStop, bool ARight, TStopProperties& AResult) {
  TMathAtom* atom = AStop.Atom;
  if (!atom) return false;
  using T = TStopType;
  const bool textBase = atom->GetEditInfo()->HasInsideStops();
  // A base text with inner stops counts as one word, so the jump goes to its far edge. From the
  // edge that already faces the direction, neither this case nor the next applies and the search
  // goes on among the list items.
  if (textBase && ARight && (AStop.StopType == T::stBeforeBase || AStop.StopType == T::stInsideBase)) {
    AResult = {atom, T::stAfterBase, 0};
    return true;
  }
  if (textBase && !ARight && (AStop.StopType == T::stInsideBase || AStop.StopType == T::stAfterBase)) {
    AResult = {atom, T::stBeforeBase, 0};
    return true;
  }
  const bool before = AStop.StartItem();
  if (!before && !AStop.EndItem()) return false;
  int32_t index = IndexInOwner(atom);
  if (index < 0) return false;
  TMathAtom* list = atom->GetOwner();
  const int32_t count = ItemCount(list);
  // The first item to test is the one the caret would cross: after item 2 going right it is item
  // 3, before item 2 going left it is item 1. In the other two cases it is the atom itself.
  if (ARight && !before) ++index;
  if (!ARight && before) --index;
  const int32_t step = ARight ? 1 : -1;
  int32_t last = -1;
  // The run stops at the first item that is no word part or has scripts. With word parts at 0 and
  // 1 and an operator at 2, going right from before item 0 ends with last = 1, and the result is
  // the stop before item 2. If the very first item fails, last stays -1 and there is no word stop.
  for (int32_t i = index; i >= 0 && i < count; i += step) {
    TMathAtom* item = ItemAt(list, i);
    if (!item->IsWordPart() || item->HaveScripts()) break;
    last = i;
  }
  if (last < 0) return false;
  if (ARight && last < count - 1) AResult = {ItemAt(list, last + 1), T::stBeforeItem, 0};
  else if (ARight) AResult = {ItemAt(list, last), T::stAfterItem, 0};
  else AResult = {ItemAt(list, last), T::stBeforeItem, 0};
  return true;
}

bool TMathSelection::MoveCaretWord(bool ARight) {
  if (IsSelection()) return CollapseSelection(ARight);
  TStopProperties stop;
  if (!FindWordStop(ToPosition(false, false), ARight, stop)) return MoveCaret(ARight);
  stop.Normalize();
  return SetPosition(stop);
}

bool TMathSelection::SetCaretStart(bool AStart) {
  const int32_t n = AStart ? 0 : TotalStops() - 1;
  return PlaceNumbers(n, n);
}

bool TMathSelection::SetCaretLineStart(bool AStart) {
  const TStopProperties from = ToPosition(AStart, true);
  TStopProperties stop;
  // The open line after a break at the end holds one stop.
  if (IsOpenLineStop(from)) return SetPosition(from);
  if (from.Atom && from.Atom->GetEditInfo()->GetStopToLine(AStart, stop)) return SetPosition(stop);
  return SetCaretStart(AStart);
}

bool TMathSelection::MoveCaretVert(bool AUp) {
  const TStopProperties from = ToPosition(AUp, true);
  TStopProperties stop;
  if (!from.Atom || !from.Atom->GetEditInfo()->GetStopVert(AUp, from, stop) || !stop.Atom) return false;
  const bool changed = SetPosition(stop);
  // The result is taken before the cache is reset, and the reset runs even when the position did
  // not change.
  ResetCache();
  return changed;
}

bool TMathSelection::FindPageStop(bool AUp, int32_t APageShift, const TStopProperties& AFrom,
                                  TStopProperties& AResult) {
  if (!AFrom.Atom) return false;
  const TPoint p = AFrom.Atom->GetEditInfo()->GetStopPoint(AFrom.StopType, AFrom.Index);
  TStopProperties stop;
  int32_t distance = 0;
  RootEditInfo()->GetNearestStop(p.X, AUp ? p.Y - APageShift : p.Y + APageShift, stop, distance, true, true, true);
  if (!stop.Atom || stop.Atom == AFrom.Atom) return false;
  const TPoint q = stop.Atom->GetEditInfo()->GetStopPoint(stop.StopType, stop.Index);
  // The nearest stop may still lie on the caret's own line or behind it. With the caret at Y 100
  // on the last line and a shift of 300, the search aims at 400 but can only find Y 100, so the
  // move is refused.
  if (AUp ? q.Y >= p.Y : q.Y <= p.Y) return false;
  AResult = stop;
  return true;
}

bool TMathSelection::MoveCaretPageVert(bool AUp, int32_t APageShift) {
  TStopProperties stop;
  if (!FindPageStop(AUp, APageShift, ToPosition(AUp, true), stop)) return false;
  const bool changed = SetPosition(stop);
  ResetCache();
  return changed;
}

}  // namespace formulant
