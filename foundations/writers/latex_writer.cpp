// The LaTeX words of the enumerations.
#include "foundations/writers/latex_writer.h"

#include <iterator>

#include "foundations/writers/latex_vocabulary_table.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

namespace {

using enum TLatexCompartibleMode;

// Index of a dialect in the word lists; -1 outside the three.
int ModeIndex(TLatexCompartibleMode mode) {
  // The unsigned cast turns a negative value into a very large one, so the single comparison below
  // rejects values on both sides of the range.
  auto i = static_cast<unsigned>(mode);
  return i < 3 ? static_cast<int>(i) : -1;
}

// An enumeration value as an unsigned index. A negative value wraps to a huge one, which is why
// the callers test the upper bound alone.
template <typename E>
constexpr size_t Ord(E value) {
  return static_cast<size_t>(value);
}

// The word at the ordinal, or an empty one past the end of the list.
template <typename E, size_t N>
std::u16string WordOf(const std::u16string_view (&words)[N], E value) {
  // N is deduced from the array, so the bound follows the list when a word is added or removed.
  return Ord(value) < N ? std::u16string(words[Ord(value)]) : std::u16string();
}

// The empty first word lets callers treat that size as having no command. Both users of the list
// deal with osCustom before they look here.
constexpr std::u16string_view kBigSizes[] = {u"", u"\\big", u"\\Big", u"\\bigg", u"\\Bigg"};  // by TOperatorSize

}  // namespace

std::u16string MathStyleToLatex(TMathStyle style, TLatexCompartibleMode mode) {
  static constexpr std::u16string_view kStyles[] = {u"\\displaystyle", u"\\textstyle", u"\\scriptstyle",
                                                    u"\\scriptscriptstyle"};
  if (ModeIndex(mode) < 0 || Ord(style) >= 2 * std::size(kStyles)) return {};
  // Styles come in pairs that share a word, so the bound above is twice the list's length:
  // ordinals 4 and 5 both divide to 2, "\scriptstyle".
  std::u16string s(kStyles[Ord(style) / 2]);
  // Outside the native dialect the cramped half of the distinction is lost, and both styles of a
  // pair give the same text.
  if (IsCramped(style) && mode == lcmNative) s += u"\\cramped";
  return s;
}

std::u16string AtomAlignToLatex(TAtomAlign align) {
  static constexpr std::u16string_view kAligns[] = {u"\\aligndefault", u"\\alignleft", u"\\aligncenter",
                                                    u"\\alignright"};
  return WordOf(kAligns, align);
}

std::u16string MathSizeToLatex(TMathSize size, const TMathSizeEx& sizeEx, TLatexCompartibleMode mode) {
  int m = ModeIndex(mode);
  if (m < 0) return {};
  if (size == TMathSize::msCustom) {
    // The native dialect leaves before any conversion, so the size is written as given and not
    // rounded to a named one.
    if (mode == lcmNative) return JoinText({u"\\mathsize ", sizeEx.ToLatex()});
    // A length is found among the named sizes by its ems at the base size of 10 points (the
    // classic document's and the layout's own).
    TMathSizeEx ems = sizeEx;
    ems.NormalizeEx();
    // A length still in points after normalizing is restated in ems, so that 20 points become 2 em
    // before the named size is looked up.
    if (ems.Dimension == TSizeDimension::sdPoint) ems = TMathSizeEx::GetSizeEx(ems.Value / 10, TSizeDimension::sdEm);
    size = ems.ToMathSize();
  }
  // The test stands after the conversion so that it covers the size ToMathSize returned as well as
  // one passed in directly.
  if (Ord(size) >= kLatexMathSizeCount) return {};
  return std::u16string(LatexMathSizes[Ord(size)].Words[m]);
}

// The view returned points at a string literal and stays valid for the whole run. Each definition
// uses the word LatexMathSizes holds for the same size in that dialect, as "\small" for msFootnote
// in MathJax, so a change to one belongs in the other too.
std::u16string_view MathSizeDefinition(std::u16string_view command, TLatexCompartibleMode mode) {
  static constexpr struct {
    TLatexCompartibleMode Mode;
    std::u16string_view Command, Definition;
  } kDefinitions[] = {
      {lcmClassic, u"\\Tiny", u"\\newcommand{\\Tiny}{\\scriptsize}"},
      {lcmMathJax, u"\\footnotesize", u"\\newcommand{\\footnotesize}{\\small}"},
      {lcmMathJax, u"\\scriptscriptsize", u"\\newcommand{\\scriptscriptsize}{\\Tiny}"},
  };
  for (const auto& d : kDefinitions)
    if (d.Mode == mode && d.Command == command) return d.Definition;
  return {};
}

