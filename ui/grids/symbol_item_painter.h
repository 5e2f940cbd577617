// The items of the code-point combo and list boxes: a glyph of the math font followed by its
// "U+" code, the glyph drawn through the one rendering path. Also the item height and the
// text of a code point.
#pragma once

#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "foundations/fonts/glyph_info.h"

namespace formulant {

class TEquationManager;

// "U+" and at least four lower-case hexadecimal digits (the string table's pattern).
std::u16string CodePointItemText(uint32_t AChar);
// The fixed item height for a box whose font has APointSize points.
int32_t SymbolItemHeight(int32_t APointSize, int32_t APixelsPerInch, bool ANAry);
// Where an item's text starts: after the glyph and a margin on each side, never past the item.
int32_t SymbolItemTextLeft(int32_t ALeft, int32_t ARight, int32_t AMargin, int32_t AGlyphAdvance);
// The room in front of an item's text: a glyph cell between two margins.
int32_t SymbolItemGlyphSpace(int32_t AFontsizeDouble, int32_t APixelsPerInch, bool ANAry);
// The size of a box font in half points (a font given in pixels is converted at the resolution).
int32_t FontsizeDoubleOf(const QFont& AFont, int32_t APixelsPerInch);
// The base line of an item: a quarter of its height above its bottom edge (Bottom exclusive).
inline int32_t SymbolItemBaseline(int32_t ATop, int32_t AHeight) { return ATop + AHeight - AHeight / 4; }

// The item role that holds the code point (an item without one is drawn as text only).
inline constexpr int kSymbolCharRole = Qt::UserRole + 1;

// One item to draw: where, what, in which state, and at which resolution. Rect is in the
// painter's (logical) pixels; the glyph is rendered at PixelsPerInch × DevicePixelRatio so
// that it stays sharp on a scaled screen.
struct TSymbolItemView {
  QRect Rect;
  QString Text;
  std::optional<uint32_t> Char;  // none: a text-only item such as "No Character"
  bool Selected = false;
  bool Focused = false;
  bool Enabled = true;
  QFont Font;
  QPalette Palette;
  int32_t PixelsPerInch = 96;
  qreal DevicePixelRatio = 1;
};

class TSymbolItemDelegate : public QStyledItemDelegate {
 public:
  TSymbolItemDelegate(TEquationManager* AManager, bool ANAry, bool AAccentsMode, QObject* AParent);

  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

  // Draws one item: the background (highlight colours when selected), the glyph at the
  // margin on the item's base line (moved by the math axis height in accent mode when it lies
  // wholly above or below the base line), the text after it on the same base line, and a
  // focus rectangle one pixel inside. Never throws.
  void PaintItem(QPainter& APainter, const TSymbolItemView& AItem) const;

  // The glyph of a code point at the box's size, measured once.
  const TGlyphInfo& GlyphOf(uint32_t AChar, int32_t AFontsizeDouble, int32_t APixelsPerInch) const;

 private:
  TEquationManager* FManager;
  bool FNAry;
  bool FAccentsMode;
  mutable std::unordered_map<uint64_t, TGlyphInfo> FGlyphs;
};

}  // namespace formulant
