/*
 * Builds a column of radio buttons and translates between a button's place in the caller's span
 * and its checked state.
 */
#include "ui/dialogs/radio_choice.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace formulant {

QGroupBox* NewRadioGroup(QWidget* AParent, std::span<QRadioButton*> AButtons) {
  auto* group = new QGroupBox(AParent);
  auto* column = new QVBoxLayout(group);
  // The loop variable refers to the caller's pointer, so each new button lands in the span while
  // the group box owns it.
  for (QRadioButton*& button : AButtons) {
    button = new QRadioButton(group);
    column->addWidget(button);
  }
  column->addStretch(1);
  return group;
}

void CheckRadioAt(std::span<QRadioButton* const> AButtons, int AIndex) {
  for (int i = 0; i < static_cast<int>(AButtons.size()); ++i) {
    QRadioButton* button = AButtons[i];
    if (i == AIndex) {
      button->setChecked(true);
    } else if (button->isChecked()) {
      // An exclusive button cannot be unchecked directly.
      const bool exclusive = button->autoExclusive();
      button->setAutoExclusive(false);
      button->setChecked(false);
      // The former setting is put back, so that a later click on a sibling unchecks this button
      // again.
      button->setAutoExclusive(exclusive);
    }
  }
}

int CheckedRadioIndex(std::span<QRadioButton* const> AButtons) {
  for (int i = 0; i < static_cast<int>(AButtons.size()); ++i)
    if (AButtons[i]->isChecked()) return i;
  return -1;
}

}  // namespace formulant
