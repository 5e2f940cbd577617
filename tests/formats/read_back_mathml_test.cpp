// A formula our readers take, written as MathML in either flavour and read back by our MathML
// reader, draws the same picture (fuzz/written_picture.h): tried over the tabular constructs and
// the runs of loose delimiters of the LaTeX reader in several places. Causes still open are
// listed with their reason and the formulas they take; any other difference fails.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/latex/latex_function_rules.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

// The pieces one after another.
std::u16string ReadBackJoined(std::initializer_list<std::u16string_view> APieces) {
  std::u16string s;
  for (std::u16string_view piece : APieces) s.append(piece);
  return s;
}

std::unique_ptr<TMathDocument> ReadBackLatexText(const std::u16string& AText) {
  std::string error;
  return fuzz::ReadWritten(AText, TWrittenForm::LatexNative, error);
}

constexpr TWrittenForm kMathMLForms[] = {TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice};

std::string Shown(const std::u16string& AText) {
  std::string s = Utf16ToUtf8(AText);
  return s.size() > 600 ? s.substr(0, 600) + "..." : s;
}

// Each MathML flavour's read back of every formula draws the same picture as the formula.
void ExpectSamePictures(const std::vector<std::u16string>& AFormulas) {
  for (const std::u16string& formula : AFormulas) {
    const std::unique_ptr<TMathDocument> document = ReadBackLatexText(formula);
    ASSERT_NE(document, nullptr) << Shown(formula);
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const TWrittenForm form : kMathMLForms) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << Shown(formula)
                                    << "\n  written: " << Shown(back.Text) << "\n  " << *back.Difference;
    }
  }
}

// Every tabular construct of the LaTeX reader (environments and matrix commands) with rows of
// unequal height and width, alone and as an operand.
std::vector<std::u16string> TabularFormulas(std::u16string_view ARow1, std::u16string_view ARow2) {
  std::vector<std::u16string> constructs;
  for (int i = 0; i < kTexEnvironmentNameCount; ++i) {
    const std::u16string name(TexEnvironmentNames[i].Name);
    for (std::u16string_view argument : {u"", u"{cc}", u"{2}"}) {
      const std::u16string s =
          ReadBackJoined({u"\\begin{", name, u"}", argument, ARow1, u"\\\\", ARow2, u"\\end{", name, u"}"});
      if (ReadBackLatexText(s) != nullptr) {
        constructs.push_back(s);
        break;
      }
    }
  }
  for (std::u16string_view command : {u"\\matrix", u"\\pmatrix", u"\\cases", u"\\eqalign", u"\\array"})
    constructs.push_back(ReadBackJoined({command, u"{", ARow1, u"\\cr ", ARow2, u"}"}));
  std::vector<std::u16string> formulas;
  for (const std::u16string& construct : constructs) {
    if (ReadBackLatexText(construct) == nullptr) continue;
    formulas.push_back(construct);
    formulas.push_back(u"x+" + construct + u"=y");
  }
  return formulas;
}

// What tables still draw otherwise read back from MathML, each cause with the formulas it
// takes in; a cause mended is taken out of the list.
struct TOpenCause {
  const char* Why;
  bool (*Takes)(std::u16string_view AFormula);
};
bool Holds(std::u16string_view AFormula, std::initializer_list<std::u16string_view> ANames) {
  for (std::u16string_view name : ANames)
    if (AFormula.find(name) != AFormula.npos) return true;
  return false;
}
const TOpenCause kOpenTableCauses[] = {
    {"a column preamble of more columns than the rows fill reads back as a table of the rows' "
     "columns, whose width differs",
     [](std::u16string_view AFormula) { return Holds(AFormula, {u"{array}{cc}a\\\\b", u"{darray}{cc}a\\\\b"}); }},
    {"the plain equation alignment in the office flavour: its columns' gaps read back otherwise",
     [](std::u16string_view AFormula) { return Holds(AFormula, {u"\\eqalign"}); }},
    {"cases after an item: the reader does not take the lspace the writer gives the relation "
     "after the table's empty closing delimiter, and spaces it by the class of the fenced row",
     [](std::u16string_view AFormula) {
       return AFormula.starts_with(u"x+") && Holds(AFormula, {u"cases"});
     }},
};

