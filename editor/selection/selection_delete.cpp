// The range a Delete or Backspace key removes when nothing is selected: the neighbouring
// stop's part, narrowed to one item, or the neighbouring word.
#include "editor/selection/math_selection.h"

namespace formulant {

bool TMathSelection::GetDeleteSelection(bool ABackspace, TSelectionProperties& ASelProp) {
  if (IsSelection()) return false;
  const int32_t total = TotalStops();
  const int32_t step = ABackspace ? -1 : 1;
  int32_t near = FStart;
  if (near < 0 || near > total - 1) return false;
  TSelectionProperties range;
  // Two stops can stand at one place (the end of a group and the start of the next one):
  // the key then reaches on to the first stop that has something before it.
  for (int32_t far = near + step; far >= 0 && far <= total - 1; near = far, far += step) {
    const TStopProperties a = StopOf(near);
    const TStopProperties b = StopOf(far);
    range = ABackspace ? CalcSelectionProperties(b, a) : CalcSelectionProperties(a, b);
    if (range.SelectionType != TSelectionType::stNone) break;
  }
  if (range.SelectionType == TSelectionType::stNone) return false;
  ASelProp = range;
  // One stop can cross an item boundary and touch two items: only the one next to the caret.
  if (range.SelectionType == TSelectionType::stItemsInList && range.EndIndex > range.StartIndex) {
    if (ABackspace) ASelProp.StartIndex = range.EndIndex;
    else ASelProp.EndIndex = range.StartIndex;
  }
  return true;
}

bool TMathSelection::GetDeleteWordSelection(bool ABackspace, TSelectionProperties& ASelProp) {
  if (IsSelection()) return false;
  const TStopProperties caret = ToPosition(true, false);
  TStopProperties word;
  if (!FindWordStop(caret, !ABackspace, word)) return false;
  word.Normalize();
  const TSelectionProperties range =
      ABackspace ? CalcSelectionProperties(word, caret) : CalcSelectionProperties(caret, word);
  if (range.SelectionType == TSelectionType::stNone) return false;
  ASelProp = range;
  return true;
}

}  // namespace formulant
