// What classic LaTeX and MathJax are given draws in their clients the formula we draw, over
// generated formulas:
// - a character the math font of classic documents (Latin Modern Math, unicode-math's default)
//   lacks is drawn from the fallback math font the document selects for it;
// - a relation (or any atom) negated by "\not" is written "\not" before it, never as an overlay
//   of U+29F8, which that font lacks;
// - a prime chain after a base is one run of apostrophes, and primes that open their list are
//   all "\prime": LaTeX reads a blank between apostrophes, or an apostrophe after "\prime", as
//   another superscript;
// - every group pairs its \left and \right: a lone \left is closed by a null delimiter, and a
//   \right no \left opened, which we draw at its own size, is its delimiter as a close atom;
// - the bold of the default style is written as unicode-math draws it (\mathbfit where the
//   character is drawn italic, \symbfup where upright), never \boldsymbol, which it draws plain.
// Each is read back by our reader as the formula written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/math_error.h"
#include "foundations/text/ascii.h"
#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"
#include "fuzz/written_picture.h"
#include "latex_document.h"
#include "left_right_pairs.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

std::string Shown(const std::u16string& AText) { return Utf16ToUtf8(AText); }

// The formula the text reads as, written natively; empty when the reader refuses it.
std::u16string NativeOf(const std::u16string& ALatex) {
  try {
    return test::DocumentOfLatex(ALatex)->AsLatex(M::lcmNative, false);
  } catch (const EMathException&) {
    return {};
  }
}

// The code points Latin Modern Math has, as fontTools read its cmap (the test data dump).
const std::set<uint32_t>& LatinModernCoverage() {
  static const std::set<uint32_t> codes = [] {
    std::filesystem::path dump = std::getenv("FORMULANT_TEST_DATA")
                                     ? std::filesystem::path(std::getenv("FORMULANT_TEST_DATA"))
                                     : std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
    std::ifstream in(dump / "latinmodern-math.mathdump");
    std::set<uint32_t> out;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("cmap32 ", 0) != 0) continue;
      std::istringstream words(line.substr(7));
      uint32_t first = 0, last = 0;
      words >> first >> last;
      for (uint32_t c = first; c <= last; ++c) out.insert(c);
    }
    return out;
  }();
  return codes;
}

// The code points of the range the fallback font is selected for ("\"29F5,\"29F8"), from the
// classic document.
std::set<uint32_t> FallbackRange(const std::u16string& ADocument) {
  std::set<uint32_t> out;
  const std::string text = Shown(ADocument);
  const size_t at = text.find("range={");
  if (at == std::string::npos) return out;
  const size_t end = text.find('}', at);
  std::istringstream items(text.substr(at + 7, end - at - 7));
  for (std::string item; std::getline(items, item, ',');)
    out.insert(static_cast<uint32_t>(std::stoul(item.substr(1), nullptr, 16)));
  return out;
}

// The code points a formula draws as characters: its plain text.
std::set<uint32_t> DrawnChars(const TMathDocument& ADocument) {
  std::set<uint32_t> out;
  const std::u16string text = ADocument.AsText();
  for (size_t i = 0; i < text.size();) {
    size_t length = 0;
    out.insert(GetUCS4Char(text, i, length));
    i += length > 0 ? length : 1;
  }
  return out;
}

