// Selection moves: the anchor stays and the moving end goes by a step that changes what is
// selected, by a word, to the ends of the formula or of the anchor's line, up and down.
#include <algorithm>

#include "atoms/list/list_stops.h"
#include "editor/selection/math_selection.h"

namespace formulant {

void TMathSelection::FindSelectionStep(bool ARight, TStopProperties& AEndStop, int32_t& AEndNumber) {
  const int32_t total = TotalStops();
  const TSelectionProperties current = GetSelectionProperties();
  const TStopProperties anchor = ToPosition(true, false);
  int32_t n = FEnd;
  for (;;) {
    n += ARight ? 1 : -1;
    if (n < 0 || n > total - 1) break;
    const TStopProperties stop = StopOf(n);
    const TSelectionProperties next =
        n < FStart ? CalcSelectionProperties(stop, anchor) : CalcSelectionProperties(anchor, stop);
    if (!next.IsEqual(current)) {
      AEndStop = stop;
      AEndNumber = n;
      return;
    }
  }
  AEndNumber = std::clamp(n, 0, total - 1);
  AEndStop = StopOf(AEndNumber);
}

bool TMathSelection::MoveSelection(bool ARight) {
  TStopProperties stop;
  int32_t n = 0;
  FindSelectionStep(ARight, stop, n);
  return PlaceEnd(n, stop);
}

bool TMathSelection::MoveSelectionWord(bool ARight) {
  TStopProperties stop;
  int32_t n = 0;
  FindSelectionStep(ARight, stop, n);
  TStopProperties word;
  if (FindWordStop(ToPosition(false, false), ARight, word)) {
    word.Normalize();
    const int32_t w = StopValue(word);
    if (ARight ? w > n : w < n) return PlaceEnd(w, word);
  }
  return PlaceEnd(n, stop);
}

bool TMathSelection::MoveSelectionStart(bool AStart) {
  return PlaceNumbers(FStart, AStart ? 0 : TotalStops() - 1);
}

bool TMathSelection::MoveSelectionLineStart(bool AStart) {
  const TStopProperties anchor = ToPosition(true, false);
  TStopProperties stop;
  // The open line after a break at the end holds one stop.
  if (IsOpenLineStop(anchor)) return PlaceEnd(StopValue(anchor), anchor);
  if (!anchor.Atom || !anchor.Atom->GetEditInfo()->GetStopToLine(AStart, stop)) return MoveSelectionStart(AStart);
  stop.Normalize();
  return PlaceEnd(StopValue(stop), stop);
}

bool TMathSelection::MoveSelectionVert(bool AUp) {
  const TSelectionProperties current = GetSelectionProperties();
  const TStopProperties anchor = ToPosition(true, false);
  TStopProperties from = ToPosition(false, false);
  // Every step reaches another stop; a formula has no more steps than stops.
  for (int32_t steps = TotalStops(); steps > 0; --steps) {
    TStopProperties stop;
    if (!from.Atom || !from.Atom->GetEditInfo()->GetStopVert(AUp, from, stop) || !stop.Atom) return false;
    stop.Normalize();
    const int32_t n = StopValue(stop);
    const TSelectionProperties next =
        n < FStart ? CalcSelectionProperties(stop, anchor) : CalcSelectionProperties(anchor, stop);
    if (!next.IsEqual(current)) return PlaceEnd(n, stop);
    from = stop;
  }
  return false;
}

bool TMathSelection::MoveSelectionPageVert(bool AUp, int32_t APageShift) {
  TStopProperties stop;
  if (!FindPageStop(AUp, APageShift, ToPosition(false, false), stop)) return false;
  stop.Normalize();
  return PlaceEnd(StopValue(stop), stop);
}

}  // namespace formulant
