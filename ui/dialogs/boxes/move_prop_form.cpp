#include "ui/dialogs/boxes/move_prop_form.h"

namespace formulant {

TVeMovePropForm::TVeMovePropForm(QWidget* AOwner)
    : TVePositionShiftForm(AOwner, TMathDialogForm::mdfMove,
                           {.Caption = 8300, .PositionLabel = 8301, .SizeLabel = 8302, .SizeCaption = 8303,
                            .FirstItem = 6050, .ItemCount = 4}) {}

void TVeMovePropForm::SetMoveProp(TMoveType AMoveType, const TTeXSize& AMoveSize) {
  SetPosition(static_cast<int>(AMoveType), AMoveSize);
}

void TVeMovePropForm::GetMoveProp(TMoveType& AMoveType, TTeXSize& AMoveSize) const {
  int item = static_cast<int>(AMoveType);
  GetPosition(item, AMoveSize);
  AMoveType = static_cast<TMoveType>(item);
}

}  // namespace formulant