// A table's gaps that are the font's own (written as fixed lengths for other renderers) and a
// shortest step between baselines of its own read back as they were: rows far apart, close
// together and of unequal width keep their places.
TEST(ReadBackMathML, TablesKeepTheirGapsAndSteps) {
  const std::u16string_view rows[][2] = {
      {u"\\frac{a}{b}&g", u"c&\\sum_{k}d"},
      {u"a&=\\frac{1}{2}", u"g&=y_{j}"},
      {u"\\int_{0}^{1}f&x", u"\\frac{p}{q}&=\\sqrt{2}"},
      {u"a", u"b"},
  };
  for (const auto& row : rows) {
    std::vector<std::u16string> formulas;
    for (std::u16string& formula : TabularFormulas(row[0], row[1])) {
      bool open = false;
      for (const TOpenCause& cause : kOpenTableCauses) open = open || cause.Takes(formula);
      if (!open) formulas.push_back(std::move(formula));
    }
    EXPECT_GT(formulas.size(), 20u);
    ExpectSamePictures(formulas);
  }
}

// Delimiters that stand loose in their row (of their own size, or stretched by \\left and
// \\right without a fence around them) are written by the office flavour as a fenced element,
// which readers of MathML take as a fence: our reader reads the element our writer marks as the
// loose delimiters and items it was written from, so that they keep their size, class and
// scripts and the items their spacing.
TEST(ReadBackMathML, LooseDelimitersKeepTheirSize) {
  const std::u16string_view pairs[][2] = {
      {u"(", u")"},           {u"[", u"]"},           {u"\\{", u"\\}"},         {u"\\langle ", u"\\rangle "},
      {u"\\lfloor ", u"\\rfloor "}, {u"\\lceil ", u"\\rceil "}, {u"|", u"|"}, {u"\\|", u"\\|"},
      {u"\\lvert ", u"\\rvert "},   {u"(", u"]"},           {u"]", u"["},
      {u"\\left(", u"\\right)"},    {u"\\left.", u"\\right|"}, {u"\\left\\langle ", u"\\right."},
  };
  const std::u16string_view contents[] = {u"x_{i}^{2}", u"\\frac{a}{b}", u"a,b", u"a|b", u"(a+b)", u"\\sum_{k}a_{k}",
                                          u"-x", u"a\\mid b", u""};
  std::vector<std::u16string> formulas;
  for (const auto& pair : pairs)
    for (std::u16string_view content : contents) {
      const std::u16string run = ReadBackJoined({pair[0], content, pair[1]});
      // Alone, after an item, among operators, as an operand of a function, scripted, in a
      // fraction and under a root.
      for (const std::u16string& shape :
           {run, u"f" + run, u"a+" + run + u"=b", u"\\ln" + run, u"\\sin" + run + u"^{2}", run + u"^{2}",
            run + u"_{1}^{2}+c", u"\\frac{" + run + u"}{2}", u"\\sqrt{" + run + u"}"})
        if (ReadBackLatexText(shape) != nullptr) formulas.push_back(shape);
    }
  EXPECT_GT(formulas.size(), 800u);
  ExpectSamePictures(formulas);
}

// So do they in a group of a size of its own, whose size the delimiters take: they have none of
// their own apart from the group's.
TEST(ReadBackMathML, LooseDelimitersInAGroupOfASizeOfItsOwnKeepTheirSize) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view size : {u"\\large", u"\\huge", u"\\tiny"})
    for (std::u16string_view run : {u"(\\int", u"[x", u"(a)", u"(\\color{red}b", u"[\\pagecolor{yellow}x", u"\\left(\\int\\right.",
                                    u"\\begin{pmatrix}(y^{2}\\end{pmatrix}"})
      for (std::u16string_view shape : {u"{#}", u" a{#}b", u"\\frac{{#}}{2}"}) {
        const size_t at = shape.find(u'#');
        formulas.push_back(ReadBackJoined({size, shape.substr(0, at), run, shape.substr(at + 1)}));
      }
  ExpectSamePictures(formulas);
}

// The spaces of whole mu (\\, \\: \\; \\!) keep their width at every size: the classic flavour
// writes them as lengths in em, the office flavour as named math spaces, and both read back as the
// spaces they were, in sizes of their own, of their row and of a script. So do kerns of whole mu,
// which round otherwise at such sizes: the writers mark them kerns.
TEST(ReadBackMathML, SpacesOfWholeMuKeepTheirWidthAtEverySize) {
  const std::u16string_view spaces[] = {u"\\,",         u"\\:",         u"\\;",          u"\\!",
                                        u"\\thinspace ", u"\\medspace ", u"\\mkern5mu ",  u"\\mkern-3mu ",
                                        u"\\kern 9mu ",  u"\\mkern1mu "};
  const std::u16string_view shapes[] = {u"x\\large#x y", u"x\\tiny#x", u"x{\\Huge a#b}y", u"e^{\\large#x}",
                                        u"x\\pagecolor{yellow}\\large{#x}y"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : shapes)
    for (std::u16string_view space : spaces) {
      std::u16string formula(shape);
      formula.replace(formula.find(u'#'), 1, space);
      formulas.push_back(std::move(formula));
    }
  ExpectSamePictures(formulas);
}

}  // namespace
}  // namespace formulant
