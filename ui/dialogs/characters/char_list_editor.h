// The editable list of characters shared by the characters dialog and the fenced-delimiters
// dialog: a list, a combo box to pick a character and the buttons Add, Change, Delete, Move
// Up and Move Down. The buttons follow the list's selection; the last entry cannot go.
#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundations/core/equation_properties.h"
#include "foundations/core/event.h"
#include "ui/grids/symbol_code_points.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace formulant {

class TSymbolsComboHelper;
class TSymbolsListBoxHelper;

// Which buttons work for a selected index (-1 for none) in a list of ACount entries.
struct TCharListButtons {
  bool Change = false;
  bool Delete = false;
  bool MoveUp = false;
  bool MoveDown = false;
  bool operator==(const TCharListButtons&) const = default;
};
TCharListButtons CharListButtons(int ASelected, int ACount);

class TCharListEditor : public QObject {
 public:
  struct TControls {
    QListWidget* List = nullptr;
    QComboBox* Combo = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Change = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* MoveUp = nullptr;
    QPushButton* MoveDown = nullptr;
  };
  TCharListEditor(QObject* AParent, const TControls& AControls);
  ~TCharListEditor() override;

  // Draws the list and the combo box's characters (those of the mode, without the code-0
  // entry) with the font; before it the list and combo box stay empty.
  void Init(const TMathFontName& AFontname, TMathGridMode AMode);

  // The list takes the characters; the combo box shows the last one.
  void SetChars(const std::vector<uint32_t>& AChars);
  std::vector<uint32_t> Chars() const;

  // The combo box's character; 0 for none.
  uint32_t ComboChar() const;
  void SetComboChar(uint32_t AChar);

  void UpdateButtons();

 private:
  void ListClicked();
  void Run(void (TCharListEditor::*AStep)());
  void AddClicked();
  void ChangeClicked();
  void DeleteClicked();
  void MoveUpClicked();
  void MoveDownClicked();

  TControls FControls;
  std::unique_ptr<TSymbolsComboHelper> FCharHelper;
  std::unique_ptr<TSymbolsListBoxHelper> FListHelper;
  TConnection FListClicked;
};

}  // namespace formulant
