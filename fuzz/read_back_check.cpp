// read-back-check [--mathml] [--show N] FILE...: every line of the files is a formula (LaTeX,
// or with --mathml a MathML document); each is written by every text writer, read back by
// the matching reader and drawn again (fuzz/written_picture.h). Prints, per writer, how many
// formulas draw differently or are refused, and the first N of them (10 unless --show says
// otherwise) with the text written and where the pictures part. Exits 1 when any differ.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"

namespace {

using namespace formulant;
using namespace formulant::fuzz;

struct TFormula {
  std::string Where;
  std::string Text;
};

}  // namespace

int main(int argc, char** argv) {
  bool mathml = false;
  long show = 10;
  std::vector<TFormula> formulas;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mathml") == 0) {
      mathml = true;
      continue;
    }
    if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
      show = std::strtol(argv[++i], nullptr, 10);
      continue;
    }
    std::ifstream file(argv[i]);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 2;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
      if (!line.empty()) formulas.push_back({std::string(argv[i]) + ":" + std::to_string(number), line});
  }
  long differ[std::size(kWrittenForms)] = {};
  long read = 0;
  for (const TFormula& formula : formulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document =
        ReadWritten(Utf8ToUtf16(formula.Text), mathml ? TWrittenForm::MathMLClassic : TWrittenForm::LatexNative, error);
    if (document == nullptr) continue;  // not a formula our readers take
    ++read;
    const std::u16string picture = FormulaPicture(*document);
    for (size_t f = 0; f < std::size(kWrittenForms); ++f) {
      const TReadBack back = ReadBack(*document, picture, kWrittenForms[f]);
      if (!back.Difference) continue;
      if (differ[f]++ >= show) continue;
      // What the reader made of the text, in native LaTeX.
      std::string read;
      if (!back.Refused)
        if (const std::unique_ptr<TMathDocument> again = ReadWritten(back.Text, kWrittenForms[f], error))
          read = Utf16ToUtf8(WrittenText(*again, TWrittenForm::LatexNative));
      std::printf("%s %s\n  formula: %s\n  as native: %s\n  written: %s\n  read as: %s\n  %s\n\n",
                  formula.Where.c_str(), WrittenFormName(kWrittenForms[f]), formula.Text.c_str(),
                  Utf16ToUtf8(WrittenText(*document, TWrittenForm::LatexNative)).c_str(),
                  Utf16ToUtf8(back.Text).c_str(), read.c_str(), back.Difference->c_str());
    }
  }
  bool any = false;
  std::printf("formulas %ld", read);
  for (size_t f = 0; f < std::size(kWrittenForms); ++f) {
    std::printf(" | %s %ld", WrittenFormName(kWrittenForms[f]), differ[f]);
    any = any || differ[f] != 0;
  }
  std::printf("\n");
  return any ? 1 : 0;
}
