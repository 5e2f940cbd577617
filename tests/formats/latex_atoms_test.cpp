#include <gtest/gtest.h>

#include <string>

#include "atoms/math_list.h"
#include "formats/latex_parser.h"
#include "formats/latex_parser_exception.h"
#include "latex_atom_dump.h"

namespace formulant {
namespace {

std::string Tree(std::u16string_view text, bool texStyleNumbers = false) {
  TLatexReadOptions options;
  options.TexStyleNumberParse = texStyleNumbers;
  auto list = ReadLatex(text, options);
  return test::DumpAtom(list.get());
}

TEST(LatexAtoms, Smoke) {
  const char16_t* texts[] = {u"x^2", u"\\frac{1}2", u"\\left(x\\right)", u"\\begin{matrix}a&b\\\\c&d\\end{matrix}",
                             u"\\sqrt[3]{x}", u"a\\over b", u"\\text{a\\{b}", u"\\mathbf{x}", u"\\bf xy"};
  for (auto t : texts) std::cout << Utf16ToUtf8(t) << "  =>  " << Tree(t) << "\n";
}

}  // namespace
}  // namespace formulant
