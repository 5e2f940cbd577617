/*
 * Checks the static math lookup tables by walking each from index 0 to its count constant and
 * testing its rows. Some tests compare neighbouring rows for order, while others collect rows into
 * maps or sets and compare the result with fixed contents or totals. The tests share no mutable
 * state, so they can run in any order. An intended table edit that changes a pinned count or name
 * needs the matching expectation changed too.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "foundations/tables/math_tables.h"

namespace formulant {
namespace {

using namespace latex_support;
using M = TLatexCompartibleMode;

TEST(MathTables, EntitiesAscendExceptTheOhmRow) {
  int outOfOrder = 0;
  for (int i = 1; i < kMathEntityCount; ++i) {
    // The comparison is strict, so neighbouring rows may share a character; only a drop counts.
    // The one accepted drop is U+212A to U+2126, after which U+2127 rises again.
    if (MathEntities[i].Char < MathEntities[i - 1].Char) {
      ++outOfOrder;
      // Must stay fatal and come first, because the checks below read row i + 1.
      ASSERT_LT(i + 1, kMathEntityCount);
      EXPECT_EQ(MathEntities[i].Entity, u"tcohm");
      EXPECT_EQ(MathEntities[i].Char, U'\u2126');
      EXPECT_EQ(MathEntities[i - 1].Entity, u"kelvin");
      EXPECT_EQ(MathEntities[i - 1].Char, U'\u212A');
      EXPECT_EQ(MathEntities[i + 1].Entity, u"mho");
      EXPECT_EQ(MathEntities[i + 1].Char, U'\u2127');
    }
  }
  EXPECT_EQ(outOfOrder, 1);
}

TEST(MathTables, EntityDialectsAndPackages) {
  std::map<uint8_t, int> bySupports;
  std::set<std::u16string_view> packaged;
  std::set<std::u16string_view> names;
  for (int i = 0; i < kMathEntityCount; ++i) {
    const TEntityRecord& r = MathEntities[i];
    EXPECT_FALSE(r.Entity.empty()) << i;
    EXPECT_TRUE(r.Supports.Contains(M::lcmNative)) << i;
    // insert reports false in second when the name is already present, so a repeated entity fails
    // at its later index.
    EXPECT_TRUE(names.insert(r.Entity).second) << "twice: " << i;
    ++bySupports[r.Supports.Bits()];
    if (!r.Package.empty()) {
      EXPECT_EQ(r.Package, u"stmaryrd");
      packaged.insert(r.Entity);
    }
  }
  EXPECT_EQ(packaged, (std::set<std::u16string_view>{u"llbracket", u"rrbracket"}));
  // Has to run before the sum below, since operator[] would add a missing key and change the size.
  // Four distinct masks whose four named counts add up to the whole table leave no room for
  // another combination.
  EXPECT_EQ(bySupports.size(), 4u);
  EXPECT_EQ(bySupports[N.Bits()] + bySupports[NC.Bits()] + bySupports[NJ.Bits()] + bySupports[NCJ.Bits()],
            kMathEntityCount);
  EXPECT_EQ(bySupports[NJ.Bits()], 2);  // "lt" and "gt"
}

TEST(MathTables, AccentPackagesAndStretching) {
  std::set<std::u16string_view> stretching;
  for (int i = 0; i < kMathAccentCount; ++i) {
    EXPECT_TRUE(MathAccents[i].Package.empty()) << i;
    if (MathAccents[i].Stretch == TMathStretchType::mstStretch) stretching.insert(MathAccents[i].Entity);
    else EXPECT_EQ(MathAccents[i].Stretch, TMathStretchType::mstDefault) << i;
  }
  EXPECT_EQ(stretching,
            (std::set<std::u16string_view>{u"widehat", u"widetilde", u"widecheck", u"overrightarrow"}));
}

TEST(MathTables, IgnoredFunctionsTakeNoOptions) {
  for (int i = 0; i < kMathIgnoredFunctionCount; ++i) EXPECT_FALSE(MathIgnoredFunctions[i].HaveOptions);
}

TEST(MathTables, MacroParametersMatchTheirPlaceholders) {
  // A macro of n parameters uses #n and nothing above it.
  for (int i = 0; i < kMathMacroCount; ++i) {
    const TMacroRecord& m = MathMacros[i];
    int highest = 0;
    // Writing k + 1 < size() rather than subtracting from the unsigned size keeps an empty
    // definition from wrapping around. A definition such as "#1+#2" gives highest = 2, and one
    // with no placeholder gives 0.
    for (size_t k = 0; k + 1 < m.Definition.size(); ++k)
      if (m.Definition[k] == u'#') highest = std::max(highest, m.Definition[k + 1] - u'0');
    EXPECT_EQ(highest, m.NumberOfParameters) << i;
  }
}

TEST(MathTables, CharacterClassCounts) {
  std::map<TMathAtomClass, int> counts;
  for (int i = 0; i < kMathCharClassRangeCount; ++i) {
    const TCharClassRange& r = MathCharClassRanges[i];
    ASSERT_LE(r.First, r.Last);
    if (i > 0) {
      // Strict ascent also rules out overlap, so no code point is counted twice in the totals.
      ASSERT_LT(MathCharClassRanges[i - 1].Last, r.First) << i;
    }
    // Both ends are inclusive, hence the + 1: a range with First equal to Last adds one.
    counts[r.AtomClass] += static_cast<int>(r.Last - r.First + 1);
  }
  using C = TMathAtomClass;
  const std::map<TMathAtomClass, int> expected = {{C::macOp, 60},    {C::macBin, 189},  {C::macRel, 593},
                                                  {C::macOpen, 37},  {C::macClose, 34}, {C::macFence, 3},
                                                  {C::macPunct, 2},  {C::macSpace, 14}};
  EXPECT_EQ(counts, expected);
  int total = 0;
  for (auto& [cls, n] : counts) total += n;
  EXPECT_EQ(total, 932);
}

TEST(MathTables, MarkRangesAscend) {
  const std::pair<const TCodePointRange*, int> tables[] = {{MathAboveMarkRanges, kMathAboveMarkRangeCount},
                                                          {MathBelowMarkRanges, kMathBelowMarkRangeCount}};
  for (auto [ranges, count] : tables) {
    for (int i = 0; i < count; ++i) {
      // Equal ends are allowed here, so a range may hold a single mark.
      EXPECT_LE(ranges[i].First, ranges[i].Last);
      if (i > 0) {
        EXPECT_LT(ranges[i - 1].Last, ranges[i].First);
      }
    }
  }
}

TEST(MathTables, UnicodeBlocks) {
  EXPECT_EQ(UnicodeBlocks[0].First, 0u);
  EXPECT_EQ(UnicodeBlocks[0].Last, 127u);
  EXPECT_EQ(UnicodeBlocks[1].First, 0x80u);
  EXPECT_EQ(UnicodeBlocks[1].Last, 0xFFu);
  // 1048576 is 0x100000 and 1114111 is 0x10FFFF, the highest Unicode code point.
  EXPECT_EQ(UnicodeBlocks[kUnicodeBlockCount - 1].First, 1048576u);
  EXPECT_EQ(UnicodeBlocks[kUnicodeBlockCount - 1].Last, 1114111u);
  for (int i = 0; i < kUnicodeBlockCount; ++i) {
    const TCodePointRange& b = UnicodeBlocks[i];
    EXPECT_LT(b.First, b.Last) << i;
    // Blocks start on a multiple of 16 and end just before one.
    EXPECT_EQ(b.First % 16, 0u) << i;
    // For the block 0x80 to 0xFF, 128 % 16 is 0 and 255 % 16 is 15.
    EXPECT_EQ(b.Last % 16, 15u) << i;
    if (i > 0) {
      // Gaps between blocks pass; overlapping or unsorted ones fail.
      EXPECT_LT(UnicodeBlocks[i - 1].Last, b.First) << i;
    }
  }
}

}  // namespace
}  // namespace formulant
