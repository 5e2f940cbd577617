/*
 * Checks the dictionary that turns a LaTeX command name into a kind and an ordinal, the tables it
 * is filled from, and the classification of characters into atom classes. RegisterMathFunctions
 * puts the rows of the separate tables into one dictionary, so a name may occur only once across
 * all of them. What the ordinal means depends on the kind: a row of the kind's table, an
 * enumeration value, a set of bits or two packed numbers. Exact totals are pinned, so a lost,
 * added or reclassified entry shows up even when no example names it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundations/text/math_error.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_tables.h"

namespace formulant {
namespace {

using F = TMathFunctionType;
using C = TMathAtomClass;

TEST(MathFunctions, HoldsEveryNameOnce) {
  EXPECT_EQ(MathFunctions().Count(), 2302u);
  std::set<std::u16string_view> named;
  // insert() reports false for a name already present, so a duplicate is caught at its row. The
  // set holds views, which is fine as the table outlives it.
  for (int i = 0; i < kMathNamedFunctionCount; ++i) EXPECT_TRUE(named.insert(MathNamedFunctions[i].Name).second) << i;
  EXPECT_EQ(named.size(), 411u);
  EXPECT_EQ(MathNamedFunctions[0].Name, u"defaultstyle");
  EXPECT_EQ(MathNamedFunctions[kMathNamedFunctionCount - 1].Name, u"verb");
}

TEST(MathFunctions, FindsCommandsByExactName) {
  struct Case {
    std::u16string_view name;
    F kind;
    int32_t ord;
  };
  // The ordinal's layout follows the kind. Large delimiters and line breaks pack two values as 100
  // * first + second, so "Biggr" is 400 plus the value of dcRight. "xcancel" holds the bits of two
  // strikes. "exclam" and "hzigzag" are the first and last rows of the entity table. Case matters:
  // "Tiny" and "tiny" are different sizes and "TINY" is unknown. The leading backslash is not part
  // of a name, and a trailing space makes it another name.
  const Case cases[] = {
      {u"Tiny", F::mftMathSize, static_cast<int32_t>(TMathSize::msTiny2)},
      {u"tiny", F::mftMathSize, static_cast<int32_t>(TMathSize::msTiny1)},
      {u"TINY", F::mftUnknown, -1},
      {u"small", F::mftMathSize, static_cast<int32_t>(TMathSize::msSmall)},
      {u"footnotesize", F::mftMathSize, static_cast<int32_t>(TMathSize::msFootnote)},
      {u"defaultsize", F::mftMathSize, -1},
      {u"limits", F::mftLimitsPos, static_cast<int32_t>(TMathLimitsPosition::mlpOver)},
      {u"nolimits", F::mftLimitsPos, static_cast<int32_t>(TMathLimitsPosition::mlpAfter)},
      {u"bigl", F::mftLargeDelimiter, 100 * 1 + static_cast<int32_t>(TDelimiterClass::dcLeft)},
      {u"Biggr", F::mftLargeDelimiter, 100 * 4 + static_cast<int32_t>(TDelimiterClass::dcRight)},
      {u"breakbefore", F::mftBreakProp,
       100 * static_cast<int32_t>(TLineBreakStyle::lbsBefore) + static_cast<int32_t>(TLineBreakType::lbtNewLine)},
      {u"softbreakdup", F::mftBreakProp,
       100 * static_cast<int32_t>(TLineBreakStyle::lbsDuplicate) + static_cast<int32_t>(TLineBreakType::lbtSoftBreak)},
      {u"autobreakafter", F::mftBreakProp,
       100 * static_cast<int32_t>(TLineBreakStyle::lbsAfter) + static_cast<int32_t>(TLineBreakType::lbtAuto)},
      {u"xcancel", F::mftCancel, TBoxedSides{TBoxedSide::bsStrikeBLTR, TBoxedSide::bsStrikeTLBR}.Bits()},
      {u"longdiv", F::mftCancel, TBoxedSides{TBoxedSide::bsLongdiv}.Bits()},
      {u"mathbfsfit", F::mftWriteStyle, static_cast<int32_t>(TMathVariant::mvSansSerifBoldItalic)},
      {u"text", F::mftWriteStyle, -1},
      {u"baselineskip", F::mftSizeEntity, static_cast<int32_t>(TMathConst::mcBaseLineHeight)},
      {u"mathclose", F::mftClassEntities, static_cast<int32_t>(C::macClose)},
      {u"cases", F::mftMatrix, static_cast<int32_t>(TMatrixProducer::mpTeXCmdCases) - 5},
      {u"hphantom", F::mftPhantom, TPhantomTypes{TPhantomType::ptHeight, TPhantomType::ptDepth}.Bits()},
      {u"mathllap", F::mftOverlap, static_cast<int32_t>(TOverlapType::otLeft)},
      {u"numsp", F::mftSpace, 100 + static_cast<int32_t>(TMathSpaceType::mstFigure)},
      {u"softbreak", F::mftBreakSpace, static_cast<int32_t>(TMathSpaceType::mstSoftBreak)},
      {u"sfrac", F::mftFrac, static_cast<int32_t>(TFractionType::ftSkewedFraction)},
      {u"Pr", F::mftOperator, static_cast<int32_t>(TMathOperator::moPr)},
      {u"cotg", F::mftOperator, static_cast<int32_t>(TMathOperator::moCotg)},
      {u"\\", F::mftCaretReturn, 0},
      {u" ", F::mftSpace, 100},
      {u",", F::mftSpace, 3},
      {u"!", F::mftSpace, -3},
      {u"of", F::mftInfixFunc, 11},
      {u"verb", F::mftVerb, 0},
      {u"varinjlim", F::mftMacros, 0},
      {u"genfrac", F::mftMacros, 50},
      {u"tag", F::mftIgnored, 0},
      {u"relax", F::mftIgnored, 7},
      {u"exclam", F::mftEntity, 0},
      {u"hzigzag", F::mftEntity, kMathEntityCount - 1},
      {u"ldotp", F::mftClassEntity, 0},
      {u"grave", F::mftAccent, 0},
      {u"xrightwhitearrow", F::mftStretchStack, 36},
      {u"", F::mftUnknown, -1},
      {u"\\alpha", F::mftUnknown, -1},
      {u"alpha ", F::mftUnknown, -1},
  };
  for (const auto& c : cases) {
    // The start value matches no case, which proves that the ordinal is written on failure too.
    // The ordinal alone cannot tell success: "text" and "defaultsize" are found and yet give -1,
    // the same as an unknown name. Callers have to look at the kind.
    int32_t ord = 12345;
    EXPECT_EQ(FindMathFunction(c.name, ord), c.kind) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(ord, c.ord) << std::string(c.name.begin(), c.name.end());
  }
  int32_t ord = -7;
  EXPECT_EQ(FindMathFunction(u"alpha", ord), F::mftEntity);
  // Asserted because the ordinal is used as an index just below.
  ASSERT_GE(ord, 0);
  ASSERT_LT(ord, kMathEntityCount);
  EXPECT_EQ(MathEntities[ord].Entity, u"alpha");
  EXPECT_EQ(MathEntities[ord].Char, U'\u03B1');
}

// Takes the opposite direction to the examples above: from each table row to the dictionary. If
// two tables held the same name, only one of the two rows could be found, and the check of the
// other would fail.
TEST(MathFunctions, EveryTableRowIsItsOwnEntry) {
  auto check = [](std::u16string_view name, F kind, int row) {
    // Compares the packed value as a whole, so both the kind and the row must agree.
    EXPECT_EQ(MathFunctions().Find(name), TMathFunctionTypeInfo::SetValue(kind, row))
        << std::string(name.begin(), name.end());
  };
  for (int i = 0; i < kMathEntityCount; ++i) check(MathEntities[i].Entity, F::mftEntity, i);
  for (int i = 0; i < kMathClassEntityCount; ++i) check(MathClassEntities[i].Entity, F::mftClassEntity, i);
  for (int i = 0; i < kMathAccentCount; ++i) check(MathAccents[i].Entity, F::mftAccent, i);
  for (int i = 0; i < kMathStretchArrowCount; ++i) check(MathStretchArrows[i].Entity, F::mftStretchStack, i);
  for (int i = 0; i < kMathMacroCount; ++i) check(MathMacros[i].Name, F::mftMacros, i);
  for (int i = 0; i < kMathIgnoredFunctionCount; ++i) check(MathIgnoredFunctions[i].Name, F::mftIgnored, i);
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    // Named commands are the exception: they bring their own kind and ordinal, so the row number
    // is not what is looked up.
    check(f.Name, f.FuncType, f.OrdIndex);
  }
}

TEST(MathFunctions, NamedCommandsPerKind) {
  // The number of named commands of some kinds, counted from the vocabulary.
  const std::pair<F, int> cases[] = {
      {F::mftStyleChange, 7},    {F::mftWriteStyle, 43},     {F::mftMathSize, 15},   {F::mftSizeEntity, 51},
      {F::mftOperator, 47},      {F::mftSpace, 20},          {F::mftLargeDelimiter, 16},
      {F::mftBreakProp, 12},     {F::mftMatrixSpacing, 13},  {F::mftEntity, 0},     {F::mftUserMacros, 0},
      {F::mftUnknown, 0},
  };
  for (auto [kind, expected] : cases) {
    int n = 0;
    // The comparison counts as 0 or 1. Entities, user macros and the unknown kind must come to 0,
    // as no row of the named table may use them; entities, for one, have a table of their own.
    for (int i = 0; i < kMathNamedFunctionCount; ++i) n += MathNamedFunctions[i].FuncType == kind;
    EXPECT_EQ(n, expected) << static_cast<int>(kind);
  }
}

// The first entry for a name stays and later ones are refused through the return value. Names that
// differ in case are separate, and a name that is absent gives a default-constructed value.
TEST(MathFunctionDictionary, RefusesDuplicates) {
  TMathFunctionDictionary d;
  EXPECT_TRUE(d.Add(u"decimalfraction", TMathFunctionTypeInfo::SetValue(F::mftUserMacros, 1)));
  EXPECT_FALSE(d.Add(u"decimalfraction", TMathFunctionTypeInfo::SetValue(F::mftUserMacros, 2)));
  EXPECT_TRUE(d.Add(u"Decimalfraction", TMathFunctionTypeInfo::SetValue(F::mftUserMacros, 3)));
  EXPECT_EQ(d.Count(), 2u);
  EXPECT_EQ(d.Find(u"decimalfraction"), TMathFunctionTypeInfo::SetValue(F::mftUserMacros, 1));
  EXPECT_EQ(d.Find(u"DECIMALFRACTION"), TMathFunctionTypeInfo{});
}

// Through many rounds of growth every name keeps its own entry, names that differ only in
// length or case stay apart, and names never added are not found.
TEST(MathFunctionDictionary, ManyNamesThroughGrowth) {
  TMathFunctionDictionary d;
  std::vector<std::u16string> names;
  for (int i = 0; i < 6000; ++i) {
    // Builds names that are unique but collide in length and letters. For i = 27 the length is 1 +
    // 1 = 2 and the letter is b, then B and 0 follow: "bbB0". The letter, the capital and the
    // digit stand for i % 26, (i / 26) % 26 and i / 676, which together fix i. The last index,
    // 5999, gives the digit 8, so one digit is enough.
    std::u16string name(static_cast<size_t>(1 + i % 13), static_cast<char16_t>(u'a' + i % 26));
    name += static_cast<char16_t>(u'A' + (i / 26) % 26);
    name += static_cast<char16_t>(u'0' + i / 676);
    names.push_back(name);
  }
  // Adding starts once all names are made, so the vector no longer grows and the strings stay
  // where they are.
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(d.Add(names[i], TMathFunctionTypeInfo::SetValue(F::mftUserMacros, static_cast<int32_t>(i))))
        << i;
  }
  EXPECT_EQ(d.Count(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(d.Find(names[i]), TMathFunctionTypeInfo::SetValue(F::mftUserMacros, static_cast<int32_t>(i)));
    // A refused Add uses another kind on purpose. Were it to count as a new entry, the total after
    // the loop would be off.
    EXPECT_FALSE(d.Add(names[i], TMathFunctionTypeInfo::SetValue(F::mftFrac, 0)));
    std::u16string longer = names[i] + u"x";
    // Each name ends in a digit, so one ending in "x" was never added.
    EXPECT_FALSE(d.Contains(longer)) << i;
    // Without its last digit a name ends in a capital letter, which no added name does. A lookup
    // that compared only a common prefix would fail here.
    EXPECT_FALSE(d.Contains(std::u16string_view(names[i]).substr(0, names[i].size() - 1))) << i;
  }
  EXPECT_EQ(d.Count(), names.size());
  EXPECT_FALSE(d.Contains(u""));
  // A dictionary that has never held anything must also answer a lookup.
  EXPECT_EQ(TMathFunctionDictionary{}.Find(u"frac"), TMathFunctionTypeInfo{});
}

TEST(MathFunctionDictionary, RegistrationOverAnExistingNameFails) {
  TMathFunctionDictionary d;
  // Fills a private dictionary from the same tables; the count equals that of the shared one.
  RegisterMathFunctions(d);
  EXPECT_EQ(d.Count(), 2302u);
  EXPECT_FALSE(d.Add(u"frac", TMathFunctionTypeInfo::SetValue(F::mftUserMacros, 0)));
  EXPECT_EQ(d.Find(u"frac"), TMathFunctionTypeInfo::SetValue(F::mftFrac, 0));

  TMathFunctionDictionary taken;
  // Takes one built-in name beforehand. Registration then meets a refused Add and must raise, so
  // that a clash between tables cannot go by silently.
  taken.Add(u"sqrt", TMathFunctionTypeInfo::SetValue(F::mftUserMacros, 0));
  EXPECT_THROW(RegisterMathFunctions(taken), EMathDebugException);
}

TEST(MathFunctionTypes, SetOfEveryKind) {
  TMathFunctionTypes s{F::mftStyleChange, F::mftUnknown, F::mftIgnored};
  EXPECT_TRUE(s.Contains(F::mftStyleChange));
  EXPECT_TRUE(s.Contains(F::mftUnknown));
  EXPECT_TRUE(s.Contains(F::mftIgnored));
  EXPECT_FALSE(s.Contains(F::mftVerb));
  // The value just past the last kind is asked for, and it must be answered with false.
  EXPECT_FALSE(s.Contains(static_cast<F>(kMathFunctionTypeCount)));
  s.Exclude(F::mftUnknown);
  EXPECT_FALSE(s.Contains(F::mftUnknown));
  // The union is a new set; s itself is not changed by it.
  EXPECT_TRUE((s | TMathFunctionTypes{F::mftVerb}).Contains(F::mftVerb));
  EXPECT_TRUE(TMathFunctionTypes{}.Empty());
  // mftUnknown has to remain the last kind, since the count is tied to it. A new kind belongs
  // before it.
  EXPECT_EQ(static_cast<int>(F::mftUnknown) + 1, kMathFunctionTypeCount);
}

TEST(CharAtomClass, Examples) {
  // Codes are plain 32-bit numbers, so values beyond Unicode such as 0xFFFFFFFF can be tried; they
  // are ordinary, like any code without a class of its own. Several pairs sit at the edge of a
  // range: U+2AFE is binary and U+2AFF an operator, U+301B closes and U+301C is ordinary, U+2007
  // is a space and U+2008 is not.
  const std::pair<uint32_t, C> cases[] = {
      {U'!', C::macClose},      {U':', C::macRel},        {U',', C::macPunct},     {U';', C::macPunct},
      {U'|', C::macFence},      {U'\u00A0', C::macSpace}, {U'a', C::macOrd},       {U'.', C::macOrd},
      {U'+', C::macBin},        {U'-', C::macBin},        {U'=', C::macRel},       {U'(', C::macOpen},
      {U')', C::macClose},      {U' ', C::macSpace},      {U'0', C::macOrd},       {U'\u03B1', C::macOrd},
      {U'\u2140', C::macOp},    {U'\u2211', C::macOp},    {U'\u2212', C::macBin},  {U'\u2208', C::macRel},
      {U'\u2008', C::macOrd},   {U'\u2007', C::macSpace}, {U'\u205F', C::macSpace}, {U'\u2AFF', C::macOp},
      {U'\u2AFE', C::macBin},   {U'\u301B', C::macClose}, {U'\u301C', C::macOrd},  {0, C::macOrd},
      {0x10FFFF, C::macOrd},    {0xFFFFFFFF, C::macOrd},
  };
  for (auto [code, cls] : cases) EXPECT_EQ(GetCharAtomClass(code), cls) << std::hex << static_cast<uint32_t>(code);
}

TEST(CharAtomClass, CountsPerClassOverTheWholeRange) {
  // One slot for each of the ten classes checked below. The class value is the index, so an added
  // class needs a larger array.
  int counts[10] = {};
  for (uint32_t c = 0; c <= 0x10FFFF; ++c) ++counts[static_cast<int>(GetCharAtomClass(c))];
  EXPECT_EQ(counts[static_cast<int>(C::macOp)], 60);
  EXPECT_EQ(counts[static_cast<int>(C::macBin)], 189);
  EXPECT_EQ(counts[static_cast<int>(C::macRel)], 593);
  EXPECT_EQ(counts[static_cast<int>(C::macOpen)], 37);
  EXPECT_EQ(counts[static_cast<int>(C::macClose)], 34);
  EXPECT_EQ(counts[static_cast<int>(C::macFence)], 3);
  EXPECT_EQ(counts[static_cast<int>(C::macPunct)], 2);
  EXPECT_EQ(counts[static_cast<int>(C::macSpace)], 14);
  EXPECT_EQ(counts[static_cast<int>(C::macInner)], 0);
  // The ordinary class takes what is left of the 0x110000 code points: 60 + 189 + 593 + 37 + 34 +
  // 3 + 2 + 14 = 932 belong to the others. A change to one of those counts must be carried over
  // here.
  EXPECT_EQ(counts[static_cast<int>(C::macOrd)], 0x110000 - 932);
}

}  // namespace
}  // namespace formulant
