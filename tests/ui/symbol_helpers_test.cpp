// The combo and list boxes of code points: their items, choosing, editing and drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundations/fonts/equation_manager.h"
#include "foundations/text/unicode.h"
#include "foundations/units/math_round.h"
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

// The bounding box of the pixels in AArea (image pixels) that differ from ABackground.
QRect InkBox(const QImage& AImage, const QRect& AArea, QRgb ABackground) {
  // A default QRect is null, and uniting it with a pixel gives just that pixel, so the box starts
  // at the first ink found. Without ink it stays null, which callers read through isEmpty().
  QRect box;
  // Clipping keeps pixel() within the image when a caller's area reaches past it. An area wholly
  // outside becomes empty and the loops do not run.
  const QRect area = AArea & AImage.rect();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (AImage.pixel(x, y) != ABackground) box |= QRect(x, y, 1, 1);
  return box;
}

// True when the strongest ink of AArea is a blend of ABackground towards AInk (thin strokes
// may cover no pixel fully), at least a quarter of the way.
bool InkOfColor(const QImage& AImage, const QRect& AArea, const QColor& ABackground, const QColor& AInk) {
  const QRect area = AArea & AImage.rect();
  const double b[3] = {double(ABackground.red()), double(ABackground.green()), double(ABackground.blue())};
  // The vector from the background to the full ink colour. A partly covered pixel lies somewhere
  // along it, and its position on that line tells how much ink it holds.
  const double d[3] = {AInk.red() - b[0], AInk.green() - b[1], AInk.blue() - b[2]};
  const double length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  // Starting below zero makes the first pixel count even if it equals the background, so best ends
  // as -1 for an empty area and 0 for one without ink.
  double best = -1;
  QRgb strongest = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = AImage.pixel(x, y);
      const double dist = std::abs(qRed(p) - b[0]) + std::abs(qGreen(p) - b[1]) + std::abs(qBlue(p) - b[2]);
      if (dist > best) best = dist, strongest = p;
    }
  // Nothing to judge without ink. An ink colour equal to the background has no direction either,
  // and would divide by zero below.
  if (best <= 0 || length2 <= 0) return false;
  const double v[3] = {qRed(strongest) - b[0], qGreen(strongest) - b[1], qBlue(strongest) - b[2]};
  // Projects the strongest pixel onto the line from background to ink: 0 is the background, 1 the
  // full ink. With background (255,255,240) and ink (0,0,128), a pixel (128,128,184) gives 71042 /
  // 142594, about 0.5.
  const double t = (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / length2;
  double off = 0;
  // The largest distance of a channel from that line. Another ink may have a large enough t but
  // lies far off the line, so both values are needed.
  for (int i = 0; i < 3; ++i) off = std::max(off, std::abs(v[i] - t * d[i]));
  return t >= 0.25 && off <= 24;
}

std::string Describe(const QRect& ARect) {
  return std::to_string(ARect.width()) + "x" + std::to_string(ARect.height()) + " at " + std::to_string(ARect.left()) +
         "," + std::to_string(ARect.top());
}

// The pixels per em of a box font at a resolution.
double EmPixels(const QFont& AFont, double APixelsPerInch) { return AFont.pointSizeF() * APixelsPerInch / 72.0; }

// A logical rectangle of a widget in the pixels of its grabbed image.
QRect InDevicePixels(const QRect& ARect, qreal ARatio) {
  // Position and size are rounded separately, so the size in device pixels does not depend on
  // where the rectangle stands.
  return QRect(qRound(ARect.left() * ARatio), qRound(ARect.top() * ARatio), qRound(ARect.width() * ARatio),
               qRound(ARect.height() * ARatio));
}

// Colours far apart, so that each part of an item can be told by its colour.
QPalette ProbePalette() {
  QPalette palette;
  // Base and Text colour a plain item, Highlight and HighlightedText a chosen one. The tests
  // compare against these pairs, so the four colours must stay clearly different.
  palette.setColor(QPalette::Base, QColor(255, 255, 240));
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  palette.setColor(QPalette::Highlight, QColor(200, 0, 0));
  palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
  return palette;
}

