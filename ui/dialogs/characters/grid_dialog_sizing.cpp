/*
 * Computes the first grid area from a dialog's design sizes and later fits the window to the grid.
 */
#include "ui/dialogs/characters/grid_dialog_sizing.h"

#include <QLayout>

#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/characters/symbols_grid_host.h"

namespace formulant {

QSize InitialGridArea(const TVeBaseMathForm& AForm, const TGridDialogDesign& ADesign) {
  return {AForm.ScaleValue(ADesign.Client.width()) - AForm.ScaleValue(ADesign.Margins.width()),
          AForm.ScaleValue(ADesign.Client.height()) - AForm.ScaleValue(ADesign.Margins.height())};
}

void HugGridDialog(TVeBaseMathForm& AForm, TSymbolsGridHost& AHost) {
  AHost.SetUpdatingGrid(true);
  // Applies pending layout changes now, so that the size hints read next are current.
  if (AForm.layout()) AForm.layout()->activate();
  AForm.resize(AForm.sizeHint().expandedTo(AForm.minimumSizeHint()));
  AHost.SetUpdatingGrid(false);
}

}  // namespace formulant
