/*
 * Checks the packed keys and the bounded table that remember measured glyphs. A key is built from
 * character, font key, level and two flags; the first test requires accepted combinations to give
 * distinct non-zero keys and refused ones to give 0. The second test runs one cache through its
 * whole life, so its steps depend on order: empty, grown, full, restarted by one more glyph,
 * cleared.
 */
#include "foundations/fonts/glyph_code_cache.h"

#include <gtest/gtest.h>

#include <set>

namespace formulant {
namespace {

// A record told apart by its glyph id and advance.
TGlyphInfo Record(uint16_t AGlyph) {
  TGlyphInfo info;
  info.Status = TGlyphStatus::gsOK;
  info.GlyphID = AGlyph;
  // The advance is derived from the id, so a lookup that mixed up two records would show in either
  // field: glyph 1000 has advance 3000.
  info.piAdvance = AGlyph * 3;
  return info;
}

TEST(GlyphCodeCache, KeysTellEveryWishApart) {
  struct TCase {
    uint32_t Char;
    int32_t FontKey;
    int32_t Level;
    bool Dtls;
    bool MathData;
  };
  const TCase cases[] = {
      {'x', -16, 0, false, true},        {'x', -16, 0, false, false}, {'x', -16, 0, true, true},
      {'x', -16, 1, false, true},        {'x', -16, 2, false, true},  {'x', -17, 0, false, true},
      {'y', -16, 0, false, true},        {0, -16, 0, false, true},    {0x10FFFF, -16, 0, false, true},
      {'x', 0, 0, false, true},          {'x', -10000, 2, true, true}, {'x', -0x7FFFFFFF, 0, false, false},
      {0x1D453, -16, 0, false, true},    {0xD7FF, -16, 0, false, true}, {0xE000, -16, 0, false, true},
  };
  std::set<uint64_t> keys;
  for (const TCase& c : cases) {
    const uint64_t key = TGlyphCodeCache::KeyOf(c.Char, c.FontKey, c.Level, c.Dtls, c.MathData);
    // Zero is the answer for "no key", so even character 0 must give something else; insert
    // reports false when an earlier case already had the same key.
    EXPECT_NE(key, 0u) << c.Char << " " << c.FontKey << " " << c.Level;
    EXPECT_TRUE(keys.insert(key).second) << c.Char << " " << c.FontKey << " " << c.Level;
  }
  // What the table does not hold has no key.
  const TCase none[] = {
      {0xD800, -16, 0, false, true}, {0xDFFF, -16, 0, false, true}, {0x110000, -16, 0, false, true},
      {0xFFFFFFFF, -16, 0, false, true}, {'x', -16, 3, false, true}, {'x', -16, -1, false, true},
      {'x', 1, 0, false, true}, {'x', INT32_MIN, 0, false, true},
  };
  // The refusals begin right past accepted values above: 0xD800 after 0xD7FF, level 3 after 2,
  // font key 1 after 0, INT32_MIN after -0x7FFFFFFF.
  for (const TCase& c : none)
    EXPECT_EQ(TGlyphCodeCache::KeyOf(c.Char, c.FontKey, c.Level, c.Dtls, c.MathData), 0u) << c.Char;
}

TEST(GlyphCodeCache, FindsWhatWasAddedThroughGrowthAndStartsAfreshWhenFull) {
  TGlyphCodeCache cache;
  auto key = [](uint32_t AChar) { return TGlyphCodeCache::KeyOf(AChar, -16, 0, false, true); };
  EXPECT_EQ(cache.Find(key('a')), nullptr);
  EXPECT_EQ(cache.Find(0), nullptr);
  cache.Add(0, Record(1));  // no key: nothing stored
  EXPECT_EQ(cache.Count(), 0u);

  // Many more than the first table holds, every one found with its own record.
  const uint32_t n = 1000;
  // Ids start at 1, so no stored record has glyph 0.
  for (uint32_t c = 0; c < n; ++c) cache.Add(key(0x4E00 + c), Record(static_cast<uint16_t>(c + 1)));
  EXPECT_EQ(cache.Count(), n);
  for (uint32_t c = 0; c < n; ++c) {
    const TGlyphInfo* found = cache.Find(key(0x4E00 + c));
    ASSERT_NE(found, nullptr) << c;
    EXPECT_EQ(found->GlyphID, c + 1);
    EXPECT_EQ(found->piAdvance, 3 * static_cast<int32_t>(c + 1));
  }
  EXPECT_EQ(cache.Find(key(0x4E00 + n)), nullptr);
  // A key stored again keeps its first record.
  cache.Add(key(0x4E00), Record(999));
  EXPECT_EQ(cache.Find(key(0x4E00))->GlyphID, 1);
  EXPECT_EQ(cache.Count(), n);

  // Full, the table forgets everything before it takes the next glyph.
  for (uint32_t c = n; c < TGlyphCodeCache::kMaxGlyphs; ++c) cache.Add(key(0x4E00 + c), Record(7));
  EXPECT_EQ(cache.Count(), TGlyphCodeCache::kMaxGlyphs);
  cache.Add(key('a'), Record(42));
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.Find(key(0x4E00)), nullptr);
  ASSERT_NE(cache.Find(key('a')), nullptr);
  EXPECT_EQ(cache.Find(key('a'))->GlyphID, 42);

  cache.Clear();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Find(key('a')), nullptr);
}

}  // namespace
}  // namespace formulant
