#include "platform/shaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "platform/device_context.h"
#include "platform/font_library.h"
#include "platform/image.h"

namespace formulant::platform {
namespace {

// Latin Modern Math as fontTools reads it (tests/data/latinmodern-math.mathdump and its
// hmtx): 1000 units per em; "x" is glyph 89 (advance 528, left bearing 12), "a" 66 (500),
// "b" 67 (556), U+0301 glyph 1798 with advance 0. It has no Hebrew, no U+2045 and nothing
// at the unassigned U+0378; DejaVu Sans (fonts-dejavu-core) has Hebrew and U+2045.

constexpr uint32_t Tag(const char (&t)[5]) {
  return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
         uint32_t(uint8_t(t[3]));
}

std::shared_ptr<FontFace> LatinModern() {
  auto face = FontLibrary::Instance().OpenFamily("Latin Modern Math");
  EXPECT_NE(face, nullptr) << "Latin Modern Math must be installed (fonts-lmodern)";
  return face;
}

struct ExpectedRun {
  int32_t start;
  int32_t length;
  uint32_t script;
  bool fallback;
};

std::vector<ExpectedRun> Runs(std::u16string_view text, const FontFace* font) {
  std::vector<ScriptItem> items;
  EXPECT_EQ(ItemizeText(text, font, 100, items), kTextOk);
  std::vector<ExpectedRun> runs;
  for (const ScriptItem& i : items) runs.push_back({i.Start, i.Length, i.Analysis.Script, i.Analysis.Font != 0});
  return runs;
}

bool operator==(const ExpectedRun& a, const ExpectedRun& b) {
  return a.start == b.start && a.length == b.length && a.script == b.script && a.fallback == b.fallback;
}

void PrintTo(const ExpectedRun& r, std::ostream* os) {
  *os << "{" << r.start << "+" << r.length << " " << char(r.script >> 24) << char(r.script >> 16)
      << char(r.script >> 8) << char(r.script) << (r.fallback ? " fallback" : "") << "}";
}

// ---- itemizing ---------------------------------------------------------------------

TEST(Itemize, RunsFollowScriptsAndWeakCharactersJoinANeighbour) {
  auto lm = LatinModern();
  ASSERT_NE(lm, nullptr);
  const uint32_t latn = Tag("Latn"), grek = Tag("Grek"), zyyy = Tag("Zyyy");
  struct Case {
    std::u16string text;
    std::vector<ExpectedRun> runs;
  } cases[] = {
      {u"x", {{0, 1, latn, false}}},
      {u"x+y=2", {{0, 5, latn, false}}},
      {u"x\u03b1", {{0, 1, latn, false}, {1, 1, grek, false}}},
      {u"ab \u03b1\u03b2", {{0, 3, latn, false}, {3, 2, grek, false}}},  // the space stays with "ab"
      {u"(\u03b1)", {{0, 3, grek, false}}},                             // a leading bracket joins the run after it
      {u"1+2", {{0, 3, zyyy, false}}},                                  // no script at all
      {u"x\u0301", {{0, 2, latn, false}}},                              // a mark joins its base
      {u"\U0001D465\u03b1", {{0, 3, grek, false}}},                     // math italic x (two units) is common
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Runs(c.text, lm.get()), c.runs) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(Itemize, CharactersTheFontLacksGetAFallbackRun) {
  auto lm = LatinModern();
  ASSERT_NE(lm, nullptr);
  std::vector<ScriptItem> items;
  ASSERT_EQ(ItemizeText(u"x\u2045y", lm.get(), 10, items), kTextOk);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Analysis.Font, 0);
  EXPECT_NE(items[1].Analysis.Font, 0);
  EXPECT_EQ(items[2].Analysis.Font, 0);
  auto face = FallbackFace(items[1].Analysis.Font);
  ASSERT_NE(face, nullptr);
  EXPECT_NE(face->GlyphIndex(0x2045), 0u);

  // Hebrew is written right to left, in a font that has it.
  ASSERT_EQ(ItemizeText(u"\u05d0\u05d1", lm.get(), 10, items), kTextOk);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].Analysis.RightToLeft);
  EXPECT_EQ(items[0].Analysis.Script, Tag("Hebr"));
  ASSERT_NE(FallbackFace(items[0].Analysis.Font), nullptr);
  EXPECT_NE(FallbackFace(items[0].Analysis.Font)->GlyphIndex(0x05d0), 0u);

