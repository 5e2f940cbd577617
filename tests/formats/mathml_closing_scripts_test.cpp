// The scripts of a closing \right go around its pair's row in MathML, where a client stretches
// the delimiter; our reader gives them back to the delimiter. Delimiters of a size of their own
// (\bigl..., \Biggm...) inside the pair pair with nothing: the pair is still the row's. The
// office flavour writes a pair as a fenced element, whose parts' items stand in the pair's
// row: a part that is a group is marked one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

TEST(ReadBackMathMLClosingScripts, SizedDelimitersInsideAScriptedPair) {
  static constexpr std::u16string_view kInside[] = {u"\\bigl|",         u"\\Bigr\\langle", u"\\biggl(",
                                                    u"\\Biggm|",        u"\\Biggr)",       u"\\opsizel1em \\langle",
                                                    u"\\bigl( x\\bigr)", u"\\left| y\\right|"};
  static constexpr std::u16string_view kPairs[] = {u"\\left(# x\\right)", u"\\left[x #\\right.",
                                                   u"a+\\left\\{# x\\right\\}"};
  static constexpr std::u16string_view kScripts[] = {u"^{a}", u"_{i}", u"_{i}^{n}", u"^{\\tiny x}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view inside : kInside)
    for (std::u16string_view pair : kPairs)
      for (std::u16string_view scripts : kScripts) formulas.push_back(Replaced(pair, inside) + std::u16string(scripts));
  ExpectTextsDrawTheSame(formulas, kMathMLReadBackWriters);
}

TEST(ReadBackMathMLClosingScripts, GroupsThatAreAWholePairContent) {
  static constexpr std::u16string_view kGroups[] = {
      u"{x+y}", u"{x\\break y}", u"\\begin{equation}a&b\\\\c&d\\end{equation}", u"{x}", u"{\\tiny x+y}",
      u"{\\left(a\\right)}", u"{}"};
  static constexpr std::u16string_view kPairs[] = {u"\\left(#\\right)", u"\\left(#\\right)^{2}", u"a+\\left[#\\right.",
                                                   u"\\left\\{#\\right\\}_{i}^{n}+b"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view group : kGroups)
    for (std::u16string_view pair : kPairs) formulas.push_back(Replaced(pair, group));
  ExpectTextsDrawTheSame(formulas, kMathMLReadBackWriters);
}

}  // namespace
}  // namespace formulant::test
