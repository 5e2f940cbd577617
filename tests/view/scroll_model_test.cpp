// The scroll and zoom arithmetic without a window: bar scales, positions, zoom clamping and
// the requests of bars, keys and the wheel.
#include <gtest/gtest.h>

#include <vector>

#include "view/scroll_model.h"

namespace formulant {
namespace {

using B = TScrollType;

// A window of 200 x 100 client pixels with the default gaps of 10.
class ScrollModelTest : public ::testing::Test {
 protected:
  // The client size is set first and the window announced after it, since the bars stay unset
  // until then. Both events are recorded, so the tests can check not only where the content went
  // but also how often it was told.
  ScrollModelTest() {
    model.SetClientSize(200, 100);
    model.WindowCreated();
    FScrolled = model.OnScrolled.Connect([this](TScrollType AType) { scrolled.push_back(AType); });
    FZoomed = model.OnZoomChanged.Connect([this](double AZoom) { zooms.push_back(AZoom); });
  }
  TMathScrollModel model;
  std::vector<TScrollType> scrolled;
  std::vector<double> zooms;
  // Declared last and so destroyed first, while the vectors their callbacks write to still exist.
  TConnection FScrolled, FZoomed;
};

TEST_F(ScrollModelTest, ABarCountsAtMost32000UnitsByScalingItsPositions) {
  struct Case {
    int32_t Height;  // zoomed content pixels
    int32_t Scale;
  };
  // The expected scale is the last position divided by 32000, rounded up. A height of 32001 ends
  // at 32000 and fits scale 1; 32002 ends at 32001 and needs 2; 64002 ends at 64001 and needs 3.
  for (const Case c : {Case{1000, 1}, Case{32001, 1}, Case{32002, 2}, Case{64000, 2}, Case{64002, 3}}) {
    SCOPED_TRACE(c.Height);
    model.SetContentSize(100, c.Height, true);
    const TMathScrollInfo& bar = model.Info(B::sbVert);
    EXPECT_EQ(bar.Scale, c.Scale);
    EXPECT_EQ(bar.Max, c.Height - 1);
    EXPECT_EQ(bar.Page, 90) << "client height minus one gap";
    EXPECT_LE(bar.RangeMax(), TMathScrollInfo::kMaxUnits);
  }
  // With scale 2 every position is a multiple of 2 zoomed pixels.
  model.SetContentSize(100, 32002, true);
  // At scale 2 position 101 would be unit 50.5; it lands on unit 50, which is pixel 100. A line
  // then adds 10 pixels, or 5 units.
  model.ScrollContentTo(B::sbVert, 101);
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 100);
  model.Scroll(B::sbVert, TScrollCode::scLineDown);
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 110);
}

// The pages are 190 by 90, larger than the content of 150 by 80, so the last position of both bars
// is 0. Even a jump to the bottom moves nothing and fires no event.
TEST_F(ScrollModelTest, ContentThatFitsThePageNeverScrolls) {
  model.SetContentSize(150, 80, true);
  for (TScrollCode code : {TScrollCode::scLineDown, TScrollCode::scPageDown, TScrollCode::scBottom}) {
    model.Scroll(B::sbVert, code);
    model.Scroll(B::sbHorz, code);
  }
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 0);
  EXPECT_EQ(model.ZoomedOffset(B::sbHorz), 0);
  EXPECT_TRUE(scrolled.empty());
}

TEST_F(ScrollModelTest, BarRequestsMoveByLinePageOrThumbAndStayInRange) {
  model.SetContentSize(100, 1000, true);  // last position 1000 - 90 = 910
  struct Case {
    TScrollCode Code;
    int32_t Track;
    int32_t Expected;
  };
  // Each case starts where the one before ended: 10, then a page of 90 to 100, a line back to 90,
  // the thumb to 500, a page back to 410, the bottom at 910. The last but two and the last find
  // the bar already at its end and stay. The track value matters only for the thumb.
  const Case cases[] = {
      {TScrollCode::scLineDown, 0, 10}, {TScrollCode::scPageDown, 0, 100}, {TScrollCode::scLineUp, 0, 90},
      {TScrollCode::scThumbPosition, 500, 500}, {TScrollCode::scPageUp, 0, 410}, {TScrollCode::scBottom, 0, 910},
      {TScrollCode::scLineDown, 0, 910}, {TScrollCode::scTop, 0, 0}, {TScrollCode::scLineUp, 0, 0},
  };
  for (const Case& c : cases) {
    model.Scroll(B::sbVert, c.Code, c.Track);
    EXPECT_EQ(model.ZoomedOffset(B::sbVert), c.Expected) << static_cast<int>(c.Code);
  }
  // Only the requests that moved the content fired the event.
  EXPECT_EQ(scrolled.size(), 7u);
}

