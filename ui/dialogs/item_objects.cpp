/*
 * Finds items by the integer in their data and reads that integer back from the current item. A
 * null widget is tolerated throughout: selecting does nothing and reading returns false.
 */
#include "ui/dialogs/item_objects.h"

#include <QComboBox>
#include <QListWidget>

namespace formulant {

void SelectComboItemByObject(QComboBox* ACombo, int32_t AValue) {
  if (!ACombo) return;
  const int index = ACombo->findData(AValue);
  if (index >= 0) ACombo->setCurrentIndex(index);
}

bool GetComboItemObject(const QComboBox* ACombo, int32_t& AValue) {
  // Cleared first, so a false return still leaves a defined value.
  AValue = 0;
  if (!ACombo || ACombo->currentIndex() < 0) return false;
  AValue = ACombo->currentData().toInt();
  return true;
}

void SelectListItemByObject(QListWidget* AList, int32_t AValue) {
  if (!AList) return;
  for (int i = 0; i < AList->count(); ++i)
    if (AList->item(i)->data(Qt::UserRole).toInt() == AValue) {
      AList->setCurrentRow(i);
      return;
    }
}

bool GetListItemObject(const QListWidget* AList, int32_t& AValue) {
  AValue = 0;
  if (!AList || AList->currentRow() < 0) return false;
  AValue = AList->currentItem()->data(Qt::UserRole).toInt();
  return true;
}

}  // namespace formulant
