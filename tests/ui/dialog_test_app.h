// The one application object of the user-interface tests (offscreen unless a platform is
// set), made by the first test that needs it and never destroyed: the devices the test
// events make belong to it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace formulant::testing {

inline QApplication& UiTestApp() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return *new QApplication(argc, argv);
}

// An edit of the given class in an active window, above a line edit for the focus to go to;
// the edit has the focus.
template <class TEdit>
class EditInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    edit = new TEdit(window.get());
    other = new QLineEdit(window.get());
    layout->addWidget(edit);
    layout->addWidget(other);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    edit->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override { window.reset(); }

  std::unique_ptr<QWidget> window;
  TEdit* edit = nullptr;
  QLineEdit* other = nullptr;
};

}  // namespace formulant::testing
