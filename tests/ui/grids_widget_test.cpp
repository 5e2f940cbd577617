// The symbol and expression grids as windows, offscreen: filling per mode, choosing, fitting,
// drawing, hints and insertion into an editor control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue_members.h"
#include "editor/widgets/math_edit_control.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/text/unicode.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_localize.h"
#include "tests/widgets/widget_test_support.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/grids/catalogue_hints.h"
#include "ui/grids/ve_expression_grid.h"
#include "ui/grids/ve_symbols_grid.h"

namespace formulant {
namespace {

using testing::UiTestApp;
using testing::LatexOf;
using enum TMathGridMode;
using enum TMathSymbolType;
using enum TMathExpressionType;

// The font's code points of a fixed list, in its order.
std::vector<uint32_t> ShownByFont(TMathGridMode AMode) {
  // A font that is unavailable, uninitialised or without a math table gives an empty list, which
  // callers must reject first, or two empty lists would compare equal.
  TEquationManager* manager = GetEquationManager(kDefaultMathFontName);
  if (!manager || !manager->CheckInit() || !manager->MathTable()) return {};
  std::vector<uint32_t> out;
  // Filtering keeps the order of the fixed list, so the result can be compared with the grid's
  // cells position by position.
  for (uint32_t c : FixedGridCodePoints(AMode))
    if (manager->MathTable()->CodePoints().IsChar(c)) out.push_back(c);
  return out;
}

// Gives each test a visible grid of its own and logs in `reported` the characters sent through
// OnCharChanged. Tests clear the log just before the step whose reports they want to check.
class SymbolsGridWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    grid = std::make_unique<TVeSymbolsGrid>();
    grid->SetPixelsPerInch(96);
    grid->resize(320, 200);
    grid->show();
    // Lets the show and resize events run, so that the viewport has its final width before a test
    // reads column counts or cell rectangles.
    QApplication::processEvents();
    // Connected last, so nothing reported while the grid is being set up gets into the log.
    FReported = grid->OnCharChanged.Connect([this](TVeSymbolsGrid&, uint32_t c) { reported.push_back(c); });
  }
  std::vector<uint32_t> Shown() const {
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < grid->SymbolCount(); ++i) out.push_back(grid->SymbolAt(i));
    return out;
  }
  // Members are destroyed in reverse order: the connection first, then the log that its handler
  // writes to, and the grid last.
  std::unique_ptr<TVeSymbolsGrid> grid;
  std::vector<uint32_t> reported;
  TConnection FReported;
};

