// Classic LaTeX's \not (unicode-math's) takes the one token after it as the atom it negates.
// So "\not" is written only where that token is the negated atom itself: not a style, size or
// colour command the row writes before the atom, nor a command LaTeX defines as several
// tokens (LuaLaTeX stops with "Missing } inserted" on "\not\colon" and its kin); there the
// overlay our reader reads "\not" as is written. Each text reads back as a formula that draws
// the same picture.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/ascii.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"
#include "latex_document.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

std::string NotShown(const std::u16string& AText) { return Utf16ToUtf8(AText); }

// The commands of the dictionary that set a style, size or colour for what follows them.
std::set<std::u16string> LookCommands() {
  std::set<std::u16string> out;
  for (int i = 0; i < kMathNamedFunctionCount; ++i) {
    const TNamedMathFunction& f = MathNamedFunctions[i];
    using T = TMathFunctionType;
    if (f.FuncType == T::mftStyleChange || f.FuncType == T::mftSetTextStyle || f.FuncType == T::mftMathSize ||
        f.FuncType == T::mftMathSizeEx || f.FuncType == T::mftSizeEntity || f.FuncType == T::mftColor)
      out.insert(u"\\" + std::u16string(f.Name));
  }
  return out;
}

// The token after each "\not" of AText.
std::vector<std::u16string> TokensAfterNot(const std::u16string& AText) {
  std::vector<std::u16string> out;
  for (size_t at = AText.find(u"\\not"); at != std::u16string::npos; at = AText.find(u"\\not", at + 4)) {
    size_t i = at + 4;
    if (i < AText.size() && IsAsciiLetter(AText[i])) continue;  // \notin and its kin
    while (i < AText.size() && AText[i] == u' ') ++i;
    size_t end = i + 1;
    if (i < AText.size() && AText[i] == u'\\')
      while (end < AText.size() && IsAsciiLetter(AText[end])) ++end;
    out.push_back(AText.substr(i, end - i));
  }
  return out;
}

TEST(WrittenNotForClassic, NotIsFollowedByTheAtomItNegates) {
  const std::set<std::u16string> looks = LookCommands();
  ASSERT_GT(looks.size(), 15u);
  // Commands LaTeX (with amsmath and unicode-math) defines as several tokens.
  const std::set<std::u16string> macros = {u"\\colon", u"\\ldots", u"\\cdots", u"\\smallint", u"\\rq"};
  std::vector<std::u16string> formulas;
  for (const std::u16string& look : looks) {
    const std::u16string command = look == u"\\color" ? look + u"{red}" : look == u"\\mathsize" ? look + u"1em" : look;
    formulas.push_back(u"a\\not" + command + u" b");
    formulas.push_back(u"a\\not" + command + u" = b");
  }
  for (int i = 0; i < kMathEntityCount; ++i) formulas.push_back(u"a\\not\\" + std::u16string(MathEntities[i].Entity) + u" b");
  for (const char16_t* macro : {u"\\colon", u"\\mathcolon", u"\\ldots", u"\\cdots", u"\\smallint", u"\\rq"})
    formulas.push_back(u"\\frac{x\\not" + std::u16string(macro) + u" y}{2}");
  int taken = 0;
  int nots = 0;
  for (const std::u16string& formula : formulas) {
    const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
    if (document == nullptr) continue;
    ++taken;
    TMathStringList defines, packages;
    const std::u16string text = document->List().ToLatex(false, M::lcmClassic, defines, packages);
    for (const std::u16string& token : TokensAfterNot(text)) {
      ++nots;
      EXPECT_FALSE(looks.contains(token)) << NotShown(formula) << ": " << NotShown(text);
      EXPECT_FALSE(macros.contains(token)) << NotShown(formula) << ": " << NotShown(text);
    }
    // Sizes the classic document lacks are written as the nearest it has, and a prime chain
    // after the overlay joins it: both draw otherwise whatever is written of the \not.
    bool open = false;
    for (std::u16string_view cause : {u"\\Tiny", u"\\sixptsize", u"\\dprime", u"\\trprime", u"\\qprime"})
      open = open || formula.find(cause) != std::u16string::npos;
    if (open) continue;
    const fuzz::TReadBack back = fuzz::ReadBack(*document, fuzz::TWrittenForm::LatexClassic);
    EXPECT_FALSE(back.Difference) << NotShown(formula) << "\n  written: " << NotShown(back.Text) << "\n  "
                                  << *back.Difference;
  }
  EXPECT_GT(taken, 1000);
  EXPECT_GT(nots, 500) << "the relations keep their \\not";
}

}  // namespace
}  // namespace formulant
