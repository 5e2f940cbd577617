// The base of the raise/lower and move dialogs: a list of directions and the length to shift
// by. The derived dialogs give the texts and the number of directions.
#pragma once

#include "foundations/units/tex_size.h"
#include "localization/math_string_id.h"
#include "ui/dialogs/base_dialog.h"

class QComboBox;
class QLabel;

namespace formulant {

class TVeDimensionEdit;

class TVePositionShiftForm : public TVeBaseMathForm {
 public:
  struct TTexts {
    TMathStringId Caption;
    TMathStringId PositionLabel;
    TMathStringId SizeLabel;
    TMathStringId SizeCaption;  // of the size dialog the edit opens
    TMathStringId FirstItem;    // the directions' texts follow in order
    int ItemCount;
  };

  QComboBox* PositionBox() const { return FPosition; }
  TVeDimensionEdit* SizeEdit() const { return FSize; }

  void Localize() override;

 protected:
  TVePositionShiftForm(QWidget* AOwner, TMathDialogForm AFormId, const TTexts& ATexts);

  // Selects the direction (an ordinal without an item selects nothing new) and shows the size.
  void SetPosition(int AItem, const TTeXSize& AShift);
  // The selected direction, left as it is when none is selected; the size as the edit reads it.
  void GetPosition(int& AItem, TTeXSize& AShift) const;

 private:
  TTexts FTexts;
  QLabel* FPositionLabel;
  QComboBox* FPosition;
  QLabel* FSizeLabel;
  TVeDimensionEdit* FSize;
};

}  // namespace formulant
