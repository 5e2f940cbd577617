// The token elements of the MathML reader (mi, mn, mo, mtext, ms, mspace, mglyph) and the
// atoms of single characters.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "atoms/core/atom_array.h"
#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/text/text.h"
#include "atoms/list/math_list.h"
#include "formats/mathml/mathml_atom_attributes.h"
#include "formats/mathml/mathml_attributes.h"
#include "formats/mathml/mathml_exception.h"
#include "formats/mathml/mathml_operators.h"
#include "formats/mathml/mathml_parser.h"
#include "formats/mathml/mathml_values.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/tables/math_tables.h"

namespace formulant {

using platform::XmlNode;

namespace {

// An operator our writer marked with its TeX class: the writer says movablelimits="true"
// for limits that follow the style and leaves it out for limits it fixed, so a missing
// attribute there means fixed limits, not the dictionary's.
bool WrittenByUs(const XmlNode& ANode) { return GetMathMLAttribute(ANode, u"fml-texclass").has_value(); }

TDelimiterClass DelimiterClassOf(TMathMLOperatorType AForm) {
  switch (AForm) {
    case TMathMLOperatorType::otPrefix: return TDelimiterClass::dcLeft;
    case TMathMLOperatorType::otPostfix: return TDelimiterClass::dcRight;
    case TMathMLOperatorType::otInfix: return TDelimiterClass::dcMiddle;
    case TMathMLOperatorType::otPostfixIgnore: break;
  }
  return TDelimiterClass::dcNotDefine;
}

TLineBreakType BreakTypeOf(const TMStyleProperties& AStyle) {
  if (!AStyle.SetLineBreakType) return TLineBreakType::lbtAuto;
  switch (AStyle.LineBreakType) {
    case TMathMLLineBreakType::mbtAuto: return TLineBreakType::lbtAuto;
    case TMathMLLineBreakType::mbtNewLine: return TLineBreakType::lbtNewLine;
    case TMathMLLineBreakType::mbtNoBreak: return TLineBreakType::lbtNoBreak;
    case TMathMLLineBreakType::mbtGoodBreak:
    case TMathMLLineBreakType::mbtBadBreak: return TLineBreakType::lbtSoftBreak;
  }
  return TLineBreakType::lbtAuto;
}

TLineBreakStyle BreakStyleOf(TMathMLLineBreakStyle AStyle) {
  switch (AStyle) {
    case TMathMLLineBreakStyle::mbsBefore: return TLineBreakStyle::lbsBefore;
    case TMathMLLineBreakStyle::mbsAfter: return TLineBreakStyle::lbsAfter;
    case TMathMLLineBreakStyle::mbsDuplicate: return TLineBreakStyle::lbsDuplicate;
    case TMathMLLineBreakStyle::mbsInfixStyle: break;
  }
  return TLineBreakStyle::lbsAuto;
}

TLineBreakStyle BreakStyleOf(const TMStyleProperties& AStyle) {
  if (!AStyle.SetLineBreakStyle) return TLineBreakStyle::lbsAuto;
  if (AStyle.LineBreakStyle == TMathMLLineBreakStyle::mbsInfixStyle)
    return AStyle.SetInfixLineBreakStyle ? BreakStyleOf(AStyle.InfixLineBreakStyle) : TLineBreakStyle::lbsAuto;
  return BreakStyleOf(AStyle.LineBreakStyle);
}

// An empty operator, or one without a character of its own: a space, or a line break.
std::unique_ptr<TMathAtom> BreakSpace(const TMStyleProperties& AStyle, bool AIndenting) {
  TMathSpaceType type = TMathSpaceType::mstCustom;
  if (AStyle.SetLineBreakType) {
    if (AStyle.LineBreakType == TMathMLLineBreakType::mbtNewLine) type = TMathSpaceType::mstBreak;
    if (AStyle.LineBreakType == TMathMLLineBreakType::mbtGoodBreak ||
        AStyle.LineBreakType == TMathMLLineBreakType::mbtBadBreak)
      type = TMathSpaceType::mstSoftBreak;
  }
  (void)AIndenting;
  return TMathSpaceAtom::CreateAtom(nullptr, type, 0, true);
}

// The alphabet of a number written in styled digits (bold, double-struck...): the variant
// that all its characters share, mvDefault for plain digits or a mixture.
TMathVariant StyledDigitsVariant(std::u16string_view AText) {
  std::optional<TMathVariant> shared;
  for (size_t i = 0; i < AText.size();) {
    size_t length = 0;
    const TMathVariant variant = GetMathCharVariant(GetUCS4Char(AText, i, length));
    if (shared && *shared != variant) return TMathVariant::mvDefault;
    shared = variant;
    i += length;
  }
  return shared.value_or(TMathVariant::mvDefault);
}

// One code of an fml-code attribute: a decimal number of a character a token can hold (from
// U+0001 to U+10FFFF, no surrogate); 0 for any other word.
uint32_t CharCodeOfWord(std::u16string_view AWord) {
  if (AWord.empty() || AWord.size() > 7) return 0;
  uint32_t code = 0;
  for (const char16_t c : AWord) {
    if (c < u'0' || c > u'9') return 0;
    code = code * 10 + static_cast<uint32_t>(c - u'0');
  }
  return code != 0 && IsScalarValue(code) ? code : 0;
}

// The characters our writer wrote as U+FFFD in a token's text, which XML cannot hold or a
// reader takes as white space (controls, U+FFFE, U+FFFF): the attribute fml-code gives the
// decimal code of every U+FFFD of the text in turn. A code that is no character, or a count
// other than the text's, is an invalid value.
void RestoreCodedChars(const XmlNode& ANode, std::u16string& AText) {
  const std::optional<std::u16string> value = GetMathMLAttribute(ANode, u"fml-code");
  if (!value) return;
  std::u16string restored;
  restored.reserve(AText.size());
  size_t word = 0;  // where the next code of the value starts
  for (const char16_t c : AText) {
    if (c != kReplacementChar) {
      restored += c;
      continue;
    }
    while (word < value->size() && (*value)[word] == u' ') ++word;
    const size_t end = std::min(value->find(u' ', word), value->size());
    const uint32_t code = CharCodeOfWord(std::u16string_view(*value).substr(word, end - word));
    if (code == 0) RaiseMathMLInvalidAttrValue(u"fml-code", *value);
    AppendUCS4Char(restored, code);
    word = end;
  }
  if (value->find_first_not_of(u' ', word) != std::u16string::npos) RaiseMathMLInvalidAttrValue(u"fml-code", *value);
  AText = std::move(restored);
}

// Whether a token's character is read as a space: a space or zero-width character, but for
// the controls (tab to carriage return), which reach a token's text only by fml-code (white
// space is collapsed before) and stand for the character atoms the LaTeX reader makes of them.
bool IsSpaceTokenChar(uint32_t ACode) { return ACode >= 0x20 && IsSpaceOrZeroWidthCode(ACode); }

// A token's text with white space collapsed and the characters fml-code gives restored.
std::u16string CodedTokenText(const XmlNode& ANode, std::optional<std::u16string> AText) {
  if (!AText) return {};
  std::u16string text = CollapseWhitespace(*AText);
  RestoreCodedChars(ANode, text);
  return text;
}

}  // namespace

std::u16string TMathMLParser::TokenText(const XmlNode& ANode) {
  for (const XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) throw EMathMLException(TMathErrorId::meMathMLChildrensInTokenTag);
  return CodedTokenText(ANode, ANode.SingleText());
}

void TMathMLParser::FinishToken(const XmlNode& ANode, TMStyleProperties& AStyle, TMathAtom* AAtom) {
  if (AAtom == nullptr) return;
  ApplyCommonAttributes(ANode, AAtom);
  ReadTokenStyleAttributes(ANode, AStyle);
  ApplyTokenStyle(AAtom, AStyle);
}

bool TMathMLParser::ReadGlyphToken(const XmlNode& ANode, std::unique_ptr<TMathAtom>& AAtom) {
  std::vector<const XmlNode*> elements = ElementChildren(ANode);
  if (elements.size() != 1 || !IsElement(*elements.front(), u"mglyph")) return false;
  std::optional<std::u16string> alt = GetMathMLAttribute(*elements.front(), u"alt");
  if (alt && !alt->empty())
    AAtom = TMathTextAtom::CreateAtom(nullptr, *alt, {}, TMathVariant::mvDefault);
  else
    AAtom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstCustom, 0, true);
  return true;
}