// Checks the pure layout functions without painting. The code text has at least four hexadecimal
// digits, in lower case, and grows to five for code points above U+FFFF.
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
    // The margin is computed in whole pixels before it is doubled: 2 * 96 / 96 = 2 gives 4 pixels
    // in all at 96 dpi, and 2 * 144 / 96 = 3 gives 6 at 144 dpi.
    EXPECT_EQ(SymbolItemHeight(h.points, h.dpi, h.nary), cell + 2 * (2 * h.dpi / 96)) << h.points;
  }
  // A literal height, independent of the cell functions used above: a 15 pixel cell and 4 pixels
  // of margins.
  EXPECT_EQ(SymbolItemHeight(9, 96, false), 19);
  // Left edge, margin, glyph width and margin again: 0 + 8 + 20 + 8 = 36.
  EXPECT_EQ(SymbolItemTextLeft(0, 100, 8, 20), 36);
  // 10 + 8 + 20 + 8 = 46 would lie past the right edge at 40, so the result is held there.
  EXPECT_EQ(SymbolItemTextLeft(10, 40, 8, 20), 40) << "never past the item";
  // A negative glyph width counts as 0 and leaves the two margins, 8 + 8 = 16.
  EXPECT_EQ(SymbolItemTextLeft(0, 100, 8, -5), 16);
}

// One item painted straight into an image at a resolution and device pixel ratio.
class SymbolItemPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    manager = GetEquationManager(kDefaultMathFontName);
    // A fatal failure in SetUp keeps the test body from running, so the tests use manager without
    // checking it again.
    ASSERT_TRUE(manager && manager->CheckInit());
    font.setPointSize(9);
  }

  // The item of AItem (its Rect from the origin, 200 logical pixels wide and the item height
  // tall) as an image of device pixels.
  QImage Paint(const TSymbolItemDelegate& ADelegate, TSymbolItemView AItem) const {
    // AItem is a copy, so the caller can paint the same item again. The rectangle is in logical
    // pixels: at 96 dpi and 9 points it is 19 high, which becomes 38 image rows at a ratio of 2.
    AItem.Rect = QRect(0, 0, 200, SymbolItemHeight(font.pointSize(), AItem.PixelsPerInch, false));
    AItem.Font = font;
    AItem.Palette = ProbePalette();
    QImage image(InDevicePixels(AItem.Rect, AItem.DevicePixelRatio).size(), QImage::Format_ARGB32_Premultiplied);
    // Must be set before the painter is opened, so that the painter works in logical coordinates
    // and scales them to the image's pixels.
    image.setDevicePixelRatio(AItem.DevicePixelRatio);
    // The text is laid out at the item's resolution, whatever the screen's is.
    image.setDotsPerMeterX(qRound(AItem.PixelsPerInch / 0.0254));
    // Dots per metre are whole numbers: 96 / 0.0254 = 3779.5 becomes 3780, which still reads back
    // as 96 dpi.
    image.setDotsPerMeterY(qRound(AItem.PixelsPerInch / 0.0254));
    // Gray is none of the probe colours, so a background that the delegate leaves unpainted shows
    // up in the colour checks.
    image.fill(Qt::gray);
    QPainter painter(&image);
    ADelegate.PaintItem(painter, AItem);
    return image;
  }

  // Borrowed from GetEquationManager; the fixture never deletes it.
  TEquationManager* manager = nullptr;
  QFont font;
};

