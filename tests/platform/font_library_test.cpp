/*
 * Checks finding fonts by family name and reading the faces behind them, against fonts installed
 * on the machine, so a missing package shows up as failures here. A name goes through the one
 * shared library to a file path and face index, or straight to an open face, and the face then
 * yields raw tables, glyph ids, metrics and outlines. Many expected numbers belong to one packaged
 * build of Latin Modern Math and have to be taken afresh if that package changes.
 */
#include "platform/font_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "platform/font_face.h"

namespace formulant::platform {
namespace {

constexpr uint32_t kMath = MakeTableTag('M', 'A', 'T', 'H');
constexpr uint32_t kHead = MakeTableTag('h', 'e', 'a', 'd');

// Returns null when the font is missing: ASSERT macros need a void function, so this can merely
// record the failure. Callers therefore assert on the result before they use it.
std::shared_ptr<FontFace> LatinModern() {
  auto face = FontLibrary::Instance().OpenFamily("Latin Modern Math");
  EXPECT_NE(face, nullptr) << "Latin Modern Math must be installed (fonts-lmodern)";
  return face;
}

TEST(FontLibrary, FamilyMatchIsExactIgnoringCase) {
  auto& lib = FontLibrary::Instance();
  // The rows marked false are near misses as well as unknown names: a leading part of a family
  // name and a name with its spaces removed must not match. The Cambria Math row holds just on
  // machines where that font is not installed.
  struct Case {
    const char* name;
    bool found;
  } cases[] = {
      {"Latin Modern Math", true}, {"LATIN MODERN MATH", true}, {"latin modern math", true},
      {"STIX Math", true},         {"Asana Math", true},        {"LatinModernMath", false},
      {"Latin Modern", false},     {"Cambria Math", false},     {"", false},
      {"No Such Family 0815", false},
  };
  for (const Case& c : cases) {
    auto ref = lib.FindFamily(c.name);
    EXPECT_EQ(ref.has_value(), c.found) << c.name;
    if (ref) {
      // The reference carries the font's own spelling, which can differ in case from the request,
      // so a plain string comparison would fail for "LATIN MODERN MATH".
      EXPECT_TRUE(FontLibrary::SameFamily(ref->Family, c.name)) << ref->Family;
    }
  }
}

TEST(FontLibrary, OpenFacesAreSharedPerFile) {
  auto& lib = FontLibrary::Instance();
  auto a = lib.OpenFamily("Latin Modern Math");
  auto b = lib.OpenFamily("latin MODERN math");
  ASSERT_NE(a, nullptr);
  // Compares the pointers, so both spellings must lead to one face object. Both are still held
  // here; the test does not say whether a face outlives its last user.
  EXPECT_EQ(a, b);
  EXPECT_EQ(lib.OpenFamily("No Such Family 0815"), nullptr);
}

TEST(FontLibrary, FamiliesWithMathTableListEachFamilyOnce) {
  auto& lib = FontLibrary::Instance();
  const auto& families = lib.FamiliesWithMathTable();
  std::set<std::string> lower;
  for (const auto& f : families) {
    std::string l = f;
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // outside ASCII would give where char is signed.
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // Insertion fails if the lower-case form is already there, so two entries that differ in case
    // alone count as a duplicate.
    EXPECT_TRUE(lower.insert(l).second) << "listed twice: " << f;
    EXPECT_TRUE(lib.HasMathTable(f)) << f;
  }
  for (const char* expected : {"latin modern math", "tex gyre termes math", "tex gyre pagella math",
                               "tex gyre bonum math", "tex gyre schola math", "tex gyre dejavu math", "stix math",
                               "asana math", "dejavu math tex gyre"}) {
    // A set counts 0 or 1, so this checks presence; repeats were caught by the insertion above.
    EXPECT_EQ(lower.count(expected), 1u) << expected;
  }
  // DejaVu Sans Mono is installed, one file per style, and none has a MATH table.
  EXPECT_TRUE(lib.FindFamily("DejaVu Sans Mono").has_value());
  EXPECT_FALSE(lib.HasMathTable("DejaVu Sans Mono"));
  EXPECT_EQ(lower.count("dejavu sans mono"), 0u);
  // An unknown family gives the same false as a known one without the table; FindFamily tells the
  // two apart.
  EXPECT_FALSE(lib.HasMathTable("No Such Family 0815"));
}

TEST(FontLibrary, RegularFaceOfAFamily) {
  // DejaVu Sans has a file per style; the family resolves to the regular one.
  auto ref = FontLibrary::Instance().FindFamily("dejavu sans");
  ASSERT_TRUE(ref.has_value());
  EXPECT_EQ(ref->Family, "DejaVu Sans");
  auto face = FontFace::Open(ref->Path, ref->Index);
  ASSERT_NE(face, nullptr);
  auto os2 = face->LoadTable(MakeTableTag('O', 'S', '/', '2'));
  // The highest byte read below is 63, hence at least 64 bytes.
  ASSERT_GE(os2.size(), 64u);
  // Font tables are big-endian: 400 is 0x0190, stored as 0x01 then 0x90, and 256 + 144 gives 400.
  EXPECT_EQ((os2[4] << 8) | os2[5], 400);  // usWeightClass: regular
  // The 16-bit field takes bytes 62 and 63, so its lowest bit, the italic flag, sits in byte 63.
  EXPECT_EQ(os2[63] & 0x01, 0);           // fsSelection: not italic
}

TEST(FontLibrary, FallbackList) {
  const auto& list = MathFontFallbacks();
  // Size and positions are both pinned: adding, removing or reordering a fallback has to be
  // matched here.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], "Latin Modern Math");
  EXPECT_EQ(list[1], "TeX Gyre Termes Math");
  EXPECT_EQ(list[2], "STIX Math");
  EXPECT_EQ(list[3], "Asana Math");
}

TEST(FontFace, TablesAndEmSquare) {
  auto face = LatinModern();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->UnitsPerEm(), 1000);
  EXPECT_EQ(face->GlyphCount(), 4802u);  // maxp of the packaged file (fontTools)
  EXPECT_EQ(face->FamilyName(), "Latin Modern Math");
  auto math = face->LoadTable(kMath);
  EXPECT_EQ(math.size(), face->TableSize(kMath));
  EXPECT_EQ(math.size(), 25280u);  // length of the table directory entry (fontTools)
  auto head = face->LoadTable(kHead);
  // The value read next occupies bytes 18 and 19; 1000 is 0x03E8, or 768 + 232.
  ASSERT_GE(head.size(), 20u);
  EXPECT_EQ((head[18] << 8) | head[19], 1000);  // unitsPerEm as the file stores it
  EXPECT_FALSE(face->HasTable(MakeTableTag('Z', 'Z', 'Z', 'Z')));
  // A missing table is an empty result, not an error.
  EXPECT_TRUE(face->LoadTable(MakeTableTag('Z', 'Z', 'Z', 'Z')).empty());
}

TEST(FontFace, CharacterMap) {
  auto face = LatinModern();
  ASSERT_NE(face, nullptr);
  // Glyph ids as fontTools reports them for the packaged file.
  EXPECT_EQ(face->GlyphIndex('x'), 89u);
  EXPECT_EQ(face->GlyphIndex('A'), 34u);
  // This code point lies above 0xFFFF, so a lookup limited to 16 bits would miss it.
  EXPECT_EQ(face->GlyphIndex(0x1D400), 1432u);
  EXPECT_EQ(face->GlyphIndex(0x2211), 3060u);
  // A character the font does not map gives glyph 0, the missing-glyph slot.
  EXPECT_EQ(face->GlyphIndex(0xE0FFF), 0u);
  auto ranges = face->UnicodeRanges();
  ASSERT_FALSE(ranges.empty());
  uint64_t count = 0;
  for (size_t i = 0; i < ranges.size(); ++i) {
    EXPECT_LE(ranges[i].First, ranges[i].Last);
    if (i > 0) {
      // Strictly greater than Last + 1 leaves at least one unmapped code point between runs: after
      // a run ending at 126, one starting at 127 should have been merged.
      EXPECT_GT(ranges[i].First, ranges[i - 1].Last + 1) << "adjacent runs are merged";
    }
    // Both ends are inclusive, hence the + 1: 65 to 90 holds 26 code points.
    count += ranges[i].Last - ranges[i].First + 1;
  }
  EXPECT_EQ(count, 2045u);  // code points of the best Unicode cmap (fontTools)
  EXPECT_EQ(ranges.front().First, 32u);
  EXPECT_EQ(ranges.back().Last, 120831u);
}

TEST(FontFace, GlyphMetricsInPixels) {
  auto face = LatinModern();
  ASSERT_NE(face, nullptr);
  // At 1000 px per em pixels are design units: the ink boxes and advances of fontTools.
  struct Case {
    uint32_t glyph;
    int32_t xMin, yMin, xMax, yMax, advance;
  } cases[] = {{89, 12, 0, 516, 431, 528}, {34, 32, 0, 717, 716, 750}, {3060, 56, -250, 999, 750, 1056}};
  for (const Case& c : cases) {
    GlyphMetrics m;
    ASSERT_TRUE(face->GetGlyphMetrics(c.glyph, 1000, m));
    EXPECT_EQ(m.OriginX, c.xMin) << c.glyph;
    // OriginY is the top of the ink above the baseline, with y pointing up. Glyph 3060 reaches
    // from -250 to 750, so its origin is 750 and its height 1000.
    EXPECT_EQ(m.OriginY, c.yMax) << c.glyph;
    EXPECT_EQ(m.BlackBoxX, c.xMax - c.xMin) << c.glyph;
    EXPECT_EQ(m.BlackBoxY, c.yMax - c.yMin) << c.glyph;
    EXPECT_EQ(m.CellIncX, c.advance) << c.glyph;
    EXPECT_EQ(m.CellIncY, 0);
  }
  // At 13 px: x from 0.156 to 6.708 px wide, 0 to 5.603 px high: whole pixels around the ink.
  GlyphMetrics x;
  ASSERT_TRUE(face->GetGlyphMetrics(89, 13, x));
  EXPECT_EQ(x.OriginX, 0);
  EXPECT_EQ(x.BlackBoxX, 7);
  EXPECT_EQ(x.OriginY, 6);
  EXPECT_EQ(x.BlackBoxY, 6);
  EXPECT_EQ(x.CellIncX, 7);  // 6.864 px
  GlyphMetrics bad;
  // Ids run from 0 to 4801, so the glyph count itself is the first invalid id.
  EXPECT_FALSE(face->GetGlyphMetrics(4802, 13, bad));
  EXPECT_EQ(bad.BlackBoxX, 0);
}

TEST(FontFace, PixelSizesAreClamped) {
  EXPECT_EQ(ClampPixelSize(0), 1);
  EXPECT_EQ(ClampPixelSize(-5), 1);
  EXPECT_EQ(ClampPixelSize(16), 16);
  EXPECT_EQ(ClampPixelSize(1000000000), 10000);
  auto face = LatinModern();
  ASSERT_NE(face, nullptr);
  GlyphMetrics huge, max, zero, one;
  ASSERT_TRUE(face->GetGlyphMetrics(34, 1000000000, huge));
  ASSERT_TRUE(face->GetGlyphMetrics(34, 10000, max));
  // Both requests end up at 10000 px, where the advance of 750 units becomes 750 * 10000 / 1000 =
  // 7500.
  EXPECT_EQ(huge.CellIncX, max.CellIncX);
  EXPECT_EQ(max.CellIncX, 7500);
  ASSERT_TRUE(face->GetGlyphMetrics(34, 0, zero));
  ASSERT_TRUE(face->GetGlyphMetrics(34, 1, one));
  EXPECT_EQ(zero.CellIncX, one.CellIncX);
}

TEST(FontFace, OutlineAsPath) {
  auto face = LatinModern();
  ASSERT_NE(face, nullptr);
  std::vector<PathCommand> path;
  ASSERT_TRUE(face->GetGlyphOutline(34, 1000, path));  // "A"
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.front().Type, PathCommand::Kind::MoveTo);
  EXPECT_EQ(path.back().Type, PathCommand::Kind::Close);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  int figures = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const auto& c = path[i];
    if (c.Type == PathCommand::Kind::MoveTo) {
      ++figures;
      if (i > 0) {
        EXPECT_EQ(path[i - 1].Type, PathCommand::Kind::Close) << "every figure is closed";
      }
    }
    // A curve holds three points and the last is its end. The two control points are skipped
    // because they may lie outside the ink.
    int last = c.Type == PathCommand::Kind::CubicTo ? 2 : 0;
    // Close has no point of its own; a zero taken from it would pull minX from 32 down to 0.
    if (c.Type == PathCommand::Kind::Close) continue;
    minX = std::min(minX, c.X[last]);
    maxX = std::max(maxX, c.X[last]);
    minY = std::min(minY, c.Y[last]);
    maxY = std::max(maxY, c.Y[last]);
  }
  EXPECT_EQ(figures, 2);  // the outer shape and the counter of "A"
  // On-curve points span the ink box, y pointing down.
  EXPECT_DOUBLE_EQ(minX, 32);
  EXPECT_DOUBLE_EQ(maxX, 717);
  // The metrics put the top of this glyph at +716; outlines flip the axis, so the same edge is
  // -716 here.
  EXPECT_DOUBLE_EQ(minY, -716);
  EXPECT_DOUBLE_EQ(maxY, 0);
  std::vector<PathCommand> space;
  // A glyph without ink succeeds with an empty path, so callers can tell a blank from a failure.
  EXPECT_TRUE(face->GetGlyphOutline(face->GlyphIndex(' '), 16, space));
  EXPECT_TRUE(space.empty());
}

TEST(FontFace, UnreadableFilesGiveNoFace) {
  EXPECT_EQ(FontFace::Open("/nonexistent/formulant/font.otf"), nullptr);
  std::string path = testing::TempDir() + "formulant_not_a_font.otf";
  {
    std::ofstream out(path, std::ios::binary);
    // The first four bytes are the valid signature of an OpenType font with CFF outlines, so a
    // check of the signature alone would accept this file. The enclosing block closes the stream,
    // which puts the bytes on disk before Open reads them.
    out << "OTTO this is not a font";
  }
  EXPECT_EQ(FontFace::Open(path), nullptr);
  std::remove(path.c_str());
  auto face = LatinModern();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(FontFace::Open(face->Path(), 7), nullptr);  // no such face in the file
}

}  // namespace
}  // namespace formulant::platform
