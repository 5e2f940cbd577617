// The picture of one colour cell of the drop-down chooser: a square of the colour inside a
// grey border, on a transparent ring. The ring is drawn in a key colour that becomes
// transparent, red for every colour but pure red, whose key is white.
#pragma once

#include <QImage>

#include "foundations/core/math_color.h"

namespace formulant {

// The key colour of the cell's outer ring.
TColor ColorCellKeyColor(TColor AColor);

// The cell of ASize x ASize pixels (at least 5): the outer one-pixel ring transparent, the
// next ring grey (A0A0A0), the inside the colour; ARGB32 premultiplied.
QImage MakeColorCellGlyph(TColor AColor, int ASize);

}  // namespace formulant
