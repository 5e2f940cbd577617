// The cell sizes and the column and row counts of the symbol and expression grids, from the
// window's resolution (pixels per inch) and client width.
#pragma once

#include <cstdint>

#include "catalogue/catalogue_types.h"

namespace formulant {

struct TCellSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

// Square cells: 30, 36 or 48 pixels at 120, 144 or 192 pixels per inch, else 24.
int32_t SymbolCellSide(int32_t ADpi);
// The picture cell of a template of the size class.
TCellSize ExpressionCellSize(TMathExpressionImageSize ASize, int32_t ADpi);

struct TGridShape {
  int32_t Cols = 1;
  int32_t Rows = 0;
};

// As many columns as whole cells (each with a grid line on both sides) fit, at least one;
// rows enough for ACount cells.
TGridShape GridShape(int32_t ACount, int32_t AClientWidth, int32_t ACellWidth, int32_t AGridLineWidth);

}  // namespace formulant
