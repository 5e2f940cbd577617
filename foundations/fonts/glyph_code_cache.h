// The glyphs a manager measured for single code points, found by one integer key (the code
// point with the font record, script level and wishes it was measured for) in an
// open-addressed table: no text is built or hashed to find a glyph measured before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundations/fonts/glyph_info.h"

namespace formulant {

class TGlyphCodeCache {
 public:
  // The key of a code point measured for a font record (its cache key, at most 0), a script
  // level (0 to 2) and the dotless and MATH-data wishes; 0 (no key) for what the table does
  // not hold: a code point that is no Unicode scalar value, another level, a font key out
  // of range.
  static uint64_t KeyOf(uint32_t AChar, int32_t AFontKey, int32_t ALevel, bool AShapeDtls, bool AMathData);

  // The glyph stored for a key, or nullptr; the pointer holds until the next Add or Clear.
  const TGlyphInfo* Find(uint64_t AKey) const;
  // Stores a glyph for a key that is not 0 and not stored yet; a full table starts afresh.
  void Add(uint64_t AKey, const TGlyphInfo& AInfo);
  void Clear();
  size_t Count() const { return FGlyphs.size(); }

  // The most glyphs held at once.
  static constexpr size_t kMaxGlyphs = 4096;

 private:
  struct TSlot {
    uint64_t Key = 0;  // 0: empty
    uint32_t Index = 0;
  };
  size_t SlotOf(uint64_t AKey) const;
  // Twice as many slots (at least 64), the stored keys placed again.
  void Grow();

  std::vector<TSlot> FSlots;  // a power of two, at most half of them taken
  std::vector<TGlyphInfo> FGlyphs;
};

}  // namespace formulant
