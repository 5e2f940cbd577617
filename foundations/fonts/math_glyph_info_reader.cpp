// MathGlyphInfo: italic corrections, top-accent attachments and extended shapes; the kerning
// is read by its own reader.
#include "foundations/fonts/math_table_readers.h"

namespace formulant {

namespace {

// MathItalicsCorrectionInfo and MathTopAccentAttachment share one layout: a coverage, a
// count and one value record per covered glyph.
void ReadGlyphValues(TOpenTypeReader& reader, size_t pos, TGlyphValues& values) {
  size_t coveragePos = reader.Offset16(pos, pos);
  uint16_t count = reader.U16(pos + 2);
  reader.Require(pos + 4, size_t{count} * 4);
  if (!coveragePos) return;
  auto glyphs = reader.ReadCoverage(coveragePos);
  if (!glyphs) return;
  const size_t n = std::min(glyphs->size(), size_t{count});
  for (size_t i = 0; i < n; ++i) {
    values.emplace((*glyphs)[i], reader.ReadValue(pos + 4 + i * 4, pos));
  }
}

}  // namespace

void ReadMathGlyphInfo(TOpenTypeReader& reader, size_t pos, TMathGlyphsInfo& glyphInfo) {
  reader.Require(pos, 8);
  if (size_t p = reader.Offset16(pos, pos)) ReadGlyphValues(reader, p, glyphInfo.ItalicCorrection().ItalicCorrections());
  if (size_t p = reader.Offset16(pos, pos + 2)) ReadGlyphValues(reader, p, glyphInfo.TopAccent().TopAccentAttachment());
  if (size_t p = reader.Offset16(pos, pos + 4)) {
    if (auto glyphs = reader.ReadCoverage(p)) {
      for (uint16_t g : *glyphs) glyphInfo.AddExtendedShape(g);
    }
  }
  if (size_t p = reader.Offset16(pos, pos + 6)) ReadMathKernInfo(reader, p, glyphInfo.KernInfo());
}

}  // namespace formulant
