/*
 * Wraps one character list panel in a dialog. The font, mode and characters go straight to the
 * panel's editor and the result is read back from it, so the form holds no list of its own.
 */
#include "ui/dialogs/characters/chars_form.h"

#include <QVBoxLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/characters/char_list_editor.h"
#include "ui/dialogs/characters/char_list_panel.h"
#include "ui/dialogs/dialog_texts.h"

namespace formulant {

TVeCharsForm::TVeCharsForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfChars;
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(0, 0, 0, 0);
  FPanel = new TCharListPanel(*this, ClientArea());
  layout->addWidget(FPanel, 1);
  FormCreate();
}

TVeCharsForm::~TVeCharsForm() = default;

void TVeCharsForm::Init(const TMathFontName& AFontname, TMathGridMode AMode) { FPanel->Editor().Init(AFontname, AMode); }

std::vector<uint32_t> TVeCharsForm::CharArr() const { return FPanel->Editor().Chars(); }

void TVeCharsForm::SetCharArr(const std::vector<uint32_t>& AValue) { FPanel->Editor().SetChars(AValue); }

// Reaches through FPanel, so it may run only after the constructor has made the panel. The base
// class handles its own texts first.
void TVeCharsForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kStrSelectCharacters));
  FPanel->Localize({kStrCharactersList, kStrCharacter_8202, kStrAdd_8203, kStrChange_8204, kStrDelete_8205, kStrMoveUp_8206, kStrMoveDown_8207});
}

}  // namespace formulant
