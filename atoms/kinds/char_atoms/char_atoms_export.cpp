// Writers of the character atoms (numbers, ordinary characters, letters): the LaTeX, MathML,
// OMML and text bodies, and the LaTeX helpers the other leaf kinds share.
#include "atoms/kinds/char_atoms/char_atoms.h"

#include <array>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/atom_export.h"
#include "atoms/core/export_omml.h"
#include "atoms/list/math_list.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/ascii.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

using namespace std::string_view_literals;

// ---- shared writer helpers ----

std::u16string LatexLiteralText(std::u16string_view AText, TLatexCompartibleMode AMode, TMathStringList& APackages) {
  std::u16string out;
  out.reserve(AText.size());
  for (size_t i = 0; i < AText.size();) {
    size_t length = 0;
    const uint32_t code = GetUCS4Char(AText, i, length);
    if (code < 0x20 || code == 0x7F || IsLatexSpecialChar(code)) {
      const std::u16string symbol = SymbolToLatex(code, AMode, &APackages);
      out += symbol;
      // A command name ends here, not in the letters that follow.
      if (symbol.size() > 1 && symbol.front() == u'\\' && IsAsciiLetter(symbol.back())) out += u' ';
    } else
      AppendUCS4Char(out, code);
    i += length;
  }
  return out;
}

std::u16string FinishLeafLatex(const TMathAtom& AAtom, std::u16string ABody, TLatexCompartibleMode AMode,
                               bool ANeedGroupBraces) {
  if (AMode == TLatexCompartibleMode::lcmNative) {
    if (const std::u16string prefix = AAtom.GetLatexDelimiterPrefix(StartsWithLatinLetter(ABody)); !prefix.empty())
      ABody.insert(0, prefix);
  }
  if (ANeedGroupBraces) ABody = u"{" + ABody + u"}";
  return ABody;
}

