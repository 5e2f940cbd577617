// The text of a tool tip or a status line, as MathJax reads it: a "%" in it is a character where
// the argument closes on its line, as in \text. Each writer's text reads back drawn the same,
// and the LaTeX texts with the tip's text, wherever the tip stands and whatever its text holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "read_back_util.h"

namespace formulant {
namespace {

TEST(WrittenTipTexts, TipsAndStatusLinesHoldingAnyCharacterReadBackInEveryWriter) {
  const std::u16string_view texts[] = {u"50\\%", u"\\%", u"a\\%b \\{c\\}", u"x \\% y \\$ z", u"\\#\\&\\_"};
  const std::u16string_view tips[] = {u"\\texttip{x}{#}", u"\\texttip{\\frac{a}{b}}{#}", u"\\statusline{#}{x}"};
  const std::u16string_view shapes[] = {u"#", u"{# c}^{2}", u"a^{#}", u"\\frac{#}{2}", u"\\sqrt{#}+#"};
  std::vector<std::u16string> formulas;
  for (const std::u16string_view shape : shapes)
    for (const std::u16string_view tip : tips)
      for (const std::u16string_view text : texts) formulas.push_back(test::Replaced(shape, test::Replaced(tip, text)));
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
  // The texts themselves come back: the native text of each formula read back is the same.
  for (const std::u16string& formula : formulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(formula, false, error);
    ASSERT_NE(document, nullptr) << error;
    const std::u16string native = fuzz::WrittenText(*document, fuzz::TWrittenForm::LatexNative);
    for (const fuzz::TWrittenForm form : {fuzz::TWrittenForm::LatexNative, fuzz::TWrittenForm::LatexMathJax}) {
      // MathJax shows no status line: its text leaves the line out.
      if (form == fuzz::TWrittenForm::LatexMathJax && formula.find(u"statusline") != std::u16string::npos) continue;
      const std::unique_ptr<TMathDocument> back = fuzz::ReadWritten(fuzz::WrittenText(*document, form), form, error);
      ASSERT_NE(back, nullptr) << fuzz::WrittenFormName(form) << ": " << test::Shown(formula) << ": " << error;
      EXPECT_EQ(test::Shown(fuzz::WrittenText(*back, fuzz::TWrittenForm::LatexNative)), test::Shown(native))
          << fuzz::WrittenFormName(form) << ": " << test::Shown(formula);
    }
  }
}

}  // namespace
}  // namespace formulant
