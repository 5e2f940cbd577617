// The catalogue's tables in both forms: their shape, the groups and filters over them, and
// the names of the categories.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "catalogue/catalogue_members.h"
#include "catalogue/math_images.h"
#include "catalogue/math_symbols.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::U8;
using enum TMathSymbolType;
using enum TMathExpressionType;

// A symbol listed in several groups is counted once for each of them, so the sum may exceed the
// size of the symbol table.
int MembershipCount(std::span<const TMathSymbolGroupRecord> groups) {
  int count = 0;
  for (const auto& g : groups) count += static_cast<int>(SymbolGroupMembers(g).size());
  return count;
}

TEST(CatalogueTables, HoldTheListedNumbersOfRecordsAndGroups) {
  EXPECT_EQ(MathSymbolTable().size(), 528u);
  EXPECT_EQ(ImageSymbolTable().size(), 528u);
  EXPECT_EQ(MathSymbolGroupTable().size(), 15u);
  EXPECT_EQ(ImageSymbolGroupTable().size(), 15u);
  EXPECT_EQ(MathExpressionTable().size(), 223u);
  EXPECT_EQ(ImageExpressionTable().size(), 223u);
  // 100 more than the 528 symbols: that many listings are repeats of a symbol already found in
  // another group.
  EXPECT_EQ(MembershipCount(MathSymbolGroupTable()), 628);
  EXPECT_EQ(MembershipCount(ImageSymbolGroupTable()), 628);
}

