// A letter in any of its looks: a formula draws a Latin or small Greek letter italic and a
// Greek capital upright unless told otherwise, while MathML slants every lone letter that has an
// italic form. Each writer's text reads back drawn the same, whichever look a command gives the
// letter, alone or beside another letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "read_back_util.h"

namespace formulant {
namespace {

TEST(WrittenLetterVariants, EveryLookOfALetterDrawsTheSameReadBackInEveryWriter) {
  const std::u16string_view letters[] = {u"a",       u"A",      u"\\alpha", u"\\varepsilon", u"\\omega",
                                         u"\\Alpha", u"\\Gamma", u"\\Eta",  u"\\Xi",         u"\\Omega"};
  const std::u16string_view looks[] = {u"#",          u"\\mathit{#}", u"\\mathrm{#}", u"\\mathbf{#}",
                                       u"\\mathsf{#}", u"\\boldsymbol{#}", u"{\\it #}", u"{\\rm #}"};
  const std::u16string_view shapes[] = {u"#", u"x#", u"a=# + b", u"#_{i}"};
  std::vector<std::u16string> formulas;
  for (const std::u16string_view shape : shapes)
    for (const std::u16string_view look : looks)
      for (const std::u16string_view letter : letters)
        formulas.push_back(test::Replaced(shape, test::Replaced(look, letter)));
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
}

}  // namespace
}  // namespace formulant
