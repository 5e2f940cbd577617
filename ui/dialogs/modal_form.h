// The whole of asking a modal dialog: the form, owned by the given window, is prepared, run
// through the modal hook and, on OK, read. Cancel reads nothing.
#pragma once

#include <QDialog>

#include "ui/dialogs/modal_runner.h"

namespace formulant {

// Makes a TForm owned by AOwner, calls ASetUp(form), runs it; on OK calls AKeep(form) and
// answers true.
template <class TForm, class TSetUp, class TKeep>
bool AskModalForm(QWidget* AOwner, TSetUp&& ASetUp, TKeep&& AKeep) {
  TForm form(AOwner);
  ASetUp(form);
  if (RunModal(form) != QDialog::Accepted) return false;
  AKeep(form);
  return true;
}

}  // namespace formulant