TEST(CatalogueTables, EveryEnumerationHasANameUpToItsLastValueAndNoneAfter) {
  // Taking the value as a plain int lets one loop walk four different enumerations and step past
  // their last values.
  struct Case {
    const char* name;
    int count;
    TMathStringId (*id)(int);
  };
  const Case cases[] = {
      {"symbol types", 15, [](int i) { return SymbolTypeStringId(static_cast<TMathSymbolType>(i)); }},
      {"symbol filters", 8, [](int i) { return SymbolFilterStringId(static_cast<TMathSymbolFilter>(i)); }},
      {"expression types", 38, [](int i) { return ExpressionTypeStringId(static_cast<TMathExpressionType>(i)); }},
      {"expression filters", 11,
       [](int i) { return ExpressionFilterStringId(static_cast<TMathExpressionFilterType>(i)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.count; ++i) EXPECT_NE(c.id(i), 0u) << i;
    // Zero stands for "no name", so both the first value after the end and a distant one must give
    // it.
    EXPECT_EQ(c.id(c.count), 0u);
    EXPECT_EQ(c.id(255), 0u);
  }
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(ImageSymbolTypeName(static_cast<TMathSymbolType>(i)).empty()) << i;
  for (int i = 0; i < 38; ++i) EXPECT_FALSE(ImageExpressionTypeName(static_cast<TMathExpressionType>(i)).empty()) << i;
  EXPECT_TRUE(ImageSymbolTypeName(static_cast<TMathSymbolType>(15)).empty());
  EXPECT_TRUE(ImageExpressionTypeName(static_cast<TMathExpressionType>(38)).empty());
}

TEST(CatalogueTables, ExpressionTypeNamesFollowTheirEnumerationFromOneBase) {
  // Type 5, for example, must have the id 10205, so reordering the enumeration without the string
  // table breaks this test. The filters run the same way from 10100.
  for (int i = 0; i < 38; ++i)
    EXPECT_EQ(ExpressionTypeStringId(static_cast<TMathExpressionType>(i)), 10200u + static_cast<unsigned>(i));
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(ExpressionFilterStringId(static_cast<TMathExpressionFilterType>(i)), 10100u + static_cast<unsigned>(i));
}

TEST(CatalogueTables, GlimmetNamesTheCategoriesInItsOwnWords) {
  EXPECT_EQ(U8(ImageSymbolTypeName(mstBasic)), "Basic Math");
  EXPECT_EQ(U8(ImageSymbolTypeName(mstGreekLower)), "Greek Lowercase");
  EXPECT_EQ(U8(ImageSymbolTypeName(mstGreekUpper)), "Greek Uppercase");
  EXPECT_EQ(U8(ImageSymbolTypeName(mstGeometry)), "Geometry");
  EXPECT_EQ(U8(ImageExpressionTypeName(metFraction)), "Fraction");
  EXPECT_EQ(U8(ImageExpressionTypeName(metIndentityMatrix)), "Identity  Matrices");
  EXPECT_EQ(U8(ImageExpressionTypeName(metSparseMatrix)), "Sparse Matrices");
}

TEST(CatalogueGroups, EverySymbolBelongsToACategoryAndGroupsEndInPadding) {
  // A set, so a symbol listed in several groups counts once.
  std::set<int> seen;
  for (const auto& g : MathSymbolGroupTable()) {
    auto members = SymbolGroupMembers(g);
    ASSERT_FALSE(members.empty());
    // Members are read up to the first number outside the table, so a valid number after the
    // padding would be lost unnoticed; this rules that out.
    for (size_t i = members.size(); i < g.Symbols.size(); ++i) EXPECT_EQ(g.Symbols[i], -1);
    seen.insert(members.begin(), members.end());
  }
  // 528 different numbers with 1 as the smallest and 528 as the largest leave no room for a gap:
  // every symbol is in some group.
  EXPECT_EQ(seen.size(), 528u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 528);
}

TEST(CatalogueGroups, BothFormsShareTheMembersAndDifferInTheFilterField) {
  auto quillet = MathSymbolGroupTable();
  auto glimmet = ImageSymbolGroupTable();
  for (size_t t = 0; t < quillet.size(); ++t) {
    EXPECT_EQ(quillet[t].Symbols, glimmet[t].Symbols) << t;
    // In Glimmet's form the field simply repeats the group's own index.
    EXPECT_EQ(glimmet[t].Filter, static_cast<int32_t>(t));
  }
  auto qs = MathSymbolTable();
  auto gs = ImageSymbolTable();
  // The commands must match row by row, because both forms use the same member numbers to point
  // into their tables. Those numbers start at 1, hence i + 1 in the message.
  for (size_t i = 0; i < qs.size(); ++i) EXPECT_EQ(qs[i].Command, gs[i].Command) << i + 1;
}

TEST(CatalogueGroups, AMemberListStopsAtTheFirstNumberOutsideTheTable) {
  TMathSymbolGroupRecord g{0, {}};
  g.Symbols.fill(-1);
  g.Symbols[0] = 3;
  g.Symbols[1] = 7;
  // One past the last symbol. The valid 5 behind it must not be returned, since reading ends here
  // instead of skipping the bad number.
  g.Symbols[2] = 529;
  g.Symbols[3] = 5;
  EXPECT_EQ(SymbolGroupMembers(g), (std::vector<int>{3, 7}));
  // Zero ends the list as well, because symbol numbers start at 1.
  g.Symbols[2] = 0;
  EXPECT_EQ(SymbolGroupMembers(g), (std::vector<int>{3, 7}));
  // With no padding at all the reading has to stop at the end of the array, after 74 entries.
  // Repeats inside one group are kept.
  g.Symbols.fill(12);
  EXPECT_EQ(SymbolGroupMembers(g).size(), 74u);
}

TEST(CatalogueFilters, SymbolFiltersCoverTheirCategories) {
  struct Case {
    // An int, so that values beyond the enumeration, 8 and 200, can be tried too; they must give
    // an empty set.
    int filter;
    TMathSymbolTypes types;
  };
  const Case cases[] = {
      {0, {mstBasic}},
      {1, {mstGreekLower, mstGreekUpper}},
      {2, {mstLetterLike}},
      {3,
       {mstBinaryOperators, mstRelationOperators, mstNaryOperators, mstAdvBinaryOperators,
        mstAdvRelationOperators}},
      {4, {mstArrows}},
      {5, {mstNegativeRelations}},
      {6, {mstScripts, mstFrankturs, mstDoubleStruck}},
      {7, {mstGeometry}},
      {8, {}},
      {200, {}},
  };
  // Sets are compared by their bits, so the order in which a case lists its types does not matter.
  for (const Case& c : cases)
    EXPECT_EQ(SymbolFilterTypes(static_cast<TMathSymbolFilter>(c.filter)).Bits(), c.types.Bits()) << c.filter;
}

TEST(CatalogueFilters, ExpressionFiltersPartitionTheCategories) {
  EXPECT_EQ(ExpressionFilterTypes(TMathExpressionFilterType::meftMatrix),
            (TMathExpressionTypes{metEmptyMatrix, metDots, metIndentityMatrix, metMatrixWithBrackets, metSparseMatrix}));
  EXPECT_EQ(ExpressionFilterTypes(TMathExpressionFilterType::meftFunctions),
            (TMathExpressionTypes{metTrigFunction, metInvFunction, metHyperFunction, metInvHyperFunction,
                                  metCommonFunction}));
  EXPECT_TRUE(ExpressionFilterTypes(static_cast<TMathExpressionFilterType>(11)).Empty());
  // Collects the types seen so far. Each filter's set must share nothing with it before being
  // added, which proves that no type falls under two filters.
  TMathExpressionTypes all;
  for (int f = 0; f < 11; ++f) {
    auto types = ExpressionFilterTypes(static_cast<TMathExpressionFilterType>(f));
    EXPECT_FALSE(types.Empty()) << f;
    EXPECT_TRUE((all & types).Empty()) << f;
    all = all | types;
  }
  // The lowest 38 bits all set, one for each expression type, so none is left without a filter.
  EXPECT_EQ(all.Bits(), (uint64_t{1} << 38) - 1);
}

TEST(CatalogueMembers, DuplicatesAreSkippedOnlyAcrossSeveralCategories) {
  constexpr int kPropto = 9, kAlpha = 56;
  auto groups = MathSymbolGroupTable();
  auto countOf = [](const std::vector<int>& v, int n) { return std::count(v.begin(), v.end(), n); };
  const TMathSymbolTypes proptoCategories{mstBasic, mstBinaryOperators, mstRelationOperators, mstAdvRelationOperators};
  for (int t = 0; t < 15; ++t) {
    auto type = static_cast<TMathSymbolType>(t);
    // Asking for one category must still return the symbol although duplicates are excluded: being
    // listed elsewhere too is no reason to drop it.
    auto members = SymbolsOfTypes(groups, {type}, true);
    EXPECT_EQ(countOf(members, kPropto), proptoCategories.Contains(type) ? 1 : 0) << t;
  }
  struct Case {
    TMathSymbolTypes types;
    // Whether a symbol already taken from an earlier category is skipped. With it the propto sign
    // comes once from its four categories, without it four times.
    bool exclude;
    int symbol;
    long expected;
  };
  const Case cases[] = {
      {{mstBasic, mstGreekLower}, true, kAlpha, 1},
      {{mstBasic, mstGreekLower}, false, kAlpha, 2},
      {proptoCategories, true, kPropto, 1},
      {proptoCategories, false, kPropto, 4},
      {{mstGreekLower}, true, kAlpha, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(countOf(SymbolsOfTypes(groups, c.types, c.exclude), c.symbol), c.expected) << c.types.Bits();
  // Categories come in enumeration order, each in its display order.
  auto both = SymbolsOfTypes(groups, {mstGreekUpper, mstGreekLower}, true);
  // The 30 lowercase letters come before the 24 uppercase ones although the call names uppercase
  // first, so index 30 holds the first uppercase letter.
  ASSERT_EQ(both.size(), 30u + 24u);
  EXPECT_EQ(both.front(), 56);
  EXPECT_EQ(both[30], 86);
  TMathSymbolTypes everything;
  for (int t = 0; t < 15; ++t) everything.Include(static_cast<TMathSymbolType>(t));
  // With every category asked for, excluding duplicates gives each symbol once, and keeping them
  // gives the full number of memberships.
  EXPECT_EQ(SymbolsOfTypes(groups, everything, true).size(), 528u);
  EXPECT_EQ(SymbolsOfTypes(groups, everything, false).size(), 628u);
  EXPECT_TRUE(SymbolsOfTypes(groups, {}, true).empty());
}

TEST(CatalogueMembers, ExpressionsOfTypesKeepTableOrder) {
  auto fractions = ExpressionsOfTypes(MathExpressionTable(), {metFraction, metCommonFraction});
  // These are positions in the expression table and start at 0, unlike the symbol numbers.
  EXPECT_EQ(fractions, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  auto dotsAndBoxes = ExpressionsOfTypes(ImageExpressionTable(), {metDots, metBoxed});
  // The two types lie in separate stretches of the table, and the result runs through them in
  // ascending order.
  EXPECT_EQ(dotsAndBoxes, (std::vector<size_t>{166, 167, 209, 210, 211, 212}));
  size_t total = 0;
  for (int t = 0; t < 38; ++t) {
    auto one = ExpressionsOfTypes(MathExpressionTable(), {static_cast<TMathExpressionType>(t)});
    EXPECT_FALSE(one.empty()) << t;
    total += one.size();
  }
  // The lists of the single types add up to the table's size, so each template has exactly one
  // type within the enumeration.
  EXPECT_EQ(total, 223u);
}

TEST(CatalogueTemplates, BothFormsAgreeOnCategoryAndGlimmetMarksItsSlots) {
  auto q = MathExpressionTable();
  auto g = ImageExpressionTable();
  for (size_t i = 0; i < q.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(q[i].ExprType, g[i].ExprType);
    EXPECT_EQ(g[i].Reserved, 0);
    EXPECT_FALSE(g[i].Hint.empty());
    // A Glimmet template has slot marks exactly where Quillet's names a main slot, but for
    // the identity matrices and arrow structures whose Glimmet cells are left empty.
    bool quilletSlots = q[i].Command.find(u"\\rootplaceholder") != std::u16string_view::npos;
    // Checked in one direction only: without a slot in Quillet's text there may be no mark in
    // Glimmet's, but a slot there does not demand a mark here.
    if (!quilletSlots) { EXPECT_FALSE(HasTemplateMarks(g[i].Command)) << U8(g[i].Command); }
    // A template with marks must include the double one for the main slot; single marks alone are
    // not enough.
    if (HasTemplateMarks(g[i].Command)) { EXPECT_NE(g[i].Command.find(u"%%"), std::u16string_view::npos); }
  }
  EXPECT_TRUE(HasTemplateMarks(u"\\frac{%%}{%}"));
  // A single mark is enough to be recognised, even as the whole text.
  EXPECT_TRUE(HasTemplateMarks(u"%"));
  EXPECT_FALSE(HasTemplateMarks(u"\\frac{dy}{dx}"));
  EXPECT_FALSE(HasTemplateMarks(u""));
}

}  // namespace
}  // namespace formulant
