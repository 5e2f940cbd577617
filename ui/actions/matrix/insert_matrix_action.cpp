/*
 * Builds a matrix atom from the action's stored defaults and inserts it through the control's
 * model. ExecuteTarget copies the defaults with NewValues, lets the dialog edit that copy if
 * UserInterface is set, and hands the result to CreateMatrixAtom. Size, alignment and delimiters
 * travel in the copied values, while spacing, line and style come straight from Layout.
 */
#include "ui/actions/matrix/insert_matrix_action.h"

#include "localization/math_string_names.h"
#include "ui/actions/general/action_state.h"

namespace formulant {

TInsertMatrixMathAction::TInsertMatrixMathAction(QObject* AOwner) : TCustomMathAction(AOwner) { FActionId = kStrInsertMatrix; }

void TInsertMatrixMathAction::UpdateTarget(QObject* ATarget) { setEnabled(IsAllowed() && IsWritable(GetControl(ATarget))); }

TMatrixNewValues TInsertMatrixMathAction::NewValues() const {
  // The values are matched by position, and the column count comes before the row count; swapping
  // them would still compile.
  return {ColCount, RowCount, Layout.VAlign, DefAlign, LeftDelimiter, RightDelimiter, IsCases};
}

std::unique_ptr<TMathMatrixAtom> TInsertMatrixMathAction::CreateMatrixAtom(const TMatrixNewValues& AValues) const {
  auto matrix = std::make_unique<TMathMatrixAtom>(nullptr);
  // The columns are prepared before the rows, and each row then gets the same number of cells.
  // With ColCount 3 and RowCount 2 the loop adds 2 rows of 3 cells.
  matrix->Columns().PrepareForEdit(AValues.ColCount);
  matrix->SetStrickColsDefinition(true);
  for (int32_t i = 0; i < AValues.RowCount; ++i)
    matrix->AddRow(TTeXSize::Default())->PrepareCells(false, AValues.ColCount);
  matrix->SetIsCases(AValues.IsCases);
  matrix->SetVAlign(AValues.VAlign);
  matrix->SetDefAlign(AValues.CellAlign);
  matrix->SetLeftDelimiter(AValues.LeftDelimiter);
  matrix->SetRightDelimiter(AValues.RightDelimiter);
  matrix->SetShowPlaceholders(ShowPlaceholders);
  matrix->SetStyleConversion(Layout.Style);
  const TMatrixSpacingRecord& s = Layout.Spacing;
  matrix->SetRowShift(s.RowShift);
  matrix->SetRowGap(s.RowGap);
  matrix->SetHorzShift(s.HorzShift);
  matrix->SetHorzGap(s.HorzGap);
  matrix->SetRowLineGap(s.RowLineGap);
  matrix->SetRowBetweenLinesGap(s.RowBetweenLinesGap);
  matrix->SetHorzLineGap(s.HorzLineGap);
  matrix->SetHorzBetweenLinesGap(s.HorzBetweenLinesGap);
  matrix->SetOddHorzShift(s.OddHorzShift);
  matrix->SetOddHorzGap(s.OddHorzGap);
  matrix->SetEvenHorzShift(s.EvenHorzShift);
  matrix->SetEvenHorzGap(s.EvenHorzGap);
  // The horizontal setters switch the odd/even spacing as a side effect; the stored flag decides.
  matrix->SetOddEvenColsSpacing(s.OddEvenColsSpacing);
  matrix->SetLineThickness(Layout.LineThickness);
  matrix->SetLineColorAsTextColor(Layout.LineColorAsTextColor);
  matrix->SetOwnLineColor(Layout.LineColor);
  return matrix;
}

void TInsertMatrixMathAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  // A copy, so a cancelled dialog returns without having touched the action's fields.
  TMatrixNewValues values = NewValues();
  if (UserInterface) {
    bool remember = false;
    if (!ExecuteMatrixNewDialog(GetDialogOwner(control), control->Model().EquationProperties().GetFontname(), values,
                                remember))
      return;
    // Without this the edited values serve for one insertion, and the next dialog starts from the
    // old defaults.
    if (remember) {
      RowCount = values.RowCount;
      ColCount = values.ColCount;
      Layout.VAlign = values.VAlign;
      IsCases = values.IsCases;
      DefAlign = values.CellAlign;
      LeftDelimiter = values.LeftDelimiter;
      RightDelimiter = values.RightDelimiter;
    }
  }
  // The new atom is passed as a temporary unique_ptr, so the action keeps no hold on it after the
  // insertion.
  control->Model().InsertAtom(CreateMatrixAtom(values));
}

}  // namespace formulant
