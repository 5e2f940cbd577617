// Classic LaTeX read back draws the same picture for constructs LuaLaTeX draws with the
// document's packages and definitions: links (\href) and dashed lines of matrices, with a
// package the document loads wherever the formula's text uses its command (a link's target
// written so that the link package, wherever the command stands, reads the same address);
// delimiters matched to their neighbours (\mleft, \mright), the stretching arrows the
// packages lack (of the font's variants) and the slashed out text, which the document
// defines; the placement of an operator's limits; and split equations inside a formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/ascii.h"
#include "foundations/text/unicode.h"
#include "foundations/writers/writer_text.h"
#include "fuzz/written_picture.h"
#include "latex_document.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;
using fuzz::TWrittenForm;

std::string PackageCaseShown(const std::u16string& AText) { return Utf16ToUtf8(AText); }

// The shapes a construct is tried in: alone, in a row, scripted, as a numerator, as a script,
// in a matrix cell and after a large operator.
std::vector<std::u16string> PackageShapes(const std::u16string& AConstruct) {
  return {AConstruct,
          u"a+" + AConstruct + u"=b",
          u"{" + AConstruct + u"}_{i}^{2}",
          u"\\frac{" + AConstruct + u"}{b}",
          u"x_{" + AConstruct + u"}",
          u"\\begin{matrix}" + AConstruct + u"&a\\\\b&c\\end{matrix}",
          u"\\sum_{k}" + AConstruct};
}

// The classic LaTeX of AFormula reads back drawn the same, and its document holds each line of
// ALines (the packages or definitions of the commands) wherever the text uses one of ACommands
// (a command followed by no letter).
void ExpectReadBackWithLines(const std::u16string& AFormula, std::initializer_list<std::u16string_view> ACommands,
                             std::initializer_list<std::u16string_view> ALines) {
  const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(AFormula);
  ASSERT_NE(document, nullptr) << PackageCaseShown(AFormula);
  const fuzz::TReadBack back = fuzz::ReadBack(*document, TWrittenForm::LatexClassic);
  EXPECT_FALSE(back.Difference) << PackageCaseShown(AFormula) << "\n  written: " << PackageCaseShown(back.Text) << "\n  "
                                << back.Difference.value_or("");
  bool uses = false;
  for (std::u16string_view command : ACommands)
    for (size_t at = back.Text.find(command); at != back.Text.npos; at = back.Text.find(command, at + 1)) {
      const size_t end = at + command.size();
      uses = uses || end == back.Text.size() || !IsAsciiLetter(back.Text[end]);
    }
  for (const bool inlineMath : {false, true}) {
    const std::u16string text = document->AsLatex(M::lcmClassic, inlineMath);
    for (std::u16string_view line : ALines)
      if (uses) {
        EXPECT_NE(text.find(line), text.npos) << PackageCaseShown(AFormula) << ":\n" << PackageCaseShown(text);
      }
  }
}

// Delimiters matched to their neighbours, paired, alone, with a null side and paired with
// LaTeX's own: written with the commands the document defines (both, as a row may close one
// with the other).
TEST(ClassicLatexReadBack, MatchedDelimitersReadBackDrawnTheSame) {
  const std::initializer_list<std::u16string_view> kMatchedDelimiterDefinitions = {u"\\newcommand{\\mleft}",
                                                                                   u"\\newcommand{\\mright}"};
  const std::u16string_view delimiters[] = {u"(", u"[", u"\\{", u"|", u"\\langle ", u"\\lVert ", u"\\lfloor ", u"."};
  const std::u16string_view closers[] = {u")", u"]", u"\\}", u"|", u"\\rangle ", u"\\rVert ", u"\\rfloor ", u"."};
  const std::u16string_view bodies[] = {u"x", u"\\frac{a}{b}", u"a+b"};
  std::vector<std::u16string> constructs;
  for (size_t i = 0; i < std::size(delimiters); ++i) {
    const std::u16string_view body = bodies[i % std::size(bodies)];
    const std::u16string open = u"\\mleft" + std::u16string(delimiters[i]);
    const std::u16string close = u"\\mright" + std::u16string(closers[(i + 1) % std::size(closers)]);
    constructs.push_back(open + u" " + std::u16string(body) + u" " + close);
    constructs.push_back(open + u" " + std::u16string(body) + u" \\mright. " + std::u16string(body));
    constructs.push_back(open + u" " + std::u16string(body) + u" \\right)");
    constructs.push_back(u"\\left[ " + std::u16string(body) + u" " + close);
  }
  for (const std::u16string& construct : constructs)
    for (const std::u16string& formula : PackageShapes(construct))
      ExpectReadBackWithLines(formula, {u"\\mleft", u"\\mright"}, kMatchedDelimiterDefinitions);
  // One alone in its row, which the row's end closes.
  for (std::u16string_view lone : {u"\\mleft( x", u"\\mleft\\langle \\frac{a}{b}", u"x \\mright]"})
    for (const std::u16string& formula : {std::u16string(lone), u"a+" + std::u16string(lone), u"\\frac{" + std::u16string(lone) + u"}{2}"})
      ExpectReadBackWithLines(formula, {u"\\mleft", u"\\mright"}, kMatchedDelimiterDefinitions);
}

