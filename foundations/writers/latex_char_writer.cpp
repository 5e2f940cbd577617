// The LaTeX of single characters: symbols, characters with an atom class, and accents.
#include <string>

#include "foundations/writers/classic_fallback_font.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/tables/classic_math_font_coverage.h"
#include "foundations/tables/classic_symbol_fonts.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

namespace {

using enum TLatexCompartibleMode;

bool IsKnownMode(TLatexCompartibleMode mode) { return static_cast<unsigned>(mode) < 3; }

// A printable ASCII character that LaTeX takes as itself.
// The apostrophe, the hyphen and the asterisk are not written as themselves: a reader takes
// them as the prime, the minus sign and the asterisk operator, as LaTeX does the apostrophe.
bool IsRawAscii(uint32_t code) {
  return code > 0x20 && code < 0x7F && !IsLatexSpecialChar(code) && code != u'\'' && code != u'-' && code != u'*';
}

// The dotted square: the classic and MathJax dialects write an empty slot as it stands there
// (\dottedsquare, \unicode{x2B1A}), which the reader takes back as a slot; the character itself
// is written by its code, or as itself in MathJax.
constexpr uint32_t kSlotSquare = 0x2B1A;

// The dialect's name of a character; none for the dotted square.
std::u16string_view EntityName(uint32_t code, TLatexCompartibleMode mode, TMathStringList* packages) {
  return code == kSlotSquare ? std::u16string_view() : CharToEntityName(code, mode, packages);
}

// The dialect's form of a character by its code point.
std::u16string CodeForm(uint32_t code, TLatexCompartibleMode mode) {
  if (code == kSlotSquare && mode == lcmMathJax) return std::u16string(1, static_cast<char16_t>(code));
  std::u16string hex = HexText(code, 4);
  switch (mode) {
    case lcmNative: return JoinText({u"\\code{x", hex, u"}"});
    case lcmClassic: return JoinText({u"\\symbol{\"", hex, u"}"});
    default: return JoinText({u"\\unicode{x", hex, u"}"});
  }
}

// In classic LaTeX a character the document's math font lacks is noted for the fallback font.
void NoteFallback(uint32_t code, TLatexCompartibleMode mode, TMathStringList* packages) {
  if (mode == lcmClassic && packages != nullptr && code != 0 && !ClassicMathFontHas(code))
    packages->Add(ClassicFallbackEntry(code));
}

constexpr std::u16string_view kFallbackPrefix = u"fallback ";
constexpr std::u16string_view kSymbolFontPrefix = u"symbol font ";

// The code point of an entry that starts with the prefix and six hexadecimal digits; 0 else.
uint32_t EntryCodePoint(std::u16string_view entry, std::u16string_view prefix) {
  if (!entry.starts_with(prefix)) return 0;
  uint32_t code = 0;
  for (char16_t c : entry.substr(prefix.size())) {
    const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
    if (digit < 0 || code > 0x10FFFF) return 0;
    code = code * 16 + static_cast<uint32_t>(digit);
  }
  return code <= 0x10FFFF ? code : 0;
}

// The dialect's form of a character by its code point. In classic LaTeX a character beyond
// ASCII is noted for a symbol font that has it: unicode-math draws a character it has no name
// for from the legacy math fonts, or from a math font that lacks it. (ASCII keeps its own math
// codes: the apostrophe's makes a prime.)
std::u16string WrittenCodeForm(uint32_t code, TLatexCompartibleMode mode, TMathStringList* packages) {
  if (mode == lcmClassic && packages != nullptr && code >= 0x80 && ClassicSymbolFontFor(code) != nullptr)
    packages->Add(JoinText({kSymbolFontPrefix, HexText(code, 6)}));
  return CodeForm(code, mode);
}

// The family of a classic accent's mark: the math font's ("0"), or the symbol font of a
// mark the math font lacks (noted, so that the document declares it).
std::u16string AccentFamily(uint32_t code, TMathStringList* packages) {
  if (ClassicMathFontHas(code)) return u"\"0";
  const TClassicSymbolFont* font = ClassicSymbolFontFor(code);
  if (font == nullptr) return u"\"0";
  if (packages != nullptr) packages->Add(JoinText({kSymbolFontPrefix, HexText(code, 6)}));
  return JoinText({u"\\sym", font->SymbolFont});
}

// The class digit of a math code: ordinary, large operator, binary, relation, opening,
// closing, punctuation.
char16_t MathCodeClass(TMathAtomClass atomClass) {
  switch (atomClass) {
    case TMathAtomClass::macOp: return u'1';
    case TMathAtomClass::macBin: return u'2';
    case TMathAtomClass::macRel: return u'3';
    case TMathAtomClass::macOpen: return u'4';
    case TMathAtomClass::macClose: return u'5';
    case TMathAtomClass::macPunct: return u'6';
    default: return u'0';
  }
}

// A command followed by its argument, with a blank where the argument would run into it.
std::u16string Apply(std::u16string command, std::u16string_view argument) {
  if (StartsWithLatinLetter(argument)) command += u' ';
  command += argument;
  return command;
}

}  // namespace

