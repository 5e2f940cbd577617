// A window with the editor control and nothing else, for the check under a virtual X
// server: the user types into it, a screenshot shows what the control drew. With
// --steady-caret the caret does not blink (so that a screenshot always holds it).
#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstring>
#include <exception>

#include "editor/document/message_beep.h"
#include "editor/widgets/math_edit_control.h"

namespace {

// The last guard: an exception that a handler let through ends as a beep, not a crash.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* AReceiver, QEvent* AEvent) override {
    try {
      return QApplication::notify(AReceiver, AEvent);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "formula_window: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "formula_window: unknown exception\n");
    }
    formulant::MessageBeep();
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  GuardedApplication app(argc, argv);
  bool steady = false;
  for (int i = 1; i < argc; ++i) steady = steady || std::strcmp(argv[i], "--steady-caret") == 0;
  if (steady) QApplication::setCursorFlashTime(0);

  QMainWindow window;
  window.setWindowTitle("Formulant editor");
  auto* control = new formulant::TMathEditControl(&window);
  control->Model().EquationProperties().SetFontsizeDouble(40);
  window.setCentralWidget(control);
  window.setGeometry(0, 0, 480, 200);
  window.show();
  window.activateWindow();
  control->setFocus();
  return app.exec();
}
