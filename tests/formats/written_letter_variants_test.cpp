// A letter in any of its looks: a formula draws a Latin or small Greek letter italic and a
// Greek capital upright unless told otherwise, while MathML slants every lone letter that has an
// italic form. Each writer's text reads back drawn the same, whichever look a command gives the
// letter, alone or beside another letter.
#include <gtest/gtest.h>

#include <array>

#include <string>
#include <vector>

#include "read_back_util.h"

namespace formulant {
namespace {

TEST(WrittenLetterVariants, EveryLookOfALetterDrawsTheSameReadBackInEveryWriter) {
  const std::u16string_view letters[] = {u"a",       u"A",      u"\\alpha", u"\\varepsilon", u"\\omega",
                                         u"\\Alpha", u"\\Gamma", u"\\Eta",  u"\\Xi",         u"\\Omega"};
  const std::u16string_view looks[] = {u"#",          u"\\mathit{#}",      u"\\mathrm{#}", u"\\mathbf{#}",
                                       u"\\mathsf{#}",  u"\\mathtt{#}",      u"\\mathbfsf{#}", u"\\mathsfit{#}",
                                       u"\\boldsymbol{#}", u"{\\it #}", u"{\\rm #}"};
  const std::u16string_view shapes[] = {u"#", u"x#", u"a=# + b", u"#_{i}"};
  std::vector<std::u16string> formulas;
  for (const std::u16string_view shape : shapes)
    for (const std::u16string_view look : looks)
      for (const std::u16string_view letter : letters)
        formulas.push_back(test::Replaced(shape, test::Replaced(look, letter)));
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
}

// The classic documents load unicode-math, whose \mathrm, \mathit, \mathbf, \mathsf and \mathtt
// take their letters from the text fonts, which have no Greek ("Missing character" in LuaLaTeX):
// a Greek letter is never written in them, whatever its look.
TEST(WrittenLetterVariants, ClassicLatexTakesGreekLettersOfEveryLookFromTheMathFont) {
  const std::u16string_view letters[] = {u"\\alpha", u"\\varepsilon", u"\\Gamma", u"\\Xi"};
  const std::u16string_view looks[] = {u"\\mathit{#}", u"\\mathrm{#}", u"\\mathbf{#}", u"\\mathsf{#}",
                                       u"\\mathtt{#}", u"{\\it #}",    u"{\\bf #}",     u"{\\rm #}"};
  const std::array<std::u16string_view, 5> textAlphabets = {u"\\mathrm{", u"\\mathit{", u"\\mathbf{", u"\\mathsf{",
                                                            u"\\mathtt{"};
  for (const std::u16string_view look : looks)
    for (const std::u16string_view letter : letters) {
      const std::u16string formula = test::Replaced(look, letter);
      std::string error;
      const std::unique_ptr<TMathDocument> document = test::ReadBack(formula, false, error);
      ASSERT_NE(document, nullptr) << error;
      const std::u16string text = fuzz::WrittenText(*document, fuzz::TWrittenForm::LatexClassic);
      for (const std::u16string_view alphabet : textAlphabets)
        EXPECT_EQ(text.find(alphabet), std::u16string::npos) << test::Shown(formula) << ": " << test::Shown(text);
    }
}

}  // namespace
}  // namespace formulant
