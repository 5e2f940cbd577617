// Empty slots and brackets of a given size, written by every writer and read back by the
// matching reader: a slot comes back as a slot (and the dotted-square character as that
// character), a sized bracket with its size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/placeholder/placeholder.h"
#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

using O = TMathPlaceholderOption;

// Formulas with a slot where "#" stands: alone, in a row, in a structure, with a script.
constexpr std::u16string_view kSlotPlaces[] = {u"#", u"x+#", u"\\frac{#}{y}", u"\\sqrt{#}", u"#^{2}", u"a_{#}",
                                               u"\\begin{pmatrix}#&b\\\\c&#\\end{pmatrix}"};
// The places above where the slot is an item of a row or a script: places that may be empty.
bool InAPlaceThatMayBeEmpty(std::u16string_view APlace) {
  return APlace == u"#" || APlace == u"x+#" || APlace == u"a_{#}";
}

std::unique_ptr<TMathDocument> ReadLatex(const std::u16string& ALatex) {
  std::string error;
  auto formula = ReadBack(ALatex, false, error);
  EXPECT_NE(formula, nullptr) << Shown(ALatex) << ": " << error;
  return formula;
}

// The tags of the atoms of a formula but its groups, depth first, each slot as "plh" and the
// dotted square as "sq".
std::string Kinds(const TMathAtom& AAtom) {
  std::string s;
  const_cast<TMathAtom&>(AAtom).IterateAtoms([&](const TMathAtom* AItem) {
    if (AItem->IsPlaceholder()) {
      s += "plh ";
    } else if (AItem->GetCharCode() == 0x2B1A) {
      s += "sq ";
    } else if (!AItem->IsAtomList()) {  // a group only holds the atoms
      s += Utf16ToUtf8(AItem->GetClassTag()) + " ";
    }
    return false;
  });
  return s;
}

// An empty slot reads back as a slot, and the dotted square that shows it as a character.
TEST(WrittenSlots, SlotsAndTheDottedSquareReadBackAsWhatTheyAre) {
  for (std::u16string_view place : kSlotPlaces)
    for (std::u16string_view slot : {u"\\placeholder", u"\\hiddenplaceholder"}) {
      std::u16string latex(place);
      for (size_t at; (at = latex.find(u'#')) != std::u16string::npos;) latex.replace(at, 1, slot);
      const auto formula = ReadLatex(latex);
      if (formula == nullptr) continue;
      const std::string kinds = Kinds(formula->List());
      ASSERT_NE(kinds.find("plh"), std::string::npos) << Shown(latex);
      for (const TReadBackWriter writer : kReadBackWriters) {
        // MathML writes a hidden slot, and the office flavour every slot, as an empty token,
        // which MathML reads as nothing: a part of a structure left so is a slot again once
        // the formula is normalised, an item of a row or a script is gone.
        const bool emptyToken = writer == TReadBackWriter::MathMLOffice ||
                                (writer == TReadBackWriter::MathMLClassic && slot == u"\\hiddenplaceholder");
        if (emptyToken && InAPlaceThatMayBeEmpty(place)) continue;
        std::u16string text;
        const auto back = WrittenAndReadBack(*formula, writer, text);
        if (back == nullptr) continue;
        if (emptyToken) {
          back->List().Normalize(false);
          formula->List().Normalize(false);
        }
        EXPECT_EQ(Kinds(back->List()), Kinds(formula->List()))
            << Shown(latex) << " as " << WriterName(writer) << ": " << Shown(text);
      }
    }

  // The dotted square the slot shows is a character of its own too: it reads back as that
  // character, and a slot is written as what each dialect's clients draw as the square.
  for (std::u16string_view place : kSlotPlaces) {
    std::u16string latex(place);
    for (size_t at; (at = latex.find(u'#')) != std::u16string::npos;) latex.replace(at, 1, u"\u2B1A");
    const auto formula = ReadLatex(latex);
    if (formula == nullptr) continue;
    const std::string kinds = Kinds(formula->List());
    ASSERT_EQ(kinds.find("plh"), std::string::npos) << Shown(latex);
    for (const TReadBackWriter writer : kReadBackWriters) {
      std::u16string text;
      const auto back = WrittenAndReadBack(*formula, writer, text);
      if (back == nullptr) continue;
      EXPECT_EQ(Kinds(back->List()), kinds) << Shown(latex) << " as " << WriterName(writer) << ": " << Shown(text);
    }
  }
  const auto slot = ReadLatex(u"\\placeholder");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(Shown(Written(*slot, TReadBackWriter::LatexMathJax)), "\\unicode{x2B1A}");
  EXPECT_EQ(Shown(Written(*slot, TReadBackWriter::LatexClassic)), "\\dottedsquare");
}

