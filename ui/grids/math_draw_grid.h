// The owner-drawn grid under the picture pickers: square or oblong cells with lines between
// them, a current cell, a vertical scroll bar that moves by rows, and the cells painted by the
// descendant through the one rendering path (Cairo into an image that a QImage shows). No
// exception leaves an event handler: a failure beeps and leaves the state as it was.
#pragma once

#include <QAbstractScrollArea>

#include <cstdint>
#include <memory>

#include "foundations/core/math_color.h"
#include "platform/device_context.h"
#include "ui/grids/grid_metrics.h"
#include "view/cairo_canvas.h"
#include "view/event_guard.h"

namespace formulant {

class TMathDrawGrid : public QAbstractScrollArea {
 public:
  explicit TMathDrawGrid(QWidget* AParent = nullptr);
  ~TMathDrawGrid() override;

  int32_t ColCount() const { return FColCount; }
  int32_t RowCount() const { return FRowCount; }
  int32_t CellWidth() const { return FCellWidth; }
  int32_t CellHeight() const { return FCellHeight; }
  int32_t GridLineWidth() const { return 1; }
  int32_t Col() const { return FCol; }
  int32_t Row() const { return FRow; }
  int32_t TopRow() const { return FTopRow; }
  // Makes the cell current when the descendant allows it; false otherwise.
  bool SelectCell(int32_t ACol, int32_t ARow);
  // The cell under a point of the viewport; false outside every cell.
  bool CellAt(QPoint APoint, TGridCell& ACell) const;
  // The viewport rectangle of a cell (cells above the top row lie above the viewport).
  QRect CellRect(int32_t ACol, int32_t ARow) const;

  // Pixels per inch of the cells and the drawing; 0 (the default) takes the screen's.
  void SetPixelsPerInch(int32_t AValue);
  int32_t PixelsPerInch() const;
  // Device pixels per viewport pixel of the drawing; 0 (the default) takes the screen's.
  void SetDevicePixelRatio(double AValue);
  double DevicePixelRatio() const;

  // Sizes the grid to whole cells for a wished outer size (with a vertical scroll bar when
  // not every one of ACount cells fits).
  void AdjustGridSize(int32_t AWidth, int32_t AHeight, int32_t ACount);

  // The colours of the cells and of what is drawn in them; a change repaints.
  void SetColors(TColor ABackground, TColor ASelectedBackground, TColor AText, TColor ASelectedText);

 protected:
  // The cell geometry and counts; the current cell is kept inside them.
  void SetGridShape(int32_t ACellWidth, int32_t ACellHeight, int32_t ACols, int32_t ARows);
  // Columns for the current client width.
  int32_t ColumnsForClient() const;
  void SetTopRow(int32_t ARow);
  // Moves the current cell without asking the descendant (after a refill).
  void SetCurrentCell(int32_t ACol, int32_t ARow);
  // The reading-order index of a cell among ACount items; -1 for a cell beyond them.
  int32_t ItemIndex(int32_t ACol, int32_t ARow, int32_t ACount) const;

  // What the descendant decides and draws.
  virtual bool CanSelectCell(int32_t ACol, int32_t ARow) const = 0;
  virtual void CellSelected(int32_t /*ACol*/, int32_t /*ARow*/) {}
  // Paints one cell (AArea, viewport pixels: the context maps them to the device pixels of a
  // scaled screen); the frame lines are already drawn.
  virtual void DrawCell(platform::DeviceContext& ADC, const platform::IntRect& AArea, int32_t ACol, int32_t ARow,
                        bool ASelected) = 0;
  virtual void CellActivated() {}  // double click or Enter
  virtual void ClientWidthChanged() {}

  template <typename F>
  bool Guard(F&& AHandler) noexcept {
    return GuardEvent(std::forward<F>(AHandler));
  }

  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void scrollContentsBy(int ADx, int ADy) override;

  TColor FGridLineColor = clBlack;
  TColor FBackgroundColor = clWhite;
  TColor FSelectedBackgroundColor = 0xFF9933;
  TColor FTextColor = clBlack;
  TColor FSelectedTextColor = clWhite;

 private:
  void UpdateScrollBar();
  int32_t VisibleRows() const;

  int32_t FCellWidth = 1;
  int32_t FCellHeight = 1;
  int32_t FColCount = 1;
  int32_t FRowCount = 1;
  int32_t FCol = 0;
  int32_t FRow = 0;
  int32_t FTopRow = 0;
  int32_t FPixelsPerInch = 0;
  double FDevicePixelRatio = 0;
  TCairoCanvas FCanvas;
};

}  // namespace formulant