namespace {

constexpr uint32_t kSolidusOverlayMark = 0x0338;

// The character AComposed is the negation of, 0 when it is none.
uint32_t NegatedBase(uint32_t AComposed) {
  for (int i = 0; i < kMathNegatedCharCount; ++i)
    if (MathNegatedChars[i].Negated == AComposed) return MathNegatedChars[i].Base;
  return 0;
}

// What "\\not" stands for: a right overlap of the large solidus, laid over the item after it.
// ASlash: the slash laid over, the large solidus unless our writer named another.
std::unique_ptr<TMathAtom> SlashOverlay(uint32_t ASlash = 0x29F8) {
  auto overlay = TMathOverlapAtom::CreateAtom(nullptr, TOverlapType::otRight);
  overlay->AddBase(CreateAtomByChar(ASlash));
  return overlay;
}

// The slash our writer names on an operator it wrote as the character Unicode composes with
// the slash's mark: "overlay" for the large solidus, or the slash character; 0 for none.
uint32_t NamedSlash(const XmlNode& ANode) {
  const std::optional<std::u16string> slash = GetMathMLAttribute(ANode, u"fml-not");
  if (!slash) return 0;
  if (*slash == u"overlay") return 0x29F8;
  const std::vector<uint32_t> codes = TMathMLParser::CodePoints(*slash);
  return codes.size() == 1 && (codes[0] == u'/' || codes[0] == 0x2215 || codes[0] == 0x2044) ? codes[0] : 0;
}

// The U+0338 marks that end a token of one character and the marks ("a" and U+0338 is "\not a"):
// they are taken off ACodes and counted; none when the token holds more than that.
size_t TakeSlashMarks(std::vector<uint32_t>& ACodes) {
  size_t marks = 0;
  while (marks + 1 < ACodes.size() && ACodes[ACodes.size() - 1 - marks] == kSolidusOverlayMark) ++marks;
  if (marks == 0 || marks + 1 != ACodes.size() || ACodes[0] == kSolidusOverlayMark) return 0;
  ACodes.resize(1);
  return marks;
}

// AAtom with AMarks slashes of "\not" laid over it, as a row whose items the enclosing row
// takes (the reader unfolds a token read as a row); AAtom alone without marks.
std::unique_ptr<TMathAtom> WithNegations(std::unique_ptr<TMathAtom> AAtom, size_t AMarks) {
  if (AMarks == 0 || AAtom == nullptr) return AAtom;
  auto row = std::make_unique<TMathAtomList>(nullptr);
  for (size_t k = 0; k < AMarks; ++k) row->AddAtom(SlashOverlay());
  row->AddAtom(std::move(AAtom));
  return row;
}

// The name of a function our writer wrote (an identifier of operator class): a name of one
// character is still a name, drawn and spaced as one, not that character.
bool IsOurFunctionName(const XmlNode& ANode, size_t AMarks) {
  const std::optional<std::u16string> cls = GetMathMLAttribute(ANode, u"fml-texclass");
  return AMarks == 0 && cls && *cls == u"op";
}

}  // namespace