// The address the link package reads from the text of a link target: "\#", "\%" and "\&"
// stand for themselves.
std::u16string AddressRead(std::u16string_view ATarget) {
  std::u16string s;
  for (size_t i = 0; i < ATarget.size(); ++i) {
    if (ATarget[i] == u'\\' && i + 1 < ATarget.size() &&
        (ATarget[i + 1] == u'#' || ATarget[i + 1] == u'%' || ATarget[i + 1] == u'&'))
      ++i;
    s += ATarget[i];
  }
  return s;
}

int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// An address with its percent-encoded characters decoded: two addresses that decode alike
// lead to the same place.
std::u16string PercentDecoded(std::u16string_view AAddress) {
  std::u16string s;
  for (size_t i = 0; i < AAddress.size(); ++i) {
    if (AAddress[i] == u'%' && i + 2 < AAddress.size() && HexDigitValue(AAddress[i + 1]) >= 0 &&
        HexDigitValue(AAddress[i + 2]) >= 0) {
      s += static_cast<char16_t>(HexDigitValue(AAddress[i + 1]) * 16 + HexDigitValue(AAddress[i + 2]));
      i += 2;
    } else {
      s += AAddress[i];
    }
  }
  return s;
}

// The target of the first \href of AText.
std::u16string FirstLinkTarget(const std::u16string& AText) {
  const size_t at = AText.find(u"\\href{");
  if (at == AText.npos) return {};
  const size_t start = at + 6;
  size_t end = start;
  while (end < AText.size() && AText[end] != u'}') end += AText[end] == u'\\' ? 2 : 1;
  return AText.substr(start, std::min(end, AText.size()) - start);
}

// Links, whatever their address holds: the link package reads an address that leads to the
// same place, the target holds nothing TeX would take as a command, group, parameter, math
// switch or blank, and the formula reads back drawn the same.
TEST(ClassicLatexReadBack, LinksReadBackDrawnTheSame) {
  const std::u16string_view addresses[] = {
      u"https://example.org",          u"https://example.org/a_b#part",     u"http://x.org/?q=1&r=2%20s",
      u"https://example.org/~user/",   u"file:///a b/c^d{e}f",              u"mailto:a@b.org?subject=x$y\\z",
      u"https://example.org/\u00E9t\u00E9", u"https://example.org/\ta\nb"};
  const std::u16string_view formulas[] = {u"\\href{a}{x}", u"a+\\href{a}{x+y}=b", u"\\href{a}{\\frac{a}{b}}^{2}"};
  for (std::u16string_view formula : formulas)
    for (std::u16string_view address : addresses) {
      const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
      ASSERT_NE(document, nullptr) << PackageCaseShown(std::u16string(formula));
      TMathAtom* linked = nullptr;
      for (int32_t i = 0; i < document->List().Count() && linked == nullptr; ++i)
        if (document->List().Item(i)->HasOwnHyperlink()) linked = document->List().Item(i);
      ASSERT_NE(linked, nullptr) << PackageCaseShown(std::u16string(formula));
      linked->SetHyperlink(address);
      const fuzz::TReadBack back = fuzz::ReadBack(*document, TWrittenForm::LatexClassic);
      const std::string shown = PackageCaseShown(std::u16string(formula)) + " to " + PackageCaseShown(std::u16string(address)) +
                                "\n  written: " + PackageCaseShown(back.Text);
      EXPECT_FALSE(back.Difference) << shown << "\n  " << back.Difference.value_or("");
      const std::u16string target = FirstLinkTarget(back.Text);
      const std::u16string read = AddressRead(target);
      EXPECT_EQ(PercentDecoded(read), PercentDecoded(address)) << shown;
      for (char16_t c : read)
        EXPECT_TRUE(std::u16string_view(u"~^{}\\$ ").find(c) == std::u16string_view::npos && c >= 0x20) << shown;
      EXPECT_NE(document->AsLatex(M::lcmClassic, false).find(u"\\usepackage{hyperref}"), std::u16string::npos)
          << shown;
    }
  // Links nested in other constructs.
  for (const std::u16string& formula : PackageShapes(u"\\href{https://example.org}{x}"))
    ExpectReadBackWithLines(formula, {u"\\href"}, {u"\\usepackage{hyperref}"});
}

