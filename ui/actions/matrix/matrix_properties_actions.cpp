/*
 * One action toggles the placeholders of a matrix, the other applies alignment, style, spacing and
 * line settings to it. The second takes its settings from the dialog or, with UserInterface off,
 * from its stored Layout. A confirmed answer goes into Layout first, is then handed to the sibling
 * insert actions if the user wants it as the default, and last reaches the matrix through
 * ChangeMatrix.
 */
#include "ui/actions/matrix/matrix_properties_actions.h"

#include "editor/widgets/math_edit_control.h"
#include "localization/math_string_names.h"
#include "ui/actions/matrix/insert_matrix_action.h"
#include "ui/actions/matrix/matrix_dialogs.h"

namespace formulant {

TMathMatrixPlaceholdersAction::TMathMatrixPlaceholdersAction(QObject* AOwner) : TCustomMathMatrixAction(AOwner, kStrPlaceholders) {
  setCheckable(true);
}

// The check mark follows the matrix's own flag, so it can differ from one matrix to the next.
std::optional<bool> TMathMatrixPlaceholdersAction::CheckedFor(TMathMatrixAtom& AMatrix, TPoint) const {
  return AMatrix.ShowPlaceholders();
}

void TMathMatrixPlaceholdersAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint) {
  const bool show = !isChecked();
  ChangeMatrix(AControl, AMatrix,
               [&](TMathEditDocument& ADocument, TMathMatrixAtom& AAtom) { return ADocument.ChangePlaceholderVisible(&AAtom, show); });
}

TMathMatrixPropertiesAction::TMathMatrixPropertiesAction(QObject* AOwner) : TCustomMathMatrixAction(AOwner, kStrMatrixSpacing) {}

std::vector<TInsertMatrixMathAction*> TMathMatrixPropertiesAction::GetInsertActions() const {
  std::vector<TInsertMatrixMathAction*> actions;
  // With the flag off the list stays empty, and UpdateInsertActions then changes nothing even if
  // the user asked for new defaults.
  if (UpdateAllInsertMatrixActions)
    EnumComponentsByClass<TInsertMatrixMathAction>(parent(),
                                                   [&](TInsertMatrixMathAction& AAction) { actions.push_back(&AAction); });
  return actions;
}

void TMathMatrixPropertiesAction::UpdateInsertActions() {
  for (TInsertMatrixMathAction* action : GetInsertActions()) action->Layout = Layout;
}

void TMathMatrixPropertiesAction::Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint) {
  if (UserInterface) {
    // The dialog starts from the matrix's present values, not from Layout. They are held in locals
    // so that Cancel leaves Layout as it was.
    TMatrixAlign vAlign = AMatrix.VAlign();
    TMatrixStyleConversion style = AMatrix.StyleConversion();
    TMatrixSpacingRecord spacing = AMatrix.GetSpacing();
    TMatrixLineRecord line{AMatrix.LineThickness(), AMatrix.LineColorAsTextColor(), AMatrix.LineColor()};
    bool setColor = false;
    bool setDefault = false;
    if (!ExecuteMatrixSpacingDialog(GetDialogOwner(&AControl), vAlign, style, spacing, line, setColor, setDefault))
      return;
    // Kept even when setDefault is false, so a later run without the dialog repeats this answer.
    Layout.VAlign = vAlign;
    Layout.Style = style;
    Layout.Spacing = spacing;
    Layout.SetLineRecord(line);
    SetLineColor = setColor;
    // Has to come after Layout is filled, because Layout is what the insert actions receive.
    if (setDefault) UpdateInsertActions();
  }
  const TMatrixLineRecord line = Layout.LineRecord();
  ChangeMatrix(AControl, AMatrix, [&](TMathEditDocument& ADocument, TMathMatrixAtom& AAtom) {
    return ADocument.ChangeMatrixPropertiesEx(&AAtom, Layout.VAlign, Layout.Style, Layout.Spacing, line, true,
                                              SetLineColor);
  });
}

}  // namespace formulant