TEST_F(SymbolItemPaint, TheGlyphHasTheBoxFontsSizeAtEveryResolutionAndSharesTheTextsBaseline) {
  struct Case {
    int32_t dpi;
    qreal ratio;
    uint32_t code;
    bool selected;
  };
  // 192 dpi at ratio 1 and 96 dpi at ratio 2 both come to 192 device pixels per inch. The glyph
  // must have the right size whether the resolution comes from the dpi or from the ratio.
  const Case cases[] = {{96, 1, u'(', false}, {192, 1, u'(', true}, {96, 2, u'(', false},
                        {144, 1, 0x2211, true}, {96, 2, 0x2211, true}, {192, 1, u'|', false}};
  const TSymbolItemDelegate delegate(manager, false, false, nullptr);
  const QPalette palette = ProbePalette();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dpi << " dpi x" << c.ratio << " U+" << std::hex << c.code);
    TSymbolItemView item;
    item.Text = QString::fromStdU16String(CodePointItemText(c.code));
    item.Char = c.code;
    item.Selected = c.selected;
    item.PixelsPerInch = c.dpi;
    item.DevicePixelRatio = c.ratio;
    const QImage image = Paint(delegate, item);
    // The image is measured in device pixels, so all expected metrics below are taken at this
    // product and not at the logical dpi.
    const int32_t resolution = qRound(c.dpi * c.ratio);
    const QColor background = palette.color(c.selected ? QPalette::Highlight : QPalette::Base);
    const QColor ink = palette.color(c.selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor otherInk = palette.color(c.selected ? QPalette::Text : QPalette::HighlightedText);
    ASSERT_NE(otherInk, ink);
    // The top right corner is clear of glyph and text. Checking it here allows it to serve as the
    // background for the ink boxes below.
    ASSERT_EQ(QColor(image.pixel(image.width() - 1, 0)), background);

    const TGlyphInfo gi = manager->GetGlyphInfoByUCS4Ex({resolution, 2 * font.pointSize()}, c.code);
    const int32_t margin = resolution * 8 / 96;
    // The text starts after a margin, the glyph's advance and a second margin. This column splits
    // the image: ink before it belongs to the glyph, ink from it on to the text.
    const int32_t textLeft = 2 * margin + gi.NextBaselinePoint.X - gi.BaselinePoint.X;
    const QRect glyph = InkBox(image, QRect(0, 0, textLeft, image.height()), image.pixel(image.width() - 1, 0));
    const QRect text = InkBox(image, QRect(textLeft, 0, image.width() - textLeft, image.height()),
                              image.pixel(image.width() - 1, 0));
    ASSERT_FALSE(glyph.isEmpty());
    ASSERT_FALSE(text.isEmpty());
    // Delimiters and big operators are about an em tall: a glyph drawn at another size or
    // resolution misses the range.
    const double em = EmPixels(font, resolution);
    // At 96 dpi an em of 9 points is 9 * 96 / 72 = 12 pixels, so the ink must be 9 to 16.8 pixels
    // tall. At 192 dpi the range is 18 to 33.6, so a glyph left at the logical resolution falls
    // short.
    EXPECT_GE(glyph.height(), 0.75 * em) << glyph.height() << " of " << em;
    EXPECT_LE(glyph.height(), 1.4 * em) << glyph.height() << " of " << em;
    // BlackboxRect is relative to the glyph's origin, which lies one margin into the item. One
    // pixel of tolerance covers rounding and smoothed edges.
    EXPECT_NEAR(glyph.left(), margin + gi.BlackboxRect.Left, 1);
    EXPECT_GE(text.left(), textLeft);
    EXPECT_LT(text.left(), textLeft + em / 5) << "no more than the text's side bearing";
    // Both stand on the line a quarter of the item height above its bottom; "U+..." has no
    // descender.
    const int32_t baseline = image.height() - image.height() / 4;
    // QRect::bottom() is the last row inside the box, so 1 is added to get the edge. A 19 pixel
    // image has its baseline at 19 - 4 = 15, and Bottom counts downwards from there.
    EXPECT_NEAR(glyph.bottom() + 1, baseline + gi.BlackboxRect.Bottom, 1);
    EXPECT_NEAR(text.bottom() + 1, baseline, 1);
    EXPECT_TRUE(InkOfColor(image, glyph, background, ink));
    EXPECT_TRUE(InkOfColor(image, text, background, ink));
    // Guards against the colours of the other state. A Text pixel (0,0,128) on Base, tested
    // against HighlightedText, gives t of about 0.47 but lies 255 off the line, so it is refused.
    EXPECT_FALSE(InkOfColor(image, glyph, background, otherInk));
  }
}

// Paints each accent with two delegates that differ only in the accent flag and compares the ink
// boxes, so the whole difference is the shift made by accent mode.
TEST_F(SymbolItemPaint, AccentsMoveByTheAxisHeightTowardsTheMiddleInAccentModeOnly) {
  struct Case {
    uint32_t code;
    int direction;  // +1: down
  };
  // The first two are accents above a letter and move down; the last two stand below it and move
  // up.
  const Case cases[] = {{0x0302, +1}, {0x0301, +1}, {0x0323, -1}, {0x0331, -1}};
  const TSymbolItemDelegate plain(manager, false, false, nullptr);
  const TSymbolItemDelegate accents(manager, false, true, nullptr);
  for (const qreal ratio : {1.0, 2.0}) {
    const int32_t resolution = qRound(96 * ratio);
    // Taken at the device resolution, since the shift is measured in image pixels.
    const int32_t axis = manager->GetAxisHeight({resolution, 2 * font.pointSize()});
    ASSERT_GT(axis, 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "x" << ratio << " U+" << std::hex << c.code);
      const TGlyphInfo gi = manager->GetGlyphInfoByUCS4Ex({resolution, 2 * font.pointSize()}, c.code);
      // Confirms the direction from the font itself: y grows downwards, so an accent above ends
      // before the baseline and one below starts after it.
      ASSERT_TRUE(c.direction > 0 ? gi.BlackboxRect.Bottom < gi.NextBaselinePoint.Y
                                  : gi.BlackboxRect.Top > gi.NextBaselinePoint.Y);
      TSymbolItemView item;
      item.Text = QString::fromStdU16String(CodePointItemText(c.code));
      item.Char = c.code;
      item.DevicePixelRatio = ratio;
      const int32_t margin = resolution * 8 / 96;
      const QImage before = Paint(plain, item);
      const QImage after = Paint(accents, item);
      // One margin and one and a half advances, which takes in the glyph and stops before the
      // text. With an advance of 6 at 96 dpi it is 8 + 9 + 1 = 18 columns wide, while the text
      // starts at 22.
      const QRect area(0, 0, margin + 3 * gi.NextBaselinePoint.X / 2 + 1, before.height());
      const QRect was = InkBox(before, area, before.pixel(before.width() - 1, 0));
      const QRect now = InkBox(after, area, after.pixel(after.width() - 1, 0));
      ASSERT_FALSE(was.isEmpty());
      ASSERT_FALSE(now.isEmpty());
      EXPECT_EQ(now.top() - was.top(), c.direction * axis);
      // An unchanged height shows that the accent was moved whole, neither resized nor cut at the
      // item's edge.
      EXPECT_EQ(now.height(), was.height());
      EXPECT_GE(now.top(), 0);
      EXPECT_LT(now.bottom(), after.height());
    }
  }
}

