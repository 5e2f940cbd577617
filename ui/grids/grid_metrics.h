// The arithmetic of the picture grids: cell sizes from the font size and the resolution, the
// column and row counts of a client area, the size of a grid that shows whole cells only, and
// where the current cell goes when the column count changes. No widget involved.
#pragma once

#include <cstdint>

#include "catalogue/catalogue_types.h"

namespace formulant {

// The square cell of a code-point grid: 1.25 times the font's size in pixels.
int32_t GlyphCellSize(int32_t AFontsizeDouble, int32_t APixelsPerInch);
// The larger square cell of the n-ary operators: 1.875 times the font's size in pixels.
int32_t GlyphCellSizeNAry(int32_t AFontsizeDouble, int32_t APixelsPerInch);
// The square cell of a catalogue symbol: the font's size in half points read as pixels at 96 dpi.
int32_t CatalogueSymbolCellSize(int32_t AFontsizeDouble, int32_t APixelsPerInch);

struct TGridCellSize {
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const TGridCellSize&) const = default;
};

// The picture cell of a template of that size class.
TGridCellSize ExpressionCellSize(TMathExpressionImageSize ASize, int32_t AFontsizeDouble, int32_t APixelsPerInch);

// Columns that fit a client width: at least one.
int32_t GridColumnCount(int32_t AClientWidth, int32_t ALineWidth, int32_t ACellWidth);
// Rows that hold ACount cells in ACols columns (0 for none).
int32_t GridRowCount(int32_t ACount, int32_t ACols);

// A grid sized to whole cells for a wished outer size.
struct TGridFit {
  int32_t Cols = 1;
  int32_t Rows = 1;
  bool VertScrollBar = false;
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const TGridFit&) const = default;
};

// AWidth, AHeight: the wished outer size; ABorder: what the frame takes (outer less client
// size, without a scroll bar); AScrollBarWidth: the width of a vertical scroll bar. Without
// room for every cell the grid scrolls vertically and keeps the rows that fit (at least one);
// otherwise it grows or shrinks to the rows its cells need.
TGridFit FitGridSize(int32_t AWidth, int32_t AHeight, int32_t ABorder, int32_t ALineWidth, int32_t ACellWidth,
                     int32_t ACellHeight, int32_t ACount, int32_t AScrollBarWidth);

struct TGridCell {
  int32_t Col = 0;
  int32_t Row = 0;
  bool operator==(const TGridCell&) const = default;
};

// The cell at the same place in reading order after the column count went from AOldCols to
// ANewCols.
TGridCell MoveCellToColumns(TGridCell ACell, int32_t AOldCols, int32_t ANewCols);

}  // namespace formulant
