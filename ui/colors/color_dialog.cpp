#include "ui/colors/color_dialog.h"

#include <QColorDialog>

namespace formulant {

bool TStandardColorDialog::Execute(QWidget* AParent) {
  // A dialog of its own each time: nothing of Qt outlives the call.
  QColorDialog dialog(AParent);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  const TColor rgb = FColor == clNone || FColor == clDefault ? clBlack : ColorToRGB(FColor);
  dialog.setCurrentColor(QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
  if (dialog.exec() != QDialog::Accepted) return false;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return false;
  FColor = RGBColor(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                    static_cast<uint8_t>(chosen.blue()));
  return true;
}

}  // namespace formulant
