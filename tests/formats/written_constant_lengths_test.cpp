// A length given as one of the font's layout constants (`\skewfracvertgap`, `\baselineskip`):
// the clients know none of them, and are given the length in em, which is the font's own value
// (the font the formula is drawn with), so that the text reads back drawn the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundations/text/ascii.h"
#include "foundations/units/math_const_table.h"
#include "read_back_util.h"

namespace formulant {
namespace {

TEST(WrittenConstantLengths, EveryConstantAsALengthDrawsTheSameReadBack) {
  // A move across and up, and a rule's width and height; a constant, and a multiple of it.
  const std::u16string_view shapes[] = {u"\\moveboxright{#}{a}", u"\\moveup{#}{a}",      u"\\rule{#}{0.4pt}",
                                        u"\\rule{1pt}{#}",       u"\\moveup{2.5#}{a}", u"\\rule{1pt}{0.3#}"};
  std::vector<std::u16string> formulas;
  for (int i = 0; i < kMathConstCount; ++i) {
    const std::u16string constant = MathConstToLatex(static_cast<TMathConst>(i));
    for (const std::u16string_view shape : shapes) {
      std::u16string formula = test::Replaced(shape, constant);
      std::string error;
      // The reader takes the constants whose names no command of its own has taken.
      if (test::ReadBack(formula, false, error) != nullptr) formulas.push_back(std::move(formula));
    }
  }
  EXPECT_GT(formulas.size(), 180u);
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
  // The clients know no constant but LaTeX's own line height: their texts name none.
  for (const std::u16string& formula : formulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(formula, false, error);
    ASSERT_NE(document, nullptr) << error;
    for (const fuzz::TWrittenForm form : {fuzz::TWrittenForm::LatexClassic, fuzz::TWrittenForm::LatexMathJax}) {
      const std::u16string text = fuzz::WrittenText(*document, form);
      for (int i = 0; i < kMathConstCount; ++i) {
        const auto constant = static_cast<TMathConst>(i);
        if (form == fuzz::TWrittenForm::LatexClassic && constant == TMathConst::mcBaseLineHeight) continue;
        const std::u16string name = MathConstToLatex(constant);
        for (size_t at = text.find(name); at != std::u16string::npos; at = text.find(name, at + 1)) {
          const size_t end = at + name.size();
          EXPECT_FALSE(end == text.size() || !IsAsciiLetter(text[end]))
              << fuzz::WrittenFormName(form) << ": " << test::Shown(formula) << ": " << test::Shown(text);
        }
      }
    }
  }
}

}  // namespace
}  // namespace formulant
