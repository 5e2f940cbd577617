/*
 * Computes which button an arrow key highlights next, purely from the index and the button counts,
 * keeping no state between calls.
 */
#include "ui/colors/color_popup_keys.h"

namespace formulant {

int MoveColorPopupIndex(const TColorPopupButtons& AButtons, int AIndex, TColorPopupMove AMove) {
  const int n = AButtons.Count;
  if (n <= 0) return -1;
  const int columns = AButtons.Columns > 0 ? AButtons.Columns : 1;
  const bool onCommand = AIndex == 0 || (AButtons.ShowTransparent && AIndex == 1) ||
                         (AButtons.ShowMoreColors && AIndex == n - 1);
  int i = AIndex;
  switch (AMove) {
    case TColorPopupMove::Right:
      ++i;
      break;
    case TColorPopupMove::Left:
      --i;
      break;
    case TColorPopupMove::Down:
      if (onCommand) {
        ++i;
      } else {
        i += columns;
        // Stepping below the grid stops at the last button, the command, instead of wrapping to 0.
        if (AButtons.ShowMoreColors && i >= n) i = n - 1;
      }
      break;
    case TColorPopupMove::Up:
      if (onCommand) {
        --i;
      } else {
        i -= columns;
        if (i < 0) i = AButtons.ShowTransparent ? 1 : 0;
      }
      break;
  }
  if (i >= n) i = 0;
  // From -1, Left gives -2 and so the last button, while Right gives 0.
  if (i < 0) i = n - 1;
  return i;
}

}  // namespace formulant
