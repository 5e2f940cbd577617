// Every modal dialog of the user interface runs through one hook, which tests replace with
// scripted answers (filling the dialog and returning a result without showing it).
#pragma once

#include <functional>

class QDialog;

namespace formulant {

using TModalRunner = std::function<int(QDialog& ADialog)>;

// Installs the hook (an empty one restores running the dialog) and returns the one it replaces.
TModalRunner SetModalRunner(TModalRunner ARunner);
// The dialog's result: QDialog::Accepted or QDialog::Rejected. Afterwards the widget that
// had the keyboard before has it again, its window active.
int RunModal(QDialog& ADialog);

}  // namespace formulant
