// A classic LaTeX document draws every character it writes by its code ("\symbol{"2648}") from
// a font that has it. Unicode-math gives a character it has no name for no font of its own, so
// the document sets the math code of each such character to a symbol font it declares from an
// installed family; that family's character map (read through our font layer) must hold it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/tables/classic_symbol_fonts.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/unicode.h"
#include "latex_document.h"
#include "platform/font_face.h"
#include "platform/font_library.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

// What a classic document says about the fonts of the characters written by their code.
struct TDocumentFonts {
  std::map<std::string, std::string> Families;  // declared symbol font -> installed family
  std::map<uint32_t, std::string> MathCodes;    // code point -> symbol font of its math code
  std::vector<uint32_t> ByCode;                 // the code points written "\symbol{"...}"
  // The marks of accents given by their code ("\Umathaccent"7"0"0302"), each with the symbol
  // font named as its family; empty for the math font's family "0.
  std::vector<std::pair<uint32_t, std::string>> Marks;
};

TDocumentFonts ReadDocumentFonts(const std::string& AText) {
  TDocumentFonts out;
  // "\newfontfamily\x{Family}[NFSSFamily=x]" with "\DeclareSymbolFont{x}{TU}{x}{m}{n}".
  static const std::regex family(R"~(\\newfontfamily\\\w+\{([^}]+)\}\[NFSSFamily=(\w+)\])~");
  static const std::regex declared(R"~(\\DeclareSymbolFont\{(\w+)\}\{TU\}\{(\w+)\}\{m\}\{n\})~");
  static const std::regex mathCode(R"~(\\Umathcode"([0-9A-F]+)="[0-7]\\sym(\w+)"([0-9A-F]+))~");
  static const std::regex byCode(R"~(\\symbol\{"([0-9A-F]+)\})~");
  static const std::regex mark(R"~(\\Umathaccent\s*"[0-7]\s*(?:"0|\\sym(\w+))\s*"([0-9A-F]+))~");
  std::map<std::string, std::string> nfss;
  for (std::sregex_iterator it(AText.begin(), AText.end(), family), end; it != end; ++it)
    nfss[(*it)[2]] = (*it)[1];
  for (std::sregex_iterator it(AText.begin(), AText.end(), declared), end; it != end; ++it) {
    if (nfss.contains((*it)[2])) out.Families[(*it)[1]] = nfss[(*it)[2]];
  }
  for (std::sregex_iterator it(AText.begin(), AText.end(), mathCode), end; it != end; ++it) {
    if ((*it)[1] == (*it)[3]) out.MathCodes[std::stoul((*it)[1], nullptr, 16)] = (*it)[2];
  }
  for (std::sregex_iterator it(AText.begin(), AText.end(), mark), end; it != end; ++it)
    out.Marks.emplace_back(static_cast<uint32_t>(std::stoul((*it)[2], nullptr, 16)), (*it)[1]);
  const size_t body = AText.find("\\begin{document}");
  if (body == std::string::npos) return out;
  const std::string text = AText.substr(body);
  for (std::sregex_iterator it(text.begin(), text.end(), byCode), end; it != end; ++it)
    out.ByCode.push_back(static_cast<uint32_t>(std::stoul((*it)[1], nullptr, 16)));
  return out;
}

// The font a character written by its code is drawn from; the trace says why there is none.
std::string FontOfCode(const TDocumentFonts& AFound, uint32_t ACode) {
  const auto mathCode = AFound.MathCodes.find(ACode);
  if (mathCode == AFound.MathCodes.end()) return {};
  const auto family = AFound.Families.find(mathCode->second);
  return family == AFound.Families.end() ? std::string() : family->second;
}

// The font an accent's mark is drawn from: the math font, or the declared symbol font.
std::string FontOfMark(const TDocumentFonts& AFound, const std::string& ASymbolFont) {
  if (ASymbolFont.empty()) return "Latin Modern Math";
  const auto family = AFound.Families.find(ASymbolFont);
  return family == AFound.Families.end() ? std::string() : family->second;
}

// Every character and accent the dictionary names, alone, as a script's argument and in a
// fraction: each character the classic document writes by its code, and each accent's mark it
// gives by its code, is drawn from a font whose character map holds it.
TEST(WrittenClassicSymbolFonts, EveryCharacterWrittenByItsCodeHasAFontThatHasIt) {
  platform::FontLibrary& fonts = platform::FontLibrary::Instance();
  std::vector<std::u16string> items;
  for (int i = 0; i < kMathEntityCount; ++i) items.push_back(u"\\" + std::u16string(MathEntities[i].Entity));
  for (int i = 0; i < kMathAccentCount; ++i) items.push_back(u"\\" + std::u16string(MathAccents[i].Entity) + u"{a}");
  int written = 0;
  int marks = 0;
  auto check = [&fonts](const std::string& AFamily, uint32_t ACode) {
    ASSERT_FALSE(AFamily.empty()) << "no font named for U+" << std::hex << ACode;
    const std::shared_ptr<platform::FontFace> face = fonts.OpenFamily(AFamily);
    ASSERT_NE(face, nullptr) << AFamily << " must be installed";
    EXPECT_NE(face->GlyphIndex(ACode), 0u) << AFamily << " lacks U+" << std::hex << ACode;
  };
  for (const std::u16string& item : items) {
    for (const std::u16string& formula : {item, u"a^{" + item + u"}", u"\\frac{" + item + u"}{2}"}) {
      const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
      if (document == nullptr) continue;
      const std::string text = Utf16ToUtf8(document->AsLatex(M::lcmClassic, false));
      const TDocumentFonts found = ReadDocumentFonts(text);
      SCOPED_TRACE(Utf16ToUtf8(formula) + "\n" + text);
      for (uint32_t code : found.ByCode) {
        if (code < 0x80) continue;  // ASCII keeps the math codes LaTeX gives it
        ++written;
        check(FontOfCode(found, code), code);
      }
      for (const auto& [code, symbolFont] : found.Marks) {
        ++marks;
        check(FontOfMark(found, symbolFont), code);
      }
    }
  }
  EXPECT_GT(written, 0);
  EXPECT_GT(marks, 0);
}

