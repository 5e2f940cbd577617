/*
 * Builds a two-row form, a combo box of directions above a dimension edit, from the texts and item
 * count that a derived class passes in. The constructor fills the box with blank items that carry
 * their index as data, and Localize writes the texts onto them by the same index. SetPosition and
 * GetPosition go by that data, so callers deal in ordinals and never in texts.
 */
#include "ui/dialogs/boxes/position_shift_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

#include "localization/math_localize.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/dimension_row.h"
#include "ui/dialogs/item_objects.h"

namespace formulant {

TVePositionShiftForm::TVePositionShiftForm(QWidget* AOwner, TMathDialogForm AFormId, const TTexts& ATexts)
    : TVeBaseMathForm(AOwner), FTexts(ATexts) {
  FFormId = AFormId;
  auto* form = new QFormLayout(ClientArea());
  form->setContentsMargins(0, 0, 0, 0);
  FPositionLabel = new QLabel(ClientArea());
  FPosition = new QComboBox(ClientArea());
  for (int i = 0; i < FTexts.ItemCount; ++i) FPosition->addItem(QString(), i);
  FPosition->setCurrentIndex(-1);  // until the opener chooses
  FSizeLabel = new QLabel(ClientArea());
  using Mode = TDimensionAllowMode;
  FSize = MakeDialogDimensionEdit(ClientArea(), {Mode::damNegative, Mode::damSizeEntity, Mode::damRelEntity});
  FPositionLabel->setBuddy(FPosition);
  FSizeLabel->setBuddy(FSize);
  form->addRow(FPositionLabel, FPosition);
  form->addRow(FSizeLabel, FSize);
  FormCreate();
}

void TVePositionShiftForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(FTexts.Caption));
  FPositionLabel->setText(MathText(FTexts.PositionLabel));
  FSizeLabel->setText(MathText(FTexts.SizeLabel));
  FSize->SetDialogCaption(GetMathString(FTexts.SizeCaption));
  // The texts are found by adding the index to FirstItem, so their ids must be consecutive: item 1
  // takes FirstItem + 1.
  for (int i = 0; i < FTexts.ItemCount; ++i) FPosition->setItemText(i, MathText(FTexts.FirstItem + i));
}

void TVePositionShiftForm::SetPosition(int AItem, const TTeXSize& AShift) {
  SelectComboItemByObject(FPosition, AItem);
  FSize->SetValue(AShift);
}

void TVePositionShiftForm::GetPosition(int& AItem, TTeXSize& AShift) const {
  // AItem is written only when an item is found; AShift is overwritten either way.
  int32_t item = 0;
  if (GetComboItemObject(FPosition, item)) AItem = item;
  AShift = FSize->Value();
}

}  // namespace formulant
