/*
 * Shows a scrollable grid of cells painted by DrawCell and lets the user choose one by mouse or
 * keyboard. Painting and hit testing share the cell size, the line width and FTopRow, so they must
 * change together. A choice goes through SelectCell, which asks CanSelectCell, moves the current
 * cell and then calls CellSelected; Enter or a double click leads to CellActivated. FTopRow and
 * the scroll bar mirror each other in whole rows, and UpdateScrollBar brings both back into range
 * when the shape or the height changes.
 */
#include "ui/grids/math_draw_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "foundations/core/message_beep.h"

namespace formulant {

TMathDrawGrid::TMathDrawGrid(QWidget* AParent) : QAbstractScrollArea(AParent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent shows a canvas of the viewport's full size, so Qt need not clear the background
  // first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

TMathDrawGrid::~TMathDrawGrid() = default;

// Zero, which a negative value also becomes, means that the widget's own resolution is used.
void TMathDrawGrid::SetPixelsPerInch(int32_t AValue) { FPixelsPerInch = std::max(0, AValue); }

int32_t TMathDrawGrid::PixelsPerInch() const {
  if (FPixelsPerInch > 0) return FPixelsPerInch;
  const int dpi = logicalDpiY();
  return dpi > 0 ? dpi : 96;
}

void TMathDrawGrid::SetDevicePixelRatio(double AValue) {
  // Zero, negative, infinite and NaN values all switch the override off.
  FDevicePixelRatio = AValue > 0 && std::isfinite(AValue) ? AValue : 0;
  viewport()->update();
}

double TMathDrawGrid::DevicePixelRatio() const {
  return FDevicePixelRatio > 0 ? FDevicePixelRatio : viewport()->devicePixelRatioF();
}

int32_t TMathDrawGrid::ColumnsForClient() const {
  return GridColumnCount(viewport()->width(), GridLineWidth(), FCellWidth);
}

int32_t TMathDrawGrid::VisibleRows() const {
  // Counts whole rows only, but at least one, so that paging still moves in a viewport lower than
  // a cell.
  return std::max(1, (viewport()->height() - GridLineWidth()) / std::max(1, FCellHeight + GridLineWidth()));
}

void TMathDrawGrid::SetGridShape(int32_t ACellWidth, int32_t ACellHeight, int32_t ACols, int32_t ARows) {
  FCellWidth = std::max(1, ACellWidth);
  FCellHeight = std::max(1, ACellHeight);
  FColCount = std::max(1, ACols);
  FRowCount = std::max(1, ARows);
  // The current cell is only clamped to the new shape: it does not keep its place in reading
  // order, and CellSelected is not called.
  FCol = std::clamp(FCol, 0, FColCount - 1);
  FRow = std::clamp(FRow, 0, FRowCount - 1);
  UpdateScrollBar();
  viewport()->update();
}

void TMathDrawGrid::UpdateScrollBar() {
  const int32_t maxTop = std::max(0, FRowCount - VisibleRows());
  FTopRow = std::clamp(FTopRow, 0, maxTop);
  QScrollBar* bar = verticalScrollBar();
  // Unblocked, a change of value would come back through scrollContentsBy in the middle of this
  // update.
  const QSignalBlocker block(bar);
  bar->setRange(0, maxTop);
  bar->setPageStep(VisibleRows());
  bar->setSingleStep(1);
  bar->setValue(FTopRow);
}

void TMathDrawGrid::SetTopRow(int32_t ARow) {
  FTopRow = std::clamp(ARow, 0, std::max(0, FRowCount - VisibleRows()));
  UpdateScrollBar();
  viewport()->update();
}

void TMathDrawGrid::SetCurrentCell(int32_t ACol, int32_t ARow) {
  FCol = std::clamp(ACol, 0, FColCount - 1);
  FRow = std::clamp(ARow, 0, FRowCount - 1);
  // Scrolls no further than needed: with 5 visible rows from row 0, going to row 7 makes row 3 the
  // top one.
  if (FRow < FTopRow) SetTopRow(FRow);
  else if (FRow >= FTopRow + VisibleRows()) SetTopRow(FRow - VisibleRows() + 1);
  viewport()->update();
}

int32_t TMathDrawGrid::ItemIndex(int32_t ACol, int32_t ARow, int32_t ACount) const {
  if (ACol < 0 || ARow < 0 || ACol >= FColCount) return -1;
  // Computed in 64 bits, as the product may pass the int32_t range. With 5 columns and 12 items,
  // column 1 of row 2 is item 11 and the place after it gives -1.
  const int64_t index = static_cast<int64_t>(ARow) * FColCount + ACol;
  return index < ACount ? static_cast<int32_t>(index) : -1;
}

void TMathDrawGrid::SetColors(TColor ABackground, TColor ASelectedBackground, TColor AText, TColor ASelectedText) {
  FBackgroundColor = ABackground;
  FSelectedBackgroundColor = ASelectedBackground;
  FTextColor = AText;
  FSelectedTextColor = ASelectedText;
  viewport()->update();
}

bool TMathDrawGrid::SelectCell(int32_t ACol, int32_t ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) return false;
  if (!CanSelectCell(ACol, ARow)) return false;
  // Moved before the call to CellSelected, so that it already finds the new current cell.
  SetCurrentCell(ACol, ARow);
  CellSelected(ACol, ARow);
  return true;
}

QRect TMathDrawGrid::CellRect(int32_t ACol, int32_t ARow) const {
  const int32_t line = GridLineWidth();
  // In viewport coordinates: the row at FTopRow lies one line width below the top edge, and rows
  // above it get a negative top.
  return {line + ACol * (FCellWidth + line), line + (ARow - FTopRow) * (FCellHeight + line), FCellWidth,
          FCellHeight};
}

bool TMathDrawGrid::CellAt(QPoint APoint, TGridCell& ACell) const {
  const int32_t line = GridLineWidth();
  // Needed because integer division rounds toward zero, so a point just before the first cell
  // would count as column or row 0.
  if (APoint.x() < line || APoint.y() < line) return false;
  const int32_t col = (APoint.x() - line) / (FCellWidth + line);
  const int32_t row = FTopRow + (APoint.y() - line) / (FCellHeight + line);
  if (col >= FColCount || row >= FRowCount) return false;
  ACell = {col, row};
  return true;
}

void TMathDrawGrid::AdjustGridSize(int32_t AWidth, int32_t AHeight, int32_t ACount) {
  const int32_t border = 2 * frameWidth();
  const int32_t bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const TGridFit fit =
      FitGridSize(AWidth, AHeight, border, GridLineWidth(), FCellWidth, FCellHeight, ACount, bar);
  // Fixed before the resize, so that the new client width already allows for the bar.
  setVerticalScrollBarPolicy(fit.VertScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  if (!fit.VertScrollBar) FTopRow = 0;
  resize(fit.Width, fit.Height);
}

void TMathDrawGrid::paintEvent(QPaintEvent*) {
  Guard([this] {
    const QSize size = viewport()->size();
    const int width = size.width();
    const int height = size.height();
    FCanvas.Prepare(size, DevicePixelRatio());
    FCanvas.Fill(static_cast<uint32_t>(ColorToRGB(clWindow)));
    {
      // The context lives in an inner block so that it is gone before the canvas is shown.
      std::unique_ptr<platform::DeviceContext> dc = FCanvas.CreateContext();
      const int32_t line = GridLineWidth();
      const uint32_t lineColor = static_cast<uint32_t>(ColorToRGB(FGridLineColor));
      for (int32_t row = FTopRow; row < FRowCount; ++row) {
        const QRect top = CellRect(0, row);
        // Stops at the first row below the viewport; a row that is partly visible is still drawn.
        if (top.top() > height) break;
        for (int32_t col = 0; col < FColCount; ++col) {
          const QRect r = CellRect(col, row);
          if (r.left() > width) break;
          const platform::IntRect area{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
          // The frame: one line width outside the cell on every side.
          dc->FillRect({area.left - line, area.top - line, area.right + line, area.top}, lineColor);
          dc->FillRect({area.left - line, area.bottom, area.right + line, area.bottom + line}, lineColor);
          dc->FillRect({area.left - line, area.top, area.left, area.bottom}, lineColor);
          dc->FillRect({area.right, area.top, area.right + line, area.bottom}, lineColor);
          // The clip keeps DrawCell from painting over the lines and the neighbouring cells.
          dc->PushClipRect(area);
          DrawCell(*dc, area, col, row, col == FCol && row == FRow);
          dc->PopClip();
        }
      }
    }
    QPainter painter(viewport());
    FCanvas.Show(painter);
    if (hasFocus()) {
      const QRect r = CellRect(FCol, FRow);
      painter.setPen(QPen(Qt::DotLine));
      // An outline drawn with a thin pen reaches one pixel past the rectangle's width and height,
      // hence the smaller one.
      painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
  });
}

void TMathDrawGrid::resizeEvent(QResizeEvent* AEvent) {
  Guard([&] {
    QAbstractScrollArea::resizeEvent(AEvent);
    ClientWidthChanged();
    // Comes last, so that the range follows whatever shape ClientWidthChanged leaves.
    UpdateScrollBar();
  });
}

void TMathDrawGrid::scrollContentsBy(int, int) {
  Guard([this] {
    // The bar counts rows, not pixels, so its value is the top row itself and the whole viewport
    // is repainted.
    FTopRow = verticalScrollBar()->value();
    viewport()->update();
  });
}

void TMathDrawGrid::mousePressEvent(QMouseEvent* AEvent) {
  Guard([&] {
    TGridCell cell;
    if (AEvent->button() == Qt::LeftButton && CellAt(AEvent->position().toPoint(), cell))
      SelectCell(cell.Col, cell.Row);
    // A press takes the focus even when it hits no cell or the cell refuses.
    setFocus(Qt::MouseFocusReason);
  });
}

void TMathDrawGrid::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  Guard([&] {
    TGridCell cell;
    if (AEvent->button() == Qt::LeftButton && CellAt(AEvent->position().toPoint(), cell) &&
        SelectCell(cell.Col, cell.Row))
      CellActivated();
  });
}

void TMathDrawGrid::keyPressEvent(QKeyEvent* AEvent) {
  Guard([&] {
    int32_t col = FCol, row = FRow;
    switch (AEvent->key()) {
      case Qt::Key_Left: --col; break;
      case Qt::Key_Right: ++col; break;
      case Qt::Key_Up: --row; break;
      case Qt::Key_Down: ++row; break;
      case Qt::Key_PageUp: row -= VisibleRows(); break;
      case Qt::Key_PageDown: row += VisibleRows(); break;
      case Qt::Key_Home: col = 0; break;
      case Qt::Key_End: col = FColCount - 1; break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        CellActivated();
        AEvent->accept();
        return;
      default: QAbstractScrollArea::keyPressEvent(AEvent); return;
    }
    // Clamping makes the keys stop at the edges: Right in the last column does not wrap to the
    // next row.
    col = std::clamp(col, 0, FColCount - 1);
    row = std::clamp(row, 0, FRowCount - 1);
    if (!SelectCell(col, row)) {
      // Past the last filled cell: the last cell that can be chosen on the way.
      while ((row > FRow || (row == FRow && col > FCol)) && !CanSelectCell(col, row)) {
        // Steps back in reading order, at most to the current cell. If only 12 places in 5 columns
        // can be chosen, Down from column 3 of row 1 aims at column 3 of row 2 and ends at column
        // 1 there.
        if (--col < 0) {
          col = FColCount - 1;
          --row;
        }
      }
      // After a refused move backwards the walk does not run, so this asks for the same cell
      // again.
      SelectCell(col, row);
    }
    AEvent->accept();
  });
}

}  // namespace formulant