// A link's target is read as the link package and MathJax read it: a "%" in it is a character
// where the argument closes on its line, inside other groups too. Every dialect's text reads
// back with an address that leads to the same place (the same address in the native and
// MathJax texts).
TEST(LatexLinkTargets, ReadBackToTheSameAddressInEveryDialect) {
  const std::u16string_view addresses[] = {u"https://example.org/%7Euser/", u"http://x.org/?q=1&r=2%20s#top",
                                           u"https://example.org/a_b#part", u"https://example.org/100%"};
  const std::u16string_view formulas[] = {u"\\href{a}{x}", u"a+\\href{a}{x+y}=b", u"\\frac{1}{\\href{a}{x}}",
                                          u"\\begin{matrix}\\href{a}{x}&b\\end{matrix}"};
  for (std::u16string_view formula : formulas)
    for (std::u16string_view address : addresses) {
      const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
      ASSERT_NE(document, nullptr) << PackageCaseShown(std::u16string(formula));
      TMathAtom* linked = nullptr;
      document->List().IterateAtoms([&linked](TMathAtom* AAtom) {
        if (AAtom->HasOwnHyperlink()) linked = AAtom;
        return linked != nullptr;
      });
      ASSERT_NE(linked, nullptr) << PackageCaseShown(std::u16string(formula));
      linked->SetHyperlink(address);
      for (const TWrittenForm form : {TWrittenForm::LatexNative, TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax}) {
        const fuzz::TReadBack back = fuzz::ReadBack(*document, form);
        const std::string shown = std::string(fuzz::WrittenFormName(form)) + ": " +
                                  PackageCaseShown(std::u16string(address)) + "\n  written: " + PackageCaseShown(back.Text);
        std::string error;
        const std::unique_ptr<TMathDocument> read = fuzz::ReadWritten(back.Text, form, error);
        ASSERT_NE(read, nullptr) << shown << "\n  " << error;
        std::u16string target;
        read->List().IterateAtoms([&target](TMathAtom* AAtom) {
          if (AAtom->HasOwnHyperlink()) target = AAtom->GetHyperlink();
          return !target.empty();
        });
        if (form == TWrittenForm::LatexClassic)
          EXPECT_EQ(PercentDecoded(target), PercentDecoded(address)) << shown;
        else
          EXPECT_EQ(PackageCaseShown(target), PackageCaseShown(std::u16string(address))) << shown;
      }
    }
}

// The classic LaTeX of each formula reads back drawn the same (formulas the reader refuses are
// left out); the texts are returned, those refused empty.
std::vector<std::u16string> ExpectClassicSamePictures(const std::vector<std::u16string>& AFormulas) {
  std::vector<std::u16string> written;
  for (const std::u16string& formula : AFormulas) {
    const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
    if (document == nullptr) {
      written.emplace_back();
      continue;
    }
    const fuzz::TReadBack back = fuzz::ReadBack(*document, TWrittenForm::LatexClassic);
    EXPECT_FALSE(back.Difference) << PackageCaseShown(formula) << "\n  written: " << PackageCaseShown(back.Text)
                                  << "\n  " << back.Difference.value_or("");
    written.push_back(back.Text);
  }
  return written;
}