TEST_F(SymbolItemPaint, TextOnlyItemsStartAtTheMarginAndTheFocusRectangleLiesOnePixelInside) {
  const TSymbolItemDelegate delegate(manager, false, false, nullptr);
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    // Char keeps its default, so the item has no glyph and its text takes the place where the
    // glyph would start.
    TSymbolItemView item;
    item.Text = QStringLiteral("No Character");
    item.DevicePixelRatio = ratio;
    const QImage plain = Paint(delegate, item);
    const QRgb background = ProbePalette().color(QPalette::Base).rgb();
    const QRect text = InkBox(plain, plain.rect(), background);
    const int32_t margin = qRound(96 * ratio) * 8 / 96;
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), margin);
    // Leaves up to three logical pixels for the side bearing of the first letter.
    EXPECT_LT(text.left(), margin + 3 * ratio);
    // The top two rows are blank without focus, so ink found there in the focused image can only
    // come from the focus rectangle.
    EXPECT_TRUE(InkBox(plain, QRect(0, 0, plain.width(), 2), background).isEmpty());

    item.Focused = true;
    const QImage focused = Paint(delegate, item);
    const QRect frame = InkBox(focused, focused.rect(), background);
    EXPECT_TRUE(InkBox(focused, QRect(0, 0, focused.width(), 1), background).isEmpty()) << "not on the edge";
    EXPECT_EQ(frame.top(), qRound(ratio)) << "one pixel inside";
    EXPECT_EQ(frame.left(), qRound(ratio));
    // A frame one logical pixel inside both edges is 2 * ratio narrower than the item: 198 of 200
    // pixels at ratio 1, where more than 196 is required.
    EXPECT_GT(frame.width(), focused.width() - 4 * ratio);
  }
}

class SymbolBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    // Fixes the language of the localized strings, since a test compares the item text with the
    // English "No Character".
    SetMathLanguage(TMathEngUSLanguage::Class());
  }
};

