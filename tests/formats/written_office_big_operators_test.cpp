// Big operators and functions as the office MathML writer writes them with their operand (the
// function and what follows it make one row, which office suites need to find the operand) and
// read back by our MathML reader: wherever the function stands in its row, the formula read
// back draws the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atoms/core/documents.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"
#include "latex_document.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

std::u16string Replaced(std::u16string_view APattern, std::u16string_view AValue) {
  std::u16string s(APattern);
  const size_t at = s.find(u'@');
  if (at != std::u16string::npos) s.replace(at, 1, AValue);
  return s;
}

void ExpectReadsBackDrawnTheSame(const TMathDocument& AFormula, TWrittenForm AForm, const std::string& ACase) {
  const fuzz::TReadBack back = fuzz::ReadBack(AFormula, AForm);
  EXPECT_FALSE(back.Refused || back.Difference)
      << ACase << " as " << fuzz::WrittenFormName(AForm) << ": " << back.Difference.value_or("") << "\n"
      << Utf16ToUtf8(back.Text);
}

// A function's operand that is a run of loose delimiters (a stretched pair, brackets of their
// own size, a pair with a middle bar or scripts), or a group of such a run (a binomial), at the
// start, in the middle and at the end of its row, and alone.
TEST(WrittenOfficeBigOperators, RunsAfterAFunctionReadBackWhereverItStands) {
  const char16_t* functions[] = {u"\\sum_{k=0}^{n}", u"\\prod_{p\\mid n}", u"\\int_a^b", u"\\sin",
                                 u"\\lim_{x\\to 0}", u"\\bigcup_i",      u"\\max_{i}", u"\\sum\\limits_k"};
  const char16_t* operands[] = {u"\\left(1-\\frac{1}{p}\\right)", u"\\binom{n}{k}", u"{\\left(a\\right)}",
                                u"(a+b)", u"\\left[a\\middle|b\\right]", u"\\left(x\\right)^2", u"{(a)}"};
  const char16_t* rows[] = {u"@", u"x=@", u"@+y", u"x@y"};
  for (const char16_t* function : functions)
    for (const char16_t* operand : operands)
      for (const char16_t* row : rows) {
        const std::u16string latex = Replaced(row, std::u16string(function) + operand);
        const std::string name = Utf16ToUtf8(latex);
        const auto formula = test::DocumentOfLatex(latex);
        ASSERT_NE(formula, nullptr) << name;
        ExpectReadsBackDrawnTheSame(*formula, TWrittenForm::MathMLOffice, name);
        ExpectReadsBackDrawnTheSame(*formula, TWrittenForm::MathMLClassic, name);
      }
}

}  // namespace
}  // namespace formulant
