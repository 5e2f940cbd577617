// Moving the highlight through the drop-down colour chooser with the arrow keys. The buttons
// are counted in keyboard order: the default button, the transparent button when shown, the
// palette's cells row by row, and "More Colors..." when shown.
#pragma once

namespace formulant {

enum class TColorPopupMove { Left, Right, Up, Down };

struct TColorPopupButtons {
  int Count = 0;    // every button
  int Columns = 1;  // cells per row
  bool ShowTransparent = false;
  bool ShowMoreColors = false;
};

// The index highlighted after the move from AIndex (-1: none yet); it wraps around the ends.
// -1 when there are no buttons.
int MoveColorPopupIndex(const TColorPopupButtons& AButtons, int AIndex, TColorPopupMove AMove);

}  // namespace formulant