TEST_F(SymbolBoxes, AComboListsTheModesCodePointsAfterAnOptionalNoCharacterItem) {
  QComboBox combo;
  TSymbolsComboHelper helper(&combo, kDefaultMathFontName, mgmSubtract, true);
  TEquationManager* manager = GetEquationManager(kDefaultMathFontName);
  ASSERT_TRUE(manager && manager->CheckInit() && manager->MathTable());
  // Builds the expected list from the same mode and font as the helper, so the test does not
  // depend on which code points the font has.
  const auto shown = GridCodePoints(mgmSubtract, manager->MathTable()->CodePoints());
  ASSERT_FALSE(shown.empty());
  ASSERT_EQ(combo.count(), static_cast<int>(shown.size()) + 1);
  EXPECT_EQ(combo.itemText(0).toStdString(), "No Character");
  EXPECT_EQ(combo.itemText(1).toStdU16String(), CodePointItemText(shown[0]));
  // A new helper has nothing chosen. SelectedChar() is 0 both then and for the No Character item;
  // only Empty() tells the two apart.
  EXPECT_TRUE(helper.Empty());
  EXPECT_EQ(helper.SelectedChar(), 0u);

  helper.SetSelectedChar(shown.back());
  EXPECT_EQ(helper.SelectedChar(), shown.back());
  helper.SetSelectedChar(0);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(helper.SelectedChar(), 0u) << "No Character reads 0";
  EXPECT_FALSE(helper.Empty());
  // A code point that is not in the list clears the previous choice instead of keeping it.
  helper.SetSelectedChar(u'A');
  EXPECT_TRUE(helper.Empty());
  helper.SetSelectedChar(shown[0]);
  // SetEmpty(false) leaves an existing choice alone; only true clears it.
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
  TConnection clicked = helper.OnClick.Connect([&clicks] { ++clicks; });
  EXPECT_EQ(helper.GetCurrentChar(), 0u);
  // On an empty list, deleting and moving do nothing and report nothing.
  helper.DeleteItem();
  helper.MoveItemUp();
  EXPECT_EQ(clicks, 0);

  // Adding also chooses the new item, and the two together are reported once.
  helper.AddChar(0x2211);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(helper.GetCurrentChar(), 0x2211u);
  helper.DeleteItem();
  EXPECT_EQ(helper.CharArr(), std::vector<uint32_t>{0x2211}) << "a list of one keeps it";
  EXPECT_EQ(clicks, 1);

  helper.AddChar(0x222B);
  helper.AddChar(0x220F);
  EXPECT_EQ(helper.CharArr(), (std::vector<uint32_t>{0x2211, 0x222B, 0x220F}));
  // Replaces the chosen code point, here the 0x220F just added, in its place; the item's text must
  // follow.
  helper.ChangeChar(0x2210);
  EXPECT_EQ(list.item(2)->text().toStdU16String(), CodePointItemText(0x2210));
  helper.MoveItemDown();  // the last stays last
  EXPECT_EQ(helper.CharArr(), (std::vector<uint32_t>{0x2211, 0x222B, 0x2210}));
  // Restarts the count so that the next check sees the move alone. The chosen code point stays the
  // same while its row changes, and that is reported exactly once.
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
  // Deleting the first item chooses the one that moves into its place, unlike the deletion of the
  // last item above.
  list.setCurrentRow(0);
  helper.DeleteItem();
  EXPECT_EQ(helper.GetCurrentChar(), 0x2211u);

  // Replaces the whole list and chooses its first item; an empty list leaves nothing chosen.
  helper.SetCharArr({0x28, 0x29, 0x5B});
  EXPECT_EQ(helper.CharArr(), (std::vector<uint32_t>{0x28, 0x29, 0x5B}));
  EXPECT_EQ(helper.GetCurrentChar(), 0x28u);
  helper.SetCharArr({});
  EXPECT_EQ(helper.GetCurrentChar(), 0u);
  EXPECT_TRUE(helper.CharArr().empty());
}

// What a box item shows, read from a grabbed image: the glyph's ink before the text start,
// the text's ink after it, and the background at the item's top right corner.
struct TItemProbe {
  // Both boxes are in image pixels, not relative to the item, and are null when no ink was found.
  QRect Glyph;
  QRect Text;
  QRgb Background = 0;
};

// AItem is the item in logical pixels of the widget the image was grabbed from; ATextLeft
// the logical distance from its left edge where the text starts.
TItemProbe ProbeItem(const QImage& AImage, const QRect& AItem, int32_t ATextLeft, qreal ARatio) {
  const QRect whole = InDevicePixels(AItem, ARatio);
  // The item is converted to device pixels first and the split is measured from its converted left
  // edge, so glyph and text are parted at the same column at every ratio.
  const int split = whole.left() + qRound(ATextLeft * ARatio);
  TItemProbe probe;
  // Read before the edge is trimmed, from the column next to the last; both ink boxes are measured
  // against this colour.
  probe.Background = AImage.pixel(whole.right() - 1, whole.top());
  // The edge and the focus rectangle one pixel inside it are left out.
  const int edge = qCeil(2 * ARatio);
  // Two logical pixels, rounded up, hold the edge and the frame: 2 device pixels at ratio 1, 3 at
  // 1.5 and 4 at 2.
  const QRect item = whole.adjusted(edge, edge, -edge, -edge);
  probe.Glyph = InkBox(AImage, QRect(item.left(), item.top(), split - item.left(), item.height()), probe.Background);
  // right() is the last column inside the rectangle, hence the 1 added for the width. A text cut
  // off by the item therefore has ink up to item.right().
  probe.Text = InkBox(AImage, QRect(split, item.top(), item.right() - split + 1, item.height()), probe.Background);
  return probe;
}

