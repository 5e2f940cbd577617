/*
 * Runs Qt's delivery of each event inside a catch, so that an exception ends here and the event
 * counts as not handled.
 */
#include "view/guarded_application.h"

#include <cstdio>
#include <exception>

#include "foundations/core/message_beep.h"

namespace formulant {

TGuardedApplication::TGuardedApplication(int& argc, char** argv, const char* AName)
    : QApplication(argc, argv), FName(AName) {}

bool TGuardedApplication::notify(QObject* AReceiver, QEvent* AEvent) {
  try {
    return QApplication::notify(AReceiver, AEvent);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", FName, e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: unknown exception\n", FName);
  }
  // The beep may throw as well, which must not leave notify either.
  try {
    MessageBeep();
  } catch (...) {
  }
  return false;
}

}  // namespace formulant
