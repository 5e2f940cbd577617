// Writers of the fenced atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/fenced/fenced.h"

#include <utility>
#include <vector>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/list/fence_spacing.h"
#include "atoms/list/math_list.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/ascii.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

using namespace std::string_literals;
using namespace std::string_view_literals;

// ---- export ----

namespace {

// The class letters of the native option text.
char16_t ClassLetter(TMathAtomClass AClass) {
  static constexpr char16_t kLetters[] = u"dpbrofcnis";
  const auto i = static_cast<size_t>(AClass);
  return i < 10 ? kLetters[i] : u'f';
}

// A delimiter of the native option text: its symbol, "." for none.
std::u16string NativeDelimiter(uint32_t ACode, TMathStringList& Packages) {
  if (ACode == 0) return u".";
  return SymbolToLatex(ACode, TLatexCompartibleMode::lcmNative, &Packages);
}

// Whether the text ends in a command name of letters ("\\langle"), which a letter after it
// would run into.
bool EndsWithCommandName(std::u16string_view AText) {
  size_t i = AText.size();
  while (i > 0 && StartsWithLatinLetter(AText.substr(i - 1, 1))) --i;
  if (i == AText.size()) return false;
  size_t slashes = 0;
  while (i > 0 && AText[i - 1] == u'\\') {
    --i;
    ++slashes;
  }
  return slashes % 2 == 1;
}

// Whether the nearest item before the atom in its row, spaces passed over, is spaced as an
// operator on its right.
bool FollowsAnOperator(const TMathAtom& AAtom) {
  const auto* row = dynamic_cast<const TMathAtomList*>(AAtom.GetOwner());
  if (row == nullptr) return false;
  for (int32_t i = row->IndexOf(&AAtom) - 1; i >= 0; --i) {
    const TMathAtom* item = row->Item(i);
    if (item == nullptr) return false;
    if (item->GetAtomClass(0) == TMathAtomClass::macSpace) continue;
    return SpacedEdgeClass(item->GetAtomClass(2)) == TMathAtomClass::macOp;
  }
  return false;
}

// The pieces of the native option text one after the other, a space between a command name
// and a letter.
std::u16string JoinOptionPieces(const std::vector<std::u16string>& APieces) {
  std::u16string s;
  for (const std::u16string& piece : APieces) {
    if (EndsWithCommandName(s) && StartsWithLatinLetter(piece)) s += u' ';
    s += piece;
  }
  return s;
}

// The code point as UTF-16; nothing for 0.
void AppendCodePoint(std::u16string& AText, uint32_t ACode) {
  if (ACode != 0) AppendUCS4Char(AText, ACode);
}

// The space, in mu, the layout puts between two items of a fenced atom (an item's edge, a
// separator), given their classes; an empty item stands for the space between two separators.
int32_t SeparatorSpaceMu(const TMathAtom* AItem, int ASide, TMathAtomClass ASeparator, TMathStyle AStyle) {
  const bool textOrDisplay = static_cast<int>(AStyle) < 4;
  if (AItem == nullptr) return CellBoundarySpaceMu(ASeparator, ASeparator, textOrDisplay);
  const TMathAtomClass edge = SpacedEdgeClass(AItem->GetAtomClass(ASide));
  return ASide == 2 ? CellBoundarySpaceMu(edge, ASeparator, textOrDisplay)
                    : CellBoundarySpaceMu(ASeparator, edge, textOrDisplay);
}

// Whether a fence is written with \left and \right.
bool WrittenAsLeftRight(TDelimiterSizeType ASize) {
  return ASize == TDelimiterSizeType::dstStretch || ASize == TDelimiterSizeType::dstMatch;
}

// Whether the text is one letter or digit in braces.
bool IsBracedLetterOrDigit(std::u16string_view AText) {
  return AText.size() == 3 && AText[0] == u'{' && AText[2] == u'}' &&
         ((AText[1] >= u'a' && AText[1] <= u'z') || (AText[1] >= u'A' && AText[1] <= u'Z') ||
          (AText[1] >= u'0' && AText[1] <= u'9'));
}

// An item of a fence. Between \left and \right, an item that is itself a fence written so,
// with nothing around it, stands without the group its writer puts around it: the pair is one
// construct there already, and a reader counts one level for it, not two. In a fence that is
// such an item itself (ANested), so does a letter or a digit, which a reader would otherwise
// take as a group one level below the innermost fence. Fences nested as deep as the readers
// take them are so read back. So does a matrix written as an environment, which is a level of
// its own. Anything else is one group.
std::u16string ItemToLatex(const TMathAtom& AItem, bool AInLeftRight, bool ANested,
                           TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                           TMathStringList& Packages) {
  std::u16string s = AtomToLatexGroup(&AItem, CompartibleMode, Defines, Packages);
  if (!AInLeftRight) return s;
  const auto* fence = dynamic_cast<const TMathFencedAtom*>(&AItem);
  if ((fence != nullptr && WrittenAsLeftRight(fence->DelimiterSize()) && s.starts_with(u"{\\left")) ||
      (dynamic_cast<const TMathMatrixAtom*>(&AItem) != nullptr && s.starts_with(u"{\\begin{")) ||
      (ANested && IsBracedLetterOrDigit(s)))
    StripOuterBraces(s);
  return s;
}

// The words our reader takes back a fence by, where MathML has none: the class its separators
// are spaced as ("fml-separatorclass") and its delimiters' size ("fml-fencesize": normal,
// stretch, match, a large size 1 to 4 or a length).
void AppendFenceWords(std::u16string& AOut, TMathAtomClass AClass, TDelimiterSizeType ASize, TOperatorSize ACustom,
                      const TTeXSize& ACustomEx, bool AClassToo, bool ASizeToo, TMathMLWriter& AWriter) {
  static constexpr std::u16string_view kClasses[] = {u"ord",   u"op",    u"bin",   u"rel",  u"open",
                                                     u"fence", u"close", u"punct", u"inner", u"space"};
  const auto cls = static_cast<size_t>(AClass);
  if (AClassToo && cls < std::size(kClasses)) {
    AOut += u" fml-separatorclass=\""sv;
    AOut += kClasses[cls];
    AOut += u'"';
  }
  if (!ASizeToo) return;
  AOut += u" fml-fencesize=\""sv;
  switch (ASize) {
    case TDelimiterSizeType::dstStretch: AOut += u"stretch"sv; break;
    case TDelimiterSizeType::dstMatch: AOut += u"match"sv; break;
    case TDelimiterSizeType::dstCustomSize:
      if (ACustom == TOperatorSize::osCustom)
        AOut += MathMLLengthText(TMathMLSize::FromTeXSize(ACustomEx, false, TMathConst::mcAxisHeight), AWriter);
      else
        AOut += static_cast<char16_t>(u'0' + static_cast<int>(ACustom));
      break;
    default: AOut += u"normal"sv; break;
  }
  AOut += u'"';
}

}  // namespace

