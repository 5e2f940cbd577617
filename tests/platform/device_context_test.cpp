#include "platform/device_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/image.h"

namespace formulant::platform {

void PrintTo(const IntRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

constexpr uint32_t kRed = 0x0000FF;    // 00BBGGRR
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kBlack = 0x000000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

uint8_t Alpha(uint32_t px) { return static_cast<uint8_t>(px >> 24); }

// A transparent canvas; ink is every pixel whose alpha is above a threshold.
class Canvas : public ::testing::Test {
 protected:
  Canvas() : image(96, 96), dc(image.CreateContext()) {}

  IntRect InkBox(uint8_t minAlpha = 1) const {
    IntRect box{image.Width(), image.Height(), 0, 0};
    bool any = false;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        if (Alpha(image.Pixel(x, y)) >= minAlpha) {
          any = true;
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
      }
    }
    return any ? box : IntRect{};
  }
  bool Blank() const { return InkBox() == IntRect{}; }
  uint8_t A(int x, int y) const { return Alpha(image.Pixel(x, y)); }
  void Clear() { image.Fill(0, 0); }

  Image image;
  std::unique_ptr<DeviceContext> dc;
};

// ---- integer fills ------------------------------------------------------------------

TEST_F(Canvas, FillRectCoversExactlyItsPixels) {
  const IntRect cases[] = {{10, 20, 11, 21}, {3, 4, 40, 9}, {0, 0, 96, 96}, {-5, -5, 2, 3}, {90, 90, 200, 200}};
  for (const IntRect& r : cases) {
    Clear();
    dc->FillRect(r, kRed);
    IntRect expected{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, 96), std::min(r.bottom, 96)};
    EXPECT_EQ(InkBox(), expected) << ::testing::PrintToString(r);
    // No antialiasing: every inked pixel is fully opaque red (premultiplied ARGB).
    EXPECT_EQ(InkBox(255), expected) << ::testing::PrintToString(r);
    EXPECT_EQ(image.Pixel(expected.left, expected.top), 0xFFFF0000u);
  }
}

TEST_F(Canvas, EmptyAndInvertedRectanglesFillNothing) {
  const IntRect cases[] = {{10, 10, 10, 20}, {10, 10, 20, 10}, {20, 10, 10, 20}, {10, 20, 20, 10}};
  for (const IntRect& r : cases) {
    dc->FillRect(r, kRed);
    dc->FillRectAlpha(r, kRed, 200);
  }
  EXPECT_TRUE(Blank());
}

TEST_F(Canvas, FillRectAlphaBlendsOverTheSamePixels) {
  image.Fill(0xFFFFFF);  // white
  dc->FillRectAlpha({5, 6, 15, 16}, kBlack, 128);
  uint32_t inside = image.Pixel(5, 6);
  EXPECT_EQ(Alpha(inside), 255);
  EXPECT_NEAR(static_cast<int>(inside & 0xFF), 127, 2);  // half way between white and black
  EXPECT_EQ(image.Pixel(14, 15), inside);
  EXPECT_EQ(image.Pixel(4, 6), 0xFFFFFFFFu);
  EXPECT_EQ(image.Pixel(15, 15), 0xFFFFFFFFu);
  EXPECT_EQ(image.Pixel(14, 16), 0xFFFFFFFFu);

  dc->FillRectAlpha({20, 20, 30, 30}, kBlack, 0);
  EXPECT_EQ(image.Pixel(25, 25), 0xFFFFFFFFu);
}

// ---- pens ---------------------------------------------------------------------------

TEST_F(Canvas, ThinPensDrawOneDevicePixel) {
  struct Case {
    double width;
    double zoom;
  } cases[] = {{0, 1}, {-3, 1}, {0, 2}, {0, 3}};
  for (const Case& c : cases) {
    Clear();
    ASSERT_TRUE(dc->SetWorldTransform({c.zoom, 0, 0}));
    // Logical y 10 is the centre of a device pixel row at every whole zoom.
    dc->DrawLine({5, 10}, {25, 10}, {c.width, kBlack});
    int row = static_cast<int>(10 * c.zoom);
    EXPECT_EQ(A(static_cast<int>(15 * c.zoom), row), 255) << c.width << " at zoom " << c.zoom;
    IntRect box = InkBox();
    EXPECT_EQ(box.top, row);
    EXPECT_EQ(box.bottom, row + 1);
  }
}

TEST_F(Canvas, PenWidthScalesWithTheZoom) {
  ASSERT_TRUE(dc->SetWorldTransform({2, 0, 0}));
  // Logical y 10.25 is device y 21.0 (pixel centres are half-way): a 2-pixel pen covers
  // rows 20 and 21 exactly.
  dc->DrawLine({5, 10.25}, {25, 10.25}, {1, kBlack});
  EXPECT_EQ(InkBox().top, 20);
  EXPECT_EQ(InkBox().bottom, 22);
  EXPECT_EQ(A(30, 20), 255);
  EXPECT_EQ(A(30, 21), 255);
}

