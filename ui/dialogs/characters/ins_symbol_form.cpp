/*
 * Offers two pages, a symbol grid with font, block and code controls and a list of special
 * characters, and turns the choice into a new atom. On the first page the grid holds the chosen
 * character: block, font and code edits go to the grid, and its change event comes back through
 * GridCharChanged to update the other controls. Three flags mark updates made by the form itself,
 * so that they are not taken for the user's. Init fills the font box, grid and block list before
 * the window is sized. The active page decides which choice is returned.
 */
#include "ui/dialogs/characters/ins_symbol_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "atoms/core/atom_from_char.h"
#include "atoms/core/math_atom.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "localization/math_names.h"
#include "localization/math_string_names.h"
#include "ui/dialogs/characters/char_code_text.h"
#include "ui/dialogs/characters/grid_dialog_sizing.h"
#include "ui/dialogs/characters/symbols_grid_host.h"
#include "ui/dialogs/combo_auto_width.h"
#include "ui/dialogs/combo_current_width.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/item_objects.h"
#include "ui/dialogs/math_font_list.h"
#include "ui/grids/ve_symbols_grid.h"
#include "ui/panel/control_panel.h"
#include "view/event_guard.h"

namespace formulant {

namespace {

constexpr int kMinWidth = 450;
constexpr int kMinHeight = 250;
constexpr int kShownColumnWidth = 100;
// Where an entry's special character type is kept, in column 0 of its row.
constexpr int kTypeRole = Qt::UserRole;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

}  // namespace

TVeInsSymbolForm::TVeInsSymbolForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfInsSymbol;
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(0, 0, 0, 0);
  FPages = new QTabWidget(ClientArea());
  layout->addWidget(FPages, 1);

  FSymbolsPage = new QWidget();
  FSymbolsLayout = new QGridLayout(FSymbolsPage);
  FFontLabel = new QLabel(FSymbolsPage);
  FFont = new QComboBox(FSymbolsPage);
  FSubsetLabel = new QLabel(FSymbolsPage);
  FSubset = new QComboBox(FSymbolsPage);
  FHost = new TSymbolsGridHost(FSymbolsPage);
  FCharLabel = new QLabel(FSymbolsPage);
  FChar = new QLineEdit(FSymbolsPage);
  FFontLabel->setBuddy(FFont);
  FSubsetLabel->setBuddy(FSubset);
  FCharLabel->setBuddy(FChar);
  FFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  FSubset->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  FFont->setMinimumContentsLength(12);
  FSubset->setMinimumContentsLength(12);
  KeepCurrentEntryWhole(FFont);
  KeepCurrentEntryWhole(FSubset);
  FChar->setMaxLength(8);
  // Row 0 stays free for the font and block controls, which PlaceSubset puts in; the grid takes
  // row 1 and the code box row 2.
  FSymbolsLayout->addWidget(FHost, 1, 0, 1, 4);
  auto* code = new QHBoxLayout();
  code->addStretch(1);
  code->addWidget(FCharLabel);
  code->addWidget(FChar);
  FSymbolsLayout->addLayout(code, 2, 0, 1, 4);
  FSymbolsLayout->setRowStretch(1, 1);
  PlaceSubset(true);
  FPages->addTab(FSymbolsPage, QString());

  FSpecialPage = new QWidget();
  auto* special = new QVBoxLayout(FSpecialPage);
  FCharsLabel = new QLabel(FSpecialPage);
  FSymbols = new QTreeWidget(FSpecialPage);
  FCharsLabel->setBuddy(FSymbols);
  FSymbols->setColumnCount(3);
  FSymbols->setHeaderHidden(true);
  FSymbols->setRootIsDecorated(false);
  FSymbols->setUniformRowHeights(true);
  FSymbols->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FSymbols->setSelectionBehavior(QAbstractItemView::SelectRows);
  FSymbols->setSelectionMode(QAbstractItemView::SingleSelection);
  // The hidden column only carries the type; the character and its name show in columns 1 and 2.
  FSymbols->setColumnHidden(0, true);
  FSymbols->header()->setStretchLastSection(true);
  special->addWidget(FCharsLabel);
  special->addWidget(FSymbols, 1);
  FPages->addTab(FSpecialPage, QString());

