// A fence of the normal size with separators ("\fenced[L R class separators]{item}...") spaces
// its items against its separators and delimiters by its own table, not as a row of atoms: the
// client texts write its items and separators as ordinary atoms with the layout's spaces as
// kerns, so that the clients and our reader space them alike. Each text reads back drawn the
// same, whatever the items' classes and the separators' class.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

// The options: none, a letter as the left side, and delimiters with separators of each class.
constexpr std::u16string_view kFenceOptions[] = {u"",
                                                 u"[b]",
                                                 u"[()f,]",
                                                 u"[\\langle\\rangle r|]",
                                                 u"[\\lbrack\\rbrack n;]",
                                                 u"[..b|]",
                                                 u"[\\{\\}i:]",
                                                 u"[||o,]"};
// Items of every class at their edges: ordinary, inner, fractions, relations at one end, binary
// operators, big operators, punctuation, scripted, empty.
constexpr std::u16string_view kFenceItems[][3] = {
    {u"a", u"\\cdots", u"b"},         {u"\\frac{1}{2}", u"a=", u"=b"}, {u"+", u"\\sum", u"x^{2}"},
    {u",", u"", u"\\ldots"},          {u"\\left(a\\right)", u"b", u""}, {u"\\sin x", u"\\lim", u"\\cdots+"},
};
// Where the fence stands.
constexpr std::u16string_view kFencePlaces[] = {u"#", u"a=#+b", u"\\frac{#}{2}", u"x_{#}"};

TEST(WrittenFences, ItemsAndSeparatorsOfANormalFenceAreSpacedAsTheLayoutSpacesThem) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view options : kFenceOptions)
    for (const auto& items : kFenceItems)
      for (std::u16string_view place : kFencePlaces) {
        // Without delimiters, the outer items' classes face the row around (not yet written so).
        if (options.starts_with(u"[..") && place.size() > 1 && place[1] == u'=') continue;
        std::u16string fence = u"\\fenced" + std::u16string(options);
        for (std::u16string_view item : items) fence += u"{" + std::u16string(item) + u"}";
        fence += u"\\endfenced ";
        formulas.push_back(Replaced(place, fence));
      }
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// A fence opens as an opening atom: an operator before it puts no space there ("\\sin(a,b)"),
// spaces between the two or not, scripted (then an ordinary atom) or not.
TEST(WrittenFences, AnOperatorBeforeANormalFenceIsSpacedAsBeforeAnOpeningAtom) {
  static constexpr std::u16string_view kBefore[] = {u"\\sin#",          u"\\cth #^{2}",  u"a=\\sum#",
                                                    u"\\operatorname{f}\\,#", u"\\lim_{n}#x", u"x_{\\max#}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view options : kFenceOptions) {
    if (options.starts_with(u"[.")) continue;
    for (std::u16string_view place : kBefore) {
      std::u16string fence = u"\\fenced" + std::u16string(options) + u"{a}{b}\\endfenced ";
      formulas.push_back(Replaced(place, fence));
    }
  }
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// Scripts on a fence of the normal size with a closing delimiter are set as on that character,
// by us and, in the group the clients' texts write, by the clients.
TEST(WrittenFences, ScriptsOfANormalFenceAreSetAsOnItsClosingCharacter) {
  static constexpr std::u16string_view kScripts[] = {u"^{2}", u"_{1}", u"_{1}^{2}", u"^{\\frac{1}{2}}", u"''",
                                                     u"_{\\sum_{i}}"};
  static constexpr std::u16string_view kPlaces[] = {u"#", u"\\cth #", u"a+#=b", u"x^{#}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view options : kFenceOptions) {
    if (options.starts_with(u"[.") || options.starts_with(u"[(.")) continue;
    for (std::u16string_view scripts : kScripts)
      for (std::u16string_view place : kPlaces) {
        const std::u16string fence =
            u"\\fenced" + std::u16string(options) + u"{a}{\\frac{b}{c}}\\endfenced " + std::u16string(scripts);
        formulas.push_back(Replaced(place, fence));
      }
  }
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

}  // namespace
}  // namespace formulant::test