// The logical distance from an item's left edge to its text for a code point of a box.
int32_t TextLeftOf(const QWidget& ABox, uint32_t AChar) {
  // The metrics are taken at the logical dpi, because the result is a logical distance that
  // ProbeItem scales by the ratio.
  const int32_t dpi = ABox.logicalDpiY();
  TEquationManager* manager = GetEquationManager(kDefaultMathFontName);
  const TGlyphInfo gi = manager->GetGlyphInfoByUCS4Ex({dpi, 2 * ABox.font().pointSize()}, AChar);
  return 2 * MulDiv(8, dpi, 96) + gi.NextBaselinePoint.X - gi.BaselinePoint.X;
}

// The fatal checks here end only this function, not the test that called it. The trace adds both
// ink boxes to the message of a failure.
void ExpectGlyphOfTheBoxFontsSize(const TItemProbe& AProbe, const QWidget& ABox) {
  // The probe's boxes are in device pixels, so the em must include the device pixel ratio too.
  const double em = EmPixels(ABox.font(), ABox.logicalDpiY() * ABox.devicePixelRatioF());
  SCOPED_TRACE(::testing::Message() << "glyph ink " << Describe(AProbe.Glyph) << ", text ink "
                                     << Describe(AProbe.Text));
  ASSERT_FALSE(AProbe.Glyph.isEmpty());
  ASSERT_FALSE(AProbe.Text.isEmpty());
  EXPECT_GE(AProbe.Glyph.height(), 0.75 * em) << AProbe.Glyph.height() << " of " << em;
  EXPECT_LE(AProbe.Glyph.height(), 1.4 * em) << AProbe.Glyph.height() << " of " << em;
  EXPECT_LT(AProbe.Glyph.right(), AProbe.Text.left()) << "the glyph left of the code";
}

TEST_F(SymbolBoxes, ItemsShowTheGlyphBeforeTheCode) {
  QListWidget list;
  list.setPalette(ProbePalette());
  TSymbolsListBoxHelper helper(&list, kDefaultMathFontName);
  helper.SetCharArr({u'(', 0x2211});
  list.resize(240, 160);
  list.show();
  QApplication::processEvents();
  // visualItemRect() is in viewport coordinates, which is why the viewport is grabbed below and
  // not the whole list.
  const QRect item = list.visualItemRect(list.item(1));
  const int32_t height = SymbolItemHeight(list.font().pointSize(), list.logicalDpiY(), false);
  EXPECT_EQ(item.height(), height);
  const QImage image = list.viewport()->grab().toImage();
  const qreal ratio = list.devicePixelRatioF();
  const QPalette palette = ProbePalette();

  // SetCharArr chose the first item, so the second shows the plain colours and the first the
  // highlighted ones.
  const TItemProbe second = ProbeItem(image, item, TextLeftOf(list, 0x2211), ratio);
  EXPECT_EQ(QColor(second.Background), palette.color(QPalette::Base));
  ExpectGlyphOfTheBoxFontsSize(second, list);
  EXPECT_TRUE(InkOfColor(image, second.Glyph, palette.color(QPalette::Base), palette.color(QPalette::Text)));
  const TItemProbe first = ProbeItem(image, list.visualItemRect(list.item(0)), TextLeftOf(list, u'('), ratio);
  EXPECT_EQ(QColor(first.Background), palette.color(QPalette::Highlight)) << "the chosen item";
  ExpectGlyphOfTheBoxFontsSize(first, list);
  EXPECT_TRUE(InkOfColor(image, first.Glyph, palette.color(QPalette::Highlight),
                         palette.color(QPalette::HighlightedText)));

  // A larger font gives taller items and a larger glyph.
  QFont larger = list.font();
  larger.setPointSize(2 * larger.pointSize());
  list.setFont(larger);
  QApplication::processEvents();
  EXPECT_EQ(list.visualItemRect(list.item(1)).height(),
            SymbolItemHeight(larger.pointSize(), list.logicalDpiY(), false));
  const QImage grown = list.viewport()->grab().toImage();
  // The text start is computed again, because TextLeftOf reads the box's current font and the
  // glyph's advance has grown with it.
  ExpectGlyphOfTheBoxFontsSize(ProbeItem(grown, list.visualItemRect(list.item(1)), TextLeftOf(list, 0x2211), ratio),
                               list);
}

// A combo box whose edit field the test can locate.
class TProbeCombo : public QComboBox {
 public:
  // initStyleOption() is protected in QComboBox, hence the subclass. The result is in the widget's
  // logical coordinates.
  QRect EditField() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  }
};

