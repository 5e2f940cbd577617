/*
 * Turns keys, wheel turns and button clicks into steps of a number kept as text in a line edit.
 * They all end in Step, which leaves the change to the descendant's DoStep and then selects the
 * text. Typed text passes FilterText first, and losing the focus runs CheckInput. The buttons are
 * children lying over the edit, so LayOutButtons places them again after a resize or an added
 * button and keeps the text clear of them.
 */
#include "ui/dialogs/step_edit.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QGuiApplication>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

#include "view/event_guard.h"

namespace formulant {

namespace {

constexpr int kButtonWidth = 15;

QToolButton* MakeArrow(QWidget* AParent, Qt::ArrowType AArrow) {
  auto* button = new QToolButton(AParent);
  button->setArrowType(AArrow);
  // A held button repeats its clicked signal, so the number keeps stepping.
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  // A child without its own cursor would show the text cursor of the edit.
  button->setCursor(Qt::ArrowCursor);
  return button;
}

}  // namespace

TStepEdit::TStepEdit(QWidget* AParent) : QLineEdit(AParent) {
  FUp = MakeArrow(this, Qt::UpArrow);
  FDown = MakeArrow(this, Qt::DownArrow);
  // The pressed signal comes before clicked, so the edit can take the focus before the step
  // selects its text.
  connect(FUp, &QToolButton::pressed, this, [this] { ButtonPressed(); });
  connect(FDown, &QToolButton::pressed, this, [this] { ButtonPressed(); });
  connect(FUp, &QToolButton::clicked, this, [this] { GuardEvent([this] { Step(TStepDirection::sdSmallUp); }); });
  connect(FDown, &QToolButton::clicked, this, [this] { GuardEvent([this] { Step(TStepDirection::sdSmallDown); }); });
  setText(QStringLiteral("0"));
  LayOutButtons();
}

void TStepEdit::Step(TStepDirection ADirection) {
  // Only read-only blocks a step. CanEdit is not asked, so a number that cannot be typed can still
  // be stepped.
  if (isReadOnly()) return;
  DoStep(ADirection);
  selectAll();
}

bool TStepEdit::FilterText(QString&) { return true; }

void TStepEdit::AddTrailingButton(QToolButton* AButton) {
  AButton->setParent(this);
  AButton->setFocusPolicy(Qt::NoFocus);
  AButton->setCursor(Qt::ArrowCursor);
  FTrailing.push_back(AButton);
  LayOutButtons();
  // The size hints depend on the trailing buttons, so the surrounding layout has to ask for them
  // again.
  updateGeometry();
}

// The width grows with the resolution but never falls below 15: 144 dpi gives 15 * 144 / 96 = 22.
int TStepEdit::ArrowWidth() const { return std::max(kButtonWidth, kButtonWidth * logicalDpiX() / 96); }

int TStepEdit::TrailingWidth(const QToolButton* AButton) const {
  return std::max(ArrowWidth(), AButton->sizeHint().width());
}

QSize TStepEdit::WithButtonHeight(QSize AHint) const {
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  for (const QToolButton* button : FTrailing) AHint.setHeight(std::max(AHint.height(), button->sizeHint().height() + 2 * frame));
  return AHint;
}

QSize TStepEdit::sizeHint() const { return WithButtonHeight(QLineEdit::sizeHint()); }

QSize TStepEdit::minimumSizeHint() const { return WithButtonHeight(QLineEdit::minimumSizeHint()); }

void TStepEdit::LayOutButtons() {
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // At least 2, so that each arrow keeps one pixel of height.
  const int h = std::max(2, height() - 2 * frame);
  const int arrows = ArrowWidth();
  int right = width() - frame;
  // Works inwards from the right edge with the last button first, so they read left to right in
  // the order they were added.
  for (auto it = FTrailing.rbegin(); it != FTrailing.rend(); ++it) {
    const int w = TrailingWidth(*it);
    right -= w;
    (*it)->setGeometry(right, frame, w, h);
  }
  right -= arrows;
  FUp->setGeometry(right, frame, arrows, h / 2);
  // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
  FDown->setGeometry(right, frame + h / 2, arrows, h - h / 2);
  setTextMargins(0, 0, width() - frame - right + 2, 0);
}

void TStepEdit::ButtonPressed() {
  if (focusPolicy() & Qt::TabFocus && isEnabled() && !hasFocus()) setFocus(Qt::MouseFocusReason);
}

void TStepEdit::keyPressEvent(QKeyEvent* AEvent) {
  GuardEvent([&] {
    if (!isEnabled()) return;
    // The keypad flag is ignored so that keypad arrows step too; with another modifier held the
    // key keeps its usual meaning.
    if (!isReadOnly() && (AEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      switch (AEvent->key()) {
        case Qt::Key_PageUp: Step(TStepDirection::sdLargeUp); AEvent->accept(); return;
        case Qt::Key_PageDown: Step(TStepDirection::sdLargeDown); AEvent->accept(); return;
        case Qt::Key_Up: Step(TStepDirection::sdSmallUp); AEvent->accept(); return;
        case Qt::Key_Down: Step(TStepDirection::sdSmallDown); AEvent->accept(); return;
        default: break;
      }
    }
    // Decided before the filter, which looks at typed characters only. CheckInput corrects a
    // pasted number when the focus leaves.
    if (AEvent->matches(QKeySequence::Paste) || AEvent->matches(QKeySequence::Cut)) {
      if (!FCanEdit || isReadOnly()) {
        AEvent->accept();
        return;
      }
      QLineEdit::keyPressEvent(AEvent);
      return;
    }
    QString text = AEvent->text();
    if (!text.isEmpty()) {
      if (!FilterText(text)) {
        AEvent->accept();
        return;
      }
      if (text != AEvent->text()) {
        // The text of an event cannot be replaced, so a copy carries the filtered text and its
        // accepted state is handed back to the original.
        QKeyEvent rewritten(AEvent->type(), AEvent->key(), AEvent->modifiers(), text, AEvent->isAutoRepeat());
        QLineEdit::keyPressEvent(&rewritten);
        AEvent->setAccepted(rewritten.isAccepted());
        return;
      }
    }
    QLineEdit::keyPressEvent(AEvent);
  });
}

void TStepEdit::wheelEvent(QWheelEvent* AEvent) {
  GuardEvent([&] {
    const int delta = AEvent->angleDelta().y();
    if (isEnabled() && !isReadOnly() && delta != 0) Step(delta > 0 ? TStepDirection::sdSmallUp : TStepDirection::sdSmallDown);
    // Accepted even when no step was made, so the wheel does not go on to scroll a parent.
    AEvent->accept();
  });
}

void TStepEdit::focusInEvent(QFocusEvent* AEvent) {
  QLineEdit::focusInEvent(AEvent);
  // A click places the caret; any other entry selects the whole text.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) selectAll();
}

void TStepEdit::focusOutEvent(QFocusEvent* AEvent) {
  // Runs before the base class, whose handler emits editingFinished, so that its receivers read
  // the corrected text.
  GuardEvent([this] { CheckInput(); });
  QLineEdit::focusOutEvent(AEvent);
}

void TStepEdit::resizeEvent(QResizeEvent* AEvent) {
  QLineEdit::resizeEvent(AEvent);
  LayOutButtons();
}

void TStepEdit::contextMenuEvent(QContextMenuEvent* AEvent) {
  // The menu offers cut and paste; they go while editing is not allowed.
  if (FCanEdit) {
    QLineEdit::contextMenuEvent(AEvent);
    return;
  }
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  for (QAction* action : menu->actions()) {
    // The actions are told apart by object name because their captions are translated.
    const QString name = action->objectName();
    if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-paste") ||
        name == QLatin1String("edit-delete"))
      action->setEnabled(false);
  }
  menu->exec(AEvent->globalPos());
}

}  // namespace formulant