TEST_F(ScrollModelTest, ThumbTrackingFollowsOnlyWithDoTracking) {
  model.SetContentSize(100, 1000, true);
  model.SetDoTracking(false);
  // While the thumb is being dragged nothing moves without tracking; the final thumb position
  // below is applied with or without it.
  model.Scroll(B::sbVert, TScrollCode::scThumbTrack, 300);
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 0);
  model.Scroll(B::sbVert, TScrollCode::scThumbPosition, 300);
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 300);
  model.SetDoTracking(true);
  model.Scroll(B::sbVert, TScrollCode::scThumbTrack, 200);
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 200);
}

TEST_F(ScrollModelTest, ZoomIsClampedAndTheSameZoomFiresNothing) {
  struct Case {
    double Value;
    double Stored;
  };
  // The limits are 0.1 and 8.0. The last case returns to 1.0, from which the checks below go on.
  for (const Case c : {Case{0.05, 0.1}, Case{9, 8.0}, Case{2.5, 2.5}, Case{1.0, 1.0}}) {
    model.SetZoom(c.Value);
    EXPECT_DOUBLE_EQ(model.Zoom(), c.Stored) << c.Value;
  }
  // The event carries the stored zoom, not the requested one, so 0.05 is reported as 0.1.
  EXPECT_EQ(zooms, (std::vector<double>{0.1, 8.0, 2.5, 1.0}));
  EXPECT_TRUE(model.DefaultSize());
  // A difference of 1e-13 counts as the same zoom, so neither of these two calls fires.
  model.SetZoom(1.0 + 1e-13);
  model.SetZoom(1.0);
  EXPECT_EQ(zooms.size(), 4u) << "an equal zoom changes nothing";
  model.SetZoom(2.0);
  // 9.0 is stored as 8.0 and fires. 8.5 is cut to 8.0 as well, which is already the zoom, so only
  // two events are added to the four.
  model.SetZoom(9.0);
  model.SetZoom(8.5);
  EXPECT_EQ(zooms.size(), 6u) << "a value clamped to the current zoom fires nothing";
}

TEST_F(ScrollModelTest, AZoomChangeKeepsTheZoomedPosition) {
  model.SetContentSize(100, 1000, true);
  model.ScrollContentTo(B::sbVert, 600);
  model.SetZoom(2.0);
  EXPECT_EQ(model.Info(B::sbVert).Size, 2000);
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 600) << "zoomed pixels, not content pixels";
  EXPECT_EQ(model.ContentOffset(B::sbVert), 300);
  // The page stays at 90 window pixels while the content shrinks, so the old offset of 600 is out
  // of range and is pulled back to 500 - 90 = 410.
  model.SetZoom(0.5);  // content of 500 zoomed pixels: the last position is 410
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 410);
}

TEST_F(ScrollModelTest, ZoomedSizesAndVisibleExtents) {
  model.SetZoom(2.0);
  EXPECT_EQ(model.Zoomed(101), 202);
  EXPECT_EQ(model.Unzoomed(201), 100) << "ties to even";
  // The client size is divided by the zoom, but the two gaps of 10 are taken off unscaled: 200 / 2
  // - 20 = 80 across and 100 / 2 - 20 = 30 down. The page below stays in window pixels, 200 - 10.
  EXPECT_EQ(model.GetVisibleWidth(), 100 - 20);
  EXPECT_EQ(model.GetVisibleHeight(), 50 - 20);
  EXPECT_EQ(model.GetPageWidth(), 190);
}