TEST_F(SymbolsGridWidget, FillsEachModeWithWhatTheFontHasInWholeRows) {
  struct Case {
    TMathGridMode mode;
    int32_t cell;  // 36 half points at 96 dpi
  };
  // 36 half points are 18 points, or 24 pixels at 96 dpi. The cells are wider than that to leave
  // room around the glyph: 30 pixels, and 45 for the n-ary operators.
  const Case cases[] = {{mgmNAry, 45}, {mgmDelimiters, 30}, {mgmDelimitersEx, 30}, {mgmSubtract, 30},
                        {mgmAccents, 30}, {mgmOverAccents, 30}, {mgmUnderAccents, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    grid->FillGrid(c.mode);
    // The expectation comes from the font in use and not from a fixed count, since a font may lack
    // some characters of a list.
    const auto expected = ShownByFont(c.mode);
    ASSERT_FALSE(expected.empty()) << "the math font covers every list in part";
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(grid->CellWidth(), c.cell);
    EXPECT_EQ(grid->CellHeight(), c.cell);
    // Columns are counted from the viewport, not the widget, because a scroll bar or frame takes
    // its width from the cells. The 1 is the grid line between them.
    EXPECT_EQ(grid->ColCount(), GridColumnCount(grid->viewport()->width(), 1, c.cell));
    // Together with the next check this fixes the number of rows: all symbols fit, and one row
    // fewer would not hold them. With 10 columns, 23 symbols need 3 rows, as 30 >= 23 and 20 < 23;
    // a fourth row would fail because 30 < 23 is false.
    EXPECT_GE(grid->ColCount() * grid->RowCount(), grid->SymbolCount());
    EXPECT_LT((grid->RowCount() - 1) * grid->ColCount(), grid->SymbolCount());
    // Relies on the order of the enum and of the cases. A mode below mgmAccents placed after an
    // accent mode would expect false here although the flag stays set.
    EXPECT_EQ(grid->AccentsMode(), c.mode >= mgmAccents) << "accent mode stays on once set";
  }
  grid->FillGrid(mgmAll);
  EXPECT_GT(grid->SymbolCount(), 1000);
  EXPECT_FALSE(grid->Ranges().empty());
  EXPECT_GE(grid->SymbolAt(0), 0x20u) << "no control characters";
  // Refilling the same grid after mgmAll shows that the ranges of the earlier fill are dropped and
  // do not linger for a list that has none.
  grid->FillGrid(mgmOperators);
  EXPECT_GT(grid->SymbolCount(), 0);
  EXPECT_TRUE(grid->Ranges().empty());
}

TEST_F(SymbolsGridWidget, SelectedCharFollowsTheCellsAndReadsZeroForACharacterNotShown) {
  grid->FillGrid(mgmSubtract);
  const auto shown = Shown();
  ASSERT_GE(shown.size(), 3u);
  grid->SetSelectedChar(shown[2]);
  EXPECT_EQ(grid->SelectedChar(), shown[2]);
  EXPECT_FALSE(grid->NoSelection());
  EXPECT_EQ(reported.back(), shown[2]);
  // The letter is not in this list, so the earlier choice must be cleared, not silently kept.
  grid->SetSelectedChar(u'A');
  EXPECT_EQ(grid->SelectedChar(), 0u);
  EXPECT_TRUE(grid->NoSelection());
  // A click on a shown cell chooses it again; a click beyond the symbols does not.
  const QRect first = grid->CellRect(0, 0);
  // Cell rectangles are in viewport coordinates, so the click goes to the viewport and not to the
  // grid widget around it.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(grid->SelectedChar(), shown[0]);
  // The last cell of the table is empty only when the last row is not full. With 10 columns and 23
  // symbols it is index 29, in column 9 of row 2; with 30 symbols there is no empty cell and the
  // check is skipped.
  const int32_t beyond = grid->ColCount() * grid->RowCount() - 1;
  if (beyond >= grid->SymbolCount()) {
    EXPECT_FALSE(grid->SelectCell(beyond % grid->ColCount(), beyond / grid->ColCount()));
    EXPECT_EQ(grid->SelectedChar(), shown[0]);
  }
  // The first symbol in a range, unless the chosen one lies in it already.
  grid->SetUniRange(0x2010, 0x2015);
  EXPECT_EQ(grid->SelectedChar(), 0x2010u);
  // 0x2012 lies inside the range but is not its first symbol, so the second call shows that a
  // choice within the range is left alone.
  grid->SetSelectedChar(0x2012);
  grid->SetUniRange(0x2010, 0x2015);
  EXPECT_EQ(grid->SelectedChar(), 0x2012u);
  // The list shows nothing from this range, so the old choice is cleared and does not stay on a
  // character outside the range.
  grid->SetUniRange(0xE000, 0xE0FF);
  EXPECT_EQ(grid->SelectedChar(), 0u);
}

TEST_F(SymbolsGridWidget, ANewFontSizeKeepsTheCharacterOrReportsTheOneNowChosen) {
  grid->FillGrid(mgmSubtract);
  const auto shown = Shown();
  ASSERT_GE(shown.size(), 2u);
  grid->SetSelectedChar(shown[1]);
  // Drops the report of the choice just made, so that only what the size change reports is
  // counted.
  reported.clear();
  grid->SetMathFontsizeDouble(48);
  EXPECT_EQ(grid->CellWidth(), GlyphCellSize(48, 96));
  EXPECT_EQ(grid->SelectedChar(), shown[1]);
  EXPECT_TRUE(reported.empty());
  grid->SetSelectedChar(u'A');  // nothing chosen: the refill chooses the first
  reported.clear();
  // Differs from the 48 set above, so the size really changes and the grid is filled again.
  grid->SetMathFontsizeDouble(40);
  EXPECT_EQ(grid->SelectedChar(), shown[0]);
  // Exactly one report is expected: the refill moved the choice from nothing to the first symbol,
  // and listeners must learn of it once.
  EXPECT_EQ(reported, std::vector<uint32_t>{shown[0]});
}

TEST_F(SymbolsGridWidget, ResizingKeepsTheCurrentCellInReadingOrderAndFittingShowsWholeCells) {
  grid->FillGrid(mgmDelimiters);
  // Makes sure that index 11 exists and is not the last symbol.
  ASSERT_GT(grid->SymbolCount(), 12);
  grid->SetSelectedChar(grid->SymbolAt(11));
  reported.clear();
  // Fewer columns move every later symbol to another cell, so the choice has to be carried by
  // index, not by column and row. With 10 columns index 11 is column 1 of row 1; with 5 it is
  // column 1 of row 2.
  grid->resize(grid->width() / 2, grid->height());
  QApplication::processEvents();
  EXPECT_EQ(grid->SelectedChar(), grid->SymbolAt(11));
  EXPECT_TRUE(reported.empty());

  grid->AdjustGridSize(250, 100);
  QApplication::processEvents();
  // The distance from one cell to the next is the cell and one grid line, here 30 + 1 = 31 pixels.
  // One more line leads the first cell, hence the 1 subtracted below: 249 / 31 = 8 columns and 99
  // / 31 = 3 rows, so more than 24 symbols need the scroll bar.
  const int32_t step = grid->CellWidth() + 1;
  const bool scrolls = grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  EXPECT_EQ(scrolls, (250 - 1) / step * ((100 - 1) / step) < grid->SymbolCount());
  // Whole cells leave a remainder of just the leading line: 8 columns take 8 * 31 + 1 = 249
  // pixels. The viewport is measured because the vertical scroll bar takes its room from the
  // widget's width.
  EXPECT_EQ(grid->viewport()->width() % step, 1);
  EXPECT_EQ(grid->height() % step, 1);
}

TEST_F(SymbolsGridWidget, DrawsGlyphsInTheirCellsAndTheChosenCellInItsColours) {
  grid->FillGrid(mgmSubtract);
  grid->SetSelectedChar(grid->SymbolAt(0));
  QApplication::processEvents();
  const QImage image = grid->viewport()->grab().toImage();
  auto inkIn = [&image](QRect r, QRgb background) {
    int ink = 0;
    // QRect's right() and bottom() are the last pixels inside the rectangle, so the loops must
    // include them.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.pixel(x, y) != background) ++ink;
    return ink;
  };
  const QRect chosen = grid->CellRect(0, 0), other = grid->CellRect(1, 0);
  // The corner of a cell is taken as plain background, since the glyph is drawn away from the
  // edge.
  EXPECT_EQ(image.pixel(chosen.topLeft()), qRgb(0x33, 0x99, 0xFF)) << "the selected background";
  EXPECT_GT(inkIn(chosen, qRgb(0x33, 0x99, 0xFF)), 0);
  EXPECT_EQ(image.pixel(other.topLeft()), qRgb(255, 255, 255));
  EXPECT_GT(inkIn(other, qRgb(255, 255, 255)), 0);
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)) << "the grid line";
}