std::u16string SizeDimensionToLatex(TSizeDimension dimension) { return SizeDimensionText(dimension); }

// The empty word at index 5 is a place holder that keeps "\mathclose" at 6 and the words after it
// at their ordinals. A class beyond index 8 gets its empty string from WordOf.
std::u16string AtomClassToLatex(TMathAtomClass atomClass) {
  static constexpr std::u16string_view kClasses[] = {u"\\mathord",  u"\\mathop",    u"\\mathbin",
                                                     u"\\mathrel",  u"\\mathopen",  u"",
                                                     u"\\mathclose", u"\\mathpunct", u"\\mathinner"};
  return WordOf(kClasses, atomClass);
}

std::u16string MathVariantToLatex(TMathVariant variant, TLatexCompartibleMode mode, std::u16string_view text,
                                  bool& complete, bool& extraBrace) {
  // Both flags are cleared before the first return, so a caller may read them even when the result
  // is empty.
  complete = false;
  extraBrace = false;
  if (ModeIndex(mode) < 0 || Ord(variant) >= kLatexMathVariantCount) return {};
  const TLatexVariantCommand& row = LatexMathVariants[Ord(variant)];
  if (mode != lcmMathJax) return std::u16string(row.Command);
  // Here the text becomes part of the result, and the caller must not append it again: "x" in
  // mvSansSerifItalic gives \mmlToken{x}[mathvariant="sans-serif-italic"]. In the other forms the
  // text is ignored and the caller writes the argument.
  if (!row.MathJaxToken.empty()) {
    complete = true;
    std::u16string s = u"\\mmlToken{";
    s += text;
    s += u"}[mathvariant=\"";
    s += row.MathJaxToken;
    s += u"\"]";
    return s;
  }
  extraBrace = row.MathJaxNested;
  return std::u16string(row.MathJax);
}

// Needs no flags, because the Command column holds no word that opens a group or takes in the
// text.
std::u16string MathVariantToLatexPlain(TMathVariant variant) {
  if (Ord(variant) >= kLatexMathVariantCount) return {};
  return std::u16string(LatexMathVariants[Ord(variant)].Command);
}

std::u16string LineBreakToLatex(TLineBreakType type, TLineBreakStyle style, int32_t indent) {
  // By TLineBreakStyle: auto, before, after, duplicate, none.
  static constexpr std::u16string_view kAuto[] = {u"", u"\\autobreakbefore", u"\\autobreakafter",
                                                  u"\\autobreakdup", u""};
  static constexpr std::u16string_view kNewLine[] = {u"\\breakauto", u"\\breakbefore", u"\\breakafter",
                                                     u"\\breakdup", u""};
  static constexpr std::u16string_view kSoftBreak[] = {u"\\softbreakauto", u"\\softbreakbefore",
                                                       u"\\softbreakafter", u"\\softbreakdup", u""};
  std::u16string s;
  // There is no default case: a type outside the enumeration leaves the string empty. The style
  // has no influence on "\nobreak".
  switch (type) {
    case TLineBreakType::lbtAuto: s = WordOf(kAuto, style); break;
    case TLineBreakType::lbtNoBreak: s = u"\\nobreak"; break;
    case TLineBreakType::lbtNewLine: s = WordOf(kNewLine, style); break;
    case TLineBreakType::lbtSoftBreak: s = WordOf(kSoftBreak, style); break;
  }
  // The indent is an optional argument and makes sense only behind a command; without one the
  // brackets would be printed as text. With lbtNewLine, the "before" style and an indent of 2 the
  // result is "\breakbefore[2]".
  if (!s.empty() && indent > 0) {
    s += u'[';
    for (char c : std::to_string(indent)) s += static_cast<char16_t>(c);
    s += u']';
  }
  return s;
}

