/*
 * Computes cell sizes, cell counts and outer sizes for picture grids in whole numbers. One line
 * stands before the first cell and one after each cell, so n cells take n * (cell + line) + line
 * pixels, and the counting and fitting functions rest on that.
 */
#include "ui/grids/grid_metrics.h"

#include <algorithm>

#include "foundations/units/math_round.h"

namespace formulant {

int32_t GlyphCellSize(int32_t AFontsizeDouble, int32_t APixelsPerInch) {
  // Half points become pixels by dpi / 144, and 5 / 576 is 1.25 / 144: size 24 at 96 dpi gives 24
  // * 480 / 576 = 20.
  return MulDiv(AFontsizeDouble, 5 * APixelsPerInch, 576);
}

int32_t GlyphCellSizeNAry(int32_t AFontsizeDouble, int32_t APixelsPerInch) {
  // The same with 1.875 / 144: size 24 at 96 dpi gives 30.
  return MulDiv(AFontsizeDouble, 15 * APixelsPerInch, 1152);
}

int32_t CatalogueSymbolCellSize(int32_t AFontsizeDouble, int32_t APixelsPerInch) {
  return MulDiv(AFontsizeDouble, APixelsPerInch, 96);
}

TGridCellSize ExpressionCellSize(TMathExpressionImageSize ASize, int32_t AFontsizeDouble, int32_t APixelsPerInch) {
  const int32_t s = AFontsizeDouble;
  const int32_t r = APixelsPerInch;
  // For size 24 at 96 dpi a normal cell is 72 wide and 96 high, a small one 48 by 72.
  const int32_t tall = MulDiv(s, r, 24);
  const int32_t low = MulDiv(s, 3 * r, 96);
  switch (ASize) {
    case TMathExpressionImageSize::meizNormal: return {MulDiv(s, 3 * r, 96), tall};
    case TMathExpressionImageSize::meizNormalMedium: return {MulDiv(s, 5 * r, 96), tall};
    case TMathExpressionImageSize::meizNormalWide: return {MulDiv(s, 6 * r, 96), tall};
    case TMathExpressionImageSize::meizNormalSuperWide: return {MulDiv(s, 8 * r, 96), tall};
    case TMathExpressionImageSize::meizSmall: return {MulDiv(s, 2 * r, 96), low};
    case TMathExpressionImageSize::meizSmallWide: return {MulDiv(s, r, 24), low};
  }
  return {MulDiv(s, 3 * r, 96), tall};
}

int32_t GridColumnCount(int32_t AClientWidth, int32_t ALineWidth, int32_t ACellWidth) {
  const int32_t step = ALineWidth + ACellWidth;
  if (step <= 0) return 1;
  return std::max(1, (AClientWidth - ALineWidth) / step);
}

int32_t GridRowCount(int32_t ACount, int32_t ACols) {
  if (ACount <= 0) return 0;
  const int32_t cols = std::max(1, ACols);
  // Rounds up without adding to ACount first, which could overflow.
  return ACount / cols + (ACount % cols != 0 ? 1 : 0);
}

TGridFit FitGridSize(int32_t AWidth, int32_t AHeight, int32_t ABorder, int32_t ALineWidth, int32_t ACellWidth,
                     int32_t ACellHeight, int32_t ACount, int32_t AScrollBarWidth) {
  TGridFit fit;
  const int32_t stepX = std::max(1, ALineWidth + ACellWidth);
  const int32_t stepY = std::max(1, ALineWidth + ACellHeight);
  fit.Cols = std::max(1, (AWidth - ALineWidth - ABorder) / stepX);
  int32_t rows = (AHeight - ALineWidth - ABorder) / stepY;
  if (static_cast<int64_t>(fit.Cols) * std::max(rows, 1) < ACount) {
    fit.VertScrollBar = true;
    fit.Cols = std::max(1, (AWidth - ALineWidth - ABorder - AScrollBarWidth) / stepX);
    fit.Rows = std::max(1, rows);
  } else {
    fit.Rows = std::max(1, GridRowCount(ACount, fit.Cols));
  }
  fit.Width = ABorder + fit.Cols * stepX + ALineWidth + (fit.VertScrollBar ? AScrollBarWidth : 0);
  fit.Height = ABorder + fit.Rows * stepY + ALineWidth;
  return fit;
}

TGridCell MoveCellToColumns(TGridCell ACell, int32_t AOldCols, int32_t ANewCols) {
  const int32_t oldCols = std::max(1, AOldCols);
  const int32_t newCols = std::max(1, ANewCols);
  // Column 2 of row 1 in 5 columns has index 7, which in 3 columns is column 1 of row 2.
  const int64_t index = static_cast<int64_t>(ACell.Col) + static_cast<int64_t>(ACell.Row) * oldCols;
  if (index < 0) return {};
  return {static_cast<int32_t>(index % newCols), static_cast<int32_t>(index / newCols)};
}

}  // namespace formulant
