/*
 * Edits the two delimiters of a fenced group in combo boxes and its separators in a list panel.
 * Init must come first: it makes the helpers that stand between each combo box and its character
 * codes, and prepares the separator editor with the same font. SetFencedDelims then loads the
 * values and GetFencedDelims reads them back from the controls, which hold the only state.
 */
#include "ui/dialogs/characters/fenced_delims_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/characters/char_list_editor.h"
#include "ui/dialogs/characters/char_list_panel.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/grids/symbol_item_painter.h"
#include "ui/grids/symbols_combo_helper.h"

namespace formulant {

TVeFencedDelimsForm::TVeFencedDelimsForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfFencedDelimiters;
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(0, 0, 0, 0);
  auto* form = new QFormLayout();
  FLeftLabel = new QLabel(ClientArea());
  FLeft = new QComboBox(ClientArea());
  FRightLabel = new QLabel(ClientArea());
  FRight = new QComboBox(ClientArea());
  FLeftLabel->setBuddy(FLeft);
  FRightLabel->setBuddy(FRight);
  form->addRow(FLeftLabel, FLeft);
  form->addRow(FRightLabel, FRight);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  layout->addLayout(form);
  FPanel = new TCharListPanel(*this, ClientArea());
  layout->addWidget(FPanel, 1);
  FormCreate();
}

// Defined here, where the helper type is complete, as the unique_ptr members need. They are
// destroyed before the QWidget base deletes its children, so the combo boxes still exist when the
// helpers empty them.
TVeFencedDelimsForm::~TVeFencedDelimsForm() = default;

void TVeFencedDelimsForm::Init(const TMathAtom* AAtom, const TMathFontName& ADefFontname) {
  const TMathFontName font = GetGridFontname(AAtom, ADefFontname);
  // The old helpers go first: each empties its combo box when it goes.
  FLeftHelper.reset();
  FRightHelper.reset();
  FLeftHelper = std::make_unique<TSymbolsComboHelper>(FLeft, font, TMathGridMode::mgmDelimiters, true);
  FRightHelper = std::make_unique<TSymbolsComboHelper>(FRight, font, TMathGridMode::mgmDelimiters, true);
  // The separators are picked from a different grid mode than the left and right delimiters.
  FPanel->Editor().Init(font, TMathGridMode::mgmDelimitersEx);
}

void TVeFencedDelimsForm::SetFencedDelims(uint32_t ALeftDelimiter, uint32_t ARightDelimiter,
                                          const std::vector<uint32_t>& ASeparators) {
  // Before Init there are no helpers, so the two delimiters are dropped while the separators still
  // reach the editor.
  if (FLeftHelper) FLeftHelper->SetSelectedChar(ALeftDelimiter);
  if (FRightHelper) FRightHelper->SetSelectedChar(ARightDelimiter);
  FPanel->Editor().SetChars(ASeparators);
}

void TVeFencedDelimsForm::GetFencedDelims(uint32_t& ALeftDelimiter, uint32_t& ARightDelimiter,
                                          std::vector<uint32_t>& ASeparators) const {
  // Without a helper the result is 0, the same value that stands for no character.
  ALeftDelimiter = FLeftHelper ? FLeftHelper->SelectedChar() : 0;
  ARightDelimiter = FRightHelper ? FRightHelper->SelectedChar() : 0;
  ASeparators = FPanel->Editor().Chars();
}

// Works before Init too: the combo boxes are then empty and the count check skips them. After it,
// only a first entry without a character code is renamed, so a real delimiter in that place keeps
// its text.
void TVeFencedDelimsForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kStrFencedDelimiters));
  FLeftLabel->setText(MathText(kStrLeftDelimiter_7301));
  FRightLabel->setText(MathText(kStrRightDelimiter_7302));
  FPanel->Localize({kStrSeparators, kStrSeparator, kStrAdd, kStrChange, kStrDelete_7307, kStrMoveUp, kStrMoveDown});
  // The "No Character" entries, the first ones without a code.
  for (QComboBox* box : {FLeft, FRight})
    if (box->count() > 0 && !box->itemData(0, kSymbolCharRole).isValid()) box->setItemText(0, MathText(kStrNoCharacter));
}

}  // namespace formulant
