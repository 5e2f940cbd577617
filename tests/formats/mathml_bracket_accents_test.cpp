// An accent over or under a horizontal bracket and a script beyond the bracket are both an
// under or over element around the bracket's: the element of an accent says so, and reads back
// as the accent; the other stays the bracket's script.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

TEST(ReadBackMathMLBracketAccents, AccentsOnBracketsAndScriptsBeyondThem) {
  static constexpr std::u16string_view kAccents[] = {u"\\dot{#}",       u"\\ddot{#}",      u"\\hat{#}",
                                                     u"\\vec{#}",       u"\\widetilde{#}", u"\\uddot{#}",
                                                     u"\\ulefttack{#}", u"\\homothetic{#}"};
  static constexpr std::u16string_view kScripts[] = {u"{#}^{\\dot{}}", u"{#}^{n}", u"{#}_{i}"};
  static constexpr std::u16string_view kBrackets[] = {u"\\overbrace{a}", u"\\obrbrak{a}", u"\\underparen{a}",
                                                      u"\\undergroup{a}", u"\\ubrbrak{x+y}"};
  static constexpr std::u16string_view kScriptedBrackets[] = {u"\\overbrace{a}^{n}", u"\\underbrace{a}_{i}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view accent : kAccents) {
    for (std::u16string_view bracket : kBrackets) formulas.push_back(Replaced(accent, bracket));
    for (std::u16string_view bracket : kScriptedBrackets) formulas.push_back(Replaced(accent, bracket));
  }
  for (std::u16string_view script : kScripts)
    for (std::u16string_view bracket : kBrackets) formulas.push_back(Replaced(script, bracket));
  ExpectTextsDrawTheSame(formulas, kMathMLReadBackWriters);
}

}  // namespace
}  // namespace formulant::test