// Puts a grid and the editor it inserts into side by side in one active window, so that focus can
// really move between them. Both are children of the window and are deleted with it; the raw
// pointers own nothing.
class ExpressionGridWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    // Set before any grid is made or filled, because the hint tests compare with English texts.
    SetMathLanguage(TMathEngUSLanguage::Class());
    window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(window.get());
    grid = new TVeExpressionGrid(window.get());
    editor = new TMathEditControl(window.get());
    layout->addWidget(grid);
    layout->addWidget(editor);
    grid->SetPixelsPerInch(96);
    editor->SetPixelsPerInch(96);
    grid->SetEditor(editor);
    window->resize(700, 400);
    window->show();
    window->activateWindow();
    // Keyboard focus is given only in an active window. If activation fails, the fatal assertion
    // in SetUp keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  int CountOf(std::u16string_view AExpression) const {
    int n = 0;
    for (int32_t i = 0; i < grid->ItemCount(); ++i) n += grid->ItemAt(i)->Expression == AExpression ? 1 : 0;
    return n;
  }
  std::unique_ptr<QWidget> window;
  TVeExpressionGrid* grid = nullptr;
  TMathEditControl* editor = nullptr;
};

TEST_F(ExpressionGridWidget, TemplatesOfTheChosenCategoriesInCellsOfTheLargestSize) {
  struct Case {
    TMathExpressionTypes types;
    int32_t items, width, height;
  };
  // A mix of categories shares one cell size, that of the largest template. Fractions alone need
  // 72 by 96; adding the radicals raises the width to 144 and the items from 4 to 6. With no
  // category the cell falls to 1 by 1, never to zero.
  const Case cases[] = {
      {{metFraction}, 4, 72, 96},
      {{metFraction, metCommonRadical}, 6, 144, 96},
      {{metAccent}, 20, 48, 72},
      {{metCommonLarge}, 5, 192, 96},
      {{metBoxed}, 2, 96, 72},
      {{}, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.types.Bits());
    grid->FillExpressions(c.types);
    EXPECT_EQ(grid->GridMode(), TExprGridMode::egmExpressions);
    EXPECT_EQ(grid->ItemCount(), c.items);
    EXPECT_EQ(grid->CellWidth(), c.width);
    EXPECT_EQ(grid->CellHeight(), c.height);
    EXPECT_GE(grid->ColCount() * grid->RowCount(), grid->ItemCount());
  }
  // The size is set before the fill. Both sides come out at twice the first case: 72 by 96 becomes
  // 144 by 192.
  grid->SetMathFontsizeDouble(48);
  grid->FillExpressions({metFraction});
  EXPECT_EQ(grid->CellWidth(), 144);
  EXPECT_EQ(grid->CellHeight(), 192);
}

