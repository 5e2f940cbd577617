/*
 * Drives a character list, a combo box and five buttons that the owner created and handed over in
 * TControls. Two helpers, made by Init, hold the characters of the list and the combo box; until
 * then the editing steps do nothing and the getters return empty or 0. Button clicks and list
 * signals pass through Run into one step each, and UpdateButtons enables the buttons from the
 * list's current row and count.
 */
#include "ui/dialogs/characters/char_list_editor.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "ui/grids/symbols_combo_helper.h"
#include "ui/grids/symbols_list_helper.h"
#include "view/event_guard.h"

namespace formulant {

// With three entries and index 0 selected, Change, Delete and MoveDown work. With a single entry
// only Change does, which keeps the list from being emptied. An index of -1, or one past the end,
// turns all four off.
TCharListButtons CharListButtons(int ASelected, int ACount) {
  TCharListButtons buttons;
  const bool selected = ASelected >= 0 && ASelected < ACount;
  buttons.Change = selected;
  buttons.Delete = selected && ACount > 1;
  buttons.MoveUp = selected && ASelected > 0;
  buttons.MoveDown = selected && ASelected < ACount - 1;
  return buttons;
}

TCharListEditor::TCharListEditor(QObject* AParent, const TControls& AControls)
    : QObject(AParent), FControls(AControls) {
  auto wire = [this](QPushButton* AButton, void (TCharListEditor::*AStep)()) {
    connect(AButton, &QPushButton::clicked, this, [this, AStep] { Run(AStep); });
  };
  wire(FControls.Add, &TCharListEditor::AddClicked);
  wire(FControls.Change, &TCharListEditor::ChangeClicked);
  wire(FControls.Delete, &TCharListEditor::DeleteClicked);
  wire(FControls.MoveUp, &TCharListEditor::MoveUpClicked);
  wire(FControls.MoveDown, &TCharListEditor::MoveDownClicked);
  connect(FControls.List, &QListWidget::itemClicked, this, [this] { Run(&TCharListEditor::ListClicked); });
  // The current row can also change by keyboard or from code, without a click; this refreshes the
  // buttons but leaves the combo box alone.
  connect(FControls.List, &QListWidget::currentRowChanged, this, [this] { Run(&TCharListEditor::UpdateButtons); });
  UpdateButtons();
}

TCharListEditor::~TCharListEditor() = default;

// Takes the step as a member pointer so that the Qt connections share one GuardEvent wrapper.
void TCharListEditor::Run(void (TCharListEditor::*AStep)()) {
  GuardEvent([this, AStep] { (this->*AStep)(); });
}

void TCharListEditor::Init(const TMathFontName& AFontname, TMathGridMode AMode) {
  // The old helpers go first: each empties its control when it goes.
  FListHelper.reset();
  // Both resets must come before the new helpers are made. Assigning over a live pointer would
  // build the new helper first and then destroy the old one, which would empty the control just
  // filled.
  FCharHelper.reset();
  FCharHelper = std::make_unique<TSymbolsComboHelper>(FControls.Combo, AFontname, AMode, false);
  FListHelper = std::make_unique<TSymbolsListBoxHelper>(FControls.List, AFontname);
  FListClicked = FListHelper->OnClick.Connect([this] { ListClicked(); });
  UpdateButtons();
}

void TCharListEditor::SetChars(const std::vector<uint32_t>& AChars) {
  // Before Init the characters are dropped and not kept for later, so Init has to come first.
  if (!FListHelper) return;
  FListHelper->SetCharArr(AChars);
  // An empty list leaves the combo box at its present character.
  if (!AChars.empty()) SetComboChar(AChars.back());
  UpdateButtons();
}

std::vector<uint32_t> TCharListEditor::Chars() const { return FListHelper ? FListHelper->CharArr() : std::vector<uint32_t>{}; }

uint32_t TCharListEditor::ComboChar() const { return FCharHelper ? FCharHelper->SelectedChar() : 0; }

void TCharListEditor::SetComboChar(uint32_t AChar) {
  if (FCharHelper) FCharHelper->SetSelectedChar(AChar);
}

void TCharListEditor::UpdateButtons() {
  const TCharListButtons buttons = CharListButtons(FControls.List->currentRow(), FControls.List->count());
  FControls.Change->setEnabled(buttons.Change);
  FControls.Delete->setEnabled(buttons.Delete);
  FControls.MoveUp->setEnabled(buttons.MoveUp);
  FControls.MoveDown->setEnabled(buttons.MoveDown);
}

void TCharListEditor::ListClicked() {
  UpdateButtons();
  // A current character of 0 means there is nothing to show, so the combo box keeps its choice.
  if (FListHelper && FListHelper->GetCurrentChar() != 0) SetComboChar(FListHelper->GetCurrentChar());
}

void TCharListEditor::AddClicked() {
  // A combo box without a choice gives 0, which must not enter the list as a character.
  if (FListHelper && ComboChar() != 0) FListHelper->AddChar(ComboChar());
  UpdateButtons();
}

void TCharListEditor::ChangeClicked() {
  if (FListHelper && ComboChar() != 0) FListHelper->ChangeChar(ComboChar());
}

void TCharListEditor::DeleteClicked() {
  if (FListHelper) FListHelper->DeleteItem();
}

void TCharListEditor::MoveUpClicked() {
  if (FListHelper) FListHelper->MoveItemUp();
}

void TCharListEditor::MoveDownClicked() {
  if (FListHelper) FListHelper->MoveItemDown();
}

}  // namespace formulant
