/*
 * Checks decimal fractions, powers of ten and simplified roots written as LaTeX, at two levels.
 * The handlers are first called directly with an option and a parameter list, and the helpers for
 * factors and fractions with plain integers. Then the macros are registered by name and run
 * through the LaTeX reader, whose result must equal that of the expansion written by hand.
 * Registration fills tables that the lookups and the reader share, so it has to come before both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/latex/latex_parser.h"
#include "formats/latex/user_macros.h"
#include "foundations/tables/math_functions.h"
#include "glimmet/core/code_macros.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::U8;

// Unreadable or missing fraction parameters give empty text, while a zero denominator gives 0. An
// unknown option falls back to the overline. Quotients at the 32-bit limits need wider arithmetic:
// -2147483648 over -1 is 2147483648, which is refused as an input but must come out as a result.
// Roots take one factor out of each equal pair: 72 is 2 * 2 * 2 * 3 * 3, so 2 * 3 goes outside and
// 2 stays under the root.
TEST(CodeMacros, HandlerResults) {
  struct Case {
    std::u16string (*handler)(const std::u16string&, const std::vector<std::u16string>&);
    const char16_t* option;
    std::vector<std::u16string> params;
    const char* result;
  } cases[] = {
      {DecimalFractionMacro, u"", {u"1", u"3"}, "0.\\overline{3}"},
      {DecimalFractionMacro, u"1", {u"1", u"3"}, "0.(3)"},
      {DecimalFractionMacro, u"2", {u"1", u"3"}, "0.\\[3\\]"},
      {DecimalFractionMacro, u"3", {u"1", u"3"}, "0.\\dot{3}"},
      {DecimalFractionMacro, u"", {u"1", u"6"}, "0.1\\overline{6}"},
      {DecimalFractionMacro, u"3", {u"1", u"7"}, "0.\\dot{1}4285\\dot{7}"},
      {DecimalFractionMacro, u"4", {u"1", u"7"}, "0.\\dot{1}\\dot{4}\\dot{2}\\dot{8}\\dot{5}\\dot{7}"},
      {DecimalFractionMacro, u"", {u"5", u"4"}, "1.25"},
      {DecimalFractionMacro, u"", {u"4", u"2"}, "2"},
      {DecimalFractionMacro, u"", {u"7", u"0"}, "0"},
      {DecimalFractionMacro, u"", {u"-1", u"2"}, "\\minus 0.5"},
      {DecimalFractionMacro, u"", {u"1", u"-2"}, "\\minus 0.5"},
      {DecimalFractionMacro, u"", {u"-1", u"-2"}, "0.5"},
      {DecimalFractionMacro, u"5", {u"1", u"3"}, "0.\\overline{3}"},
      {DecimalFractionMacro, u"x", {u"1", u"3"}, "0.\\overline{3}"},
      {DecimalFractionMacro, u"", {u"22", u"7"}, "3.\\overline{142857}"},
      {DecimalFractionMacro, u"", {u"1", u"x"}, ""},
      {DecimalFractionMacro, u"", {u"1"}, ""},
      {DecimalFractionMacro, u"", {u"-2147483648", u"1"}, "\\minus 2147483648"},
      {DecimalFractionMacro, u"", {u"-2147483648", u"-1"}, "2147483648"},
      {DecimalFractionMacro, u"", {u"1", u"-2147483648"}, "\\minus 0.0000000004656612873077392578125"},
      {DecimalFractionMacro, u"", {u"2147483648", u"3"}, ""},
      {SciFormatMacro, u"", {u"6.02e23"}, "6.02 \\times 10^{23}"},
      {SciFormatMacro, u"", {u"1.5E-3"}, "1.5 \\times 10^{-3}"},
      {SciFormatMacro, u"", {u"-0.5e+07"}, "-0.5 \\times 10^{+07}"},
      {SciFormatMacro, u"", {u"42"}, "42"},
      {SciFormatMacro, u"", {}, ""},
      {GenerateRootMacro, u"", {u"12"}, "2\\sqrt{3}"},
      {GenerateRootMacro, u"", {u"8"}, "2\\sqrt{2}"},
      {GenerateRootMacro, u"", {u"16"}, "4"},
      {GenerateRootMacro, u"", {u"2"}, "\\sqrt{2}"},
      {GenerateRootMacro, u"", {u"-4"}, "2i"},
      {GenerateRootMacro, u"", {u"-2"}, "i\\sqrt{2}"},
      {GenerateRootMacro, u"", {u"-1"}, "i"},
      {GenerateRootMacro, u"", {u"0"}, "0"},
      {GenerateRootMacro, u"", {u"1"}, "1"},
      {GenerateRootMacro, u"", {u"72"}, "6\\sqrt{2}"},
      {GenerateRootMacro, u"", {u"-2147483648"}, "32768i\\sqrt{2}"},
      {GenerateRootMacro, u"", {u"2147483647"}, "\\sqrt{2147483647}"},
      {GenerateRootMacro, u"", {u"1.5"}, ""},
  };
  for (const Case& c : cases) {
    // The parameters are joined only for the failure message, since many rows share a handler and
    // an option.
    std::string args;
    for (const auto& p : c.params) args += U8(p) + ",";
    EXPECT_EQ(U8(c.handler(c.option, c.params)), c.result) << U8(c.option) << " " << args;
  }
}

TEST(CodeMacros, PrimeFactorsAscendWithRepetition) {
  EXPECT_EQ(PrimeFactors(360), (std::vector<int64_t>{2, 2, 2, 3, 3, 5}));
  // The sign travels with the first factor, so the product still gives the input: -2 * 2 * 3 is
  // -12.
  EXPECT_EQ(PrimeFactors(-12), (std::vector<int64_t>{-2, 2, 3}));
  EXPECT_EQ(PrimeFactors(97), (std::vector<int64_t>{97}));
  EXPECT_EQ(PrimeFactors(1), (std::vector<int64_t>{}));
  // The input lies above the 32-bit range, and its second factor is the largest signed 32-bit
  // value, itself a prime.
  EXPECT_EQ(PrimeFactors(4294967294), (std::vector<int64_t>{2, 2147483647}));
}

TEST(CodeMacros, LongPeriodsStopAtTheDigitCap) {
  // The period of 1/2147483647 is far longer than the cap.
  const std::u16string text = FractionToLatex(1, 2147483647, TDecimalPeriodMode::dpmOverline);
  const std::u16string ellipsis = u"\\ldots";
  ASSERT_GE(text.size(), ellipsis.size());
  EXPECT_EQ(text.substr(text.size() - ellipsis.size()), ellipsis);
  // Two characters for the leading "0.", then exactly the cap's digits, then the ellipsis. Marks
  // around an unfinished period would make the text longer.
  EXPECT_EQ(text.size(), 2 + static_cast<size_t>(kMaxDecimalFractionDigits) + ellipsis.size());
  // A period that ends exactly within the cap is still marked.
  EXPECT_EQ(U8(FractionToLatex(1, 7, TDecimalPeriodMode::dpmOverline, 6)), "0.\\overline{142857}");
  // The period 142857 has six digits, so with a cap of five its end is not reached and the digits
  // are cut without being marked as repeating.
  EXPECT_EQ(U8(FractionToLatex(1, 7, TDecimalPeriodMode::dpmOverline, 5)), "0.14285\\ldots");
}

TEST(CodeMacros, RegisteredMacrosExpandInTheReader) {
  RegisterCodeMacros();
  RegisterCodeMacros();  // once only: a second call raises nothing
  for (std::u16string_view name : {u"decimalfraction", u"sciformat", u"generateroot"}) {
    int32_t id = 0;
    EXPECT_EQ(FindMathFunction(name, id), TMathFunctionType::mftUserMacros) << U8(name);
    bool haveOptions = false;
    int32_t parameters = 0;
    EXPECT_TRUE(GetUserMacroParams(id, haveOptions, parameters)) << U8(name);
    EXPECT_EQ(haveOptions, name == u"decimalfraction");
    EXPECT_EQ(parameters, name == u"decimalfraction" ? 2 : 1);
  }
  // Both texts pass through the same reader and writer, so parsed formulas are compared and not
  // spellings. The last row shows that an expansion lands as one braced group.
  struct Case {
    const char16_t* call;
    const char16_t* same;
  } cases[] = {
      {u"\\decimalfraction{1}{3}", u"0.\\overline{3}"},
      {u"\\decimalfraction[1]{1}{6}", u"0.1(6)"},
      {u"\\sciformat{6.02e23}", u"6.02 \\times 10^{23}"},
      {u"x=\\generateroot{12}", u"x={2\\sqrt{3}}"},
  };
  for (const Case& c : cases) {
    TMathDocument called;
    TMathDocument written;
    ReadLatexInto(c.call, called.List());
    ReadLatexInto(c.same, written.List());
    EXPECT_EQ(U8(called.AsLatex(TLatexCompartibleMode::lcmNative, false)),
              U8(written.AsLatex(TLatexCompartibleMode::lcmNative, false)))
        << U8(c.call);
  }
}

}  // namespace
}  // namespace formulant
