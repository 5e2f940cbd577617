#include "ui/dialogs/characters/symbols_grid_host.h"

#include <QStyle>

#include <algorithm>

#include "ui/grids/ve_symbols_grid.h"
#include "view/event_guard.h"

namespace formulant {

namespace {

// The symbol grid that tells its host of a double click or Enter on a cell.
class TActivatingSymbolsGrid : public TVeSymbolsGrid {
 public:
  explicit TActivatingSymbolsGrid(TSymbolsGridHost* AHost) : TVeSymbolsGrid(AHost), FHost(AHost) {}

 protected:
  void CellActivated() override {
    if (SelectedChar() != 0) FHost->OnActivated();
  }

 private:
  TSymbolsGridHost* FHost;
};

}  // namespace

TSymbolsGridHost::TSymbolsGridHost(QWidget* AParent) : QWidget(AParent) {
  FGrid = new TActivatingSymbolsGrid(this);
  FGrid->move(0, 0);
  FWished = FGrid->size();
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusProxy(FGrid);
}

TSymbolsGridHost::~TSymbolsGridHost() = default;

void TSymbolsGridHost::HugGrid(int AWidth, int AHeight) {
  FGrid->AdjustGridSize(std::max(AWidth, 1), std::max(AHeight, 1));
  FWished = FGrid->size();
  updateGeometry();
}

QSize TSymbolsGridHost::minimumSizeHint() const {
  // One cell with its lines, the frame and the scroll bar.
  const int frame = 2 * FGrid->frameWidth() + 2 * FGrid->GridLineWidth();
  const int bar = FGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FGrid);
  return {FGrid->CellWidth() + frame + bar, FGrid->CellHeight() + frame};
}

void TSymbolsGridHost::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  if (FUpdateGrid) return;
  GuardEvent([this] {
    FGrid->AdjustGridSize(width(), height());
    OnGridFitted();
  });
}

}  // namespace formulant
