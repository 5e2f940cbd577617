/*
 * Shows formulas in a scrolling grid and lets the mouse and keyboard pick one. SetCells and a
 * resize call Reshape, which fits the columns to the viewport and sets the scroll range; CellAt
 * and CellRect then convert between points and cells using that shape and the scroll position.
 * Painting redraws the visible cells through one shared equation, which is loaded with each cell's
 * LaTeX in turn. Mouse and key handlers go through SetCurrentIndex for selection and Activate for
 * reporting a choice.
 */
#include "glimmet/app/formula_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

#include "glimmet/core/math_equation.h"
#include "view/cairo_canvas.h"
#include "view/event_guard.h"

namespace formulant {

TFormulaGrid::TFormulaGrid(TMathEquation& AEquation, QWidget* AParent)
    : QAbstractScrollArea(AParent), FEquation(AEquation) {
  setFocusPolicy(Qt::StrongFocus);
  // The columns wrap to the viewport width, so only vertical scrolling is needed.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Without tracking, moves arrive only while a button is held, and hints would not follow the
  // pointer.
  viewport()->setMouseTracking(true);
}

TFormulaGrid::~TFormulaGrid() = default;

void TFormulaGrid::SetCells(std::vector<TFormulaGridCell> ACells, TCellSize ACellSize) {
  FCells = std::move(ACells);
  // At least 1 by 1, so Pitch and RowPitch are at least 3 and can be divided by.
  FCellSize = {std::max(ACellSize.Width, 1), std::max(ACellSize.Height, 1)};
  FHintIndex = -1;
  FCurrent = FCells.empty() ? -1 : 0;
  QToolTip::hideText();
  // Needs the new cells and size in place, since the rows and scroll range are worked out from
  // them.
  Reshape();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void TFormulaGrid::SetCurrentIndex(int32_t AIndex) {
  // An index out of range is ignored, not clamped; keyPressEvent relies on this for steps past
  // either end.
  if (AIndex < 0 || AIndex >= CellCount() || AIndex == FCurrent) return;
  FCurrent = AIndex;
  // Brought into view.
  const QRect rect = CellRect(AIndex);
  QScrollBar* bar = verticalScrollBar();
  // Scrolls just far enough to show the cell and its grid line. In a viewport 100 high, a cell
  // with bottom 130 moves up by 130 + 1 + 1 - 100 = 32 to bottom 98, leaving pixel row 99 for the
  // line.
  if (rect.top() < 0) bar->setValue(bar->value() + rect.top() - kGridLineWidth);
  else if (rect.bottom() >= viewport()->height())
    bar->setValue(bar->value() + rect.bottom() + 1 + kGridLineWidth - viewport()->height());
  viewport()->update();
}

void TFormulaGrid::Reshape() {
  FShape = GridShape(CellCount(), viewport()->width(), FCellSize.Width, kGridLineWidth);
  QScrollBar* bar = verticalScrollBar();
  // Ten rows of pitch 32 in a viewport 100 high give a range of 0 to 220; a grid that fits gives 0
  // to 0.
  bar->setRange(0, std::max(0, FShape.Rows * RowPitch() - viewport()->height()));
  bar->setPageStep(std::max(1, viewport()->height()));
  bar->setSingleStep(RowPitch());
}

int32_t TFormulaGrid::CellAt(const QPoint& APoint) const {
  // Division truncates toward zero, so a point just left of or above the grid would otherwise land
  // in the first column or row.
  if (APoint.x() < 0 || APoint.y() + verticalScrollBar()->value() < 0) return -1;
  const int32_t col = APoint.x() / Pitch();
  const int32_t row = (APoint.y() + verticalScrollBar()->value()) / RowPitch();
  // The strip right of the last column belongs to no cell. With 3 columns of pitch 42, x = 130
  // gives column 3, which would otherwise count as the first cell of the next row.
  if (col >= FShape.Cols) return -1;
  const int32_t index = row * FShape.Cols + col;
  return index < CellCount() ? index : -1;
}

QRect TFormulaGrid::CellRect(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= CellCount()) return {};
  const int32_t col = AIndex % FShape.Cols;
  const int32_t row = AIndex / FShape.Cols;
  // The top is negative for a cell scrolled off above, which SetCurrentIndex uses to scroll back.
  return QRect(col * Pitch() + kGridLineWidth, row * RowPitch() + kGridLineWidth - verticalScrollBar()->value(),
               FCellSize.Width, FCellSize.Height);
}

void TFormulaGrid::DrawCell(int32_t AIndex, const QRect& ARect) {
  const bool selected = AIndex == FCurrent;
  const QPalette& colors = palette();
  const uint32_t back = ColorOfQt(colors.color(selected ? QPalette::Highlight : QPalette::Base));
  const auto text = static_cast<TColor>(ColorOfQt(colors.color(selected ? QPalette::HighlightedText : QPalette::Text)));
  std::unique_ptr<platform::DeviceContext> dc = FCanvas.CreateContext();
  // QRect's right and bottom are the last pixels inside, hence the + 1 for edges that lie just
  // outside.
  dc->FillRect({ARect.left(), ARect.top(), ARect.right() + 1, ARect.bottom() + 1}, back);
  dc->PushClipRect({ARect.left(), ARect.top(), ARect.right() + 1, ARect.bottom() + 1});
  // Set for every cell, because the shared equation still has the colour of the cell drawn before.
  FEquation.Properties().SetTextColor(text);
  std::u16string error;
  int32_t position = 0;
  // LaTeX that does not parse leaves just the background.
  if (FEquation.FromLatexSingleline(FCells[static_cast<size_t>(AIndex)].Latex, error, position)) {
    const int32_t dpi = logicalDpiY();
    FEquation.PrepareDraw(dc.get(), dpi);
    const TLayoutData box = FEquation.Layout();
    const int32_t x = ARect.left() + (FCellSize.Width - box.Width) / 2;
    // The y passed to Draw is the baseline. In a cell 40 high, a formula of height 10 and depth 4
    // gets y = top + 10 + 13, with 13 free above and below.
    const int32_t y = ARect.top() + box.Height + (FCellSize.Height - box.Height - box.Depth) / 2;
    FEquation.Draw(dc.get(), x, y, dpi);
  }
  dc->PopClip();
}

void TFormulaGrid::paintEvent(QPaintEvent*) {
  GuardEvent([this] {
    const QSize size = viewport()->size();
    FCanvas.Prepare(size, viewport()->devicePixelRatioF());
    if (!FCanvas.Image() || FCanvas.Image()->Width() == 0 || FCanvas.Image()->Height() == 0) return;
    // The grid lines show between the cells.
    FCanvas.Fill(ColorOfQt(palette().color(QPalette::Mid)));
    if (FShape.Cols > 0) {
      const int32_t firstRow = verticalScrollBar()->value() / RowPitch();
      // Scrolled by 50 with pitch 32 and height 100, rows 1 to 4 are drawn. The last row may lie
      // past the end of the grid; the count check below stops it.
      const int32_t lastRow = (verticalScrollBar()->value() + size.height()) / RowPitch();
      for (int32_t row = firstRow; row <= lastRow; ++row)
        for (int32_t col = 0; col < FShape.Cols; ++col) {
          const int32_t index = row * FShape.Cols + col;
          if (index >= CellCount()) break;
          DrawCell(index, CellRect(index));
        }
    }
    FCanvas.Image()->MarkDirty();
    QPainter painter(viewport());
    FCanvas.Show(painter);
  });
}

void TFormulaGrid::resizeEvent(QResizeEvent* AEvent) {
  QAbstractScrollArea::resizeEvent(AEvent);
  GuardEvent([this] {
    // The columns may have changed, so the same point can now lie over another cell and its hint
    // must be looked up again.
    FHintIndex = -1;
    Reshape();
  });
}

// Asks for a full repaint instead of shifting pixels, as paintEvent draws every visible cell from
// the scroll position.
void TFormulaGrid::scrollContentsBy(int, int) { viewport()->update(); }

void TFormulaGrid::mousePressEvent(QMouseEvent* AEvent) {
  GuardEvent([&] {
    const int32_t index = CellAt(AEvent->position().toPoint());
    if (index >= 0) SetCurrentIndex(index);
  });
}

void TFormulaGrid::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  GuardEvent([&] {
    const int32_t index = CellAt(AEvent->position().toPoint());
    if (index < 0) return;
    // Selected first, so that OnActivate handlers already see this cell as the current one.
    SetCurrentIndex(index);
    Activate(index);
  });
}

