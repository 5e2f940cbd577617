// The application object of the pack's programs, the last guard against exceptions: one that a
// handler let through is written to the error output and ends as a beep, never as a crash.
#pragma once

#include <QApplication>

namespace formulant {

class TGuardedApplication : public QApplication {
 public:
  // AName (a string that outlives the application) starts each message.
  TGuardedApplication(int& argc, char** argv, const char* AName);

  bool notify(QObject* AReceiver, QEvent* AEvent) override;

 private:
  const char* FName;
};

}  // namespace formulant
