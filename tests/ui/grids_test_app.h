// The application object of the grid tests, made once and run offscreen unless a platform is
// set; an application that another test file made first is used as it is.
#pragma once

#include <QApplication>

namespace formulant::testing {

inline QApplication& GridsTestApp() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  // Never destroyed: the devices that QTest made belong to it.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace formulant::testing