std::unique_ptr<TMathAtom> TMathMLParser::NegationOverlay() { return SlashOverlay(); }

std::unique_ptr<TMathAtom> TMathMLParser::ParseMi(const XmlNode& ANode, const TMStyleProperties& AInherited) {
  // A token holds no element: its copy of the style costs one frame, not one per level.
  TMStyleProperties AStyle = AInherited;
  std::unique_ptr<TMathAtom> atom;
  if (ReadGlyphToken(ANode, atom)) return atom;
  std::vector<uint32_t> codes = CodePoints(TokenText(ANode));
  if (codes.empty()) {
    // The empty slot our writer marks: hidden, or shown as the square.
    const std::optional<std::u16string> slot = GetMathMLAttribute(ANode, u"fml-slot");
    if (!slot || (*slot != u"hidden" && *slot != u"shown")) return nullptr;
    using enum TMathPlaceholderOption;
    atom = TMathPlaceholderAtom::CreateAtom(
        nullptr, *slot == u"hidden" ? TMathPlaceholderOptions{mpoHidden} : TMathPlaceholderOptions{mpoForceVisible});
    FinishToken(ANode, AStyle, atom.get());
    return atom;
  }
  // A letter with slashes laid over it; our classic flavour writes one drawn italic as its
  // italic character (MathML slants only a token of one character), read as the plain one.
  const size_t marks = TakeSlashMarks(codes);
  if (marks > 0 && GetMathCharVariant(codes[0]) == TMathVariant::mvItalic &&
      GetDefaultMathVariant(GetMathBaseChar(codes[0])) == TMathVariant::mvItalic)
    codes[0] = GetMathBaseChar(codes[0]);
  std::optional<std::u16string> variant = GetMathMLAttribute(ANode, u"mathvariant");
  if (codes.size() == 1 && codes[0] == 0x2B1A && variant && *variant == u"normal") {
    // The square our writer shows an empty slot with, which is shown as it.
    atom = TMathPlaceholderAtom::CreateAtom(nullptr, {TMathPlaceholderOption::mpoForceVisible});
  } else if ((codes.size() == 1 || (codes.size() == 2 && codes[1] == 0xFE00)) && !IsOurFunctionName(ANode, marks)) {
    if (IsSpaceTokenChar(codes[0]))
      atom = CreateSpaceAtomByChar(codes[0]);
    else
      atom = CreateAtomByChar(codes[0]);
  } else {
    atom = TMathFuncOpAtom::CreateWithName(nullptr, TokenText(ANode));
    // Our writer says movablelimits="true" of a name whose limits follow the style, and marks
    // one whose limits go over and under in every style.
    if (!WrittenByUs(ANode))
      atom->SetLimits(TMathLimitsPosition::mlpAfter);
    else if (GetMathMLAttribute(ANode, u"fml-limits") == std::optional<std::u16string>(u"over"))
      atom->SetLimits(TMathLimitsPosition::mlpOver);
    else if (GetMathMLAttribute(ANode, u"movablelimits") != std::optional<std::u16string>(u"true"))
      atom->SetLimits(TMathLimitsPosition::mlpAfter);
  }
  FinishToken(ANode, AStyle, atom.get());
  // "normal" on a letter that is upright anyway (a Greek capital) only keeps MathML from
  // slanting it: the letter keeps its own look. So does "italic" on a slashed letter drawn
  // italic anyway, which our office flavour writes (MathML slants only a lone character).
  if (auto* letter = dynamic_cast<TMathAlphaAtom*>(atom.get());
      letter != nullptr && letter->StoredVariant() == letter->GetDefVariant() &&
      (letter->GetDefVariant() == TMathVariant::mvNormal ||
       (marks > 0 && letter->GetDefVariant() == TMathVariant::mvItalic)))
    letter->SetVariant(TMathVariant::mvDefault);
  return WithNegations(std::move(atom), marks);
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMn(const XmlNode& ANode, const TMStyleProperties& AInherited) {
  // A token holds no element: its copy of the style costs one frame, not one per level.
  TMStyleProperties AStyle = AInherited;
  std::unique_ptr<TMathAtom> atom;
  if (ReadGlyphToken(ANode, atom)) return atom;
  std::u16string text = TokenText(ANode);
  if (text.empty()) return nullptr;
  // A digit with slashes laid over it.
  std::vector<uint32_t> codes = CodePoints(text);
  const size_t marks = TakeSlashMarks(codes);
  if (marks > 0) {
    text.clear();
    AppendUCS4Char(text, codes[0]);
  }
  const TMathVariant styled = StyledDigitsVariant(text);
  atom = TMathNumberAtom::CreateAtom(nullptr, styled == TMathVariant::mvDefault ? text : GetMathBaseText(text), styled);
  FinishToken(ANode, AStyle, atom.get());
  return WithNegations(std::move(atom), marks);
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMtext(const XmlNode& ANode, const TMStyleProperties& AInherited) {
  // A token holds no element: its copy of the style costs one frame, not one per level.
  TMStyleProperties AStyle = AInherited;
  std::unique_ptr<TMathAtom> atom;
  if (ReadGlyphToken(ANode, atom)) return atom;
  std::u16string text = TokenText(ANode);
  // One character with slashes laid over it, as our office flavour writes a slashed operator,
  // digit or symbol (office suites draw the mark across the character only in text): read as
  // the element of that character, the operator's with its class.
  // One character marked with an operator's class, as our office flavour writes an operator
  // that lacks an operand beside it (office suites read it as an error, but draw text): that
  // operator; a longer name marked as an operator: that named function.
  TMathAtomClass atomClass = TMathAtomClass::macOrd;
  bool vcenter = false;
  // An apostrophe is a prime only in an operator element: in text it is the character ("\\rq").
  if (std::vector<uint32_t> codes = CodePoints(text); TakeSlashMarks(codes) > 0) {
    TMathMLOperatorType form = TMathMLOperatorType::otInfix;
    TMathMLOperatorFlags flags;
    if (ReadTeXClassAttribute(ANode, atomClass, vcenter) ||
        (codes[0] != u'\'' && FindMathMLOperator(codes[0], form, flags))) {
      TMathAtomArray atoms;
      ParseMo(ANode, AStyle, atoms, TMathMLOperatorType::otInfix);
      auto row = std::make_unique<TMathAtomList>(nullptr);
      row->AddAtoms(std::move(atoms));
      return row;
    }
    const uint32_t base = GetMathBaseChar(codes[0]);
    return base >= u'0' && base <= u'9' ? ParseMn(ANode, AStyle) : ParseMi(ANode, AStyle);
  } else if (codes.size() == 1 && ReadTeXClassAttribute(ANode, atomClass, vcenter) && !vcenter) {
    TMathAtomArray atoms;
    ParseMo(ANode, AStyle, atoms, TMathMLOperatorType::otInfix);
    if (atoms.size() == 1) return std::move(atoms.front());
    auto row = std::make_unique<TMathAtomList>(nullptr);
    row->AddAtoms(std::move(atoms));
    return row;
  } else if (codes.size() > 1 && ReadTeXClassAttribute(ANode, atomClass, vcenter) && !vcenter &&
             atomClass == TMathAtomClass::macOp) {
    // A name marked as an operator, as our office flavour writes a named function that lacks
    // its operand ("lim" inside a decoration): that function.
    return ParseMi(ANode, AStyle);
  }
  if (text == u"\u00A0")
    atom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstNormal, 0, true);
  else if (text == u"\u2007")
    atom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstFigure, 0, true);
  else if (text == u"\u2008")
    atom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstPunct, 0, true);
  else
    atom = TMathTextAtom::CreateAtom(nullptr, text, {}, TMathVariant::mvDefault);
  FinishToken(ANode, AStyle, atom.get());
  return atom;
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMs(const XmlNode& ANode, const TMStyleProperties& AInherited) {
  // A token holds no element: its copy of the style costs one frame, not one per level.
  TMStyleProperties AStyle = AInherited;
  std::unique_ptr<TMathAtom> atom;
  if (ReadGlyphToken(ANode, atom)) return atom;
  std::u16string text = TokenText(ANode);
  ReadQuoteAttributes(ANode, AStyle);
  std::u16string quoted = AStyle.SetLQuote ? AStyle.LQuote : std::u16string(u"\"");
  quoted += text;
  quoted += AStyle.SetRQuote ? AStyle.RQuote : std::u16string(u"\"");
  atom = TMathTextAtom::CreateAtom(nullptr, quoted, {}, TMathVariant::mvDefault);
  FinishToken(ANode, AStyle, atom.get());
  return atom;
}

