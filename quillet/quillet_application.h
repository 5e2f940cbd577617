// Quillet's application object, the last guard against exceptions: one that a handler let
// through is written to the error output, beeped and shown in an error box once the event is
// over; the program goes on with everything it held.
#pragma once

#include <QApplication>

#include <string>

namespace formulant::quillet {

class TQuilletApplication : public QApplication {
 public:
  TQuilletApplication(int& argc, char** argv);

  bool notify(QObject* AReceiver, QEvent* AEvent) override;

 private:
  void Report(const std::u16string& AMessage);

  bool FReportPending = false;
};

}  // namespace formulant::quillet
