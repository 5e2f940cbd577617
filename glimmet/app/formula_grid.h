// A picture grid of formulas (the symbol and expression pages of Glimmet's main window):
// cells of one size, as many columns as fit the width, each cell drawn by the window's own
// equation through the one rendering path. Pointing at a cell shows its hint; a double click
// (or Enter) on a cell reports it.
#pragma once

#include <QAbstractScrollArea>

#include <functional>
#include <string>
#include <vector>

#include "foundations/core/event.h"
#include "glimmet/app/grid_geometry.h"
#include "view/cairo_canvas.h"

namespace formulant {

class TMathEquation;

struct TFormulaGridCell {
  std::u16string Latex;  // what the cell draws
  QString Hint;
};

class TFormulaGrid : public QAbstractScrollArea {
 public:
  static constexpr int32_t kGridLineWidth = 1;

  // AEquation draws the cells; it must outlive the grid.
  TFormulaGrid(TMathEquation& AEquation, QWidget* AParent = nullptr);
  ~TFormulaGrid() override;

  // New cells: the first is current, no hint is current.
  void SetCells(std::vector<TFormulaGridCell> ACells, TCellSize ACellSize);
  int32_t CellCount() const { return static_cast<int32_t>(FCells.size()); }
  const TFormulaGridCell& Cell(int32_t AIndex) const { return FCells[static_cast<size_t>(AIndex)]; }
  TCellSize CellSize() const { return FCellSize; }
  TGridShape Shape() const { return FShape; }
  // -1 without cells.
  int32_t CurrentIndex() const { return FCurrent; }
  void SetCurrentIndex(int32_t AIndex);
  // The cell under a viewport point, -1 when none.
  int32_t CellAt(const QPoint& APoint) const;
  // The cell's rectangle in viewport coordinates (without its grid lines).
  QRect CellRect(int32_t AIndex) const;
  // The cell whose hint shows; -1 after a refill.
  int32_t HintIndex() const { return FHintIndex; }

  // A cell was chosen (double click or Enter).
  TEvent<int32_t> OnActivate;

 protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void scrollContentsBy(int ADx, int ADy) override;

 private:
  void Reshape();
  void DrawCell(int32_t AIndex, const QRect& ARect);
  int32_t Pitch() const { return FCellSize.Width + 2 * kGridLineWidth; }
  int32_t RowPitch() const { return FCellSize.Height + 2 * kGridLineWidth; }
  void ShowHintAt(const QPoint& APoint);
  void Activate(int32_t AIndex);

  TMathEquation& FEquation;
  std::vector<TFormulaGridCell> FCells;
  TCellSize FCellSize;
  TGridShape FShape;
  int32_t FCurrent = -1;
  int32_t FHintIndex = -1;
  TCairoCanvas FCanvas;
};

}  // namespace formulant
