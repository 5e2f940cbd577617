// Both MathML flavours, read back by our MathML reader, draw what was written: constructs whose
// look hangs on something MathML has no plain word for (the alignment scripts are lined up by, a
// name of a function negated or alone in a cell, cases after a negation, a row's own gap in a
// table, separators of a fence) keep it through the private markup of our writer.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"
#include "tests/formats/read_back_util.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

constexpr TWrittenForm kMathMLForms[] = {TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice};

std::string Shown(const std::u16string& AText) {
  std::string s = Utf16ToUtf8(AText);
  return s.size() > 600 ? s.substr(0, 600) + "..." : s;
}

// AText with every "@" replaced by AFill.
std::u16string Filled(std::u16string_view AText, std::u16string_view AFill) {
  std::u16string s;
  for (char16_t c : AText)
    if (c == u'@')
      s += AFill;
    else
      s += c;
  return s;
}

// Each MathML flavour's text of every formula, read back, draws the formula's picture.
void ExpectSamePicturesInMathML(const std::vector<std::u16string>& AFormulas) {
  test::ExpectTextsDrawTheSame(AFormulas, kMathMLForms);
}

// The alignment a scripted atom and its scripts have (set on them or on a group around them) lines
// up the base among its limits and the narrower of two scripts: it reads back with them, on scripts
// beside, limits, pre-scripts and on an empty base; so do the parts over and under a base or a
// stretched arrow.
TEST(MathMLReadBackDrawing, ScriptsKeepTheirAlignment) {
  const std::u16string_view aligns[] = {u"\\alignleft", u"\\aligncenter", u"\\alignright"};
  const std::u16string_view shapes[] = {u"{@}_{a}^{bbb}",
                                        u"{@ x}_{a}^{bbb}",
                                        u"{@}^{a}_{bbb}x",
                                        u"@ x_{aaa}^{b}",
                                        u"y+{@ \\sum_{a}^{bbb}}",
                                        u"\\sum\\limits_{@ a}^{bbb}",
                                        u"x_{@ a}^{bbb}+x_{aaa}^{@ b}",
                                        u"{@ \\prescript{a}{bbb}{x}}",
                                        u"\\frac{{@ x}_{i}^{22}}{2}",
                                        u"{@ \\overset{aaa}{b}}",
                                        u"@ \\underset{a}{bbb}",
                                        u"{@ \\xrightarrow[a]{bbbbb}}",
                                        u"{@ \\overset{aaa}{b}}_{i}^{222}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : shapes)
    for (std::u16string_view align : aligns) formulas.push_back(Filled(shape, align));
  ExpectSamePicturesInMathML(formulas);
}

// A function's name of one character (a letter, a digit, a sign taken as the name) is a name:
// upright and spaced as a function, whether it has an operand, stands alone in a cell, after a
// negation or under scripts; multi-letter names alike.
TEST(MathMLReadBackDrawing, NamesOfOneCharacterStayFunctionNames) {
  const std::u16string_view names[] = {u"\\operatorname x", u"\\operatorname{f}", u"\\operatorname{7}",
                                       u"\\operatorname{+}", u"\\operatorname{xy}"};
  const std::u16string_view shapes[] = {u"@",
                                        u"@ b",
                                        u"a\\not@ b",
                                        u"a\\not@",
                                        u"{@}_{a}^{b}",
                                        u"@_{i}(x)",
                                        u"\\begin{matrix}@&a\\\\b&c\\end{matrix}",
                                        u"\\frac{@}{2}+\\sqrt{@ y}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : shapes)
    for (std::u16string_view name : names) formulas.push_back(Filled(shape, name));
  formulas.push_back(u"\\begin{matrix}\\operatorname&a\\\\b&c\\end{matrix}");
  ExpectSamePicturesInMathML(formulas);
}

// Cases open what follows them (a matrix with delimiters is an inner atom): after an ordinary atom,
// a binary operator, a negation or a big operator and before a relation, cases of every spelling
// read back spaced as cases, and a matrix with delimiters as a matrix.
TEST(MathMLReadBackDrawing, CasesReadBackSpacedAsCases) {
  const std::u16string_view tables[] = {u"\\case{a}",
                                        u"\\cases{a\\cr b}",
                                        u"\\begin{cases}a&b\\\\c&d\\end{cases}",
                                        u"\\begin{dcases}\\frac{1}{2}&x\\\\0&y\\end{dcases}",
                                        u"\\begin{pmatrix}a&b\\end{pmatrix}",
                                        u"\\begin{Vmatrix}a\\\\b\\end{Vmatrix}"};
  const std::u16string_view shapes[] = {u"a@ b", u"a+@=b", u"a\\not@ b", u"\\sum@", u"x=@,\\quad y", u"\\frac{@}{2}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : shapes)
    for (std::u16string_view table : tables) formulas.push_back(Filled(shape, table));
  ExpectSamePicturesInMathML(formulas);
}

// A row's own space below it (a row end with a length) comes after the rows are set apart by the
// matrix's gap, so that short rows, held apart by the shortest step between baselines, still move
// by it: it reads back as the row's own space, not as a gap, whatever the matrix's gap, the
// length's unit and sign, in rows of any height and before a line.
TEST(MathMLReadBackDrawing, RowsKeepTheirOwnSpaceBelow) {
  const std::u16string_view matrices[] = {u"\\begin{matrix}a\\\\[@]b\\end{matrix}",
                                          u"\\begin{pmatrix}a&b\\\\[@]c&d\\\\e&f\\end{pmatrix}",
                                          u"\\begin{matrix}\\frac{1}{2}\\\\[@]x\\\\[@]\\sum_{i}y\\end{matrix}",
                                          u"\\matrix{\\rowspacing 1em a\\\\[@] b}",
                                          u"x=\\begin{cases}a&x>0\\\\[@]b&x\\le 0\\end{cases}",
                                          u"\\begin{aligned}a&=b\\\\[@]c&=d\\end{aligned}",
                                          u"\\begin{array}{cc}a&b\\\\[@]\\hline c&d\\end{array}",
                                          u"\\begin{array}{c}\\hline a\\\\[@]\\hline b\\\\[@] c\\\\ \\hline\\end{array}"};
  const std::u16string_view lengths[] = {u"2pt", u"1em", u"0.5ex", u"-1pt", u"0pt"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view matrix : matrices)
    for (std::u16string_view length : lengths) formulas.push_back(Filled(matrix, length));
  ExpectSamePicturesInMathML(formulas);
}

// A fence of several items with separators: renderers get a row of its delimiters, items and
// separators (classic) or a fenced element (office), our reader the class its separators are spaced
// as and its delimiters' size, and reads back the fence, drawn the same, in every size, separator
// class and pair of delimiters, scripted and nested too.
TEST(MathMLReadBackDrawing, FencesWithSeparatorsReadBackAsFences) {
  const std::u16string_view sizes[] = {u"", u"\\stretchfenced", u"\\matchfenced", u"\\Big", u"\\opsize 2em"};
  const std::u16string_view classes[] = {u"f", u"n", u"r", u"p", u"b", u"s"};
  const std::u16string_view delimiters[][2] = {
      {u"(", u")"}, {u"|", u"|"}, {u"\\langle ", u"\\rangle "}, {u"\\{", u"\\}"}, {u"(", u"."}};
  const std::u16string_view separators[] = {u"", u";", u"|", u",:"};
  const std::u16string_view items[] = {u"{x}{y}", u"{a+b}{\\frac{1}{2}}{}", u"{\\sin x}{y^{2}}{z}"};
  std::vector<std::u16string> formulas;
  size_t turn = 0;
  for (std::u16string_view size : sizes)
    for (std::u16string_view separatorClass : classes) {
      const auto& pair = delimiters[turn % std::size(delimiters)];
      std::u16string fence(size);
      fence += u"\\fenced[";
      fence += pair[0];
      fence += pair[1];
      fence += separatorClass;
      fence += separators[turn % std::size(separators)];
      fence += u"]";
      fence += items[turn % std::size(items)];
      fence += u"\\endfenced";
      ++turn;
      formulas.push_back(fence);
      formulas.push_back(Filled(u"a+{@}^{2}=\\fenced{@}{b}\\endfenced", fence));
    }
  ExpectSamePicturesInMathML(formulas);
}

// The office flavour's pairs of equations put an empty group before a relation opening a right
// cell, for its client: it reads back without it, the gap between the columns standing for the
// relation's space, in pairs of any count and rows with and without a relation.
TEST(MathMLReadBackDrawing, PairsOfEquationsReadBackWithoutTheClientsGroups) {
  ExpectSamePicturesInMathML({u"\\eqalign{a&=b\\cr c&=d}", u"\\eqalign{x+y&\\le\\frac{1}{2}&a&<b\\cr c&\\to d}",
                              u"z=\\eqalign{a&=b\\cr &\\in C}", u"\\eqalign{a&b\\cr c&=d}",
                              u"\\eqalign{f(x)&=\\sum_{i}x_{i}\\cr&=0}^{2}"});
}

// The words our writer says these by are checked: a wrong one is refused with the reader's message
// naming the attribute, and a row that only looks like a fence of ours is a row.
TEST(MathMLReadBackDrawing, WrongWordsAreRefusedByName) {
  const char16_t* const wrong[][2] = {
      {u"<msubsup fml-scriptalign=\"center middle\"><mi>x</mi><mi>a</mi><mi>b</mi></msubsup>", u"fml-scriptalign"},
      {u"<msub fml-scriptalign=\"left left left left left left\"><mi>x</mi><mi>a</mi></msub>", u"fml-scriptalign"},
      {u"<munder fml-scriptalign=\"up\"><mo>&#x2211;</mo><mi>a</mi></munder>", u"fml-scriptalign"},
      {u"<mrow fml-separatorclass=\"wide\"><mo fence=\"true\" form=\"prefix\">(</mo><mi>a</mi>"
       u"<mo fence=\"true\" form=\"postfix\">)</mo></mrow>",
       u"fml-separatorclass"},
      {u"<mfenced fml-fencesize=\"huge\"><mi>a</mi></mfenced>", u"fml-fencesize"},
      {u"<mtable fml-rowextra=\"a 1em\"><mtr><mtd><mi>a</mi></mtd></mtr></mtable>", u"fml-rowextra"},
      {u"<mtable fml-rowextra=\"0\" fml-rowgap=\"-\"><mtr><mtd><mi>a</mi></mtd></mtr></mtable>", u"fml-rowgap"}};
  for (const auto& [element, name] : wrong) {
    std::string error;
    const std::u16string text = std::u16string(u"<math>") + element + u"</math>";
    EXPECT_EQ(fuzz::ReadWritten(text, TWrittenForm::MathMLClassic, error), nullptr) << Shown(text);
    EXPECT_NE(error.find(Utf16ToUtf8(name)), std::string::npos) << Shown(text) << ": " << error;
  }
  // Marked, but with no delimiters of a fence around: read as the row it is.
  std::string error;
  const std::unique_ptr<TMathDocument> row = fuzz::ReadWritten(
      u"<math><mrow fml-separatorclass=\"punct\"><mi>a</mi><mo separator=\"true\" form=\"infix\">,</mo><mi>b</mi>"
      u"</mrow></math>",
      TWrittenForm::MathMLClassic, error);
  ASSERT_NE(row, nullptr) << error;
  EXPECT_EQ(Utf16ToUtf8(row->AsLatex(TLatexCompartibleMode::lcmNative, false)).find("fenced"), std::string::npos);
}

}  // namespace
}  // namespace formulant
