/*
 * Feeds Qt events to the view model and shows the image the model draws. Key, mouse and
 * input-method handlers turn an event into virtual keys, code points or viewport points and pass
 * them on inside Guard. The model answers through the TMathEditWindow methods, which only record
 * what changed and ask for an update; paintEvent does the drawing later. FImageValid false forces
 * a whole redraw, while FImageStale alone lets the model redraw just the changed parts. The caret
 * stays out of that image, so moving or blinking it costs no model paint.
 */
#include "editor/widgets/math_edit_control.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/utf.h"
#include "view/qt_keys.h"

namespace formulant {

namespace {

constexpr int kAutoScrollMs = 100;

// Such a key is held on the way to another one, so keyPressEvent returns before the model sees it:
// Shift pressed for a capital letter leaves a one-key mode armed.
bool IsModifierKey(int AKey) {
  return AKey == Qt::Key_Shift || AKey == Qt::Key_Control || AKey == Qt::Key_Alt || AKey == Qt::Key_Meta ||
         AKey == Qt::Key_AltGr;
}

bool IsLockOrDeadKey(int AKey) {
  return AKey == Qt::Key_CapsLock || AKey == Qt::Key_NumLock || AKey == Qt::Key_ScrollLock ||
         (AKey >= Qt::Key_Dead_Grave && AKey <= Qt::Key_Dead_Longsolidusoverlay) || AKey == Qt::Key_Multi_key;
}

// Other buttons, such as back and forward, give nullopt: their press still takes the focus but
// never reaches the model.
std::optional<TMouseButton> ButtonOf(Qt::MouseButton AButton) {
  switch (AButton) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return std::nullopt;
  }
}

// ColorToRGB comes first because a TColor may be a system colour without channels of its own. The
// red channel is the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ToQColor(TColor AColor) {
  const TColor rgb = ColorToRGB(AColor);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace

TMathEditControl::TMathEditControl(QWidget* AParent) : TCustomMathScrollControl(AParent) {
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  // Qt no longer clears the viewport before a paint, so paintEvent has to cover it with the canvas
  // image.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The cast has to be made here: TMathEditWindow is a private base, and make_unique could not
  // convert to it.
  FModel = std::make_unique<TMathEditViewModel>(ScrollModel(), static_cast<TMathEditWindow&>(*this));
  FModel->SetClipboard(&FSystemClipboard);
  FModeWatch = std::make_unique<TOneKeyModeWatch>([this] { FModel->EndOneKeyMode(); });
  Guard([this] { FModel->EnsureLayout(); });
}

TMathEditControl::~TMathEditControl() {
  FModel->SetClipboard(nullptr);
  FBlinkTimer.stop();
  FScrollTimer.stop();
}

void TMathEditControl::SetPixelsPerInch(int32_t AValue) {
  if (FPixelsPerInch == AValue) return;
  FPixelsPerInch = AValue;
  Guard([this] {
    FModel->ContentChanged(true, false, false);
    FModel->UpdateCaret(true);
  });
}

// Zero or a negative setting follows the screen, so the result can change without a call to
// SetPixelsPerInch.
int32_t TMathEditControl::PixelsPerInch() const { return FPixelsPerInch > 0 ? FPixelsPerInch : logicalDpiY(); }

void TMathEditControl::SetColor(TColor AColor) {
  if (FColor == AColor) return;
  FColor = AColor;
  // The background is part of the image's pixels; a partial redraw would leave the old colour
  // around the changed parts.
  FImageValid = false;
  viewport()->update();
}

// ---- what the model asks ----

void TMathEditControl::Invalidate() {
  // Nothing is drawn here, so several calls before the next paint event end in one PaintChanges.
  FImageStale = true;
  viewport()->update();
}

void TMathEditControl::CaretChanged() {
  // FCaretDrawn still holds the old place here; updating it before it is overwritten is what
  // erases the old caret.
  viewport()->update(FCaretDrawn);
  const TMathCaretGeometry& caret = FModel->Caret();
  FCaretDrawn = QRect(caret.Rect.Left, caret.Rect.Top, caret.Rect.Width(), caret.Rect.Height());
  viewport()->update(FCaretDrawn);
  RestartBlink();
}

void TMathEditControl::TakeFocus() {
  if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
}

void TMathEditControl::StartScrollTimer() { FScrollTimer.start(kAutoScrollMs, this); }
void TMathEditControl::StopScrollTimer() { FScrollTimer.stop(); }

// Each caret change starts with the caret on, so it stays visible while it moves. The flash time
// spans a full on and off cycle, hence the half: 1000 ms toggles every 500 ms. With a flash time
// of 0 the timer stops and the caret stays on.
void TMathEditControl::RestartBlink() {
  FCaretOn = true;
  const int flash = QApplication::cursorFlashTime();
  if (FModel->Caret().Visible && flash > 0)
    FBlinkTimer.start(flash / 2, this);
  else
    FBlinkTimer.stop();
}

// ---- the scroll base ----

void TMathEditControl::DoScrolled(TScrollType AScrollType) {
  FImageValid = false;
  if (FModel) FModel->Scrolled();
  TCustomMathScrollControl::DoScrolled(AScrollType);
}

void TMathEditControl::DoZoomChanged() {
  if (FModel) FModel->ZoomChanged();
  TCustomMathScrollControl::DoZoomChanged();
}

void TMathEditControl::ClientResized() {
  FImageValid = false;
  if (FModel) FModel->ClientResized();
}

// ---- painting ----

void TMathEditControl::paintEvent(QPaintEvent*) {
  Guard([this] {
    if (FCanvas.Prepare(viewport()->size(), viewport()->devicePixelRatioF())) FImageValid = false;
    // ForgetPaint makes the model drop its record of the last paint; otherwise PaintChanges would
    // compare against pixels that are gone. Setting FImageStale makes the next step run even when
    // the content is unchanged.
    if (!FImageValid) {
      FModel->ForgetPaint();
      FImageValid = true;
      FImageStale = true;
    }
    if (FImageStale) {
      FModel->PaintChanges(*FCanvas.Image(), FCanvas.Ratio(), static_cast<uint32_t>(ColorToRGB(FColor)));
      // Cleared only after PaintChanges returns, so a paint that breaks off is tried again at the
      // next event.
      FImageStale = false;
    }
    QPainter painter(viewport());
    FCanvas.Show(painter);
    if (CaretShown() && hasFocus())
      painter.fillRect(FCaretDrawn, ToQColor(FModel->EquationProperties().GetTextColor()));
  });
}

// ---- keyboard ----

bool TMathEditControl::event(QEvent* AEvent) {
  bool result = false;
  if (!Guard([&] {
        if (AEvent->type() == QEvent::ShortcutOverride) {
          // An editor binding beats a window shortcut on the same keys.
          auto* key = static_cast<QKeyEvent*>(AEvent);
          const TVirtualKeyEvent vk = VirtualKeyOf(*key);
          if (vk.Key != 0 && FModel->WantsShortcut(vk.Key, vk.Shift)) {
            // Accepting the override makes Qt deliver the keys as an ordinary key press instead of
            // firing the shortcut.
            AEvent->accept();
            result = true;
            return;
          }
        }
        result = TCustomMathScrollControl::event(AEvent);
      }))
    return true;
  return result;
}

// Answering false makes Qt pass Tab on to keyPressEvent instead of moving the focus.
bool TMathEditControl::focusNextPrevChild(bool ANext) {
  // Tab and Shift+Tab are the control's own keys while it wants them.
  if (FModel->EditOptions().Contains(TMathEditOption::meoWantTabs)) return false;
  return TCustomMathScrollControl::focusNextPrevChild(ANext);
}

void TMathEditControl::keyPressEvent(QKeyEvent* AEvent) {
  bool handled = false;
  Guard([&] {
    if (IsModifierKey(AEvent->key())) return;
    const TVirtualKeyEvent vk = VirtualKeyOf(*AEvent);
    // The answer does not end the handler: the key's text still goes to KeyPress below, and either
    // call can mark the event handled.
    handled = FModel->KeyDown(vk.Key, vk.Shift);
    // Ctrl and Alt chords type no characters (Ctrl with Alt is AltGr, which does).
    const bool ctrl = vk.Shift.Contains(TShiftStateMember::ssCtrl);
    const bool alt = vk.Shift.Contains(TShiftStateMember::ssAlt);
    // Leaving here also skips the last check, so for a chord it is KeyDown that ends a one-key
    // mode.
    if (ctrl != alt) return;
    const QString text = AEvent->text();
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
    bool typed = false;
    // NextCodePoint advances i, so a surrogate pair makes one KeyPress call, not two.
    for (size_t i = 0; i < units.size();) {
      const char32_t c = NextCodePoint(units, i);
      if (c >= 32 && c != 0x7F) typed = true;
      if (FModel->KeyPress(c)) handled = true;
    }
    // A key without a code that typed nothing (a menu, media or application key) is no
    // character either; lock keys and dead keys lead to one.
    if (vk.Key == 0 && !typed && !IsLockOrDeadKey(AEvent->key())) FModel->EndOneKeyMode();
  });
  // An event left unaccepted travels on to the parent widget.
  AEvent->setAccepted(handled);
}

void TMathEditControl::keyReleaseEvent(QKeyEvent* AEvent) {
  bool handled = false;
  Guard([&] {
    if (AEvent->key() == Qt::Key_Alt) handled = FModel->AltReleased();
  });
  AEvent->setAccepted(handled);
}

void TMathEditControl::inputMethodEvent(QInputMethodEvent* AEvent) {
  Guard([&] {
    // Only committed text is read; while a composition is still open the string is empty and no
    // code point is passed.
    const QString text = AEvent->commitString();
    FModel->InputMethodCommit(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
  });
  AEvent->accept();
}

QVariant TMathEditControl::inputMethodQuery(Qt::InputMethodQuery AQuery) const {
  // Lets the input method place its candidate window at the caret.
  if (AQuery == Qt::ImCursorRectangle) return QRectF(FCaretDrawn);
  if (AQuery == Qt::ImEnabled) return !FModel->ReadOnly();
  return TCustomMathScrollControl::inputMethodQuery(AQuery);
}

// ---- mouse ----

void TMathEditControl::MousePressed(QMouseEvent* AEvent, bool ADouble) {
  Guard([&] {
    // Qt sends the second press of a double click as a double-click event. It reaches the model as
    // another MouseDown, with the focus already taken by the first press.
    if (!ADouble) setFocus(Qt::MouseFocusReason);
    if (const auto button = ButtonOf(AEvent->button()))
      FModel->MouseDown(*button, AEvent->position().toPoint().x(), AEvent->position().toPoint().y());
  });
  AEvent->accept();
}

void TMathEditControl::mousePressEvent(QMouseEvent* AEvent) { MousePressed(AEvent, false); }
void TMathEditControl::mouseDoubleClickEvent(QMouseEvent* AEvent) { MousePressed(AEvent, true); }

void TMathEditControl::mouseMoveEvent(QMouseEvent* AEvent) {
  Guard([&] { FModel->MouseMove(AEvent->position().toPoint().x(), AEvent->position().toPoint().y()); });
  AEvent->accept();
}

void TMathEditControl::mouseReleaseEvent(QMouseEvent* AEvent) {
  Guard([&] {
    if (const auto button = ButtonOf(AEvent->button())) FModel->MouseUp(*button);
  });
  AEvent->accept();
}

// ---- focus and timers ----

void TMathEditControl::focusInEvent(QFocusEvent* AEvent) {
  TCustomMathScrollControl::focusInEvent(AEvent);
  Guard([this] { FModel->FocusChanged(); });
}

void TMathEditControl::focusOutEvent(QFocusEvent* AEvent) {
  TCustomMathScrollControl::focusOutEvent(AEvent);
  Guard([this] {
    // Also when a menu pops up over the control, which keeps its focus widget meanwhile.
    FModel->EndOneKeyMode();
    FModel->FocusChanged();
  });
}

void TMathEditControl::timerEvent(QTimerEvent* AEvent) {
  Guard([&] {
    // Both timers arrive here and are told apart by id alone.
    if (AEvent->timerId() == FBlinkTimer.timerId()) {
      // A blink repaints the caret alone.
      FCaretOn = !FCaretOn;
      viewport()->update(FCaretDrawn);
    } else if (AEvent->timerId() == FScrollTimer.timerId()) {
      FModel->AutoScrollTick();
    }
  });
}

}  // namespace formulant
