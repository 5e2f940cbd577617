// The place of a symbol grid in a dialog's layout: the grid always shows whole cells, as
// many as fit in the space the layout gives; the dialog can ask for the space that hugs a
// grid fitted to a wished size. A double click on a cell, or Enter, reports OnActivated.
#pragma once

#include <QWidget>

#include <functional>

#include "foundations/core/event.h"

namespace formulant {

class TVeSymbolsGrid;

class TSymbolsGridHost : public QWidget {
 public:
  explicit TSymbolsGridHost(QWidget* AParent = nullptr);
  ~TSymbolsGridHost() override;

  TVeSymbolsGrid* Grid() const { return FGrid; }

  // Fits the grid to whole cells within the wished size; the space the host then asks of
  // the layout is the grid's own.
  void HugGrid(int AWidth, int AHeight);
  // While set, a resize leaves the grid's size alone.
  bool UpdatingGrid() const { return FUpdateGrid; }
  void SetUpdatingGrid(bool AValue) { FUpdateGrid = AValue; }

  QSize sizeHint() const override { return FWished; }
  QSize minimumSizeHint() const override;

  TEvent<> OnActivated;
  // After every fit of the grid to a new size of the host.
  TEvent<> OnGridFitted;

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  TVeSymbolsGrid* FGrid;
  QSize FWished;
  bool FUpdateGrid = false;
};

}  // namespace formulant