namespace {

// A variant command around an argument: the command, the argument in braces and, for the
// MathJax forms that open two groups, one more closing brace.
std::u16string WrapInVariantCommand(const std::u16string& ACommand, const std::u16string& AArgument, bool AExtraBrace) {
  std::u16string s = ACommand + u"{" + AArgument + u"}";
  if (AExtraBrace) s += u'}';
  return s;
}

// What the MathML writers ask of a character: whether it is in the symbol table, and whether
// it has an italic form (MathML slants such a letter when it stands alone). ASCII, most of
// what formulas hold, and the Latin and Greek letters up to U+03FF answer from a table made
// once from the same look-ups.
struct TCharTraits {
  bool Symbol;
  bool SlantedAlone;
};

TCharTraits LookUpCharTraits(uint32_t ACode) {
  return TCharTraits{IsSymbolChar(ACode), ApplyMathVariant(ACode, TMathVariant::mvItalic) != ACode};
}

// Beyond the table a formula uses a few characters again and again: the export keeps the
// last ones asked for, each in the slot its low bits pick.
[[gnu::noinline]] TCharTraits CharTraitsBeyondTable(uint32_t ACode, TMathMLWriter& AWriter) {
  TMathMLWriterCache::TKeptChar& slot = AWriter.Cache().KeptChar(ACode);
  if (slot.Code != ACode) {
    const TCharTraits traits = LookUpCharTraits(ACode);
    slot = {ACode, traits.Symbol, traits.SlantedAlone};
  }
  return TCharTraits{slot.Symbol, slot.SlantedAlone};
}

constexpr uint32_t kCharTraitsTableSize = 0x400;

TCharTraits CharTraitsOf(uint32_t ACode, TMathMLWriter& AWriter) {
  static const auto kTable = [] {
    std::array<TCharTraits, kCharTraitsTableSize> table{};
    for (uint32_t c = 0; c < table.size(); ++c) table[c] = LookUpCharTraits(c);
    return table;
  }();
  return ACode < kCharTraitsTableSize ? kTable[ACode] : CharTraitsBeyondTable(ACode, AWriter);
}

// The element of a character in MathML: an operator for the characters of the symbol table,
// an identifier for the rest.
std::u16string_view CharElementName(TCharTraits ATraits) { return ATraits.Symbol ? u"mo" : u"mi"; }

// ' mathvariant="..."' for a stored variant appended to AOut; nothing for mvDefault.
void AppendVariantAttr(std::u16string& AOut, TMathVariant AStored, bool AItalicDefault) {
  AppendMathVariantToMathML(AOut, AStored, AItalicDefault, u" ");
}

// How the classic flavour spells a letter in an mi element: the code point written, and the
// variant whose attribute goes with it (mvDefault: none).
struct TClassicLetter {
  uint32_t Code;
  TMathVariant Attr;
};

// A letter as the classic flavour spells it, for its effective variant. A lone letter that has
// an italic form is drawn italic by MathML itself, so an upright one says "normal"; any other
// alphabet is written as its styled code point where Unicode has one (what renderers draw; the
// attribute alone is widely ignored), else as the attribute. An italic letter that a formula
// draws upright unless told (a Greek capital) is spelt italic too: a plain one reads back as
// the letter of its own look.
TClassicLetter ClassicLetter(uint32_t ABase, TCharTraits ATraits, TMathVariant AVariant) {
  const bool slantedAlone = ATraits.SlantedAlone;
  if ((AVariant == TMathVariant::mvItalic && slantedAlone && GetDefaultMathVariant(ABase) == TMathVariant::mvItalic) ||
      AVariant == TMathVariant::mvNormal)
    return {ABase, AVariant == TMathVariant::mvNormal && slantedAlone ? AVariant : TMathVariant::mvDefault};
  if (const uint32_t styled = ApplyMathVariant(ABase, AVariant); styled != ABase) return {styled, TMathVariant::mvDefault};
  return {ABase, AVariant};
}

// The attribute of a letter in the office flavour, which writes its stored variant: a default
// variant the letter is drawn upright in (a capital Greek letter) is said, since MathML slants
// a lone letter that has an italic form; so is the upright bold one of a default bold.
TMathVariant OfficeLetterAttr(TMathVariant AStored, TMathVariant AEffective, TCharTraits ATraits) {
  if (AStored == TMathVariant::mvDefault)
    return AEffective == TMathVariant::mvNormal && ATraits.SlantedAlone ? AEffective : AStored;
  if (AStored == TMathVariant::mvDefaultBold && AEffective == TMathVariant::mvBold) return AEffective;
  return AStored;
}

// A character element: "<mi" or "<mo", the attribute, the link, the escaped character (a
// character a token's text cannot give back as U+FFFD, its code in fml-code).
// AUnspaced: no space on either side, for a symbol that stands as an ordinary character in an
// operator element (MathML would space it by its operator dictionary).
void AppendCharElement(std::u16string& AOut, std::u16string_view AElement, const TMathAtom& AAtom, uint32_t ACode,
                       TMathVariant AAttr, bool AItalicDefault, bool AWithHref, bool AUnspaced = false) {
  // The element's texts are put together and appended at once (element names are two letters).
  TShortText<16 + kXmlCharMaxLength> text;
  text.Add(u'<');
  text.Add(AElement);
  const bool coded = IsMathMLCodedChar(ACode);
  if (AAttr != TMathVariant::mvDefault || (AWithHref && AAtom.HasOwnHyperlink()) || AUnspaced || coded) {
    text.AppendTo(AOut);
    text.Clear();
    AppendVariantAttr(AOut, AAttr, AItalicDefault);
    if (AUnspaced) AOut += u" lspace=\"0em\" rspace=\"0em\""sv;
    if (AWithHref) AppendMathMLHrefAttr(AOut, AAtom);
    AppendMathMLCodeAttr(AOut, ACode);
  }
  text.Add(u'>');
  text.SetEnd(PutXmlChar(text.End(), MathMLTokenCodePoint(ACode)));
  text.Add(u"</"sv);
  text.Add(AElement);
  text.Add(u'>');
  text.AppendTo(AOut);
}

// Whether the classic flavour spells the digits of a number as styled code points of AEffective:
// when every digit has one in it (not for mvNormal).
bool StyledDigits(std::u16string_view ADigits, TMathVariant AEffective) {
  if (AEffective == TMathVariant::mvNormal || ADigits.empty()) return false;
  for (size_t i = 0; i < ADigits.size();) {
    size_t length = 0;
    const uint32_t code = GetUCS4Char(ADigits, i, length);
    if (ApplyMathVariant(code, AEffective) == code) return false;
    i += length;
  }
  return true;
}

// Whether a variant draws a letter in an alphabet of its own (bold, double-struck, script,
// fraktur, sans-serif, monospace): the ones that only slant or straighten it do not.
bool IsOwnAlphabet(TMathVariant AVariant) {
  return AVariant != TMathVariant::mvDefault && AVariant != TMathVariant::mvNormal &&
         AVariant != TMathVariant::mvItalic;
}

// The code point an office client is given for a letter of the effective variant AVariant:
// in an alphabet of its own, the styled code point the classic flavour writes, since office
// suites draw a plain letter italic whatever its attribute or run style says.
uint32_t OfficeLetterCode(uint32_t ABase, TMathVariant AVariant) {
  if (!IsOwnAlphabet(AVariant)) return ABase;
  const TCharTraits traits = LookUpCharTraits(ABase);
  return traits.Symbol ? ABase : ClassicLetter(ABase, traits, AVariant).Code;
}

// The digits an office client is given for a number of the effective variant AVariant: its
// styled code points where the classic flavour writes them.
bool OfficeStyledDigits(std::u16string_view ADigits, TMathVariant AVariant) {
  return IsOwnAlphabet(AVariant) && StyledDigits(ADigits, AVariant);
}

// The variant command of a character: the dialect's own, but for the bold of the default
// style in classic LaTeX, whose documents load unicode-math, which draws \boldsymbol as it
// finds it: the character's bold italic where it is drawn italic (the command of that variant,
// so that the text stays as it is once read back), its upright bold else (which unicode-math's
// \mathbf has not for Greek).
std::u16string VariantCommand(TMathVariant AStored, TMathVariant AEffective, TLatexCompartibleMode AMode,
                              std::u16string_view AToken, bool& AComplete, bool& AExtraBrace) {
  if (AMode == TLatexCompartibleMode::lcmClassic && AStored == TMathVariant::mvDefaultBold) {
    AComplete = false;
    AExtraBrace = false;
    return AEffective == TMathVariant::mvBoldItalic ? u"\\mathbfit" : u"\\symbfup";
  }
  return MathVariantToLatex(AStored, AMode, AToken, AComplete, AExtraBrace);
}

// The classic documents load unicode-math, whose \mathrm, \mathit, \mathbf, \mathsf and
// \mathtt set their argument in the text fonts, which have no Greek: a Greek letter of those
// looks is written in the command that takes it from the math font. Unicode has no sans-serif
// nor monospace Greek of normal weight, which a formula draws upright. Empty for any other
// letter or look.
std::u16string_view ClassicGreekVariantCommand(uint32_t ACode, TMathVariant AStored) {
  if (ACode < 0x0370 || ACode > 0x03FF) return {};
  switch (AStored) {
    case TMathVariant::mvNormal:
    case TMathVariant::mvSansSerif:
    case TMathVariant::mvMonospace: return u"\\symup";
    case TMathVariant::mvItalic: return u"\\symit";
    case TMathVariant::mvBold: return u"\\symbfup";
    default: return {};
  }
}

}  // namespace

