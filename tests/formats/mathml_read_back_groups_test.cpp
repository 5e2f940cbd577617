// Groups and the items around them, written by each MathML writer and read back by our
// reader, draw the same picture: a group of one item of a size or style of its own keeps the
// spaces of its row, a group of one italic item gives no italic correction to what follows and
// takes one from an italic item before it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

// Every item in every shape: each "#" of a shape stands for the item.
std::vector<std::u16string> InShapes(const std::vector<std::u16string>& AItems,
                                     std::initializer_list<std::u16string_view> AShapes) {
  std::vector<std::u16string> formulas;
  for (const std::u16string& item : AItems)
    for (std::u16string_view shape : AShapes) formulas.push_back(Replaced(shape, item));
  return formulas;
}

// A group of one item with a size or a style of its own is an atom of its row, spaced against
// its neighbours in the row's style and by its item's class; read back, its item must not stand
// in the row alone, spaced in its own style.
TEST(ReadBackMathMLGroups, GroupsOfOneSizedItemKeepTheSpacesOfTheirRow) {
  std::vector<std::u16string> groups;
  for (std::u16string_view look : {u"\\scriptstyle", u"\\scriptscriptstyle", u"\\displaystyle", u"\\tiny", u"\\small",
                                   u"\\large", u"\\Huge"})
    for (std::u16string_view item : {u"x", u"+", u"=", u"\\sum", u"(", u","}) {
      std::u16string group = Replaced(u"{# ", look);
      group.append(item);
      group += u'}';
      groups.push_back(std::move(group));
    }
  ExpectTextsDrawTheSame(InShapes(groups, {u"a+#+b", u"a=#", u"#=b", u"a#b", u"\\frac{a+#}{b}", u"x^{a=#}"}),
                         kMathMLReadBackWriters);
  // So is such a group in groups of one (which are written as what they hold), of a look of their
  // own or not.
  ExpectTextsDrawTheSame(InShapes(groups, {u"a+{#}+b", u"a=\\color{red}{#}", u"x+\\pagecolor{yellow}{{#}}+y"}),
                         kMathMLReadBackWriters);
}

// A style of its own inside an element of another style of its own (a cell's, a group's) is the
// item's: the inner style element wins, as the inner colour does.
TEST(ReadBackMathMLGroups, StylesOfTheirOwnInsideOthersStayTheItems) {
  const std::vector<std::u16string> items = {u"{\\scriptstyle a}", u"{\\scriptscriptstyle +}", u"{\\textstyle \\frac{1}{2}}",
                                             u"{\\displaystyle \\sum}", u"{\\scriptstyle a^{2}}"};
  ExpectTextsDrawTheSame(InShapes(items, {u"x+\\begin{matrix}\\displaystyle \\sin x&#\\\\a&b\\end{matrix}+y",
                                          u"a\\displaystyle{#b}", u"\\frac{\\scriptstyle{#+1}}{2}",
                                          u"\\textstyle{x#}"}),
                         kMathMLReadBackWriters);
}

// An italic item alone gives its italic correction to an item after it that is not italic; a
// group around it gives none, and so neither does it read back.
TEST(ReadBackMathMLGroups, GroupsOfOneItalicItemGiveNoItalicCorrection) {
  std::vector<std::u16string> groups;
  for (std::u16string_view item : {u"f", u"\\nu", u"\\beta", u"\\zeta", u"\\varsigma", u"V", u"x"})
    groups.push_back(Replaced(u"{#}", item));
  ExpectTextsDrawTheSame(InShapes(groups, {u"#\\pm", u"#+b", u"a#)", u"#\\multimap b", u"#\\lessdot", u"#\\min",
                                           u"#\\,b", u"x^{#\\uplus}", u"\\frac{#\\Lsh}{a}", u"#a"}),
                         kMathMLReadBackWriters);
}

