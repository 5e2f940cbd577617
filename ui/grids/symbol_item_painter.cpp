/*
 * Measures and draws list items made of a glyph and its code. A view calls sizeHint and paint;
 * paint copies the style option into a TSymbolItemView and passes it to PaintItem, which needs no
 * view or model index. PaintItem renders background and glyph into a Cairo image at device
 * resolution, shows that image, then writes the text over it with the QPainter. GlyphOf measures
 * glyphs on first use and keeps them in FGlyphs, which is mutable because the painting methods are
 * const.
 */
#include "ui/grids/symbol_item_painter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundations/fonts/equation_manager.h"
#include "foundations/text/math_error.h"
#include "foundations/units/math_round.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/grids/grid_metrics.h"
#include "view/cairo_canvas.h"

namespace formulant {

namespace {

constexpr TMathStringId kCodePointPattern = kStrU;

// Without a widget, or with a resolution that is not positive, 96 is used, at which the MulDiv(n,
// dpi, 96) margins are exactly n pixels.
int32_t PixelsPerInchOf(const QWidget* AWidget) {
  const int dpi = AWidget ? AWidget->logicalDpiY() : 96;
  return dpi > 0 ? dpi : 96;
}

}  // namespace

std::u16string CodePointItemText(uint32_t AChar) {
  std::u16string text;
  try {
    text = FormatMathString(kCodePointPattern, {static_cast<int64_t>(AChar)});
  } catch (const EMathException&) {
  }
  // Reached with an empty text both when the string table's pattern is empty and when formatting
  // it threw an EMathException.
  if (text.empty()) text = FormatMathMessage(u"U+%.4x", {static_cast<int64_t>(AChar)});
  // The code is written in lower-case digits whatever case the formatter gives.
  const std::u16string upper = FormatMathMessage(u"%.4X", {static_cast<int64_t>(AChar)});
  std::u16string lower = upper;
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'F') c = static_cast<char16_t>(c - u'A' + u'a');
  // Replaces just the digits, so the rest of the pattern keeps its case: "U+2AFC" becomes
  // "U+2afc". When the formatter already wrote lower-case letters, the search finds nothing and
  // the text stays.
  if (const size_t at = text.find(upper); at != std::u16string::npos) text.replace(at, upper.size(), lower);
  return text;
}

// The cell functions take half points, hence the doubling. The cell gets two pixels above and
// below at 96 per inch; at 144 that is MulDiv(2, 144, 96) = 3, so 6 pixels plus the cell.
int32_t SymbolItemHeight(int32_t APointSize, int32_t APixelsPerInch, bool ANAry) {
  const int32_t cell = ANAry ? GlyphCellSizeNAry(2 * APointSize, APixelsPerInch)
                             : GlyphCellSize(2 * APointSize, APixelsPerInch);
  return 2 * MulDiv(2, APixelsPerInch, 96) + cell;
}

// With an item from 0 to 100, a margin of 8 and an advance of 20 the text starts at 36. A negative
// advance counts as 0 and gives 16; an advance of 200 stops at 100.
int32_t SymbolItemTextLeft(int32_t ALeft, int32_t ARight, int32_t AMargin, int32_t AGlyphAdvance) {
  return std::min(ARight, ALeft + 2 * AMargin + std::max(0, AGlyphAdvance));
}

// Uses the cell size instead of the advance of a particular glyph, so room can be reserved before
// a glyph is measured.
int32_t SymbolItemGlyphSpace(int32_t AFontsizeDouble, int32_t APixelsPerInch, bool ANAry) {
  const int32_t cell = ANAry ? GlyphCellSizeNAry(AFontsizeDouble, APixelsPerInch)
                             : GlyphCellSize(AFontsizeDouble, APixelsPerInch);
  return 2 * MulDiv(8, APixelsPerInch, 96) + cell;
}

// Qt reports -1 for whichever of the two sizes the font was not given in. A font of 10.5 points
// gives 21; one of 16 pixels at 96 per inch gives 32 * 72 / 96 = 24, that is 12 points. With
// neither size the result is 9 points.
int32_t FontsizeDoubleOf(const QFont& AFont, int32_t APixelsPerInch) {
  if (AFont.pointSizeF() > 0) return std::max(1, static_cast<int32_t>(std::lround(2 * AFont.pointSizeF())));
  if (AFont.pixelSize() > 0) return std::max(1, MulDiv(2 * AFont.pixelSize(), 72, std::max(1, APixelsPerInch)));
  return 18;
}

TSymbolItemDelegate::TSymbolItemDelegate(TEquationManager* AManager, bool ANAry, bool AAccentsMode, QObject* AParent)
    : QStyledItemDelegate(AParent), FManager(AManager), FNAry(ANAry), FAccentsMode(AAccentsMode) {}

// The key holds the code point in the low 32 bits, the size in the next 16 and the resolution in
// the top 16, so both numbers must fit 16 bits to stay distinct. The returned reference survives
// later insertions, because an unordered_map does not move its elements when it grows. Without a
// manager an empty glyph is stored and returned.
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
  const int32_t dpi = PixelsPerInchOf(AOption.widget);
  const int32_t fontsizeDouble = FontsizeDoubleOf(AOption.font, dpi);
  const int32_t margin = MulDiv(8, dpi, 96);
  // Matches PaintItem, where the text of an item without a code point starts one margin from the
  // left.
  const int32_t lead = AIndex.data(kSymbolCharRole).isValid() ? SymbolItemGlyphSpace(fontsizeDouble, dpi, FNAry) : margin;
  const QFontMetrics metrics(AOption.font);
  size.setWidth(lead + metrics.horizontalAdvance(AIndex.data(Qt::DisplayRole).toString()) + margin);
  size.setHeight(SymbolItemHeight(fontsizeDouble / 2, dpi, FNAry));
  return size;
}

void TSymbolItemDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
                                const QModelIndex& AIndex) const {
  if (!APainter) return;
  TSymbolItemView item;
  item.Rect = AOption.rect;
  item.Text = AIndex.data(Qt::DisplayRole).toString();
  const QVariant code = AIndex.data(kSymbolCharRole);
  // Char stays unset for an item without the role, which is how PaintItem tells a text-only item
  // from one with a glyph.
  if (code.isValid()) item.Char = code.toUInt();
  item.Selected = (AOption.state & QStyle::State_Selected) != 0;
  item.Focused = (AOption.state & QStyle::State_HasFocus) != 0;
  item.Enabled = (AOption.state & QStyle::State_Enabled) != 0;
  item.Font = AOption.font;
  item.Palette = AOption.palette;
  item.PixelsPerInch = PixelsPerInchOf(AOption.widget);
  item.DevicePixelRatio = APainter->device() ? APainter->device()->devicePixelRatioF() : 1.0;
  PaintItem(*APainter, item);
}

void TSymbolItemDelegate::PaintItem(QPainter& APainter, const TSymbolItemView& AItem) const {
  try {
    const QRect r = AItem.Rect;
    if (r.width() <= 0 || r.height() <= 0) return;
    TCairoCanvas canvas;
    canvas.Prepare(r.size(), AItem.DevicePixelRatio);
    const qreal ratio = canvas.Ratio();
    // The ratio comes from the canvas that holds the image, so glyph and text use the same scale.
    // At 96 per inch and a ratio of 1.5 the resolution is 144 and the margin 12 device pixels,
    // which is 8 logical ones.
    const int32_t resolution = std::max(1, static_cast<int32_t>(std::lround(AItem.PixelsPerInch * ratio)));
    const int width = canvas.Image()->Width();
    const int height = canvas.Image()->Height();
    const QPalette::ColorGroup group = AItem.Enabled ? QPalette::Active : QPalette::Disabled;
    const QColor background = AItem.Palette.color(group, AItem.Selected ? QPalette::Highlight : QPalette::Base);
    const QColor textColor = AItem.Palette.color(group, AItem.Selected ? QPalette::HighlightedText : QPalette::Text);
    // Everything below is in device pixels of the image until the text is placed.
    const int32_t margin = MulDiv(8, resolution, 96);
    const int32_t baseline = SymbolItemBaseline(0, height);
    int32_t textLeft = margin;
    canvas.Fill(ColorOfQt(background));
    if (AItem.Char && FManager) {
      // Converted at the logical resolution, since a font's pixel size is in logical pixels. At
      // the device resolution a 16-pixel font on a screen of ratio 2 would come out at half its
      // size.
      const int32_t fontsizeDouble = FontsizeDoubleOf(AItem.Font, AItem.PixelsPerInch);
      const TMathSizeContext base{resolution, fontsizeDouble};
      const TGlyphInfo& gi = GlyphOf(*AItem.Char, fontsizeDouble, resolution);
      int32_t y = baseline;
      if (FAccentsMode) {
        // A mark wholly above its base line comes down, one wholly below goes up: either way
        // it lands near the middle of the item.
        if (gi.BlackboxRect.Bottom - gi.NextBaselinePoint.Y < 0) y += FManager->GetAxisHeight(base);
        else if (gi.NextBaselinePoint.Y - gi.BlackboxRect.Top < 0) y -= FManager->GetAxisHeight(base);
      }
      // Drawn at the device resolution itself, so the context keeps the identity transform.
      std::unique_ptr<platform::DeviceContext> dc = canvas.Image()->CreateContext();
      dc->SetTextColor(ColorOfQt(textColor));
      FManager->DrawGlyphInfoEx(dc.get(), base, margin, y, {0, 0, width, height}, gi);
      // The context is released before canvas.Show reads the image it draws into.
      dc.reset();
      textLeft = SymbolItemTextLeft(0, width, margin, gi.NextBaselinePoint.X - gi.BaselinePoint.X);
    }
    APainter.save();
    APainter.setClipRect(r);
    canvas.Show(APainter, r.topLeft());
    APainter.setPen(textColor);
    APainter.setFont(AItem.Font);
    // The offsets were computed in device pixels, while the painter works in logical ones, hence
    // the division by the ratio.
    APainter.drawText(QPointF(r.left() + textLeft / ratio, r.top() + baseline / ratio), AItem.Text);
    if (AItem.Focused) {
      APainter.setPen(QPen(textColor, 0, Qt::DotLine));
      // drawRect puts its right and bottom lines one pixel beyond the rectangle's own last pixel,
      // hence -2. In an item 20 pixels wide, covering 0 to 19, the frame's sides fall on 1 and 18.
      APainter.drawRect(r.adjusted(1, 1, -2, -2));
    }
    APainter.restore();
  } catch (...) {
    // Painting never throws out of the view; the item stays as the style drew it.
  }
}

}  // namespace formulant
