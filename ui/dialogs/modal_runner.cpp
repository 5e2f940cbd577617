#include "ui/dialogs/modal_runner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <utility>

#include "view/keyboard_return.h"

namespace formulant {

namespace {

TModalRunner& Runner() {
  static TModalRunner runner;
  return runner;
}

// The widget that had the keyboard before the dialog, unless the dialog held it.
void RestoreFocus(const QPointer<QWidget>& AFocus, const QDialog& ADialog) {
  if (!AFocus || AFocus == &ADialog || ADialog.isAncestorOf(AFocus)) return;
  GiveKeyboardTo(AFocus);
}

}  // namespace

TModalRunner SetModalRunner(TModalRunner ARunner) { return std::exchange(Runner(), std::move(ARunner)); }

int RunModal(QDialog& ADialog) {
  const QPointer<QWidget> focus = QApplication::focusWidget();
  const int result = Runner() ? Runner()(ADialog) : ADialog.exec();
  RestoreFocus(focus, ADialog);
  return result;
}

}  // namespace formulant
