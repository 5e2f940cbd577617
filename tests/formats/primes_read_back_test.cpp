// Primes written by every writer read back as the same primes, drawn the same: the single,
// double, triple and quadruple primes and the back primes, after bases of every kind, in
// chains, in scripts and with scripts of their own. The clients' LaTeX sets a prime after a
// base as a superscript, as the apostrophes LaTeX and MathJax read so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "fuzz/written_picture.h"
#include "tests/formats/read_back_util.h"

namespace formulant {
namespace {

using test::Replaced;

// Each prime our reader has, by the names and apostrophes it reads.
constexpr std::u16string_view kPrimes[] = {u"'",        u"''",         u"'''",         u"\\prime",
                                           u"\\dprime", u"\\trprime",  u"\\qprime",    u"\\backprime",
                                           u"\\backdprime", u"\\backtrprime"};

// The primes of more than one stroke, with the number of apostrophes each stands for.
struct TMultiplePrime {
  std::u16string_view Name;
  std::u16string_view Apostrophes;
};
constexpr TMultiplePrime kMultiplePrimes[] = {
    {u"\\dprime", u"''"}, {u"\\trprime", u"'''"}, {u"\\qprime", u"''''"}};

// Where a run of primes ("@") stands after a base ("#"), or with no base before it.
constexpr std::u16string_view kPrimeShapes[] = {
    u"#@",         u"#@(x)",         u"#@^{2}",          u"#@_{1}",       u"#@_{1}^{2}",
    u"#@^{2}_{1}", u"#@+1",          u"x^{#@}",          u"x_{#@}^{n}",   u"\\frac{#@}{2}",
    u"\\sqrt{#@}", u"\\left(#@\\right)", u"#@ #@",       u"@",            u"x^{@}",
    u"{}@",        u"#\\,@",         u"\\begin{matrix}#@&y\\\\z&#@\\end{matrix}"};

constexpr std::u16string_view kBases[] = {u"a",      u"f",        u"\\alpha", u"{ab}",     u"x_{1}",
                                          u"x^{2}",  u"(x)",      u")",       u"\\sqrt{x}", u"\\sin",
                                          u"\\mathbf{v}", u"\\left(x\\right)"};

// A shape with its base and its run of primes put in.
std::u16string Shaped(std::u16string_view AShape, std::u16string_view ABase, std::u16string_view APrimes) {
  std::u16string s;
  for (const char16_t c : AShape)
    if (c == u'#')
      s += ABase;
    else if (c == u'@')
      s += APrimes;
    else
      s += c;
  return s;
}

// The runs of one prime and of two primes one after another.
std::vector<std::u16string> PrimeRuns(bool APairs) {
  std::vector<std::u16string> runs;
  for (const std::u16string_view first : kPrimes) {
    if (!APairs) {
      runs.emplace_back(first);
      continue;
    }
    for (const std::u16string_view second : kPrimes) {
      // An apostrophe after a name would run into it: a blank keeps the name.
      std::u16string run(first);
      if (first.starts_with(u'\\') && second.starts_with(u'\'')) run += u' ';
      runs.push_back(run + std::u16string(second));
    }
  }
  return runs;
}

// Every run of one prime in every shape after every base, and every run of two after a letter
// (a shape without a base once).
std::vector<std::u16string> GeneratedPrimeFormulas() {
  std::vector<std::u16string> formulas;
  for (const bool pairs : {false, true})
    for (const std::u16string& run : PrimeRuns(pairs))
      for (const std::u16string_view shape : kPrimeShapes)
        for (const std::u16string_view base : kBases) {
          formulas.push_back(Shaped(shape, base, run));
          if (pairs || shape.find(u'#') == shape.npos) break;
        }
  return formulas;
}

// Every generated formula, written by each writer and read back, draws the same picture.
TEST(PrimesReadBack, GeneratedPrimesDrawTheSameReadBack) {
  const std::vector<std::u16string> formulas = GeneratedPrimeFormulas();
  size_t differing = 0;
  for (const std::u16string& formula : formulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(formula, false, error);
    ASSERT_NE(document, nullptr) << test::Shown(formula) << ": " << error;
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const fuzz::TWrittenForm form : fuzz::kWrittenForms) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      if (!back.Difference) continue;
      ++differing;
      ADD_FAILURE() << fuzz::WrittenFormName(form) << ": " << test::Shown(formula) << "\n  written: " << test::Shown(back.Text)
                    << "\n  " << *back.Difference;
    }
  }
  std::printf("generated prime formulas %zu, written and read back differently %zu times\n", formulas.size(),
              differing);
}

