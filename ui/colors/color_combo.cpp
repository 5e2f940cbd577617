/*
 * Keeps the chosen colour and its display options, paints them as a swatch with a caption and a
 * button, and opens a chooser window on demand. The property setters repaint only when the shown
 * state changes. DropDown hands the combo's state to a new TVeColorForm, which deletes itself when
 * closed; its OnDestroy event brings the choice back through PopupDestroyed, which stores the
 * colour and tells the listeners.
 */
#include "ui/colors/color_combo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <utility>

#include "localization/math_localize.h"
#include "ui/colors/color_distance.h"
#include "ui/colors/color_form.h"
#include "ui/colors/color_palette.h"
#include "view/event_guard.h"
#include "view/keyboard_return.h"

namespace formulant {
namespace {

QColor ToQColor(TColor AColor) {
  const TColor rgb = ColorToRGB(AColor);
  return {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
}

// The frame around the client area.
constexpr int kFrame = 2;

}  // namespace

// The width starts at 100 pixels and may change, but AdjustHeight fixes the height from the font.
TVeColorCombo::TVeColorCombo(QWidget* AParent, TColorChooserSource* ASource)
    : QWidget(AParent),
      FSource(ASource ? ASource : &DefaultColorChooserSource()),
      FDefaultCaption(GetMathString(kStrDefault)),
      FTransparentCaption(GetMathString(kStrTransparent)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  resize(100, height());
  AdjustHeight();
}

// A chooser still open goes with the combo. The pointer is cleared and the connection cut first,
// because the form raises OnDestroy from its destructor and would otherwise call back into a combo
// that is being destroyed.
TVeColorCombo::~TVeColorCombo() {
  if (TVeColorForm* popup = FPopupForm) {
    FPopupForm = nullptr;
    FPopupDestroyed.Disconnect();
    delete popup;
  }
}

void TVeColorCombo::SetSelectedColor(TColor AValue) {
  // Leaving the empty state counts as a change even when the colour stays the same, since the
  // swatch appears.
  const bool changed = FSelectedColor != AValue || FEmpty;
  FSelectedColor = AValue;
  FEmpty = false;
  Repaint(changed);
}

void TVeColorCombo::SetDefaultColor(TColor AValue) {
  // The exchange stores the new value and returns the old one, so one expression both assigns and
  // detects the change.
  Repaint(std::exchange(FDefaultColor, AValue) != AValue);
}

void TVeColorCombo::SetTransparentColor(TColor AValue) {
  Repaint(std::exchange(FTransparentColor, AValue) != AValue);
}

void TVeColorCombo::SetEmpty(bool AValue) { Repaint(std::exchange(FEmpty, AValue) != AValue); }

void TVeColorCombo::SetShowTransparentColor(bool AValue) {
  Repaint(std::exchange(FShowTransparentColor, AValue) != AValue);
}

void TVeColorCombo::SetShowDefaultName(bool AValue) { Repaint(std::exchange(FShowDefaultName, AValue) != AValue); }

void TVeColorCombo::SetShowTransparentName(bool AValue) {
  Repaint(std::exchange(FShowTransparentName, AValue) != AValue);
}

void TVeColorCombo::SetShowColorName(bool AValue) { Repaint(std::exchange(FShowColorName, AValue) != AValue); }

void TVeColorCombo::SetDefaultCaption(const std::u16string& AValue) {
  Repaint(std::exchange(FDefaultCaption, AValue) != AValue);
}

void TVeColorCombo::SetTransparentCaption(const std::u16string& AValue) {
  Repaint(std::exchange(FTransparentCaption, AValue) != AValue);
}

// The Show flags decide whether there is a caption at all; after that the default caption goes
// before the transparent one, and that before the source's name. With FShowColorName on, the
// default colour shows its caption even if FShowDefaultName is off.
std::u16string TVeColorCombo::CaptionText() const {
  if (FEmpty) return {};
  const bool isDefault = FSelectedColor == FDefaultColor;
  // Unless the transparent colour is offered, it is treated like an ordinary colour.
  const bool isTransparent = FShowTransparentColor && FSelectedColor == FTransparentColor;
  if (!FShowColorName && !(FShowDefaultName && isDefault) && !(FShowTransparentName && isTransparent)) return {};
  if (isDefault) return FDefaultCaption;
  if (isTransparent) return FTransparentCaption;
  return FSource->GetColorName(FSelectedColor);
}

TColor TVeColorCombo::CaptionColor() const { return ContrastTextColor(FSelectedColor); }

void TVeColorCombo::DropDown() {
  setFocus();
  if (FPopupForm) {
    // Closing only schedules the deletion; PopupDestroyed clears FPopupForm when the form really
    // goes.
    FPopupForm->close();  // a second press closes the chooser
  } else {
    // The chooser belongs to the combo's window: under a modal dialog only the dialog's own
    // windows take the mouse and the keys.
    auto* popup = new TVeColorForm(FSource, window());
    FPopupForm = popup;
    // Connected before the form is shown, and kept so that the destructor can cut the connection.
    FPopupDestroyed = popup->OnDestroy.Connect([this](TVeColorForm* AForm) { PopupDestroyed(AForm); });
    if (WorkAreaAt) popup->WorkAreaAt = WorkAreaAt;
    // An empty combo passes false for "has a selection", so the chooser opens with no button
    // checked.
    popup->Init(FDefaultCaption, FTransparentCaption, FShowTransparentColor, !FEmpty, FDefaultColor,
                FTransparentColor, FSelectedColor);
    popup->Popup(static_cast<QWidget*>(this));
  }
  update();
}

void TVeColorCombo::PopupDestroyed(TVeColorForm* AForm) {
  // A form other than the current one is ignored, so it cannot clear the pointer to its successor.
  if (AForm != FPopupForm) return;
  // Cleared before the listeners run, so they do not find a form in the middle of its destruction.
  // AForm itself can still be read, as the event comes from its destructor's body.
  FPopupForm = nullptr;
  if (AForm->IsSelected()) {
    FSelectedColor = AForm->SelectedColor();
    FEmpty = false;
    updateGeometry();  // the new caption may ask for more room
    // SetSelectedColor does not raise this event, so a listener may call it without starting a
    // loop.
    OnSelectedColorChange();
  }
  // The chooser had the keyboard: its window and the combo take it back (without a window
  // manager nobody else would).
  GiveKeyboardTo(this);
  update();
}

// For a combo of 100 x 24 with a 17 pixel button, the client area is 96 x 20 at (2, 2); without
// the button and the inset of 2 the result is 75 x 16 at (4, 4).
QRect TVeColorCombo::CaptionRect() const {
  const QRect client = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
  return QRect(client.left(), client.top(), client.width() - ButtonWidth(), client.height()).adjusted(2, 2, -2, -2);
}

// On a very narrow combo the button is cut to the space inside the frame, and the inner maximum
// keeps that from going negative: at a width of 10 it gets at most 6 pixels.
int TVeColorCombo::ButtonWidth() const {
  return std::min(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this),
                  std::max(width() - 2 * kFrame, 0));
}

QSize TVeColorCombo::minimumSizeHint() const {
  // Room for every caption the combo can show without a colour name: the default and the
  // transparent caption, and the caption of the current colour.
  int text = 0;
  for (const std::u16string* caption : {&FDefaultCaption, &FTransparentCaption}) {
    if (caption == &FTransparentCaption && !FShowTransparentColor) continue;
    text = std::max(text, TextWidth(*caption));
  }
  text = std::max(text, TextWidth(CaptionText()));
  // The style's full width, not ButtonWidth(), which shrinks with the current width and would make
  // a narrow combo ask for too little.
  const int button = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // The swatch's inset and a little air on each side of the text.
  const int air = 2 * (kFrame + 2) + 2 * fontMetrics().averageCharWidth();
  return {text + button + air, height()};
}

QSize TVeColorCombo::sizeHint() const {
  const QSize least = minimumSizeHint();
  return {std::max(least.width(), 100), least.height()};
}

int TVeColorCombo::TextWidth(const std::u16string& AText) const {
  if (AText.empty()) return 0;
  return fontMetrics().horizontalAdvance(QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size())));
}