std::u16string DelimiterClassToLatex(TDelimiterClass delimiterClass, uint32_t code, TLatexCompartibleMode mode) {
  static constexpr std::u16string_view kCommands[] = {u"", u"\\left", u"\\middle", u"\\right"};
  if (ModeIndex(mode) < 0) return {};
  std::u16string s = WordOf(kCommands, delimiterClass);
  // The period is added only behind a command, since standing alone it would be an ordinary
  // character.
  if (!s.empty() && mode != lcmNative && !IsDelimiterChar(code)) s += u'.';
  return s;
}

std::u16string DelimiterClassToMLeftRight(TDelimiterClass delimiterClass) {
  static constexpr std::u16string_view kCommands[] = {u"", u"\\mleft", u"\\mmiddle", u"\\mright"};
  return WordOf(kCommands, delimiterClass);
}

// The parts are joined in a fixed order: size command, side letter, then the period or the size
// text. Size index 2 with class index 1 and a character that is no delimiter gives "\Bigl." in
// classic LaTeX.
std::u16string BigDelimiterToLatex(TOperatorSize size, TDelimiterClass delimiterClass, uint32_t code,
                                   TLatexCompartibleMode mode, std::u16string_view sizeText) {
  static constexpr std::u16string_view kSides[] = {u"", u"l", u"m", u"r"};
  if (ModeIndex(mode) < 0) return {};
  std::u16string s;
  if (size == TOperatorSize::osCustom) {
    if (mode == lcmNative) s = u"\\opsize";
  } else {
    s = WordOf(kBigSizes, size);
  }
  // A custom size outside the native dialect, or a size without a command, stops here; going on
  // would leave a stray side letter or period in the output.
  if (s.empty()) return s;
  s += WordOf(kSides, delimiterClass);
  if (mode != lcmNative) {
    if (!IsDelimiterChar(code)) s += u'.';
  } else if (size == TOperatorSize::osCustom && !sizeText.empty()) {
    s += u' ';
    s += sizeText;
  }
  return s;
}

std::u16string DelimiterSizeTypeToLatex(TDelimiterSizeType sizeType, TOperatorSize size, std::u16string_view sizeText) {
  switch (sizeType) {
    case TDelimiterSizeType::dstStretch: return u"\\stretchfenced";
    case TDelimiterSizeType::dstMatch: return u"\\matchfenced";
    case TDelimiterSizeType::dstCustomSize:
      // The custom size is taken out before the list lookup because its command is followed by the
      // size text. No side letter is added in either case, as the command sizes the fence as a
      // whole.
      if (size == TOperatorSize::osCustom) {
        std::u16string s = u"\\opsize";
        if (!sizeText.empty()) {
          s += u' ';
          s += sizeText;
        }
        return s;
      }
      return WordOf(kBigSizes, size);
    default: return {};
  }
}

std::u16string LimitsPositionToLatex(TMathLimitsPosition position) {
  static constexpr std::u16string_view kWords[] = {u"", u"\\nolimits", u"\\limits"};
  return WordOf(kWords, position);
}

std::u16string StretchTypeToLatex(TMathStretchType stretch) {
  static constexpr std::u16string_view kWords[] = {u"", u"\\stretch", u"\\nostretch"};
  return WordOf(kWords, stretch);
}

std::u16string FractionTypeToLatex(TFractionType fractionType, TLatexCompartibleMode mode, TMathStringList* packages) {
  int m = ModeIndex(mode);
  if (m < 0 || Ord(fractionType) >= kLatexFractionTypeCount) return {};
  std::u16string_view word = LatexFractionTypes[Ord(fractionType)].Words[m];
  // The package is requested only after the range checks, so a rejected dialect or type leaves the
  // list untouched.
  if (fractionType == TFractionType::ftSkewedFraction && mode == lcmClassic && packages != nullptr)
    packages->Add(u"xfrac");
  return std::u16string(word);
}

std::u16string MathOperatorToLatex(TMathOperator op, TLatexCompartibleMode mode) {
  // Classic and MathJax share one column, so the dialect's index is not used to pick a word; it
  // only rejects a value outside the three.
  if (ModeIndex(mode) < 0 || Ord(op) >= kLatexMathOperatorCount) return {};
  const TLatexOperatorCommand& row = LatexMathOperators[Ord(op)];
  return std::u16string(mode == lcmNative ? row.Native : row.Standard);
}