  FComboHelper = new TComboAutoWidthHelper(this, FSubset);
  FConnections.push_back(Grid()->OnCharChanged.Connect([this](TVeSymbolsGrid&, uint32_t AChar) { GridCharChanged(AChar); }));
  FConnections.push_back(FHost->OnActivated.Connect([this] { accept(); }));
  connect(FSymbols, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(FSubset, &QComboBox::currentIndexChanged, this, [this] { GuardEvent([this] { SubsetChanged(); }); });
  // Connected ahead of the least-size update below. Qt calls slots in the order of connection, so
  // the block list is already refilled for the new font when the size is measured.
  connect(FFont, &QComboBox::currentIndexChanged, this, [this] { GuardEvent([this] { FontChanged(); }); });
  // A longer entry shown widens its box: the window's least size follows.
  for (QComboBox* box : {FFont, FSubset})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { GuardEvent([this] { SetMinimumForLayout(); }); });
  // textEdited is raised by typing but not by setText, so the code written by GridCharChanged does
  // not come back here as an edit.
  connect(FChar, &QLineEdit::textEdited, this, [this] { GuardEvent([this] { CodeEdited(); }); });

  FillSpecial();
  FormCreate();
}

TVeInsSymbolForm::~TVeInsSymbolForm() = default;

TVeSymbolsGrid* TVeInsSymbolForm::Grid() const { return FHost->Grid(); }

// Lays out row 0 with or without the font box. All four widgets are taken out first, so it can be
// called again with the other choice; removing one that is not in the layout, as on the first
// call, does nothing. A hidden font box keeps its entries and its current font, which GetAtom
// still reads.
void TVeInsSymbolForm::PlaceSubset(bool AFontShown) {
  FSymbolsLayout->removeWidget(FFontLabel);
  FSymbolsLayout->removeWidget(FFont);
  FSymbolsLayout->removeWidget(FSubsetLabel);
  FSymbolsLayout->removeWidget(FSubset);
  FFontLabel->setVisible(AFontShown);
  FFont->setVisible(AFontShown);
  if (AFontShown) {
    FSymbolsLayout->addWidget(FFontLabel, 0, 0);
    FSymbolsLayout->addWidget(FFont, 0, 1);
    FSymbolsLayout->addWidget(FSubsetLabel, 0, 2);
    FSymbolsLayout->addWidget(FSubset, 0, 3);
  } else {
    // The block list takes the font box's place and width too.
    FSymbolsLayout->addWidget(FSubsetLabel, 0, 0);
    FSymbolsLayout->addWidget(FSubset, 0, 1, 1, 3);
  }
  FSymbolsLayout->setColumnStretch(1, 1);
  // Column 3 shares the spare width only when it holds the block list by itself; otherwise the
  // list spans columns 1 to 3.
  FSymbolsLayout->setColumnStretch(3, AFontShown ? 1 : 0);
}

void TVeInsSymbolForm::Init(const TMathAtom* AAtom, bool AUseAtomFont, bool AAllowChangeFontname,
                            const TMathFontName& ADefFontname) {
  const TMathFontName font =
      AUseAtomFont && AAtom ? AAtom->GetFontname(ADefFontname) : GetGridFontname(AAtom, ADefFontname);
  {
    // Clearing and filling the box changes its current index, which would run FontChanged before
    // the grid has been given its new font.
    const QScopedValueRollback guard(FFontUpdate, true);
    FFont->clear();
    for (const std::u16string& name : InstalledMathFonts()) FFont->addItem(Q(name));
    // The match ignores case. A font that is not installed gives -1, which leaves the box without
    // a current entry while the grid still gets the font.
    FFont->setCurrentIndex(FFont->findText(Q(font), Qt::MatchFixedString));
  }
  TVeSymbolsGrid* grid = Grid();
  grid->SetMathFontname(font);
  grid->SetMathFontsizeDouble(2 * CurrentControlPanel().GridMathFontsize);
  // The blocks listed by FillSubsets come from the grid, so the font and the grid's contents must
  // be set before it runs.
  grid->FillGrid(TMathGridMode::mgmAll);
  PlaceSubset(AAllowChangeFontname);
  FillSubsets();
  GridCharChanged(grid->SelectedChar());
  // Before scaling this is 560 - 40 = 520 wide and 420 - 148 = 272 high.
  const QSize area = InitialGridArea(*this, kInsSymbolDesign);
  FHost->HugGrid(area.width(), area.height());
  // Set before the window is fitted, since a resize cannot go below the minimum size.
  SetMinimumForLayout();
  HugGridDialog(*this, *FHost);
}