TEST_F(Canvas, DashedRuleCoversExactlyItsRows) {
  // The rule of the rectangle (10, 20, 50, 23): a pen 3 wide through y = 21.
  dc->DrawLine({10, 21}, {50, 21}, {3, kBlue, DashStyle::Dash});
  IntRect box = InkBox();
  EXPECT_EQ(box.top, 20);
  EXPECT_EQ(box.bottom, 23);
  // Dashes of 9 pixels and gaps of 3, starting at the pixel centre x = 10.
  for (int y = 20; y < 23; ++y) {
    for (int x = 11; x <= 18; ++x) EXPECT_EQ(image.Pixel(x, y), 0xFF0000FFu) << x << "," << y;
    EXPECT_EQ(A(20, y), 0) << y;
    EXPECT_EQ(A(21, y), 0) << y;
    for (int x = 23; x <= 30; ++x) EXPECT_EQ(A(x, y), 255) << x << "," << y;
  }
  EXPECT_EQ(A(15, 19), 0);
  EXPECT_EQ(A(15, 23), 0);
}

TEST_F(Canvas, DottedRuleAlternatesPenWidths) {
  // The rule of the rectangle (10, 4, 30, 6): a pen 2 wide through y = 4.5.
  dc->DrawLine({10, 4.5}, {30, 4.5}, {2, kBlack, DashStyle::Dot});
  for (int y = 4; y <= 5; ++y) {
    EXPECT_EQ(A(11, y), 255);
    EXPECT_EQ(A(13, y), 0);
    EXPECT_EQ(A(15, y), 255);
    EXPECT_EQ(A(17, y), 0);
  }
  IntRect box = InkBox();
  EXPECT_EQ(box.top, 4);
  EXPECT_EQ(box.bottom, 6);
}

TEST_F(Canvas, FlatCapsEndAtTheEndPoints) {
  dc->DrawLine({20, 10}, {60, 10}, {5, kBlack});  // device x from 20.5 to 60.5
  IntRect box = InkBox();
  EXPECT_EQ(box.left, 20);
  EXPECT_EQ(box.right, 61);
  EXPECT_EQ(A(19, 10), 0);
  EXPECT_EQ(A(61, 10), 0);
}

TEST_F(Canvas, OpenArrowheadSpreadsAtTheEnd) {
  const ArrowHead head{10, 16};
  dc->DrawLine({10, 40}, {70, 40}, {1, kBlack}, &head);
  // At 7 back from the tip the two strokes are 5.6 to each side of the shaft.
  EXPECT_GT(A(63, 35), 0);
  EXPECT_GT(A(63, 45), 0);
  // Open: between the strokes and the shaft stays empty.
  EXPECT_EQ(A(63, 38), 0);
  EXPECT_EQ(A(63, 42), 0);
  // Nothing spreads near the start.
  EXPECT_EQ(A(12, 35), 0);
  IntRect box = InkBox();
  EXPECT_GE(box.top, 31);
  EXPECT_LE(box.bottom, 50);

  Clear();
  dc->DrawLine({10, 40}, {70, 40}, {1, kBlack});
  EXPECT_EQ(A(63, 35), 0);
}

TEST_F(Canvas, ArrowheadFollowsTheLastSegmentOfEachOpenFigure) {
  // An open box: down, across, up, with the head pointing up at the end.
  Path box;
  box.MoveTo(10, 10);
  box.LineTo(10, 50);
  box.LineTo(60, 50);
  box.LineTo(60, 10);
  const ArrowHead head{8, 8};
  dc->StrokePath(box, {1, kBlack}, &head);
  EXPECT_GT(A(57, 17), 0);
  EXPECT_GT(A(63, 17), 0);
  EXPECT_EQ(A(7, 17), 0);  // no head at the start
  EXPECT_EQ(A(13, 17), 0);

  Clear();
  Path closed;
  closed.AddEllipse(20, 20, 40, 40);
  dc->StrokePath(closed, {1, kBlack}, &head);  // closed figures get no head
  Clear();
  dc->StrokePath(closed, {1, kBlack});
  IntRect plain = InkBox();
  Clear();
  dc->StrokePath(closed, {1, kBlack}, &head);
  EXPECT_EQ(InkBox(), plain);
}

// ---- arcs, ellipses, rounded rectangles ---------------------------------------------