  // A character no installed font has stays in the requested font; without a font there
  // are no font runs at all.
  ASSERT_EQ(ItemizeText(u"\u0378", lm.get(), 10, items), kTextOk);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Analysis.Font, 0);
  ASSERT_EQ(ItemizeText(u"x\u2045y", nullptr, 10, items), kTextOk);
  EXPECT_EQ(items.size(), 1u);
  EXPECT_EQ(FallbackFace(0), nullptr);
  EXPECT_EQ(FallbackFace(60000), nullptr);

  // The library's answer for single code points.
  auto& library = FontLibrary::Instance();
  auto hebrew = library.FaceForCodePoint(0x05d0);
  ASSERT_NE(hebrew, nullptr);
  EXPECT_NE(hebrew->GlyphIndex(0x05d0), 0u);
  EXPECT_EQ(library.FaceForCodePoint(0x05d0), hebrew);  // shared and remembered
  EXPECT_EQ(library.FaceForCodePoint(0x0378), nullptr);
  EXPECT_EQ(library.FaceForCodePoint(0xD800), nullptr);
  EXPECT_EQ(library.FaceForCodePoint(0x110000), nullptr);
}

TEST(Itemize, EmptyTextsTooManyRunsAndLoneSurrogates) {
  auto lm = LatinModern();
  ASSERT_NE(lm, nullptr);
  std::vector<ScriptItem> items{ScriptItem{}};
  EXPECT_EQ(ItemizeText(u"", lm.get(), 10, items), kTextErrorEmpty);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(ItemizeText(u"x\u03b1x", lm.get(), 2, items), kTextErrorTooManyItems);
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(ItemizeText(u"x\u03b1x", lm.get(), 3, items), kTextOk);

  // Lone surrogates read as U+FFFD: they neither crash nor vanish.
  const std::u16string texts[] = {std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00)),
                                  u"x" + std::u16string(1, char16_t(0xDBFF)),
                                  std::u16string{char16_t(0xDC00), char16_t(0xD800)}};
  for (const std::u16string& t : texts) {
    ASSERT_EQ(ItemizeText(t, lm.get(), 10, items), kTextOk);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().Start + items.back().Length, static_cast<int32_t>(t.size()));
  }
}

// ---- shaping and placing -------------------------------------------------------------

class Shaping : public ::testing::Test {
 protected:
  void SetUp() override {
    face = LatinModern();
    ASSERT_NE(face, nullptr);
    font = std::make_unique<ShapingFont>(face, 16);
  }
  ScriptAnalysis Analysis(std::u16string_view text) {
    std::vector<ScriptItem> items;
    EXPECT_EQ(ItemizeText(text, face.get(), 10, items), kTextOk);
    return items.empty() ? ScriptAnalysis{} : items[0].Analysis;
  }

  std::shared_ptr<FontFace> face;
  std::unique_ptr<ShapingFont> font;
  std::vector<uint16_t> glyphs;
  std::vector<GlyphAttributes> attrs;
};

TEST_F(Shaping, GlyphIdsAdvancesAndWidthsOfARun) {
  ASSERT_EQ(font->Shape(u"xab", Analysis(u"xab"), glyphs, attrs), kTextOk);
  ASSERT_EQ(glyphs, (std::vector<uint16_t>{89, 66, 67}));
  int32_t advances[3];
  GlyphOffset offsets[3];
  ABCWidths abc;
  ASSERT_EQ(font->Place(Analysis(u"x"), glyphs.data(), attrs.data(), 3, advances, offsets, abc), kTextOk);
  // 528, 500 and 556 units at 16 pixels per em: 8.448, 8, 8.896.
  EXPECT_EQ(advances[0], 8);
  EXPECT_EQ(advances[1], 8);
  EXPECT_EQ(advances[2], 9);
  for (const GlyphOffset& o : offsets) EXPECT_EQ(o, GlyphOffset{});
  GlyphMetrics x, b;
  ASSERT_TRUE(face->GetGlyphMetrics(89, 16, x));
  ASSERT_TRUE(face->GetGlyphMetrics(67, 16, b));
  EXPECT_EQ(abc.A, x.OriginX);
  EXPECT_EQ(abc.C, advances[2] - b.OriginX - b.BlackBoxX);
  EXPECT_EQ(abc.A + abc.B + abc.C, 8 + 8 + 9);

  // Twice the size, about twice the advance.
  ShapingFont big(face, 32);
  ASSERT_EQ(big.Place({}, glyphs.data(), attrs.data(), 1, advances, offsets, abc), kTextOk);
  EXPECT_EQ(advances[0], 17);  // 16.896
}

