#include "formats/mathml/mathml_operators.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace formulant {
namespace {

using enum TMathMLOperatorType;

// Property bits as the dictionary's byte: 1 fence, 2 stretchy, 4 symmetric, 8 separator,
// 16 accent, 32 largeop, 64 movablelimits.
constexpr uint8_t F = 1, S = 2, Y = 4, P = 8, A = 16, L = 32, M = 64;

TEST(MathMLOperators, TableHoldsEachCodePointOnce) {
  auto table = MathMLOperatorTable();
  ASSERT_EQ(table.size(), 370u);
  for (size_t i = 1; i < table.size(); ++i) ASSERT_LT(table[i - 1].Code, table[i].Code) << "row " << i;
}

TEST(MathMLOperators, RowsPerFormAndProperties) {
  std::map<std::pair<TMathMLOperatorType, int>, int> groups;
  for (const auto& row : MathMLOperatorTable()) ++groups[{row.Form, row.Flags.Bits()}];
  const std::map<std::pair<TMathMLOperatorType, int>, int> expected = {
      {{otPrefix, F}, 2},           {{otPrefix, S}, 1},          {{otPrefix, F | S | Y}, 24},
      {{otPrefix, Y | L}, 22},      {{otPrefix, Y | L | M}, 25}, {{otPostfix, F}, 2},
      {{otPostfix, F | S | Y}, 24}, {{otPostfix, A}, 31},        {{otPostfix, S | A}, 19},
      {{otInfix, S}, 70},           {{otInfix, F | S}, 2},       {{otInfix, F | S | Y}, 1},
      {{otInfix, P}, 2},            {{otInfix, A}, 74},          {{otInfix, S | A}, 71},
  };
  EXPECT_EQ(groups, expected);
}

TEST(MathMLOperators, Lookup) {
  struct Case {
    uint32_t Code;
    TMathMLOperatorType Form;
    uint8_t Flags;
  };
  const Case cases[] = {
      // Quotation marks and brackets.
      {0x2018, otPrefix, F}, {0x2019, otPostfix, F}, {0x201C, otPrefix, F}, {0x201D, otPostfix, F},
      {0x0028, otPrefix, F | S | Y}, {0x0029, otPostfix, F | S | Y}, {0x005B, otPrefix, F | S | Y},
      {0x005D, otPostfix, F | S | Y}, {0x007B, otPrefix, F | S | Y}, {0x007D, otPostfix, F | S | Y},
      {0x007C, otInfix, F | S | Y}, {0x2016, otInfix, F | S},
      // The first and last code point of each group.
      {0x221A, otPrefix, S},
      {0x29FC, otPrefix, F | S | Y},
      {0x222B, otPrefix, Y | L}, {0x2A1C, otPrefix, Y | L},
      {0x220F, otPrefix, Y | L | M}, {0x2211, otPrefix, Y | L | M}, {0x2AFF, otPrefix, Y | L | M},
      {0x29FD, otPostfix, F | S | Y},
      {0x0022, otPostfix, A}, {0x0027, otPostfix, A}, {0x20DC, otPostfix, A},
      {0x005E, otPostfix, S | A}, {0x23E1, otPostfix, S | A},
      {0x2044, otInfix, S}, {0x2B46, otInfix, S},
      {0x2980, otInfix, F | S},
      {0x002C, otInfix, P}, {0x003B, otInfix, P},
      {0x219A, otInfix, A}, {0x297D, otInfix, A},
      {0x2190, otInfix, S | A}, {0x295F, otInfix, S | A},
      // Inside runs.
      {0x2230, otPrefix, Y | L}, {0x2A05, otPrefix, Y | L | M}, {0x2035, otPostfix, A},
      {0x23DE, otPostfix, S | A}, {0x21EC, otInfix, S}, {0x2918, otInfix, A}, {0x27F8, otInfix, S | A},
  };
  for (const auto& c : cases) {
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
    TMathMLOperatorFlags flags = TMathMLOperatorFlags::FromBits(0x7F);
    EXPECT_FALSE(FindMathMLOperator(code, form, flags)) << std::hex << code;
    EXPECT_EQ(form, otPostfixIgnore);
    EXPECT_EQ(flags.Bits(), 0x7F);
  }
}

TEST(MathMLOperators, OperatorCharacters) {
  const std::pair<uint32_t, uint32_t> cases[] = {
      {u'-', 0x2212}, {u'*', 0x2217}, {u'\'', 0x2032}, {u'+', u'+'}, {0x2212, 0x2212}, {u'a', u'a'}, {0, 0},
  };
  for (auto [in, out] : cases) {
    uint32_t code = in;
    MapMathMLOperatorChar(code);
    EXPECT_EQ(code, out) << std::hex << in;
  }
}

TEST(MathMLOperators, Primes) {
  const std::pair<std::u16string_view, uint32_t> cases[] = {
      {u"''", 0x2033}, {u"'''", 0x2034}, {u"''''", 0x2057},
      {u"", 0}, {u"'", 0}, {u"'''''", 0}, {u"a''", 0}, {u"'' ", 0}, {u"\u2032\u2032", 0},
  };
  for (auto [text, code] : cases) EXPECT_EQ(MathMLPrimesChar(text), code) << std::string(text.begin(), text.end());
}

}  // namespace
}  // namespace formulant