// ---- number: writers ----

std::u16string TMathNumberAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                            TMathStringList&, TMathStringList& Packages) const {
  // Digits need no escaping; anything else a stream may hold is kept from breaking the text.
  const std::u16string digits = LatexLiteralText(FNumber, CompartibleMode, Packages);
  std::u16string body = digits;
  if (FVariant != TMathVariant::mvDefault) {
    bool complete = false, extraBrace = false;
    const std::u16string command = VariantCommand(FVariant, GetVariant(), CompartibleMode, u"mn", complete, extraBrace);
    if (!command.empty()) body = WrapInVariantCommand(command, digits, extraBrace);
  }
  return FinishLeafLatex(*this, std::move(body), CompartibleMode, NeedGroupBraces);
}

std::u16string TMathNumberAtom::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  AppendBaseMathML(s, ANeedGroupInRow, AWriter, AWithHref);
  return s;
}

void TMathNumberAtom::AppendBaseMathML(std::u16string& AOut, bool, TMathMLWriter& AWriter, bool AWithHref) const {
  // The classic flavour writes styled digits where Unicode has them all, else the attribute;
  // the office flavour writes them too, and keeps the attribute.
  const bool office = AWriter.Office();
  const TMathVariant effective = GetVariant();
  const bool styled = office ? OfficeStyledDigits(FNumber, effective) : StyledDigits(FNumber, effective);
  AOut += u"<mn"sv;
  if (!styled || office) AppendVariantAttr(AOut, FVariant, false);
  if (AWithHref) AppendMathMLHrefAttr(AOut, *this);
  AppendMathMLCodeAttr(AOut, std::u16string_view(FNumber));
  AOut += u'>';
  if (styled)
    AppendXmlCodedText(AOut, ApplyMathVariantToText(FNumber, effective));
  else
    AppendXmlCodedText(AOut, FNumber);
  AOut += u"</mn>"sv;
}

TOMMLRunProperties TMathNumberAtom::GetOMMLRunProperties() const {
  TOMMLRunProperties run = TMathAtom::GetOMMLRunProperties();
  SetOMMLVariant(run, FVariant, false);
  return run;
}

std::u16string TMathNumberAtom::GetOMMLText() const {
  if (FVariant == TMathVariant::mvDefault) return FNumber;
  const TMathVariant effective = GetVariant();
  return OfficeStyledDigits(FNumber, effective) ? ApplyMathVariantToText(FNumber, effective) : FNumber;
}

FORMULANT_ATOM_OMML_BASE_RUN_APPENDER(TMathNumberAtom)

