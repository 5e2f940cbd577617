/*
 * Finds measured glyphs by integer key, probing linearly through a power-of-two slot table whose
 * slots index a separate glyph vector. KeyOf gives 0 for what the table cannot hold, and Find and
 * Add both ignore that key, so callers need no check of their own. Add empties a full cache and
 * grows a half-full table before it probes, so SlotOf meets an empty slot and its loop ends.
 */
#include "foundations/fonts/glyph_code_cache.h"

namespace formulant {

uint64_t TGlyphCodeCache::KeyOf(uint32_t AChar, int32_t AFontKey, int32_t ALevel, bool AShapeDtls, bool AMathData) {
  const bool scalar = AChar <= 0x10FFFF && (AChar < 0xD800 || AChar > 0xDFFF);
  if (!scalar || ALevel < 0 || ALevel > 2 || AFontKey > 0 || AFontKey < -0x7FFFFFFF) return 0;
  // Bits 0-20 the code point, 21-22 the level, 23 dotless, 24 MATH data, 25 always set (no
  // key is 0), 32-62 the font record's height.
  return uint64_t{AChar} | uint64_t(ALevel) << 21 | uint64_t{AShapeDtls} << 23 | uint64_t{AMathData} << 24 |
         uint64_t{1} << 25 | uint64_t(static_cast<uint32_t>(-AFontKey)) << 32;
}

size_t TGlyphCodeCache::SlotOf(uint64_t AKey) const {
  const size_t mask = FSlots.size() - 1;
  uint64_t h = AKey * 0x9E3779B97F4A7C15ULL;
  // The mask keeps only the low bits, so the high half of the product is folded into them first.
  size_t slot = static_cast<size_t>(h ^ (h >> 32)) & mask;
  while (FSlots[slot].Key != 0 && FSlots[slot].Key != AKey) slot = (slot + 1) & mask;
  return slot;
}

const TGlyphInfo* TGlyphCodeCache::Find(uint64_t AKey) const {
  if (AKey == 0 || FSlots.empty()) return nullptr;
  const TSlot& slot = FSlots[SlotOf(AKey)];
  return slot.Key == AKey ? &FGlyphs[slot.Index] : nullptr;
}

void TGlyphCodeCache::Add(uint64_t AKey, const TGlyphInfo& AInfo) {
  if (AKey == 0) return;
  if (FGlyphs.size() >= kMaxGlyphs) Clear();
  if (2 * (FGlyphs.size() + 1) > FSlots.size()) Grow();
  TSlot& slot = FSlots[SlotOf(AKey)];
  if (slot.Key == AKey) return;
  slot = {AKey, static_cast<uint32_t>(FGlyphs.size())};
  FGlyphs.push_back(AInfo);
}

void TGlyphCodeCache::Grow() {
  std::vector<TSlot> old = std::move(FSlots);
  FSlots.assign(old.empty() ? 64 : 2 * old.size(), TSlot{});
  // A key's slot depends on the table size, so stored keys are probed anew; their glyph indices
  // stay valid.
  for (const TSlot& slot : old)
    if (slot.Key != 0) FSlots[SlotOf(slot.Key)] = slot;
}

void TGlyphCodeCache::Clear() {
  FSlots.clear();
  FGlyphs.clear();
}

}  // namespace formulant
