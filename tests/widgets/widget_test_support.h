// Helpers of the widget tests: a window for the editor control's model that records what it
// is asked, the application object of the Qt tests, the formula of a document as text, and
// keys typed into a widget.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <string_view>

#include "atoms/core/documents.h"
#include "editor/widgets/edit_view_model.h"
#include "foundations/text/unicode.h"

namespace formulant::testing {

// The application object of the widget tests, offscreen unless a platform is set. Never
// destroyed: the devices that QTest made belong to it and would be freed after the statics
// they refer to at exit.
inline QApplication& WidgetTestApp() {
  static int argc = 1;
  static char name[] = "widgets_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class FakeEditWindow : public TMathEditWindow {
 public:
  void Invalidate() override { ++Repaints; }
  void CaretChanged() override { ++CaretMoves; }
  bool HasFocus() const override { return Focused; }
  void TakeFocus() override { Focused = true; }
  int32_t PixelsPerInch() const override { return 96; }
  void StartScrollTimer() override { TimerRunning = true; }
  void StopScrollTimer() override { TimerRunning = false; }

  int Repaints = 0;
  int CaretMoves = 0;
  bool Focused = true;
  bool TimerRunning = false;
};

// The model on a scroll model of the given client size, as a window would hold it.
struct ModelOnWindow {
  explicit ModelOnWindow(int32_t AWidth = 400, int32_t AHeight = 200) {
    scroll.SetClientSize(AWidth, AHeight);
    scroll.WindowCreated();
  }
  TMathScrollModel scroll;
  FakeEditWindow window;
  TMathEditViewModel model{scroll, window};
};

// The formula in the pack's own LaTeX without blanks.
inline std::string LatexOf(const TMathDocument& ADocument) {
  std::string latex = Utf16ToUtf8(ADocument.AsLatex(TLatexCompartibleMode::lcmNative, false));
  std::erase(latex, ' ');
  return latex;
}

// Types AKeys into the widget, each character as its key press: the arrows and Home as those
// keys, anything else as the character typed.
inline void TypeKeys(QWidget* AWidget, std::u16string_view AKeys) {
  for (const char16_t c : AKeys) {
    switch (c) {
      case u'\u2191': QTest::keyClick(AWidget, Qt::Key_Up); break;
      case u'\u2193': QTest::keyClick(AWidget, Qt::Key_Down); break;
      case u'\u2190': QTest::keyClick(AWidget, Qt::Key_Left); break;
      case u'\u2192': QTest::keyClick(AWidget, Qt::Key_Right); break;
      case u'\u21F1': QTest::keyClick(AWidget, Qt::Key_Home); break;
      default: QTest::keyClicks(AWidget, QString(QChar(c)));
    }
    QApplication::processEvents();
  }
}

}  // namespace formulant::testing
