// The items of the code-point combo and list boxes: a glyph of the math font followed by its
// "U+" code, the glyph drawn through the one rendering path. Also the item height and the
// text of a code point.
#pragma once

#include <QStyledItemDelegate>

#include <cstdint>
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

// The item role that holds the code point (an item without one is drawn as text only).
inline constexpr int kSymbolCharRole = Qt::UserRole + 1;

class TSymbolItemDelegate : public QStyledItemDelegate {
 public:
  TSymbolItemDelegate(TEquationManager* AManager, bool ANAry, bool AAccentsMode, QObject* AParent);

  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

  // The glyph of a code point at the box's size, measured once.
  const TGlyphInfo& GlyphOf(uint32_t AChar, int32_t AFontsizeDouble, int32_t APixelsPerInch) const;

 private:
  TEquationManager* FManager;
  bool FNAry;
  bool FAccentsMode;
  mutable std::unordered_map<uint64_t, TGlyphInfo> FGlyphs;
};

}  // namespace formulant