TEST_F(ExpressionGridWidget, SymbolsOfSeveralCategoriesAreShownOnceUnlessDuplicatesAreKept) {
  grid->FillSymbols({mstBasic, mstGreekLower});
  EXPECT_EQ(grid->GridMode(), TExprGridMode::egmSymbols);
  EXPECT_EQ(grid->ItemCount(),
            static_cast<int32_t>(SymbolsOfTypes(MathSymbolGroupTable(), {mstBasic, mstGreekLower}, true).size()));
  // The symbol belongs to both categories, as the count of 2 below shows, so a count of 1 proves
  // that the second one was left out.
  EXPECT_EQ(CountOf(u"\\alpha"), 1);
  EXPECT_EQ(grid->CellWidth(), 24);
  EXPECT_EQ(grid->CellHeight(), 24);
  grid->SetExcludeDuplicates(false);
  grid->FillSymbols({mstBasic, mstGreekLower});
  EXPECT_EQ(CountOf(u"\\alpha"), 2);
  grid->SetExcludeDuplicates(true);
  grid->FillSymbols({mstGreekLower});
  EXPECT_EQ(grid->ItemCount(), 30);
}

TEST_F(ExpressionGridWidget, HintsNameTheItemUnderTheMouseOnly) {
  grid->FillExpressions({metFraction, metEmptyMatrix});
  ASSERT_GE(grid->ItemCount(), 9);
  const QRect first = grid->CellRect(0, 0);
  // HintAt does more than return the text: it also records the item, which HintActive and
  // HintIndex then give back.
  EXPECT_EQ(Utf16ToUtf8(grid->HintAt(first.center())), "Stacked Fraction");
  EXPECT_TRUE(grid->HintActive());
  EXPECT_EQ(grid->HintIndex(), 0);
  const int32_t matrix = 4 + 2;  // after the four fractions, the third empty matrix: 3x1
  // Items run row by row, so an index splits into column and row by the column count. With 5
  // columns index 6 is column 1 of row 1.
  const QRect third = grid->CellRect(matrix % grid->ColCount(), matrix / grid->ColCount());
  EXPECT_EQ(Utf16ToUtf8(grid->HintAt(third.center())), "3x1 Empty Matrix");
  // These indexes are positions in the tables, so an entry added before them shifts them and the
  // numbers here must follow.
  EXPECT_EQ(Utf16ToUtf8(GetHint(MathExpressionTable()[204])), "2x2 Empty Matrix");
  EXPECT_EQ(Utf16ToUtf8(GetHint(MathSymbolTable()[109])), "Script Capital A");
  // A point outside the cells must also clear the state left by the previous hint.
  EXPECT_TRUE(grid->HintAt(QPoint(-5, -5)).empty());
  EXPECT_FALSE(grid->HintActive());
}

