#include "ui/dialogs/boxes/raise_prop_form.h"

namespace formulant {

TVeRaisePropForm::TVeRaisePropForm(QWidget* AOwner)
    : TVePositionShiftForm(AOwner, TMathDialogForm::mdfRaiseLower,
                           {.Caption = 8400, .PositionLabel = 8401, .SizeLabel = 8402, .SizeCaption = 8403,
                            .FirstItem = 6060, .ItemCount = 2}) {}

void TVeRaisePropForm::SetShift(TShiftType AShiftType, const TTeXSize& AShift) {
  SetPosition(static_cast<int>(AShiftType), AShift);
}

void TVeRaisePropForm::GetShift(TShiftType& AShiftType, TTeXSize& AShift) const {
  int item = static_cast<int>(AShiftType);
  GetPosition(item, AShift);
  AShiftType = static_cast<TShiftType>(item);
}

}  // namespace formulant
