// A window with the editor control and nothing else, for the check under a virtual X
// server: the user types into it, a screenshot shows what the control drew. With
// --steady-caret the caret does not blink (so that a screenshot always holds it).
#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstring>
#include <exception>

#include "editor/widgets/math_edit_control.h"
#include "view/geometry_report.h"
#include "view/guarded_application.h"

int main(int argc, char** argv) {
  formulant::TGuardedApplication app(argc, argv, "formula_window");
  bool steady = false;
  for (int i = 1; i < argc; ++i) steady = steady || std::strcmp(argv[i], "--steady-caret") == 0;
  if (steady) QApplication::setCursorFlashTime(0);

  QMainWindow window;
  window.setWindowTitle("Formulant editor");
  auto* control = new formulant::TMathEditControl(&window);
  control->setObjectName(QStringLiteral("control"));
  control->Model().EquationProperties().SetFontsizeDouble(40);
  window.setCentralWidget(control);
  window.setGeometry(0, 0, 480, 200);
  window.show();
  window.activateWindow();
  control->setFocus();
  formulant::StartGeometryReport(window);
  return app.exec();
}
