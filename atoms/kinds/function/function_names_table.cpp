// The display names of the named functions, by TMathOperator ordinal.
#include <array>

#include "atoms/kinds/function/function.h"

namespace formulant {

namespace {

constexpr std::array<std::u16string_view, 47> kOperatorNames = {
    u"",                                                         // moUserDefined
    u"arccos", u"arcsin", u"arctan", u"arg",
    u"arg\u00A0min", u"arg\u00A0max",
    u"cos", u"cosh", u"cot", u"coth", u"csc", u"deg", u"det", u"dim", u"exp", u"gcd", u"hom",
    u"inf", u"ker", u"lg", u"lim",
    u"lim\u00A0inf", u"lim\u00A0sup", u"inj\u00A0lim", u"proj\u00A0lim",
    u"ln", u"log", u"max", u"min", u"Pr", u"sec", u"sin", u"sinh", u"sup", u"tan", u"tanh",
    u"tg", u"ctg", u"sh", u"ch", u"th", u"cth", u"cosec", u"arctg", u"arcctg", u"cotg",
};
// The build stops if the table has too many or too few names, but not if they stand in the wrong
// order, so a new name must take the place of its enumerator's ordinal.
static_assert(kOperatorNames.size() == static_cast<size_t>(EnumCount(TMathOperator::moCotg)));

}  // namespace

std::u16string_view MathOperatorName(TMathOperator AOperator) {
  const auto index = static_cast<size_t>(AOperator);
  // An ordinal of 47 or more yields an empty view instead of a read past the table.
  return index < kOperatorNames.size() ? kOperatorNames[index] : std::u16string_view{};
}

}  // namespace formulant
