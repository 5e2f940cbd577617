/*
 * Shows two dimension edits, the left shift above the up shift, and passes their values in and out
 * unchanged. The constructor creates both rows, so SetShifts, GetShifts and Localize can use the
 * edits without a null check.
 */
#include "ui/dialogs/boxes/sqrt_shifts_form.h"

#include <QGridLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"

namespace formulant {

namespace {
constexpr TMathStringId kSqrtShiftsCaption = kStrSquareRootDegreeShifts;
}  // namespace

TVeSqrtShiftsForm::TVeSqrtShiftsForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfSqrtShifts;
  auto* grid = new QGridLayout(ClientArea());
  grid->setContentsMargins(0, 0, 0, 0);
  // Both rows share one set of modes, so a change here affects the left and the up shift alike.
  const TDimensionAllowModes allowed{TDimensionAllowMode::damNegative, TDimensionAllowMode::damSizeEntity};
  FLeft = AddDimensionRow(grid, 0, allowed, kStrLeftShift, kStrLeftShift_8603);
  FUp = AddDimensionRow(grid, 1, allowed, kStrUpShift, kStrUpShift_8604);
  // Column 1 is the only one with a stretch factor, so it takes the spare width when the dialog
  // grows.
  grid->setColumnStretch(1, 1);
  FormCreate();
}

void TVeSqrtShiftsForm::SetShifts(const TTeXSize& ALeftShift, const TTeXSize& AUpShift) {
  FLeft.Edit->SetValue(ALeftShift);
  FUp.Edit->SetValue(AUpShift);
}

void TVeSqrtShiftsForm::GetShifts(TTeXSize& ALeftShift, TTeXSize& AUpShift) const {
  ALeftShift = FLeft.Edit->Value();
  AUpShift = FUp.Edit->Value();
}

void TVeSqrtShiftsForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kSqrtShiftsCaption));
  FLeft.Localize();
  FUp.Localize();
}

}  // namespace formulant