std::u16string TMathFencedAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                            TMathStringList& Defines, TMathStringList& Packages) const {
  std::u16string s;
  if (CompartibleMode == TLatexCompartibleMode::lcmNative) {
    const std::u16string sizeText =
        FDelimiterSize == TDelimiterSizeType::dstCustomSize && FCustomSize == TOperatorSize::osCustom
            ? FCustomSizeEx.ToLatex()
            : std::u16string();
    s = DelimiterSizeTypeToLatex(FDelimiterSize, FCustomSize, sizeText);
    s += u"\\fenced"sv;
    // The options from their end: trailing defaults are left out.
    std::vector<std::u16string> pieces;
    if (!(FSeparators.size() == 1 && FSeparators[0] == kDefaultSeparator))
      for (uint32_t sep : FSeparators) pieces.push_back(NativeDelimiter(sep, Packages));
    if (FSeparatorClass != TMathAtomClass::macFence || !pieces.empty())
      pieces.insert(pieces.begin(), std::u16string(1, ClassLetter(FSeparatorClass)));
    if (FRightDelimiter != kDefaultRightDelimiter || !pieces.empty())
      pieces.insert(pieces.begin(), NativeDelimiter(FRightDelimiter, Packages));
    if (FLeftDelimiter != kDefaultLeftDelimiter || !pieces.empty())
      pieces.insert(pieces.begin(), NativeDelimiter(FLeftDelimiter, Packages));
    if (!pieces.empty()) s += u"[" + JoinOptionPieces(pieces) + u"]";
    for (const auto& item : FList)
      if (item) s += AtomToLatexGroup(item.get(), CompartibleMode, Defines, Packages);
    s += u" \\endfenced"sv;
  } else {
    // One delimiter or separator: the sizing command, then the character. A code point 0
    // writes no character: the null delimiter "." of a sizing command stands for it, and
    // at the normal size nothing does.
    auto delimiter = [&](uint32_t code, TDelimiterClass kind) {
      std::u16string cmd;
      switch (FDelimiterSize) {
        case TDelimiterSizeType::dstStretch:
        case TDelimiterSizeType::dstMatch: cmd = DelimiterClassToLatex(kind, code, CompartibleMode); break;
        case TDelimiterSizeType::dstCustomSize:
          cmd = BigDelimiterToLatex(FCustomSize, kind, code, CompartibleMode, {});
          break;
        default: break;
      }
      if (code == 0) return cmd;
      const std::u16string sym = SymbolToLatex(code, CompartibleMode, &Packages);
      // A letter, which no client takes as a delimiter, stands at the normal size as we draw
      // it: upright, spaced as an opening or closing atom.
      if (cmd.empty() && IsAsciiLetter(code) && kind != TDelimiterClass::dcMiddle)
        return (kind == TDelimiterClass::dcLeft ? u"\\mathopen{\\mathrm{"s : u"\\mathclose{\\mathrm{"s) + sym + u"}}";
      if (!cmd.empty() && StartsWithLatinLetter(sym)) cmd += u' ';
      return cmd + sym;
    };
    s = delimiter(FLeftDelimiter, TDelimiterClass::dcLeft) + u" ";
    const bool inLeftRight = WrittenAsLeftRight(FDelimiterSize);
    const auto* owner = dynamic_cast<const TMathFencedAtom*>(GetOwner());
    const bool nested = inLeftRight && owner != nullptr && WrittenAsLeftRight(owner->DelimiterSize());
    // Delimiters of the normal size: the items and separators stand as ordinary atoms, which
    // neither a client nor our reader spaces, with the spaces the layout puts between them as
    // kerns (an item that is no ordinary atom at its edge, a fraction or a relation, would be
    // spaced against the separator as a row spaces it).
    const bool normal = FDelimiterSize == TDelimiterSizeType::dstNormal;
    const TMathStyle style = GetStyle();
    // As a kern of a row is written, so that the text reads back as written.
    auto kern = [&](int32_t AMu) {
      if (!normal || AMu == 0) return;
      s += CompartibleMode == TLatexCompartibleMode::lcmClassic ? u"\\mkern "sv : u"\\kern "sv;
      AppendIntText(s, AMu);
      s += u"mu "sv;
    };
    // Edges that a row spaces from an ordinary atom beside them by nothing, as the clients do
    // (an opening or closing edge: a nested fence, which thus adds no level).
    auto ordinaryEdges = [](const TMathAtom& AItem) {
      auto spacedAsOrdinary = [](TMathAtomClass AClass) {
        return AClass == TMathAtomClass::macOrd || AClass == TMathAtomClass::macOpen || AClass == TMathAtomClass::macClose;
      };
      return spacedAsOrdinary(SpacedEdgeClass(AItem.GetAtomClass(1))) &&
             spacedAsOrdinary(SpacedEdgeClass(AItem.GetAtomClass(2)));
    };
    for (size_t i = 0; i < FList.size(); ++i) {
      const TMathAtom* item = FList[i].get();
      if (item) {
        std::u16string text = ItemToLatex(*item, inLeftRight, nested, CompartibleMode, Defines, Packages);
        if (normal && !ordinaryEdges(*item))
          text = u"\\mathord" + (text.starts_with(u'{') ? text : u"{" + text + u"}");
        s += text + u" ";
      }
      if (i + 1 < FList.size()) {
        kern(SeparatorSpaceMu(item, 2, FSeparatorClass, style));
        std::u16string separator = delimiter(GetSeparatorAt(static_cast<int32_t>(i)), TDelimiterClass::dcMiddle);
        // A bar is an ordinary atom already.
        if (normal && !separator.empty() && !IsVerticalBarChar(GetSeparatorAt(static_cast<int32_t>(i))))
          separator = u"\\mathord{" + separator + u"}";
        s += separator + u" ";
        kern(SeparatorSpaceMu(FList[i + 1].get(), 1, FSeparatorClass, style));
      } else if (FRightDelimiter != 0) {
        kern(item ? CellBoundarySpaceMu(SpacedEdgeClass(item->GetAtomClass(2)), TMathAtomClass::macClose,
                                        static_cast<int>(style) < 4)
                  : SeparatorSpaceMu(nullptr, 2, FSeparatorClass, style));
      }
    }
    s += delimiter(FRightDelimiter, TDelimiterClass::dcRight);
    // The delimiters and the items read back as a row of atoms: one group wherever the
    // fence stands.
    s = u"{" + s + u"}";
    // The group is an ordinary atom to the row, where the fence opens as an opening one: the
    // two are spaced alike from all but an operator before them ("\sin(a,b)" takes no space),
    // to which an empty opening atom first gives the fence's space.
    if (normal && GetAtomClass(1) == TMathAtomClass::macOpen && FollowsAnOperator(*this)) {
      s.insert(0, u"\\mathopen{}"sv);
      if (NeedGroupBraces) s = u"{" + s + u"}";
    }
    return s;
  }
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

bool TMathFencedAtom::PlaceLatexScripts(std::u16string& ABody, std::u16string_view AScripts,
                                        TLatexCompartibleMode AMode) const {
  if (AMode == TLatexCompartibleMode::lcmNative || FDelimiterSize != TDelimiterSizeType::dstNormal ||
      FRightDelimiter == 0 || !HavePostScripts() || !ABody.starts_with(u'{') || !ABody.ends_with(u'}'))
    return false;
  // The scripted fence is an ordinary atom to its row; its opening delimiter would be spaced
  // from an operator before it as an opening one, which an empty group before it is not.
  ABody = (FollowsAnOperator(*this) ? u"{}"s : u""s) + ABody.substr(1, ABody.size() - 2);
  ABody += AScripts;
  return true;
}

std::u16string TMathFencedAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  if (AWriter.Office()) {
    s = u"<mfenced open=\"" + EscapeXmlChar(FLeftDelimiter) + u"\" close=\"" + EscapeXmlChar(FRightDelimiter) +
        u"\" separators=\"";
    for (uint32_t sep : FSeparators) s += EscapeXmlChar(sep);
    s += u"\""sv;
    AppendFenceWords(s, FSeparatorClass, FDelimiterSize, FCustomSize, FCustomSizeEx,
                     FSeparatorClass != TMathAtomClass::macFence, FDelimiterSize != TDelimiterSizeType::dstStretch,
                     AWriter);
    if (AWithHref) s += GetMathMLHrefAttr();
    s += u">"sv;
    // An empty slot keeps its place among the items (the separators count them).
    for (const auto& item : FList)
      s += item ? AtomToMathMLGroup(item.get(), true, AWriter) : std::u16string(u"<mrow></mrow>");
    s += u"</mfenced>"sv;
    return s;
  }
  std::u16string size;
  switch (FDelimiterSize) {
    case TDelimiterSizeType::dstStretch: size = u" stretchy=\"true\" symmetric=\"true\""; break;
    case TDelimiterSizeType::dstMatch: size = u" stretchy=\"true\" symmetric=\"false\""; break;
    case TDelimiterSizeType::dstCustomSize: {
      const TMathMLSize length =
          FCustomSize == TOperatorSize::osCustom
              ? TMathMLSize::FromTeXSize(FCustomSizeEx, false, TMathConst::mcAxisHeight)
              : TMathMLSize::GetSize(GetOperatorSizeFactor(FCustomSize), TMathMLUnit::mmuEm,
                                     TMathValueType::mvtExact);
      const std::u16string l = MathMLLengthText(length, AWriter);
      size = u" stretchy=\"true\" minsize=\"" + l + u"\" maxsize=\"" + l + u"\"";
      break;
    }
    default: size = u" stretchy=\"false\""; break;
  }
  // A fence of several items is a row of its delimiters, items and separators to renderers,
  // which our reader reads back as a row but for the words that say it is a fence.
  s = u"<mrow"s;
  if (FList.size() > 1) AppendFenceWords(s, FSeparatorClass, FDelimiterSize, FCustomSize, FCustomSizeEx, true, true, AWriter);
  s += u"><mo fence=\"true\" form=\"prefix\"" + size + u">" + EscapeXmlChar(FLeftDelimiter) + u"</mo>";
  for (size_t i = 0; i < FList.size(); ++i) {
    s += AtomToMathMLGroup(FList[i].get(), false, AWriter);
    if (i + 1 >= FList.size()) continue;
    const uint32_t separator = GetSeparatorAt(static_cast<int32_t>(i));
    s += u"<mo separator=\"true\" form=\"infix\"" + size;
    // A bar that is no relation says its space, as the layout gives it: clients space a bar
    // between items as a relation.
    if (FSeparatorClass != TMathAtomClass::macRel && IsVerticalBarChar(separator)) {
      const TMathStyle style = GetStyle();
      s += u" lspace=\""sv;
      AppendMuAsMathMLEm(s, SeparatorSpaceMu(FList[i].get(), 2, FSeparatorClass, style));
      s += u"\" rspace=\""sv;
      AppendMuAsMathMLEm(s, SeparatorSpaceMu(FList[i + 1].get(), 1, FSeparatorClass, style));
      s += u'"';
    }
    s += u">" + EscapeXmlChar(separator) + u"</mo>";
  }
  s += u"<mo fence=\"true\" form=\"postfix\"" + size + u">" + EscapeXmlChar(FRightDelimiter) + u"</mo></mrow>";
  return s;
}

