/*
 * Works out pixel sizes for the two grids: a cell size from the resolution, then how many columns
 * and rows fit the window's client width.
 */
#include "glimmet/app/grid_geometry.h"

#include <algorithm>

#include "foundations/units/math_round.h"

namespace formulant {

int32_t SymbolCellSide(int32_t ADpi) {
  switch (ADpi) {
    case 120:
      return 30;
    case 144:
      return 36;
    case 192:
      return 48;
    default:
      return 24;
  }
}

// Each size is a fraction of the resolution. At 96 pixels per inch meizNormal gives 72 by 96,
// meizNormalMedium 108 + 4 = 112 by 96, and meizSmallWide 102 by 72. A size class without a case
// gets a square cell of side ADpi.
TCellSize ExpressionCellSize(TMathExpressionImageSize ASize, int32_t ADpi) {
  const int32_t r = ADpi;
  switch (ASize) {
    case TMathExpressionImageSize::meizNormal:
      return {MulDiv(r, 3, 4), r};
    case TMathExpressionImageSize::meizNormalMedium:
      return {MulDiv(r, 9, 8) + MulDiv(r, 1, 24), r};
    case TMathExpressionImageSize::meizNormalWide:
      return {MulDiv(r, 6, 4) + MulDiv(r, 1, 16), r};
    case TMathExpressionImageSize::meizNormalSuperWide:
      return {MulDiv(r, 15, 8) + MulDiv(r, 3, 32), r};
    case TMathExpressionImageSize::meizSmall:
      return {Div(r, 2), MulDiv(r, 3, 4)};
    case TMathExpressionImageSize::meizSmallWide:
      return {r + MulDiv(r, 1, 16), MulDiv(r, 3, 4)};
  }
  return {r, r};
}

TGridShape GridShape(int32_t ACount, int32_t AClientWidth, int32_t ACellWidth, int32_t AGridLineWidth) {
  TGridShape shape;
  // A cell takes a line on both sides; a step of zero or less would break the division, so it
  // yields one column.
  const int32_t step = ACellWidth + 2 * AGridLineWidth;
  shape.Cols = std::max(1, step > 0 ? AClientWidth / step : 1);
  const int32_t count = std::max(0, ACount);
  // Rounds up: 10 cells in 3 columns give (10 + 2) / 3 = 4 rows. A negative count is treated as 0
  // and gives no rows.
  shape.Rows = (count + shape.Cols - 1) / shape.Cols;
  return shape;
}

}  // namespace formulant
