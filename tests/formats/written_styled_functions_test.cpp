// A named function whose name has an alphabet of its own (\mathbf{\sin}, {\cal \max},
// \mathsfit{\operatorname{erf}}...) reads back from every writer as the same function drawn the
// same: the clients' dialects write it as \operatorname{\mathbf{sin}}, starred where its limits go
// above and below, and the reader takes the alphabet commands off the name and gives them to the
// function. Tried over every named function of the LaTeX reader's dictionary under every alphabet
// command and switch of the reader, in several shapes, with the picture drawn again as oracle.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/latex/latex_function_rules.h"
#include "foundations/tables/math_functions.h"
#include "fuzz/written_picture.h"
#include "tests/formats/read_back_util.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

// A style put around a function: "#" stands for the function.
struct TStyle {
  std::u16string Shape;
  // A command with the function as its argument: the limits commands may follow it.
  bool Command = false;
  // A size: held to the LaTeX dialects, as MathML reads a size around a function back as a
  // size of its own.
  bool Sized = false;
};

// Every alphabet command and switch of the dictionary, a colour, and two sizes.
std::vector<TStyle> Styles() {
  std::vector<TStyle> styles;
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    const std::u16string name(f.Name);
    if (f.FuncType == TMathFunctionType::mftWriteStyle && f.OrdIndex >= 0)
      styles.push_back({u"\\" + name + u"{#}", true, false});
    if (f.FuncType == TMathFunctionType::mftSetTextStyle) styles.push_back({u"{\\" + name + u" #}", false, false});
  }
  styles.push_back({u"\\textcolor{red}{#}", true, false});
  styles.push_back({u"{\\large #}", false, true});
  styles.push_back({u"{\\scriptsize #}", false, true});
  return styles;
}

// Every named function of the dictionary, and user names: plain and starred, a known name
// through \operatorname* (the function itself).
std::vector<std::u16string> Functions() {
  std::vector<std::u16string> functions;
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    if (f.FuncType == TMathFunctionType::mftOperator && !IsOperatorNameCommand(f.OrdIndex))
      functions.push_back(u"\\" + std::u16string(f.Name));
  }
  for (std::u16string_view user : {u"\\operatorname{erf}", u"\\operatorname*{max}", u"\\operatorname{sin}"})
    functions.emplace_back(user);
  return functions;
}

// The shapes a styled function stands in: alone, scripted, before its operand, as a numerator,
// in a cell and in a script (text style); after a command, with its limits placed.
std::vector<std::u16string_view> Shapes(const TStyle& AStyle) {
  std::vector<std::u16string_view> shapes = {u"#", u"#_{a}^{b}", u"# x", u"\\frac{#}{a}",
                                             u"\\begin{matrix}#&a\\\\b&c\\end{matrix}", u"a^{#}"};
  if (AStyle.Command) {
    shapes.push_back(u"#\\limits_{a}");
    shapes.push_back(u"#\\nolimits^{b}");
  }
  return shapes;
}

struct TCase {
  std::u16string Formula;
  bool Sized = false;
};

// Each function under each style alone, and in one more shape, the shapes taken in turn so that
// every function meets every shape.
std::vector<TCase> StyledFunctions() {
  const std::vector<TStyle> styles = Styles();
  const std::vector<std::u16string> functions = Functions();
  std::vector<TCase> cases;
  for (size_t i = 0; i < functions.size(); ++i)
    for (size_t k = 0; k < styles.size(); ++k) {
      const std::u16string styled = test::Replaced(styles[k].Shape, functions[i]);
      const std::vector<std::u16string_view> shapes = Shapes(styles[k]);
      cases.push_back({styled, styles[k].Sized});
      cases.push_back({test::Replaced(shapes[1 + (i + k) % (shapes.size() - 1)], styled), styles[k].Sized});
    }
  return cases;
}

// The spellings the clients' dialects write (and others a reader meets) inside \operatorname:
// an alphabet command, nested commands, a switch, MathJax's token, around known and user names,
// plain and starred.
std::vector<TCase> StyledOperands() {
  const std::u16string_view operands[] = {
      u"\\mathbf{#}", u"\\mathit{\\boldsymbol{#}}", u"{\\bf #}", u"\\mathsf{{#}}", u"\\mathcal{#}",
      u"\\mmlToken{mi}[mathvariant=\"sans-serif-italic\"]{#}", u"\\mmlToken{mi}[mathvariant=\"bold\"]{#}"};
  const std::u16string_view names[] = {u"erf", u"sin", u"max", u"lim", u"tg", u"arg~max"};
  const std::u16string_view shapes[] = {u"#", u"#_{a}^{b}", u"a^{#_{a}}", u"\\frac{#_{a}}{b}"};
  std::vector<TCase> cases;
  for (std::u16string_view operand : operands)
    for (std::u16string_view name : names)
      for (std::u16string_view star : {u"", u"*"})
        for (std::u16string_view shape : shapes) {
          const std::u16string function =
              u"\\operatorname" + std::u16string(star) + u"{" + test::Replaced(operand, name) + u"}";
          cases.push_back({test::Replaced(shape, function), false});
        }
  return cases;
}

// The formulas of ACases, per written form, that draw otherwise read back (or are refused);
// ARead counts the formulas the reader takes.
std::map<TWrittenForm, std::vector<std::string>> Differing(const std::vector<TCase>& ACases, size_t& ARead) {
  std::map<TWrittenForm, std::vector<std::string>> found;
  ARead = 0;
  for (const TCase& c : ACases) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = fuzz::ReadWritten(c.Formula, TWrittenForm::LatexNative, error);
    if (document == nullptr) continue;
    ++ARead;
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const TWrittenForm form : fuzz::kWrittenForms) {
      if (c.Sized && fuzz::IsMathMLForm(form)) continue;
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      if (back.Difference)
        found[form].push_back(test::Shown(c.Formula) + "\n  written: " + test::Shown(back.Text) + "\n  " + *back.Difference);
    }
  }
  return found;
}

