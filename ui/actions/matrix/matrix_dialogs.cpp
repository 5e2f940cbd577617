#include "ui/actions/matrix/matrix_dialogs.h"

#include <QDialog>

#include "ui/dialogs/characters/delimiter_form.h"
#include "ui/dialogs/matrix/line_style_form.h"
#include "ui/dialogs/matrix/matrix_new_form.h"
#include "ui/dialogs/matrix/matrix_spacing_form.h"
#include "ui/dialogs/modal_runner.h"

namespace formulant {

bool ExecuteMatrixNewDialog(QWidget* AOwner, const TMathFontName& AFontname, TMatrixNewValues& AValues,
                            bool& ARemember) {
  TVeMatrixNewForm form(AOwner);
  form.Init(AFontname);
  form.SetMatrixProp(AValues.ColCount, AValues.RowCount, AValues.VAlign, AValues.CellAlign, AValues.LeftDelimiter,
                     AValues.RightDelimiter, AValues.IsCases);
  if (RunModal(form) != QDialog::Accepted) return false;
  form.GetMatrixProp(AValues.ColCount, AValues.RowCount, AValues.VAlign, AValues.CellAlign, AValues.LeftDelimiter,
                     AValues.RightDelimiter, AValues.IsCases, ARemember);
  return true;
}

bool ExecuteMatrixSpacingDialog(QWidget* AOwner, TMatrixAlign& AVAlign, TMatrixStyleConversion& AStyle,
                                TMatrixSpacingRecord& ASpacing, TMatrixLineRecord& ALine, bool& ASetColor,
                                bool& ASetDefault) {
  TVeMatrixSpacingForm form(AOwner);
  form.SetMatrixProp(AVAlign, AStyle, ASpacing, ALine);
  if (RunModal(form) != QDialog::Accepted) return false;
  form.GetMatrixProp(AVAlign, AStyle, ASpacing, ALine, ASetColor, ASetDefault);
  return true;
}

bool ExecuteLineStyleDialog(QWidget* AOwner, TMatrixLinePropRecord& ALine) {
  TVeLineStyleForm form(AOwner);
  form.SetLineProperties(ALine);
  if (RunModal(form) != QDialog::Accepted) return false;
  ALine = form.LineProperties();
  return true;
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
