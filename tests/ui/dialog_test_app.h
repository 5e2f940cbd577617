// The one application object of the user-interface tests (offscreen unless a platform is
// set), made by the first test that needs it and never destroyed: the devices the test
// events make belong to it.
#pragma once

#include <QApplication>

namespace formulant::testing {

inline QApplication& UiTestApp() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return *new QApplication(argc, argv);
}

}  // namespace formulant::testing
