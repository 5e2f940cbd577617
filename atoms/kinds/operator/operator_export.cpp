// Writers of the operator atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/operator/operator.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/atom_export.h"
#include "atoms/core/export_omml.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/list/math_list.h"
#include "atoms/list/negated_relation.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

using namespace std::string_view_literals;

// ---- writers ----

namespace {

// The number of ASCII apostrophes a prime is written as (one to three), 0 for other characters.
size_t PrimeApostrophes(uint32_t ACode) { return ACode >= 0x2032 && ACode <= 0x2034 ? ACode - 0x2031 : 0; }

// The number of primes a prime character stands for (one to four), 0 for other characters.
size_t PrimeCount(uint32_t ACode) { return ACode == 0x2057 ? 4 : PrimeApostrophes(ACode); }

// A prime operator of the ordinary class, as a list holds it after a base.
bool IsPrimeItem(const TMathAtom& AAtom) {
  const auto* op = AsKind<TMathOperatorAtom>(&AAtom);
  return op != nullptr && op->OperatorClass() == TMathAtomClass::macOrd && PrimeCount(op->OpOperator()) > 0;
}

// The atom stands after another item of its list that is no prime, with nothing but primes
// between: LaTeX reads an apostrophe there as a prime raised onto that base, and the primes
// after it as the same chain. Primes that open their list (a superscript "\prime\prime") have
// no base: an apostrophe after "\prime" would be a superscript of it. Nor have primes a "\not"
// negates: its slash is laid over the first of them, which stands on the baseline. Nor have
// primes in the row after a closing delimiter: our reader, as TeX, takes an apostrophe there
// for a superscript of the delimiter (IsClosingDelimiter), so the row's primes keep their names.
bool FollowsABase(const TMathAtom& AAtom) {
  const TMathAtom* owner = AAtom.GetOwner();
  if (owner == nullptr || !owner->IsAtomList()) return false;
  const auto& list = static_cast<const TMathAtomList&>(*owner);
  int32_t at = list.IndexOf(&AAtom);
  while (at > 0 && IsPrimeItem(*list.Item(at - 1))) --at;
  return at > 0 && !NegatesRelation(*list.Item(at - 1), *list.Item(at)) && !IsClosingDelimiter(*list.Item(at - 1));
}

// A prime of more than one stroke stands in the atom's list after it, with nothing but single
// primes between.
bool MultiplePrimeFollows(const TMathAtom& AAtom) {
  const auto& list = static_cast<const TMathAtomList&>(*AAtom.GetOwner());
  for (int32_t at = list.IndexOf(&AAtom) + 1; at < list.Count() && IsPrimeItem(*list.Item(at)); ++at)
    if (PrimeCount(static_cast<const TMathOperatorAtom*>(list.Item(at))->OpOperator()) > 1) return true;
  return false;
}

// The double, triple and quadruple primes by the names our reader and unicode-math give them.
std::u16string_view MultiplePrimeCommand(uint32_t ACode) {
  switch (ACode) {
    case 0x2033: return u"\\dprime";
    case 0x2034: return u"\\trprime";
    case 0x2057: return u"\\qprime";
    default: return {};
  }
}

// MathJax has no such names: its text defines each as the apostrophes MathJax reads as one
// prime of as many strokes (our reader keeps its own meaning of the name).
constexpr std::u16string_view kMathJaxPrimeDefinitions[] = {
    u"\\newcommand{\\dprime}{''}", u"\\newcommand{\\trprime}{'''}", u"\\newcommand{\\qprime}{''''}"};

// Classic documents write a prime after a base as "\primesup{...}" around its apostrophe or
// name, which our reader reads as the prime itself. The definition gathers the primes written
// so one after another and gives them to LaTeX as that many apostrophes, which unicode-math
// sets as one superscript prime together with a superscript right after. (An apostrophe
// before a prime's name would not do: unicode-math's apostrophe takes no command after it
// into its superscript, and the name starts another superscript, a double one.)
constexpr std::u16string_view kClassicPrimeDefinitions[] = {
    u"\\newcommand{\\primesup}[1]{\\primesupcollect{#1}}",
    u"\\newcommand{\\primesupcollect}[1]{\\def\\primesupitems{#1}\\futurelet\\primesupnext\\primesuptest}",
    u"\\newcommand{\\primesuptest}{\\ifx\\primesupnext\\primesup\\expandafter\\primesupjoin\\else"
    u"\\expandafter\\primesupemit\\fi}",
    u"\\newcommand{\\primesupjoin}[2]{\\expandafter\\primesupcollect\\expandafter{\\primesupitems#2}}",
    u"\\newcommand{\\primesupemit}{\\begingroup\\def\\dprime{''}\\def\\trprime{'''}\\def\\qprime{''''}"
    u"\\expanded{\\endgroup\\primesupitems}}"};

// A prime after a base as the clients read it, one prime of as many strokes: in MathJax the
// apostrophe, or the name its text defines; in classic LaTeX "\primesup" around the name, or
// around the apostrophe that a prime of more strokes follows (else the apostrophe alone).
std::u16string ClientPrimeAfterBase(const TMathOperatorAtom& AAtom, TLatexCompartibleMode ACompartibleMode,
                                    TMathStringList& Defines) {
  const std::u16string_view command = MultiplePrimeCommand(AAtom.OpOperator());
  if (ACompartibleMode == TLatexCompartibleMode::lcmMathJax) {
    if (command.empty()) return u"'";
    for (std::u16string_view definition : kMathJaxPrimeDefinitions)
      if (definition.find(JoinText({command, u"}"})) != definition.npos) Defines.Add(definition);
    return std::u16string(command);
  }
  if (command.empty() && !MultiplePrimeFollows(AAtom)) return u"'";
  for (std::u16string_view definition : kClassicPrimeDefinitions) Defines.Add(definition);
  return JoinText({u"\\primesup{", command.empty() ? std::u16string_view(u"'") : command, u"}"});
}

// The clients' delimiters matched to their neighbours: their stretching ones with an empty
// opening atom before and an empty closing atom after, which space the pair as such.
constexpr std::u16string_view kMatchedDelimiterDefinitions[] = {u"\\newcommand{\\mleft}{\\mathopen{}\\left}",
                                                             u"\\newcommand{\\mright}[1]{\\right#1\\mathclose{}}"};

}  // namespace