void ExpectAllDrawTheSame(const std::vector<TCase>& ACases) {
  size_t read = 0;
  const auto differing = Differing(ACases, read);
  // Nearly every case is read: a set the reader refused would test nothing.
  EXPECT_GE(read * 10, ACases.size() * 9) << read << " of " << ACases.size() << " read";
  for (const auto& [form, formulas] : differing) {
    std::string shown;
    for (size_t i = 0; i < formulas.size() && i < 5; ++i) shown += "\n" + formulas[i];
    ADD_FAILURE() << fuzz::WrittenFormName(form) << ": " << formulas.size() << " of " << read
                  << " formulas draw otherwise read back" << shown;
  }
}

TEST(WrittenStyledFunctions, EveryNamedFunctionUnderEveryStyleDrawsTheSameReadBack) {
  const std::vector<TCase> cases = StyledFunctions();
  ASSERT_GT(cases.size(), 2000u);
  ExpectAllDrawTheSame(cases);
}

TEST(WrittenStyledFunctions, StyledOperandsOfOperatorNameDrawTheSameReadBack) {
  ExpectAllDrawTheSame(StyledOperands());
}

// What the reader makes of a styled operand of \operatorname is the formula of the alphabet
// command around the function: the same function (known or user-defined), the same alphabet and
// the same limits.
TEST(WrittenStyledFunctions, StyledOperandIsTheFunctionInThatAlphabet) {
  const std::u16string_view pairs[][2] = {
      {u"\\operatorname{\\mathbf{sin}}", u"\\mathbf{\\sin}"},
      {u"\\operatorname*{\\mathbf{max}}_{a}", u"\\mathbf{\\max}_{a}"},
      {u"\\operatorname*{arg max}_{a}", u"\\argmax_{a}"},
      {u"\\operatorname*{lim}", u"\\lim"},
      {u"\\operatorname{tg}", u"\\tg"},
      {u"\\operatorname{\\mathit{\\boldsymbol{cos}}}", u"\\mathbfit{\\cos}"},
      {u"\\operatorname*{\\mathit{\\boldsymbol{inf}}}^{b}", u"\\mathbfit{\\inf}^{b}"},
      {u"\\operatorname*{\\mmlToken{mi}[mathvariant=\"sans-serif-italic\"]{lim&#xA0;sup}}",
       u"\\mathsfit{\\limsup}"},
      {u"\\operatorname{{\\bf erf}}", u"\\mathbf{\\operatorname{erf}}"},
      {u"\\operatorname{\\mathfrak{\\mathbf{erf}}}", u"\\mathfrak{\\mathbf{\\operatorname{erf}}}"},
      {u"\\operatorname*{\\mathcal{erf}}", u"\\mathcal{\\operatorname*{erf}}"},
      // A known name that places its limits otherwise than the function stays a name of its
      // own: \operatorname{max} puts them beside.
      {u"\\operatorname{\\mathbf{max}}_{a}", u"\\mathbf{\\operatorname{max}}_{a}"},
      // Anything beside the command keeps the operand whole, as the text of the name.
      {u"\\operatorname{\\mathbf{a}b}", u"\\operatorname{\\\\mathbf\\{a\\}b}"},
  };
  for (const auto& pair : pairs) {
    std::string error;
    const std::unique_ptr<TMathDocument> read =
        fuzz::ReadWritten(std::u16string(pair[0]), TWrittenForm::LatexNative, error);
    const std::unique_ptr<TMathDocument> expected =
        fuzz::ReadWritten(std::u16string(pair[1]), TWrittenForm::LatexNative, error);
    ASSERT_NE(read, nullptr) << test::Shown(std::u16string(pair[0]));
    ASSERT_NE(expected, nullptr) << test::Shown(std::u16string(pair[1]));
    EXPECT_TRUE(test::Stored(*read) == test::Stored(*expected))
        << test::Shown(std::u16string(pair[0])) << " reads as " << test::Shown(test::Written(*read, TWrittenForm::LatexNative))
        << ", not as " << test::Shown(std::u16string(pair[1]));
  }
}

// A name without scripts whose limits would go over and under it keeps no italic correction,
// one set beside keeps it: every writer tells the two apart (italic alphabets, whose last
// letter has a correction, under a bar that spans it and before a letter).
TEST(WrittenStyledFunctions, LimitsOfANameWithoutScriptsReadBack) {
  const std::u16string_view functions[] = {u"\\lim", u"\\max", u"\\argmax", u"\\sin", u"\\varlimsup", u"\\operatorname*{erf}"};
  const std::u16string_view alphabets[] = {u"#", u"\\mathsfit{#}", u"\\mathsfbfit{#}", u"\\mathit{#}", u"\\mathbfit{#}"};
  const std::u16string_view limits[] = {u"", u"\\nolimits", u"\\limits"};
  const std::u16string_view places[] = {u"#", u"\\overline{#}", u"#x", u"\\underline{#}+1", u"\\textstyle\\overline{#}"};
  std::vector<TCase> cases;
  for (std::u16string_view function : functions)
    for (std::u16string_view alphabet : alphabets)
      for (std::u16string_view limit : limits)
        for (std::u16string_view place : places) {
          // \varlimsup is a bar over the name, which \limits would set, not the name.
          if (function == u"\\varlimsup" && limit == u"\\limits") continue;
          cases.push_back({test::Replaced(place, test::Replaced(alphabet, std::u16string(function) + std::u16string(limit))), false});
        }
  ExpectAllDrawTheSame(cases);
}

}  // namespace
}  // namespace formulant