bool MathJaxMarksThePrevious(uint32_t code) {
  return (code >= 0x0300 && code <= 0x036F) || (code >= 0x20D0 && code <= 0x20FF) || (code >= 0xFE20 && code <= 0xFE2F) ||
         code == 0x23B4 || code == 0x23B5 || (code >= 0x23DC && code <= 0x23E1);
}

std::u16string SymbolToLatex(uint32_t code, TLatexCompartibleMode mode, TMathStringList* packages) {
  code = WritableCodePoint(code);
  if (!IsKnownMode(mode) || code == 0) return {};
  if (IsRawAscii(code)) return std::u16string(1, static_cast<char16_t>(code));
  NoteFallback(code, mode, packages);
  std::u16string_view name = EntityName(code, mode, packages);
  if (!name.empty()) return JoinText({u"\\", name});
  return WrittenCodeForm(code, mode, packages);
}

std::u16string CharToLatex(uint32_t code, TMathAtomClass atomClass, TLatexCompartibleMode mode,
                           TMathStringList* packages) {
  code = WritableCodePoint(code);
  if (!IsKnownMode(mode) || code == 0) return {};
  NoteFallback(code, mode, packages);
  if (atomClass == GetCharAtomClass(code)) {
    if (mode == lcmMathJax && code == 0x2212) return u"-";
    if (IsRawAscii(code)) return std::u16string(1, static_cast<char16_t>(code));
    std::u16string_view name = EntityName(code, mode, packages);
    if (!name.empty()) return JoinText({u"\\", name});
    std::u16string form = WrittenCodeForm(code, mode, packages);
    if (mode == lcmNative || atomClass == TMathAtomClass::macOrd) return form;
    const std::u16string classCommand = AtomClassToLatex(atomClass);
    if (classCommand.empty()) return form;
    return JoinText({classCommand, u"{", form, u"}"});
  }
  std::u16string_view name = CharToClassEntityName(code, atomClass, mode);
  if (!name.empty()) return JoinText({u"\\", name});
  std::u16string text =
      IsRawAscii(code) ? std::u16string(1, static_cast<char16_t>(code)) : WrittenCodeForm(code, mode, packages);
  const std::u16string classCommand = AtomClassToLatex(atomClass);
  if (classCommand.empty()) return text;
  return JoinText({classCommand, u"{", text, u"}"});
}

std::u16string AccentToLatex(uint32_t code, TMathStretchType stretch, TLatexCompartibleMode mode,
                             TMathStringList* packages, TMathStringList* preamble, std::u16string_view argument) {
  code = WritableCodePoint(code);
  if (!IsKnownMode(mode)) return {};
  NoteFallback(code, mode, packages);
  std::u16string_view name = CharToStretchAccentName(code, stretch, mode, packages);
  if (!name.empty()) return Apply(JoinText({u"\\", name}), argument);
  // A stretching accent MathJax lacks is the native command, which the text defines as the
  // accent MathJax has for the mark: our reader reads the command back.
  if (mode == lcmMathJax && preamble != nullptr) {
    const std::u16string_view own = CharToStretchAccentName(code, stretch, lcmNative, nullptr);
    const std::u16string_view nearest = CharToAccentName(code, mode, nullptr);
    if (!own.empty() && !nearest.empty() && own != nearest) {
      preamble->Add(JoinText({u"\\newcommand{\\", own, u"}[1]{\\", nearest, u"{#1}}"}));
      return Apply(JoinText({u"\\", own}), argument);
    }
  }
  // Natively a command of another stretch kind keeps the kind asked for.
  const std::u16string stretchSuffix = mode == lcmNative ? StretchTypeToLatex(stretch) : std::u16string();
  name = CharToAccentName(code, mode, packages);
  if (!name.empty()) return Apply(JoinText({u"\\", name}), argument) + stretchSuffix;
  const std::u16string hex = HexText(code, 4);
  if (mode == lcmNative) return JoinText({u"\\mathaccent[x", hex, u"]", argument, stretchSuffix});
  // Without a mark there is nothing to put over the argument.
  if (code == 0) return std::u16string(argument);
  // MathJax: the mark after the argument, both in one group (a reader sees two atoms).
  if (mode == lcmMathJax) return JoinText({u"{", argument, u" \\unicode{x", hex, u"}}"});
  const std::u16string command = JoinText({u"\\accent", NumberToLetters(code)});
  if (preamble != nullptr)
    preamble->Add(JoinText({u"\\newcommand{", command, u"}[0]{\\Umathaccent\"7", AccentFamily(code, packages), u"\"", hex,
                            u"}"}));
  return Apply(command, argument);
}

