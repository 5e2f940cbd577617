// A combo box that never cuts the entry it shows: its least width follows the current entry
// (and never falls below what its size policy asks), so the dialog's layout makes room when a
// longer entry is chosen or the texts change language.
#pragma once

class QComboBox;

namespace formulant {

// The width the combo box needs to show its current entry whole; 0 without one.
int ComboWidthForCurrent(const QComboBox& ACombo);

// Keeps the combo box's minimum width at ComboWidthForCurrent from now on.
void KeepCurrentEntryWhole(QComboBox* ACombo);

}  // namespace formulant