std::unique_ptr<TMathAtom> TMathMLParser::ParseMspace(const XmlNode& ANode, const TMStyleProperties& AInherited) {
  // A token holds no element: its copy of the style costs one frame, not one per level.
  TMStyleProperties AStyle = AInherited;
  for (const XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) throw EMathMLException(TMathErrorId::meMathMLChildrensInTokenTag);
  ReadSpaceAttributes(ANode, AStyle);
  std::unique_ptr<TMathAtom> atom;
  if (AStyle.SetLineBreakType && AStyle.LineBreakType != TMathMLLineBreakType::mbtAuto &&
      AStyle.LineBreakType != TMathMLLineBreakType::mbtNoBreak) {
    atom = BreakSpace(AStyle, false);
  } else {
    TTeXSize width = AStyle.SetWidth ? AStyle.Width : TTeXSize::Empty();
    TTeXSize height = AStyle.SetHeight ? AStyle.Height : TTeXSize::Empty();
    TTeXSize depth = AStyle.SetDepth ? AStyle.Depth : TTeXSize::Empty();
    // A named math space ("thinmathspace") is its whole mu already.
    const bool namedSpace = width.SizeType == TTexSizeType::sztDimension && width.Dimension == TSizeDimension::sdMu;
    double mu = namedSpace ? width.Value : width.Value * 18.0;
    if (!height.IsZero() || !depth.IsZero()) {
      // An invisible strut of the given box.
      auto strut = std::make_unique<TMathRuleAtom>(nullptr);
      strut->SetNormalRule(false);
      strut->SetVisible(false);
      strut->SetWidth(width);
      strut->SetHeight(height);
      strut->SetDepth(depth);
      // Our rules write their ink as the space's background: such a space is a visible rule,
      // a normal one when it says no depth.
      if (GetMathMLAttribute(ANode, u"mathbackground")) {
        strut->SetVisible(true);
        strut->SetNormalRule(!AStyle.SetDepth);
      }
      atom = std::move(strut);
    } else if (width.SizeType == TTexSizeType::sztDimension &&
               (width.Dimension == TSizeDimension::sdEm || namedSpace) && IsWholeMu(mu) &&
               std::fabs(mu) <= 1.0e6 &&
               !GetMathMLAttribute(ANode, u"fml-kern").has_value()) {
      // Whole mu, also as the em length to four decimals that the classic writer gives them
      // ("0.1667em") and as the named space the office flavour gives them: a space of that many
      // mu, as the space written (a kern of as many mu rounds otherwise at other sizes, and our
      // writers mark one).
      atom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstCustom, static_cast<int32_t>(std::round(mu)), true);
    } else {
      atom = TMathKernAtom::CreateAtom(nullptr, width);
    }
  }
  FinishToken(ANode, AStyle, atom.get());
  if (auto* rule = dynamic_cast<TMathRuleAtom*>(atom.get()); rule != nullptr && rule->Visible()) {
    // The background was the rule's colour.
    TColor ink = rule->Background();
    rule->SetParentBackground(true);
    // The default colour is written by name: the same name keeps the colour inherited.
    if (ColorToMathML(ink, false) != ColorToMathML(clDefault, false)) {
      rule->SetParentColor(false);
      rule->SetColor(ink);
    }
  }
  return atom;
}