std::u16string ClassicFallbackEntry(uint32_t code) { return JoinText({kFallbackPrefix, HexText(code, 6)}); }

uint32_t ClassicFallbackCharOf(std::u16string_view entry) { return EntryCodePoint(entry, kFallbackPrefix); }

uint32_t ClassicSymbolFontCharOf(std::u16string_view entry) { return EntryCodePoint(entry, kSymbolFontPrefix); }

bool IsClassicFontNote(std::u16string_view entry) {
  return ClassicFallbackCharOf(entry) != 0 || ClassicSymbolFontCharOf(entry) != 0;
}

std::u16string ClassicFallbackFontLines(const TMathStringList& packages, std::u16string_view lineBreak) {
  std::u16string range;
  for (const std::u16string& entry : packages) {
    const uint32_t code = ClassicFallbackCharOf(entry);
    if (code == 0) continue;
    if (!range.empty()) range += u',';
    range += JoinText({u"\"", HexText(code, 4)});
  }
  std::u16string s;
  if (!range.empty()) {
    auto select = [](std::u16string_view font, std::u16string_view codes) {
      return JoinText({u"\\setmathfont{", font, u"}[range={", codes, u"}]"});
    };
    s = JoinText({u"\\setmathfont{Latin Modern Math}", lineBreak, u"\\IfFontExistsTF{STIX Two Math}{",
                  select(u"STIX Two Math", range), u"}{", select(u"STIX Math", range), u"}", lineBreak});
    // The characters no STIX font has, from the last math font where it is installed.
    const TClassicSymbolFont* stix = ClassicSymbolFontOf(u"STIX Math");
    std::u16string last;
    for (const std::u16string& entry : packages) {
      const uint32_t code = ClassicFallbackCharOf(entry);
      if (code == 0 || (stix != nullptr && ClassicSymbolFontHas(*stix, code)) ||
          !ClassicSymbolFontHas(ClassicLastMathFont, code))
        continue;
      if (!last.empty()) last += u',';
      last += JoinText({u"\"", HexText(code, 4)});
    }
    if (!last.empty())
      s += JoinText({u"\\IfFontExistsTF{", ClassicLastMathFont.Family, u"}{", select(ClassicLastMathFont.Family, last),
                     u"}{}", lineBreak});
  }
  // The symbol fonts the characters written by their code need, each declared once, then the
  // math code of each character (at the document's start, after unicode-math's own).
  std::u16string codes;
  bool declared[kClassicSymbolFontCount] = {};
  for (const std::u16string& entry : packages) {
    const uint32_t code = ClassicSymbolFontCharOf(entry);
    const TClassicSymbolFont* font = code == 0 ? nullptr : ClassicSymbolFontFor(code);
    if (font == nullptr) continue;
    bool& done = declared[font - ClassicSymbolFonts];
    if (!done) {
      done = true;
      s += JoinText({u"\\newfontfamily\\", font->SymbolFont, u"{", font->Family, u"}[NFSSFamily=", font->SymbolFont,
                     u"]", lineBreak, u"\\DeclareSymbolFont{", font->SymbolFont, u"}{TU}{", font->SymbolFont,
                     u"}{m}{n}", lineBreak});
    }
    const std::u16string hex = HexText(code, 4);
    codes += JoinText({u"\\AtBeginDocument{\\Umathcode\"", hex, u"=\"", std::u16string(1, MathCodeClass(GetCharAtomClass(code))),
                       u"\\sym", font->SymbolFont, u"\"", hex, u"}", lineBreak});
  }
  return s + codes;
}

}  // namespace formulant