// A table that hides its slots draws them as nothing, in their room: the clients' texts and
// MathML, which know no such table, write each as hidden, and every text reads back drawn the
// same (a table that shows them, and one that hides them beside a slot hidden by itself, too).
TEST(WrittenSlots, SlotsOfATableThatHidesThemDrawTheSame) {
  static constexpr std::u16string_view kCells[] = {u"\\placeholder", u"\\dottedbox", u"\\placeholder^{2}",
                                                   u"\\frac{\\placeholder}{a}", u"{\\placeholder}", u"x+\\placeholder",
                                                   u"\\hiddenplaceholder"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shown : {u"\\hideplaceholders", u"\\showplaceholders", u""})
    for (std::u16string_view table : {u"pmatrix", u"matrix", u"cases"}) {
      const std::u16string shape = u"\\begin{" + std::u16string(table) + u"}" + std::u16string(shown) +
                                   u" #&a\\\\b&#\\end{" + std::u16string(table) + u"}";
      for (std::u16string_view cell : kCells) formulas.push_back(Replaced(shape, cell));
    }
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// A bracket of a given size (one of the four big sizes, or a length) on every side of a
// formula, read back with its size from every writer.
TEST(WrittenSizedBrackets, SizesOfBracketsReadBack) {
  constexpr std::u16string_view kSizes[] = {u"\\big",        u"\\Big",           u"\\bigg",         u"\\Bigg",
                                            u"\\bigl",       u"\\Bigr",          u"\\biggm",        u"\\opsize{1.5em}",
                                            u"\\opsizel{12pt}", u"\\opsizer{2em}", u"\\opsizem{0.8em}"};
  constexpr std::u16string_view kBrackets[] = {u"(", u")", u"[", u"]", u"\\{", u"|", u"\\langle", u"\\|", u"/"};
  for (std::u16string_view size : kSizes)
    for (std::u16string_view bracket : kBrackets) {
      const std::u16string latex = u"x" + std::u16string(size) + std::u16string(bracket) + u" y";
      const auto formula = ReadLatex(latex);
      if (formula == nullptr) continue;
      for (const TReadBackWriter writer : kReadBackWriters) {
        // Classic LaTeX and MathJax have no command for a bracket of a length of its own.
        const bool length = size.starts_with(u"\\opsize");
        if (length && (writer == TReadBackWriter::LatexClassic || writer == TReadBackWriter::LatexMathJax)) continue;
        ExpectSameAfterReadBack(*formula, writer, Shown(latex));
      }
    }
}

// MathML's sizes of an operator: minsize and maxsize equal (a bracket of that size), read from
// MathML and written back by both flavours and the native dialect.
TEST(WrittenSizedBrackets, MinAndMaxSizeOfAnOperatorReadBack) {
  for (std::u16string_view size : {u"2em", u"1.2em", u"18pt", u"150%"})
    for (std::u16string_view bracket : {u"(", u")", u"[", u"|", u"{", u"\u2016"}) {
      const std::u16string mathml = u"<math><mi>x</mi><mo minsize=\"" + std::u16string(size) + u"\" maxsize=\"" +
                                    std::u16string(size) + u"\">" + std::u16string(bracket) + u"</mo><mi>y</mi></math>";
      std::string error;
      const auto formula = ReadBack(mathml, true, error);
      ASSERT_NE(formula, nullptr) << Shown(mathml) << ": " << error;
      for (const TReadBackWriter writer :
           {TReadBackWriter::LatexNative, TReadBackWriter::MathMLClassic, TReadBackWriter::MathMLOffice})
        ExpectSameAfterReadBack(*formula, writer, Shown(mathml));
    }
}

}  // namespace
}  // namespace formulant::test
