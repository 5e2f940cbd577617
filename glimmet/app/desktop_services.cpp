/*
 * Shows the colour dialog and the error box as modal Qt dialogs.
 */
#include "glimmet/app/desktop_services.h"

#include <QColorDialog>
#include <QMessageBox>

namespace formulant {

bool TQtDesktopServices::ChooseColor(QWidget* AParent, QColor& AColor) {
  const QColor chosen = QColorDialog::getColor(AColor, AParent);
  // Cancelling gives an invalid colour, so the caller's colour stays untouched.
  if (!chosen.isValid()) return false;
  AColor = chosen;
  return true;
}

void TQtDesktopServices::ShowError(QWidget* AParent, const QString& ACaption, const QString& AText) {
  QMessageBox box(QMessageBox::Critical, ACaption, AText, QMessageBox::Ok, AParent);
  // The default format would render text that looks like markup as rich text.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace formulant