bool IsClosingDelimiter(const TMathAtom& AAtom) {
  const TDelimiterClass side = AAtom.GetDelimiterClass();
  if (side != TDelimiterClass::dcNotDefine) return side == TDelimiterClass::dcRight;
  const auto* op = AsKind<TMathOperatorAtom>(&AAtom);
  return op != nullptr && op->OperatorClass() == TMathAtomClass::macClose;
}

size_t PrimeScriptApostrophes(const TMathAtom* AScript) {
  const auto* op = AsKind<TMathOperatorAtom>(AScript);
  if (op == nullptr || op->HaveScripts() || op->OperatorClass() != TMathAtomClass::macOrd ||
      op->GetDelimiterClass() != TDelimiterClass::dcNotDefine || op->DelimiterSize() != TDelimiterSizeType::dstNormal ||
      op->BreakType() != TLineBreakType::lbtAuto)
    return 0;
  const bool plainLook = op->ParentStyle() && op->ParentColor() && op->ParentHyperlinkColor() &&
                         op->ParentBackground() && op->ParentFontname() && op->DefaultSize() && op->ParentAlign() &&
                         op->GetLineColorAsTextColor() && op->GetProperties().Empty();
  return plainLook ? PrimeApostrophes(op->OpOperator()) : 0;
}

