// The dialogs keep enumeration values and code points as the data of their combo-box and
// list items; these select an item by that value and read the selected item's value.
#pragma once

#include <cstdint>

class QComboBox;
class QListWidget;

namespace formulant {

// Selects the first item whose value is AValue; with none, the selection stays.
void SelectComboItemByObject(QComboBox* ACombo, int32_t AValue);
// True when an item is selected; AValue is its value, 0 when nothing is selected.
bool GetComboItemObject(const QComboBox* ACombo, int32_t& AValue);
void SelectListItemByObject(QListWidget* AList, int32_t AValue);
bool GetListItemObject(const QListWidget* AList, int32_t& AValue);

}  // namespace formulant
