// A classic LaTeX document holds no empty line: an empty line ends a paragraph, which LaTeX
// refuses inside math ("Missing $ inserted"), so a formula that writes nothing (an empty one,
// an alignment point or a soft break alone) leaves its math environment empty on no line of
// its own. Tried over every command of the dictionary alone, displayed and inline.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "dictionary_formulas.h"
#include "latex_document.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

// Whether AText has a line of nothing but blanks between two line ends.
bool HasEmptyLine(const std::u16string& AText) {
  bool lineEmpty = false;
  bool afterLineEnd = false;
  for (char16_t c : AText) {
    if (c == u'\n') {
      if (afterLineEnd && lineEmpty) return true;
      afterLineEnd = true;
      lineEmpty = true;
    } else if (c != u'\r' && c != u' ' && c != u'\t') {
      lineEmpty = false;
    }
  }
  return false;
}

TEST(WrittenClassicDocument, NoFormulaLeavesAnEmptyLine) {
  std::vector<std::u16string> formulas = {u"", u"\\alignpoint", u"\\softbreak", u"\\alignpoint\\alignpoint"};
  for (const std::u16string& construct : testing::DictionaryConstructs(true))
    formulas.push_back(testing::Filled(construct, u"a"));
  int empty = 0;
  for (const std::u16string& formula : formulas) {
    const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
    if (document == nullptr) continue;
    TMathStringList defines, packages;
    if (document->List().ToLatex(false, M::lcmClassic, defines, packages).empty()) ++empty;
    for (const bool inlineMath : {false, true}) {
      const std::u16string text = document->AsLatex(M::lcmClassic, inlineMath);
      EXPECT_FALSE(HasEmptyLine(text)) << Utf16ToUtf8(formula) << ":\n" << Utf16ToUtf8(text);
    }
  }
  EXPECT_GE(empty, 1) << "formulas that write nothing";
}

}  // namespace
}  // namespace formulant
