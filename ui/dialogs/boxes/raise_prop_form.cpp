/*
 * Sets up the shared shift form with the raise/lower texts and two directions, and converts
 * TShiftType to and from the item's ordinal.
 */
#include "localization/math_string_names.h"
#include "ui/dialogs/boxes/raise_prop_form.h"

namespace formulant {

TVeRaisePropForm::TVeRaisePropForm(QWidget* AOwner)
    : TVePositionShiftForm(AOwner, TMathDialogForm::mdfRaiseLower,
                           {.Caption = kStrChangePosition, .PositionLabel = kStrPosition, .SizeLabel = kStrBy_8402, .SizeCaption = kStrShiftValue,
                            .FirstItem = kStrRaised, .ItemCount = 2}) {}

void TVeRaisePropForm::SetShift(TShiftType AShiftType, const TTeXSize& AShift) {
  SetPosition(static_cast<int>(AShiftType), AShift);
}

void TVeRaisePropForm::GetShift(TShiftType& AShiftType, TTeXSize& AShift) const {
  // Starting from the caller's direction lets it come back unchanged when GetPosition finds no
  // selected item.
  int item = static_cast<int>(AShiftType);
  GetPosition(item, AShift);
  AShiftType = static_cast<TShiftType>(item);
}

}  // namespace formulant