// Every named symbol of the dictionary, alone, in a fraction and as a superscript: each
// character the classic document draws that Latin Modern Math lacks is in the fallback font's
// range, and the document selects no fallback font when there is no such character.
TEST(WrittenForClients, CharactersTheClassicFontLacksAreDrawnFromTheFallbackFont) {
  ASSERT_GT(LatinModernCoverage().size(), 1000u) << "no cmap in the font dump";
  int lacking = 0;
  for (int i = 0; i < kMathEntityCount; ++i) {
    const TEntityRecord& entity = MathEntities[i];
    const std::u16string name = u"\\" + std::u16string(entity.Entity);
    for (const std::u16string& formula : {name, u"\\frac{" + name + u"}{a}", u"a^{" + name + u"}"}) {
      std::unique_ptr<TMathDocument> document;
      try {
        document = test::DocumentOfLatex(formula);
      } catch (const EMathException&) {
        continue;
      }
      const std::u16string classic = document->AsLatex(M::lcmClassic, false);
      const std::set<uint32_t> range = FallbackRange(classic);
      std::set<uint32_t> missing;
      for (uint32_t c : DrawnChars(*document))
        if (c > 0x20 && !LatinModernCoverage().contains(c)) missing.insert(c);
      if (!missing.empty()) ++lacking;
      for (uint32_t c : missing)
        EXPECT_TRUE(range.contains(c)) << Shown(formula) << ": U+" << std::hex << c << " not in the fallback range\n"
                                       << Shown(classic);
      if (missing.empty()) {
        EXPECT_EQ(classic.find(u"\\setmathfont"), std::u16string::npos) << Shown(formula) << "\n" << Shown(classic);
      }
    }
  }
  EXPECT_GT(lacking, 100) << "the generated formulas should hold characters the font lacks";
}

// A negatable atom of every kind (relations of the dictionary, other operators, a letter),
// negated by \not with operands around it, in a row and in a fraction: classic LaTeX and
// MathJax write "\not" before it and no overlay of U+29F8; our reader reads the text back as
// the overlay over the atom, which writes the same text again.
TEST(WrittenForClients, NotBeforeANegatableAtomIsWrittenNot) {
  // Each atom with the dialects that name it (a relation a dialect has no name for is written
  // as its code in a class command, which our reader reads as a group of its own).
  std::vector<std::pair<std::u16string, TLatexCompartibleModes>> negated;
  for (const char16_t* atom : {u"=", u"<", u">", u"+", u"a", u"\\exists"})
    negated.emplace_back(atom, TLatexCompartibleModes{M::lcmClassic, M::lcmMathJax});
  for (int i = 0; i < kMathEntityCount; ++i) {
    const TEntityRecord& entity = MathEntities[i];
    if (GetCharAtomClass(entity.Char) == TMathAtomClass::macRel)
      negated.emplace_back(u"\\" + std::u16string(entity.Entity), entity.Supports);
  }
  ASSERT_GT(negated.size(), 100u);
  int written = 0;
  for (const auto& [atom, modes] : negated) {
    for (const std::u16string& formula : {u"x\\not" + atom + u" y", u"\\frac{x\\not" + atom + u" y}{2}"}) {
      if (NativeOf(formula).empty()) continue;
      const std::unique_ptr<TMathDocument> document = test::DocumentOfLatex(formula);
      for (M mode : {M::lcmClassic, M::lcmMathJax}) {
        if (!modes.Contains(mode)) continue;
        ++written;
        TMathStringList defines, packages;
        const std::u16string text = document->List().ToLatex(false, mode, defines, packages);
        EXPECT_NE(text.find(u"\\not "), std::u16string::npos) << Shown(formula) << ": " << Shown(text);
        for (std::u16string_view overlay : {u"xsol", u"29F8", u"lap"})
          EXPECT_EQ(text.find(overlay), std::u16string::npos) << Shown(formula) << ": " << Shown(text);
        const std::u16string back = NativeOf(text);
        EXPECT_NE(back.find(u"\\mathrlap{\\xsol}"), std::u16string::npos) << Shown(formula) << ": " << Shown(back);
        EXPECT_EQ(Shown(test::DocumentOfLatex(text)->List().ToLatex(false, mode, defines, packages)), Shown(text))
            << Shown(formula);
      }
    }
  }
  EXPECT_GT(written, 400);
  // LaTeX's \not takes one token: before any atom of the dictionary, "\not" is followed by a
  // character or a command name, else the overlay stays.
  for (int i = 0; i < kMathEntityCount; ++i) {
    const std::u16string formula = u"a\\not\\" + std::u16string(MathEntities[i].Entity) + u" b";
    if (NativeOf(formula).empty()) continue;
    TMathStringList defines, packages;
    const std::u16string text = test::DocumentOfLatex(formula)->List().ToLatex(false, M::lcmClassic, defines, packages);
    const size_t at = text.find(u"\\not ");
    if (at == std::u16string::npos) continue;
    const std::u16string rest = text.substr(at + 5);
    const size_t end = rest.find(u' ');
    const std::u16string token = rest.substr(0, end);
    const bool sign = token.size() == 1 && std::u16string_view(u"=<>+-*|:/!").find(token[0]) != std::u16string_view::npos;
    const bool single = (token.size() == 1 && (IsAsciiLetter(token[0]) || sign)) ||
                        (token.size() > 1 && token[0] == u'\\' &&
                         std::all_of(token.begin() + 1, token.end(), [](char16_t c) { return IsAsciiLetter(c); }));
    EXPECT_TRUE(single) << Shown(formula) << ": " << Shown(text);
  }
}

