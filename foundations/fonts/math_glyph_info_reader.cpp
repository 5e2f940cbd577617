// MathGlyphInfo: italic corrections, top-accent attachments and extended shapes; the kerning
// is read by its own reader.
#include "foundations/fonts/math_table_readers.h"

namespace formulant {

namespace {

// MathItalicsCorrectionInfo and MathTopAccentAttachment share one layout: a coverage, a
// count and one value record per covered glyph.
void ReadGlyphValues(TOpenTypeReader& reader, size_t pos, TGlyphValues& values) {
  reader.ForEachCoveredRecord(pos, pos, 4, [&](uint16_t AGlyph, size_t ARecord) {
    values.emplace(AGlyph, reader.ReadValue(ARecord, pos));
  });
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