std::u16string TMathNumberAtom::BaseToText() const { return WritableText(FNumber); }

// ---- ordinary symbol: writers ----

std::u16string TMathOrdinaryAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                              TMathStringList&, TMathStringList& Packages) const {
  return FinishLeafLatex(*this, CharToLatex(FValue, TMathAtomClass::macOrd, CompartibleMode, &Packages), CompartibleMode,
                         NeedGroupBraces);
}

std::u16string TMathOrdinaryAtom::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  AppendBaseMathML(s, ANeedGroupInRow, AWriter, AWithHref);
  return s;
}

void TMathOrdinaryAtom::AppendBaseMathML(std::u16string& AOut, bool, TMathMLWriter& AWriter, bool AWithHref) const {
  const TCharTraits traits = CharTraitsOf(FValue, AWriter);
  const std::u16string_view element = CharElementName(traits);
  // The symbol is drawn as it is: upright, also where MathML would slant a lone letter.
  TMathVariant attr = TMathVariant::mvDefault;
  if (!traits.Symbol) attr = ClassicLetter(FValue, traits, TMathVariant::mvNormal).Attr;
  AppendCharElement(AOut, element, *this, FValue, attr, true, AWithHref, traits.Symbol && !AWriter.Office());
}

std::u16string TMathOrdinaryAtom::GetOMMLText() const { return OMMLCodePointText(FValue); }

FORMULANT_ATOM_OMML_BASE_RUN_APPENDER(TMathOrdinaryAtom)

std::u16string TMathOrdinaryAtom::BaseToText() const { return CodePointText(FValue); }

// ---- letter: writers ----

std::u16string TMathAlphaAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                           TMathStringList&, TMathStringList& Packages) const {
  const std::u16string character = CharToLatex(FValue, TMathAtomClass::macOrd, CompartibleMode, &Packages);
  std::u16string body = character;
  const std::u16string_view greek = CompartibleMode == TLatexCompartibleMode::lcmClassic
                                        ? ClassicGreekVariantCommand(FValue, FVariant)
                                        : std::u16string_view();
  if (!greek.empty()) {
    body = WrapInVariantCommand(std::u16string(greek), character, false);
  } else if (FVariant != TMathVariant::mvDefault) {
    bool complete = false, extraBrace = false;
    const std::u16string command = VariantCommand(FVariant, GetVariant(), CompartibleMode, u"mi", complete, extraBrace);
    if (complete)
      body = WrapInVariantCommand(command, u"&#x" + HexText(WritableCodePoint(FValue), 4) + u";", extraBrace);
    else if (!command.empty())
      body = WrapInVariantCommand(command, character, extraBrace);
  }
  return FinishLeafLatex(*this, std::move(body), CompartibleMode, NeedGroupBraces);
}

std::u16string TMathAlphaAtom::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  AppendBaseMathML(s, ANeedGroupInRow, AWriter, AWithHref);
  return s;
}

void TMathAlphaAtom::AppendBaseMathML(std::u16string& AOut, bool, TMathMLWriter& AWriter, bool AWithHref) const {
  const TCharTraits traits = CharTraitsOf(FValue, AWriter);
  const std::u16string_view element = CharElementName(traits);
  if (traits.Symbol) {
    AppendCharElement(AOut, element, *this, FValue, FVariant, true, AWithHref, !AWriter.Office());
  } else if (AWriter.Office()) {
    const TMathVariant effective = GetVariant();
    const uint32_t code = IsOwnAlphabet(effective) ? ClassicLetter(FValue, traits, effective).Code : FValue;
    AppendCharElement(AOut, element, *this, code, OfficeLetterAttr(FVariant, effective, traits), true, AWithHref);
  } else {
    const TClassicLetter letter = ClassicLetter(FValue, traits, GetVariant());
    AppendCharElement(AOut, element, *this, letter.Code, letter.Attr, true, AWithHref);
  }
}

TOMMLRunProperties TMathAlphaAtom::GetOMMLRunProperties() const {
  TOMMLRunProperties run = TMathAtom::GetOMMLRunProperties();
  // The style the letter is drawn in: an upright capital Greek letter says so.
  SetOMMLVariant(run, GetVariant(), false);
  return run;
}

std::u16string TMathAlphaAtom::GetOMMLText() const {
  if (FVariant == TMathVariant::mvDefault) return OMMLCodePointText(FValue);
  return OMMLCodePointText(OfficeLetterCode(FValue, GetVariant()));
}

FORMULANT_ATOM_OMML_BASE_RUN_APPENDER(TMathAlphaAtom)

std::u16string TMathAlphaAtom::BaseToText() const { return CodePointText(FValue); }

}  // namespace formulant
