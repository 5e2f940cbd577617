#include "glimmet/app/inserted_latex.h"

#include "formats/latex/latex_chars.h"

namespace formulant {

bool EndsWithCommandName(std::u16string_view ALatex) {
  size_t letters = ALatex.size();
  while (letters > 0 && TParserChar::IsLatin(ALatex[letters - 1])) --letters;
  if (letters == ALatex.size()) return false;
  // An odd run of backslashes before the letters ends with one that starts a command.
  size_t slashes = 0;
  while (slashes < letters && ALatex[letters - 1 - slashes] == u'\\') ++slashes;
  return slashes % 2 == 1;
}

std::u16string SeparatedLatex(std::u16string_view ALatex) {
  std::u16string text(ALatex);
  if (EndsWithCommandName(ALatex)) text += u' ';
  return text;
}

}  // namespace formulant
