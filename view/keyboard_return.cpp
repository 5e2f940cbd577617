#include "view/keyboard_return.h"

#include <QWidget>
#include <QWindow>

namespace formulant {

void GiveKeyboardTo(QWidget* AWidget) {
  if (!AWidget || !AWidget->isVisible()) return;
  QWidget* window = AWidget->window();
  // QWidget::activateWindow asks nothing while the closing child still holds the focus.
  if (QWindow* handle = window->windowHandle()) handle->requestActivate();
  AWidget->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace formulant