// Prime chains of one to three primes after several bases, with and without an argument
// after them, and primes in a superscript of their own: no blank or "\prime" stands between
// two apostrophes, and no apostrophe follows "\prime" (each would open another superscript).
TEST(WrittenForClients, PrimeChainsAreWrittenAsLatexReadsThem) {
  for (const std::u16string base : {u"f", u"\\alpha", u"g_{1}", u"(a+b)"}) {
    for (int count = 1; count <= 3; ++count) {
      const std::u16string apostrophes(count, u'\'');
      std::u16string primes;
      for (int i = 0; i < count; ++i) primes += u"\\prime";
      for (const std::u16string& formula :
           {base + apostrophes, base + apostrophes + u"(x)", base + u"^{" + primes + u"}",
            base + u"^{" + primes + u"}(x)", u"\\frac{" + base + apostrophes + u"}{2}", u"a+" + base + apostrophes}) {
        const std::u16string native = NativeOf(formula);
        ASSERT_FALSE(native.empty()) << Shown(formula);
        const std::unique_ptr<TMathDocument> document = test::DocumentOfLatex(formula);
        for (M mode : {M::lcmClassic, M::lcmMathJax}) {
          TMathStringList defines, packages;
          const std::u16string text = document->List().ToLatex(false, mode, defines, packages);
          for (size_t at = text.find(u'\''); at != std::u16string::npos; at = text.find(u'\'', at + 1)) {
            const std::u16string before = text.substr(0, at);
            const size_t last = before.find_last_not_of(u' ');
            EXPECT_FALSE(last != std::u16string::npos && last + 1 < before.size() && before[last] == u'\'')
                << Shown(formula) << ": a blank between apostrophes in " << Shown(text);
            EXPECT_FALSE(before.size() >= 6 && before.ends_with(u"\\prime"))
                << Shown(formula) << ": an apostrophe after \\prime in " << Shown(text);
            EXPECT_FALSE(before.ends_with(u"\\prime ")) << Shown(formula) << ": an apostrophe after \\prime in "
                                                         << Shown(text);
          }
          EXPECT_EQ(Shown(NativeOf(text)), Shown(native)) << Shown(formula) << " read back from " << Shown(text);
        }
      }
    }
  }
}

// Whether every brace group of a LaTeX text pairs its \left and \right in order.
bool LeftRightPaired(const std::u16string& AText) { return test::LeftRightPairsOf(AText).Paired; }