TEST_F(Shaping, MarksHaveNoWidthAndMissingCharactersAreReported) {
  ASSERT_EQ(font->Shape(u"x\u0301", Analysis(u"x"), glyphs, attrs), kTextOk);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[1], 1798);
  EXPECT_FALSE(attrs[0].ZeroWidth);
  EXPECT_TRUE(attrs[1].ZeroWidth);
  int32_t advances[2];
  GlyphOffset offsets[2];
  ABCWidths abc;
  ASSERT_EQ(font->Place({}, glyphs.data(), attrs.data(), 2, advances, offsets, abc), kTextOk);
  EXPECT_EQ(advances[1], 0);

  // Control characters take no room and are no missing characters.
  ASSERT_EQ(font->Shape(u"x\ty\n", Analysis(u"x"), glyphs, attrs), kTextOk);
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_TRUE(attrs[1].ZeroWidth);
  EXPECT_TRUE(attrs[3].ZeroWidth);
  EXPECT_FALSE(attrs[2].ZeroWidth);
  int32_t four[4];
  GlyphOffset fourOffsets[4];
  ASSERT_EQ(font->Place({}, glyphs.data(), attrs.data(), 4, four, fourOffsets, abc), kTextOk);
  EXPECT_EQ(four[1], 0);
  EXPECT_EQ(four[3], 0);

  EXPECT_EQ(font->Shape(u"x\u0378", Analysis(u"x"), glyphs, attrs), kTextErrorNotInFont);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[1], 0);
  ScriptAnalysis plain = Analysis(u"x");
  plain.ClearScript();
  EXPECT_EQ(font->Shape(u"\u0378", plain, glyphs, attrs), kTextErrorNotInFont);
  EXPECT_EQ(font->Shape(u"", plain, glyphs, attrs), kTextErrorEmpty);
  ScriptAnalysis unknownFont;
  unknownFont.Font = 60000;
  EXPECT_EQ(font->Shape(u"x", unknownFont, glyphs, attrs), kTextErrorNoFont);
}

TEST_F(Shaping, BareAndSubstitutedGlyphsGetTheirOwnAdvance) {
  ASSERT_EQ(font->Shape(u"x", Analysis(u"x"), glyphs, attrs), kTextOk);
  // Glyph 66 ("a") placed with the attributes "x" was shaped with, and on its own.
  const uint16_t a = 66;
  int32_t advance = -1;
  GlyphOffset offset{5, 5};
  ABCWidths abc;
  ASSERT_EQ(font->Place({}, &a, attrs.data(), 1, &advance, &offset, abc), kTextOk);
  EXPECT_EQ(advance, 8);
  EXPECT_EQ(offset, GlyphOffset{});
  const GlyphAttributes bare;
  ASSERT_EQ(font->Place({}, &a, &bare, 1, &advance, &offset, abc), kTextOk);
  EXPECT_EQ(advance, 8);
  ASSERT_EQ(font->Place({}, &a, nullptr, 1, &advance, &offset, abc), kTextOk);
  EXPECT_EQ(advance, 8);
  const uint16_t beyond = static_cast<uint16_t>(std::min<uint32_t>(face->GlyphCount(), 0xFFFF));
  EXPECT_EQ(font->Place({}, &beyond, nullptr, 1, &advance, &offset, abc), kTextErrorNoGlyph);
  GlyphMetrics m;
  EXPECT_FALSE(font->Metrics({}, beyond, m));
}

TEST_F(Shaping, RightToLeftRunsComeOutInVisualOrder) {
  const ScriptAnalysis hebrew = Analysis(u"\u05d0\u05d1");
  ASSERT_TRUE(hebrew.RightToLeft);
  ShapingFont* run = font->ForRun(hebrew);
  ASSERT_NE(run, nullptr);
  ASSERT_NE(run, font.get());
  ASSERT_EQ(font->Shape(u"\u05d0\u05d1", hebrew, glyphs, attrs), kTextOk);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0], run->Face()->GlyphIndex(0x05d1));
  EXPECT_EQ(glyphs[1], run->Face()->GlyphIndex(0x05d0));
  EXPECT_EQ(run->PixelSize(), 16);
}

// ---- drawing -------------------------------------------------------------------------

uint8_t Alpha(uint32_t px) { return static_cast<uint8_t>(px >> 24); }

IntRect InkBox(const Image& image) {
  IntRect box{image.Width(), image.Height(), 0, 0};
  bool any = false;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (Alpha(image.Pixel(x, y)) == 0) continue;
      any = true;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  return any ? box : IntRect{};
}

