/*
 * Checks the arithmetic behind the picture grids: the cell sizes for a resolution, and the columns
 * and rows for a window width. Each test walks a table of inputs and expected values and prints
 * the input on a mismatch, so a wrong entry names itself. The tests share no state and need no
 * window.
 */
#include "glimmet/app/grid_geometry.h"

#include <gtest/gtest.h>

namespace formulant {
namespace {

TEST(GridGeometry, SymbolCellsFollowTheResolution) {
  // The side grows as 24 * dpi / 96, so 120 gives 30, but it stays at 24 below 96: 72 and 0 both
  // give 24.
  const std::pair<int32_t, int32_t> cases[] = {{96, 24}, {120, 30}, {144, 36}, {192, 48}, {72, 24}, {0, 24}};
  for (const auto& [dpi, side] : cases) EXPECT_EQ(SymbolCellSide(dpi), side) << dpi;
}

TEST(GridGeometry, ExpressionCellsAt96And192Dpi) {
  struct Case {
    TMathExpressionImageSize Class;
    TCellSize At96;
    TCellSize At192;
  };
  const Case cases[] = {
      {TMathExpressionImageSize::meizNormal, {72, 96}, {144, 192}},
      {TMathExpressionImageSize::meizNormalMedium, {112, 96}, {224, 192}},
      {TMathExpressionImageSize::meizNormalWide, {150, 96}, {300, 192}},
      {TMathExpressionImageSize::meizNormalSuperWide, {189, 96}, {378, 192}},
      {TMathExpressionImageSize::meizSmall, {48, 72}, {96, 144}},
      {TMathExpressionImageSize::meizSmallWide, {102, 72}, {204, 144}},
  };
  for (const Case& c : cases) {
    const TCellSize at96 = ExpressionCellSize(c.Class, 96);
    const TCellSize at192 = ExpressionCellSize(c.Class, 192);
    EXPECT_EQ(at96.Width, c.At96.Width) << static_cast<int>(c.Class);
    EXPECT_EQ(at96.Height, c.At96.Height) << static_cast<int>(c.Class);
    EXPECT_EQ(at192.Width, c.At192.Width) << static_cast<int>(c.Class);
    EXPECT_EQ(at192.Height, c.At192.Height) << static_cast<int>(c.Class);
  }
}

TEST(GridGeometry, ColumnsFitTheWidthAndRowsHoldEveryCell) {
  struct Case {
    int32_t Count, ClientWidth, CellWidth;
    int32_t Cols, Rows;
  };
  // The pitch is the cell plus the gap on both sides, 24 + 2 * 1 = 26, so 260 holds ten columns
  // and 81 cells need a ninth row.
  const Case cases[] = {
      {79, 260, 24, 10, 8},  // 26-pixel pitch
      {80, 260, 24, 10, 8},  {81, 260, 24, 10, 9}, {4, 100, 72, 1, 4},
      {4, 10, 72, 1, 4},     // narrower than a cell: still one column
      {0, 260, 24, 10, 0},   {3, 0, 0, 1, 3},
  };
  for (const Case& c : cases) {
    const TGridShape shape = GridShape(c.Count, c.ClientWidth, c.CellWidth, 1);
    EXPECT_EQ(shape.Cols, c.Cols) << c.Count << " in " << c.ClientWidth;
    EXPECT_EQ(shape.Rows, c.Rows) << c.Count << " in " << c.ClientWidth;
  }
}

}  // namespace
}  // namespace formulant