std::u16string MuSpaceToLatex(int32_t width, TLatexCompartibleMode mode) {
  if (ModeIndex(mode) < 0) return {};
  // Widths match exactly and are not rounded or composed: 6 gives an empty string, not two "\,".
  // As 18 mu make one em, "\enspace" is half an em and "\qquad" two. Outside the native dialect a
  // width of 0 looks to the caller just like a width without a name.
  switch (width) {
    case 0: return mode == lcmNative ? u"\\." : u"";
    case 3: return u"\\,";
    case 4: return u"\\:";
    case 5: return u"\\;";
    case 9: return u"\\enspace";
    case 18: return u"\\quad";
    case 36: return u"\\qquad";
    case -3: return u"\\!";
    case -4: return u"\\negmedspace";
    case -5: return u"\\negthickspace";
    default: return {};
  }
}

std::u16string PhantomTypesToLatex(TPhantomTypes types, TLatexCompartibleMode mode, bool& extraBrace) {
  // By the set's bits: 1 width, 2 height, 4 depth.
  struct TPhantomWords {
    std::u16string_view Native;
    std::u16string_view Standard;  // with one more group to close when it ends in "\smash..."
  };
  static constexpr TPhantomWords kWords[] = {
      {u"\\phantom", u"\\phantom"},                    // []
      {u"\\vphantom", u"\\vphantom"},                  // [width]
      {u"\\htphantom", u"\\phantom{\\smash[t]"},       // [height]
      {u"\\vhtphantom", u"\\vphantom{\\smash[t]"},     // [width, height]
      {u"\\dpphantom", u"\\phantom{\\smash[b]"},       // [depth]
      {u"\\vdpphantom", u"\\vphantom{\\smash[b]"},     // [width, depth]
      {u"\\hphantom", u"\\hphantom"},                  // [height, depth]
      {u"\\vhphantom", u"\\vphantom{\\smash"},         // [width, height, depth]
  };
  extraBrace = false;
  if (ModeIndex(mode) < 0) return {};
  // The mask keeps the index within the eight rows whatever other bits are set. Width and depth, 1
  // + 4, select row 5: "\vdpphantom" natively, "\vphantom{\smash[b]" elsewhere.
  const TPhantomWords& row = kWords[types.Bits() & 7];
  if (mode == lcmNative) return std::u16string(row.Native);
  // The two words of a row differ exactly where the standard one opens a second group, so the
  // comparison stands in for a flag. A row whose words differ without nesting would make the
  // caller close a brace that was never opened.
  extraBrace = row.Standard != row.Native;
  return std::u16string(row.Standard);
}

std::u16string OverlapTypeToLatex(TOverlapType overlap, TLatexCompartibleMode mode) {
  static constexpr std::u16string_view kMath[] = {u"\\mathrlap", u"\\mathclap", u"\\mathllap"};
  // MathJax reads the argument of \rlap and \llap as math but that of \clap as text.
  static constexpr std::u16string_view kMathJax[] = {u"\\rlap", u"\\mathclap", u"\\llap"};
  if (ModeIndex(mode) < 0) return {};
  // Both lists must keep the same order, as the ordinal indexes whichever one the dialect selects.
  return mode == lcmMathJax ? WordOf(kMathJax, overlap) : WordOf(kMath, overlap);
}

std::u16string ShiftTypeToLatex(TShiftType shift) {
  static constexpr std::u16string_view kWords[] = {u"\\raise", u"\\lower"};
  return WordOf(kWords, shift);
}

std::u16string MoveTypeToLatex(TMoveType move, TLatexCompartibleMode mode) {
  static constexpr std::u16string_view kWords[] = {u"\\moveright", u"\\moveleft", u"\\moveup", u"\\movedown"};
  // Switching on the dialect itself makes ModeIndex unnecessary: classic LaTeX and values outside
  // the enumeration both end in the default case with an empty string.
  switch (mode) {
    case lcmNative: return WordOf(kWords, move);
    case lcmMathJax: return move == TMoveType::mtRight || move == TMoveType::mtLeft ? WordOf(kWords, move) : u"";
    default: return {};
  }
}

}  // namespace formulant
