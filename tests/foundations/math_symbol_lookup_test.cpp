/*
 * Checks table lookups that turn code points into command names and back, where the expected
 * spelling depends on the dialect passed in. Most tests walk a small table of cases and print the
 * failing code point in hex. Others call index-based getters at the first entry, the last entry
 * and just outside, which fixes both the table sizes and the result for a bad index. Later tests
 * cover accent conversion, generated arrow names, macros, character sets and Unicode blocks. The
 * tests share no state beyond the dialect constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/tables/math_tables.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;
constexpr M kNat = M::lcmNative;
constexpr M kCls = M::lcmClassic;
constexpr M kMj = M::lcmMathJax;
// A value that equals none of the three dialects above, used to check that lookups fail for a mode
// they do not know.
constexpr M kBad = static_cast<M>(3);

TEST(SymbolLookup, EntityNamePerDialect) {
  struct Case {
    uint32_t code;
    std::u16string_view native, classic, mathjax;
  };
  // Each row holds one code point and the name expected in each of the three dialects. U+2026
  // shows why the dialect matters: two dialects share unicodeellipsis while MathJax expects dotso.
  const Case cases[] = {
      {U'!', u"exclam", u"mathexclam", u""},
      {U' ', u" ", u" ", u" "},
      {U'%', u"percent", u"%", u"%"},
      {U'<', u"less", u"less", u"lt"},
      {U'&', u"&", u"&", u"&"},
      {U'\u2192', u"rightarrow", u"rightarrow", u"rightarrow"},
      {U'\u2026', u"unicodeellipsis", u"unicodeellipsis", u"dotso"},
      {U'\u2126', u"tcohm", u"", u""},
      {U'\u2205', u"emptyset", u"emptyset", u"emptyset"},
      {U'\u03B1', u"alpha", u"alpha", u"alpha"},
      {U'\u03B5', u"varepsilon", u"varepsilon", u"varepsilon"},
      {U'\u03F5', u"epsilon", u"epsilon", u"epsilon"},
      {U'\u3030', u"hzigzag", u"hzigzag", u""},
      {U'a', u"", u"", u""},
      {0x1D400, u"", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharToEntityName(c.code, kNat), c.native) << std::hex << static_cast<uint32_t>(c.code);
    EXPECT_EQ(CharToEntityName(c.code, kCls), c.classic) << std::hex << static_cast<uint32_t>(c.code);
    EXPECT_EQ(CharToEntityName(c.code, kMj), c.mathjax) << std::hex << static_cast<uint32_t>(c.code);
  }
}

// Code points that have names in known dialects must yield an empty result for mode 3 as well as
// mode 7, so an unknown mode may not fall through to a default dialect. The class, accent and
// stretch arrow lookups follow the same rule.
TEST(SymbolLookup, UnknownDialectNeverMatches) {
  for (uint32_t code : {U'!', U'#', U'\u03B1', U'\u2192', U'\u27E6'}) {
    EXPECT_TRUE(CharToEntityName(code, kBad).empty()) << std::hex << static_cast<uint32_t>(code);
    EXPECT_TRUE(CharToEntityName(code, static_cast<M>(7)).empty()) << std::hex << static_cast<uint32_t>(code);
  }
  EXPECT_TRUE(CharToClassEntityName(U'|', TMathAtomClass::macOpen, kBad).empty());
  EXPECT_TRUE(CharToAccentName(U'\u0302', kBad).empty());
  EXPECT_TRUE(CharToStretchArrowName(U'\u2192', kBad).empty());
}

// The optional list collects the packages that the returned names need. Three lookups of U+27E6
// and one of U+27E7 all ask for stmaryrd, yet the count stays 1 because a name already in the list
// is not added again.
TEST(SymbolLookup, PackageAddedOnceInClassicOnly) {
  TMathStringList packages;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CharToEntityName(U'\u27E6', kCls, &packages), u"llbracket");
  EXPECT_EQ(CharToEntityName(U'\u27E7', kCls, &packages), u"rrbracket");
  EXPECT_EQ(packages.Count(), 1u);
  EXPECT_TRUE(packages.Contains(u"stmaryrd"));

  // The list stays empty in two different cases: a name that would need a package in classic mode
  // is looked up in native mode, and a classic name is looked up that needs no package.
  TMathStringList none;
  EXPECT_EQ(CharToEntityName(U'\u27E6', kNat, &none), u"llbracket");
  EXPECT_EQ(CharToEntityName(U'\u2192', kCls, &none), u"rightarrow");
  EXPECT_TRUE(none.Empty());
  // A null list is allowed and does not change the returned name.
  EXPECT_EQ(CharToEntityName(U'\u27E6', kCls, nullptr), u"llbracket");

  // Four arrow lookups leave two packages: the repeated xtofrom adds nothing the second time.
  // Index 0 must be extpfeil and index 1 mathtools, so a change in how the list orders its entries
  // shows up here.
  TMathStringList arrows;
  EXPECT_EQ(CharToStretchArrowName(U'\u2194', kCls, &arrows), u"xleftrightarrow");
  EXPECT_EQ(CharToStretchArrowName(U'\u21C4', kCls, &arrows), u"xtofrom");
  EXPECT_EQ(CharToStretchArrowName(U'\u21C4', kCls, &arrows), u"xtofrom");
  EXPECT_EQ(CharToStretchArrowName(U'\u2192', kCls, &arrows), u"xrightarrow");
  EXPECT_EQ(arrows.Count(), 2u);
  EXPECT_EQ(arrows[0], u"extpfeil");
  EXPECT_EQ(arrows[1], u"mathtools");
}

// The same character gets a different name for each atom class: a bar is mvert as a relation and
// lvert as an opening delimiter.
TEST(SymbolLookup, ClassEntities) {
  using C = TMathAtomClass;
  EXPECT_EQ(CharToClassEntityName(U'|', C::macRel, kNat), u"mvert");
  EXPECT_EQ(CharToClassEntityName(U'|', C::macRel, kMj), u"");
  EXPECT_EQ(CharToClassEntityName(U'|', C::macOpen, kMj), u"lvert");
  EXPECT_EQ(CharToClassEntityName(U':', C::macPunct, kNat), u"colon");
  EXPECT_EQ(CharToClassEntityName(U'\u2980', C::macClose, kCls), u"rVvert");
  EXPECT_EQ(CharToClassEntityName(U'\u2980', C::macClose, kMj), u"");
  EXPECT_EQ(CharToClassEntityName(U'|', C::macBin, kNat), u"");

  // The class is an output parameter. It starts as macSpace so that the test can see index 4
  // overwrite it with macRel, and see indices 14 and -1 return 0 and leave it alone.
  C cls = C::macSpace;
  EXPECT_EQ(GetClassEntity(4, cls), U'|');
  EXPECT_EQ(cls, C::macRel);
  cls = C::macSpace;
  EXPECT_EQ(GetClassEntity(14, cls), 0u);
  EXPECT_EQ(GetClassEntity(-1, cls), 0u);
  EXPECT_EQ(cls, C::macSpace);
  // Index 1668 is the last entry and 1669 already gives 0, so the entity table holds 1669
  // characters. Zero is the answer for an index on either side of the range.
  EXPECT_EQ(GetEntityChar(0), U'!');
  EXPECT_EQ(GetEntityChar(1668), U'\u3030');
  EXPECT_EQ(GetEntityChar(1669), 0u);
  EXPECT_EQ(GetEntityChar(-1), 0u);
}

TEST(SymbolLookup, Accents) {
  using S = TMathStretchType;
  // The stretch type takes part in the match: U+0302 is widehat when it stretches and hat by
  // default.
  EXPECT_EQ(CharToStretchAccentName(U'\u0302', S::mstStretch, kNat), u"widehat");
  EXPECT_EQ(CharToStretchAccentName(U'\u0302', S::mstDefault, kNat), u"hat");
  EXPECT_EQ(CharToStretchAccentName(U'\u0302', S::mstNoStretch, kNat), u"");
  EXPECT_EQ(CharToStretchAccentName(U'\u030C', S::mstStretch, kMj), u"");
  EXPECT_EQ(CharToAccentName(U'\u030A', kNat), u"ring");
  EXPECT_EQ(CharToAccentName(U'\u030A', kCls), u"mathring");
  EXPECT_EQ(CharToAccentName(U'\u030A', kMj), u"mathring");
  EXPECT_EQ(CharToAccentName(U'\u20D7', kMj), u"vec");
  EXPECT_EQ(CharToAccentName(U'\u0352', kNat), u"");
  EXPECT_EQ(GetAccentChar(0), U'\u0300');
  EXPECT_EQ(GetAccentChar(105), U'\u23E1');
  EXPECT_EQ(GetAccentChar(106), 0u);
  // An index outside the accent table, such as -5, answers mstDefault, so the result alone does
  // not tell a bad index from an accent with the default stretch.
  EXPECT_EQ(GetAccentStretch(3), S::mstStretch);
  EXPECT_EQ(GetAccentStretch(2), S::mstDefault);
  EXPECT_EQ(GetAccentStretch(-5), S::mstDefault);
}

TEST(SymbolLookup, AccentMaps) {
  // A mark without a spacing form comes back unchanged, as U+0342 and the plain letter a do, so
  // callers get their input back instead of 0.
  const std::pair<uint32_t, uint32_t> toSpacing[] = {
      {0, 0}, {U'\u0301', U'\u00B4'}, {U'\u0342', U'\u0342'}, {U'\u0300', U'`'}, {U'\u20F0', U'*'}, {U'a', U'a'},
  };
  for (auto [in, out] : toSpacing) {
    EXPECT_EQ(CombiningToSpacingAccent(in), out) << std::hex << static_cast<uint32_t>(in);
  }

  struct Case {
    uint32_t code, above, below;
  };
  // One spacing character may map to two marks, picked by the side: an underscore gives U+0305
  // above and U+0332 below. Unlike the opposite conversion, a side without a mark gives 0, even
  // for an ordinary letter.
  const Case toCombining[] = {
      {U'~', U'\u0303', U'\u0330'}, {U'\u00A8', U'\u0308', 0},   {U'^', U'\u0302', U'\u032D'},
      {U'_', U'\u0305', U'\u0332'}, {U'\u2192', U'\u20D7', U'\u20EF'}, {U'\u02B2', 0, U'\u0321'},
      {U'a', 0, 0},                 {0, 0, 0},
  };
  for (const auto& c : toCombining) {
    EXPECT_EQ(SpacingToCombiningAccent(c.code, true), c.above) << std::hex << static_cast<uint32_t>(c.code);
    EXPECT_EQ(SpacingToCombiningAccent(c.code, false), c.below) << std::hex << static_cast<uint32_t>(c.code);
  }
}

TEST(SymbolLookup, CombiningMarkSides) {
  struct Case {
    uint32_t code;
    bool above, below;
  };
  // Many rows sit on both sides of a range border, where an off-by-one would show: U+0315 is above
  // and U+0316 below, U+20E8 below and U+20E9 above. The two flags are independent: U+0334 has
  // neither and U+035B has both.
  const Case cases[] = {
      {U'\u0300', true, false},  {U'\u0315', true, false},  {U'\u0316', false, true},  {U'\u031A', true, false},
      {U'\u0334', false, false}, {U'\u035B', true, true},   {U'\u0345', false, true},  {U'\u0346', true, false},
      {U'\u20E8', false, true},  {U'\u20E9', true, false},  {U'\u23B4', true, false},  {U'\u23B5', false, true},
      {U'\u23E1', false, true},  {U'\uFE2F', true, false},  {U'\uFE30', false, false}, {U'a', false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsAboveCombiningMark(c.code), c.above) << std::hex << static_cast<uint32_t>(c.code);
    EXPECT_EQ(IsBelowCombiningMark(c.code), c.below) << std::hex << static_cast<uint32_t>(c.code);
  }
  for (uint32_t c : {U'\u23B4', U'\u23B5', U'\u23DC', U'\u23E1'}) {
    EXPECT_TRUE(IsHorzBracketChar(c)) << std::hex << static_cast<uint32_t>(c);
  }
  // These are the direct neighbours of the accepted ranges U+23B4 to U+23B5 and U+23DC to U+23E1.
  for (uint32_t c : {U'\u23B3', U'\u23B6', U'\u23DB', U'\u23E2'}) {
    EXPECT_FALSE(IsHorzBracketChar(c)) << std::hex << static_cast<uint32_t>(c);
  }
}

TEST(SymbolLookup, StretchArrows) {
  EXPECT_EQ(GetStretchArrowName(U'\u21DA'), u"xLleftarrow");
  EXPECT_EQ(CharToStretchArrowName(U'\u21DA', kCls), u"");
  EXPECT_EQ(GetStretchArrowName(U'\u2192'), u"xrightarrow");
  // 10230 = 15*26^2 + 3*26 + 12 -> "pdm"; 8595 = 12*26^2 + 18*26 + 15 -> "msp".
  EXPECT_EQ(GetStretchArrowName(U'\u27F6'), u"xarrowpdm");
  EXPECT_EQ(GetStretchArrowName(U'\u2193'), u"xarrowmsp");
  // The generated suffix writes the code point in base 26 with a as digit 0: 26 is 1*26 + 0, hence
  // "ba". Zero has no digits at all, which leaves the bare prefix on the next line.
  EXPECT_EQ(GetStretchArrowName(U'\u001A'), u"xarrowba");
  EXPECT_EQ(GetStretchArrowName(0), u"xarrow");
  EXPECT_EQ(CharToStretchArrowName(U'=', kMj), u"xlongequal");
  EXPECT_EQ(CharToStretchArrowName(U'\u21D2', kMj), u"");
  EXPECT_TRUE(IsStretchArrowChar(U'='));
  EXPECT_TRUE(IsStretchArrowChar(U'\u21E8'));
  // U+2193 is not in the arrow table although a name is generated for it above, so getting a name
  // does not prove that a character is a stretch arrow.
  EXPECT_FALSE(IsStretchArrowChar(U'\u2193'));
  EXPECT_EQ(GetStretchArrowChar(0), U'=');
  EXPECT_EQ(GetStretchArrowChar(36), U'\u21E8');
  EXPECT_EQ(GetStretchArrowChar(37), 0u);
  // The two-headed arrows point the way their names say.
  EXPECT_EQ(GetStretchArrowName(U'\u21A0'), u"xtwoheadrightarrow");
  EXPECT_EQ(GetStretchArrowName(U'\u219E'), u"xtwoheadleftarrow");
}

TEST(SymbolLookup, MacrosAndIgnoredCommands) {
  EXPECT_EQ(GetMacroParamCount(0), 0);
  EXPECT_EQ(GetMacroDefinition(0), u"\\underrightarrow{\\lim}");
  // The parameter count must agree with the highest placeholder in the definition: entry 23 uses
  // #1 to #3 and reports 3.
  EXPECT_EQ(GetMacroParamCount(23), 3);
  EXPECT_EQ(GetMacroDefinition(23), u"\\linecolor{#1}\\pagecolor{#2} \\fbox{#3}");
  EXPECT_EQ(GetMacroParamCount(50), 6);
  EXPECT_EQ(GetMacroParamCount(51), 2);
  EXPECT_EQ(GetMacroDefinition(51), u"\\boxed[#1]{#2}");
  EXPECT_EQ(GetMacroParamCount(kMathMacroCount), 0);
  EXPECT_EQ(GetMacroDefinition(-1), u"");

  // Both outputs start with values the call has to replace. Index 8 returns false but still resets
  // them to false and 0, whereas a failed GetClassEntity leaves its output as it was.
  bool options = true;
  int32_t params = -1;
  EXPECT_TRUE(GetIgnoredFunction(0, options, params));
  EXPECT_FALSE(options);
  EXPECT_EQ(params, 1);
  options = true;
  params = -1;
  EXPECT_FALSE(GetIgnoredFunction(8, options, params));
  EXPECT_FALSE(options);
  EXPECT_EQ(params, 0);
}

TEST(SymbolLookup, CharacterSets) {
  EXPECT_TRUE(IsBigOperatorChar(U'\u2211'));
  EXPECT_TRUE(IsBigOperatorChar(U'\u2AFF'));
  EXPECT_FALSE(IsBigOperatorChar(U'\u222B'));
  EXPECT_TRUE(IsDelimiterChar(U'('));
  EXPECT_TRUE(IsDelimiterChar(U'/'));
  EXPECT_TRUE(IsDelimiterChar(U'\u27EF'));
  EXPECT_FALSE(IsDelimiterChar(U'<'));
  EXPECT_TRUE(IsSymbolChar(U'!'));
  EXPECT_FALSE(IsSymbolChar(U'$'));
  EXPECT_TRUE(IsSymbolChar(U'~'));
  EXPECT_TRUE(IsSymbolChar(U'\uFF5D'));
  EXPECT_FALSE(IsSymbolChar(U'a'));
  EXPECT_EQ(GetSymbolCharCount(), 1138);
  EXPECT_EQ(GetSymbolChar(0), U'!');
  EXPECT_EQ(GetSymbolChar(3), U'&');
  EXPECT_EQ(GetSymbolChar(1137), U'\uFF5D');
  EXPECT_EQ(GetSymbolChar(1138), 0u);
  EXPECT_EQ(GetSymbolChar(-1), 0u);
}

TEST(SymbolLookup, UnicodeBlocks) {
  EXPECT_EQ(GetUnicodeBlockCount(), 308);
  EXPECT_EQ(FindUnicodeBlock(U'A'), 0);
  EXPECT_EQ(FindUnicodeBlock(0), 0);
  EXPECT_EQ(FindUnicodeBlock(0x80), 1);
  // U+0870 lies in a gap between blocks in this table, so -1 is possible below the last code point
  // too, and callers must check for it before using the index.
  EXPECT_EQ(FindUnicodeBlock(0x0870), -1);
  EXPECT_EQ(FindUnicodeBlock(0x10FFFF), 307);
  EXPECT_EQ(FindUnicodeBlock(0x110000), -1);
  uint32_t first = 1, last = 1;
  int math = FindUnicodeBlock(0x1D400);
  ASSERT_GE(math, 0);
  EXPECT_TRUE(GetUnicodeBlockRange(math, first, last));
  EXPECT_EQ(first, 0x1D400u);
  EXPECT_EQ(last, 0x1D7FFu);
  EXPECT_EQ(FindUnicodeBlock(0x1D7FF), math);
  EXPECT_TRUE(GetUnicodeBlockRange(0, first, last));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(last, 127u);
  // A bad index clears both outputs. The previous call left last at 127, so its zero has to come
  // from this call.
  EXPECT_FALSE(GetUnicodeBlockRange(308, first, last));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(last, 0u);
}

}  // namespace
}  // namespace formulant