TEST_F(ExpressionGridWidget, ADoubleClickOrEnterInsertsTheTemplateIntoTheEditor) {
  grid->FillExpressions({metFraction});
  ASSERT_EQ(LatexOf(editor->Model().Document()), "");
  const QRect first = grid->CellRect(0, 0);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first.center());
  QApplication::processEvents();
  const std::string once = LatexOf(editor->Model().Document());
  EXPECT_NE(once.find("\\frac"), std::string::npos) << once;
  EXPECT_TRUE(editor->hasFocus());

  // The double click moved the focus to the editor, so the keyboard case first gives it back to
  // the grid.
  grid->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(grid->SelectCell(1, 0));
  QTest::keyClick(grid, Qt::Key_Return);
  QApplication::processEvents();
  const std::string twice = LatexOf(editor->Model().Document());
  // Where the second template lands is left open; the text only has to change and grow.
  EXPECT_NE(twice, once);
  EXPECT_GT(twice.size(), once.size());

  // A double click beyond the items inserts nothing.
  const int32_t empty = grid->ItemCount();
  if (empty < grid->ColCount() * grid->RowCount()) {
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->CellRect(empty % grid->ColCount(), empty / grid->ColCount()).center());
    EXPECT_EQ(LatexOf(editor->Model().Document()), twice);
  }
}

// The stacked fraction from the grid, then the keys a user types: the keyboard is the editor's,
// and Up and Down go into the empty numerator and denominator, whichever is typed first.
TEST_F(ExpressionGridWidget, AFractionFromTheGridTakesTheKeysInBothEmptySlots) {
  grid->FillExpressions({metFraction});
  int32_t item = -1;
  // Looks the template up by its source, so the test does not depend on its place in the list. The
  // loop stops at the first match, and -1 means there is none.
  for (int32_t i = 0; i < grid->ItemCount() && item < 0; ++i)
    if (grid->ItemAt(i)->Expression == uR"(\frac{\rootplaceholder}{\placeholder})") item = i;
  ASSERT_GE(item, 0);
  const QRect cell = grid->CellRect(item % grid->ColCount(), item / grid->ColCount());
  // The reference formula is built in a separate control core, away from the grid and the keys.
  TMathEditControlCore expected;
  ASSERT_TRUE(expected.InsertLatexExpression(u"\\frac{1}{n}"));
  // Both strings must end as 1 over n: the first types the numerator and goes down, the second
  // goes down first and comes back up.
  for (const char16_t* keys : {u"1↓n", u"↓n↑1"}) {
    SCOPED_TRACE(Utf16ToUtf8(keys));
    TMathEditViewModel& model = editor->Model();
    // Starts each pass from an empty formula while handing the current width settings back
    // unchanged.
    model.ClearAll(false, model.DocumentWidthType(), model.DocumentWidth(), false);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    // The keys go to whichever widget has the focus, so this must hold before they are typed.
    ASSERT_EQ(QApplication::focusWidget(), editor);
    testing::TypeKeys(QApplication::focusWidget(), keys);
    EXPECT_EQ(LatexOf(model.Document()), LatexOf(expected.Document()));
  }
}

TEST_F(ExpressionGridWidget, AGoneEditorIsForgottenAndNothingIsInserted) {
  grid->FillExpressions({metFraction});
  // Deleting a child takes it out of its parent, so the window does not delete it again. The
  // pointer is cleared because nothing else would reset it.
  delete editor;
  editor = nullptr;
  EXPECT_EQ(grid->Editor(), nullptr);
  EXPECT_FALSE(grid->InsertCurrent());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 0).center());
}

TEST_F(ExpressionGridWidget, DrawsEveryItemInItsCell) {
  grid->FillExpressions({metFraction});
  grid->SelectCell(1, 0);
  QApplication::processEvents();
  const QImage image = grid->viewport()->grab().toImage();
  // Only the first row is examined: it ends at the last column or the last item, whichever comes
  // first.
  for (int32_t i = 0; i < grid->ItemCount() && i < grid->ColCount(); ++i) {
    const QRect r = grid->CellRect(i, 0);
    const QRgb background = i == 1 ? qRgb(0x33, 0x99, 0xFF) : qRgb(255, 255, 255);
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.pixel(x, y) != background) ++ink;
    // The threshold asks for a drawn template, not just a few stray pixels.
    EXPECT_GT(ink, 20) << "cell " << i;
  }
}

