// The combo and list boxes of code points: their items, choosing, editing and drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <memory>
#include <vector>

#include "foundations/fonts/equation_manager.h"
#include "foundations/text/unicode.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_localize.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/grids/grid_metrics.h"
#include "ui/grids/symbol_item_painter.h"
#include "ui/grids/symbols_combo_helper.h"
#include "ui/grids/symbols_list_helper.h"

namespace formulant {
namespace {

using testing::UiTestApp;
using enum TMathGridMode;

TEST(SymbolItems, TextHeightAndTextPlace) {
  struct TextCase {
    uint32_t code;
    const char* text;
  };
  const TextCase texts[] = {{0x41, "U+0041"}, {0x2212, "U+2212"}, {0x1D400, "U+1d400"}, {0x20AC, "U+20ac"}};
  for (const TextCase& t : texts) EXPECT_EQ(Utf16ToUtf8(CodePointItemText(t.code)), t.text);
  // Two margins of 2 pixels at 96 dpi around a glyph cell of twice the point size.
  struct HeightCase {
    int32_t points, dpi;
    bool nary;
  };
  const HeightCase heights[] = {{9, 96, false}, {9, 96, true}, {12, 144, false}};
  for (const HeightCase& h : heights) {
    const int32_t cell = h.nary ? GlyphCellSizeNAry(2 * h.points, h.dpi) : GlyphCellSize(2 * h.points, h.dpi);
    EXPECT_EQ(SymbolItemHeight(h.points, h.dpi, h.nary), cell + 2 * (2 * h.dpi / 96)) << h.points;
  }
  EXPECT_EQ(SymbolItemHeight(9, 96, false), 19);
  EXPECT_EQ(SymbolItemTextLeft(0, 100, 8, 20), 36);
  EXPECT_EQ(SymbolItemTextLeft(10, 40, 8, 20), 40) << "never past the item";
  EXPECT_EQ(SymbolItemTextLeft(0, 100, 8, -5), 16);
}

class SymbolBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    SetMathLanguage(TMathEngUSLanguage::Class());
  }
};

TEST_F(SymbolBoxes, AComboListsTheModesCodePointsAfterAnOptionalNoCharacterItem) {
  QComboBox combo;
  TSymbolsComboHelper helper(&combo, kDefaultMathFontName, mgmSubtract, true);
  TEquationManager* manager = GetEquationManager(kDefaultMathFontName);
  ASSERT_TRUE(manager && manager->CheckInit() && manager->MathTable());
  const auto shown = GridCodePoints(mgmSubtract, manager->MathTable()->CodePoints());
  ASSERT_FALSE(shown.empty());
  ASSERT_EQ(combo.count(), static_cast<int>(shown.size()) + 1);
  EXPECT_EQ(combo.itemText(0).toStdString(), "No Character");
  EXPECT_EQ(combo.itemText(1).toStdU16String(), CodePointItemText(shown[0]));
  EXPECT_TRUE(helper.Empty());
  EXPECT_EQ(helper.SelectedChar(), 0u);

  helper.SetSelectedChar(shown.back());
  EXPECT_EQ(helper.SelectedChar(), shown.back());
  helper.SetSelectedChar(0);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(helper.SelectedChar(), 0u) << "No Character reads 0";
  EXPECT_FALSE(helper.Empty());
  helper.SetSelectedChar(u'A');
  EXPECT_TRUE(helper.Empty());
  helper.SetSelectedChar(shown[0]);
  helper.SetEmpty(false);
  EXPECT_EQ(helper.SelectedChar(), shown[0]);
  helper.SetEmpty(true);
  EXPECT_TRUE(helper.Empty());

  QComboBox accents;
  TSymbolsComboHelper accentHelper(&accents, kDefaultMathFontName, mgmUnderAccents, false);
  EXPECT_TRUE(accentHelper.AccentsMode());
  EXPECT_FALSE(helper.AccentsMode());
  accentHelper.SetSelectedChar(0);
  EXPECT_TRUE(accentHelper.Empty()) << "without the No Character item 0 chooses nothing";
}