// The math font each character of a classic document's font ranges is drawn from: the last
// "\\setmathfont{F}[range={...}]" that names it, of the branch of each "\\IfFontExistsTF{A}{..}{..}"
// that LuaLaTeX takes here (the first when A is installed).
std::map<uint32_t, std::string> RangeFonts(const std::string& AText) {
  static const std::regex choice(R"~(\\IfFontExistsTF\{([^}]+)\}\{((?:[^{}]|\{[^{}]*\})*)\}\{((?:[^{}]|\{[^{}]*\})*)\})~");
  static const std::regex select(R"~(\\setmathfont\{([^}]+)\}\[range=\{([^}]*)\}\])~");
  static const std::regex code(R"~("([0-9A-F]+))~");
  std::string taken;
  for (std::sregex_iterator it(AText.begin(), AText.end(), choice), end; it != end; ++it)
    taken += platform::FontLibrary::Instance().FindFamily((*it)[1].str()) ? (*it)[2].str() : (*it)[3].str();
  std::map<uint32_t, std::string> out;
  for (std::sregex_iterator it(taken.begin(), taken.end(), select), end; it != end; ++it) {
    const std::string codes = (*it)[2];
    for (std::sregex_iterator c(codes.begin(), codes.end(), code), cend; c != cend; ++c)
      out[static_cast<uint32_t>(std::stoul((*c)[1], nullptr, 16))] = (*it)[1];
  }
  return out;
}

// Every character the dictionary names, alone and as a script's argument: each one a classic
// document draws from a fallback math font by its range (one it writes by name) is drawn from one whose character map
// holds it, unless no installed math font the document names has it.
TEST(WrittenClassicSymbolFonts, EveryCharacterInAFontRangeIsDrawnFromAMathFontThatHasIt) {
  platform::FontLibrary& fonts = platform::FontLibrary::Instance();
  // Only the math fonts a classic document names can draw a character: another installed one
  // (a TeX distribution brings several) is never loaded.
  const std::set<std::string> named = {"Latin Modern Math", "STIX Two Math", "STIX Math",
                                       Utf16ToUtf8(std::u16string(ClassicLastMathFont.Family))};
  auto installedHas = [&fonts, &named](uint32_t ACode) {
    for (const std::string& family : fonts.FamiliesWithMathTable()) {
      if (!named.contains(family)) continue;
      const std::shared_ptr<platform::FontFace> face = fonts.OpenFamily(family);
      if (face != nullptr && face->GlyphIndex(ACode) != 0) return true;
    }
    return false;
  };
  int ranged = 0;
  for (int i = 0; i < kMathEntityCount; ++i) {
    const std::u16string name = u"\\" + std::u16string(MathEntities[i].Entity);
    for (const std::u16string& formula : {name, u"a^{" + name + u"}"}) {
      const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
      if (document == nullptr) continue;
      const std::string text = Utf16ToUtf8(document->AsLatex(M::lcmClassic, false));
      const TDocumentFonts found = ReadDocumentFonts(text);
      for (const auto& [code, family] : RangeFonts(text)) {
        if (found.MathCodes.contains(code)) continue;  // written by its code: drawn from its symbol font
        ++ranged;
        const std::shared_ptr<platform::FontFace> face = fonts.OpenFamily(family);
        ASSERT_NE(face, nullptr) << family << " is selected but not installed\n" << text;
        if (face->GlyphIndex(code) == 0) {
          EXPECT_FALSE(installedHas(code)) << family << " lacks U+" << std::hex << code
                                           << ", which an installed math font has\n" << text;
        }
      }
    }
  }
  EXPECT_GT(ranged, 0);
}

// The fonts a document declares are declared once each, however many of their characters
// it writes, each for a character it writes; a document that writes none declares none.
TEST(WrittenClassicSymbolFonts, EachFontIsDeclaredOnceAndOnlyWhenUsed) {
  for (const char16_t* formula : {u"x+y", u"\\Qoppa\\qoppa^{\\stigma}", u"\\aries\\taurus+\\skull\\anchor\\Koppa"}) {
    const std::unique_ptr<TMathDocument> document = test::DocumentOfLatex(formula);
    const std::string text = Utf16ToUtf8(document->AsLatex(M::lcmClassic, false));
    SCOPED_TRACE(text);
    const TDocumentFonts found = ReadDocumentFonts(text);
    int declared = 0;
    for (size_t at = text.find("\\DeclareSymbolFont"); at != std::string::npos;
         at = text.find("\\DeclareSymbolFont", at + 1))
      ++declared;
    EXPECT_EQ(declared, static_cast<int>(found.Families.size()));
    std::map<std::string, int> perFont;
    for (const auto& [code, font] : found.MathCodes) ++perFont[font];
    EXPECT_EQ(static_cast<int>(perFont.size()), declared);
    bool beyondAscii = false;
    for (uint32_t code : found.ByCode) beyondAscii = beyondAscii || code >= 0x80;
    EXPECT_EQ(declared > 0, beyondAscii);
  }
}

}  // namespace
}  // namespace formulant
