/*
 * Stacks a caption, a character grid in its host and a line with the chosen character's code. The
 * grid holds the selection and the panel keeps no copy: Char asks the grid, and ShowInfo builds
 * the line from that answer. Two events keep the line current, a changed character rewriting its
 * text and a fitted grid moving its right edge.
 */
#include "ui/dialogs/characters/char_grid_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/dialogs/characters/char_code_text.h"
#include "ui/dialogs/characters/symbols_grid_host.h"
#include "ui/grids/ve_symbols_grid.h"

namespace formulant {

TCharGridPanel::TCharGridPanel(QWidget* AParent) : QWidget(AParent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FCaption = new QLabel(this);
  FHost = new TSymbolsGridHost(this);
  FCaption->setBuddy(FHost->Grid());
  FInfo = new QLabel(this);
  FInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FInfoRow = new QHBoxLayout();
  FInfoRow->addStretch(1);
  FInfoRow->addWidget(FInfo);
  layout->addWidget(FCaption);
  layout->addWidget(FHost, 1);
  layout->addLayout(FInfoRow);
  FConnections.push_back(FHost->Grid()->OnCharChanged.Connect([this](TVeSymbolsGrid&, uint32_t) { ShowInfo(); }));
  FConnections.push_back(FHost->OnGridFitted.Connect([this] { PlaceInfo(); }));
  // Fills the line before any event has come.
  ShowInfo();
}

TVeSymbolsGrid* TCharGridPanel::Grid() const { return FHost->Grid(); }

void TCharGridPanel::Init(const TMathFontName& AFontname, int32_t AFontsizeDouble, TMathGridMode AMode, int AWidth,
                          int AHeight) {
  TVeSymbolsGrid* grid = Grid();
  grid->SetMathFontname(AFontname);
  grid->SetMathFontsizeDouble(AFontsizeDouble);
  grid->FillGrid(AMode);
  FHost->HugGrid(AWidth, AHeight);
  ShowInfo();
}

uint32_t TCharGridPanel::Char() const { return Grid()->SelectedChar(); }

void TCharGridPanel::SetChar(uint32_t AChar) {
  Grid()->SetSelectedChar(AChar);
  // Written directly, so the line is right even if the grid raises no event for this choice.
  ShowInfo();
}

void TCharGridPanel::ShowInfo() { FInfo->setText(QString::fromStdU16String(CharInfoText(Char()))); }

// The right margin is the width the host has beyond the grid: a host of 300 and a grid of 280 give
// 20. A grid wider than its host gives 0 and not a negative margin.
void TCharGridPanel::PlaceInfo() {
  // The code's right edge meets the grid's.
  FInfoRow->setContentsMargins(0, 0, std::max(0, FHost->width() - Grid()->width()), 0);
}

}  // namespace formulant
