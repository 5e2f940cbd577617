// The formula editor window: the scroll and zoom base with the editor control's model
// inside. Painting goes through the one rendering path (Cairo draws into an image whose
// memory a QImage shows); the caret is drawn here and blinks on a timer of its own; keys,
// characters, input-method text and the mouse go to the model; copy and paste go through the
// system clipboard.
#pragma once

#include <QBasicTimer>

#include <memory>

#include "editor/clipboard/edit_clipboard.h"
#include "editor/widgets/edit_view_model.h"
#include "editor/widgets/one_key_mode_watch.h"
#include "view/cairo_canvas.h"
#include "view/math_scroll_control.h"
#include "view/qt_clipboard.h"

namespace formulant {

class TMathEditControl : public TCustomMathScrollControl, private TMathEditWindow {
 public:
  explicit TMathEditControl(QWidget* AParent = nullptr);
  ~TMathEditControl() override;

  TMathEditViewModel& Model() { return *FModel; }
  // The model's clipboard over the system clipboard: a copy or a paste takes the model's
  // properties, width and settings first and fires its events.
  TEditClipboard& Clipboard() { return *FModel->Clipboard(); }

  // Pixels per inch of layout and painting; 0 (the default) takes the screen's logical DPI.
  void SetPixelsPerInch(int32_t AValue);
  int32_t PixelsPerInch() const override;
  // The window background, 00BBGGRR or a system colour.
  void SetColor(TColor AColor);
  // Whether the caret is drawn at this moment of its blink.
  bool CaretShown() const { return FModel->Caret().Visible && FCaretOn; }

  QSize sizeHint() const override { return {320, 160}; }
  QVariant inputMethodQuery(Qt::InputMethodQuery AQuery) const override;

 protected:
  void DoScrolled(TScrollType AScrollType) override;
  void DoZoomChanged() override;
  void ClientResized() override;

  bool event(QEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void keyReleaseEvent(QKeyEvent* AEvent) override;
  void inputMethodEvent(QInputMethodEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void focusInEvent(QFocusEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;
  void timerEvent(QTimerEvent* AEvent) override;
  bool focusNextPrevChild(bool ANext) override;

 private:
  // TMathEditWindow
  void Invalidate() override;
  void CaretChanged() override;
  bool HasFocus() const override { return hasFocus(); }
  void TakeFocus() override;
  void StartScrollTimer() override;
  void StopScrollTimer() override;

  void MousePressed(QMouseEvent* AEvent, bool ADouble);
  void RestartBlink();

  TQtClipboard FSystemClipboard;
  std::unique_ptr<TMathEditViewModel> FModel;
  // The image of the client area: FImageValid while it shows the model's last paint (not
  // after a scroll, a resize or a new background), FImageStale while the content changed
  // since (the model then draws only what changed).
  TCairoCanvas FCanvas;
  bool FImageValid = false;
  bool FImageStale = true;
  TColor FColor = clWindow;
  int32_t FPixelsPerInch = 0;
  QBasicTimer FBlinkTimer;
  QBasicTimer FScrollTimer;
  bool FCaretOn = true;
  QRect FCaretDrawn;
  // Ends a mode armed for one key on a press, a command or a popup anywhere in the program.
  std::unique_ptr<TOneKeyModeWatch> FModeWatch;
};

}  // namespace formulant