class SymbolCombo : public SymbolBoxes {
 protected:
  void SetUp() override {
    SymbolBoxes::SetUp();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    combo = new TProbeCombo();
    combo->setPalette(ProbePalette());
    other = new QLineEdit();
    // Adding the widgets to the window's layout makes them children of the window, which then
    // deletes them.
    layout->addWidget(combo);
    layout->addWidget(other);
    helper = std::make_unique<TSymbolsComboHelper>(combo, kDefaultMathFontName, mgmDelimiters, true);
    window->resize(300, 100);
    window->show();
    window->activateWindow();
    // A widget gets the keyboard focus only in an active window, and the focused cases depend on
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Takes the focus away from the combo, so each test starts with the box unfocused.
    other->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The helper was built on the combo, which is deleted together with the window, so the helper
    // has to go first.
    helper.reset();
    window.reset();
  }

  QImage Grab() const {
    // Lets pending focus, font and layout events take effect, so that the image shows the state
    // the test has just set.
    QApplication::processEvents();
    return combo->grab().toImage();
  }

  std::unique_ptr<QWidget> window;
  TProbeCombo* combo = nullptr;
  QLineEdit* other = nullptr;
  std::unique_ptr<TSymbolsComboHelper> helper;
};

TEST_F(SymbolCombo, TheClosedBoxShowsTheChosenGlyphBeforeItsCodeAndHighlightsItWhileFocused) {
  const QPalette palette = ProbePalette();
  const qreal ratio = combo->devicePixelRatioF();
  const QRect field = combo->EditField();
  ASSERT_FALSE(field.isEmpty());
  struct Case {
    uint32_t code;
    bool focused;
  };
  const Case cases[] = {{u'(', false}, {0x27E6, false}, {u'[', true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << c.code << (c.focused ? " focused" : ""));
    helper->SetSelectedChar(c.code);
    ASSERT_EQ(helper->SelectedChar(), c.code);
    if (c.focused) combo->setFocus();
    else other->setFocus();
    const QImage image = Grab();
    const TItemProbe probe = ProbeItem(image, field, TextLeftOf(*combo, c.code), ratio);
    const QColor background = palette.color(c.focused ? QPalette::Highlight : QPalette::Base);
    EXPECT_EQ(QColor(probe.Background), background);
    ExpectGlyphOfTheBoxFontsSize(probe, *combo);
    EXPECT_TRUE(InkOfColor(image, probe.Glyph, background,
                           palette.color(c.focused ? QPalette::HighlightedText : QPalette::Text)));
  }

  // "No Character": its text alone, from the margin on; nothing chosen: an empty field.
  other->setFocus();
  helper->SetSelectedChar(0);
  ASSERT_EQ(combo->currentIndex(), 0);
  const int32_t margin = MulDiv(8, combo->logicalDpiY(), 96);
  const QImage none = Grab();
  // Without a glyph the text starts after one margin, so the split is put there: the glyph part is
  // then the bare margin and must hold no ink.
  const TItemProbe noChar = ProbeItem(none, field, margin, ratio);
  EXPECT_TRUE(noChar.Glyph.isEmpty());
  ASSERT_FALSE(noChar.Text.isEmpty());
  EXPECT_LT(noChar.Text.left(), InDevicePixels(field, ratio).left() + (margin + 3) * ratio);
  // Unlike the No Character item, an empty choice shows no text at all.
  helper->SetEmpty(true);
  const QImage empty = Grab();
  const TItemProbe nothing = ProbeItem(empty, field, margin, ratio);
  EXPECT_TRUE(nothing.Glyph.isEmpty());
  EXPECT_TRUE(nothing.Text.isEmpty());
  EXPECT_EQ(QColor(nothing.Background), palette.color(QPalette::Base));
}