TEST_F(SymbolBoxes, AListBoxEditsItsCodePointsAndReportsEveryChoice) {
  QListWidget list;
  TSymbolsListBoxHelper helper(&list, kDefaultMathFontName);
  int clicks = 0;
  helper.OnClick = [&clicks] { ++clicks; };
  EXPECT_EQ(helper.GetCurrentChar(), 0u);
  helper.DeleteItem();
  helper.MoveItemUp();
  EXPECT_EQ(clicks, 0);

  helper.AddChar(0x2211);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(helper.GetCurrentChar(), 0x2211u);
  helper.DeleteItem();
  EXPECT_EQ(helper.CharArr(), std::vector<uint32_t>{0x2211}) << "a list of one keeps it";
  EXPECT_EQ(clicks, 1);

  helper.AddChar(0x222B);
  helper.AddChar(0x220F);
  EXPECT_EQ(helper.CharArr(), (std::vector<uint32_t>{0x2211, 0x222B, 0x220F}));
  helper.ChangeChar(0x2210);
  EXPECT_EQ(list.item(2)->text().toStdU16String(), CodePointItemText(0x2210));
  helper.MoveItemDown();  // the last stays last
  EXPECT_EQ(helper.CharArr(), (std::vector<uint32_t>{0x2211, 0x222B, 0x2210}));
  clicks = 0;
  helper.MoveItemUp();
  EXPECT_EQ(helper.CharArr(), (std::vector<uint32_t>{0x2211, 0x2210, 0x222B}));
  EXPECT_EQ(helper.GetCurrentChar(), 0x2210u);
  EXPECT_EQ(clicks, 1);
  helper.MoveItemUp();
  helper.MoveItemUp();  // the first stays first
  EXPECT_EQ(helper.CharArr(), (std::vector<uint32_t>{0x2210, 0x2211, 0x222B}));
  EXPECT_EQ(helper.GetCurrentChar(), 0x2210u);

  list.setCurrentRow(2);
  helper.DeleteItem();  // the last: the one before it is chosen
  EXPECT_EQ(helper.CharArr(), (std::vector<uint32_t>{0x2210, 0x2211}));
  EXPECT_EQ(helper.GetCurrentChar(), 0x2211u);
  list.setCurrentRow(0);
  helper.DeleteItem();
  EXPECT_EQ(helper.GetCurrentChar(), 0x2211u);

  helper.SetCharArr({0x28, 0x29, 0x5B});
  EXPECT_EQ(helper.CharArr(), (std::vector<uint32_t>{0x28, 0x29, 0x5B}));
  EXPECT_EQ(helper.GetCurrentChar(), 0x28u);
  helper.SetCharArr({});
  EXPECT_EQ(helper.GetCurrentChar(), 0u);
  EXPECT_TRUE(helper.CharArr().empty());
}

TEST_F(SymbolBoxes, ItemsShowTheGlyphBeforeTheCode) {
  QListWidget list;
  TSymbolsListBoxHelper helper(&list, kDefaultMathFontName);
  helper.SetCharArr({0x221A, 0x2211});  // the second, unselected, is checked
  list.resize(240, 160);
  list.show();
  QApplication::processEvents();
  const QRect item = list.visualItemRect(list.item(1));
  const int32_t height = SymbolItemHeight(list.font().pointSize(), list.logicalDpiY(), false);
  EXPECT_EQ(item.height(), height);
  const QImage image = list.viewport()->grab().toImage();
  const QRgb background = list.palette().color(QPalette::Base).rgb();
  const int margin = list.logicalDpiY() * 8 / 96;
  int glyphInk = 0;
  for (int y = item.top(); y <= item.bottom(); ++y)
    for (int x = item.left() + margin; x < item.left() + margin + height / 2; ++x)
      if (image.pixel(x, y) != background) ++glyphInk;
  EXPECT_GT(glyphInk, 5);
}

}  // namespace
}  // namespace formulant
