#include "ui/dialogs/modal_runner.h"

#include <QDialog>

#include <utility>

namespace formulant {

namespace {

TModalRunner& Runner() {
  static TModalRunner runner;
  return runner;
}

}  // namespace

TModalRunner SetModalRunner(TModalRunner ARunner) { return std::exchange(Runner(), std::move(ARunner)); }

int RunModal(QDialog& ADialog) {
  if (const TModalRunner& runner = Runner()) return runner(ADialog);
  return ADialog.exec();
}

}  // namespace formulant