// Stretchy delimiters of every kind left open, closed without an opening one, or both, beside
// short and tall items, in a row, a group, a fraction and a cell: every group classic LaTeX and
// MathJax are given pairs its \left and \right, and the text reads back as a formula that draws
// the same picture (a \right no \left opened keeps its own size, as a \left. before it would
// stretch it over the tall items).
TEST(WrittenForClients, LoneLeftAndRightArePaired) {
  const std::u16string delimiters[] = {u"(", u")", u"[", u"]", u"\\{", u"\\}", u"|", u"\\|", u"\\langle", u"\\rangle", u"/",
                                       u"\\uparrow", u"\\lmoustache", u"."};
  std::vector<std::u16string> rows;
  for (const std::u16string& d : delimiters) {
    rows.push_back(u"\\left" + d + u" a");
    rows.push_back(u"a \\right" + d);
    rows.push_back(u"\\left" + d);
    rows.push_back(u"\\right" + d);
    rows.push_back(u"\\right" + d + u"^{2}");
    rows.push_back(u"a \\right" + d + u" b \\left" + d + u" c");
    rows.push_back(u"\\left( a \\right" + d + u" \\right)");
    rows.push_back(u"\\frac{a}{b} \\right" + d + u" c");
    rows.push_back(u"\\left( \\frac{a}{b} \\right) \\right" + d);
    rows.push_back(u"x \\right" + d + u" \\frac{a}{b} \\left" + d);
  }
  int lone = 0;
  int taken = 0;
  for (const std::u16string& row : rows) {
    for (const std::u16string& formula :
         {row, u"x+{" + row + u"}+y", u"\\frac{" + row + u"}{2}", u"\\begin{matrix}" + row + u"&1\\end{matrix}"}) {
      const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
      if (document == nullptr) continue;
      ++taken;
      if (!LeftRightPaired(document->AsLatex(M::lcmNative, false))) ++lone;
      const std::u16string picture = fuzz::FormulaPicture(*document);
      for (const fuzz::TWrittenForm form : {fuzz::TWrittenForm::LatexClassic, fuzz::TWrittenForm::LatexMathJax}) {
        const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
        EXPECT_TRUE(LeftRightPaired(back.Text)) << Shown(formula) << ": " << Shown(back.Text);
        EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << Shown(formula)
                                      << "\n  written: " << Shown(back.Text) << "\n  " << *back.Difference;
      }
    }
  }
  EXPECT_GT(taken, 400);
  EXPECT_GT(lone, 200) << "the reader should take lone delimiters";
}

// Many lone \right in one row: each is written as its delimiter, nesting nothing, and the text
// reads back as a formula that draws the same; every \left still pairs a \right.
TEST(WrittenForClients, ManyLoneRightsReadBack) {
  for (const int count : {10, 300}) {
    std::u16string formula = u"a";
    for (int i = 0; i < count; ++i) formula += u" \\right)";
    const std::unique_ptr<TMathDocument> document = test::DocumentOfLatex(formula);
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const fuzz::TWrittenForm form : {fuzz::TWrittenForm::LatexClassic, fuzz::TWrittenForm::LatexMathJax}) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      EXPECT_TRUE(LeftRightPaired(back.Text)) << count;
      EXPECT_FALSE(back.Difference) << count << ": " << *back.Difference;
    }
  }
}

// Every Latin and Greek letter, a digit and a number, each alone and in a row, in the bold of
// the default style: classic LaTeX writes no \boldsymbol, and what it writes reads back as a
// formula that draws the same picture (the letter bold italic or bold upright as we draw it).
TEST(WrittenForClients, DefaultBoldIsWrittenAsUnicodeMathDrawsIt) {
  std::vector<std::u16string> characters = {u"7", u"42"};
  for (char16_t c = u'a'; c <= u'z'; ++c) characters.push_back(std::u16string(1, c));
  for (char16_t c = u'A'; c <= u'Z'; ++c) characters.push_back(std::u16string(1, c));
  for (const char16_t* greek : {u"\\alpha", u"\\beta", u"\\tau", u"\\omega", u"\\varphi", u"\\Gamma", u"\\Delta",
                                u"\\Omega"})
    characters.push_back(greek);
  int upright = 0, italic = 0;
  for (const std::u16string& c : characters)
    for (const std::u16string& formula : {u"\\boldsymbol{" + c + u"}", u"x+\\boldsymbol{" + c + u"}^{2}"}) {
      const std::unique_ptr<TMathDocument> document = test::DocumentOfLatex(formula);
      const fuzz::TReadBack back = fuzz::ReadBack(*document, fuzz::TWrittenForm::LatexClassic);
      EXPECT_EQ(back.Text.find(u"\\boldsymbol"), std::u16string::npos) << Shown(formula) << ": " << Shown(back.Text);
      EXPECT_FALSE(back.Difference.has_value()) << Shown(formula) << ": " << Shown(back.Text) << "\n" << *back.Difference;
      upright += back.Text.find(u"\\symbfup{") != std::u16string::npos;
      italic += back.Text.find(u"\\mathbfit{") != std::u16string::npos;
    }
  // Both spellings are met: digits and capital Greek upright, the rest italic.
  EXPECT_GE(upright, 10);
  EXPECT_GE(italic, 100);
}

}  // namespace
}  // namespace formulant
