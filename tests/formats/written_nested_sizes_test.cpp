// Sizes inside sizes, written and read back. A size command before a group sizes its scripts
// too: the LaTeX writers do not state it again in each script, which would cost the reader two
// levels per script and refuse a deep formula that reads. MathML states a size against the one
// in force around it (as a client reads mathsize), and our reader reads it so.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

std::u16string NestedScripts(int ALevels) {
  std::u16string text = u"x";
  for (int i = 0; i < ALevels; ++i) text = u"x^{" + text + u"}";
  return text;
}

bool ReadsNatively(const std::u16string& AText) {
  std::string error;
  return ReadBack(AText, false, error) != nullptr;
}

// At the deepest nesting of scripts the reader takes, and a little less, a size command around
// them keeps the formula within what every writer's text reads back as.
TEST(WrittenNestedSizes, SizedDeepScriptsReadBackInEveryDialect) {
  // The reader takes every depth up to its deepest: the deepest is found by halving.
  auto deepest = [](std::u16string_view AShape) {
    int reads = 0, refused = 400;
    while (refused - reads > 1) {
      const int levels = (reads + refused) / 2;
      (ReadsNatively(Replaced(AShape, NestedScripts(levels))) ? reads : refused) = levels;
    }
    return reads;
  };
  const int bare = deepest(u"#");
  ASSERT_GT(bare, 60) << "the reader takes too few levels of scripts";
  std::vector<std::u16string> formulas;
  for (std::u16string_view size : {u"\\large{#}", u"\\mathsize{15pt}{#}", u"{\\tiny #}", u"\\tiny #", u"a+\\Huge{#}"}) {
    // The size command and its group cost a level or two, no more.
    const int levels = deepest(size);
    EXPECT_GE(levels, bare - 2) << Shown(std::u16string(size));
    for (const int depth : {levels, levels - 1, 40}) formulas.push_back(Replaced(size, NestedScripts(depth)));
  }
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// Sizes of every kind (named, a length in em, one in points) inside one another: in a group, a
// script, a fraction's part, beside it, and a script of the default size after a sized base.
std::vector<std::u16string> SizesInsideSizes(const std::vector<std::u16string_view>& ASizes) {
  static constexpr std::u16string_view kShapes[] = {
      u"O a{I b}c", u"O a^{I b}", u"O a^{b}_{c}", u"O \\frac{I a}{b}", u"{O a}^{I b}", u"O x I y",
      u"O{a^{I b}c}", u"a^{O b^{I c}}", u"O \\sqrt{I a}", u"O{\\left({I a}\\right)}",
      u"O{\\left(I a\\right)}", u"O a\\left[x I\\right|^{2}", u"O\\left(a\\right)^{I}", u"O x_{I}^{a}",
      u"O \\arctg", u"\\left(O x\\right)^{I \\tg}", u"a+O\\sin I x",
  };
  std::vector<std::u16string> formulas;
  for (std::u16string_view outer : ASizes)
    for (std::u16string_view inner : ASizes)
      for (std::u16string_view shape : kShapes) {
        std::u16string formula(shape);
        formula.replace(formula.find(u'O'), 1, outer);
        if (const size_t at = formula.find(u'I'); at != std::u16string::npos) formula.replace(at, 1, inner);
        formulas.push_back(std::move(formula));
      }
  return formulas;
}

TEST(ReadBackMathMLSizes, SizesInsideSizesDrawTheSame) {
  ExpectTextsDrawTheSame(SizesInsideSizes({u"\\tiny", u"\\scriptscriptsize", u"\\small", u"\\normalsize", u"\\large",
                                           u"\\Huge", u"\\mathsize{1.3em}", u"\\mathsize{7pt}"}),
                         kMathMLReadBackWriters);
}

// A size of nothing or less (which the LaTeX reader takes) is drawn at the smallest size, and
// MathML takes only sizes above nothing: it is written as a small one, inside other sizes too.
// (The office flavour's fences below the smallest size are drawn otherwise read back, whatever
// the size written: they are left out there.)
TEST(ReadBackMathMLSizes, SizesOfNothingOrLessDrawTheSame) {
  const std::vector<std::u16string> formulas = SizesInsideSizes(
      {u"\\mathsize{0pt}", u"\\mathsize{-3pt}", u"\\mathsize{0em}", u"\\mathsize{-1em}", u"\\large", u"\\tiny"});
  ExpectTextsDrawTheSame(formulas, std::span<const TReadBackWriter>(kMathMLReadBackWriters).first(1));
  std::vector<std::u16string> withoutFences;
  for (const std::u16string& formula : formulas)
    if (formula.find(u"\\left") == std::u16string::npos) withoutFences.push_back(formula);
  ExpectTextsDrawTheSame(withoutFences, std::span<const TReadBackWriter>(kMathMLReadBackWriters).last(1));
}

// A client reads each mathsize against the size in force and knows nothing of our hints: the
// text without them, read so, draws the same. Returns how many texts carried hints.
size_t ExpectDrawnTheSameWithoutHints(const std::vector<std::u16string>& AFormulas,
                                      std::span<const TReadBackWriter> AWriters = kMathMLReadBackWriters) {
  size_t hintedTexts = 0;
  for (const std::u16string& formula : AFormulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = ReadBack(formula, false, error);
    if (document == nullptr) {
      ADD_FAILURE() << Shown(formula) << ": " << error;
      continue;
    }
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const TReadBackWriter writer : AWriters) {
      std::u16string text = Written(*document, writer);
      bool hinted = false;
      for (size_t at = text.find(u" fml-size=\""); at != std::u16string::npos; at = text.find(u" fml-size=\"", at)) {
        text.erase(at, text.find(u'"', at + 11) + 1 - at);
        hinted = true;
      }
      const std::unique_ptr<TMathDocument> back = ReadBack(text, true, error);
      if (back == nullptr) {
        ADD_FAILURE() << WriterName(writer) << ": " << Shown(formula) << "\n  without hints: " << Shown(text) << ": "
                      << error;
        continue;
      }
      const std::optional<std::string> difference = fuzz::PictureDifference(picture, fuzz::FormulaPicture(*back));
      EXPECT_FALSE(difference) << WriterName(writer) << ": " << Shown(formula) << "\n  without hints: " << Shown(text)
                               << "\n  " << *difference;
      if (hinted) ++hintedTexts;
    }
  }
  return hintedTexts;
}

