// A character that is no delimiter of the clients' LaTeX, sized by \bigl, \Bigm... or stretched
// as one: we draw it at its normal size as an atom of the side's class, which the clients' texts
// write; a null delimiter before it would add its space.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

TEST(WrittenSizedCharacters, CharactersThatAreNoDelimitersDrawTheSame) {
  static constexpr std::u16string_view kSizes[] = {u"\\bigl", u"\\Bigm", u"\\biggr", u"\\Biggl", u"\\big",
                                                   u"\\opsizel1em", u"\\opsizem2em", u"\\opsize1em"};
  // (A full stop after a size is the null delimiter: the character is named.)
  static constexpr std::u16string_view kCharacters[] = {u"+", u"=", u"\\nleqq", u"\\sim", u"\\dashrightarrow",
                                                        u"\\cent", u"\\coppa", u"\\iiiint", u"\\dot{a}", u"\\period"};
  static constexpr std::u16string_view kShapes[] = {u"a=#\\nleqq b", u"#", u"x^{#}", u"\\frac{a#}{b}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view size : kSizes)
    for (std::u16string_view character : kCharacters)
      for (std::u16string_view shape : kShapes) {
        std::u16string sized(size);
        sized += character;
        formulas.push_back(Replaced(shape, sized));
      }
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// Stretched in the middle of a pair, such a character is a relation at its size; matched or
// stretched without a side, the character alone.
TEST(WrittenSizedCharacters, StretchedCharactersThatAreNoDelimitersDrawTheSame) {
  static constexpr std::u16string_view kStretches[] = {u"\\left(a\\middle # b\\right)", u"\\left(a\\mmiddle # b\\right)",
                                                       u"\\mleft[a\\middle # b\\mright)", u"a\\matchfenced # b",
                                                       u"a=\\stretchfenced #\\sh", u"\\matchfenced #"};
  static constexpr std::u16string_view kCharacters[] = {u"+",     u"=",          u"\\pm",
                                                        u"\\nleqq", u"\\cent",      u"x",
                                                        u"\\leftarrow", u"\\barleftharpoon", u"\\rightarrowapprox",
                                                        u"\\period"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view stretch : kStretches)
    for (std::u16string_view character : kCharacters) formulas.push_back(Replaced(stretch, character));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// Stretched as the side of a pair, paired or not, or as the side of a fraction with delimiters:
// the character follows the clients' null delimiter as an atom of the side's class, spaced as we
// space it, beside relations, binary operators and letters.
TEST(WrittenSizedCharacters, CharactersThatAreNoDelimitersAsSidesDrawTheSame) {
  static constexpr std::u16string_view kSides[] = {
      u"a=\\left # \\nleqq",  u"a=\\mleft # b",           u"\\left # x\\right)=b", u"a\\le\\left( x\\right # \\le b",
      u"a=\\mleft( x\\mright # +c", u"a=\\atopwithdelims # \\nsupset", u"a=\\abovewithdelims # \\Nu",
      u"x+\\overwithdelims # \\lbrace"};
  // The arrows are accents to MathML's operator dictionary, which stretch across.
  static constexpr std::u16string_view kCharacters[] = {u"+",     u"=",          u"\\pm",
                                                        u"\\nleqq", u"\\cent",      u"x",
                                                        u"\\leftarrow", u"\\barleftharpoon", u"\\rightarrowapprox",
                                                        u"\\period"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view side : kSides)
    for (std::u16string_view character : kCharacters) formulas.push_back(Replaced(side, character));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// A fixed size of any length, one em too, draws the character at that size, which MathML gives
// as the operator's least and greatest size; the clients' LaTeX has sizes of its own only.
TEST(WrittenSizedCharacters, FixedSizesOfAnyLengthKeepTheirSizeInMathML) {
  static constexpr std::u16string_view kSizes[] = {u"\\opsizel", u"\\opsizem", u"\\opsizer"};
  static constexpr std::u16string_view kLengths[] = {u"0.5em", u"1em", u"1.2em", u"1.5em", u"2.4em", u"20pt"};
  static constexpr std::u16string_view kCharacters[] = {u"(", u"\\langle", u"|", u"\\upuparrows", u"\\Lsh", u"+"};
  static constexpr std::u16string_view kShapes[] = {u"#", u"a# b"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view size : kSizes)
    for (std::u16string_view length : kLengths)
      for (std::u16string_view character : kCharacters)
        for (std::u16string_view shape : kShapes) {
          std::u16string sized(size);
          sized += length;
          sized += u' ';
          sized += character;
          formulas.push_back(Replaced(shape, sized));
        }
  ExpectTextsDrawTheSame(formulas, kMathMLReadBackWriters);
}

}  // namespace
}  // namespace formulant::test
