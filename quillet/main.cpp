// Quillet: the formula editor. Makes the action module, then the main window, and runs the
// message loop; no command line, no stored settings.
#include <QApplication>

#include "editor/widgets/math_edit_control.h"
#include "foundations/core/message_beep.h"
#include "localization/math_localize.h"
#include "quillet/main_form.h"
#include "quillet/quillet_application.h"
#include "ui/actions/module/actions_module.h"

int main(int argc, char** argv) {
  formulant::quillet::TQuilletApplication app(argc, argv);
  formulant::SetMessageBeepHook([] { QApplication::beep(); });
  formulant::InitMathLocalization();
  formulant::TVeActionsModule actions;
  formulant::quillet::TMainForm form(actions);
  form.show();
  form.Editor().setFocus();
  return app.exec();
}
