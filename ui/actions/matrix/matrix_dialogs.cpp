/*
 * Runs each matrix dialog through AskModalForm with two steps: one loads the caller's values into
 * the form, the other reads the answer back into the same variables. The caller's references are
 * written only in the second step, and that must stay so for a cancelled dialog to leave them
 * unchanged.
 */
#include "ui/actions/matrix/matrix_dialogs.h"

#include "ui/dialogs/characters/delimiter_form.h"
#include "ui/dialogs/matrix/line_style_form.h"
#include "ui/dialogs/matrix/matrix_new_form.h"
#include "ui/dialogs/matrix/matrix_spacing_form.h"
#include "ui/dialogs/modal_form.h"

namespace formulant {

bool ExecuteMatrixNewDialog(QWidget* AOwner, const TMathFontName& AFontname, TMatrixNewValues& AValues,
                            bool& ARemember) {
  return AskModalForm<TVeMatrixNewForm>(
      AOwner,
      [&](TVeMatrixNewForm& f) {
        f.Init(AFontname);
        f.SetMatrixProp(AValues.ColCount, AValues.RowCount, AValues.VAlign, AValues.CellAlign, AValues.LeftDelimiter,
                        AValues.RightDelimiter, AValues.IsCases);
      },
      [&](TVeMatrixNewForm& f) {
        // ARemember is output only: it is not loaded into the form, so its incoming value does not
        // affect the dialog.
        f.GetMatrixProp(AValues.ColCount, AValues.RowCount, AValues.VAlign, AValues.CellAlign, AValues.LeftDelimiter,
                        AValues.RightDelimiter, AValues.IsCases, ARemember);
      });
}

// The first four references go both ways, while ASetColor and ASetDefault only carry the answer
// out.
bool ExecuteMatrixSpacingDialog(QWidget* AOwner, TMatrixAlign& AVAlign, TMatrixStyleConversion& AStyle,
                                TMatrixSpacingRecord& ASpacing, TMatrixLineRecord& ALine, bool& ASetColor,
                                bool& ASetDefault) {
  return AskModalForm<TVeMatrixSpacingForm>(
      AOwner, [&](TVeMatrixSpacingForm& f) { f.SetMatrixProp(AVAlign, AStyle, ASpacing, ALine); },
      [&](TVeMatrixSpacingForm& f) { f.GetMatrixProp(AVAlign, AStyle, ASpacing, ALine, ASetColor, ASetDefault); });
}

// The answer replaces the whole line record, not single fields of it.
bool ExecuteLineStyleDialog(QWidget* AOwner, TMatrixLinePropRecord& ALine) {
  return AskModalForm<TVeLineStyleForm>(
      AOwner, [&](TVeLineStyleForm& f) { f.SetLineProperties(ALine); },
      [&](TVeLineStyleForm& f) { ALine = f.LineProperties(); });
}

bool ExecuteDelimiterDialog(QWidget* AOwner, const TMathMatrixAtom& AMatrix, const TMathFontName& AFontname, uint32_t& ADelimiter) {
  return AskModalForm<TVeDelimiterForm>(
      AOwner,
      [&](TVeDelimiterForm& f) {
        f.Init(&AMatrix, AFontname);
        // The incoming ADelimiter is the form's starting choice, so callers must set it before the
        // call.
        f.SetDelimiter(ADelimiter);
      },
      [&](TVeDelimiterForm& f) { ADelimiter = f.Delimiter(); });
}

}  // namespace formulant