std::u16string TMathOperatorAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                              TMathStringList& Defines, TMathStringList& Packages) const {
  using M = TLatexCompartibleMode;
  const bool native = CompartibleMode == M::lcmNative;
  std::u16string prefix;
  if (native) prefix = LineBreakToLatex(FBreakType, FBreakStyle, FBreakAlignAt);
  const size_t breakEnd = prefix.size();
  // An atom of its class at its normal size, as the clients have no command for it.
  auto asClassAtom = [&] {
    std::u16string s = AtomClassToLatex(GetAtomClass(0)) + u"{" +
                       CharToLatex(FOperator, FOperatorClass, CompartibleMode, &Packages) + u"}";
    return NeedGroupBraces ? u"{" + s + u"}" : s;
  };
  // A character the clients take for no delimiter, stretched in the middle of a pair: we draw
  // it at its size as a relation, as the clients' null delimiter and the character would not.
  if (!native && FDelimiterClass == TDelimiterClass::dcMiddle && FDelimiterSize != TDelimiterSizeType::dstNormal &&
      !IsDelimiterChar(FOperator))
    return asClassAtom();
  switch (FDelimiterSize) {
    case TDelimiterSizeType::dstStretch:
      prefix += DelimiterClassToLatex(FDelimiterClass, FOperator, CompartibleMode);
      break;
    case TDelimiterSizeType::dstMatch:
      // Classic documents and MathJax's text define \mleft and \mright as the stretching
      // delimiters spaced as an opening and a closing atom outside (the package of that name
      // pairs them only with each other, where a row may close a \mleft with \right); a
      // middle is the clients' own.
      if (native || FDelimiterClass != TDelimiterClass::dcMiddle) {
        prefix += DelimiterClassToMLeftRight(FDelimiterClass);
        // Without a side it is the character alone, as we draw it.
        if (!native && FDelimiterClass != TDelimiterClass::dcNotDefine) {
          if (!IsDelimiterChar(FOperator)) prefix += u'.';
          for (std::u16string_view definition : kMatchedDelimiterDefinitions) Defines.Add(definition);
        }
      } else {
        prefix += DelimiterClassToLatex(FDelimiterClass, FOperator, CompartibleMode);
      }
      break;
    case TDelimiterSizeType::dstCustomSize: {
      const std::u16string sizeText = FCustomSize == TOperatorSize::osCustom ? FCustomSizeEx.ToLatex() : std::u16string();
      const std::u16string sized = BigDelimiterToLatex(FCustomSize, FDelimiterClass, FOperator, CompartibleMode, sizeText);
      // A delimiter of a length of its own has no command in the clients' LaTeX: it is written
      // at its normal size in the command of its class, which spaces it as we do (a middle one
      // as a relation).
      // So is a character the clients do not take as a delimiter, which we draw at its size
      // as an atom of that class (the clients' null delimiter before it would add its space).
      if (!native && ((sized.empty() && FCustomSize == TOperatorSize::osCustom &&
                       FDelimiterClass != TDelimiterClass::dcNotDefine) ||
                      !IsDelimiterChar(FOperator)))
        return asClassAtom();
      prefix += sized;
      break;
    }
    case TDelimiterSizeType::dstNormal:
      if (native) prefix += DelimiterClassToLatex(FDelimiterClass, FOperator, CompartibleMode);
      break;
  }
  // A prime after a base is written the way LaTeX reads it (the command \prime there would
  // stand large on the baseline); in braces or as a delimiter it keeps its name. Our reader
  // reads each apostrophe as one prime: natively the primes of more strokes keep their names,
  // and the clients' texts give them names our reader reads (ClientPrimeAfterBase).
  if (const size_t primes = PrimeCount(FOperator);
      primes > 0 && (primes == 1 || !native) && prefix.empty() && !NeedGroupBraces &&
      FOperatorClass == TMathAtomClass::macOrd && FollowsABase(*this))
    return native ? std::u16string(u"'") : ClientPrimeAfterBase(*this, CompartibleMode, Defines);
  std::u16string character = CharToLatex(FOperator, FOperatorClass, CompartibleMode, &Packages);
  // After a size or a side command a full stop is the null delimiter: the character is named.
  if (native && prefix.size() > breakEnd && character == u".") character = u"\\period";
  // A character the clients take for no delimiter, stretched as a side of a pair, follows the
  // clients' null delimiter as an atom of the side's class, spaced as we space it.
  if (!native && (FDelimiterSize == TDelimiterSizeType::dstStretch || FDelimiterSize == TDelimiterSizeType::dstMatch) &&
      (FDelimiterClass == TDelimiterClass::dcLeft || FDelimiterClass == TDelimiterClass::dcRight) &&
      !IsDelimiterChar(FOperator))
    character = AtomClassToLatex(GetAtomClass(0)) + u"{" + character + u"}";
  std::u16string s = prefix;
  if (!prefix.empty() && StartsWithLatinLetter(character)) s += u' ';
  s += character;
  // A \left or \right that is a part of its own (an argument or a cell, not an item of a row,
  // whose list pairs them) is paired with a null delimiter outside the native text: LaTeX and
  // MathJax refuse one alone.
  if (!native && FDelimiterSize != TDelimiterSizeType::dstNormal &&
      (GetOwner() == nullptr || !GetOwner()->IsAtomList())) {
    if (prefix.starts_with(u"\\left"))
      s += u" \\right.";
    else if (prefix.starts_with(u"\\mleft"))
      s += u" \\mright.";
    else if (prefix.starts_with(u"\\right"))
      s.insert(0, u"\\left. ");
    else if (prefix.starts_with(u"\\mright"))
      s.insert(0, u"\\mleft. ");
    // A \middle there stands in no pair: it is drawn at its own size, spaced as its class,
    // and so written (as a row's list writes its middles that no \left opened).
    else if (prefix.starts_with(u"\\middle"))
      s = AtomClassToLatex(GetAtomClass(0)) + u"{" + character + u"}";
  }
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

std::u16string TMathOperatorAtom::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  AppendBaseMathML(s, ANeedGroupInRow, AWriter, AWithHref);
  return s;
}

