#include "ui/actions/matrix/matrix_dialogs.h"

#include <QDialog>

#include "ui/dialogs/modal_runner.h"

// The dialogs come from their own folders; a build without one of them answers Cancel.
#if __has_include("ui/dialogs/matrix/matrix_new_form.h")
#include "ui/dialogs/matrix/matrix_new_form.h"
#define FORMULANT_HAS_MATRIX_NEW_FORM 1
#endif
#if __has_include("ui/dialogs/matrix/matrix_spacing_form.h")
#include "ui/dialogs/matrix/matrix_spacing_form.h"
#define FORMULANT_HAS_MATRIX_SPACING_FORM 1
#endif
#if __has_include("ui/dialogs/matrix/line_style_form.h")
#include "ui/dialogs/matrix/line_style_form.h"
#define FORMULANT_HAS_LINE_STYLE_FORM 1
#endif
#if __has_include("ui/dialogs/characters/delimiter_form.h")
#include "ui/dialogs/characters/delimiter_form.h"
#define FORMULANT_HAS_DELIMITER_FORM 1
#endif

namespace formulant {

bool ExecuteMatrixNewDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] const TMathFontName& AFontname,
                            [[maybe_unused]] TMatrixNewValues& AValues, [[maybe_unused]] bool& ARemember) {
#ifdef FORMULANT_HAS_MATRIX_NEW_FORM
  TVeMatrixNewForm form(AOwner);
  form.Init(AFontname);
  form.SetMatrixProp(AValues.ColCount, AValues.RowCount, AValues.VAlign, AValues.CellAlign, AValues.LeftDelimiter,
                     AValues.RightDelimiter, AValues.IsCases);
  if (RunModal(form) != QDialog::Accepted) return false;
  form.GetMatrixProp(AValues.ColCount, AValues.RowCount, AValues.VAlign, AValues.CellAlign, AValues.LeftDelimiter,
                     AValues.RightDelimiter, AValues.IsCases, ARemember);
  return true;
#else
  return false;
#endif
}

bool ExecuteMatrixSpacingDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] TMatrixAlign& AVAlign,
                                [[maybe_unused]] TMatrixStyleConversion& AStyle,
                                [[maybe_unused]] TMatrixSpacingRecord& ASpacing, [[maybe_unused]] TMatrixLineRecord& ALine,
                                [[maybe_unused]] bool& ASetColor, [[maybe_unused]] bool& ASetDefault) {
#ifdef FORMULANT_HAS_MATRIX_SPACING_FORM
  TVeMatrixSpacingForm form(AOwner);
  form.SetMatrixProp(AVAlign, AStyle, ASpacing, ALine);
  if (RunModal(form) != QDialog::Accepted) return false;
  form.GetMatrixProp(AVAlign, AStyle, ASpacing, ALine, ASetColor, ASetDefault);
  return true;
#else
  return false;
#endif
}

bool ExecuteLineStyleDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] TMatrixLinePropRecord& ALine) {
#ifdef FORMULANT_HAS_LINE_STYLE_FORM
  TVeLineStyleForm form(AOwner);
  form.SetLineProperties(ALine);
  if (RunModal(form) != QDialog::Accepted) return false;
  ALine = form.LineProperties();
  return true;
#else
  return false;
#endif
}

bool ExecuteDelimiterDialog([[maybe_unused]] QWidget* AOwner, [[maybe_unused]] const TMathMatrixAtom& AMatrix,
                            [[maybe_unused]] const TMathFontName& AFontname, [[maybe_unused]] uint32_t& ADelimiter) {
#ifdef FORMULANT_HAS_DELIMITER_FORM
  TVeDelimiterForm form(AOwner);
  form.Init(&AMatrix, AFontname);
  form.SetDelimiter(ADelimiter);
  if (RunModal(form) != QDialog::Accepted) return false;
  ADelimiter = form.Delimiter();
  return true;
#else
  return false;
#endif
}

}  // namespace formulant
