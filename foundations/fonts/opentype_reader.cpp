/*
 * Decodes the value records, device tables and coverage tables that the table readers reach by
 * offset. Parsed subtables are cached by position for the life of the reader, null results
 * included, while coverage glyphs are also charged to a budget held outside the reader. A subtable
 * that raises is not cached.
 */
#include "foundations/fonts/opentype_reader.h"

namespace formulant {

TMathValue TOpenTypeReader::ReadValue(size_t pos, size_t tableStart) {
  int16_t value = I16(pos);
  size_t device = Offset16(tableStart, pos + 2);
  return TMathValue(FOwner, value, device ? ReadDevice(device) : nullptr);
}

std::shared_ptr<const TCorrectionTable> TOpenTypeReader::ReadDevice(size_t pos) {
  auto cached = FDevices.find(pos);
  if (cached != FDevices.end()) return cached->second;
  uint16_t startSize = U16(pos);
  uint16_t endSize = U16(pos + 2);
  uint16_t format = U16(pos + 4);
  std::shared_ptr<const TCorrectionTable> result;
  if (format >= 1 && format <= 3 && endSize >= startSize) {
    const int bits = 1 << format;  // 2, 4 or 8 bits per size
    const size_t count = static_cast<size_t>(endSize - startSize) + 1;
    // Rounds up to whole 16-bit words: 9 sizes of 2 bits take 18 bits, so 2 words.
    const size_t words = (count * bits + 15) / 16;
    Require(pos + 6, words * 2);
    auto table = std::make_shared<TCorrectionTable>();
    const int perWord = 16 / bits;
    const uint16_t mask = static_cast<uint16_t>((1u << bits) - 1);
    for (size_t i = 0; i < count; ++i) {
      uint16_t word = U16(pos + 6 + (i / perWord) * 2);
      // The first size sits in the highest bits of a word. With 4 bits per size, i = 5 reads the
      // second word with a shift of 8.
      int shift = 16 - bits * static_cast<int>(i % perWord + 1);
      int raw = (word >> shift) & mask;
      // Sign-extends the field: with 4 bits, 13 becomes -3 and 7 stays 7.
      int delta = raw >= (1 << (bits - 1)) ? raw - (1 << bits) : raw;
      if (delta != 0) (*table)[static_cast<uint16_t>(startSize + i)] = static_cast<int16_t>(delta);
    }
    if (!table->empty()) result = std::move(table);
  }
  FDevices.emplace(pos, result);
  return result;
}

std::shared_ptr<const TGlyphList> TOpenTypeReader::ReadCoverage(size_t pos) {
  auto cached = FCoverages.find(pos);
  if (cached != FCoverages.end()) return cached->second;
  uint16_t format = U16(pos);
  std::shared_ptr<TGlyphList> glyphs;
  // Called before the glyphs are stored, so a few bytes of wide, overlapping ranges cannot expand
  // without limit.
  auto spend = [this](size_t n) {
    if (n > *FBudget) throw EFontTableDamaged();
    *FBudget -= n;
  };
  if (format == 1) {
    uint16_t count = U16(pos + 2);
    Require(pos + 4, size_t{count} * 2);
    spend(count);
    glyphs = std::make_shared<TGlyphList>();
    glyphs->reserve(count);
    for (size_t i = 0; i < count; ++i) glyphs->push_back(U16(pos + 4 + i * 2));
  } else if (format == 2) {
    uint16_t count = U16(pos + 2);
    Require(pos + 4, size_t{count} * 6);
    glyphs = std::make_shared<TGlyphList>();
    for (size_t i = 0; i < count; ++i) {
      size_t rec = pos + 4 + i * 6;
      uint16_t first = U16(rec);
      uint16_t last = U16(rec + 2);
      if (last < first) throw EFontTableDamaged();
      spend(static_cast<size_t>(last - first) + 1);
      // The counter is wider than a glyph index because a 16-bit one would wrap after 0xFFFF and
      // never end the loop.
      for (uint32_t g = first; g <= last; ++g) glyphs->push_back(static_cast<uint16_t>(g));
    }
  }
  FCoverages.emplace(pos, glyphs);
  return glyphs;
}

}  // namespace formulant