void TVeInsSymbolForm::SetMinimumForLayout() {
  if (!layout()) return;
  // The layouts above a box keep its old least width until told (a window not shown yet
  // gets no layout requests).
  for (QWidget* w : {FSymbolsPage, static_cast<QWidget*>(FPages), ClientArea()}) w->updateGeometry();
  // Drops the cached sizes so that the minimum is computed afresh. The larger value wins on each
  // axis: at 96 dpi a layout asking for 480 by 200 gives a minimum of 480 by 250.
  layout()->invalidate();
  setMinimumSize(layout()->totalMinimumSize().expandedTo(QSize(ScaleValue(kMinWidth), ScaleValue(kMinHeight))));
}

// Rebuilds the block list from the grid's ranges and tries to select the former block again. The
// flag keeps SubsetChanged from moving the grid while the list is in flux.
void TVeInsSymbolForm::FillSubsets() {
  const QScopedValueRollback guard(FSubsetUpdate, true);
  int32_t old = -1;
  const bool had = GetComboItemObject(FSubset, old);
  FSubset->clear();
  for (int block : Grid()->Ranges()) FSubset->addItem(Q(GetUnicodeSubsetName(block)), block);
  // Qt makes the first entry added to an empty combo box current; this undoes it, so that no block
  // shows unless the old one is selected again.
  FSubset->setCurrentIndex(-1);
  if (had) SelectComboItemByObject(FSubset, old);
}

// Rebuilds the entries in the current language. The selection is carried over by row number, which
// works because the table's order is fixed.
void TVeInsSymbolForm::FillSpecial() {
  const int row = SelectedSpecialRow();
  FSymbols->clear();
  for (const TSpecialCharacterInfo& info : SpecialCharacters()) {
    auto* item = new QTreeWidgetItem(FSymbols);
    item->setData(0, kTypeRole, static_cast<int>(info.Type));
    // Reads one whole code point, so no terminating zero is needed. Blank entries leave the column
    // empty.
    if (info.Shown != 0) item->setText(1, QString::fromUcs4(reinterpret_cast<const char32_t*>(&info.Shown), 1));
    item->setTextAlignment(1, Qt::AlignCenter);
    item->setText(2, MathText(info.NameId));
  }
  FSymbols->setColumnWidth(1, ScaleValue(kShownColumnWidth));
  if (row >= 0) FSymbols->setCurrentItem(FSymbols->topLevelItem(row));
}

int TVeInsSymbolForm::SelectedSpecialRow() const {
  const QList<QTreeWidgetItem*> selected = FSymbols->selectedItems();
  return selected.isEmpty() ? -1 : FSymbols->indexOfTopLevelItem(selected.front());
}

// Brings the code box and the block list in line with the grid. A 0 means no character and leaves
// both as they were; a character outside the known blocks leaves only the block list unchanged.
void TVeInsSymbolForm::GridCharChanged(uint32_t AChar) {
  if (AChar == 0) return;
  // While the user types, the box keeps the text as typed instead of being rewritten under the
  // cursor.
  if (!FEditUpdate) FChar->setText(Q(CharCodeText(AChar)));
  const QScopedValueRollback guard(FSubsetUpdate, true);
  const int block = FindUnicodeBlock(AChar);
  if (block >= 0) SelectComboItemByObject(FSubset, block);
}

// Moves the grid to the block the user picked. Changes made by FillSubsets or GridCharChanged are
// ignored, otherwise following the selected character would itself move the grid.
void TVeInsSymbolForm::SubsetChanged() {
  if (FSubsetUpdate) return;
  int32_t block = 0;
  uint32_t first = 0, last = 0;
  if (GetComboItemObject(FSubset, block) && GetUnicodeBlockRange(block, first, last)) Grid()->SetUniRange(first, last);
}