// A group of a class with scripts: an operator keeps the placement of its limits wherever it
// stands (in text style, a fraction or a script, LaTeX sets limits beside an operator unless
// told otherwise), as \stackrel makes it; LaTeX takes the placement after an operator only.
TEST(ClassicLatexReadBack, OperatorsKeepThePlacementOfTheirLimits) {
  const std::u16string_view classes[] = {u"\\mathop", u"\\mathrel", u"\\mathbin", u"\\mathord"};
  const std::u16string_view placements[] = {u"\\limits", u"\\nolimits", u""};
  const std::u16string_view scripts[] = {u"^{b}", u"_{a}^{b}", u"_{a}"};
  std::vector<std::u16string> formulas;
  std::vector<bool> operators;
  for (std::u16string_view cls : classes)
    for (std::u16string_view placement : placements)
      for (size_t k = 0; k < std::size(scripts); ++k) {
        const std::u16string op = std::u16string(cls) + u"{x}" + std::u16string(placement) + std::u16string(scripts[k]);
        for (const std::u16string& shape : {op, u"\\frac{" + op + u"}{2}", u"a^{" + op + u"}", u"\\mathrel{" + op + u"}"}) {
          formulas.push_back(shape);
          operators.push_back(cls == u"\\mathop");
        }
      }
  for (std::u16string_view stacked : {u"\\stackrel{a}{=}", u"\\stackrel{\\frac{1}{2}}{\\to}", u"\\stackrel{a}{\\stackrel{b}{c}}"})
    for (const std::u16string& shape : PackageShapes(std::u16string(stacked))) {
      formulas.push_back(shape);
      operators.push_back(true);
    }
  const std::vector<std::u16string> written = ExpectClassicSamePictures(formulas);
  for (size_t i = 0; i < written.size(); ++i) {
    if (operators[i]) continue;
    EXPECT_EQ(written[i].find(u"limits"), std::u16string::npos) << PackageCaseShown(formulas[i]) << "\n  written: "
                                                              << PackageCaseShown(written[i]);
  }
}

// Split equations inside a formula (not the whole formula, which the document's display
// takes), and plain alignments of one column: written as the aligned equations LaTeX takes
// there, laid out alike, not as an array, which loses the gap before the relations.
TEST(ClassicLatexReadBack, SplitEquationsInsideAFormulaReadBackDrawnTheSame) {
  const std::u16string_view bodies[] = {u"a&=b+c\\\\&=d", u"a&b\\\\c&d", u"x&\\leq\\frac{1}{2}\\\\&<y",
                                        u"&=b\\\\c&", u"a"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view body : bodies) {
    const std::u16string split = u"\\begin{split}" + std::u16string(body) + u"\\end{split}";
    for (const std::u16string& shape : PackageShapes(split))
      if (shape != split) formulas.push_back(shape);
  }
  for (std::u16string_view column : {u"a", u"a+b\\cr c", u"\\frac{1}{2}\\cr x\\cr =y"}) {
    const std::u16string alignment = u"\\eqalign{" + std::u16string(column) + u"}";
    for (const std::u16string& shape : PackageShapes(alignment))
      if (shape != alignment) formulas.push_back(shape);
  }
  const std::vector<std::u16string> written = ExpectClassicSamePictures(formulas);
  for (size_t i = 0; i < written.size(); ++i)
    EXPECT_TRUE(written[i].find(u"\\begin{split}") == std::u16string::npos &&
                written[i].find(u"\\begin{array}") == std::u16string::npos)
        << PackageCaseShown(formulas[i]) << "\n  written: " << PackageCaseShown(written[i]);
}

// Stretching arrows, those of the packages and those the document defines of the font's
// variants of their character (any character): each reads back drawn the same, and the text
// uses no arrow of another character.
TEST(ClassicLatexReadBack, StretchingArrowsReadBackDrawnTheSame) {
  std::vector<uint32_t> chars;
  for (int i = 0; i < kMathStretchArrowCount; ++i) chars.push_back(GetStretchArrowChar(i));
  for (uint32_t c : {0x2B0Cu, 0x27F7u, 0x2907u, 0x1F812u}) chars.push_back(c);
  std::vector<std::u16string> formulas;
  for (uint32_t c : chars) {
    const std::u16string arrow = u"\\stretchstack[x" + HexText(c, 4) + u"]";
    for (std::u16string_view parts : {u"{}{a}", u"{b}{a}", u"{\\frac{1}{2}}{}"})
      for (const std::u16string& shape : PackageShapes(arrow + std::u16string(parts))) formulas.push_back(shape);
  }
  const std::vector<std::u16string> written = ExpectClassicSamePictures(formulas);
  for (size_t i = 0; i < written.size(); ++i) {
    const bool right = formulas[i].find(u"[x2192]") != std::u16string::npos;
    const size_t at = written[i].find(u"\\xrightarrow");
    const bool rightArrow = at != std::u16string::npos && at + 12 < written[i].size() && !IsAsciiLetter(written[i][at + 12]);
    EXPECT_TRUE(right || !rightArrow)
        << PackageCaseShown(formulas[i]) << "\n  written: " << PackageCaseShown(written[i]);
  }
}

