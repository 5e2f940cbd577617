// Empty parts that readers would take for something else. A group of an empty base with
// scripts and one item after it is how pre-scripts are written ("{{}_{a}^{b} X}"): an empty
// base with scripts of its own standing so (in a cell, beside the spacing an alignment adds;
// read from MathML) keeps a group of its own. An empty part of a stretched arrow is a part,
// which leaves its gap: "{}" would read as no part. Every writer's text reads back drawn the
// same.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

TEST(WrittenEmptyBases, AnEmptyBaseWithScriptsBeforeOneItemIsNoPreScript) {
  static constexpr std::u16string_view kBases[] = {u"{}_{x}^{b}", u"{}^{b}", u"{}_{x}", u"{\\color{red}}_{x}^{b}",
                                                   u"{\\small}_{\\in}^{b}", u"{\\cramped}^{2}"};
  static constexpr std::u16string_view kShapes[] = {
      u"\\begin{aligned}#&=y\\\\a&=b\\end{aligned}", u"\\begin{aligned}#&=\\\\a&=b\\end{aligned}",
      u"\\begin{alignedat}{2}#&=y&#&=z\\end{alignedat}", u"\\begin{matrix}#&a\\end{matrix}", u"a+# y",
      u"\\frac{# y}{2}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : kShapes)
    for (std::u16string_view base : kBases) formulas.push_back(Replaced(shape, base));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);

  // A formula whose client text defines a command before its group: the group is the formula
  // still, not a group of an empty base and an item.
  std::vector<std::u16string> defined;
  for (std::u16string_view base : kBases)
    for (std::u16string_view item : {u"\\xrightarrowtail[b]{a}", u"\\xmapsfrom{a}", u"\\color{red} x"})
      defined.push_back(std::u16string(base) + std::u16string(item));
  ExpectTextsDrawTheSame(defined, kReadBackWriters);
  for (std::u16string_view text : {u"{{}_{x}^{b} y}", u"{{}^{b}\\sum}", u"{a}", u"{{}_{x} y}"})
    for (std::u16string_view definition :
         {u"\\newcommand{\\foo}{x} ", u"\\Newextarrow{\\xfoo}{5,5}{0x21A3} ", u"\\definecolor{c1}{HTML}{FF0000}"}) {
      std::string error;
      const std::unique_ptr<TMathDocument> plain = ReadBack(std::u16string(text), false, error);
      const std::unique_ptr<TMathDocument> after = ReadBack(std::u16string(definition) + std::u16string(text), false, error);
      ASSERT_NE(plain, nullptr);
      ASSERT_NE(after, nullptr) << error;
      EXPECT_FALSE(fuzz::PictureDifference(fuzz::FormulaPicture(*plain), fuzz::FormulaPicture(*after)))
          << Shown(std::u16string(definition) + std::u16string(text));
    }

  // Read from MathML, a row of an empty base with scripts and one item is a row of the two.
  static constexpr std::u16string_view kMathML[] = {
      u"<mi>a</mi><mo>+</mo><mrow><msub><mrow/><mi>x</mi></msub><mi>y</mi></mrow>",
      u"<mfrac><mrow><msubsup><mrow/><mi>x</mi><mi>b</mi></msubsup><mi>y</mi></mrow><mn>2</mn></mfrac>",
      u"<msqrt><msup><mrow/><mn>2</mn></msup><mo>=</mo></msqrt>",
  };
  std::vector<std::u16string> documents;
  for (std::u16string_view body : kMathML) documents.push_back(u"<math>" + std::u16string(body) + u"</math>");
  ExpectTextsDrawTheSame(documents, kReadBackWriters, true);
}

TEST(WrittenEmptyBases, EmptyPartsOfStretchedArrowsArePartsStill) {
  static constexpr std::u16string_view kArrows[] = {
      u"\\xrightarrow{{}}",          u"\\xrightarrow[{}]{a}",        u"\\xrightarrow[{}]{{}}",
      u"\\xtwoheadleftarrow{\\mathsfit{}}", u"\\stretchstack[x2192]{{}}{}", u"\\stretchstack[x21A0]{}{{}}",
      u"\\xleftarrow[b]{{\\cramped}}", u"\\xmapsto{}"};
  static constexpr std::u16string_view kShapes[] = {u"#", u"a#b", u"x^{#}", u"\\frac{#}{2}", u"{#}_{i}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : kShapes)
    for (std::u16string_view arrow : kArrows) formulas.push_back(Replaced(shape, arrow));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// An arrow stretched with no part over or under it is the arrow of a stack still, first in its
// row too (where a stretched operator would open a pair), in MathML as in LaTeX.
TEST(WrittenEmptyBases, StretchedArrowsWithoutPartsAreStacksAnywhere) {
  static constexpr std::u16string_view kArrows[] = {u"\\xtwoheadleftarrow{}", u"\\xrightarrow{\\bigg}", u"\\xLleftarrow{}",
                                                    u"\\xmapsto{}", u"\\stretchstack[x21A0]{}{}", u"\\xleftrightarrow{}^{2}"};
  static constexpr std::u16string_view kShapes[] = {u"#\\ker", u"#x", u"#", u"a#", u"\\left(#a\\right)", u"x^{#b}",
                                                    u"\\begin{matrix}#a\\end{matrix}", u"\\sqrt{#=}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : kShapes)
    for (std::u16string_view arrow : kArrows) formulas.push_back(Replaced(shape, arrow));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// A group of groups that write nothing is an item all the same ("{{}}=" spaces the relation
// after it as "{}=" does): MathML writes it as an empty row.
TEST(WrittenEmptyBases, GroupsOfEmptyGroupsAreItems) {
  static constexpr std::u16string_view kGroups[] = {u"{{}}", u"{{{}}}", u"{{}{}}", u"{\\mathsfit{\\Large}}",
                                                    u"{\\color{red}{}}", u"{{\\cramped}}"};
  static constexpr std::u16string_view kShapes[] = {u"#=a", u"a#+b", u"a+#", u"x^{#=a}", u"\\sin#x", u"#\\isinvb"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : kShapes)
    for (std::u16string_view group : kGroups) formulas.push_back(Replaced(shape, group));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// A linear fraction is its parts about a slash in a row: a part that is a pair of stretching
// delimiters and what they enclose would read back as items of that row, and is marked a group.
TEST(WrittenEmptyBases, LinearFractionsOfDelimitedPartsReadBack) {
  static constexpr std::u16string_view kParts[] = {u"\\left(a\\right)", u"\\left(a\\right)^{b}", u"\\left[a+b\\right|",
                                                   u"\\mleft(a\\mright)", u"\\left.a\\right\\}", u"a", u"a+b"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view numerator : kParts)
    for (std::u16string_view denominator : kParts)
      for (std::u16string_view shape : {u"\\lfrac{N}{D}", u"x=\\lfrac{N}{D}+1"}) {
        std::u16string formula(shape);
        formula.replace(formula.find(u'N'), 1, numerator);
        formula.replace(formula.find(u'D'), 1, denominator);
        formulas.push_back(std::move(formula));
      }
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

}  // namespace
}  // namespace formulant::test
