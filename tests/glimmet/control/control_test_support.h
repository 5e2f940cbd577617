// Helpers of the display control's tests: the application object, a window holding the
// control on the test font with an in-memory clipboard, and points of the viewport found by
// hit-testing the laid-out formula.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "formats/clipboard/clipboard_port.h"
#include "glimmet/control/math_control.h"
#include "glimmet/core/single_content.h"

namespace formulant::testing {

inline QApplication& ControlApp() {
  static int argc = 1;
  static char name[] = "glimmet_control_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: the devices QTest makes belong to it and would outlive it at exit.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class ControlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ControlApp();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    control = new TMathControl(window.get());
    layout->addWidget(control);
    control->SetPixelsPerInch(96);
    control->SetClipboard(&clipboard);
    control->EquationProperties().SetFontname(u"Latin Modern Math");
    window->resize(320, 200);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
  }
  void TearDown() override { window.reset(); }

  void Show(std::u16string_view ALatex) {
    control->SetText(ALatex);
    ASSERT_EQ(control->Text(), ALatex);
    QApplication::processEvents();
  }
  QWidget* Viewport() const { return control->viewport(); }
  // A double click as the system delivers it: press, release, the second press as a double
  // click, release.
  void DoubleClick(QPoint APoint) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, APoint);
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, APoint);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, APoint);
  }
  TMathAtomList& RootList() {
    return dynamic_cast<TMathSingleContent&>(*control->Equation().GetContent()).Document().List();
  }
  // The first viewport point (row by row) whose atom satisfies APredicate.
  std::optional<QPoint> PointWhere(const std::function<bool(TMathAtom&)>& APredicate) {
    const QSize size = Viewport()->size();
    for (int y = 0; y < size.height(); y += 2)
      for (int x = 0; x < size.width(); ++x)
        if (TMathAtom* atom = control->AtomAt({x, y}); atom && APredicate(*atom)) return QPoint(x, y);
    return std::nullopt;
  }
  std::optional<QPoint> PointWithStatus(const std::u16string& AText) {
    return PointWhere([&](TMathAtom& a) {
      std::u16string status;
      return a.IsStatusLine(status) && status == AText;
    });
  }
  std::optional<QPoint> PointWithoutAtom() {
    const QSize size = Viewport()->size();
    for (int y = size.height() - 1; y >= 0; y -= 3)
      for (int x = size.width() - 1; x >= 0; x -= 3)
        if (!control->AtomAt({x, y})) return QPoint(x, y);
    return std::nullopt;
  }

  std::unique_ptr<QWidget> window;
  TMathControl* control = nullptr;
  TMemoryClipboard clipboard;
};

}  // namespace formulant::testing