// Sizes whose lengths name them, which the hints only confirm.
TEST(ReadBackMathMLSizes, RelativeSizesAloneDrawTheSame) {
  const size_t hintedTexts = ExpectDrawnTheSameWithoutHints(SizesInsideSizes(
      {u"\\tiny", u"\\scriptsize", u"\\normalsize", u"\\large", u"\\LARGE", u"\\Huge", u"\\mathsize{1.3em}"}));
  // The table states sizes inside sizes: most texts carry hints that were taken away.
  EXPECT_GT(hintedTexts, 100u);
}

// Sizes far apart (from below what is drawn to the largest the LaTeX reader takes) inside one
// another: a size against a tiny one in force is a large number of em, one against a huge one
// a tiny number, and both read back as the size meant, with the hints and without them.
TEST(ReadBackMathMLSizes, SizesFarApartDrawTheSame) {
  const std::vector<std::u16string> formulas =
      SizesInsideSizes({u"\\mathsize{0.000003em}", u"\\mathsize{0.00000000001em}", u"\\mathsize{0.0005em}",
                        u"\\mathsize{0.0001pt}", u"\\mathsize{16000em}", u"\\mathsize{3000pt}", u"\\normalsize"});
  ExpectTextsDrawTheSame(formulas, std::span<const TReadBackWriter>(kReadBackWriters).first(std::size(kReadBackWriters) - 1));
  // (The office flavour's fences below the smallest size are drawn otherwise read back.)
  std::vector<std::u16string> withoutFences;
  for (const std::u16string& formula : formulas)
    if (formula.find(u"\\left") == std::u16string::npos) withoutFences.push_back(formula);
  ExpectTextsDrawTheSame(withoutFences, std::span<const TReadBackWriter>(kReadBackWriters).last(1));
  EXPECT_GT(ExpectDrawnTheSameWithoutHints(formulas, std::span<const TReadBackWriter>(kMathMLReadBackWriters).first(1)),
            100u);
  EXPECT_GT(ExpectDrawnTheSameWithoutHints(withoutFences, std::span<const TReadBackWriter>(kMathMLReadBackWriters).last(1)),
            100u);
}