TEST_F(ScrollModelTest, KeysAndWheelScrollTheirBars) {
  model.SetContentSize(1000, 1000, true);
  struct Case {
    uint16_t Key;
    B Bar;
    int32_t Expected;
  };
  // The keys run in sequence on one model: down a page to 90, a line to 100, sideways to 10, then
  // to the end, the start and back a line.
  for (const Case c : {Case{0x22, B::sbVert, 90}, Case{0x28, B::sbVert, 100}, Case{0x27, B::sbHorz, 10},
                       Case{0x23, B::sbVert, 910}, Case{0x24, B::sbVert, 0}, Case{0x25, B::sbHorz, 0}}) {
    EXPECT_TRUE(model.ScrollKey(c.Key));
    EXPECT_EQ(model.ZoomedOffset(c.Bar), c.Expected) << c.Key;
  }
  // False tells the caller that the key was not used, either because it scrolls nothing or because
  // scrolling by keyboard is off.
  EXPECT_FALSE(model.ScrollKey('A'));
  model.SetScrollByKeyboard(false);
  EXPECT_FALSE(model.ScrollKey(0x22));

  // The vertical bar is at 0 again after the keys. Three lines make 30, a line count of -1 means a
  // page of 90, and three lines up give 90. A count of 0 is reported as not handled.
  EXPECT_TRUE(model.WheelStep(true, 3));
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 30);
  EXPECT_TRUE(model.WheelStep(true, -1)) << "page scrolling";
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 30 + 90);
  EXPECT_TRUE(model.WheelStep(false, 3));
  EXPECT_EQ(model.ZoomedOffset(B::sbVert), 90);
  EXPECT_FALSE(model.WheelStep(true, 0));
}

// A wheel step moves only the bar it names, by lines or by that bar's own page, and tells
// which bar scrolled.
TEST_F(ScrollModelTest, WheelStepsMoveTheBarTheyName) {
  model.SetContentSize(1000, 1000, true);
  struct Case {
    B Bar;
    bool Down;
    int32_t Lines;
    int32_t Expected;  // the bar's offset afterwards
  };
  const Case cases[] = {
      {B::sbHorz, true, 3, 30},   {B::sbHorz, true, -1, 30 + 190}, {B::sbHorz, false, 3, 190},
      {B::sbVert, true, 3, 30},   {B::sbHorz, false, -1, 0},       {B::sbVert, true, -1, 30 + 90},
  };
  // The expected offsets of both bars are carried from case to case, so a step that also moved the
  // other bar would fail.
  int32_t horizontal = 0, vertical = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.Bar == B::sbHorz ? "sideways " : "vertical ") << c.Down << " " << c.Lines);
    // Emptied before each step, so the check below demands exactly one event, for the named bar.
    scrolled.clear();
    EXPECT_TRUE(model.WheelStep(c.Down, c.Lines, c.Bar));
    (c.Bar == B::sbHorz ? horizontal : vertical) = c.Expected;
    EXPECT_EQ(model.ZoomedOffset(B::sbHorz), horizontal);
    EXPECT_EQ(model.ZoomedOffset(B::sbVert), vertical);
    EXPECT_EQ(scrolled, std::vector<TScrollType>{c.Bar});
  }
  EXPECT_FALSE(model.WheelStep(true, 0, B::sbHorz));
}

TEST_F(ScrollModelTest, GapsResizeTheirBarsPageAndLockedBarsStayAtTheStart) {
  model.SetContentSize(1000, 1000, true);
  // The vertical page becomes 100 - 30 = 70, while the horizontal one keeps its own gap and stays
  // at 200 - 10.
  model.SetGapY(30);
  EXPECT_EQ(model.Info(B::sbVert).Page, 70);
  EXPECT_EQ(model.Info(B::sbHorz).Page, 190);
  model.SetLocked(B::sbHorz, true);
  model.ScrollContentTo(B::sbHorz, 300);
  EXPECT_EQ(model.ZoomedOffset(B::sbHorz), 0);
}

TEST(ScrollModel, NothingScrollsBeforeTheWindowExists) {
  TMathScrollModel model;
  model.SetClientSize(100, 100);
  model.SetContentSize(500, 500, true);
  model.ScrollContentTo(TScrollType::sbVert, 100);
  EXPECT_EQ(model.ZoomedOffset(TScrollType::sbVert), 0);
  EXPECT_EQ(model.Info(TScrollType::sbVert).Size, 0) << "the bars are set once the window exists";
  model.WindowCreated();
  // The height of 500 set earlier does not survive: creating the window replaces it with the
  // client height less two gaps.
  EXPECT_EQ(model.ContentHeight(), 100 - 20) << "a new window starts with its visible area";
}

}  // namespace
}  // namespace formulant
