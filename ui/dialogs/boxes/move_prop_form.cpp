/*
 * Sets up the shared position-and-shift form for moves, with its captions and four items, and
 * converts between TMoveType and item numbers.
 */
#include "localization/math_string_names.h"
#include "ui/dialogs/boxes/move_prop_form.h"

namespace formulant {

TVeMovePropForm::TVeMovePropForm(QWidget* AOwner)
    : TVePositionShiftForm(AOwner, TMathDialogForm::mdfMove,
                           {.Caption = kStrMove, .PositionLabel = kStrMove_8301, .SizeLabel = kStrBy, .SizeCaption = kStrMoveValue,
                            .FirstItem = kStrRight_6050, .ItemCount = 4}) {}

void TVeMovePropForm::SetMoveProp(TMoveType AMoveType, const TTeXSize& AMoveSize) {
  // The enum's numeric value is the item number, so reordering TMoveType changes which item is
  // selected.
  SetPosition(static_cast<int>(AMoveType), AMoveSize);
}

void TVeMovePropForm::GetMoveProp(TMoveType& AMoveType, TTeXSize& AMoveSize) const {
  int item = static_cast<int>(AMoveType);
  GetPosition(item, AMoveSize);
  AMoveType = static_cast<TMoveType>(item);
}

}  // namespace formulant
