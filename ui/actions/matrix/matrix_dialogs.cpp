#include "ui/actions/matrix/matrix_dialogs.h"

#include <QDialog>

#include "ui/dialogs/characters/delimiter_form.h"
#include "ui/dialogs/modal_runner.h"

namespace formulant {

bool ExecuteMatrixNewDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] const TMathFontName& AFontname,
                            [[maybe_unused]] TMatrixNewValues& AValues, [[maybe_unused]] bool& ARemember) {
  // Not shown yet: this dialog is not part of the program yet; the action acts as on Cancel.
  return false;
}

bool ExecuteMatrixSpacingDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] TMatrixAlign& AVAlign,
                                [[maybe_unused]] TMatrixStyleConversion& AStyle,
                                [[maybe_unused]] TMatrixSpacingRecord& ASpacing, [[maybe_unused]] TMatrixLineRecord& ALine,
                                [[maybe_unused]] bool& ASetColor, [[maybe_unused]] bool& ASetDefault) {
  // Not shown yet: this dialog is not part of the program yet; the action acts as on Cancel.
  return false;
}

bool ExecuteLineStyleDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] TMatrixLinePropRecord& ALine) {
  // Not shown yet: this dialog is not part of the program yet; the action acts as on Cancel.
  return false;
}

bool ExecuteDelimiterDialog(QWidget* AOwner, const TMathMatrixAtom& AMatrix, const TMathFontName& AFontname, uint32_t& ADelimiter) {
  TVeDelimiterForm form(AOwner);
  form.Init(&AMatrix, AFontname);
  form.SetDelimiter(ADelimiter);
  if (RunModal(form) != QDialog::Accepted) return false;
  ADelimiter = form.Delimiter();
  return true;
}

}  // namespace formulant
