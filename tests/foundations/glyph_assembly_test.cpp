#include "foundations/fonts/glyph_assembly.h"

#include <gtest/gtest.h>

#include "foundations/fonts/math_table.h"
#include "platform/font_library.h"
#include "tests/foundations/font_bytes.h"

namespace formulant {
namespace {

using namespace testing_font;

// A table of 1000 units per em whose assemblies overlap by at least `minOverlap`: at 1000
// pixels per em, pixels are design units.
std::unique_ptr<TMathTable> TableWithOverlap(uint16_t minOverlap) {
  MathTable m;
  m.VariantsTable = MathVariants(minOverlap, std::nullopt, std::nullopt, {}, {});
  TMathFontData data;
  data.EmSize = 1000;
  data.Math = m.Build();
  auto table = std::make_unique<TMathTable>();
  EXPECT_TRUE(table->FillFromData(data));
  EXPECT_EQ(table->Variants().MinConnectorOverlap(), minOverlap);
  return table;
}

TGlyphConstruction WithVariants(const TMathTable& table, std::initializer_list<std::pair<uint16_t, uint16_t>> v) {
  TGlyphConstruction c(&table);
  for (auto [advance, glyph] : v) c.Variants()[advance] = glyph;
  return c;
}

// ---- kerning ----

TEST(MathKern, KernByHeightBands) {
  auto table = TableWithOverlap(0);
  TMathKern kern(table.get());
  kern.CorrectionHeights() = {TMathValue(table.get(), 100), TMathValue(table.get(), 300)};
  kern.KernValues() = {TMathValue(table.get(), 10), TMathValue(table.get(), 20), TMathValue(table.get(), 30)};
  struct Case {
    int32_t height;
    uint16_t ppem;
    int32_t kern;
  } cases[] = {
      {-1000, 1000, 10}, {99, 1000, 10}, {100, 1000, 20},  // a height equal to a correction height is above it
      {299, 1000, 20},   {300, 1000, 30}, {5000, 1000, 30},
      {1, 10, 10 * 10 / 1000},  // at 10 px per em: heights 1 and 3, kerns 0, 0, 0
      {2, 20, 0},               // at 20 px: heights 2 and 6, kerns 0.2, 0.4, 0.6 px
      {6, 20, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(kern.GetKernForHeight(c.height, c.ppem), c.kern) << c.height << "@" << c.ppem;

  TMathKern empty(table.get());
  EXPECT_EQ(empty.GetKernForHeight(0, 1000), 0);
  TMathKern unbalanced(table.get());  // as many kerns as heights: not well formed
  unbalanced.CorrectionHeights() = {TMathValue(table.get(), 100)};
  unbalanced.KernValues() = {TMathValue(table.get(), 10)};
  EXPECT_EQ(unbalanced.GetKernForHeight(0, 1000), 0);
  EXPECT_EQ(unbalanced.GetKernForHeight(500, 1000), 0);
}

TEST(MathKern, CornersOfAGlyph) {
  auto table = TableWithOverlap(0);
  auto kern = std::make_shared<TMathKern>(table.get());
  kern->CorrectionHeights() = {TMathValue(table.get(), 0)};
  kern->KernValues() = {TMathValue(table.get(), -40), TMathValue(table.get(), 40)};
  TGlyphKernInfo info(table.get());
  info.SetKern(TMathKernArea::mkaBottomLeft, kern);
  EXPECT_EQ(info.GetKern(TMathKernArea::mkaBottomLeft, 10, 1000), 40);
  EXPECT_EQ(info.GetKern(TMathKernArea::mkaBottomLeft, -10, 1000), -40);
  for (auto area : {TMathKernArea::mkaTopLeft, TMathKernArea::mkaTopRight, TMathKernArea::mkaBottomRight}) {
    EXPECT_EQ(info.GetKern(area, 10, 1000), 0);
  }
}

// Asana Math is the packaged font with math kerning. Its glyph 270 cuts in at its top right
// below 501 units and not above; glyph 34 at its bottom right: 49 units below -200, 222
// above (values as fontTools reads them, tests/data/asana-math.mathdump).
TEST(MathKern, CutInKernsOfAsanaMath) {
  TMathTable table;
  ASSERT_TRUE(table.FillTable(u"Asana Math"));
  const TGlyphKernInfo* k270 = table.GlyphInfo().KernInfo().Find(270);
  const TGlyphKernInfo* k34 = table.GlyphInfo().KernInfo().Find(34);
  ASSERT_NE(k270, nullptr);
  ASSERT_NE(k34, nullptr);
  EXPECT_EQ(k270->GetKern(TMathKernArea::mkaTopRight, 500, 1000), 335);
  EXPECT_EQ(k270->GetKern(TMathKernArea::mkaTopRight, 501, 1000), 0);
  EXPECT_EQ(k270->GetKern(TMathKernArea::mkaTopLeft, 0, 1000), 0);
  EXPECT_EQ(k34->GetKern(TMathKernArea::mkaBottomRight, -201, 1000), 49);
  EXPECT_EQ(k34->GetKern(TMathKernArea::mkaBottomRight, -200, 1000), 222);
  // At 20 px per em: the height 501 is 10 px, the kern 335 is 7 px.
  EXPECT_EQ(k270->GetKern(TMathKernArea::mkaTopRight, 9, 20), 7);
  EXPECT_EQ(k270->GetKern(TMathKernArea::mkaTopRight, 10, 20), 0);
}

// ---- variant searches ----

TEST(GlyphConstruction, VariantBySize) {
  auto table = TableWithOverlap(0);
  struct Case {
    const char* what;
    std::initializer_list<std::pair<uint16_t, uint16_t>> variants;  // advance, glyph
    int32_t request, ppem;
    uint16_t glyph;
    int32_t realSize;
    bool needAssembly;
  } cases[] = {
      // 112 is not below the 110 px limit, so the 95 px variant is the one.
      {"nearest below the limit", {{95, 1}, {112, 2}}, 100, 1000, 1, 95, false},
      {"both below the limit: the nearer", {{95, 1}, {109, 2}}, 100, 1000, 1, 95, true},
      {"the nearer above the request", {{90, 1}, {104, 2}}, 100, 1000, 2, 104, true},
      {"all at or above the limit: the smallest", {{130, 1}, {110, 2}, {150, 3}}, 100, 1000, 2, 110, false},
      {"all below the limit: the nearest", {{50, 1}, {80, 2}, {60, 3}}, 100, 1000, 2, 80, true},
      {"an equal distance keeps the smaller", {{95, 1}, {105, 2}}, 100, 1000, 1, 95, true},
      {"scaled to pixels", {{500, 1}, {1000, 2}, {1500, 3}}, 16, 16, 2, 16, false},
      {"no variants", {}, 100, 1000, 0, 0, true},
  };
  for (const Case& c : cases) {
    TGlyphConstruction construction = WithVariants(*table, c.variants);
    int32_t real = -1;
    bool need = false;
    EXPECT_EQ(construction.GetGlyphBySize(c.request, c.ppem, real, need), c.glyph) << c.what;
    EXPECT_EQ(real, c.realSize) << c.what;
    EXPECT_EQ(need, c.needAssembly) << c.what;
  }
  // The tolerance is the table's: at 120 % the 112 px variant is below the limit as well.
  table->SetGlyphTolerance(120);
  TGlyphConstruction c = WithVariants(*table, {{95, 1}, {112, 2}});
  int32_t real = 0;
  bool need = false;
  EXPECT_EQ(c.GetGlyphBySize(100, 1000, real, need), 1);
  EXPECT_TRUE(need);
}

TEST(GlyphConstruction, OtherSearches) {
  auto table = TableWithOverlap(0);
  TGlyphConstruction c = WithVariants(*table, {{500, 1}, {800, 2}, {1200, 3}});
  int32_t real = 0;
  bool need = false;
  EXPECT_EQ(c.GetGlyphByMinSize(801, 1000, real, need), 3);
  EXPECT_EQ(real, 1200);
  EXPECT_FALSE(need);
  EXPECT_EQ(c.GetGlyphByMinSize(800, 1000, real, need), 2);
  EXPECT_EQ(c.GetGlyphByMinSize(8, 10, real, need), 2);  // 5, 8 and 12 px at 10 px per em
  EXPECT_EQ(real, 8);
  EXPECT_EQ(c.GetGlyphByMinSize(1201, 1000, real, need), 0);
  EXPECT_EQ(real, 0);
  EXPECT_TRUE(need);

  EXPECT_EQ(c.GetGlyphExact(800, 1000), 2);
  EXPECT_EQ(c.GetGlyphExact(12, 10), 3);
  EXPECT_EQ(c.GetGlyphExact(799, 1000), 0);

  EXPECT_EQ(c.GetMinGlyph(499), 1);
  EXPECT_EQ(c.GetMinGlyph(500), 2);  // strictly greater
  EXPECT_EQ(c.GetMinGlyph(-5), 1);
  EXPECT_EQ(c.GetMinGlyph(1200), 0);
  EXPECT_EQ(c.GetMinGlyph(100000), 0);
}

// ---- assemblies ----

struct Expected {
  std::vector<uint16_t> glyphs;
  std::vector<int32_t> offsets;
  int32_t size;
};

void ExpectAssembly(const TGlyphConstruction& c, int32_t request, const Expected& e, const char* what) {
  int32_t size = -1;
  auto parts = c.GetAssembly(request, size);
  std::vector<uint16_t> glyphs;
  std::vector<int32_t> offsets;
  for (const auto& p : parts) {
    glyphs.push_back(p.Glyph);
    offsets.push_back(p.Offset);
    EXPECT_EQ(p.Delta, 0) << what;
  }
  EXPECT_EQ(glyphs, e.glyphs) << what;
  EXPECT_EQ(offsets, e.offsets) << what;
  EXPECT_EQ(size, e.size) << what;
}

TGlyphConstruction WithParts(const TMathTable& table, std::initializer_list<TGlyphAssemblyPart> parts) {
  TGlyphConstruction c(&table);
  c.AssemblyParts() = parts;
  return c;
}

constexpr bool kExt = true;

TEST(GlyphConstruction, AssemblyOfFixedParts) {
  auto table = TableWithOverlap(10);
  // Two parts of 100 whose connectors may overlap by up to 30.
  TGlyphConstruction two = WithParts(*table, {{1, 0, 30, 100, false}, {2, 30, 0, 100, false}});
  // Shorter than the parts at full overlap: full overlap, the real size is the minimum.
  ExpectAssembly(two, 150, {{1, 2}, {0, 70}, 170}, "request below the minimum");
  // Longer than they reach at the least overlap, and nothing to repeat: the least overlap.
  ExpectAssembly(two, 250, {{1, 2}, {0, 90}, 190}, "request above the maximum");
  ExpectAssembly(two, 180, {{1, 2}, {0, 80}, 180}, "request in between");

  // One junction's connector (10) is shorter than the even overlap (33): it is fixed at 10
  // and the other two share the rest, 45 each.
  TGlyphConstruction four = WithParts(*table, {{1, 0, 50, 100, false},
                                               {2, 10, 50, 100, false},
                                               {3, 50, 50, 100, false},
                                               {4, 50, 0, 100, false}});
  ExpectAssembly(four, 300, {{1, 2, 3, 4}, {0, 90, 145, 200}, 300}, "short connector");

  // A single part is placed as it is.
  TGlyphConstruction one = WithParts(*table, {{7, 0, 0, 500, false}});
  ExpectAssembly(one, 1000, {{7}, {0}, 500}, "single part");

  TGlyphConstruction none(table.get());
  int32_t size = 1234;
  EXPECT_TRUE(none.GetAssembly(100, size).empty());
  EXPECT_EQ(size, 1234);
  EXPECT_FALSE(none.CanAssembly());
  EXPECT_TRUE(four.CanAssembly());
}

TEST(GlyphConstruction, AssemblyRepeatsExtenders) {
  auto table = TableWithOverlap(10);
  TGlyphConstruction bar = WithParts(*table, {{1, 0, 40, 100, false}, {2, 40, 40, 100, kExt}, {3, 40, 0, 100, false}});
  // Three copies of the extender reach 460 at the least overlap; 400 needs an overlap of 25.
  ExpectAssembly(bar, 400, {{1, 2, 2, 2, 3}, {0, 75, 150, 225, 300}, 400}, "three extenders");
  // Fits without the extender: between the minimum (160) and the maximum (190).
  ExpectAssembly(bar, 170, {{1, 3}, {0, 70}, 170}, "no extender needed");
  ExpectAssembly(bar, 100, {{1, 3}, {0, 60}, 160}, "below the minimum");

  // Each extender goes right after the last fixed part before it, so two extenders in a row
  // alternate in reverse.
  TGlyphConstruction twoExt = WithParts(*table, {{1, 0, 50, 100, false},
                                                 {5, 50, 50, 100, kExt},
                                                 {6, 50, 50, 100, kExt},
                                                 {3, 50, 0, 100, false}});
  int32_t size = 0;
  auto parts = twoExt.GetAssembly(300, size);
  std::vector<uint16_t> glyphs;
  for (const auto& p : parts) glyphs.push_back(p.Glyph);
  EXPECT_EQ(glyphs, (std::vector<uint16_t>{1, 6, 5, 3}));
  parts = twoExt.GetAssembly(450, size);
  glyphs.clear();
  for (const auto& p : parts) glyphs.push_back(p.Glyph);
  EXPECT_EQ(glyphs, (std::vector<uint16_t>{1, 6, 5, 6, 5, 3}));

  // An extender whose connectors barely overlap makes the full-overlap length jump past the
  // request: it is taken back and the assembly stays shorter than asked.
  TGlyphConstruction jump = WithParts(*table, {{1, 0, 90, 100, false}, {2, 5, 5, 100, kExt}, {3, 90, 0, 100, false}});
  ExpectAssembly(jump, 195, {{1, 3}, {0, 90}, 190}, "extender taken back");
}

// The rule of the rounds, tried one round at a time: the glyphs of the assembly that the
// counted rounds must give for every request.
std::vector<uint16_t> GlyphsRoundByRound(const std::vector<TGlyphAssemblyPart>& parts, int64_t request,
                                         int64_t minOverlap) {
  auto measure = [&](const std::vector<size_t>& seq, int64_t& minSize, int64_t& maxSize) {
    int64_t total = 0, overlaps = 0;
    for (size_t i : seq) total += parts[i].FullAdvance;
    for (size_t j = 0; j + 1 < seq.size(); ++j)
      overlaps += std::min(parts[seq[j]].EndConnectorLength, parts[seq[j + 1]].StartConnectorLength);
    minSize = total - overlaps;
    maxSize = seq.empty() ? 0 : total - static_cast<int64_t>(seq.size() - 1) * minOverlap;
  };
  size_t extenders = 0;
  std::vector<size_t> seq;
  for (size_t p = 0; p < parts.size(); ++p) {
    if (parts[p].CanSkipOrRepeat)
      ++extenders;
    else
      seq.push_back(p);
  }
  int64_t minSize = 0, maxSize = 0;
  measure(seq, minSize, maxSize);
  if (request >= minSize) {
    while (maxSize < request && extenders > 0 && seq.size() + extenders <= TGlyphConstruction::kMaxAssemblyParts) {
      std::vector<size_t> longer = seq;
      std::ptrdiff_t anchor = -1;
      for (size_t p = 0; p < parts.size(); ++p) {
        if (parts[p].CanSkipOrRepeat)
          longer.insert(longer.begin() + (anchor + 1), p);
        else
          anchor = std::find(longer.begin(), longer.end(), p) - longer.begin();
      }
      int64_t longerMin = 0, longerMax = 0;
      measure(longer, longerMin, longerMax);
      if (request < longerMin || longerMax <= maxSize) break;
      seq = std::move(longer);
      minSize = longerMin;
      maxSize = longerMax;
    }
  }
  std::vector<uint16_t> glyphs;
  for (size_t i : seq) glyphs.push_back(parts[i].Glyph);
  return glyphs;
}

TEST(GlyphConstruction, AssemblyRoundsCountedAsTriedOneByOne) {
  auto table = TableWithOverlap(10);
  const std::vector<std::vector<TGlyphAssemblyPart>> shapes = {
      // bottom, extender, top
      {{1, 0, 40, 100, false}, {2, 40, 40, 100, kExt}, {3, 40, 0, 100, false}},
      // an extender before any fixed part, one in the middle, two at the end
      {{4, 30, 30, 60, kExt}, {1, 0, 50, 100, false}, {5, 50, 50, 90, kExt}, {3, 50, 0, 100, false},
       {6, 20, 20, 70, kExt}, {7, 20, 20, 50, kExt}},
      // connectors shorter than the least overlap: the shortest size grows faster than the longest
      {{1, 0, 5, 100, false}, {2, 5, 5, 100, kExt}, {3, 5, 0, 100, false}},
      // only extenders
      {{2, 40, 40, 100, kExt}, {8, 10, 10, 30, kExt}},
  };
  for (size_t k = 0; k < shapes.size(); ++k) {
    TGlyphConstruction c(table.get());
    c.AssemblyParts() = shapes[k];
    for (int64_t request = -50; request < 120000; request += request < 3000 ? 7 : 997) {
      int32_t size = 0;
      std::vector<uint16_t> glyphs;
      for (const auto& p : c.GetAssembly(static_cast<int32_t>(request), size)) glyphs.push_back(p.Glyph);
      ASSERT_EQ(glyphs, GlyphsRoundByRound(shapes[k], request, 10)) << "shape " << k << ", request " << request;
    }
  }
}

TEST(GlyphConstruction, AssemblyRequestsBeyondAnyPage) {
  auto table = TableWithOverlap(10);
  TGlyphConstruction bar = WithParts(*table, {{1, 0, 40, 100, false}, {2, 40, 40, 100, kExt}, {3, 40, 0, 100, false}});
  int32_t size = 0;
  auto parts = bar.GetAssembly(1000000000, size);
  ASSERT_EQ(parts.size(), TGlyphConstruction::kMaxAssemblyParts);
  EXPECT_EQ(size, 1024 * 100 - 1023 * 10);  // every junction at the least overlap
  EXPECT_EQ(parts.front().Glyph, 1);
  EXPECT_EQ(parts.back().Glyph, 3);
  EXPECT_EQ(parts.back().Offset, size - 100);

  // Extenders that add nothing (their advance is all overlap) are not repeated at all.
  TGlyphConstruction flat = WithParts(*table, {{1, 0, 10, 100, false}, {2, 10, 10, 10, kExt}, {3, 10, 0, 100, false}});
  ExpectAssembly(flat, 1000000000, {{1, 3}, {0, 90}, 190}, "extender without height");
  // Only extenders, of no height at all.
  TGlyphConstruction empty = WithParts(*table, {{2, 0, 0, 0, kExt}});
  parts = empty.GetAssembly(1000000000, size);
  EXPECT_TRUE(parts.empty());
  EXPECT_EQ(size, 0);
  // A negative request is below every minimum.
  ExpectAssembly(bar, -100, {{1, 3}, {0, 60}, 160}, "negative request");
}

TEST(GlyphConstruction, LatinModernParenthesis) {
  TMathTable table;
  ASSERT_TRUE(table.FillTable(u"Latin Modern Math"));
  // "(" is glyph 9; fontTools: variants of 997, 1095, 1195, 1445, 1793, 2093, 2393 and 2991
  // units, and an assembly of a bottom (1495), an extender (498) and a top (1495) with
  // connectors of 249 and 498, overlapping by at least 20.
  const TGlyphConstruction* paren = table.Variants().Find(9, true);
  ASSERT_NE(paren, nullptr);
  ASSERT_EQ(paren->AssemblyParts().size(), 3u);
  int32_t real = 0;
  bool need = false;
  // At 16 px per em the variants are 16, 18, 19, 23, 29, 33, 38 and 48 px. For 30 px the
  // limit is 33: the nearest below it is the 1793 unit variant, and 33 px needs no assembly.
  EXPECT_EQ(paren->GetGlyphBySize(30, 16, real, need), 2433);
  EXPECT_EQ(real, 29);
  EXPECT_FALSE(need);
  // 200 px is beyond every variant: the largest, and the assembly is needed.
  EXPECT_EQ(paren->GetGlyphBySize(200, 16, real, need), 2499);
  EXPECT_EQ(real, 48);
  EXPECT_TRUE(need);
  // 5000 units: bottom and top reach 2970 at the least overlap, each extender 478 more, so
  // five extenders (5360); the 480 units too many are spread over the six junctions.
  int32_t size = 0;
  auto parts = paren->GetAssembly(5000, size);
  ASSERT_EQ(parts.size(), 7u);
  EXPECT_EQ(parts.front().Glyph, 2503);
  EXPECT_EQ(parts[1].Glyph, 2504);
  EXPECT_EQ(parts.back().Glyph, 2505);
  EXPECT_EQ(parts[1].Offset, 1495 - 80);
  EXPECT_EQ(parts.back().Offset, 5000 - 1495);
  EXPECT_EQ(size, 5000);
}

}  // namespace
}  // namespace formulant
