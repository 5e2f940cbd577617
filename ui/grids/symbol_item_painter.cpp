#include "ui/grids/symbol_item_painter.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "foundations/fonts/equation_manager.h"
#include "foundations/text/math_error.h"
#include "foundations/units/math_round.h"
#include "localization/math_localize.h"
#include "platform/image.h"
#include "ui/grids/grid_metrics.h"

namespace formulant {

namespace {

constexpr TMathStringId kCodePointPattern = 1155;

int32_t PixelsPerInchOf(const QWidget* AWidget) {
  const int dpi = AWidget ? AWidget->logicalDpiY() : 96;
  return dpi > 0 ? dpi : 96;
}

uint32_t ToColorRef(const QColor& AColor) {
  return static_cast<uint32_t>(AColor.red()) | static_cast<uint32_t>(AColor.green()) << 8 |
         static_cast<uint32_t>(AColor.blue()) << 16;
}

}  // namespace

std::u16string CodePointItemText(uint32_t AChar) {
  std::u16string text;
  try {
    text = FormatMathString(kCodePointPattern, {static_cast<int64_t>(AChar)});
  } catch (const EMathException&) {
  }
  if (text.empty()) text = FormatMathMessage(u"U+%.4x", {static_cast<int64_t>(AChar)});
  // The code is written in lower-case digits whatever case the formatter gives.
  const std::u16string upper = FormatMathMessage(u"%.4X", {static_cast<int64_t>(AChar)});
  std::u16string lower = upper;
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'F') c = static_cast<char16_t>(c - u'A' + u'a');
  if (const size_t at = text.find(upper); at != std::u16string::npos) text.replace(at, upper.size(), lower);
  return text;
}

int32_t SymbolItemHeight(int32_t APointSize, int32_t APixelsPerInch, bool ANAry) {
  const int32_t cell = ANAry ? GlyphCellSizeNAry(2 * APointSize, APixelsPerInch)
                             : GlyphCellSize(2 * APointSize, APixelsPerInch);
  return 2 * MulDiv(2, APixelsPerInch, 96) + cell;
}

int32_t SymbolItemTextLeft(int32_t ALeft, int32_t ARight, int32_t AMargin, int32_t AGlyphAdvance) {
  return std::min(ARight, ALeft + 2 * AMargin + std::max(0, AGlyphAdvance));
}

TSymbolItemDelegate::TSymbolItemDelegate(TEquationManager* AManager, bool ANAry, bool AAccentsMode, QObject* AParent)
    : QStyledItemDelegate(AParent), FManager(AManager), FNAry(ANAry), FAccentsMode(AAccentsMode) {}

const TGlyphInfo& TSymbolItemDelegate::GlyphOf(uint32_t AChar, int32_t AFontsizeDouble, int32_t APixelsPerInch) const {
  const uint64_t key = static_cast<uint64_t>(AChar) | static_cast<uint64_t>(AFontsizeDouble & 0xFFFF) << 32 |
                       static_cast<uint64_t>(APixelsPerInch & 0xFFFF) << 48;
  auto found = FGlyphs.find(key);
  if (found != FGlyphs.end()) return found->second;
  TGlyphInfo info;
  if (FManager) info = FManager->GetGlyphInfoByUCS4Ex({APixelsPerInch, AFontsizeDouble}, AChar);
  return FGlyphs.emplace(key, std::move(info)).first->second;
}

QSize TSymbolItemDelegate::sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const {
  QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
  const int32_t points = std::max(1, AOption.font.pointSize());
  size.setHeight(SymbolItemHeight(points, PixelsPerInchOf(AOption.widget), FNAry));
  return size;
}

void TSymbolItemDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
                                const QModelIndex& AIndex) const {
  try {
    const QRect r = AOption.rect;
    if (r.width() <= 0 || r.height() <= 0) return;
    const bool selected = (AOption.state & QStyle::State_Selected) != 0;
    const QPalette& palette = AOption.palette;
    const QColor background = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    const QColor textColor = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
    const int32_t dpi = PixelsPerInchOf(AOption.widget);
    const int32_t margin = MulDiv(8, dpi, 96);
    const int32_t baseline = r.height() - r.height() / 4;
    const QVariant code = AIndex.data(kSymbolCharRole);
    int32_t textLeft = margin;
    platform::Image image(std::min(r.width(), platform::Image::kMaxSide), std::min(r.height(), platform::Image::kMaxSide));
    image.Fill(ToColorRef(background));
    if (code.isValid() && FManager) {
      const int32_t fontsizeDouble = 2 * std::max(1, AOption.font.pointSize());
      const TMathSizeContext base{dpi, fontsizeDouble};
      const TGlyphInfo& gi = GlyphOf(code.toUInt(), fontsizeDouble, dpi);
      int32_t y = baseline;
      if (FAccentsMode) {
        if (gi.BlackboxRect.Bottom - gi.NextBaselinePoint.Y < 0) y += FManager->GetAxisHeight(base);
        else if (gi.NextBaselinePoint.Y - gi.BlackboxRect.Top < 0) y -= FManager->GetAxisHeight(base);
      }
      std::unique_ptr<platform::DeviceContext> dc = image.CreateContext();
      dc->SetTextColor(ToColorRef(textColor));
      FManager->DrawGlyphInfoEx(dc.get(), base, margin, y, {0, 0, image.Width(), image.Height()}, gi);
      dc.reset();
      textLeft = SymbolItemTextLeft(0, r.width(), margin, gi.NextBaselinePoint.X - gi.BaselinePoint.X);
    }
    image.MarkDirty();
    const QImage view(image.Data(), image.Width(), image.Height(), image.Stride(), QImage::Format_ARGB32_Premultiplied);
    APainter->drawImage(r.topLeft(), view);
    APainter->save();
    APainter->setPen(textColor);
    APainter->setFont(AOption.font);
    const QFontMetrics metrics(AOption.font);
    APainter->drawText(QPoint(r.left() + textLeft, r.top() + baseline - metrics.descent() / 2),
                       AIndex.data(Qt::DisplayRole).toString());
    if (AOption.state & QStyle::State_HasFocus) {
      APainter->setPen(QPen(textColor, 1, Qt::DotLine));
      APainter->drawRect(r.adjusted(1, 1, -2, -2));
    }
    APainter->restore();
  } catch (...) {
    // Painting never throws out of the view; the item stays as the style drew it.
  }
}

}  // namespace formulant