void TVeInsSymbolForm::FontChanged() {
  if (FFontUpdate || FFont->currentIndex() < 0) return;
  Grid()->SetMathFontname(FFont->currentText().toStdU16String());
  // Follows the font change because the ranges are read from the grid; the call after it then
  // selects the block of the current character.
  FillSubsets();
  GridCharChanged(Grid()->SelectedChar());
}

void TVeInsSymbolForm::CodeEdited() {
  const std::optional<uint32_t> code = ReadCharCode(FChar->text().toStdU16String());
  // Text that does not read as a code leaves the grid on its last character, and that is the one
  // GetAtom would use.
  if (!code) return;
  const QScopedValueRollback guard(FEditUpdate, true);
  Grid()->SetSelectedChar(*code);
}

void TVeInsSymbolForm::SetFocusChar(bool AShowCode, uint32_t AChar, TSpecialCharacterType ASpecialChar) {
  if (AShowCode) {
    FPages->setCurrentWidget(FSymbolsPage);
    Grid()->SetSelectedChar(AChar);
    // Passes on what the grid actually selected, not AChar, and updates the other controls even if
    // the selection raised no change event.
    GridCharChanged(Grid()->SelectedChar());
    return;
  }
  FPages->setCurrentWidget(FSpecialPage);
  // Searches by the stored type. If no entry matches, the selection stays as it was.
  for (int i = 0; i < FSymbols->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = FSymbols->topLevelItem(i);
    if (item->data(0, kTypeRole).toInt() != static_cast<int>(ASpecialChar)) continue;
    FSymbols->setCurrentItem(item);
    FSymbols->scrollToItem(item);
    return;
  }
}

void TVeInsSymbolForm::GetFocusChar(bool& AShowCode, uint32_t& AChar, TSpecialCharacterType& ASpecialChar) const {
  AShowCode = FPages->currentWidget() == FSymbolsPage;
  AChar = 0;
  // Also the result when no entry is selected. The zero value is the first enumerator, sctEnDash,
  // so callers cannot tell the two cases apart by this value.
  ASpecialChar = TSpecialCharacterType{};
  if (AShowCode) {
    AChar = Grid()->SelectedChar();
    return;
  }
  const int row = SelectedSpecialRow();
  if (row >= 0) ASpecialChar = static_cast<TSpecialCharacterType>(FSymbols->topLevelItem(row)->data(0, kTypeRole).toInt());
}

std::unique_ptr<TMathAtom> TVeInsSymbolForm::GetAtom(bool& AUseDefaultFont, TMathFontName& AMathFontname) const {
  if (FPages->currentWidget() == FSymbolsPage) {
    const uint32_t chr = Grid()->SelectedChar();
    // Both out parameters are left untouched when null is returned, here and on the special page.
    if (chr == 0) return nullptr;
    AUseDefaultFont = false;
    // The font the grid draws with when the font box names none of the installed fonts.
    AMathFontname = FFont->currentIndex() >= 0 ? FFont->currentText().toStdU16String() : Grid()->MathFontname();
    return CreateInputAtomByChar(chr);
  }
  const int row = SelectedSpecialRow();
  if (row < 0) return nullptr;
  AUseDefaultFont = true;
  AMathFontname.clear();
  return CreateSpecialCharacterAtom(
      static_cast<TSpecialCharacterType>(FSymbols->topLevelItem(row)->data(0, kTypeRole).toInt()));
}

void TVeInsSymbolForm::accept() {
  // No number or size edit here needs correcting first, and the code box, a plain line edit,
  // is no such edit.
  QDialog::accept();
}

// The special entries and block names are texts too, so both lists are rebuilt, each keeping its
// selection where it can. The least size comes last because the new texts may need more room.
void TVeInsSymbolForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kStrSymbol));
  // The indexes follow the order in which the constructor added the pages.
  FPages->setTabText(0, MathTextSpaced(kStrSymbols_6701));
  FPages->setTabText(1, MathTextSpaced(kStrSpecialCharacters));
  FCharsLabel->setText(MathText(kStrCharacter));
  FFontLabel->setText(MathText(kStrFont_6703));
  FSubsetLabel->setText(MathText(kStrSubset));
  FCharLabel->setText(MathText(kStrCharacterCode));
  FillSpecial();
  FillSubsets();
  SetMinimumForLayout();
}

}  // namespace formulant
