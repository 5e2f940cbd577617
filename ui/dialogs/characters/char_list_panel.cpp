/*
 * Creates and lays out the controls of an editable character list, then hands them to a
 * TCharListEditor that does the work. The panel itself only places the controls and sets their
 * texts; they have none until Localize is called.
 */
#include "ui/dialogs/characters/char_list_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "localization/math_localize.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/characters/char_list_editor.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/section_header.h"

namespace formulant {

namespace {

// The gap before scaling; the form's ScaleValue is applied where it is used.
constexpr int kBevelGap = 8;

}  // namespace

TCharListPanel::TCharListPanel(TVeBaseMathForm& AForm, QWidget* AParent) : QWidget(AParent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);

  // The caption and its rule: the rule starts a gap after the caption, half-way down it.
  FListLabel = new QLabel(this);
  const TSectionHeader caption = NewSectionHeader(FListLabel, AForm.ScaleValue(kBevelGap));
  FBevel = caption.Line;
  grid->addLayout(caption.Row, 0, 0, 1, 3);

  FList = new QListWidget(this);
  FListLabel->setBuddy(FList);
  grid->addWidget(FList, 1, 0, 1, 2);
  auto* buttons = new QVBoxLayout();
  FAdd = new QPushButton(this);
  FChange = new QPushButton(this);
  FDelete = new QPushButton(this);
  FMoveUp = new QPushButton(this);
  FMoveDown = new QPushButton(this);
  for (QPushButton* b : {FAdd, FChange, FDelete, FMoveUp, FMoveDown}) {
    // An auto-default button in a dialog can be pressed by the Enter key, which would edit the
    // list by accident.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  // The buttons span rows 1 and 2, beside both the list and the combo box.
  grid->addLayout(buttons, 1, 2, 2, 1);

  FCharLabel = new QLabel(this);
  FChar = new QComboBox(this);
  FCharLabel->setBuddy(FChar);
  grid->addWidget(FCharLabel, 2, 0);
  grid->addWidget(FChar, 2, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);

  // Made last, because its constructor connects to the controls and reads the list. The values are
  // matched to TControls by position, and the five buttons share a type, so the compiler would not
  // notice two of them swapped. The panel owns the editor as its QObject parent.
  FEditor = new TCharListEditor(this, {FList, FChar, FAdd, FChange, FDelete, FMoveUp, FMoveDown});
}

void TCharListPanel::Localize(const TTexts& ATexts) {
  FListLabel->setText(MathText(ATexts.ListCaption));
  FCharLabel->setText(MathText(ATexts.CharCaption));
  FAdd->setText(MathText(ATexts.Add));
  FChange->setText(MathText(ATexts.Change));
  FDelete->setText(MathText(ATexts.Delete));
  FMoveUp->setText(MathText(ATexts.MoveUp));
  FMoveDown->setText(MathText(ATexts.MoveDown));
}

}  // namespace formulant
