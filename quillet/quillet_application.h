// Quillet's application object: every event is delivered through the last guard against
// exceptions (escaped_exception_guard.h).
#pragma once

#include <QApplication>

#include "quillet/escaped_exception_guard.h"

namespace formulant::quillet {

class TQuilletApplication : public QApplication {
 public:
  TQuilletApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* AReceiver, QEvent* AEvent) override {
    return FGuard.Deliver([&] { return QApplication::notify(AReceiver, AEvent); });
  }

 private:
  TEscapedExceptionGuard FGuard;
};

}  // namespace formulant::quillet