// A command a text defines as the classic documents' stretching arrow of a character reads as
// that arrow, with its optional under part, whatever its name and however the code is written.
TEST(ClassicLatexReadBack, DefinedStretchArrowsReadAsTheArrow) {
  struct TCase {
    std::u16string_view Definition, Use, Native;
  };
  const TCase cases[] = {
      {u"\\newcommand{\\arrowa}{\\xstretcharrow{\"21A4}}", u"\\arrowa[b]{a}", u"\\stretchstack[x21A4]{b}{a}"},
      {u"\\newcommand{\\arrowb}{ \\xstretcharrow {\"2b0c} }", u"\\arrowb{a+b}", u"\\stretchstack[x2B0C]{}{a+b}"},
      {u"\\newcommand{\\arrowc}{\\xstretcharrow{8594}}", u"\\arrowc[\\frac{1}{2}]{}",
       u"\\stretchstack[x2192]{\\frac{1}{2}}{}"},
      {u"\\newcommand{\\arrowd}{\\xstretcharrow{\"1F812}}", u"\\frac{\\arrowd{x}}{2}",
       u"\\frac{\\stretchstack[x1F812]{}{x}}{2}"},
  };
  for (const TCase& c : cases) {
    const std::u16string text = std::u16string(c.Definition) + u" a" + std::u16string(c.Use) + u"b";
    std::string error;
    const std::unique_ptr<TMathDocument> read = fuzz::ReadWritten(text, TWrittenForm::LatexClassic, error);
    ASSERT_NE(read, nullptr) << PackageCaseShown(text) << ": " << error;
    const std::unique_ptr<TMathDocument> expected = test::DocumentOfLatexTaken(u"a" + std::u16string(c.Native) + u"b");
    ASSERT_NE(expected, nullptr) << PackageCaseShown(std::u16string(c.Native));
    EXPECT_FALSE(fuzz::PictureDifference(fuzz::FormulaPicture(*expected), fuzz::FormulaPicture(*read)))
        << PackageCaseShown(text) << " against " << PackageCaseShown(std::u16string(c.Native));
  }
}

// Dashed lines between rows and columns: written as the package of dashed lines draws them
// (which the document loads), not as solid lines.
TEST(ClassicLatexReadBack, DashedLinesReadBackDrawnTheSame) {
  const std::u16string_view matrices[] = {
      u"\\begin{array}{c}a\\\\\\hline b\\\\\\hdashline c\\end{array}",
      u"\\begin{array}{c:c|c}a&b&c\\\\d&e&f\\end{array}",
      u"\\begin{array}{:cc:}\\hdashline a&b\\\\\\hdashline\\end{array}",
      u"\\begin{matrix}\\hdashline a&b\\\\c&d\\end{matrix}",
      u"\\begin{pmatrix}a\\\\\\hdashline b\\end{pmatrix}"};
  for (std::u16string_view matrix : matrices)
    for (const std::u16string& formula : PackageShapes(std::u16string(matrix))) {
      const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
      ASSERT_NE(document, nullptr) << PackageCaseShown(formula);
      const fuzz::TReadBack back = fuzz::ReadBack(*document, TWrittenForm::LatexClassic);
      EXPECT_FALSE(back.Difference) << PackageCaseShown(formula) << "\n  written: " << PackageCaseShown(back.Text)
                                    << "\n  " << back.Difference.value_or("");
      EXPECT_NE(document->AsLatex(M::lcmClassic, false).find(u"\\usepackage{arydshln}"), std::u16string::npos)
          << PackageCaseShown(formula);
    }
}

// Text slashed out (a horizontal strike across the middle of its base): written as the strike
// the document defines, which no package it loads has.
TEST(ClassicLatexReadBack, SlashedOutTextReadsBackDrawnTheSame) {
  for (std::u16string_view base : {u"a", u"\\frac{a}{b}", u"x+yg", u"\\sout{a}"})
    for (const std::u16string& formula : PackageShapes(u"\\sout{" + std::u16string(base) + u"}")) {
      const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
      ASSERT_NE(document, nullptr) << PackageCaseShown(formula);
      const fuzz::TReadBack back = fuzz::ReadBack(*document, TWrittenForm::LatexClassic);
      EXPECT_FALSE(back.Difference) << PackageCaseShown(formula) << "\n  written: " << PackageCaseShown(back.Text)
                                    << "\n  " << back.Difference.value_or("");
      EXPECT_NE(back.Text.find(u"\\newcommand{\\sout}"), std::u16string::npos) << PackageCaseShown(back.Text);
    }
}

}  // namespace
}  // namespace formulant
