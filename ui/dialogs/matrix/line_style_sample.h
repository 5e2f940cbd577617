// The entries of the line-style list: the style's name in a box of a fixed width, then a
// sample of the line across the rest of the entry, drawn through the one rendering path with
// a pen 4 pixels wide at 96 dpi (solid, dashed 3 on 1 off, dotted 1 on 1 off, in pen widths).
#pragma once

#include <QRect>
#include <QStyledItemDelegate>

#include <functional>

#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "platform/device_context.h"

namespace formulant {

struct TLineSampleGeometry {
  QRect TextBox;      // where the name goes, in the entry's coordinates
  double LineY = 0;   // the line's vertical centre
  double LineLeft = 0;
  double LineRight = 0;
};

// AItem is the entry's rectangle; the name box starts 8 pixels (at 96 dpi) in and is
// ATextWidth wide; the line runs from 8 pixels after it to 8 pixels short of the right edge.
TLineSampleGeometry LineSampleGeometry(const QRect& AItem, int ATextWidth, int APixelsPerInch);
// The pen of a sample: 4 pixels at 96 dpi, scaled, in the colour, with the style's dashes.
platform::Pen LineSamplePen(TMatrixLineStyle AStyle, TColor AColor, int APixelsPerInch);
// An entry's size: 36 pixels high at 96 dpi, as wide as the margins, the name box and the
// shortest sample worth showing.
QSize LineSampleItemSize(int ATextWidth, int APixelsPerInch);

// Entries hold their TMatrixLineStyle as Qt::UserRole data.
class TLineStyleItemDelegate : public QStyledItemDelegate {
 public:
  // ATextWidth gives the width of the name box when asked (it follows the language).
  TLineStyleItemDelegate(std::function<int()> ATextWidth, QObject* AParent);

  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

 private:
  std::function<int()> FTextWidth;
};

}  // namespace formulant
