// Math inside the argument of a box command that LaTeX reads as text (\fbox, \fcolorbox,
// \raisebox, \mbox, \hbox, \text, \colorbox): "$...$", "$$...$$" and "\(...\)" switch to
// math there, so no dollar sign is drawn; and every writer's text of the box reads back as
// the same formula.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "atoms/kinds/boxed/boxed.h"

#include "tests/formats/latex_atom_dump.h"
#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

constexpr std::u16string_view kBoxes[] = {u"\\fbox{#}",           u"\\fcolorbox{red}{blue}{#}", u"\\raisebox{1pt}{#}",
                                          u"\\raisebox{-0.5em}{#}", u"\\mbox{#}",                u"\\hbox{#}",
                                          u"\\text{#}",           u"\\colorbox{yellow}{#}"};

struct TBody {
  std::u16string_view Text;  // the argument
  std::u16string_view Shown;  // what the formula shows of it, as plain text
};
const TBody kBodies[] = {
    {u"$x$", u"x"},           {u"$x+y$", u"x+y"},         {u"$$x$$", u"x"},          {u"\\(x\\)", u"x"},
    {u"a $x$", u"a x"},       {u"$x$ b", u"x b"},         {u"$x$ and $y$", u"x and y"}, {u" $x$ ", u"x"},
};

std::u16string Box(std::u16string_view ABox, std::u16string_view ABody) {
  std::u16string s(ABox);
  s.replace(s.find(u'#'), 1, ABody);
  return s;
}

std::u16string WithoutBlanks(std::u16string s) {
  std::erase_if(s, [](char16_t c) { return c == u' ' || c == 0x00A0; });
  return s;
}

TEST(WrittenBoxMath, DollarsInABoxSwitchToMath) {
  for (std::u16string_view box : kBoxes)
    for (const TBody& body : kBodies) {
      const std::u16string latex = Box(box, body.Text);
      std::string error;
      const auto formula = ReadBack(latex, false, error);
      ASSERT_NE(formula, nullptr) << Shown(latex) << ": " << error;
      const std::u16string text = formula->AsText();
      EXPECT_EQ(text.find(u'$'), std::u16string::npos) << Shown(latex) << " shows " << Shown(text);
      EXPECT_EQ(Shown(WithoutBlanks(text)), Shown(WithoutBlanks(std::u16string(body.Shown)))) << Shown(latex);
      // What every writer writes of the box shows the same text; the LaTeX dialects give the
      // same tree (a brace group around one item being that item).
      CollapseSingleLists() = true;
      for (const TReadBackWriter writer : kReadBackWriters) {
        std::u16string written;
        const auto back = WrittenAndReadBack(*formula, writer, written);
        if (back == nullptr) continue;
        EXPECT_EQ(Shown(WithoutBlanks(back->AsText())), Shown(WithoutBlanks(text)))
            << Shown(latex) << " as " << WriterName(writer) << ": " << Shown(written);
        // The colours of \colorbox and \fcolorbox are written as the colours of a group around
        // the box (the frame colour as its text colour in classic LaTeX and MathJax), which
        // read back as a group of their own: those are compared by what they show.
        const bool coloured = box.find(u"colorbox") != std::u16string_view::npos;
        if (!IsMathML(writer) && !coloured) {
          EXPECT_EQ(DumpAtom(&back->List()), DumpAtom(&formula->List()))
              << Shown(latex) << " as " << WriterName(writer) << ": " << Shown(written);
        }
      }
      CollapseSingleLists() = false;
    }
}

// The math of a box is the math the same text makes outside it: "\fbox{$M$}" boxes what M
// reads as.
TEST(WrittenBoxMath, TheMathOfABoxIsReadAsMath) {
  for (std::u16string_view math : {u"x^2", u"\\frac{a}{b}", u"\\alpha+\\beta", u"x_{i}"}) {
    std::string error;
    const auto dollars = ReadBack(u"\\fbox{$" + std::u16string(math) + u"$}", false, error);
    const auto plain = ReadBack(u"\\fbox{" + std::u16string(math) + u"}", false, error);
    ASSERT_NE(dollars, nullptr) << error;
    ASSERT_NE(plain, nullptr) << error;
    CollapseSingleLists() = true;
    EXPECT_EQ(DumpAtom(&dollars->List()), DumpAtom(&plain->List())) << Shown(std::u16string(math));
    CollapseSingleLists() = false;
  }
}

// A framed colour box written by classic LaTeX and MathJax is read back as one box with its
// frame colour and background, as the native text is: not as a box inside groups that carry
// the colours, which would nest the text deeper than the formula at each box.
TEST(WrittenBoxMath, AFramedColourBoxReadsBackAsOneBox) {
  // The boxes in writing order: frame colour and background.
  auto boxes = [](TMathDocument& ADocument) {
    std::vector<TMathAtom*> atoms;
    ADocument.List().CollectAtoms(atoms);
    std::vector<std::pair<TColor, TColor>> found;
    for (const TMathAtom* atom : atoms)
      if (const auto* box = dynamic_cast<const TMathBoxedAtom*>(atom))
        found.emplace_back(box->LineColor(), box->ParentBackground() ? clNone : box->Background());
    return found;
  };
  for (std::u16string_view latex :
       {u"\\fcolorbox{red}{blue}{$x$}", u"a+\\fcolorbox{red}{yellow}{$x+y$}", u"\\fcolorbox{red}{red}{x}",
        u"\\fcolorbox{red}{blue}{$\\fcolorbox{green}{yellow}{$x$}+1$}", u"\\frac{\\fcolorbox{red}{blue}{$x$}}{2}"}) {
    std::string error;
    const auto formula = ReadBack(std::u16string(latex), false, error);
    ASSERT_NE(formula, nullptr) << error;
    const auto written = boxes(*formula);
    ASSERT_FALSE(written.empty()) << Shown(std::u16string(latex));
    for (const TReadBackWriter writer : kLatexWriters) {
      std::u16string text;
      const auto back = WrittenAndReadBack(*formula, writer, text);
      ASSERT_NE(back, nullptr) << Shown(std::u16string(latex)) << " as " << WriterName(writer);
      EXPECT_EQ(boxes(*back), written) << Shown(std::u16string(latex)) << " as " << WriterName(writer) << ": "
                                       << Shown(text);
    }
  }
}

// An enclosure around nothing (an empty group, or one that holds only a style or an alignment
// of its own) is drawn around an empty row: the MathML of it reads back so.
TEST(WrittenBoxMath, EnclosuresAroundNothingReadBack) {
  constexpr std::u16string_view kEnclosures[] = {u"\\boxed{#}",    u"\\phase{#}",      u"\\xcancel{#}",
                                                 u"\\cancel{#}",   u"\\bcancel{#}",    u"\\boxed[b]{#}",
                                                 u"\\boxed[lr]{#}", u"\\enclosecircle{#}", u"a+\\boxed[tb]{#}^{2}"};
  constexpr std::u16string_view kNothing[] = {u"", u"\\scriptstyle", u"\\scriptscriptstyle", u"\\alignleft",
                                              u"\\aligndefault"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view enclosure : kEnclosures)
    for (std::u16string_view nothing : kNothing) formulas.push_back(Replaced(enclosure, nothing));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

}  // namespace
}  // namespace formulant::test