void TMathOperatorAtom::AppendBaseMathML(std::u16string& s, bool, TMathMLWriter& AWriter, bool AWithHref) const {
  // The fixed attributes are put together and appended at once; so are the character and the
  // closing tag.
  TShortText<160> text;
  text.Add(u"<mo"sv);
  if (const std::u16string_view atomClass = AtomClassAttrToMathML(FOperatorClass); !atomClass.empty()) {
    text.Add(u' ');
    text.Add(atomClass);
  }
  switch (FOperatorClass) {
    case TMathAtomClass::macOpen:
    case TMathAtomClass::macFence:
    case TMathAtomClass::macClose: text.Add(u" fence=\"true\""sv); break;
    case TMathAtomClass::macPunct: text.Add(u" separator=\"true\""sv); break;
    default: break;
  }
  switch (FDelimiterClass) {
    case TDelimiterClass::dcLeft: text.Add(u" form=\"prefix\""sv); break;
    case TDelimiterClass::dcMiddle: text.Add(u" form=\"infix\""sv); break;
    case TDelimiterClass::dcRight: text.Add(u" form=\"postfix\""sv); break;
    case TDelimiterClass::dcNotDefine: break;
  }
  switch (FDelimiterSize) {
    case TDelimiterSizeType::dstStretch: text.Add(u" stretchy=\"true\" symmetric=\"true\""sv); break;
    case TDelimiterSizeType::dstMatch: text.Add(u" stretchy=\"true\" symmetric=\"false\""sv); break;
    case TDelimiterSizeType::dstCustomSize: text.Add(u" stretchy=\"true\""sv); break;
    case TDelimiterSizeType::dstNormal: text.Add(u" stretchy=\"false\""sv); break;
  }
  if (FDelimiterSize == TDelimiterSizeType::dstCustomSize) {
    text.AppendTo(s);
    text.Clear();
    const TMathMLSize size =
        FCustomSize == TOperatorSize::osCustom
            ? TMathMLSize::FromTeXSize(FCustomSizeEx, false, TMathConst::mcAxisHeight)
            : TMathMLSize::GetSize(GetOperatorSizeFactor(FCustomSize), TMathMLUnit::mmuEm, TMathValueType::mvtExact);
    const std::u16string length = MathMLLengthText(size, AWriter);
    s += u" minsize=\""sv;
    s += length;
    s += u"\" maxsize=\""sv;
    s += length;
    s += u'"';
  }
  switch (FBreakType) {
    case TLineBreakType::lbtNoBreak: text.Add(u" linebreak=\"nobreak\""sv); break;
    case TLineBreakType::lbtNewLine: text.Add(u" linebreak=\"newline\""sv); break;
    case TLineBreakType::lbtSoftBreak: text.Add(u" linebreak=\"goodbreak\""sv); break;
    case TLineBreakType::lbtAuto: break;
  }
  switch (FBreakStyle) {
    case TLineBreakStyle::lbsBefore: text.Add(u" linebreakstyle=\"before\""sv); break;
    case TLineBreakStyle::lbsAfter: text.Add(u" linebreakstyle=\"after\""sv); break;
    case TLineBreakStyle::lbsDuplicate: text.Add(u" linebreakstyle=\"duplicate\""sv); break;
    case TLineBreakStyle::lbsAuto:
    case TLineBreakStyle::lbsNone: break;
  }
  text.AppendTo(s);
  text.Clear();
  if (!AWriter.Office()) TMathMLRowSpacing::AppendOf(s, AWriter, this);
  if (AWithHref) AppendMathMLHrefAttr(s, *this);
  text.Add(u'>');
  text.SetEnd(PutXmlChar(text.End(), FOperator));
  text.Add(u"</mo>"sv);
  text.AppendTo(s);
}

bool TMathOperatorAtom::GetOMMLBreak(int32_t& AAlignAt) const {
  AAlignAt = FBreakAlignAt;
  return FBreakType == TLineBreakType::lbtNewLine;
}

std::u16string TMathOperatorAtom::GetOMMLText() const { return OMMLCodePointText(FOperator); }

FORMULANT_ATOM_OMML_BASE_RUN_APPENDER(TMathOperatorAtom)

TOMMLDelimiter TMathOperatorAtom::GetOMMLDelimiter() const {
  if (HaveScripts()) return TOMMLDelimiter::odNone;
  if (FDelimiterClass != TDelimiterClass::dcNotDefine) return DelimiterClassToOMML(FDelimiterClass);
  switch (FOperatorClass) {
    case TMathAtomClass::macOpen: return TOMMLDelimiter::odOpen;
    case TMathAtomClass::macFence: return TOMMLDelimiter::odSeparator;
    case TMathAtomClass::macClose: return TOMMLDelimiter::odClose;
    default: return TOMMLDelimiter::odNone;
  }
}

std::u16string TMathOperatorAtom::BaseToText() const { return CodePointText(FOperator); }

}  // namespace formulant