// Prepared outlines are made once per glyph and found again, whatever page of glyph ids the
// glyph falls in; glyphs the face lacks, and ids no face has, have none.
TEST_F(Shaping, PreparedOutlinesAreKeptPerGlyph) {
  // Ids that share their place within a page (44, 300; 232, 1000), and both ends of a page.
  std::map<const OutlineText*, uint32_t> seen;
  for (const uint32_t glyph : {89u, 255u, 256u, 300u, 44u, 1000u, 232u}) {
    SCOPED_TRACE(glyph);
    const std::vector<PathCommand>* outline = font->GlyphOutline(glyph);
    ASSERT_NE(outline, nullptr);
    const OutlineText* prepared = font->GlyphOutlineText(glyph);
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->Empty(), outline->empty());
    EXPECT_TRUE(seen.emplace(prepared, glyph).second) << "the same as glyph " << seen[prepared];
  }
  for (const auto& [prepared, glyph] : seen) EXPECT_EQ(font->GlyphOutlineText(glyph), prepared) << glyph;
  for (const uint32_t glyph : {65535u, 65536u, 0x12345678u}) {
    EXPECT_EQ(font->GlyphOutlineText(glyph), nullptr) << glyph;
    EXPECT_EQ(font->GlyphOutlineText(glyph), nullptr) << glyph;
  }
}

TEST_F(Shaping, GlyphRunsFillTheirOutlinesInTheTextColour) {
  Image image(64, 48);
  auto dc = image.CreateContext();
  dc->SetTextColor(0x0000FF);  // red
  GlyphMetrics x;
  ASSERT_TRUE(face->GetGlyphMetrics(89, 16, x));
  const GlyphPosition run[] = {{89, 10, 30}, {89, 30.0, 30}};
  dc->DrawGlyphRun(*font, run, 2);
  // The ink of both glyphs lies in their black boxes.
  EXPECT_EQ(InkBox(image), (IntRect{10 + x.OriginX, 30 - x.OriginY, 30 + x.OriginX + x.BlackBoxX,
                                    30 - x.OriginY + x.BlackBoxY}));
  // Every inked pixel is pure red (premultiplied: red equals alpha).
  int inked = 0;
  for (int py = 0; py < image.Height(); ++py) {
    for (int px = 0; px < image.Width(); ++px) {
      const uint32_t p = image.Pixel(px, py);
      if (Alpha(p) == 0) continue;
      ++inked;
      EXPECT_EQ(p & 0xFFFFu, 0u);
      EXPECT_EQ((p >> 16) & 0xFFu, Alpha(p));
    }
  }
  EXPECT_GT(inked, 20);

  // The same run from the face itself, and while recording, as outlines.
  Image other(64, 48);
  auto dc2 = other.CreateContext();
  dc2->DrawGlyphRun(*face, 16, run, 2);
  EXPECT_EQ(InkBox(other), InkBox(image));
  dc2->BeginPath();
  dc2->DrawGlyphRun(*font, run, 2);
  const std::u16string svg = dc2->EndPath();
  EXPECT_EQ(svg.substr(0, 1), u"M");
  EXPECT_EQ(std::count(svg.begin(), svg.end(), u'M'), 2);  // "x" is one closed figure
  EXPECT_EQ(std::count(svg.begin(), svg.end(), u'Z'), 2);
  // Each run records only its own glyphs: the run of two is its two glyphs' records in turn,
  // and a run recorded again gives the same text.
  std::u16string each[2];
  for (int i = 0; i < 2; ++i) {
    dc2->BeginPath();
    dc2->DrawGlyphRun(*font, &run[i], 1);
    each[i] = dc2->EndPath();
  }
  EXPECT_EQ(svg, each[0] + u" " + each[1]);
  dc2->BeginPath();
  dc2->DrawGlyphRun(*font, run, 2);
  EXPECT_EQ(dc2->EndPath(), svg);

  // Glyphs that cannot be placed or that the face lacks are left out; the rest draw.
  Image third(64, 48);
  auto dc3 = third.CreateContext();
  const GlyphPosition odd[] = {{89, std::numeric_limits<double>::quiet_NaN(), 30}, {65535, 20, 30}, {89, 10, 30}};
  dc3->DrawGlyphRun(*font, odd, 3);
  EXPECT_EQ(InkBox(third).left, 10 + x.OriginX);
  EXPECT_TRUE(dc3->IsValid());
}

}  // namespace
}  // namespace formulant::platform