TEST(PathGeometry, ArcAnglesAreDirectionsFromTheCentre) {
  // On an ellipse 80 x 20 the point at 45 degrees lies on the diagonal through the centre.
  Path p;
  p.AddArc(0, 0, 80, 20, 45, 0);
  ASSERT_EQ(p.Elements().size(), 1u);
  const double t = 1 / std::sqrt(1 / (40.0 * 40.0) + 1 / (10.0 * 10.0));
  EXPECT_NEAR(p.Elements()[0].pts[0].x, 40 + t, 1e-9);
  EXPECT_NEAR(p.Elements()[0].pts[0].y, 10 + t, 1e-9);

  // A half turn from the top clockwise ends at the bottom, passing the right end.
  Path half;
  half.AddArc(0, 0, 80, 20, 270, 180);
  const Path::Element& last = half.Elements().back();
  EXPECT_NEAR(last.pts[2].x, 40, 1e-9);
  EXPECT_NEAR(last.pts[2].y, 20, 1e-9);
  double maxX = 0;
  for (const auto& e : half.Elements()) {
    if (e.op == Path::Op::Curve) maxX = std::max(maxX, e.pts[2].x);
  }
  EXPECT_NEAR(maxX, 80, 1e-9);
}

TEST(PathGeometry, FiguresJoinAsDocumented) {
  Path p;
  p.AddLine(0, 0, 10, 0);
  p.AddLine(10, 5, 20, 5);  // joined by a segment from (10, 0)
  p.CloseFigure();
  p.AddLine(1, 1, 2, 2);  // a new figure
  using Op = Path::Op;
  const Op expected[] = {Op::Move, Op::Line, Op::Line, Op::Line, Op::Close, Op::Move, Op::Line};
  ASSERT_EQ(p.Elements().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(p.Elements()[i].op, expected[i]) << i;
}

TEST(PathGeometry, DegenerateShapesAddNothingAndNonFiniteInvalidates) {
  Path p;
  p.AddEllipse(10, 10, 0, 20);
  p.AddEllipse(10, 10, 20, -1);
  p.AddArc(0, 0, -5, 5, 0, 90);
  p.AddRoundedRect(0, 0, 0, 10, 3);
  EXPECT_TRUE(p.IsEmpty());
  EXPECT_TRUE(p.IsValid());
  p.AddArc(0, 0, 10, 10, kNaN, 90);
  EXPECT_FALSE(p.IsValid());
}

TEST_F(Canvas, EllipseStrokeFillsItsBox) {
  Path p;
  p.AddEllipse(20, 30, 50, 20);
  dc->StrokePath(p, {2, kBlack});
  IntRect box = InkBox(64);
  // The stroke is centred on the outline through pixel centres 20 .. 70 and 30 .. 50.
  EXPECT_NEAR(box.left, 20, 1);
  EXPECT_NEAR(box.right, 71, 1);
  EXPECT_NEAR(box.top, 30, 1);
  EXPECT_NEAR(box.bottom, 51, 1);
  EXPECT_EQ(A(45, 40), 0);  // hollow
}

TEST_F(Canvas, QuarterArcStaysInItsQuadrant) {
  Path p;
  p.AddArc(20, 20, 40, 40, 0, 90);  // from the right end clockwise to the bottom
  dc->StrokePath(p, {1, kBlack});
  IntRect box = InkBox();
  EXPECT_GE(box.left, 39);
  EXPECT_GE(box.top, 39);
  EXPECT_LE(box.right, 62);
  EXPECT_LE(box.bottom, 62);
}

TEST_F(Canvas, RoundedRectangleHasRoundCorners) {
  Path p;
  p.AddRoundedRect(10, 10, 60, 40, 20);
  dc->StrokePath(p, {2, kBlack});
  EXPECT_EQ(A(40, 10), 255);  // middle of the top edge
  EXPECT_EQ(A(10, 30), 255);  // middle of the left edge
  EXPECT_EQ(A(10, 10), 0);    // the corner itself is cut
  EXPECT_EQ(A(70, 50), 0);
  IntRect box = InkBox(64);
  EXPECT_NEAR(box.left, 9, 1);
  EXPECT_NEAR(box.right, 72, 1);
}

TEST_F(Canvas, FillPathUsesPixelCorners) {
  Path square;
  square.MoveTo(2, 2);
  square.LineTo(6, 2);
  square.LineTo(6, 6);
  square.LineTo(2, 6);
  square.CloseFigure();
  dc->FillPath(square, kRed);
  EXPECT_EQ(InkBox(), (IntRect{2, 2, 6, 6}));
  EXPECT_EQ(InkBox(255), (IntRect{2, 2, 6, 6}));
}

TEST_F(Canvas, FillPathWindsNonZero) {
  // Two overlapping squares drawn the same way round: the overlap stays filled.
  Path p;
  for (double o : {10.0, 20.0}) {
    p.MoveTo(o, o);
    p.LineTo(o + 20, o);
    p.LineTo(o + 20, o + 20);
    p.LineTo(o, o + 20);
    p.CloseFigure();
  }
  dc->FillPath(p, kBlack);
  EXPECT_EQ(A(25, 25), 255);
}

// ---- world transform ----------------------------------------------------------------

TEST_F(Canvas, ZoomTwoDoublesTheInk) {
  auto inkOf = [&](auto draw, double zoom) {
    Clear();
    EXPECT_TRUE(dc->SetWorldTransform({zoom, 0, 0}));
    draw();
    return InkBox(128);
  };
  auto fill = [&] { dc->FillRect({3, 4, 17, 9}, kRed); };
  EXPECT_EQ(inkOf(fill, 1), (IntRect{3, 4, 17, 9}));
  EXPECT_EQ(inkOf(fill, 2), (IntRect{6, 8, 34, 18}));

  auto strokes = [&] {
    Path p;
    p.AddEllipse(5, 5, 20, 12);
    dc->StrokePath(p, {2, kBlack});
    dc->DrawLine({5, 30}, {35, 30}, {2, kBlack, DashStyle::Dash});
  };
  IntRect one = inkOf(strokes, 1);
  IntRect two = inkOf(strokes, 2);
  EXPECT_NEAR(two.left, 2 * one.left, 1);
  EXPECT_NEAR(two.top, 2 * one.top, 1);
  EXPECT_NEAR(two.right, 2 * one.right, 1);
  EXPECT_NEAR(two.bottom, 2 * one.bottom, 1);
}

TEST_F(Canvas, WorldTransformSetGetModify) {
  EXPECT_EQ(dc->GetWorldTransform().zoom, 1);
  ASSERT_TRUE(dc->SetWorldTransform({2, 10, 0}));
  // Modifying applies the new transform first: 2 * (x + 5) + 10.
  ASSERT_TRUE(dc->ModifyWorldTransform({1, 5, 3}));
  WorldTransform t = dc->GetWorldTransform();
  EXPECT_EQ(t.zoom, 2);
  EXPECT_EQ(t.dx, 20);
  EXPECT_EQ(t.dy, 6);
  dc->FillRect({0, 0, 1, 1}, kRed);
  EXPECT_EQ(InkBox(), (IntRect{20, 6, 22, 8}));

  const WorldTransform bad[] = {{0, 0, 0}, {-1, 0, 0}, {kNaN, 0, 0}, {kInf, 0, 0}, {1, kNaN, 0}, {1, 0, kInf}};
  for (const WorldTransform& b : bad) {
    EXPECT_FALSE(dc->SetWorldTransform(b));
    EXPECT_FALSE(dc->ModifyWorldTransform(b));
  }
  EXPECT_EQ(dc->GetWorldTransform().dx, 20);
}

// ---- clip ---------------------------------------------------------------------------

TEST_F(Canvas, ClipRectanglesNestAndPop) {
  dc->PushClipRect({10, 10, 50, 50});
  dc->PushClipRect({30, 0, 90, 40});
  EXPECT_EQ(dc->ClipDepth(), 2);
  dc->FillRect({0, 0, 96, 96}, kRed);
  EXPECT_EQ(InkBox(), (IntRect{30, 10, 50, 40}));
  dc->PopClip();
  Clear();
  dc->FillRect({0, 0, 96, 96}, kRed);
  EXPECT_EQ(InkBox(), (IntRect{10, 10, 50, 50}));
  dc->PopClip();
  dc->PopClip();  // nothing left to pop: harmless
  EXPECT_EQ(dc->ClipDepth(), 0);
  Clear();
  dc->FillRect({0, 0, 96, 96}, kRed);
  EXPECT_EQ(InkBox(), (IntRect{0, 0, 96, 96}));
}

TEST_F(Canvas, ClipFollowsTheZoomAndUnlimitedBandsWork) {
  ASSERT_TRUE(dc->SetWorldTransform({2, 0, 0}));
  dc->PushClipRect({-8388607, 5, 8388607, 10});  // a horizontal band, x unlimited
  dc->FillRect({0, 0, 48, 48}, kRed);
  EXPECT_EQ(InkBox(), (IntRect{0, 10, 96, 20}));
  dc->PopClip();
  EXPECT_TRUE(dc->IsValid());
}

TEST_F(Canvas, EmptyClipHidesEverything) {
  dc->PushClipRect({40, 40, 20, 60});
  dc->FillRect({0, 0, 96, 96}, kRed);
  dc->DrawLine({0, 5}, {90, 5}, {3, kRed});
  EXPECT_TRUE(Blank());
  dc->PopClip();
}

// ---- text colour --------------------------------------------------------------------

TEST_F(Canvas, TextColourIsSetReadAndRestored) {
  EXPECT_EQ(dc->GetTextColor(), 0u);
  uint32_t old = dc->SetTextColor(0x123456);
  EXPECT_EQ(old, 0u);
  EXPECT_EQ(dc->GetTextColor(), 0x123456u);
  EXPECT_EQ(dc->SetTextColor(old), 0x123456u);
  EXPECT_EQ(dc->GetTextColor(), 0u);
}

// ---- degenerate input ---------------------------------------------------------------

TEST_F(Canvas, DegenerateCallsNeverStopThePaint) {
  const ArrowHead nanHead{kNaN, 4};
  const ArrowHead zeroHead{0, 0};
  dc->DrawLine({kNaN, 0}, {10, 10}, {1, kBlack});
  dc->DrawLine({0, 0}, {kInf, 10}, {1, kBlack});
  dc->DrawLine({-1e300, 0}, {1e300, 0}, {1, kBlack});
  dc->DrawLine({10, 10}, {1e7, 10}, {1, kBlack});  // beyond any device
  dc->DrawLine({10, 10}, {40, 10}, {1e12, kBlack});
  dc->DrawLine({0, 0}, {10, 10}, {kNaN, kBlack});
  dc->DrawLine({0, 0}, {10, 10}, {1e300, kBlack});
  dc->DrawLine({5, 5}, {5, 5}, {1, kBlack}, &zeroHead);
  Path bad;
  bad.MoveTo(0, 0);
  bad.LineTo(kNaN, 4);
  dc->StrokePath(bad, {1, kBlack});
  dc->FillPath(bad, kBlack);
  Path degenerate;
  degenerate.AddEllipse(10, 10, 0, 0);
  degenerate.AddArc(10, 10, -4, -4, 0, 90);
  degenerate.AddRoundedRect(10, 10, 20, 20, -5);  // square corners
  dc->StrokePath(Path{}, {1, kBlack});
  dc->FillRect({50, 50, 10, 10}, kBlack);
  EXPECT_FALSE(dc->SetWorldTransform({0, 0, 0}));
  EXPECT_FALSE(dc->SetWorldTransform({kNaN, 0, 0}));
  dc->PushClipRect({INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN});
  dc->FillRect({0, 0, 10, 10}, kBlack);  // clipped away
  dc->PopClip();
  EXPECT_TRUE(Blank());
  EXPECT_TRUE(dc->IsValid());

  dc->StrokePath(degenerate, {1, kBlack});  // the rounded rectangle with square corners
  EXPECT_EQ(A(10, 10), 255);
  Clear();
  dc->DrawLine({20, 20}, {40, 20}, {1, kBlack}, &nanHead);  // the line without its bad head
  EXPECT_EQ(InkBox(), (IntRect{20, 20, 41, 21}));
  Clear();
  dc->FillRect({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, kBlack);  // clamped: fills all
  EXPECT_EQ(InkBox(), (IntRect{0, 0, 96, 96}));
  Clear();
  dc->FillRect({10, 20, 30, 40}, kRed);
  EXPECT_EQ(InkBox(), (IntRect{10, 20, 30, 40}));
  EXPECT_TRUE(dc->IsValid());
}

// ---- path recording -----------------------------------------------------------------

TEST_F(Canvas, RecordedPathsBecomeSvgDataInHundredths) {
  // Whole numbers stay whole, fractions keep two decimals at most (an outline's quarter
  // pixels, a minus sign's thin bar), and a value that rounds to zero has no sign.
  Path outline;
  outline.MoveTo(1.4, 2.5);
  outline.LineTo(10.25, 3.125);  // halves round to even
  outline.CurveTo(11, 12, 13.004, -0.004, -15.5, 16.999);
  outline.CloseFigure();
  outline.MoveTo(20, 20);
  outline.LineTo(30, 20.05);
  dc->BeginPath();
  EXPECT_TRUE(dc->IsRecordingPath());
  dc->FillPath(outline, kBlack);
  dc->FillPath(Path{}, kBlack);
  std::u16string svg = dc->EndPath();
  EXPECT_EQ(svg, u"M1.4 2.5 L10.25 3.12 C11 12,13 0,-15.5 17 Z M20 20 L30 20.05");
  EXPECT_FALSE(dc->IsRecordingPath());
  EXPECT_TRUE(Blank());  // recorded, not painted

  // Recording is in logical units whatever the zoom.
  ASSERT_TRUE(dc->SetWorldTransform({3, 7, 7}));
  dc->BeginPath();
  Path tri;
  tri.MoveTo(0, 0);
  tri.LineTo(4, 0);
  tri.LineTo(0, 4);
  tri.CloseFigure();
  dc->FillPath(tri, kBlack);
  EXPECT_EQ(dc->EndPath(), u"M0 0 L4 0 L0 4 Z");
}

// Recorded coordinates are hundredths rounded half to even, written without trailing zeros,
// at any magnitude up to the recordable limit.
TEST_F(Canvas, PathRecordingNumbers) {
  struct Case {
    double value;
    const char16_t* text;
  };
  const Case cases[] = {
      {0, u"0"},
      {7, u"7"},
      {0.1, u"0.1"},
      {0.07, u"0.07"},
      {-0.25, u"-0.25"},
      {0.125, u"0.12"},   // 12.5 hundredths: to even
      {0.375, u"0.38"},   // 37.5 hundredths: to even
      {-0.001, u"0"},     // no sign on a value that rounds to zero
      {10.5, u"10.5"},
      {99.99, u"99.99"},
      {100.07, u"100.07"},
      {123456.78, u"123456.78"},
      {-987654321.5, u"-987654321.5"},
      {1.0e9, u"1000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Path p;
    p.MoveTo(c.value, 3);
    p.CurveTo(1, c.value, c.value, c.value, 2, 2);
    dc->BeginPath();
    dc->FillPath(p, kBlack);
    const std::u16string t = c.text;
    EXPECT_EQ(dc->EndPath(), u"M" + t + u" 3 C1 " + t + u"," + t + u" " + t + u",2 2");
  }
  // Beyond the limit a path is left out whole.
  Path far;
  far.MoveTo(1, 1);
  far.LineTo(2.0e9, 1);
  dc->BeginPath();
  dc->FillPath(far, kBlack);
  EXPECT_EQ(dc->EndPath(), u"");
}

TEST_F(Canvas, PathRecordingEdges) {
  EXPECT_EQ(dc->EndPath(), u"");  // never begun
  dc->BeginPath();
  EXPECT_EQ(dc->EndPath(), u"");  // nothing drawn
  dc->BeginPath();
  Path a;
  a.MoveTo(1, 1);
  a.LineTo(2, 2);
  dc->FillPath(a, kBlack);
  dc->BeginPath();  // starts over
  Path b;
  b.MoveTo(5, 5);
  b.LineTo(6, 6);
  dc->FillPath(b, kBlack);
  Path bad;
  bad.MoveTo(kNaN, 0);
  dc->FillPath(bad, kBlack);  // invalid paths record nothing
  EXPECT_EQ(dc->EndPath(), u"M5 5 L6 6");
  Path square;
  square.AddRoundedRect(5, 5, 4, 4, 0);
  dc->FillPath(square, kBlack);  // painting again after the record ends
  EXPECT_EQ(InkBox(), (IntRect{5, 5, 9, 9}));
}

// Glyph outlines handed out by glyph id; with `prepare` also made ready for path records.
class Outlines final : public GlyphOutlineSource {
 public:
  Outlines(std::vector<std::vector<PathCommand>> glyphs, bool prepare) : glyphs_(std::move(glyphs)) {
    if (!prepare) return;
    for (const auto& g : glyphs_) prepared_.push_back(OutlineText::Prepare(g));
  }
  const std::vector<PathCommand>* GlyphOutline(uint32_t glyph) override {
    return glyph < glyphs_.size() ? &glyphs_[glyph] : nullptr;
  }
  const OutlineText* GlyphOutlineText(uint32_t glyph) override {
    return glyph < prepared_.size() ? prepared_[glyph].get() : nullptr;
  }

 private:
  std::vector<std::vector<PathCommand>> glyphs_;
  std::vector<std::unique_ptr<OutlineText>> prepared_;
};

// A recorded glyph run is the record of the path it stands for, whether its outlines come
// ready for records or not, with outlines that break the usual shape among them.
TEST_F(Canvas, RecordedGlyphRunsAreTheRecordsOfTheirPaths) {
  using K = PathCommand::Kind;
  const std::vector<std::vector<PathCommand>> glyphs = {
      // 0: two closed figures at sub-pixel positions, ties of a hundredth among them
      {{K::MoveTo, {0.125, 0, 0}, {-7.375, 0, 0}},
       {K::CubicTo, {1.0 / 3, 2.5, 4.005}, {-7, -6.0 / 7, -3.995}},
       {K::LineTo, {0.015625, 0, 0}, {0, 0, 0}},
       {K::Close, {}, {}},
       {K::MoveTo, {5, 0, 0}, {-5, 0, 0}},
       {K::LineTo, {6.25, 0, 0}, {-5, 0, 0}},
       {K::Close, {}, {}}},
      // 1: an open figure: the next glyph still starts a figure of its own
      {{K::MoveTo, {1, 0, 0}, {1, 0, 0}}, {K::LineTo, {2.5, 0, 0}, {-3.5, 0, 0}}},
      // 2: starts with a line, then a curve after a close: both start figures where the pen is
      {{K::LineTo, {3, 0, 0}, {-1, 0, 0}},
       {K::LineTo, {4, 0, 0}, {-2, 0, 0}},
       {K::Close, {}, {}},
       {K::CubicTo, {5, 6, 7}, {-1, -2, -3}},
       {K::Close, {}, {}},
       {K::Close, {}, {}}},
      // 3: starts with a curve
      {{K::CubicTo, {1, 2, 3}, {4, 5, 6}}, {K::LineTo, {0, 0, 0}, {0, 0, 0}}},
      // 4: nothing to draw
      {},
      // 5: a number beyond what a record holds
      {{K::MoveTo, {0, 0, 0}, {0, 0, 0}}, {K::LineTo, {2.0e9, 0, 0}, {0, 0, 0}}},
      // 6: a number that is not one
      {{K::MoveTo, {0, 0, 0}, {0, 0, 0}}, {K::CubicTo, {1, kNaN, 3}, {4, 5, 6}}},
  };
  const struct {
    const char* name;
    std::vector<GlyphPosition> run;
  } runs[] = {
      {"whole-pixel pens", {{0, 10, 20}, {0, -30, 40}, {1, 7, -8}, {0, 100, 200}}},
      {"sub-pixel pens", {{0, 10.5, 20.25}, {1, 0.3, 7}, {0, 12, 13}}},
      {"figures that start without a move", {{2, 5, 5}, {3, 6, 6}, {0, 1, 1}, {2, 9, 9}}},
      {"a run that starts with a line", {{2, 0, 0}, {1, 3, 3}}},
      {"a run that starts with a curve", {{3, 2, 2}, {0, 4, 4}}},
      {"glyphs that are left out", {{4, 1, 1}, {0, kNaN, 3}, {99, 1, 1}, {0, 2, HUGE_VAL}, {0, 5, 5}}},
      {"pens far out", {{0, 4194304, -4194304}, {0, 4194305, 1}, {1, -1e8, 1e8}}},
      {"out of range: left out whole", {{0, 1, 1}, {5, 2, 2}, {0, 3, 3}}},
      {"not a number: left out whole", {{0, 1, 1}, {6, 2, 2}}},
      {"a pen beyond the range", {{0, 1, 1}, {0, 2.0e9, 2}}},
  };
  for (const bool prepare : {false, true}) {
    Outlines outlines(glyphs, prepare);
    for (const auto& r : runs) {
      SCOPED_TRACE(std::string(r.name) + (prepare ? " (prepared)" : ""));
      dc->BeginPath();
      Path path;
      AddGlyphRun(path, outlines, r.run.data(), r.run.size());
      dc->FillPath(path, kBlack);
      const std::u16string expected = dc->EndPath();
      dc->BeginPath();
      dc->DrawGlyphRun(outlines, r.run.data(), r.run.size());
      EXPECT_EQ(dc->EndPath(), expected);
      // Recorded onto the end of a text, after what it held.
      std::u16string text = u"<path d=\"";
      dc->BeginPathInto(text);
      dc->DrawGlyphRun(outlines, r.run.data(), r.run.size());
      EXPECT_EQ(dc->EndPathInto(), expected.size());
      EXPECT_EQ(text, u"<path d=\"" + expected);
    }
  }
  EXPECT_TRUE(Blank());
}

TEST_F(Canvas, PathsRecordedOntoTheEndOfAText) {
  Path a;
  a.MoveTo(1, 2);
  a.LineTo(3, 4);
  Path b;
  b.AddRoundedRect(0, 0, 2, 2, 0);
  std::u16string text = u"kept ";
  dc->BeginPathInto(text);
  EXPECT_TRUE(dc->IsRecordingPath());
  dc->FillPath(a, kBlack);
  dc->FillPath(b, kBlack);
  const std::u16string recorded = u"M1 2 L3 4 M0 0 L2 0 L2 2 L0 2 Z";  // no trailing blank of its own
  EXPECT_EQ(dc->EndPathInto(), recorded.size());
  EXPECT_EQ(text, u"kept " + recorded);
  EXPECT_FALSE(dc->IsRecordingPath());
  EXPECT_EQ(dc->EndPathInto(), 0u);  // no record open

  // Nothing drawn: nothing appended, and a text that ends in a blank keeps it.
  dc->BeginPathInto(text);
  EXPECT_EQ(dc->EndPathInto(), 0u);
  EXPECT_EQ(text, u"kept " + recorded);
  std::u16string blank = u"a ";
  dc->BeginPathInto(blank);
  EXPECT_EQ(dc->EndPathInto(), 0u);
  EXPECT_EQ(blank, u"a ");

  // EndPath ends such a record too, leaving the text with what it got and answering nothing.
  std::u16string other;
  dc->BeginPathInto(other);
  dc->FillPath(a, kBlack);
  EXPECT_EQ(dc->EndPath(), u"");
  EXPECT_EQ(other, u"M1 2 L3 4");
  // And the own record starts empty after it.
  dc->BeginPath();
  dc->FillPath(b, kBlack);
  EXPECT_EQ(dc->EndPath(), u"M0 0 L2 0 L2 2 L0 2 Z");
  EXPECT_TRUE(Blank());
}

// ---- taking note of operations instead of painting ------------------------------------

class NoteTaker final : public DrawRecorder {
 public:
  struct Note {
    IntRect bounds;
    uint64_t fingerprint;
  };
  void Drawn(const IntRect& deviceBounds, uint64_t fingerprint) override {
    notes.push_back({deviceBounds, fingerprint});
  }
  std::vector<Note> notes;
};

bool Contains(const IntRect& outer, const IntRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// One drawing operation of each kind, at a zoom, with a colour that can be varied.
struct RecordedOp {
  const char* name;
  void (*draw)(DeviceContext& dc, uint32_t color);
};

const RecordedOp kRecordedOps[] = {
    {"rectangle", [](DeviceContext& dc, uint32_t c) { dc.FillRect({3, 4, 17, 9}, c); }},
    {"blended rectangle", [](DeviceContext& dc, uint32_t c) { dc.FillRectAlpha({20, 2, 31, 30}, c, 90); }},
    {"filled outline",
     [](DeviceContext& dc, uint32_t c) {
       Path p;
       p.AddEllipse(10.3, 12.6, 21.5, 9.25);
       dc.FillPath(p, c);
     }},
    {"wide mitred stroke",
     [](DeviceContext& dc, uint32_t c) {
       Path p;
       p.MoveTo(8, 30);
       p.LineTo(20, 26);
       p.LineTo(8, 22);
       dc.StrokePath(p, Pen{3, c});
     }},
    {"hairline with an arrowhead",
     [](DeviceContext& dc, uint32_t c) {
       const ArrowHead arrow{5, 6};
       dc.DrawLine({4, 40}, {36, 40}, Pen{0, c, DashStyle::Dash}, &arrow);
     }},
};

TEST_F(Canvas, ARecorderGetsEachOperationWithThePixelsItWouldPaintAndPaintsNothing) {
  for (const RecordedOp& op : kRecordedOps) {
    SCOPED_TRACE(op.name);
    for (const WorldTransform& t : {WorldTransform{1, 0, 0}, WorldTransform{2, 3.5, 1.25}}) {
      Clear();
      ASSERT_TRUE(dc->SetWorldTransform(t));
      op.draw(*dc, kRed);
      const IntRect ink = InkBox();
      ASSERT_NE(ink, IntRect{});

      Clear();
      NoteTaker notes;
      dc->SetRecorder(&notes);
      op.draw(*dc, kRed);
      op.draw(*dc, kRed);
      op.draw(*dc, kBlue);
      dc->SetRecorder(nullptr);
      EXPECT_TRUE(Blank());
      ASSERT_EQ(notes.notes.size(), 3u);
      EXPECT_TRUE(Contains(notes.notes[0].bounds, ink)) << t.zoom;
      EXPECT_EQ(notes.notes[0].bounds, notes.notes[1].bounds);
      EXPECT_EQ(notes.notes[0].fingerprint, notes.notes[1].fingerprint) << "the same drawing";
      EXPECT_NE(notes.notes[0].fingerprint, notes.notes[2].fingerprint) << "another colour";
    }
  }
}

TEST_F(Canvas, ARecorderSeesTheClipAndTheTransformInWhatItIsTold) {
  auto note = [&](const IntRect* clip, const WorldTransform& t) {
    NoteTaker notes;
    dc->SetRecorder(&notes);
    if (clip) dc->PushClipRect(*clip);
    dc->SetWorldTransform(t);
    Path p;
    p.AddRoundedRect(10, 10, 20, 12, 4);
    dc->FillPath(p, kBlack);
    dc->SetWorldTransform({});
    if (clip) dc->PopClip();
    dc->SetRecorder(nullptr);
    return notes.notes;
  };
  const auto plain = note(nullptr, {});
  ASSERT_EQ(plain.size(), 1u);
  const IntRect band{0, 15, 96, 18};
  const auto clipped = note(&band, {});
  ASSERT_EQ(clipped.size(), 1u);
  EXPECT_EQ(clipped[0].bounds, (IntRect{plain[0].bounds.left, 15, plain[0].bounds.right, 18}));
  EXPECT_NE(clipped[0].fingerprint, plain[0].fingerprint);
  const IntRect away{60, 60, 90, 90};
  EXPECT_TRUE(note(&away, {}).empty()) << "nothing of it shows";
  const auto moved = note(nullptr, {1, 1, 0});
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].bounds.left, plain[0].bounds.left + 1);
  EXPECT_NE(moved[0].fingerprint, plain[0].fingerprint);
  EXPECT_EQ(dc->ClipDepth(), 0);
  // Painting again once the recorder is gone.
  Path p;
  p.AddRoundedRect(10, 10, 20, 12, 0);
  dc->FillPath(p, kBlack);
  EXPECT_EQ(InkBox(), (IntRect{10, 10, 30, 22}));
}

}  // namespace
}  // namespace formulant::platform
