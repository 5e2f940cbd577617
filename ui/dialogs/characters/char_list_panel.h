// The controls of an editable character list as the characters and fenced-delimiters
// dialogs show them: a caption followed by a rule across the dialog, the list with the
// buttons Add, Change, Delete, Move Up and Move Down beside it, and under it the combo box
// that picks a character. The rules of the buttons are TCharListEditor's.
#pragma once

#include <QWidget>

#include "localization/math_string_id.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace formulant {

class TCharListEditor;
class TVeBaseMathForm;

class TCharListPanel : public QWidget {
 public:
  // AForm scales the spacing of the caption's rule.
  TCharListPanel(TVeBaseMathForm& AForm, QWidget* AParent);

  struct TTexts {
    TMathStringId ListCaption, CharCaption, Add, Change, Delete, MoveUp, MoveDown;
  };
  void Localize(const TTexts& ATexts);

  TCharListEditor& Editor() const { return *FEditor; }
  QLabel* ListLabel() const { return FListLabel; }
  QWidget* Bevel() const { return FBevel; }
  QListWidget* List() const { return FList; }
  QLabel* CharLabel() const { return FCharLabel; }
  QComboBox* CharBox() const { return FChar; }
  QPushButton* AddButton() const { return FAdd; }
  QPushButton* ChangeButton() const { return FChange; }
  QPushButton* DeleteButton() const { return FDelete; }
  QPushButton* MoveUpButton() const { return FMoveUp; }
  QPushButton* MoveDownButton() const { return FMoveDown; }

 private:
  QLabel* FListLabel;
  QWidget* FBevel;
  QListWidget* FList;
  QLabel* FCharLabel;
  QComboBox* FChar;
  QPushButton* FAdd;
  QPushButton* FChange;
  QPushButton* FDelete;
  QPushButton* FMoveUp;
  QPushButton* FMoveDown;
  TCharListEditor* FEditor;
};

}  // namespace formulant
