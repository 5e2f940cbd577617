// The display control scrolled by the wheel, the bars and the keys: what the viewport shows
// afterwards is the drawing at the new offsets, the same as a view painted anew there.
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

#include "tests/glimmet/control/control_test_support.h"

namespace formulant {
namespace {

using testing::ControlFixture;

// Taller than the window once broken at its width, and far wider on one line.
std::u16string TallFormula() {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"\\frac{x_{i}^{2}+\\sqrt{y_{i}}}{1+e^{-it}}+";
  return text + u"1";
}

class DisplayControlScroll : public ControlFixture {
 protected:
  QImage Shot() { return Viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The view painted from scratch at the current offsets.
  QImage FreshShot() {
    control->RebuildLayout();
    return Shot();
  }
  int32_t Offset(TScrollType AType) { return control->ScrollModel().ZoomedOffset(AType); }
  // One wheel step: ADelta in steps along each axis, negative towards the user or the right.
  void Wheel(QPoint ADelta, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    const QPointF at(Viewport()->width() / 2.0, Viewport()->height() / 2.0);
    QWheelEvent wheel(at, Viewport()->mapToGlobal(at), {}, ADelta * QWheelEvent::DefaultDeltasPerStep, Qt::NoButton,
                      AModifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &wheel);
  }
  void WheelDown() { Wheel({0, -1}); }
};

TEST_F(DisplayControlScroll, TheViewShowsTheScrolledDrawing) {
  struct Case {
    const char* Name;
    TDocumentWidthType Mode;
    double Zoom;
    TScrollType Axis;
    std::function<void(TMathControl&)> Act;
  };
  auto drag = [](QScrollBar* ABar) {
    // A thumb drag: the slider follows the mouse and the value tracks it.
    ABar->setSliderDown(true);
    ABar->setSliderPosition(ABar->maximum() / 2);
    ABar->setSliderDown(false);
  };
  const Case cases[] = {
      {"wheel", TDocumentWidthType::dwtClientWidth, 1.0, TScrollType::sbVert, [this](TMathControl&) { WheelDown(); }},
      {"bar arrow", TDocumentWidthType::dwtClientWidth, 1.0, TScrollType::sbVert,
       [](TMathControl& c) { c.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"bar page", TDocumentWidthType::dwtClientWidth, 1.0, TScrollType::sbVert,
       [](TMathControl& c) { c.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
      {"thumb drag", TDocumentWidthType::dwtClientWidth, 1.0, TScrollType::sbVert,
       [&](TMathControl& c) { drag(c.verticalScrollBar()); }},
      {"page down key", TDocumentWidthType::dwtClientWidth, 1.0, TScrollType::sbVert,
       [](TMathControl& c) { QTest::keyClick(&c, Qt::Key_PageDown); }},
      {"sideways wheel, infinite width", TDocumentWidthType::dwtInfinity, 1.0, TScrollType::sbHorz,
       [this](TMathControl&) { Wheel({-1, 0}); }},
      {"Shift with the wheel, infinite width", TDocumentWidthType::dwtInfinity, 1.0, TScrollType::sbHorz,
       [this](TMathControl&) { Wheel({0, -1}, Qt::ShiftModifier); }},
      {"sideways wheel at zoom 200 %", TDocumentWidthType::dwtClientWidth, 2.0, TScrollType::sbHorz,
       [this](TMathControl&) { Wheel({-2, 0}); }},
      {"sideways arrow, infinite width", TDocumentWidthType::dwtInfinity, 1.0, TScrollType::sbHorz,
       [](TMathControl& c) { c.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"sideways drag, infinite width", TDocumentWidthType::dwtInfinity, 1.0, TScrollType::sbHorz,
       [&](TMathControl& c) { drag(c.horizontalScrollBar()); }},
      {"sideways arrow at zoom 200 %", TDocumentWidthType::dwtClientWidth, 2.0, TScrollType::sbHorz,
       [](TMathControl& c) { c.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
  };
  Show(TallFormula());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    control->SetZoom(c.Zoom);
    control->SetDocumentWidthType(c.Mode);
    control->ScrollModel().ScrollContentTo(TScrollType::sbVert, 0);
    control->ScrollModel().ScrollContentTo(TScrollType::sbHorz, 0);
    QApplication::processEvents();
    const QImage before = FreshShot();
    ASSERT_EQ(Offset(c.Axis), 0);
    c.Act(*control);
    QApplication::processEvents();
    EXPECT_GT(Offset(c.Axis), 0) << "nothing scrolled";
    const TScrollType other = c.Axis == TScrollType::sbVert ? TScrollType::sbHorz : TScrollType::sbVert;
    EXPECT_EQ(Offset(other), 0) << "the other axis scrolled";
    const QScrollBar* bar = c.Axis == TScrollType::sbVert ? control->verticalScrollBar() : control->horizontalScrollBar();
    EXPECT_EQ(bar->value(), control->ScrollModel().Info(c.Axis).Position);
    const QImage after = Shot();
    EXPECT_NE(after, before) << "the old drawing stayed";
    EXPECT_EQ(after, FreshShot()) << "the view is not the drawing at the new offsets";
  }
}

// The sideways wheel goes back the way it came: a step to the left undoes a step to the right,
// with Shift and the vertical wheel as with the tilt.
TEST_F(DisplayControlScroll, TheSidewaysWheelScrollsBothWays) {
  Show(TallFormula());
  control->SetDocumentWidthType(TDocumentWidthType::dwtInfinity);
  QApplication::processEvents();
  const int32_t step = QApplication::wheelScrollLines() * control->ScrollModel().Info(TScrollType::sbHorz).Line;
  struct Case {
    const char* Name;
    QPoint Delta;
    Qt::KeyboardModifiers Modifiers;
    int32_t Moved;  // in steps
  };
  const Case cases[] = {
      {"tilt right", {-1, 0}, Qt::NoModifier, 1},   {"tilt right twice", {-2, 0}, Qt::NoModifier, 2},
      {"tilt left", {1, 0}, Qt::NoModifier, -1},    {"Shift, wheel down", {0, -1}, Qt::ShiftModifier, 1},
      {"Shift, wheel up", {0, 1}, Qt::ShiftModifier, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const int32_t before = Offset(TScrollType::sbHorz);
    Wheel(c.Delta, c.Modifiers);
    EXPECT_EQ(Offset(TScrollType::sbHorz), before + c.Moved * step);
    EXPECT_EQ(Offset(TScrollType::sbVert), 0);
  }
}

TEST_F(DisplayControlScroll, DocumentPointsFollowTheScroll) {
  Show(TallFormula());
  const QPoint middle(Viewport()->width() / 2, Viewport()->height() / 2);
  const QPoint before = control->DocumentPoint(middle);
  WheelDown();
  const int32_t moved = Offset(TScrollType::sbVert);
  ASSERT_GT(moved, 0);
  EXPECT_EQ(control->DocumentPoint(middle), before + QPoint(0, moved));
}

}  // namespace
}  // namespace formulant
