// Classic LaTeX changes no size inside math (LaTeX gives "\large invalid in math mode" and
// draws on at the size around): an atom of a size of its own is written as a text box at that
// size with its math inside ("\mbox{\large$x$}"), which our reader reads back as that math at
// that size, so that the formula draws as we draw it in both.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"
#include "foundations/writers/latex_vocabulary_table.h"
#include "fuzz/written_picture.h"
#include "latex_document.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

std::string Shown(const std::u16string& AText) { return Utf16ToUtf8(AText); }

// The size commands of every dialect, each once.
std::vector<std::u16string> SizeCommands() {
  std::set<std::u16string> names;
  for (int k = 0; k < kLatexMathSizeCount; ++k)
    for (const std::u16string_view word : LatexMathSizes[k].Words) names.emplace(word);
  return {names.begin(), names.end()};
}

std::u16string_view TrimmedStart(std::u16string_view AText) {
  while (!AText.empty() && AText.front() == u' ') AText.remove_prefix(1);
  return AText;
}

// Where the text holds a size command in math: the offset of the first one that does not
// open a text box's content; npos when there is none.
size_t SizeCommandInMath(const std::u16string& AText, const std::vector<std::u16string>& ASizes) {
  for (const std::u16string& size : ASizes) {
    for (size_t at = AText.find(size); at != std::u16string::npos; at = AText.find(size, at + 1)) {
      const size_t end = at + size.size();
      if (end < AText.size() && ((AText[end] >= u'a' && AText[end] <= u'z') || (AText[end] >= u'A' && AText[end] <= u'Z')))
        continue;  // a longer name
      if (std::u16string_view(AText).substr(0, at).ends_with(u"\\mbox{")) continue;
      // A delimiter that pairs across its row keeps its size command: no box holds it alone.
      const std::u16string_view after = TrimmedStart(std::u16string_view(AText).substr(end));
      if (after.starts_with(u"\\left") || after.starts_with(u"\\middle") || after.starts_with(u"\\right")) continue;
      return at;
    }
  }
  return std::u16string::npos;
}

// Every size command in several places (before a letter, a sum, a relation, a group, a
// fraction, a root, a fenced row; in a script, a fraction, a cell; nested in another size or
// in the scripts of a base of the same size; in aligned equations in a script):
// the classic text holds no size command in math, and reads back as a formula that draws the
// same picture.
TEST(WrittenClassicSizes, SizesAreTextBoxesAroundTheirMath) {
  const std::vector<std::u16string> sizes = SizeCommands();
  ASSERT_GT(sizes.size(), 10u);
  int taken = 0;
  for (const std::u16string& size : sizes) {
    const std::u16string shapes[] = {
        size + u" x",
        u"a+" + size + u" b+c",
        u"a " + size + u" \\sum_{i=1}^{n} x_{i} = y",
        u"{" + size + u" a b}^{2} c",
        u"x^{" + size + u" 2}+y_{" + size + u" i}",
        u"\\frac{" + size + u" a}{b}+\\sqrt{" + size + u" x}",
        size + u" \\left( \\frac{a}{b} \\right) = 1",
        u"\\begin{matrix}" + size + u" a & b\\\\ c & " + size + u" d\\end{matrix}",
        u"\\large a {" + size + u" b} c \\tiny d",
        u"\\overset{" + size + u" x}{=} \\underset{a}{" + size + u" \\lim}",
        // The size of a base again in its scripts: the base's box does not reach them.
        size + u" a^{" + size + u" b} c",
        size + u" a_{" + size + u" b}^{" + size + u" c^{" + size + u" d}}",
        u"{" + size + u" a}^{" + size + u" b}+" + size + u" \\sum_{" + size + u" i}",
        u"{" + size + u" a^{" + size + u" b}}",
        // Aligned equations in a script, where the boxes state the script style: the space TeX
        // puts before the relation vanishes in it, and is written.
        u"x_{\\begin{aligned}" + size + u" a&=b\\end{aligned}}",
        u"{\\sum}_{\\begin{aligned}" + size + u"&=\\exp x\\\\a&=b\\end{aligned}}^{b}",
        u"x^{\\begin{aligned}a&=" + size + u" b\\\\" + size + u" c&=d\\end{aligned}}",
        u"\\frac{a}{\\frac{\\begin{aligned}" + size + u" a&=b\\end{aligned}}{2}}",
        u"x_{\\begin{alignedat}{2}" + size + u" a&=b&c&\\le d\\end{alignedat}}",
    };
    for (const std::u16string& formula : shapes) {
      const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
      if (document == nullptr) continue;
      ++taken;
      const fuzz::TReadBack back = fuzz::ReadBack(*document, fuzz::TWrittenForm::LatexClassic);
      TMathStringList defines, packages;
      const std::u16string body = document->List().ToLatex(false, M::lcmClassic, defines, packages);
      EXPECT_EQ(SizeCommandInMath(body, sizes), std::u16string::npos)
          << Shown(formula) << ": a size command in math in " << Shown(body);
      EXPECT_FALSE(back.Difference.has_value())
          << Shown(formula) << "\n  written: " << Shown(back.Text) << "\n  " << *back.Difference;
    }
  }
  EXPECT_GT(taken, 100);
}

