// The arithmetic of the picture grids and the code-point lists of the symbol grid, without
// widgets.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundations/tables/math_symbol_lookup.h"
#include "ui/grids/grid_metrics.h"
#include "ui/grids/symbol_code_points.h"

namespace formulant {
namespace {

using enum TMathExpressionImageSize;
using enum TMathGridMode;

// The size counts half points, so the pixels are size * dpi / 144: 24 at 96 dpi gives 16, and from
// it 20, 30 and 24 for the plain, n-ary and symbol cells. Rounding comes last: 20 at 120 dpi is
// 16.67 pixels and gives 31 for the n-ary cell, where 17 would give 32.
TEST(GridMetrics, GlyphCellsAreTheFontSizeInPixelsTimesAQuarterMoreOrSevenEighthsMore) {
  struct Case {
    int32_t size, dpi, cell, nary, symbol;
  };
  const Case cases[] = {
      {36, 96, 30, 45, 36},
      {24, 96, 20, 30, 24},
      {36, 144, 45, 68, 54},  // 67.5 rounds away from zero
      {20, 120, 21, 31, 25},
      {0, 96, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size << " at " << c.dpi);
    EXPECT_EQ(GlyphCellSize(c.size, c.dpi), c.cell);
    EXPECT_EQ(GlyphCellSizeNAry(c.size, c.dpi), c.nary);
    EXPECT_EQ(CatalogueSymbolCellSize(c.size, c.dpi), c.symbol);
  }
}

TEST(GridMetrics, ExpressionCellsAtTheDefaultSizeAnd96Dpi) {
  struct Case {
    TMathExpressionImageSize size;
    TGridCellSize cell;
  };
  const Case cases[] = {
      {meizNormal, {72, 96}},      {meizNormalMedium, {120, 96}}, {meizNormalWide, {144, 96}},
      {meizNormalSuperWide, {192, 96}}, {meizSmall, {48, 72}},    {meizSmallWide, {96, 72}},
  };
  for (const Case& c : cases) {
    // Every expected side is a multiple of 24, so doubling the resolution doubles it without any
    // rounding.
    const TGridCellSize cell = ExpressionCellSize(c.size, 24, 96);
    EXPECT_EQ(cell.Width, c.cell.Width) << static_cast<int>(c.size);
    EXPECT_EQ(cell.Height, c.cell.Height) << static_cast<int>(c.size);
    // Twice the resolution, twice the cell.
    EXPECT_EQ(ExpressionCellSize(c.size, 24, 192), (TGridCellSize{2 * c.cell.Width, 2 * c.cell.Height}));
  }
}

// A grid of n columns needs n * (cell + line) + line pixels. Three columns of 30 take 3 * 31 + 1 =
// 94, so 94 still holds three and 93 only two. There is at least one column, also for a negative
// width or a zero cell size, which must not become a divisor.
TEST(GridMetrics, ColumnsAndRowsOfAClientArea) {
  struct Case {
    int32_t client, line, cell, cols;
  };
  const Case cases[] = {{100, 1, 30, 3}, {94, 1, 30, 3}, {93, 1, 30, 2}, {10, 1, 30, 1}, {0, 1, 30, 1},
                        {-50, 1, 30, 1}, {100, 0, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(GridColumnCount(c.client, c.line, c.cell), c.cols) << c.client;
  struct RowCase {
    int32_t count, cols, rows;
  };
  // Rows are rounded up, so 4 cells in 3 columns need 2. Zero columns count as one, and a negative
  // cell count gives no rows.
  const RowCase rows[] = {{0, 3, 0}, {1, 3, 1}, {3, 3, 1}, {4, 3, 2}, {5, 0, 5}, {-2, 3, 0}};
  for (const RowCase& r : rows) EXPECT_EQ(GridRowCount(r.count, r.cols), r.rows) << r.count << "/" << r.cols;
}

// In 200 x 100 there is room for 199 / 31 = 6 columns and 99 / 21 = 4 rows, 24 cells in all. The
// 25th needs the scroll bar, whose 17 pixels leave 182 / 31 = 5 columns.
TEST(GridMetrics, AFittedGridShowsWholeCellsAndScrollsOnlyWhenTheyDoNotAllFit) {
  struct Case {
    const char* name;
    int32_t width, height, border, count;
    bool scrolls;
    int32_t cols, rows;
  };
  // Cells of 30 x 20 with one-pixel lines and a 17-pixel scroll bar.
  const Case cases[] = {
      {"room for all shrinks to the rows needed", 200, 100, 0, 10, false, 6, 2},
      {"exactly full", 200, 100, 0, 24, false, 6, 4},
      {"one too many scrolls", 200, 100, 0, 25, true, 5, 4},
      {"a frame takes its share", 200, 100, 4, 10, false, 6, 2},
      {"too low for one row keeps one", 200, 10, 0, 10, true, 5, 1},
      {"too narrow keeps one column", 5, 100, 0, 3, false, 1, 3},
      {"no cells at all", 200, 100, 0, 0, false, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TGridFit fit = FitGridSize(c.width, c.height, c.border, 1, 30, 20, c.count, 17);
    EXPECT_EQ(fit.VertScrollBar, c.scrolls);
    EXPECT_EQ(fit.Cols, c.cols);
    EXPECT_EQ(fit.Rows, c.rows);
    const int32_t bar = fit.VertScrollBar ? 17 : 0;
    // The result is the exact extent of the whole cells and not the space offered, for example 5 *
    // 31 + 1 + 17 = 173 with a bar. Because one row and one column are always kept, it can also
    // exceed the offer: a height of 10 gives 22.
    EXPECT_EQ(fit.Width, c.border + fit.Cols * 31 + 1 + bar);
    EXPECT_EQ(fit.Height, c.border + fit.Rows * 21 + 1);
    if (!fit.VertScrollBar) {
      // Without a scroll bar a cell outside the visible rows could not be reached, so all of them
      // have to fit.
      EXPECT_GE(fit.Cols * fit.Rows, c.count);
    }
  }
}

// Cells are given as column, row. The place is row * columns + column: {2, 1} in 5 columns is
// number 7, which in 3 columns is column 1 of row 2. Zero new columns count as one, so number 11
// lands in row 11.
TEST(GridMetrics, TheCurrentCellKeepsItsReadingOrderPlaceWhenColumnsChange) {
  struct Case {
    TGridCell from;
    int32_t oldCols, newCols;
    TGridCell to;
  };
  const Case cases[] = {
      {{2, 1}, 5, 3, {1, 2}}, {{0, 0}, 5, 3, {0, 0}}, {{4, 0}, 5, 5, {4, 0}},
      {{1, 3}, 2, 7, {0, 1}}, {{3, 2}, 4, 0, {0, 11}},
  };
  for (const Case& c : cases) {
    const TGridCell to = MoveCellToColumns(c.from, c.oldCols, c.newCols);
    EXPECT_EQ(to.Col, c.to.Col) << c.from.Col << "," << c.from.Row;
    EXPECT_EQ(to.Row, c.to.Row) << c.from.Col << "," << c.from.Row;
  }
}

// Stands in for a font by its character ranges, both ends included. They are added in the order
// given and without a check, so a case can pass inverted or repeated ranges.
TCPRangeList Font(std::initializer_list<TCPRange> ARanges) {
  TCPRangeList list;
  for (const TCPRange& r : ARanges) list.Add(r.LoChar, r.HiChar);
  return list;
}

TEST(SymbolCodePoints, FixedListsHoldTheirCodePointsInOrder) {
  struct Case {
    TMathGridMode mode;
    size_t count;
    uint32_t first, last;
  };
  const Case cases[] = {
      {mgmNAry, 60, 0x2140, 0x2AFF},       {mgmDelimiters, 79, 0x0028, 0x301B},
      {mgmDelimitersEx, 138, 0x0021, 0x301B}, {mgmSubtract, 10, 0x002D, 0x2796},
      {mgmOverAccents, 132, 0x0300, 0xFE2F}, {mgmUnderAccents, 78, 0x0316, 0xFE2D},
      {mgmAccents, 210, 0x0300, 0xFE2D},   {mgmAll, 0, 0, 0},
      {mgmOperators, 0, 0, 0},             {mgmUndefine, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const auto list = FixedGridCodePoints(c.mode);
    ASSERT_EQ(list.size(), c.count);
    // The modes without a fixed list end here, as front and back must not be called on an empty
    // list.
    if (list.empty()) continue;
    EXPECT_EQ(list.front(), c.first);
    EXPECT_EQ(list.back(), c.last);
  }
  // The accent list is the over-accents followed by the under-accents.
  auto both = FixedGridCodePoints(mgmOverAccents);
  auto under = FixedGridCodePoints(mgmUnderAccents);
  // The joined list is not sorted: the under-accents start again at 0x0316 after 0xFE2F. The
  // counts agree with this, 132 + 78 = 210.
  both.insert(both.end(), under.begin(), under.end());
  EXPECT_EQ(FixedGridCodePoints(mgmAccents), both);
  EXPECT_TRUE(IsAccentGridMode(mgmAccents) && IsAccentGridMode(mgmOverAccents) && IsAccentGridMode(mgmUnderAccents));
  EXPECT_FALSE(IsAccentGridMode(mgmSubtract) || IsAccentGridMode(mgmAll));
}

TEST(SymbolCodePoints, AGridKeepsOnlyWhatTheFontHas) {
  // Covers every code point, so the filter has nothing to remove and the fixed lists must come
  // back unchanged.
  const TCPRangeList everything = Font({{0, 0x10FFFF}});
  for (TMathGridMode mode : {mgmNAry, mgmDelimiters, mgmDelimitersEx, mgmSubtract, mgmAccents})
    EXPECT_EQ(GridCodePoints(mode, everything), FixedGridCodePoints(mode)) << static_cast<int>(mode);

  // A font without the heavy minus sign shows nine cells in the minus-sign mode.
  const TCPRangeList noHeavyMinus = Font({{0, 0x2795}, {0x2797, 0xFFFF}});
  const auto minus = GridCodePoints(mgmSubtract, noHeavyMinus);
  // The full list has ten entries and ends with 0x2796, the one code point left out of this font.
  EXPECT_EQ(minus.size(), 9u);
  EXPECT_EQ(std::count(minus.begin(), minus.end(), 0x2796u), 0);

  const TCPRangeList latinOnly = Font({{0, 0x7F}});
  EXPECT_EQ(GridCodePoints(mgmDelimiters, latinOnly),
            (std::vector<uint32_t>{0x28, 0x29, 0x2F, 0x5B, 0x5C, 0x5D, 0x7B, 0x7C, 0x7D}));
  // The n-ary list begins at 0x2140, far above the last character of this font.
  EXPECT_TRUE(GridCodePoints(mgmNAry, latinOnly).empty());

  // The operator table as far as the font goes.
  EXPECT_EQ(GridCodePoints(mgmOperators, everything).size(), static_cast<size_t>(GetSymbolCharCount()));
  EXPECT_TRUE(GridCodePoints(mgmOperators, TCPRangeList{}).empty());
}

TEST(SymbolCodePoints, TheWholeFontIsEveryPrintableCodePointRangeByRange) {
  const auto all = GridCodePoints(mgmAll, Font({{0, 0x7F}, {0x391, 0x3A9}}));
  // The 32 control characters below 0x20 are left out, so the first range gives 96. The second
  // gives all 25 from 0x391 to 0x3A9, including 0x3A2, which Unicode leaves unassigned: the font's
  // range decides, not the character table.
  ASSERT_EQ(all.size(), 96u + 25u);
  EXPECT_EQ(all.front(), 0x20u);
  EXPECT_EQ(all[95], 0x7Fu);
  EXPECT_EQ(all[96], 0x391u);
  // Ranges that are inverted or reach past the last code point end where they are sound.
  EXPECT_TRUE(GridCodePoints(mgmAll, Font({{0x50, 0x40}})).empty());
  // Cut at 0x10FFFF, this leaves 16 code points. The upper end is the largest 32-bit value, so a
  // loop running up to and including it would never finish.
  EXPECT_EQ(GridCodePoints(mgmAll, Font({{0x10FFF0, 0xFFFFFFFF}})).size(), 16u);
}

TEST(SymbolCodePoints, TheFontsBlocksAreListedOnceInTheOrderMet) {
  const int latin = FindUnicodeBlock(0x41), latin1 = FindUnicodeBlock(0xE9), greek = FindUnicodeBlock(0x391);
  ASSERT_GE(latin, 0);
  // The two letters must lie in different blocks, or the range from 0x70 to 0xFF below would not
  // cross a block boundary.
  ASSERT_NE(latin, latin1);
  // The third range falls into the first block again and must not add it a second time.
  EXPECT_EQ(FontUnicodeBlocks(Font({{0x20, 0x7F}, {0x391, 0x3A9}, {0x41, 0x42}})), (std::vector<int>{latin, greek}));
  EXPECT_EQ(FontUnicodeBlocks(Font({{0x70, 0xFF}})), (std::vector<int>{latin, latin1}));
  EXPECT_TRUE(FontUnicodeBlocks(Font({{0x7F, 0x20}})).empty());
  EXPECT_TRUE(FontUnicodeBlocks(TCPRangeList{}).empty());
}

}  // namespace
}  // namespace formulant
