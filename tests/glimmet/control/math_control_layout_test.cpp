// The display control's layout and painting: the width modes, the zoom, the automatic size
// and the ink on the screen.
#include <QImage>

#include "foundations/text/unicode.h"
#include "tests/glimmet/control/control_test_support.h"

namespace formulant {
namespace {

using testing::ControlFixture;

// Twenty-six letters joined by 25 plus signs, long enough to need several lines at the widths the
// tests set.
constexpr char16_t kLongSum[] = u"a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r+s+t+u+v+w+x+y+z";

// The box of the pixels darker than mid grey.
QRect InkBox(const QImage& AImage) {
  // A default rectangle is empty, and uniting it with another gives that other one, so the first
  // dark pixel starts the box. An image without dark pixels returns an invalid box, which callers
  // catch with isValid().
  QRect box;
  for (int y = 0; y < AImage.height(); ++y)
    for (int x = 0; x < AImage.width(); ++x)
      if (qGray(AImage.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

using DisplayControlLayout = ControlFixture;

TEST_F(DisplayControlLayout, WidthModesChooseTheLayoutWidth) {
  Show(kLongSum);
  // Everything on one line first: the height and width measured here are the yardstick for the
  // cases below.
  control->SetDocumentWidthType(TDocumentWidthType::dwtInfinity);
  TMathScrollModel& scroll = control->ScrollModel();
  const int32_t oneLineHeight = scroll.ContentHeight();
  const int32_t oneLineWidth = scroll.ContentWidth();
  // The gap is kept on the left and on the right, so it comes off the client width twice.
  const int32_t client = scroll.ClientWidth() - 2 * control->GapX();
  // If the sum fitted into the window, the client width mode would also give one line, and the
  // first case could not tell the modes apart.
  ASSERT_GT(oneLineWidth, client) << "the sum must be wider than the window";

  struct Case {
    const char* Name;
    TDocumentWidthType Mode;
    int32_t CustomWidth;  // pixels, for dwtCustomSize
    int32_t Limit;        // widest the layout may be
    bool OneLine;
  };
  const Case cases[] = {
      {"client width", TDocumentWidthType::dwtClientWidth, 0, client, false},
      {"narrow custom width", TDocumentWidthType::dwtCustomSize, 120, 120, false},
      {"wide custom width", TDocumentWidthType::dwtCustomSize, 2 * oneLineWidth, 2 * oneLineWidth, true},
      {"infinity", TDocumentWidthType::dwtInfinity, 0, oneLineWidth, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    control->SetDocumentWidthType(c.Mode);
    if (c.Mode == TDocumentWidthType::dwtCustomSize)
      control->SetDocumentWidth(TTeXSize::GetSize(c.CustomWidth, TSizeDimension::sdPixel));
    EXPECT_LE(scroll.ContentWidth(), c.Limit);
    // Two booleans are compared, so the case fails for a missing line break as well as for an
    // unwanted one. The content height stands for the number of lines.
    EXPECT_EQ(scroll.ContentHeight() == oneLineHeight, c.OneLine) << scroll.ContentHeight();
    EXPECT_EQ(control->Equation().InfinityWidth(), c.Mode == TDocumentWidthType::dwtInfinity);
  }
}

TEST_F(DisplayControlLayout, TheGapsNarrowTheClientWidthAndMoveTheInk) {
  Show(u"x+1");
  // Removing the frame can resize the viewport, so it happens before the client width and the
  // reference picture are taken.
  control->setFrameShape(QFrame::NoFrame);
  const int32_t client = control->ScrollModel().ClientWidth();
  // The reference is painted with the gaps the control starts with; the 10 subtracted below stands
  // for them.
  const QRect before = InkBox(Viewport()->grab().toImage());
  for (const int32_t gap : {0, 10, 45}) {
    SCOPED_TRACE(gap);
    control->SetGapX(gap);
    control->SetGapY(gap);
    // Both gaps come off the client width: with a gap of 45 the formula may be 90 pixels narrower
    // than the window.
    EXPECT_TRUE(control->Equation().MaxWidth().IsEqual(TTeXSize::GetSize(client - 2 * gap, TSizeDimension::sdPixel)));
    const QRect ink = InkBox(Viewport()->grab().toImage());
    // An empty box has its corner at 0, 0, which the comparisons below would take for a real
    // position.
    ASSERT_TRUE(ink.isValid());
    // The distance from the gap to the ink has to stay the same. At a gap of 45 the ink starts 35
    // pixels further right than in the reference, give or take one.
    EXPECT_NEAR(ink.left() - gap, before.left() - 10, 1);
    EXPECT_NEAR(ink.top() - gap, before.top() - 10, 1);
  }
}

TEST_F(DisplayControlLayout, ANarrowerCustomWidthGivesMoreLines) {
  Show(kLongSum);
  control->SetDocumentWidthType(TDocumentWidthType::dwtCustomSize);
  control->SetDocumentWidth(TTeXSize::GetSize(250, TSizeDimension::sdPixel));
  // The height at 250 pixels is only a reference: the test fixes the direction of the change, not
  // the number of lines.
  const int32_t wide = control->ScrollModel().ContentHeight();
  control->SetDocumentWidth(TTeXSize::GetSize(90, TSizeDimension::sdPixel));
  EXPECT_GT(control->ScrollModel().ContentHeight(), wide);
}

TEST_F(DisplayControlLayout, DegenerateWidthsStillLayTheFormulaOut) {
  Show(kLongSum);
  control->SetDocumentWidthType(TDocumentWidthType::dwtCustomSize);
  // Widths that leave no room for an atom and one far beyond the formula; each must still give a
  // content with a positive size.
  for (const double width : {0.0, -50.0, 1.0, 1e7}) {
    SCOPED_TRACE(width);
    control->SetDocumentWidth(TTeXSize::GetSize(width, TSizeDimension::sdPixel));
    EXPECT_GT(control->ScrollModel().ContentWidth(), 0);
    EXPECT_GT(control->ScrollModel().ContentHeight(), 0);
  }
  // A window too small for the gaps.
  control->SetDocumentWidthType(TDocumentWidthType::dwtClientWidthZoom);
  // In this mode the zoom divides the client width before the gaps come off, so a window of 4
  // pixels at zoom 8 leaves half a pixel, less than the gaps take.
  control->SetZoom(8.0);
  window->resize(4, 4);
  QApplication::processEvents();
  EXPECT_GT(control->ScrollModel().ContentHeight(), 0);
  // Nothing is compared here; painting in this state only has to come to an end.
  Viewport()->grab();
}

TEST_F(DisplayControlLayout, OnlyTheZoomedWidthModeBreaksAgainOnZoom) {
  struct Case {
    TDocumentWidthType Mode;
    bool BreaksAgain;
  };
  for (const Case c : {Case{TDocumentWidthType::dwtClientWidthZoom, true}, Case{TDocumentWidthType::dwtClientWidth, false}}) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    // The pass before leaves the zoom at 2.5, and the height and width taken below must be those
    // at zoom 1.
    control->SetZoom(1.0);
    control->SetDocumentWidthType(c.Mode);
    Show(u"a+b+c+d+e+f+g+h+i+j+k+l");
    TMathScrollModel& scroll = control->ScrollModel();
    const int32_t height = scroll.ContentHeight();
    const int32_t width = scroll.ContentWidth();
    ASSERT_LE(width, scroll.ClientWidth() - 2 * control->GapX());
    control->SetZoom(2.5);
    // At zoom 2.5 a client width of 500 pixels with gaps of 10 leaves 500 / 2.5 - 20 = 180 for the
    // layout instead of 480, so the zoomed mode needs more lines. The plain mode keeps its layout
    // and lets the content outgrow the window.
    EXPECT_EQ(scroll.ContentHeight() > height, c.BreaksAgain);
    if (c.BreaksAgain)
      EXPECT_LE(scroll.ContentWidth(), scroll.Unzoomed(scroll.ClientWidth()) - 2 * control->GapX());
    else
      EXPECT_EQ(scroll.ContentWidth(), width);
    // Either way the bars count zoomed pixels.
    EXPECT_GE(scroll.Info(TScrollType::sbHorz).Size, scroll.Zoomed(scroll.ContentWidth()) - 1);
    // Another formula in between, so that the next pass shows the sum as a new formula and not the
    // same text again.
    Show(u"x");
  }
}

TEST_F(DisplayControlLayout, ZoomScalesTheInkOnTheScreen) {
  // The size counts half points, so this is 20 points, large enough for rounding to whole pixels
  // to weigh little when the boxes are compared.
  control->EquationProperties().SetFontsizeDouble(40);
  Show(u"x+1=y");
  control->setFrameShape(QFrame::NoFrame);
  const QRect normal = InkBox(Viewport()->grab().toImage());
  ASSERT_TRUE(normal.isValid()) << "nothing was painted";
  EXPECT_GE(normal.left(), control->GapX() - 2);
  control->SetZoom(2.0);
  QApplication::processEvents();
  const QRect zoomed = InkBox(Viewport()->grab().toImage());
  ASSERT_TRUE(zoomed.isValid());
  // Thin strokes darken more pixels when larger: a fifth and two pixels of slack.
  EXPECT_NEAR(zoomed.width(), 2 * normal.width(), normal.width() / 5 + 2);
  // A box 30 pixels high has to become 60 high, with 30 / 5 + 2 = 8 pixels of slack either way.
  EXPECT_NEAR(zoomed.height(), 2 * normal.height(), normal.height() / 5 + 2);
  // The gaps are not zoomed.
  EXPECT_NEAR(zoomed.left(), normal.left(), 4);
}

// Zoomed out, the bar of a fraction in a script and the bar of a radical still show: the
// formula's ink besides the radical sign is only its bars, and it reaches across as far as the
// zoom makes it at full size.
TEST_F(DisplayControlLayout, RulesStillShowWhenZoomedOut) {
  struct Shape {
    const char16_t* Latex;
    double Share;  // how much of the ink's width at full size the bars alone span
  };
  // The quads leave no ink, so the fraction is nearly all bar. The radical sign takes up part of
  // the ink's width, hence the smaller share.
  const Shape shapes[] = {{u"{}^{\\frac{\\quad}{\\quad}}", 0.9}, {u"\\sqrt{\\qquad}", 0.6}};
  control->setFrameShape(QFrame::NoFrame);
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(Utf16ToUtf8(shape.Latex));
    // The inner loop ends at 0.4, and the reference for the next shape has to be painted at full
    // size.
    control->SetZoom(1.0);
    Show(shape.Latex);
    const QRect normal = InkBox(Viewport()->grab().toImage());
    ASSERT_TRUE(normal.isValid()) << "nothing was painted";
    for (const double zoom : {0.7, 0.4}) {
      SCOPED_TRACE(zoom);
      control->SetZoom(zoom);
      QApplication::processEvents();
      const QRect small = InkBox(Viewport()->grab().toImage());
      ASSERT_TRUE(small.isValid()) << "the rules vanished";
      // A fraction bar 50 pixels wide at full size must still span 0.9 * 0.4 * 50 - 2 = 16 pixels
      // at zoom 0.4.
      EXPECT_GE(small.width(), shape.Share * zoom * normal.width() - 2) << "a bar is missing";
    }
  }
  control->SetZoom(1.0);
}

TEST_F(DisplayControlLayout, AutoSizeFitsTheWindowToTheFormula) {
  // With no limit on the width the formula does not depend on the window, whose size is in turn
  // taken from the formula.
  control->SetDocumentWidthType(TDocumentWidthType::dwtInfinity);
  control->setFrameShape(QFrame::NoFrame);
  Show(u"x");
  control->SetAutoSize(true);
  const QSize small = control->size();
  const TLayoutData box = control->Equation().Layout();
  EXPECT_EQ(small.width(), box.Width + 2 * control->GapX());
  EXPECT_EQ(small.height(), box.Height + box.Depth + 2 * control->GapY());
  Show(u"x+y+z+w");
  EXPECT_GT(control->size().width(), small.width());
  control->SetZoom(2.0);
  const TLayoutData zoomed = control->Equation().Layout();
  // The gaps are added after zooming: a box 60 wide with gaps of 10 gives 2 * 60 + 20 = 140
  // pixels, not 160.
  EXPECT_NEAR(control->size().width(), 2 * zoomed.Width + 2 * control->GapX(), 1);
}

TEST_F(DisplayControlLayout, PropertyChangesLayOutAgainOrOnlyRepaint) {
  Show(u"x+y");
  const int32_t width = control->ScrollModel().ContentWidth();
  std::vector<TEquationProp> reported;
  // The handler writes to the vector by reference. The connection is declared after the vector, so
  // it is destroyed first.
  TConnection reporting = control->OnPropertiesChange.Connect([&](TMathControl&, TEquationProp p) { reported.push_back(p); });
  control->EquationProperties().SetFontsizeDouble(40);
  EXPECT_GT(control->ScrollModel().ContentWidth(), width);
  control->EquationProperties().SetTextColor(0x0000FF);
  // The whole list is compared, so a second report for one change, or the two in the wrong order,
  // fails too.
  EXPECT_EQ(reported, (std::vector<TEquationProp>{TEquationProp::eqFontsize, TEquationProp::eqTextColor}));
}

}  // namespace
}  // namespace formulant
