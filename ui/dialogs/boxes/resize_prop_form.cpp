/*
 * Lays out five dimension edits in two groups, sizes and shifts, and copies a TResizePropRecord to
 * and from them. One index ties the parts together: the table of record fields, the rows and the
 * label and caption ids follow the same order, so the loops need no case for each field. That
 * order must also agree with TField, which Edit casts to a row index.
 */
#include "ui/dialogs/boxes/resize_prop_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"

namespace formulant {

namespace {
constexpr TMathStringId kResizePropCaption = kStrResizeBoxProperties;
constexpr TMathStringId kSizesGroup = kStrSize_8501;
constexpr TMathStringId kShiftsGroup = kStrOffsets;
// Row i takes the id kFirstLabel + i, so the five label ids must be consecutive, and likewise the
// captions.
constexpr TMathStringId kFirstLabel = kStrWidth_8503;    // width, height, depth, left space, vertical offset
constexpr TMathStringId kFirstCaption = kStrWidth_8508;  // the same order

// The record's fields in the order of the edits.
constexpr std::array<TTeXSize TResizePropRecord::*, TVeResizePropForm::kFieldCount> kFields = {
    &TResizePropRecord::Width, &TResizePropRecord::Height, &TResizePropRecord::Depth, &TResizePropRecord::LSpace,
    &TResizePropRecord::VOffset};
// Fields 0 to 2 go to the size group, 3 and 4 to the shift group.
constexpr int kSizeFieldCount = 3;
}  // namespace

TVeResizePropForm::TVeResizePropForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfResizeBox;
  using Mode = TDimensionAllowMode;
  // Sizes take three modes that the shifts lack: damDefault, damRelBase and damIncValues.
  const TDimensionAllowModes sizes{Mode::damNegative, Mode::damDefault,   Mode::damSizeEntity,
                                   Mode::damRelEntity, Mode::damRelBase, Mode::damIncValues};
  const TDimensionAllowModes shifts{Mode::damNegative, Mode::damSizeEntity, Mode::damRelEntity};
  auto* column = new QVBoxLayout(ClientArea());
  column->setContentsMargins(0, 0, 0, 0);
  FSizes = new QGroupBox(ClientArea());
  FShifts = new QGroupBox(ClientArea());
  column->addWidget(FSizes);
  column->addWidget(FShifts);
  auto* sizeGrid = new QGridLayout(FSizes);
  auto* shiftGrid = new QGridLayout(FShifts);
  for (int i = 0; i < kFieldCount; ++i) {
    const bool isSize = i < kSizeFieldCount;
    // Rows start again at 0 in the second grid: field 3 lands in row 3 - 3 = 0 and field 4 in row
    // 1, while the text ids still count from the full index.
    FRows[i] = AddDimensionRow(isSize ? sizeGrid : shiftGrid, isSize ? i : i - kSizeFieldCount,
                               isSize ? sizes : shifts, kFirstLabel + i, kFirstCaption + i);
  }
  for (QGridLayout* grid : {sizeGrid, shiftGrid}) grid->setColumnStretch(1, 1);
  FormCreate();
}

void TVeResizePropForm::SetResizeProp(const TResizePropRecord& AValue) {
  for (int i = 0; i < kFieldCount; ++i) FRows[i].Edit->SetValue(AValue.*kFields[i]);
}

TResizePropRecord TVeResizePropForm::GetResizeProp() const {
  TResizePropRecord value;
  for (int i = 0; i < kFieldCount; ++i) value.*kFields[i] = FRows[i].Edit->Value();
  return value;
}

void TVeResizePropForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kResizePropCaption));
  FSizes->setTitle(MathTextSpaced(kSizesGroup));
  FShifts->setTitle(MathTextSpaced(kShiftsGroup));
  LocalizeAlignedRows(FRows);
}

}  // namespace formulant