TEST_F(SymbolCombo, TheDropDownListDrawsGlyphsAtTheBoxFontsSizeAndHighlightsTheChosenItem) {
  helper->SetSelectedChar(0x2016);
  const int chosen = combo->currentIndex();
  // The row before the chosen one is probed as the plain item. It must be a code item, so it may
  // not be row 0, which is No Character.
  ASSERT_GT(chosen, 1);
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  view->scrollTo(view->model()->index(chosen, 0));
  QApplication::processEvents();
  const QImage image = view->viewport()->grab().toImage();
  const qreal ratio = view->devicePixelRatioF();
  // Taken from the list and not from ProbePalette(), so the expected colours are those of the view
  // that does the drawing.
  const QPalette palette = view->palette();
  const int32_t height = SymbolItemHeight(combo->font().pointSize(), combo->logicalDpiY(), false);

  const int rows[] = {chosen, chosen - 1};
  for (const int row : rows) {
    SCOPED_TRACE(row);
    const QModelIndex index = view->model()->index(row, 0);
    const uint32_t code = index.data(kSymbolCharRole).toUInt();
    const QRect item = view->visualRect(index);
    // A row scrolled partly out of view would be cut off in the image and give too small a glyph.
    ASSERT_TRUE(view->viewport()->rect().contains(item));
    EXPECT_EQ(item.height(), height);
    // The text start comes from the combo's font and dpi, not the view's: the list must follow the
    // box.
    const TItemProbe probe = ProbeItem(image, item, TextLeftOf(*combo, code), ratio);
    const bool selected = row == chosen;
    const QColor background = palette.color(selected ? QPalette::Highlight : QPalette::Base);
    EXPECT_EQ(QColor(probe.Background), background);
    ExpectGlyphOfTheBoxFontsSize(probe, *combo);
    EXPECT_TRUE(InkOfColor(image, probe.Glyph, background,
                           palette.color(selected ? QPalette::HighlightedText : QPalette::Text)));
  }
  combo->hidePopup();

  // A larger box font: taller rows, larger glyphs.
  QFont larger = combo->font();
  larger.setPointSize(2 * larger.pointSize());
  combo->setFont(larger);
  combo->showPopup();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  // Taller rows move the chosen one, so it is scrolled into view again before its rectangle is
  // read.
  view->scrollTo(view->model()->index(chosen, 0));
  QApplication::processEvents();
  const QRect grown = view->visualRect(view->model()->index(chosen, 0));
  EXPECT_EQ(grown.height(), SymbolItemHeight(larger.pointSize(), combo->logicalDpiY(), false));
  ExpectGlyphOfTheBoxFontsSize(ProbeItem(view->viewport()->grab().toImage(), grown, TextLeftOf(*combo, 0x2016), ratio),
                               *combo);
  combo->hidePopup();
}

TEST_F(SymbolCombo, BoxAndListMakeRoomForTheGlyphBeforeTheCode) {
  // Without the wider "No Character" item the codes alone decide the width.
  helper.reset();
  // The old helper is released first; with the assignment alone, the new one would be built on the
  // combo while the old one was still attached to it.
  helper = std::make_unique<TSymbolsComboHelper>(combo, kDefaultMathFontName, mgmNAry, false);
  const qreal ratio = combo->devicePixelRatioF();
  for (const int points : {9, 14}) {
    SCOPED_TRACE(points);
    QFont font = combo->font();
    font.setPointSize(points);
    combo->setFont(font);
    // Pins the box to its own size hint. The layout could otherwise stretch it across the window,
    // and the spare width would hide a hint that is too small.
    combo->setFixedWidth(combo->sizeHint().width());
    QApplication::processEvents();
    ASSERT_EQ(combo->width(), combo->sizeHint().width());
    // Every code item, chosen in the closed box, shows whole; the widest glyphs matter most.
    for (int i = 0; i < combo->count(); i += 7) {
      // Steps through every seventh row. Without the No Character item, row 0 is a code item as
      // well.
      const uint32_t code = combo->itemData(i, kSymbolCharRole).toUInt();
      helper->SetSelectedChar(code);
      const QRect field = combo->EditField();
      const TItemProbe probe = ProbeItem(Grab(), field, TextLeftOf(*combo, code), ratio);
      ASSERT_FALSE(probe.Text.isEmpty()) << i;
      // ProbeItem stops looking at exactly this column, so a text that is cut off has ink there.
      // Ink ending earlier shows that the code is drawn whole.
      EXPECT_LT(probe.Text.right(), InDevicePixels(field, ratio).right() - qCeil(2 * ratio)) << "U+" << std::hex << code;
    }
    // The list is as wide as the glyph, the code and the margins.
    const QModelIndex index = combo->model()->index(1, 0);
    // The delegate is asked directly, with an option built from the view but carrying the box's
    // new font, so the list need not be opened.
    QStyleOptionViewItem option;
    option.initFrom(combo->view());
    option.font = font;
    const QSize hint = combo->itemDelegate()->sizeHint(option, index);
    EXPECT_GE(hint.width(), TextLeftOf(*combo, index.data(kSymbolCharRole).toUInt()) +
                                QFontMetrics(font).horizontalAdvance(index.data().toString()));
  }
}

}  // namespace
}  // namespace formulant
