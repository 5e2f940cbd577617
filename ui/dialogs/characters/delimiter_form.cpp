/*
 * Lets the user pick a single delimiter from a symbol grid. Init chooses the font, fills the grid
 * and then sizes the window around it; the chosen character lives in the grid panel, which
 * Delimiter and SetDelimiter merely pass through.
 */
#include "ui/dialogs/characters/delimiter_form.h"

#include <QLabel>
#include <QVBoxLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/characters/char_grid_panel.h"
#include "ui/dialogs/characters/grid_dialog_sizing.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/panel/control_panel.h"

namespace formulant {

TVeDelimiterForm::TVeDelimiterForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfDelimiter;
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(0, 0, 0, 0);
  FChars = new TCharGridPanel(ClientArea());
  layout->addWidget(FChars, 1);
  FormCreate();
}

TVeDelimiterForm::~TVeDelimiterForm() = default;

TVeSymbolsGrid* TVeDelimiterForm::Grid() const { return FChars->Grid(); }
QLabel* TVeDelimiterForm::InfoLabel() const { return FChars->InfoLabel(); }

void TVeDelimiterForm::Init(const TMathAtom* AAtom, const TMathFontName& ADefFontname) {
  // The design size less the other controls' room: 392 - 16 = 376 wide and 324 - 68 = 256 high
  // before scaling.
  const QSize area = InitialGridArea(*this, kDelimiterDesign);
  FChars->Init(GetGridFontname(AAtom, ADefFontname), 2 * CurrentControlPanel().GridMathFontsize,
               TMathGridMode::mgmDelimiters, area.width(), area.height());
  // Comes after the grid is filled, because the window takes its size from the finished grid.
  HugGridDialog(*this, *FChars->Host());
}

uint32_t TVeDelimiterForm::Delimiter() const { return FChars->Char(); }
void TVeDelimiterForm::SetDelimiter(uint32_t AValue) { FChars->SetChar(AValue); }

void TVeDelimiterForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kStrDelimiterCharacter));
  FChars->CaptionLabel()->setText(MathText(kStrDelimiterCharacter_7101));
  FChars->ShowInfo();
}

}  // namespace formulant
