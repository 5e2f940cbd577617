// Radio buttons that stand, in order, for the values of an enumeration: checking the button
// of a value (none for a value past the buttons) and reading the first checked one.
#pragma once

#include <span>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace formulant {

// A group box holding a new radio button for each place of AButtons, one under the other,
// with the free space under them.
QGroupBox* NewRadioGroup(QWidget* AParent, std::span<QRadioButton*> AButtons);

// Checks the button at AIndex; an index outside the buttons leaves every one unchecked.
void CheckRadioAt(std::span<QRadioButton* const> AButtons, int AIndex);
// The index of the first checked button; -1 when none is checked.
int CheckedRadioIndex(std::span<QRadioButton* const> AButtons);

}  // namespace formulant
