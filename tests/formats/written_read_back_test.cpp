// What the writers write of a formula the LaTeX reader took, read back by the matching reader:
// every construct the reader knows, with parts, with empty parts and with parts that write
// nothing, and formulas near the readers' limits. Nothing written is refused, and where the
// formula is one the writers carry whole, the formula read back writes the same text again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/formats/read_back_util.h"

namespace formulant {
namespace {

using test::IsMathML;
using test::WriterName;
using test::Written;
using TWriter = test::TReadBackWriter;
constexpr auto& kWriters = test::kReadBackWriters;

// Every writer's text of the formula is read back; with ASame, the formula read back writes
// the same text again: a formula saved and opened again is the formula that was saved.
void ExpectReadBack(const std::u16string& ALatex, bool ASame = true) {
  std::string error;
  const std::unique_ptr<TMathDocument> formula = test::ReadBack(ALatex, false, error);
  if (formula == nullptr) return;  // not a formula the reader takes
  for (const TWriter writer : kWriters) {
    const std::u16string text = Written(*formula, writer);
    const std::unique_ptr<TMathDocument> back = test::ReadBack(text, IsMathML(writer), error);
    if (back == nullptr) {
      ADD_FAILURE() << test::Shown(ALatex) << "\n"
                    << WriterName(writer) << " refused (" << error << "): " << test::Shown(text);
      continue;
    }
    if (ASame) {
      EXPECT_EQ(test::Shown(Written(*back, writer)), test::Shown(text))
          << test::Shown(ALatex) << " as " << WriterName(writer);
    }
  }
}

std::u16string Repeated(std::u16string_view AText, int ACount) {
  std::u16string s;
  for (int i = 0; i < ACount; ++i) s += AText;
  return s;
}

// The arguments a construct is tried with: content, empty groups, and parts that write
// nothing outside a table (an alignment point).
constexpr std::u16string_view kArguments[] = {u"{a}", u"{}", u"{&}"};
constexpr std::u16string_view kOptions[] = {u"[b]", u"[]", u"[&]"};

std::u16string Construct(std::u16string_view AName, const TFunctionRules& ARules, size_t AVariant) {
  std::u16string s = u"\\" + std::u16string(AName);
  if (ARules.HaveOptions) s += kOptions[AVariant];
  if (ARules.NeedDimension) s += u"1em ";
  const int32_t count = ARules.ParamCount == kUnboundedParamCount ? 2 : ARules.ParamCount;
  for (int32_t i = 0; i < count; ++i) s += kArguments[AVariant];
  return s;
}

std::vector<std::u16string> EveryConstruct() {
  std::vector<std::u16string> texts;
  for (size_t variant = 0; variant < std::size(kArguments); ++variant) {
    for (int i = 0; i < kMathNamedFunctionCount; ++i) {
      const TNamedMathFunction& f = MathNamedFunctions[i];
      if (f.FuncType == TMathFunctionType::mftEnvBegin || f.FuncType == TMathFunctionType::mftEnvEnd) continue;
      const TFunctionRules rules = GetKindRules(f.FuncType, f.OrdIndex);
      std::u16string text = Construct(f.Name, rules, variant);
      if (f.FuncType == TMathFunctionType::mftToggle) text += u"\\endtoggle";
      if (f.FuncType == TMathFunctionType::mftFenced) text += u"\\endfenced";
      // Commands that set what follows them act on an item; alone, a command may be all the
      // formula holds (a slot that writes as an empty token, say).
      texts.push_back(text + u" x");
      texts.push_back(text);
    }
    for (int i = 0; i < kMathAccentCount; ++i)
      texts.push_back(u"\\" + std::u16string(MathAccents[i].Entity) + std::u16string(kArguments[variant]));
    for (int i = 0; i < kMathStretchArrowCount; ++i)
      texts.push_back(u"\\" + std::u16string(MathStretchArrows[i].Entity) + std::u16string(kOptions[variant]) +
                      std::u16string(kArguments[variant]));
    for (int i = 0; i < kMathMacroCount; ++i)
      texts.push_back(u"\\" + std::u16string(MathMacros[i].Name) +
                      Repeated(kArguments[variant], MathMacros[i].NumberOfParameters));
  }
  for (int i = 0; i < kTexEnvironmentNameCount; ++i) {
    const std::u16string name(TexEnvironmentNames[i].Name);
    for (std::u16string_view argument : {u"", u"{cc}", u"{2}"})
      for (std::u16string_view body : {u"a&b\\\\c&d", u"&\\\\&", u"a&\\\\&"})
        texts.push_back(u"\\begin{" + name + u"}" + std::u16string(argument) + std::u16string(body) + u"\\end{" +
                        name + u"}");
  }
  // Infix commands with both sides, one side and none.
  for (std::u16string_view infix : {u"\\over", u"\\atop", u"\\choose", u"\\brace", u"\\brack"})
    for (std::u16string_view sides : {u"a#b", u"#b", u"a#", u"#", u"&#&"}) {
      std::u16string text(sides);
      text.replace(text.find(u'#'), 1, std::u16string(infix) + u" ");
      texts.push_back(text);
    }
  return texts;
}

TEST(WrittenReadBack, EveryConstructWithFullEmptyAndBlankParts) {
  const std::vector<std::u16string> texts = EveryConstruct();
  ASSERT_GT(texts.size(), 1000u);
  for (const std::u16string& text : texts) ExpectReadBack(text, false);
}

// An empty structure keeps its parts: as empty groups in LaTeX, as empty rows in MathML. The
// alignment points "&" reads as are items of their parts, written for the clients as kerns of
// nothing.
TEST(WrittenReadBack, EmptyPartsAreWrittenAsEmptyParts) {
  struct TCase {
    std::u16string_view Latex;
    std::u16string_view MathJax;
    std::u16string_view MathML;
  };
  const TCase cases[] = {
      {u"\\frac{}{}", u"\\frac{}{}", u"<mfrac><mrow></mrow><mrow></mrow></mfrac>"},
      {u"\\sqrt{}", u"\\sqrt{}", u"<msqrt><mrow></mrow></msqrt>"},
      {u"\\binom{}{}", u"\\genfrac..{0pt}{1}{}{}", u"<mfrac linethickness=\"0\"><mrow></mrow><mrow></mrow></mfrac>"},
      {u"\\frac&&", u"\\frac{\\mkern 0mu}{\\mkern 0mu}",
       u"<mfrac><mspace width=\"0em\"></mspace><mspace width=\"0em\"></mspace></mfrac>"},
      {u"\\overset&&", u"\\overset{\\mkern 0mu}{\\mkern 0mu}",
       u"<mover accent=\"false\"><mspace width=\"0em\"></mspace><mspace width=\"0em\"></mspace></mover>"},
  };
  std::string error;
  for (const TCase& c : cases) {
    const std::unique_ptr<TMathDocument> formula = test::ReadBack(std::u16string(c.Latex), false, error);
    ASSERT_NE(formula, nullptr) << error;
    EXPECT_NE(Written(*formula, TWriter::LatexMathJax).find(c.MathJax), std::u16string::npos)
        << test::Shown(Written(*formula, TWriter::LatexMathJax));
    EXPECT_NE(Written(*formula, TWriter::MathMLClassic).find(c.MathML), std::u16string::npos)
        << test::Shown(Written(*formula, TWriter::MathMLClassic));
    // Office suites drop a part marked as no accent: the office flavour leaves the mark out.
    std::u16string office(c.MathML);
    if (const size_t mark = office.find(u" accent=\"false\""); mark != std::u16string::npos) office.erase(mark, 15);
    EXPECT_NE(Written(*formula, TWriter::MathMLOffice).find(office), std::u16string::npos)
        << test::Shown(Written(*formula, TWriter::MathMLOffice));
  }
}

// Formulas at and near the readers' limits, and values past what a reader takes.
TEST(WrittenReadBack, FormulasNearTheLimits) {
  std::vector<std::u16string> texts;
  for (int n : {200, 253, 254}) {
    texts.push_back(Repeated(u"\\underbrace{", n) + u"x" + Repeated(u"}_x", n));
    texts.push_back(Repeated(u"\\overbrace{", n) + u"x" + Repeated(u"}^{x}", n));
  }
  for (int n : {200, 257, 400}) texts.push_back(Repeated(u"|", n) + u"x" + Repeated(u"|", n));
  texts.push_back(u"\\frac{a}{" + Repeated(u"|", 250) + u"x" + Repeated(u"|", 250) + u"}");
  texts.push_back(Repeated(u"\\bbox[yellow]{", 100) + u"x" + Repeated(u"}", 100));
  texts.push_back(u"\\mathsize 16384em x \\mathsize 0.000003em y \\kern 0.0000001em z");
  for (const std::u16string& text : texts) ExpectReadBack(text, false);
}

// A size past what the LaTeX reader takes is written as the largest it takes; a tiny one in
// digits, without an exponent.
TEST(WrittenReadBack, SizesFromMathMLAreWrittenAsLatexReadsThem) {
  std::string error;
  const std::unique_ptr<TMathDocument> formula = test::ReadBack(
      u"<math><mstyle mathsize=\"20074em\"><mi>x</mi></mstyle><mstyle mathsize=\"0.0000004em\"><mi>y</mi>"
      u"</mstyle></math>",
      true, error);
  ASSERT_NE(formula, nullptr) << error;
  const std::u16string latex = Written(*formula, TWriter::LatexNative);
  EXPECT_NE(latex.find(u"\\mathsize 16384em"), std::u16string::npos) << test::Shown(latex);
  EXPECT_NE(latex.find(u"\\mathsize 0.0000004em"), std::u16string::npos) << test::Shown(latex);
  EXPECT_EQ(Written(*formula, TWriter::MathMLClassic).find(u"E-"), std::u16string::npos);
  ExpectReadBack(latex);
}

// A bracket under (over) a bracket, with labels, read back from MathML is the formula that was
// written, from the first reading on.
TEST(WrittenReadBack, BracketUnderBracketReadsBackFromMathML) {
  const std::u16string_view cases[] = {
      u"\\underbrace{\\underbrace{x}_{a}}_{b}",
      u"\\overbrace{\\overbrace{x}^{a}}^{b}",
      u"\\underbrace{\\overbrace{x}^{a}}_{b}",
      u"\\overbrace{\\underbrace{\\underbrace{x}_{a}}_{b}}^{c}",
  };
  std::string error;
  for (std::u16string_view latex : cases) {
    const std::unique_ptr<TMathDocument> formula = test::ReadBack(std::u16string(latex), false, error);
    ASSERT_NE(formula, nullptr) << error;
    for (const TWriter writer : {TWriter::MathMLClassic, TWriter::MathMLOffice}) {
      const std::unique_ptr<TMathDocument> back = test::ReadBack(Written(*formula, writer), true, error);
      ASSERT_NE(back, nullptr) << error;
      EXPECT_EQ(Utf16ToUtf8(Written(*back, TWriter::LatexNative)), Utf16ToUtf8(Written(*formula, TWriter::LatexNative)))
          << WriterName(writer);
    }
  }
}

// Classic LaTeX and MathJax write definitions before the formula (colours, rules, accents and
// arrows they have no command for) and MathJax its token command for alphabets it lacks: the
// reader takes them, and the formula read back from the dialect that defines is the formula
// written (the other dialect may write a plainer form, but is read too).
TEST(WrittenReadBack, DefinitionsAndTokensOfTheDialectsReadBackAsWritten) {
  struct TCase {
    std::u16string_view Latex;
    TWriter Defining;
  };
  const TCase cases[] = {
      {u"\\color{#563412}x+y", TWriter::LatexClassic},
      {u"a\\pagecolor{#563412}{b}", TWriter::LatexClassic},
      {u"\\Rule{1em}{2em}{0.5em}x\\Space{1em}{2ex}{1pt}", TWriter::LatexClassic},
      {u"\\mathaccent[x0335]{x}+\\mathaccent[x0335]{\\frac{a}{b}}", TWriter::LatexClassic},
      {u"\\stretchstack[x42D2]{a}{b}", TWriter::LatexMathJax},
      {u"\\stretchstack[x42D2]{}{b}+\\stretchstack[x2193]{a}{}", TWriter::LatexMathJax},
      {u"\\mathsfit{x}+\\mathbfsfit{12}+\\mathsfit{\\alpha}", TWriter::LatexMathJax},
  };
  constexpr std::u16string_view kDefining[] = {u"\\newcommand", u"\\definecolor", u"\\Newextarrow", u"\\mmlToken"};
  std::string error;
  for (const TCase& c : cases) {
    const std::unique_ptr<TMathDocument> formula = test::ReadBack(std::u16string(c.Latex), false, error);
    ASSERT_NE(formula, nullptr) << test::Shown(std::u16string(c.Latex)) << ": " << error;
    for (const TWriter writer : {TWriter::LatexClassic, TWriter::LatexMathJax}) {
      const std::u16string text = Written(*formula, writer);
      const std::unique_ptr<TMathDocument> back = test::ReadBack(text, false, error);
      ASSERT_NE(back, nullptr) << WriterName(writer) << " refused (" << error << "): " << test::Shown(text);
      if (writer != c.Defining) continue;
      bool defines = false;
      for (std::u16string_view command : kDefining) defines = defines || text.find(command) != std::u16string::npos;
      EXPECT_TRUE(defines) << test::Shown(text) << " holds no definition";
      EXPECT_EQ(Utf16ToUtf8(Written(*back, TWriter::LatexNative)), Utf16ToUtf8(Written(*formula, TWriter::LatexNative)))
          << WriterName(writer) << ": " << test::Shown(text);
    }
  }
}

// The native option text of \fenced: a delimiter or separator written as a command name is
// kept apart from a class letter or a letter separator after it.
TEST(WrittenReadBack, FencedOptionsKeepCommandNamesApartFromLetters) {
  const std::u16string_view delimiters[] = {u"(", u"\\langle", u"\\revangleubar", u"\\|"};
  const std::u16string_view letters[] = {u"n", u"f", u"o"};
  for (std::u16string_view left : delimiters)
    for (std::u16string_view right : delimiters)
      for (std::u16string_view letter : letters) {
        const std::u16string pieces =
            std::u16string(left) + u" " + std::u16string(right) + u" " + std::u16string(letter);
        for (const std::u16string& latex :
             {u"\\fenced[" + pieces + u";]{x}{y}\\endfenced",
              u"\\fenced[" + pieces + std::u16string(right) + u" a]{x}{y}{z}\\endfenced"}) {
          ExpectReadBack(latex, false);
          std::string error;
          const std::unique_ptr<TMathDocument> formula = test::ReadBack(latex, false, error);
          ASSERT_NE(formula, nullptr) << test::Shown(latex) << ": " << error;
          const std::u16string native = Written(*formula, TWriter::LatexNative);
          const std::unique_ptr<TMathDocument> back = test::ReadBack(native, false, error);
          ASSERT_NE(back, nullptr) << test::Shown(native) << ": " << error;
          EXPECT_EQ(test::Shown(Written(*back, TWriter::LatexNative)), test::Shown(native));
        }
      }
}

// A row of stretchy opening delimiters that no closing one follows (one operator of many
// brackets): each \left the native text writes opens a level of the LaTeX reader, so those past
// the levels it takes are written as plain delimiters. Every writer's text reads back.
TEST(WrittenReadBack, UnclosedStretchyDelimitersPastTheLimitReadBack) {
  // "(" is written after \left, "=" after \mleft.
  for (const std::u16string_view bracket : {u"(", u"="}) {
    for (const int count : {200, 255, 256, 257, 400}) {
      const std::u16string mathml = u"<math><mrow><mi>a</mi><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">" +
                                    Repeated(bracket, count) + u"</mo><mi>x</mi></mrow></math>";
      std::string error;
      const std::unique_ptr<TMathDocument> formula = test::ReadBack(mathml, true, error);
      ASSERT_NE(formula, nullptr) << count << ": " << error;
      for (const TWriter writer : kWriters) {
        const std::u16string text = Written(*formula, writer);
        EXPECT_NE(test::ReadBack(text, IsMathML(writer), error), nullptr)
            << count << " brackets, " << WriterName(writer) << " refused (" << error << "): " << test::Shown(text);
      }
    }
  }
}

// What classic LaTeX and MathJax write for a character without a name, and for an arrow they
// define, is read.
TEST(WrittenReadBack, ClassicCharacterCodesAndArrowDefinitionsAreRead) {
  std::string error;
  const std::unique_ptr<TMathDocument> symbol = test::ReadBack(u"\\symbol{\"0338}", false, error);
  ASSERT_NE(symbol, nullptr) << error;
  EXPECT_EQ(Utf16ToUtf8(Written(*symbol, TWriter::LatexNative)), "\\code{x0338}");
  const std::unique_ptr<TMathDocument> arrow =
      test::ReadBack(u"\\Newextarrow{\\xRightarrow}{5,5}{0x21D2} \\xRightarrow[a]{b}", false, error);
  ASSERT_NE(arrow, nullptr) << error;
  EXPECT_EQ(Utf16ToUtf8(Written(*arrow, TWriter::LatexNative)), "\\xRightarrow[{a}]{b}");
}

// Fenced items nested in MathML as deep as its reader takes them, each level an item before
// the next fence (in rows that only wrap it), are written by every writer so that the
// matching reader takes them back: for every kind of delimiter, with one separator, several,
// the default one or none.
TEST(WrittenReadBack, NestedFencedItemsAtTheMathMLLimitReadBack) {
  const std::u16string_view delimiters[][2] = {
      {u"[", u"]"}, {u"(", u")"}, {u"{", u"}"}, {u"|", u"|"}, {u"\u27E8", u"\u27E9"}, {u"", u""}, {u"]", u"["}};
  const std::u16string_view separators[] = {u" separators=\";\"", u" separators=\";|,\"", u"", u" separators=\"\"",
                                            u" separators=\"/\""};
  const std::u16string_view wrappers[][2] = {
      {u"<mrow><mrow><mrow>", u"</mrow></mrow></mrow>"}, {u"<mrow>", u"</mrow>"}, {u"", u""}};
  const auto nested = [](std::u16string_view AOpen, std::u16string_view AClose, int ALevels) {
    std::u16string text = u"<math>";
    for (int i = 0; i < ALevels; ++i) text += AOpen;
    text += u"<mi>b</mi>";
    for (int i = 0; i < ALevels; ++i) text += AClose;
    return text + u"</math>";
  };
  // Each kind of delimiter with one of the separator lists and, in turn, in rows or not.
  for (size_t k = 0; k < std::size(delimiters); ++k) {
    const auto& delimiter = delimiters[k];
    const std::u16string_view separator = separators[k % std::size(separators)];
    const auto& wrapper = wrappers[k % std::size(wrappers)];
    const std::u16string open = u"<mfenced open=\"" + std::u16string(delimiter[0]) + u"\" close=\"" +
                                std::u16string(delimiter[1]) + u"\"" + std::u16string(separator) +
                                u"><mi>a</mi>" + std::u16string(wrapper[0]);
    const std::u16string close = std::u16string(wrapper[1]) + u"</mfenced>";
    // The deepest nesting the MathML reader takes (its limit, or a level or two less
    // where it counts a row around a fence).
    std::string error;
    int accepted = TMathMLParser::kMaxNesting;
    while (accepted > TMathMLParser::kMaxNesting - 4 &&
           test::ReadBack(nested(open, close, accepted), true, error) == nullptr)
      --accepted;
    const std::unique_ptr<TMathDocument> formula = test::ReadBack(nested(open, close, accepted), true, error);
    ASSERT_NE(formula, nullptr) << error;
    for (const TWriter writer : kWriters) {
      const std::u16string text = Written(*formula, writer);
      EXPECT_NE(test::ReadBack(text, IsMathML(writer), error), nullptr)
          << test::Shown(open) << " " << accepted << " levels, " << WriterName(writer) << " refused (" << error
          << "): " << test::Shown(text);
    }
  }
}

}  // namespace
}  // namespace formulant