// Both grids at a device pixel ratio of 2 draw every device pixel: the ink of a cell covers
// twice the device pixels it covers at 1, and it is no magnified 1 image (in which every
// device pixel would repeat its left and its lower neighbour).
class GridsAtPixelRatio2 : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    SetMathLanguage(TMathEngUSLanguage::Class());
  }
  // The viewport drawn into an image of its size in device pixels at the ratio.
  static QImage Render(TMathDrawGrid& AGrid, double ARatio) {
    // The grid and the image must be given the same ratio. The image has the viewport's size times
    // the ratio in real pixels, while painting still uses viewport coordinates.
    AGrid.SetDevicePixelRatio(ARatio);
    QWidget* view = AGrid.viewport();
    QImage image(view->size() * ARatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ARatio);
    // A colour foreign to the grid, so that areas left unpainted cannot pass for its white
    // background or black lines.
    image.fill(Qt::magenta);
    view->render(&image);
    return image;
  }
  struct Ink {
    QRect Box;          // device pixels
    int Unpaired = 0;   // device pixels that differ from their pair partner (x^1 or y^1)
  };
  // The ink of a cell (its rectangle in viewport pixels) in an image at the ratio.
  static Ink InkOf(const QImage& AImage, QRect ACell, double ARatio) {
    // At a ratio of 2 a cell at (1, 1) of 30 by 30 pixels becomes (2, 2) of 60 by 60.
    const QRect device(QPoint(static_cast<int>(ACell.left() * ARatio), static_cast<int>(ACell.top() * ARatio)),
                       ACell.size() * ARatio);
    // Taken from the cell's own corner, so the same code serves chosen and unchosen cells.
    const QRgb background = AImage.pixel(device.topLeft());
    Ink ink;
    for (int y = device.top(); y <= device.bottom(); ++y)
      for (int x = device.left(); x <= device.right(); ++x) {
        const QRgb p = AImage.pixel(x, y);
        if (p == background) continue;
        ink.Box |= QRect(x, y, 1, 1);
        // x ^ 1 flips the lowest bit and pairs 6 with 7. Enlarging an image twice fills such 2 by
        // 2 blocks with one colour, so its count stays 0. The bounds test is for odd sizes: in a
        // width of 9, column 8 has no partner.
        if ((x ^ 1) < AImage.width() && (y ^ 1) < AImage.height() &&
            (AImage.pixel(x ^ 1, y) != p || AImage.pixel(x, y ^ 1) != p))
          ++ink.Unpaired;
      }
    return ink;
  }
};

TEST_F(GridsAtPixelRatio2, SymbolsAndExpressionsAreDrawnAtEveryDevicePixel) {
  TVeSymbolsGrid symbols;
  symbols.SetPixelsPerInch(96);
  symbols.resize(320, 200);
  symbols.FillGrid(mgmSubtract);
  TVeExpressionGrid expressions;
  expressions.SetPixelsPerInch(96);
  expressions.resize(320, 200);
  expressions.FillExpressions({metFraction});
  struct Case {
    const char* Name;
    TMathDrawGrid* Grid;
  };
  for (const Case& c : {Case{"symbols", &symbols}, Case{"expressions", &expressions}}) {
    SCOPED_TRACE(c.Name);
    c.Grid->show();
    QApplication::processEvents();
    const QImage single = Render(*c.Grid, 1);
    const QImage twice = Render(*c.Grid, 2);
    ASSERT_EQ(twice.size(), single.size() * 2);
    // The first three cells of the first row must hold items in both grids, or the ink boxes below
    // would be empty.
    for (int32_t col = 0; col < 3; ++col) {
      const QRect cell = c.Grid->CellRect(col, 0);
      const Ink one = InkOf(single, cell, 1), two = InkOf(twice, cell, 2);
      ASSERT_FALSE(one.Box.isEmpty()) << "cell " << col;
      ASSERT_FALSE(two.Box.isEmpty()) << "cell " << col;
      // Rounding and smoothed edges may shift the box a little: ink 10 pixels wide at 1 may be 17
      // to 23 wide at 2.
      EXPECT_NEAR(two.Box.width(), 2 * one.Box.width(), 3) << "cell " << col;
      EXPECT_NEAR(two.Box.height(), 2 * one.Box.height(), 3) << "cell " << col;
      // A magnified picture scores 0. Real outlines have unequal pairs along their edges, so the
      // count must exceed the width and height of the ink together.
      EXPECT_GT(two.Unpaired, two.Box.width() + two.Box.height()) << "cell " << col << ": a magnified picture";
    }
    EXPECT_EQ(twice.pixel(0, 0), qRgb(0, 0, 0)) << "the grid line";
    EXPECT_EQ(twice.pixel(1, 1), qRgb(0, 0, 0)) << "the grid line, two device pixels wide";
    c.Grid->hide();
  }
}

}  // namespace
}  // namespace formulant
