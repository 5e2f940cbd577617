// dictionary-formulas: prints the formulas made from the LaTeX reader's dictionary (every
// command and environment in every place a construct stands), one a line, as UTF-8.
#include <cstdio>
#include <string>

#include "foundations/text/unicode.h"
#include "tests/formats/dictionary_formulas.h"

int main() {
  for (const std::u16string& formula : formulant::testing::DictionaryFormulas()) {
    const std::string line = formulant::Utf16ToUtf8(formula);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}
