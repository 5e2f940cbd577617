/*
 * Combines a character grid with a combo box for the stretch mode. Init sets the title, fills the
 * grid and fits the window to it, while Localize fills the combo box. The character is kept by the
 * grid panel and the stretch mode by the combo box, whose entries carry the enumeration values as
 * item data.
 */
#include "ui/dialogs/characters/stretch_char_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/characters/char_grid_panel.h"
#include "ui/dialogs/characters/grid_dialog_sizing.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/item_objects.h"
#include "ui/panel/control_panel.h"

namespace formulant {

TVeStretchCharForm::TVeStretchCharForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfStretchChar;
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(0, 0, 0, 0);
  FChars = new TCharGridPanel(ClientArea());
  layout->addWidget(FChars, 1);
  auto* form = new QFormLayout();
  FStretchLabel = new QLabel(ClientArea());
  FStretch = new QComboBox(ClientArea());
  FStretchLabel->setBuddy(FStretch);
  form->addRow(FStretchLabel, FStretch);
  layout->addLayout(form);
  FormCreate();
}

TVeStretchCharForm::~TVeStretchCharForm() = default;

TVeSymbolsGrid* TVeStretchCharForm::Grid() const { return FChars->Grid(); }
QLabel* TVeStretchCharForm::InfoLabel() const { return FChars->InfoLabel(); }

void TVeStretchCharForm::Init(const TMathAtom* AAtom, const TMathFontName& ADefFontname,
                              const std::u16string& ACaption, TMathGridMode AGridMode) {
  // The title is the caller's, so Localize does not set one and a later language change leaves it
  // as it is.
  setWindowTitle(QString::fromStdU16String(ACaption));
  // Before scaling this is 392 - 16 = 376 wide and 360 - 104 = 256 high; the stretch row is part
  // of the 104 taken off.
  const QSize area = InitialGridArea(*this, kStretchCharDesign);
  FChars->Init(GetGridFontname(AAtom, ADefFontname), 2 * CurrentControlPanel().GridMathFontsize, AGridMode,
               area.width(), area.height());
  HugGridDialog(*this, *FChars->Host());
}

uint32_t TVeStretchCharForm::Char() const { return FChars->Char(); }
void TVeStretchCharForm::SetChar(uint32_t AValue) { FChars->SetChar(AValue); }

TMathStretchType TVeStretchCharForm::Stretch() const {
  int32_t value = 0;
  // When no value can be read from the box, the default mode is returned.
  if (!GetComboItemObject(FStretch, value)) return TMathStretchType::mstDefault;
  return static_cast<TMathStretchType>(value);
}

void TVeStretchCharForm::SetStretch(TMathStretchType AValue) {
  // Looks the mode up by item data, so the entries must already have been added by Localize.
  SelectComboItemByObject(FStretch, static_cast<int32_t>(AValue));
}

void TVeStretchCharForm::Localize() {
  TVeBaseMathForm::Localize();
  FStretchLabel->setText(MathText(kStrStretchMode));
  FChars->CaptionLabel()->setText(MathText(kStrCharacter_8003));
  FChars->ShowInfo();
  // The entries are always added in the same order, so the index is enough to restore the choice.
  // On the first run the box is empty and the index is -1; setting it again below clears the entry
  // Qt made current, and nothing is selected until SetStretch or the user picks a mode.
  const int old = FStretch->currentIndex();
  FStretch->clear();
  FStretch->addItem(MathText(kStrDefault_6070), static_cast<int>(TMathStretchType::mstDefault));
  FStretch->addItem(MathText(kStrStretch), static_cast<int>(TMathStretchType::mstStretch));
  FStretch->addItem(MathText(kStrDontStretch), static_cast<int>(TMathStretchType::mstNoStretch));
  FStretch->setCurrentIndex(old);
}

}  // namespace formulant
