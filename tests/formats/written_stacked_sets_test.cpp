// Sets stacked on sets: a set with one part whose base is a set of the other side alone would
// read back as one set with both parts ("\overset{O}{\underset{U}{B}}" is how the dialects
// without \underoverset write one), which places the parts otherwise on a slanted or limits
// taking base. Its base keeps a group of its own, so the text reads back as the same nesting.
// Sets whose parts are empty groups keep them. Every LaTeX dialect's text of each formula
// reads back drawn the same; the native text reads back as the same formula, and the text of
// each dialect is written again as it was read (a set of both parts, which the client
// dialects write as two sets, is one group deeper there as the base of another set).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "read_back_util.h"

namespace formulant {
namespace {

// The bases a set is tried on: slanted letters, an ordinary letter, big operators and a name
// that take limits, a relation, a group and a fraction.
constexpr std::u16string_view kBases[] = {u"f", u"X", u"\\int", u"\\sum", u"\\lim", u"=", u"a+b", u"\\frac{a}{b}"};

// The parts: a letter, a wider row, an empty group.
constexpr std::u16string_view kParts[] = {u"a", u"\\alpha+1", u"{}"};

// Nestings of sets (# the base, O and U the parts): one part on a set of the other side, the
// same the other way round, a set of both parts on a set of one, and three deep.
std::vector<std::u16string> Nestings(std::u16string_view ABase, std::u16string_view AOver,
                                     std::u16string_view AUnder) {
  const std::u16string b(ABase), o(AOver), u(AUnder);
  return {u"\\overset{" + o + u"}{{\\underset{" + u + u"}{" + b + u"}}}",
          u"\\underset{" + u + u"}{{\\overset{" + o + u"}{" + b + u"}}}",
          u"\\underoverset{" + u + u"}{" + o + u"}{\\underset{" + u + u"}{" + b + u"}}",
          u"\\overset{" + o + u"}{\\underoverset{" + u + u"}{" + o + u"}{" + b + u"}}",
          u"\\underset{" + u + u"}{\\underoverset{" + u + u"}{" + o + u"}{" + b + u"}}",
          u"\\overset{" + o + u"}{{\\underset{" + u + u"}{{\\overset{" + o + u"}{" + b + u"}}}}}",
          u"\\stackrel{" + o + u"}{\\underset{" + u + u"}{" + b + u"}}",
          u"\\overset{" + o + u"}{{\\underset{" + u + u"}{" + b + u"}}}_{1}^{2}"};
}

// Each nesting of every base and pair of parts, alone, in a row and as a numerator.
std::vector<std::u16string> StackedSets() {
  std::vector<std::u16string> formulas;
  for (std::u16string_view base : kBases)
    for (std::u16string_view over : kParts)
      for (std::u16string_view under : kParts)
        for (const std::u16string& nesting : Nestings(base, over, under)) {
          formulas.push_back(nesting);
          formulas.push_back(u"x+" + nesting + u"=y");
          formulas.push_back(u"\\frac{" + nesting + u"}{c}");
        }
  return formulas;
}

// The text of each dialect of AFormula, read back, is written as the same text again; the
// native text of a formula read from LaTeX (ANativeSame) reads back as the same formula (a
// formula read from MathML may hold a set as a base without the group LaTeX puts around it).
void ExpectTheSameTextAgain(const TMathDocument& AFormula, const std::string& ACase, bool ANativeSame = true) {
  if (ANativeSame) test::ExpectSameAfterReadBack(AFormula, test::TReadBackWriter::LatexNative, ACase);
  for (const test::TReadBackWriter writer : test::kLatexWriters) {
    std::u16string text;
    const std::unique_ptr<TMathDocument> back = test::WrittenAndReadBack(AFormula, writer, text);
    if (back == nullptr) continue;
    EXPECT_EQ(test::Shown(test::Written(*back, writer)), test::Shown(text)) << ACase << " as " << test::WriterName(writer);
  }
}

TEST(WrittenStackedSets, EveryDialectReadsBackTheSameNesting) {
  const std::vector<std::u16string> formulas = StackedSets();
  test::ExpectTextsDrawTheSame(formulas, test::kLatexWriters);
  for (const std::u16string& formula : formulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(formula, false, error);
    ASSERT_NE(document, nullptr) << test::Shown(formula) << ": " << error;
    ExpectTheSameTextAgain(*document, test::Shown(formula));
  }
}

// Sets with an empty part or an empty base, and parts on a stretched arrow, from LaTeX and from
// MathML (whose empty rows are parts the LaTeX reader takes only as empty groups).
TEST(WrittenStackedSets, SetsWithEmptyPartsReadBackTheSame) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view base : kBases) {
    const std::u16string b(base);
    for (const std::u16string& set :
         {u"\\overset{}{" + b + u"}", u"\\underset{{}}{" + b + u"}", u"\\underoverset{}{a}{" + b + u"}",
          u"\\underoverset{{}}{}{" + b + u"}", u"\\overset{a}{\\underset{{}}{" + b + u"}}",
          u"\\underset{a}{{\\overset{{}}{" + b + u"}}}", u"\\overset{\\placeholder}{\\underset{b}{" + b + u"}}"}) {
      formulas.push_back(set);
      formulas.push_back(u"{" + set + u"}_{i}^{2}");
    }
  }
  for (const char16_t* other : {u"\\overset{a}{}", u"\\underoverset{a}{b}{}", u"\\overset{a}{\\xrightarrow[b]{}}",
                                u"\\underset{{}}{\\xrightarrow{a}}"})
    formulas.push_back(other);
  test::ExpectTextsDrawTheSame(formulas, test::kLatexWriters);

  for (const char16_t* mathml :
       {u"<math><munder><mi>f</mi><mrow></mrow></munder></math>",
        u"<math><munderover><mi>f</mi><mrow></mrow><mi>a</mi></munderover></math>",
        u"<math><mover><munder><mi>f</mi><mi>b</mi></munder><mi>a</mi></mover></math>",
        u"<math><munder><mover><mi>f</mi><mrow/></mover><mi>a</mi></munder></math>",
        u"<math><mover><munderover><mi>f</mi><mi>c</mi><mi>d</mi></munderover><mi>a</mi></mover></math>",
        u"<math><munder><mrow></mrow><mrow></mrow></munder></math>"}) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(mathml, true, error);
    ASSERT_NE(document, nullptr) << error;
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const test::TReadBackWriter writer : test::kLatexWriters) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, writer);
      EXPECT_FALSE(back.Difference) << test::WriterName(writer) << ": " << test::Shown(mathml)
                                    << "\n  written: " << test::Shown(back.Text) << "\n  " << *back.Difference;
    }
    ExpectTheSameTextAgain(*document, test::Shown(mathml), false);
  }
}

}  // namespace
}  // namespace formulant