std::u16string TMathFencedAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                           std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                           bool AOmitWordRunProperties) const {
  // A side whose character is no delimiter (a letter, a digit) is written as a run beside a
  // structure that leaves the side empty: office suites read such a character as text and the
  // other side as a delimiter that nothing opens or closes.
  const auto outside = [](uint32_t c) { return c != 0 && !IsDelimiterChar(c); };
  const auto run = [&](uint32_t c) {
    std::u16string r = u"<m:r>";
    if (!AOmitWordRunProperties) r += GetWordRunProperties(AOMML, ARun, false, ADefaultFontname, AFontsizeDouble);
    std::u16string text;
    AppendCodePoint(text, c);
    return r + OMMLTextElement(text) + u"</m:r>";
  };
  const uint32_t left = outside(FLeftDelimiter) ? 0 : FLeftDelimiter;
  const uint32_t right = outside(FRightDelimiter) ? 0 : FRightDelimiter;
  std::u16string s = outside(FLeftDelimiter) ? run(FLeftDelimiter) : std::u16string();
  s += u"<m:d><m:dPr><m:begChr m:val=\"" + EscapeXmlChar(left) + u"\"/><m:sepChr m:val=\"" +
       EscapeXmlChar(Separator()) + u"\"/><m:endChr m:val=\"" + EscapeXmlChar(right) + u"\"/>";
  switch (FDelimiterSize) {
    case TDelimiterSizeType::dstStretch: s += u"<m:grow m:val=\"1\"/><m:shp m:val=\"centered\"/>"sv; break;
    case TDelimiterSizeType::dstMatch: s += u"<m:grow m:val=\"1\"/><m:shp m:val=\"match\"/>"sv; break;
    default: s += u"<m:grow m:val=\"0\"/>"sv; break;
  }
  if (!AOmitWordRunProperties) s += GetOMMLCtrlPr(AOMML, ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
  s += u"</m:dPr>"sv;
  for (const auto& item : FList) {
    s += u"<m:e>"sv;
    if (item) s += item->ToOMML(AOMML, true, false, ADefaultFontname, AFontsizeDouble);
    s += u"</m:e>"sv;
  }
  // The structure holds at least one argument.
  if (FList.empty()) s += u"<m:e></m:e>"sv;
  s += u"</m:d>"sv;
  if (outside(FRightDelimiter)) s += run(FRightDelimiter);
  return s;
}

std::u16string TMathFencedAtom::BaseToText() const {
  std::u16string s;
  AppendCodePoint(s, FLeftDelimiter);
  for (size_t i = 0; i < FList.size(); ++i) {
    if (FList[i]) s += FList[i]->ToText();
    if (i + 1 < FList.size()) {
      const uint32_t sep = GetSeparatorAt(static_cast<int32_t>(i));
      if (sep == 0)
        s += u' ';
      else
        AppendCodePoint(s, sep);
    }
  }
  AppendCodePoint(s, FRightDelimiter);
  return s;
}

}  // namespace formulant
