// Glimmet: the display demonstration. Registers the code macros, then shows the main window
// and runs the message loop; no command line, no stored settings.
#include <QApplication>
#include <QPlainTextEdit>

#include <cstdio>
#include <exception>

#include "foundations/core/message_beep.h"
#include "glimmet/app/desktop_services.h"
#include "glimmet/app/main_form.h"
#include "glimmet/control/hyperlink_navigation.h"
#include "glimmet/core/code_macros.h"
#include "view/guarded_application.h"

int main(int argc, char** argv) {
  formulant::TGuardedApplication app(argc, argv, "glimmet");
  formulant::SetMessageBeepHook([] { QApplication::beep(); });
  try {
    // Before any LaTeX is read: the window's first formula may use them.
    formulant::RegisterCodeMacros();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glimmet: %s\n", e.what());
    return 1;
  }
  formulant::TQtDesktopServices services;
  formulant::TDesktopHyperlinkOpener opener;
  formulant::TMainForm form(services, opener);
  form.show();
  form.TextBox().setFocus();
  return app.exec();
}