// The clients' LaTeX writes a prime of more strokes after a base so that the client sets it
// as the superscript its apostrophes make: classic LaTeX by "\primesup" around the name, whose
// definition the text holds, MathJax by the name its text defines as the apostrophes. Neither
// defines anything for a formula without one.
TEST(PrimesReadBack, ClientsSetPrimesOfMoreStrokesAsTheirApostrophes) {
  for (const TMultiplePrime& prime : kMultiplePrimes)
    for (const std::u16string_view shape : {u"a#", u"f#(x)", u"x_{1}#^{2}", u"\\frac{a#}{b}", u"{ab}#"}) {
      const std::u16string formula = Replaced(shape, prime.Name);
      std::string error;
      const std::unique_ptr<TMathDocument> document = test::ReadBack(formula, false, error);
      ASSERT_NE(document, nullptr) << test::Shown(formula) << ": " << error;
      const std::u16string classic = test::Written(*document, fuzz::TWrittenForm::LatexClassic);
      EXPECT_NE(classic.find(u"\\primesup{" + std::u16string(prime.Name) + u"}"), classic.npos) << test::Shown(classic);
      EXPECT_NE(classic.find(u"\\newcommand{\\primesup}[1]"), classic.npos) << test::Shown(classic);
      const std::u16string mathJax = test::Written(*document, fuzz::TWrittenForm::LatexMathJax);
      const std::u16string definition =
          u"\\newcommand{" + std::u16string(prime.Name) + u"}{" + std::u16string(prime.Apostrophes) + u"}";
      EXPECT_NE(mathJax.find(definition), mathJax.npos) << test::Shown(mathJax);
      EXPECT_NE(mathJax.find(std::u16string(prime.Name), mathJax.find(definition) + definition.size()), mathJax.npos)
          << test::Shown(mathJax);
    }
  // A single prime after a base stays an apostrophe, and a formula without a prime of more
  // strokes after a base defines none.
  for (const std::u16string_view formula : {u"a'", u"f''(x)", u"x^{\\dprime}", u"\\trprime+1"}) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(std::u16string(formula), false, error);
    ASSERT_NE(document, nullptr) << test::Shown(std::u16string(formula)) << ": " << error;
    for (const fuzz::TWrittenForm form : test::kClientLatexWriters) {
      const std::u16string text = test::Written(*document, form);
      EXPECT_EQ(text.find(u"\\newcommand"), text.npos) << test::Shown(text);
      EXPECT_EQ(text.find(u"\\primesup"), text.npos) << test::Shown(text);
    }
  }
}

// A single prime that a prime of more strokes follows is written in classic LaTeX as
// "\primesup" around its apostrophe, written at once before the next one, so that the
// definition gathers them all into one superscript (unicode-math's apostrophe would take no
// command after it, and the name after it would start a double superscript).
TEST(PrimesReadBack, ClassicLatexGathersAChainOfPrimes) {
  const struct {
    std::u16string_view Formula;
    std::u16string_view Written;
  } cases[] = {
      {u"a'\\dprime", u"a\\primesup{'}\\primesup{\\dprime}"},
      {u"a''\\trprime^{2}", u"a\\primesup{'}\\primesup{'}\\primesup{\\trprime}^{2}"},
      {u"a\\dprime'", u"a\\primesup{\\dprime}'"},
      {u"a\\dprime\\dprime", u"a\\primesup{\\dprime}\\primesup{\\dprime}"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(std::u16string(c.Formula), false, error);
    ASSERT_NE(document, nullptr) << test::Shown(std::u16string(c.Formula)) << ": " << error;
    const std::u16string classic = test::Written(*document, fuzz::TWrittenForm::LatexClassic);
    EXPECT_NE(classic.find(c.Written), classic.npos) << test::Shown(std::u16string(c.Formula)) << "\n  written: " << test::Shown(classic);
  }
}

}  // namespace
}  // namespace formulant
