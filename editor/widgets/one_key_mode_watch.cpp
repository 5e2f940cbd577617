/*
 * Watches the whole application's events and calls FEnd when the user turns to something else,
 * such as a mouse press, the wheel, a shortcut or a popup. Key presses are not among them, as a
 * key may be the one the mode waits for.
 */
#include "editor/widgets/one_key_mode_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "view/event_guard.h"

namespace formulant {

TOneKeyModeWatch::TOneKeyModeWatch(std::function<void()> AEnd, QObject* AParent)
    : QObject(AParent), FEnd(std::move(AEnd)) {
  // The filter sits on the application object, so it sees events for every widget in the GUI
  // thread, not just the editor.
  if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

TOneKeyModeWatch::~TOneKeyModeWatch() {
  if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool TOneKeyModeWatch::EndsOneKeyMode(const QObject* AObject, const QEvent* AEvent) {
  switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::Shortcut:
    case QEvent::ContextMenu: return true;
    case QEvent::Show: {
      // A menu, a box's list or another popup, or a modal dialog, whoever opened it; a tool
      // tip is no act of the user's.
      const auto* widget = qobject_cast<const QWidget*>(AObject);
      // An ordinary non-modal window that appears does not end the mode.
      return widget && widget->isWindow() && (widget->windowType() == Qt::Popup || widget->isModal());
    }
    default: return false;
  }
}

bool TOneKeyModeWatch::eventFilter(QObject* AObject, QEvent* AEvent) {
  if (EndsOneKeyMode(AObject, AEvent)) GuardEvent([this] { FEnd(); });
  // False lets the event go on to its receiver; the watch only observes.
  return false;
}

}  // namespace formulant
