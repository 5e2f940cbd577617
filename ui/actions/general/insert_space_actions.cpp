/*
 * Builds a new atom on each trigger and gives it to the model's InsertAtom. The command spaces
 * differ only in the space type stored at construction, while the custom space carries a Size that
 * its dialog can change. Both kinds share one enabling rule, which asks for permission and a
 * writable control.
 */
#include "ui/actions/general/insert_space_actions.h"

#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/space/space.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/general/action_state.h"
#include "ui/dialogs/dimension_dialog.h"

namespace formulant {

void TCustomInsertMathAction::UpdateTarget(QObject* ATarget) { setEnabled(IsAllowed() && IsWritable(GetControl(ATarget))); }

TCustomSpaceInsertMathAction::TCustomSpaceInsertMathAction(QObject* AOwner, TMathStringId AActionId,
                                                           TMathSpaceType ASpaceType)
    : TCustomInsertMathAction(AOwner), FSpaceType(ASpaceType) {
  FActionId = AActionId;
}

void TCustomSpaceInsertMathAction::ExecuteTarget(QObject* ATarget) {
  if (TMathEditControl* control = GetControl(ATarget))
    control->Model().InsertAtom(TMathSpaceAtom::CreateAtom(nullptr, FSpaceType, 0, true));
}

TInsertCustomSpaceMathAction::TInsertCustomSpaceMathAction(QObject* AOwner) : TCustomInsertMathAction(AOwner) {
  FActionId = kStrInsertCustomSpace;
}

void TInsertCustomSpaceMathAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  // With UserInterface off the && stops before the dialog and Size is inserted as it stands. The
  // dialog is given the member itself, so an accepted size stays for the next trigger.
  if (UserInterface && !ExecuteDimensionDialog(GetDialogOwner(control), GetMathString(kStrSpaceSize),
                                               {TDimensionAllowMode::damNegative, TDimensionAllowMode::damSizeEntity},
                                               Size))
    return;
  control->Model().InsertAtom(TMathKernAtom::CreateAtom(nullptr, Size));
}

}  // namespace formulant
