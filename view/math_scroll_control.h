// The scrolling and zooming window base of the editor control and of the display control: a
// thin QAbstractScrollArea over TMathScrollModel. The model decides every range, page, step
// and position; the shell copies them to the QScrollBars with their signals blocked, turns
// the bars' moves, the wheel and the navigation keys into the model's scroll requests, and
// repaints after a scroll.
#pragma once

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

#include "view/event_guard.h"
#include "view/scroll_model.h"

namespace formulant {

class TCustomMathScrollControl : public QAbstractScrollArea {
 public:
  explicit TCustomMathScrollControl(QWidget* AParent = nullptr);
  ~TCustomMathScrollControl() override;

  TMathScrollModel& ScrollModel() { return FModel; }
  double Zoom() const { return FModel.Zoom(); }
  void SetZoom(double AValue) { FModel.SetZoom(AValue); }
  int32_t GapX() const { return FModel.GapX(); }
  int32_t GapY() const { return FModel.GapY(); }
  void SetGapX(int32_t AValue) { FModel.SetGapX(AValue); }
  void SetGapY(int32_t AValue) { FModel.SetGapY(AValue); }
  bool DoTracking() const { return FModel.DoTracking(); }
  void SetDoTracking(bool AValue);
  // A frame around the client area (on by default).
  void SetBorder(bool ABorder);

  TEvent<TScrollType> OnScrolled;
  TEvent<double> OnZoomChanged;

 protected:
  // Descendants extend these; the base fires the events.
  virtual void DoScrolled(TScrollType AScrollType);
  virtual void DoZoomChanged();
  // The client size changed (after the bars were set again).
  virtual void ClientResized() {}
  // A scroll moved the content by ADelta zoomed pixels along the bar's axis (positive: towards
  // the end), before DoScrolled. The base repaints the whole viewport; a descendant that keeps
  // a picture of the view drops it here, or the old picture would show at the new position.
  virtual void ContentScrolled(TScrollType AScrollType, int32_t ADelta);
  // Copies the model's bars to the widgets.
  void PushScrollBars();

  void resizeEvent(QResizeEvent* AEvent) override;
  void scrollContentsBy(int ADx, int ADy) override;
  void wheelEvent(QWheelEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  // Runs AHandler, keeping any exception inside the event handler: the state stays as it
  // was and the failure is counted and beeped.
  template <typename F>
  bool Guard(F&& AHandler) noexcept {
    return GuardEvent(std::forward<F>(AHandler));
  }

 private:
  void SyncClientSize();

  TMathScrollModel FModel;
  // This window hearing its model.
  std::vector<TConnection> FModelConnections;
  bool FPushing = false;
};

}  // namespace formulant