// A look (a size, colour, background, style) around an empty group: the group is kept in
// every writer's text, a whole formula of it too (MathML has no formula of an empty style).
TEST(ReadBackMathMLSizes, LooksAroundNothingDrawTheSame) {
  static constexpr std::u16string_view kShapes[] = {
      u"#{}", u"{#{}}", u"#{}a", u"a #{}", u"#{}{}", u"a^{#{}}", u"\\frac{#{}}{b}", u"\\sqrt{#{}}",
      u"\\left({#{}}\\right)", u"{#{}}^{2}",
  };
  std::vector<std::u16string> formulas;
  for (std::u16string_view look : {u"\\mathsize{4pt}", u"\\large", u"\\tiny", u"\\color{red}",
                                   u"\\pagecolor{yellow}", u"\\scriptstyle", u"\\large\\color{red}"})
    for (std::u16string_view shape : kShapes) formulas.push_back(Replaced(shape, look));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// Outside documents: a length in em or percent is against the size in force, a length in
// points stands alone, and the size words stand for sizes of their own.
TEST(ReadBackMathMLSizes, LengthsReadAgainstTheSizeInForce) {
  struct TCase {
    std::u16string_view MathML;
    std::u16string_view SameAs;  // LaTeX drawn the same
  };
  static constexpr TCase kCases[] = {
      {u"<mstyle mathsize=\"1.2em\"><mstyle mathsize=\"1.2em\"><mi>x</mi></mstyle></mstyle>", u"\\Large x"},
      {u"<mstyle mathsize=\"2.488em\"><mi>a</mi><mstyle mathsize=\"50%\"><mi>b</mi></mstyle></mstyle>",
       u"\\Huge a\\mathsize{1.244em} b"},
      {u"<mstyle mathsize=\"2em\"><msup><mi>a</mi><mstyle mathsize=\"0.25em\"><mi>b</mi></mstyle></msup></mstyle>",
       u"\\mathsize{2em} a^{\\tiny b}"},
      {u"<mstyle mathsize=\"0.5em\"><mfrac><mi mathsize=\"2em\">a</mi><mi>b</mi></mfrac></mstyle>",
       u"\\tiny\\frac{\\normalsize a}{b}"},
      {u"<mstyle mathsize=\"0.5em\"><mstyle mathsize=\"14pt\"><mi>x</mi></mstyle></mstyle>", u"\\mathsize{14pt} x"},
      {u"<mstyle mathsize=\"2em\"><mi mathsize=\"big\">x</mi></mstyle>", u"\\large x"},
  };
  for (const TCase& c : kCases) {
    std::string error;
    const std::u16string text = u"<math>" + std::u16string(c.MathML) + u"</math>";
    const std::unique_ptr<TMathDocument> read = ReadBack(text, true, error);
    ASSERT_NE(read, nullptr) << Shown(text) << ": " << error;
    const std::unique_ptr<TMathDocument> expected = ReadBack(std::u16string(c.SameAs), false, error);
    ASSERT_NE(expected, nullptr) << Shown(std::u16string(c.SameAs)) << ": " << error;
    const std::optional<std::string> difference =
        fuzz::PictureDifference(fuzz::FormulaPicture(*expected), fuzz::FormulaPicture(*read));
    EXPECT_FALSE(difference) << Shown(text) << " against " << Shown(std::u16string(c.SameAs)) << "\n  " << *difference;
  }
}

}  // namespace
}  // namespace formulant::test