void TVeColorCombo::AdjustHeight() {
  // The height of a spin edit in the same font.
  const int text = fontMetrics().height();
  const int screen = QFontMetrics(QApplication::font()).height();
  constexpr int border = 1;
  // With both font heights at 16 this gives 16 + 4 + 4 + 4 = 28. A font of 32 against an
  // application font of 16 gives 44, because the smaller height sets the quarter.
  setFixedHeight(text + std::min(text, screen) / 4 + 4 * border + 4);
}

void TVeColorCombo::paintEvent(QPaintEvent*) {
  GuardEvent([this] { Paint(); });
}

void TVeColorCombo::Paint() {
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.lineWidth = 1;
  frame.state |= QStyle::State_Sunken;
  painter.fillRect(rect(), ToQColor(clWindow));
  style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
  const QRect client = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);

  // The drop-down button on the right, as wide as a vertical scroll bar.
  const int buttonWidth = ButtonWidth();
  QStyleOption button;
  button.initFrom(this);
  // right() is the last column inside the rectangle, hence the + 1: with right() at 97 and a width
  // of 17 the button covers columns 81 to 97.
  button.rect = QRect(client.right() - buttonWidth + 1, client.top(), buttonWidth, client.height());
  // The combo's own focus and hover states are dropped, so the button's look follows only from the
  // cases below, where disabled goes before pressed and pressed before hot.
  button.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
  if (!isEnabled())
    button.state &= ~QStyle::State_Enabled;
  else if (FPressed)
    button.state |= QStyle::State_Sunken;
  else if (FHotTrack && !FPopupForm)
    button.state |= QStyle::State_MouseOver;
  style()->drawPrimitive(QStyle::PE_PanelButtonTool, &button, &painter, this);
  style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &button, &painter, this);

  const QRect swatch = CaptionRect();
  // For clNone and clDefault the swatch keeps the window background.
  if (!FEmpty && FSelectedColor != clNone && FSelectedColor != clDefault)
    painter.fillRect(swatch, ToQColor(FSelectedColor));
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // One pixel outside the swatch, so the focus frame surrounds the colour.
    focus.rect = swatch.adjusted(-1, -1, 1, 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
  const std::u16string caption = CaptionText();
  if (!caption.empty()) {
    const QString text = QString::fromUtf16(caption.data(), static_cast<qsizetype>(caption.size()));
    painter.setFont(font());
    painter.setPen(ToQColor(CaptionColor()));
    painter.drawText(swatch, Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(text, Qt::ElideRight, std::max(swatch.width(), 0)));
  }
}

