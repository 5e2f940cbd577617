/*
 * Carries requests from Qt's events to the scroll model and the model's answers back to the
 * widgets. A bar move, wheel step or key becomes a call on FModel; the model then fires
 * OnBarsChanged, which sets the bars, OnScrollWindow, which repaints, and OnScrolled, which is
 * passed on to this control's own event. FPushing marks changes the control makes to its bars
 * itself, so that they do not come back as user requests. The model needs the viewport's size
 * before it can work out pages.
 */
#include "view/math_scroll_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "foundations/core/message_beep.h"
#include "view/qt_keys.h"

namespace formulant {

TCustomMathScrollControl::TCustomMathScrollControl(QWidget* AParent) : QAbstractScrollArea(AParent) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::StyledPanel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FModelConnections.push_back(FModel.OnBarsChanged.Connect([this] { PushScrollBars(); }));
  FModelConnections.push_back(FModel.OnScrollWindow.Connect([this](TScrollType AType, int32_t ADelta) { ContentScrolled(AType, ADelta); }));
  FModelConnections.push_back(FModel.OnScrolled.Connect([this](TScrollType AType) { DoScrolled(AType); }));
  FModelConnections.push_back(FModel.OnZoomChanged.Connect([this](double) { DoZoomChanged(); }));
  // The connections come first so that the bars hear WindowCreated, and the client size comes
  // before it because the first content size is taken from the visible area.
  SyncClientSize();
  FModel.WindowCreated();
}

TCustomMathScrollControl::~TCustomMathScrollControl() {
  FModelConnections.clear();
}

// User drags reach the model as scThumbPosition, which it obeys whatever its own flag says, so the
// bars' tracking decides whether a drag scrolls at once or on release.
void TCustomMathScrollControl::SetDoTracking(bool AValue) {
  FModel.SetDoTracking(AValue);
  horizontalScrollBar()->setTracking(AValue);
  verticalScrollBar()->setTracking(AValue);
}

void TCustomMathScrollControl::SetBorder(bool ABorder) {
  setFrameShape(ABorder ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TCustomMathScrollControl::ContentScrolled(TScrollType, int32_t) { viewport()->update(); }

void TCustomMathScrollControl::DoScrolled(TScrollType AScrollType) {
  OnScrolled(AScrollType);
}

void TCustomMathScrollControl::DoZoomChanged() {
  OnZoomChanged(FModel.Zoom());
}

void TCustomMathScrollControl::PushScrollBars() {
  FPushing = true;
  auto push = [this](QScrollBar* ABar, TScrollType AType) {
    const TMathScrollInfo& info = FModel.Info(AType);
    {
      // Steps are in scroll units and at least 1: a Line of 10 at a Scale of 31 would otherwise
      // divide to 0.
      const QSignalBlocker blocker(ABar);
      ABar->setPageStep(std::max(info.PageUnits(), 1));
      ABar->setSingleStep(std::max(info.Line / info.Scale, 1));
    }
    // The area shows or hides the bar when it hears of the new range; a value the range
    // clamps on the way is not taken as a request (FPushing).
    ABar->setRange(0, info.LastPosition());
    const QSignalBlocker blocker(ABar);
    ABar->setValue(info.Position);
  };
  push(horizontalScrollBar(), TScrollType::sbHorz);
  push(verticalScrollBar(), TScrollType::sbVert);
  FPushing = false;
}

void TCustomMathScrollControl::SyncClientSize() {
  const QSize size = viewport()->size();
  FModel.SetClientSize(size.width(), size.height());
}

void TCustomMathScrollControl::resizeEvent(QResizeEvent* AEvent) {
  QAbstractScrollArea::resizeEvent(AEvent);
  Guard([this] {
    // The page comes from the client size, so that is stored before the bars are computed.
    SyncClientSize();
    FModel.UpdateScrollBars();
    ClientResized();
  });
}

void TCustomMathScrollControl::scrollContentsBy(int, int) {
  // A bar moved by the user: the thumb position is the request.
  if (FPushing) return;
  Guard([this] {
    auto follow = [this](QScrollBar* ABar, TScrollType AType) {
      if (ABar->value() != FModel.Info(AType).Position)
        FModel.Scroll(AType, TScrollCode::scThumbPosition, ABar->value());
    };
    follow(horizontalScrollBar(), TScrollType::sbHorz);
    follow(verticalScrollBar(), TScrollType::sbVert);
    // Needed even when the model did not move: a locked bar stays at position 0 without firing
    // anything, and the dragged widget must go back there.
    PushScrollBars();
  });
}

void TCustomMathScrollControl::wheelEvent(QWheelEvent* AEvent) {
  // The vertical wheel scrolls up and down; a sideways wheel or tilt, and the vertical wheel
  // with Shift held, scroll left and right.
  QPoint delta = AEvent->angleDelta();
  if (AEvent->modifiers().testFlag(Qt::ShiftModifier) && delta.x() == 0) delta = {delta.y(), 0};
  const int down = delta.y() / QWheelEvent::DefaultDeltasPerStep;
  const int across = delta.x() / QWheelEvent::DefaultDeltasPerStep;
  if (down == 0 && across == 0) {
    AEvent->ignore();
    return;
  }
  bool handled = false;
  Guard([&] {
    // A step towards the user, or to the right (negative deltas), scrolls towards the end.
    const int lines = QApplication::wheelScrollLines();
    // The call stands left of ||, or the steps after the first handled one would be skipped. A
    // delta of -240 gives down = -2, two steps towards the end.
    for (int i = 0; i < std::abs(down); ++i)
      handled = FModel.WheelStep(down < 0, lines, TScrollType::sbVert) || handled;
    for (int i = 0; i < std::abs(across); ++i)
      handled = FModel.WheelStep(across < 0, lines, TScrollType::sbHorz) || handled;
  });
  AEvent->setAccepted(handled);
}

void TCustomMathScrollControl::keyPressEvent(QKeyEvent* AEvent) {
  bool handled = false;
  // Only the key code is passed, so modifiers make no difference to scrolling.
  Guard([&] { handled = FModel.ScrollKey(VirtualKeyOf(*AEvent).Key); });
  if (!handled) QAbstractScrollArea::keyPressEvent(AEvent);
}

}  // namespace formulant
