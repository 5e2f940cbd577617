/*
 * Lays out and paints the entries of the line-style list. Sizes are constants at 96 dpi, scaled to
 * the widget's resolution. LineSampleItemSize and LineSampleGeometry share the same margins, so an
 * entry of the hinted size has exactly room for the shortest sample. The delegate's paint renders
 * background and line into an off-screen image, copies that to the painter, then draws the name
 * and the focus frame over it with Qt.
 */
#include "ui/dialogs/matrix/line_style_sample.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "foundations/units/math_round.h"
#include "platform/image.h"

namespace formulant {

namespace {

constexpr int kMargin = 8;        // at 96 dpi
constexpr int kItemHeight = 36;   // at 96 dpi
constexpr int kPenWidth = 4;      // at 96 dpi
constexpr int kLeastLine = 48;    // the shortest sample worth showing, at 96 dpi

int Scale(int AValue, int APixelsPerInch) { return MulDiv(AValue, APixelsPerInch, 96); }

// Falls back to 96 without a widget or with a resolution that is not positive, so scaling never
// works from zero.
int PixelsPerInchOf(const QStyleOptionViewItem& AOption) {
  const int dpi = AOption.widget ? AOption.widget->logicalDpiY() : 96;
  return dpi > 0 ? dpi : 96;
}

TColor ColorOf(const QColor& AColor) {
  return RGBColor(static_cast<uint8_t>(AColor.red()), static_cast<uint8_t>(AColor.green()),
                  static_cast<uint8_t>(AColor.blue()));
}

platform::DashStyle DashOf(TMatrixLineStyle AStyle) {
  switch (AStyle) {
    case TMatrixLineStyle::mlsDashLine: return platform::DashStyle::Dash;
    case TMatrixLineStyle::mlsDotLine: return platform::DashStyle::Dot;
    default: return platform::DashStyle::Solid;
  }
}

}  // namespace

// QRect::right() is the last pixel inside, hence the "+ 1" to reach the edge. For a 152 by 36
// entry at 0,0, a name width of 80 and 96 dpi, the box covers x 8 to 87, and the line runs from 96
// to 144 at y 17.5.
TLineSampleGeometry LineSampleGeometry(const QRect& AItem, int ATextWidth, int APixelsPerInch) {
  const int margin = Scale(kMargin, APixelsPerInch);
  TLineSampleGeometry geometry;
  geometry.TextBox = QRect(AItem.left() + margin, AItem.top(), ATextWidth, AItem.height());
  geometry.LineY = (AItem.top() + AItem.bottom()) / 2.0;
  geometry.LineLeft = geometry.TextBox.right() + 1 + margin;
  geometry.LineRight = AItem.right() + 1 - margin;
  return geometry;
}

platform::Pen LineSamplePen(TMatrixLineStyle AStyle, TColor AColor, int APixelsPerInch) {
  platform::Pen pen;
  // Kept fractional rather than rounded: 120 dpi gives 5, and 108 dpi gives 4.5. A resolution that
  // is not positive gives the plain width of 4.
  pen.width = APixelsPerInch > 0 ? kPenWidth * APixelsPerInch / 96.0 : kPenWidth;
  // Only the low 24 bits, the colour itself, go to the pen.
  pen.color = static_cast<uint32_t>(AColor) & 0xFFFFFF;
  pen.dash = DashOf(AStyle);
  return pen;
}

// The three margins lie before the name, between name and line, and after the line. With a name
// width of 80 at 96 dpi the width is 24 + 80 + 48 = 152.
QSize LineSampleItemSize(int ATextWidth, int APixelsPerInch) {
  return {3 * Scale(kMargin, APixelsPerInch) + ATextWidth + Scale(kLeastLine, APixelsPerInch),
          Scale(kItemHeight, APixelsPerInch)};
}

TLineStyleItemDelegate::TLineStyleItemDelegate(std::function<int()> ATextWidth, QObject* AParent)
    : QStyledItemDelegate(AParent), FTextWidth(std::move(ATextWidth)) {}

QSize TLineStyleItemDelegate::sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex&) const {
  return LineSampleItemSize(FTextWidth(), PixelsPerInchOf(AOption));
}

// The whole entry is painted here, selection colours included, without calling the base class.
void TLineStyleItemDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
                                   const QModelIndex& AIndex) const {
  try {
    const QRect r = AOption.rect;
    if (r.width() <= 0 || r.height() <= 0) return;
    const bool selected = (AOption.state & QStyle::State_Selected) != 0;
    const QPalette& palette = AOption.palette;
    const QColor background = palette.color(selected ? QPalette::Highlight : QPalette::Base);
    const QColor ink = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const int dpi = PixelsPerInchOf(AOption);
    const auto style = static_cast<TMatrixLineStyle>(AIndex.data(Qt::UserRole).toInt());
    // The sample in the entry's own coordinates.
    const TLineSampleGeometry geometry = LineSampleGeometry(QRect(QPoint(0, 0), r.size()), FTextWidth(), dpi);
    // Drawn at the device's pixels, so that a scaled screen shows a sharp line.
    const double ratio = std::max(1.0, APainter->device() ? APainter->device()->devicePixelRatioF() : 1.0);
    // Rounded up so that the image covers the entry at fractional ratios: 150 wide at 1.25 is
    // 187.5, so 188 pixels. The cap keeps each side within what the image class allows.
    platform::Image image(std::min(static_cast<int>(std::ceil(r.width() * ratio)), platform::Image::kMaxSide),
                          std::min(static_cast<int>(std::ceil(r.height() * ratio)), platform::Image::kMaxSide));
    image.Fill(static_cast<uint32_t>(ColorOf(background)));
    // In an entry too narrow for a line the ends would meet or cross; only the background is shown
    // then.
    if (geometry.LineRight > geometry.LineLeft) {
      std::unique_ptr<platform::DeviceContext> dc = image.CreateContext();
      // The geometry is in logical units; this scales it to the image's device pixels.
      dc->SetWorldTransform({ratio, 0, 0});
      dc->DrawLine({geometry.LineLeft, geometry.LineY}, {geometry.LineRight, geometry.LineY},
                   LineSamplePen(style, ColorOf(ink), dpi));
    }
    image.MarkDirty();
    // QImage wraps the pixels without copying them, so image must outlive view.
    QImage view(image.Data(), image.Width(), image.Height(), image.Stride(), QImage::Format_ARGB32_Premultiplied);
    view.setDevicePixelRatio(ratio);
    APainter->drawImage(r.topLeft(), view);
    // The pen and font set below must not carry over to the next entry drawn with this painter.
    APainter->save();
    APainter->setPen(ink);
    APainter->setFont(AOption.font);
    // The geometry was computed from 0,0; Qt's painter needs it at the entry's place in the view.
    const QRect textBox = geometry.TextBox.translated(r.topLeft());
    const QString text = AOption.fontMetrics.elidedText(AIndex.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                        textBox.width());
    APainter->drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (AOption.state & QStyle::State_HasFocus) {
      APainter->setPen(QPen(ink, 1, Qt::DotLine));
      // An outline drawn with a 1-pixel pen extends one pixel past the rectangle's width and
      // height, so it is shrunk to stay inside the entry.
      APainter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    APainter->restore();
  } catch (...) {
    // Painting never throws out of the view; the entry stays as it was.
  }
}

}  // namespace formulant