void TVeColorCombo::mousePressEvent(QMouseEvent* AEvent) {
  GuardEvent([&] {
    if (AEvent->button() != Qt::LeftButton) return;
    // Set before DropDown, whose update then paints the button sunken until the release.
    FPressed = true;
    DropDown();
  });
  AEvent->accept();
}

void TVeColorCombo::mouseReleaseEvent(QMouseEvent* AEvent) {
  FPressed = false;
  update();
  AEvent->accept();
}

void TVeColorCombo::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Down || AEvent->key() == Qt::Key_F4) {
    GuardEvent([this] { DropDown(); });
    AEvent->accept();
    return;
  }
  QWidget::keyPressEvent(AEvent);
}

void TVeColorCombo::enterEvent(QEnterEvent* AEvent) {
  FHotTrack = true;
  update();
  QWidget::enterEvent(AEvent);
}

void TVeColorCombo::leaveEvent(QEvent* AEvent) {
  FHotTrack = false;
  update();
  QWidget::leaveEvent(AEvent);
}

void TVeColorCombo::focusInEvent(QFocusEvent* AEvent) {
  update();
  QWidget::focusInEvent(AEvent);
}

void TVeColorCombo::focusOutEvent(QFocusEvent* AEvent) {
  update();
  QWidget::focusOutEvent(AEvent);
}

void TVeColorCombo::changeEvent(QEvent* AEvent) {
  QWidget::changeEvent(AEvent);
  // The fixed height comes from the font and would be stale after a change.
  if (AEvent->type() == QEvent::FontChange) GuardEvent([this] { AdjustHeight(); });
}

}  // namespace formulant
