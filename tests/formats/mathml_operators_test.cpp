/*
 * Checks the operator dictionary and the two character mappings that go with it. One pair of tests
 * reads the whole table, for its order and for the number of rows per form and property set; the
 * next pair looks up single code points, present and absent. A lookup returns its result through
 * two reference arguments, which the tests fill beforehand to see whether they were written. The
 * last tests cover the mapping of one operator character in place and of a run of apostrophes to
 * one prime character.
 */
#include "formats/mathml/mathml_operators.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace formulant {
namespace {

using enum TMathMLOperatorType;

// Property bits as the dictionary's byte.
constexpr uint8_t kFence = 1, kStretchy = 2, kSymmetric = 4, kSeparator = 8, kAccent = 16, kLargeOp = 32,
                  kMovableLimits = 64;

TEST(MathMLOperators, TableHoldsEachCodePointOnce) {
  auto table = MathMLOperatorTable();
  ASSERT_EQ(table.size(), 370u);
  // Strictly rising codes also rule out a second row for a code point, so one code point has one
  // form only.
  for (size_t i = 1; i < table.size(); ++i) ASSERT_LT(table[i - 1].Code, table[i].Code) << "row " << i;
}

TEST(MathMLOperators, RowsPerFormAndProperties) {
  std::map<std::pair<TMathMLOperatorType, int>, int> groups;
  // The map starts a new key at zero, so each row adds one to the group of its form and exact
  // property bits.
  for (const auto& row : MathMLOperatorTable()) ++groups[{row.Form, row.Flags.Bits()}];
  // The counts add up to the table's 370 rows: 74 prefix, 76 postfix and 220 infix. A row that
  // changes its form or one property bit moves between groups and shows up here.
  const std::map<std::pair<TMathMLOperatorType, int>, int> expected = {
      {{otPrefix, kFence}, 2},
      {{otPrefix, kStretchy}, 1},
      {{otPrefix, kFence | kStretchy | kSymmetric}, 24},
      {{otPrefix, kSymmetric | kLargeOp}, 22},
      {{otPrefix, kSymmetric | kLargeOp | kMovableLimits}, 25},
      {{otPostfix, kFence}, 2},
      {{otPostfix, kFence | kStretchy | kSymmetric}, 24},
      {{otPostfix, kAccent}, 31},
      {{otPostfix, kStretchy | kAccent}, 19},
      {{otInfix, kStretchy}, 70},
      {{otInfix, kFence | kStretchy}, 2},
      {{otInfix, kFence | kStretchy | kSymmetric}, 1},
      {{otInfix, kSeparator}, 2},
      {{otInfix, kAccent}, 74},
      {{otInfix, kStretchy | kAccent}, 71},
  };
  // Comparing whole maps also catches a group that is not expected at all, which checks of single
  // counts would miss.
  EXPECT_EQ(groups, expected);
}

TEST(MathMLOperators, Lookup) {
  struct Case {
    uint32_t Code;
    TMathMLOperatorType Form;
    uint8_t Flags;
  };
  // The flags are sums of single bits: the vertical bar 0x007C has fence, stretchy and symmetric,
  // 1 + 2 + 4 = 7, while the double bar 0x2016 lacks symmetric and has 3.
  const Case cases[] = {
      // Quotation marks and brackets.
      {0x2018, otPrefix, kFence}, {0x2019, otPostfix, kFence}, {0x201C, otPrefix, kFence}, {0x201D, otPostfix, kFence},
      {0x0028, otPrefix, kFence | kStretchy | kSymmetric}, {0x0029, otPostfix, kFence | kStretchy | kSymmetric},
      {0x005B, otPrefix, kFence | kStretchy | kSymmetric}, {0x005D, otPostfix, kFence | kStretchy | kSymmetric},
      {0x007B, otPrefix, kFence | kStretchy | kSymmetric}, {0x007D, otPostfix, kFence | kStretchy | kSymmetric},
      {0x007C, otInfix, kFence | kStretchy | kSymmetric}, {0x2016, otInfix, kFence | kStretchy},
      // The first and last code point of each group.
      {0x221A, otPrefix, kStretchy},
      {0x29FC, otPrefix, kFence | kStretchy | kSymmetric},
      {0x222B, otPrefix, kSymmetric | kLargeOp}, {0x2A1C, otPrefix, kSymmetric | kLargeOp},
      {0x220F, otPrefix, kSymmetric | kLargeOp | kMovableLimits},
      {0x2211, otPrefix, kSymmetric | kLargeOp | kMovableLimits},
      {0x2AFF, otPrefix, kSymmetric | kLargeOp | kMovableLimits},
      {0x29FD, otPostfix, kFence | kStretchy | kSymmetric},
      {0x0022, otPostfix, kAccent}, {0x0027, otPostfix, kAccent}, {0x20DC, otPostfix, kAccent},
      {0x005E, otPostfix, kStretchy | kAccent}, {0x23E1, otPostfix, kStretchy | kAccent},
      {0x2044, otInfix, kStretchy}, {0x2B46, otInfix, kStretchy},
      {0x2980, otInfix, kFence | kStretchy},
      {0x002C, otInfix, kSeparator}, {0x003B, otInfix, kSeparator},
      {0x219A, otInfix, kAccent}, {0x297D, otInfix, kAccent},
      {0x2190, otInfix, kStretchy | kAccent}, {0x295F, otInfix, kStretchy | kAccent},
      // Inside runs.
      {0x2230, otPrefix, kSymmetric | kLargeOp}, {0x2A05, otPrefix, kSymmetric | kLargeOp | kMovableLimits},
      {0x2035, otPostfix, kAccent}, {0x23DE, otPostfix, kStretchy | kAccent}, {0x21EC, otInfix, kStretchy},
      {0x2918, otInfix, kAccent}, {0x27F8, otInfix, kStretchy | kAccent},
  };
  for (const auto& c : cases) {
    // No case expects this form, so a lookup that returned true without setting it would fail the
    // comparison below.
    TMathMLOperatorType form = otPostfixIgnore;
    TMathMLOperatorFlags flags;
    ASSERT_TRUE(FindMathMLOperator(c.Code, form, flags)) << std::hex << c.Code;
    EXPECT_EQ(form, c.Form) << std::hex << c.Code;
    EXPECT_EQ(flags.Bits(), c.Flags) << std::hex << c.Code;
  }
}

TEST(MathMLOperators, CodePointsOutsideTheDictionary) {
  // Plus, equals, minus and the invisible operators have no row; neither do the neighbours
  // of runs.
  const uint32_t missing[] = {0, 0x002B, 0x003D, 0x0041, 0x2212, 0x2061, 0x2062, 0x221B, 0x2234, 0x2A1D,
                              0x2AFD, 0x20DD, 0x2B47, 0x10FFFF, 0xFFFFFFFF};
  for (uint32_t code : missing) {
    TMathMLOperatorType form = otPostfixIgnore;
    // 0x7F has all seven property bits set, so a lookup that cleared even one of them on a miss
    // would be seen. Callers may rely on a miss leaving both arguments as they were.
    TMathMLOperatorFlags flags = TMathMLOperatorFlags::FromBits(0x7F);
    EXPECT_FALSE(FindMathMLOperator(code, form, flags)) << std::hex << code;
    EXPECT_EQ(form, otPostfixIgnore);
    EXPECT_EQ(flags.Bits(), 0x7F);
  }
}

TEST(MathMLOperators, OperatorCharacters) {
  // The minus sign 0x2212 maps to itself, so mapping a character twice does no harm. Characters
  // without a special form, zero among them, pass unchanged.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {u'-', 0x2212}, {u'*', 0x2217}, {u'\'', 0x2032}, {u'+', u'+'}, {0x2212, 0x2212}, {u'a', u'a'}, {0, 0},
  };
  for (auto [in, out] : cases) {
    uint32_t code = in;
    // The argument is both input and output, hence the copy of the case's value.
    MapMathMLOperatorChar(code);
    EXPECT_EQ(code, out) << std::hex << in;
  }
}

TEST(MathMLOperators, Primes) {
  // Only a text of exactly two, three or four apostrophes has a prime character; zero means there
  // is none. A single apostrophe gives zero here because MapMathMLOperatorChar turns it into
  // 0x2032. A letter before the run, a space after it or real prime characters also give zero.
  const std::pair<std::u16string_view, uint32_t> cases[] = {
      {u"''", 0x2033}, {u"'''", 0x2034}, {u"''''", 0x2057},
      {u"", 0}, {u"'", 0}, {u"'''''", 0}, {u"a''", 0}, {u"'' ", 0}, {u"\u2032\u2032", 0},
  };
  for (auto [text, code] : cases) EXPECT_EQ(MathMLPrimesChar(text), code) << std::string(text.begin(), text.end());
}

}  // namespace
}  // namespace formulant