// Our reader takes a size command before the math of a text box as the size of that math:
// "\mbox{\large $x+1$}" draws as "\large x+1", in every place a box stands; with scripts
// after it, as that math in a group.
TEST(WrittenClassicSizes, SizeBeforeTheMathOfATextBoxSizesIt) {
  for (const std::u16string& size : SizeCommands()) {
    for (const std::u16string& math : {std::u16string(u"x+1"), std::u16string(u"\\frac{a}{b}")}) {
      const std::u16string pairs[][2] = {
          {u"\\mbox{" + size + u" $" + math + u"$}", size + u" " + math},
          {u"a^{\\mbox{" + size + u"$\\scriptstyle " + math + u"$}}", u"a^{" + size + u" " + math + u"}"},
          {u"\\frac{\\hbox{" + size + u"$" + math + u"$}}{2}", u"\\frac{" + size + u" " + math + u"}{2}"},
          // Scripts after a box of several items are the box's.
          {u"\\mbox{" + size + u"$" + math + u" y$}^{2} c", u"{" + size + u" " + math + u" y}^{2} c"},
      };
      for (const auto& [boxed, plain] : pairs) {
        const std::unique_ptr<TMathDocument> box = test::DocumentOfLatexTaken(boxed);
        const std::unique_ptr<TMathDocument> direct = test::DocumentOfLatexTaken(plain);
        if (direct == nullptr) continue;
        ASSERT_NE(box, nullptr) << Shown(boxed);
        const std::optional<std::string> difference =
            fuzz::PictureDifference(fuzz::FormulaPicture(*direct), fuzz::FormulaPicture(*box));
        EXPECT_FALSE(difference.has_value()) << Shown(boxed) << " against " << Shown(plain) << ": " << *difference;
      }
    }
  }
}

// The math of every text box the classic text sets ("\mbox{...$math$}"), in text order.
std::vector<std::u16string> BoxedMaths(const std::u16string& AText) {
  std::vector<std::u16string> maths;
  constexpr std::u16string_view kBox = u"\\mbox{";
  for (size_t at = AText.find(kBox); at != std::u16string::npos; at = AText.find(kBox, at + 1)) {
    int depth = 0;
    size_t end = at + kBox.size() - 1;
    for (; end < AText.size(); ++end) {
      if (AText[end] == u'\\') {
        ++end;
        continue;
      }
      if (AText[end] == u'{') ++depth;
      if (AText[end] == u'}' && --depth == 0) break;
    }
    const size_t open = AText.find(u'$', at);
    if (end >= AText.size() || open == std::u16string::npos || open > end) continue;
    maths.push_back(AText.substr(open + 1, end - open - 1));
  }
  return maths;
}

// The binary operators and relations of the dictionary's symbols, each as the reader takes
// it between two letters ("a \leq b": the middle item is that class).
std::vector<std::u16string> BinaryAndRelationSymbols() {
  std::vector<std::u16string> symbols;
  for (int i = 0; i < kMathEntityCount; ++i) {
    const std::u16string symbol = u"\\" + std::u16string(MathEntities[i].Entity);
    const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(u"a " + symbol + u" b");
    if (document == nullptr || document->List().Count() != 3) continue;
    const TMathAtomClass kind = document->List().Item(1)->GetAtomClass(0);
    if (kind == TMathAtomClass::macBin || kind == TMathAtomClass::macRel) symbols.push_back(symbol);
  }
  return symbols;
}

// LaTeX spaces a binary operator or a relation alone in a text box as an ordinary atom: a run
// of neighbours of one size shares one box, the operator with the letters on both sides of
// it, wherever the run stands (after other atoms, in a script, a fraction, a cell, a group),
// and the text reads back as a formula that draws the same picture.
TEST(WrittenClassicSizes, NeighboursOfOneSizeShareOneBox) {
  const std::vector<std::u16string> symbols = BinaryAndRelationSymbols();
  ASSERT_GT(symbols.size(), 50u);
  int checked = 0;
  for (const std::u16string& symbol : symbols) {
    // The classic spelling of the operator between two letters at the size around.
    const std::unique_ptr<TMathDocument> plain = test::DocumentOfLatexTaken(u"a " + symbol + u" b");
    TMathStringList plainDefines, plainPackages;
    std::u16string spelled = plain->List().ToLatex(false, M::lcmClassic, plainDefines, plainPackages);
    if (spelled.size() >= 2 && spelled.front() == u'{' && spelled.back() == u'}') spelled = spelled.substr(1, spelled.size() - 2);
    for (const std::u16string size : {u"\\large", u"\\tiny"}) {
      const std::u16string run = size + u" a " + symbol + u" b";
      const std::u16string shapes[] = {
          u"x = " + run,
          u"e^{" + run + u"} c",
          u"\\frac{" + run + u"}{2}",
          u"\\begin{matrix}" + run + u" & 1\\end{matrix}",
          u"{" + run + u" c} + d",
      };
      for (const std::u16string& formula : shapes) {
        const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
        if (document == nullptr) continue;
        TMathStringList defines, packages;
        const std::u16string body = document->List().ToLatex(false, M::lcmClassic, defines, packages);
        const std::vector<std::u16string> maths = BoxedMaths(body);
        bool together = false;
        for (const std::u16string& math : maths) together = together || math.find(spelled) != std::u16string::npos;
        ++checked;
        EXPECT_TRUE(together) << Shown(formula) << ": \"" << Shown(spelled) << "\" in no one box of " << Shown(body);
      }
      if (size == u"\\large") {
        const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(u"x = " + run + u" + c");
        if (document == nullptr) continue;
        const fuzz::TReadBack back = fuzz::ReadBack(*document, fuzz::TWrittenForm::LatexClassic);
        EXPECT_FALSE(back.Difference.has_value())
            << Shown(run) << "\n  written: " << Shown(back.Text) << "\n  " << *back.Difference;
      }
    }
  }
  EXPECT_GT(checked, 500);
}

}  // namespace
}  // namespace formulant