// A group takes the italic correction of an italic item before it, which its italic item alone
// would not (italic after italic); groups of one group are written as the item they hold, so
// both rules look at that item.
TEST(ReadBackMathMLGroups, GroupsOfOneItalicItemTakeTheCorrectionOfTheItemBefore) {
  static constexpr std::u16string_view kBefore[] = {u"f", u"\\xi", u"\\beta", u"V", u"{f}", u"1", u"+"};
  static constexpr std::u16string_view kGroups[] = {u"{a}", u"{{a}}", u"{{f}\\big}", u"{\\zeta}", u"{{\\nu}}", u"{1}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view before : kBefore)
    for (std::u16string_view group : kGroups)
      for (std::u16string_view shape : {u"#", u"#\\,", u"x^{#}", u"\\frac{#}{2}", u"#\\squoval", u"#)", u"#b"}) {
        std::u16string pair(before);
        pair.append(group);
        formulas.push_back(Replaced(shape, pair));
        formulas.push_back(Replaced(shape, std::u16string(group)));
      }
  ExpectTextsDrawTheSame(formulas, kMathMLReadBackWriters);
}

// A group of a function and an item written as a row is no function applied to its argument,
// whose items would stand in the row around them: the last item's class would space what
// follows the group.
TEST(ReadBackMathMLGroups, GroupsOfAFunctionAndARowStayGroups) {
  static constexpr std::u16string_view kFunctions[] = {u"\\sum", u"\\oint", u"{\\sum}", u"\\sin", u"\\lim", u"\\mathop{a}"};
  static constexpr std::u16string_view kItems[] = {u"\\colonEq", u"\\mathrel{x}", u"\\mathbin{xy}", u"\\mathpunct{x}",
                                                   u"{x+y}", u"\\left(x\\right)", u"\\mathop{xy}"};
  std::vector<std::u16string> groups;
  for (std::u16string_view function : kFunctions)
    for (std::u16string_view item : kItems) groups.push_back(u"{" + std::u16string(function) + std::u16string(item) + u"}");
  ExpectTextsDrawTheSame(InShapes(groups, {u"#x", u"a#b", u"#", u"x^{#b}", u"\\frac{a#}{2}", u"#\\cirE"}), kMathMLReadBackWriters);
}

// An empty group after a function is an item, spaced against the function: it is not the empty
// operand the office flavour gives a function with nothing after it.
TEST(ReadBackMathMLGroups, EmptyGroupsAfterAFunctionStayItems) {
  std::vector<std::u16string> pairs;
  for (std::u16string_view function : {u"\\sum", u"\\sin", u"\\lim", u"\\oint", u"\\mathop{a}"})
    for (std::u16string_view group : {u"{}", u"{{}}", u"{{}{}}"}) pairs.push_back(std::u16string(function) + std::u16string(group));
  // So it is where a look of its own, or its row's, writes an element around it.
  for (std::u16string_view function : {u"\\sum", u"\\sin"})
    for (std::u16string_view group : {u"\\color{red}{}", u"{\\large{}}", u"\\pagecolor{yellow}{}"})
      pairs.push_back(std::u16string(function) + std::u16string(group));
  // A function before an alignment point, which writes nothing, has nothing after it, in a size
  // of its own too.
  for (std::u16string_view function : {u"\\sum", u"\\bigcupdot", u"\\sin", u"\\lim"}) pairs.emplace_back(function);
  ExpectTextsDrawTheSame(InShapes(pairs, {u"#", u"{#}", u"x#", u"#\\sum", u"\\frac{#}{2}", u"x^{#}", u"\\sqrt{#}",
                                          u"\\large #", u"a\\large # b", u"\\begin{aligned}#&=b\\\\a&=c\\end{aligned}",
                                          u"\\begin{aligned}\\footnotesize #&=\\end{aligned}"}),
                         kMathMLReadBackWriters);
}

// The empty side of a pair after a function ("\\left.") is no room between the function and its
// operand: the office flavour keeps it with the items it pairs with.
TEST(ReadBackMathMLGroups, EmptySidesOfPairsAfterAFunctionStayWithTheirPairs) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view function : {u"\\sum", u"\\int", u"\\sin", u"\\lim"})
    for (std::u16string_view look : {u"", u"\\large", u"\\color{red}", u"\\,"})
      for (std::u16string_view run : {u"\\left.x", u"\\left.\\sqrt(\\right\\}", u"\\left.a\\right|", u"\\left.="}) {
        std::u16string formula(function);
        formula.append(look).append(run);
        formulas.push_back(formula);
        formulas.push_back(u"{" + formula + u"}b");
      }
  ExpectTextsDrawTheSame(formulas, kMathMLReadBackWriters);
}

// The scripts of a group of one item set beside the group, as the layout sets them, unless the
// item is of the operator class: a horizontal brace sets only its own labels under or over it,
// and the scripts of a group of a pre-scripted item are the group's, not the item's.
TEST(ReadBackMathMLGroups, ScriptsOfGroupsOfOneItemStayTheGroups) {
  const std::vector<std::u16string> groups = {u"{\\underbrace{a}_{b}}", u"{\\overbrace{a+b}^{c}}", u"{\\underbrace{a}}",
                                              u"{\\overbrace{}^{}}", u"{\\prescript{}{x}{a}}", u"{\\prescript{a}{b}{c}}",
                                              u"{\\prescript{x}{}{}}", u"{\\sum}", u"{\\lim}"};
  ExpectTextsDrawTheSame(InShapes(groups, {u"#_{x}", u"#^{x}", u"#_{x}^{y}", u"a+#_{n}", u"\\frac{#^{2}}{2}",
                                           u"\\begin{matrix}#_{x}&a\\end{matrix}"}),
                         kMathMLReadBackWriters);
}

}  // namespace
}  // namespace formulant::test