void TFormulaGrid::mouseMoveEvent(QMouseEvent* AEvent) {
  GuardEvent([&] { ShowHintAt(AEvent->position().toPoint()); });
}

void TFormulaGrid::ShowHintAt(const QPoint& APoint) {
  const int32_t index = CellAt(APoint);
  // Moves within one cell end here and leave its tip alone.
  if (index == FHintIndex) return;
  QToolTip::hideText();
  FHintIndex = index;
  const QString hint = index >= 0 ? FCells[static_cast<size_t>(index)].Hint : QString();
  viewport()->setToolTip(hint);
}

void TFormulaGrid::Activate(int32_t AIndex) {
  // Enter in an empty grid passes -1, which must not be reported.
  if (AIndex >= 0 && AIndex < CellCount()) OnActivate(AIndex);
}

void TFormulaGrid::keyPressEvent(QKeyEvent* AEvent) {
  bool handled = true;
  GuardEvent([&] {
    const int32_t cols = std::max(FShape.Cols, 1);
    // An empty grid has current index -1; starting from 0 is harmless there, as SetCurrentIndex
    // accepts no index without cells.
    const int32_t current = std::max(FCurrent, 0);
    switch (AEvent->key()) {
      case Qt::Key_Left: SetCurrentIndex(current - 1); break;
      case Qt::Key_Right: SetCurrentIndex(current + 1); break;
      case Qt::Key_Up: SetCurrentIndex(current - cols); break;
      case Qt::Key_Down: SetCurrentIndex(current + cols); break;
      case Qt::Key_Home: SetCurrentIndex(0); break;
      case Qt::Key_End: SetCurrentIndex(CellCount() - 1); break;
      case Qt::Key_Return:
      case Qt::Key_Enter: Activate(FCurrent); break;
      default: handled = false;
    }
  });
  // Other keys keep the scroll area's own handling, such as Page Up and Page Down.
  if (!handled) QAbstractScrollArea::keyPressEvent(AEvent);
}

}  // namespace formulant
