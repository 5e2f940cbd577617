// The range a Delete or Backspace key removes when nothing is selected: the neighbouring
// stop's part, narrowed to one item, or the neighbouring word.
#include "editor/selection/math_selection.h"

namespace formulant {

bool TMathSelection::GetDeleteSelection(bool ABackspace, TSelectionProperties& ASelProp) {
  if (IsSelection()) return false;
  const int32_t total = TotalStops();
  if (ABackspace ? FStart < 1 || FStart > total - 1 : FStart < 0 || FStart >= total - 1) return false;
  const TStopProperties caret = StopOf(FStart);
  const TSelectionProperties range =
      ABackspace ? CalcSelectionProperties(StopOf(FStart - 1), caret) : CalcSelectionProperties(caret, StopOf(FStart + 1));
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