void TMathMLParser::ParseMo(const XmlNode& ANode, const TMStyleProperties& AInherited, TMathAtomArray& AAtoms,
                            TMathMLOperatorType AForm) {
  // A token holds no element: its copy of the style costs one frame, not one per level.
  TMStyleProperties AStyle = AInherited;
  AAtoms.clear();
  std::unique_ptr<TMathAtom> glyph;
  if (ReadGlyphToken(ANode, glyph)) {
    FinishToken(ANode, AStyle, glyph.get());
    AAtoms.push_back(std::move(glyph));
    return;
  }
  std::u16string text = TokenText(ANode);
  ReadTokenStyleAttributes(ANode, AStyle);
  ReadOperatorAttributes(ANode, AStyle);
  if (text.empty()) {
    std::unique_ptr<TMathAtom> space = BreakSpace(AStyle, true);
    // An empty stretchy fence with its form given is a missing delimiter (\left. and the
    // like): the empty space stands on that side, as in the row form of mfenced.
    auto* custom = static_cast<TMathSpaceAtom*>(space.get());
    if (custom->SpaceType() == TMathSpaceType::mstCustom && AStyle.SetForm && AStyle.SetFence && AStyle.Fence &&
        AStyle.SetStretchy && AStyle.Stretchy)
      space->SetStretchDelimiter(DelimiterClassOf(AStyle.Form));
    FinishToken(ANode, AStyle, space.get());
    AAtoms.push_back(std::move(space));
    return;
  }
  std::vector<uint32_t> codes;
  if (uint32_t primes = MathMLPrimesChar(text); primes != 0)
    codes.push_back(primes);
  else
    codes = CodePoints(text);
  // A character with U+0338 COMBINING LONG SOLIDUS OVERLAY after it is negated ("=" and U+0338
  // are U+2260): the one character they compose into, else the character with the slash of
  // "\not" laid over it.
  // Each further mark negates it once more. Our writer marks an operator "\\not" negated with
  // fml-not: the slash is laid over the plain character, also where it wrote the composed one.
  std::vector<uint32_t> negated;  // for each character, the slashes laid over it
  const uint32_t slash = NamedSlash(ANode);
  const bool overlaid = slash != 0;
  std::vector<bool> decomposed;  // for each character, whether it was the composed one
  if (overlaid)
    for (size_t i = 0; i < codes.size(); ++i)
      if (const uint32_t plain = NegatedBase(codes[i]); plain != 0) {
        if (negated.empty()) negated.assign(codes.size(), 0);
        decomposed.resize(codes.size());
        codes[i] = plain;
        ++negated[i];
        decomposed[i] = true;
      }
  for (size_t i = 0; i + 1 < codes.size();) {
    if (codes[i + 1] != kSolidusOverlayMark || codes[i] == kSolidusOverlayMark) {
      ++i;
      continue;
    }
    if (negated.empty()) negated.assign(codes.size(), 0);
    if (const uint32_t composed = negated[i] == 0 && !overlaid ? NegatedChar(codes[i]) : 0; composed != 0)
      codes[i] = composed;
    else
      ++negated[i];
    codes.erase(codes.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    negated.erase(negated.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    if (i + 1 < decomposed.size()) decomposed.erase(decomposed.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
  TMathAtomClass atomClass = TMathAtomClass::macOrd;
  bool vcenter = false;
  const bool hasClass = ReadTeXClassAttribute(ANode, atomClass, vcenter) && !vcenter;
  bool first = true;
  for (size_t index = 0; index < codes.size(); ++index) {
    uint32_t code = codes[index];
    // The slash the composed character stood for lies next to it, the further marks' before.
    for (uint32_t k = negated.empty() ? 0 : negated[index]; k > 0; --k)
      AAtoms.push_back(k == 1 && index < decomposed.size() && decomposed[index] ? SlashOverlay(slash) : SlashOverlay());
    if ((code >= 0x2061 && code <= 0x2064) || code == 0xFE00) continue;
    MapMathMLOperatorChar(code);
    // Our office flavour writes a bar that stands alone as the divides sign, which office
    // suites draw as a bar; its class tells it from the relation.
    if (code == 0x2223 && hasClass && atomClass == TMathAtomClass::macFence) code = u'|';
    TMathMLOperatorType dictForm = TMathMLOperatorType::otInfix;
    TMathMLOperatorFlags flags;
    if (FindMathMLOperator(code, dictForm, flags)) {
      if (AForm == TMathMLOperatorType::otInfix && dictForm != TMathMLOperatorType::otInfix) AForm = dictForm;
    } else {
      flags = {};
    }
    TMathMLOperatorType form = AStyle.SetForm ? AStyle.Form : AForm;
    bool stretchy = AStyle.SetStretchy ? AStyle.Stretchy : flags.Contains(TMathMLOperatorFlag::mofStretchy);
    bool symmetric = AStyle.SetSymmetric ? AStyle.Symmetric : flags.Contains(TMathMLOperatorFlag::mofSymmetric);
    bool largeOp = AStyle.SetLargeOp ? AStyle.LargeOp : flags.Contains(TMathMLOperatorFlag::mofLargeOp);
    bool movable = AStyle.SetMoveableLimits ? AStyle.MoveableLimits
                                            : !WrittenByUs(ANode) && flags.Contains(TMathMLOperatorFlag::mofMovableLimits);
    bool accent = AStyle.SetAccent ? AStyle.Accent : flags.Contains(TMathMLOperatorFlag::mofAccent);

    std::unique_ptr<TMathAtom> atom;
    if (IsSpaceTokenChar(code)) {
      atom = CreateSpaceAtomByChar(code);
    } else if (hasClass && atomClass != TMathAtomClass::macOp && !AStyle.SetLargeOp &&
               GetCharAtomClass(code) == TMathAtomClass::macOp) {
      // A large operator's character our writer gave another class and no largeop
      // ("\\smallint"): the character of that class, at its own size.
      atom = CreateAtomByCharClass(code, atomClass);
    } else if (codes.size() == 1 && !hasClass && !AStyle.SetForm && AStyle.SetAccent && !AStyle.Accent &&
               AStyle.SetStretchy && AStyle.Stretchy && IsStretchArrowChar(code)) {
      // An extensible arrow with nothing over or under it, as our writer gives it: no accent,
      // stretched, of no form (a side of a pair says its form). First in its row it would be
      // taken for an opening delimiter.
      atom = TMathStretchStackAtom::CreateAtom(nullptr, code);
    } else if (GetCharAtomClass(code) == TMathAtomClass::macOp || largeOp) {
      auto bigOp = TMathBigOpAtom::CreateAtom(nullptr, code);
      bigOp->SetLimits(movable ? TMathLimitsPosition::mlpDefault : TMathLimitsPosition::mlpAfter);
      if (AStyle.SetStretchy)
        bigOp->SetStretch(AStyle.Stretchy ? TMathStretchType::mstStretch : TMathStretchType::mstNoStretch);
      atom = std::move(bigOp);
    } else {
      atom = CreateAtomByChar(code);
      if (atom != nullptr) {
        // Our writer gives the form of every delimiter that has a side; one of its operators
        // without a form is sized without a side.
        TDelimiterClass cls =
            !AStyle.SetForm && WrittenByUs(ANode) ? TDelimiterClass::dcNotDefine : DelimiterClassOf(form);
        // The dictionary's accents stretch across; our writer gives the form and stretch of a
        // side of a pair, which may be one of them (an arrow stretched as \right's side).
        const bool side = WrittenByUs(ANode) && AStyle.SetForm && AStyle.SetStretchy && !AStyle.SetAccent;
        if ((AStyle.SetForm || AForm != TMathMLOperatorType::otPostfixIgnore) && (!accent || side) && stretchy) {
          if (symmetric)
            atom->SetStretchDelimiter(cls);
          else
            atom->SetMatchDelimiter(cls);
        }
        // A size of one em is a size all the same: the character is stretched to it.
        const auto sizeOf = [](const TTeXSize& ASize) {
          const TOperatorSize size = ASize.DetectOperatorSize();
          return size == TOperatorSize::osNormal ? TOperatorSize::osCustom : size;
        };
        if (AStyle.SetMinSize)
          atom->SetCustomSizeDelimiter(sizeOf(AStyle.MinSize), AStyle.MinSize, cls);
        else if (AStyle.SetMaxSize && !AStyle.MaxInfty)
          atom->SetCustomSizeDelimiter(sizeOf(AStyle.MaxSize), AStyle.MaxSize, cls);
        if (first && (AStyle.SetLineBreakType || AStyle.SetLineBreakStyle))
          atom->SetBreakProp(BreakTypeOf(AStyle), BreakStyleOf(AStyle), 0);
      }
    }
    first = false;
    if (atom == nullptr) continue;  // a character without an atom of its own
    // The class our writer gave the operator comes back with it.
    if (hasClass)
      if (auto* op = dynamic_cast<TMathOperatorAtom*>(atom.get())) op->SetOperatorClass(atomClass);
    // A letter as an operator (one given as a delimiter) is drawn upright, as an operator's
    // text is; the symbols that are letters to us (the partial sign, nabla) keep their look.
    if (AsKind<TMathAlphaAtom>(atom.get()) != nullptr && code < 0x2000) atom->SetVariant(TMathVariant::mvNormal);
    ApplyCommonAttributes(ANode, atom.get());
    ApplyTokenStyle(atom.get(), AStyle);
    AAtoms.push_back(std::move(atom));
  }
}

bool TMathMLParser::ReadEmbellishedOperator(const XmlNode& ANode, const TMStyleProperties& AInherited,
                                            TMathMLOperatorProps& AProps, uint32_t& ACodePoint) {
  // A token holds no element: its copy of the style costs one frame, not one per level.
  TMStyleProperties AStyle = AInherited;
  if (!IsElement(ANode, u"mo")) return false;
  ReadTokenStyleAttributes(ANode, AStyle);
  ReadOperatorAttributes(ANode, AStyle);
  const std::u16string text = CodedTokenText(ANode, ANode.SingleText());
  std::vector<uint32_t> codes = CodePoints(text);
  if (codes.size() != 1) return false;
  ACodePoint = codes[0];
  TMathMLOperatorType form = TMathMLOperatorType::otInfix;
  TMathMLOperatorFlags flags;
  if (!FindMathMLOperator(ACodePoint, form, flags)) flags = {};
  AProps = TMathMLOperatorProps{};
  AProps.Fence = AStyle.SetFence ? AStyle.Fence : flags.Contains(TMathMLOperatorFlag::mofFence);
  AProps.Separator = AStyle.SetSeparator ? AStyle.Separator : flags.Contains(TMathMLOperatorFlag::mofSeparator);
  AProps.Symmetric = AStyle.SetSymmetric ? AStyle.Symmetric : flags.Contains(TMathMLOperatorFlag::mofSymmetric);
  AProps.LargeOp = AStyle.SetLargeOp ? AStyle.LargeOp : flags.Contains(TMathMLOperatorFlag::mofLargeOp);
  AProps.MovableLimits = AStyle.SetMoveableLimits
                             ? AStyle.MoveableLimits
                             : !WrittenByUs(ANode) && flags.Contains(TMathMLOperatorFlag::mofMovableLimits);
  AProps.Stretchy = AStyle.SetStretchy ? AStyle.Stretchy : flags.Contains(TMathMLOperatorFlag::mofStretchy);
  AProps.StretchyDefault = !AStyle.SetStretchy;
  AProps.Accent = AStyle.SetAccent ? AStyle.Accent : flags.Contains(TMathMLOperatorFlag::mofAccent);
  AProps.AccentDefault = !AStyle.SetAccent;
  return true;
}

}  // namespace formulant
