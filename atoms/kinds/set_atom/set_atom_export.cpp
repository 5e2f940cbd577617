// Writers of the set atom: "\overset", "\underset" and "\underoverset" in LaTeX, munder,
// mover and munderover in MathML, lower and upper limits in OMML.
#include <string_view>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/mathml_bare_scripts.h"
#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/list/math_list.h"
#include "foundations/text/ascii.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

namespace {

// A part over or under the base as its group. One written as nothing but a slot (an empty
// group, an alignment point the dialect has no text for) is an empty group in the braces: the
// reader takes empty braces beside a base as no part at all, and the room the part takes would
// be lost. A slot stays empty braces, which the reader takes as a slot.
std::u16string SetPartToLatex(const TMathAtom* APart, TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                              TMathStringList& Packages) {
  std::u16string s = AtomToLatexGroup(APart, CompartibleMode, Defines, Packages);
  const TMathAtom* item = APart;
  if (const auto* list = AsKind<TMathAtomList>(APart); list != nullptr && list->Count() == 1) item = list->Item(0);
  const bool slot = item == nullptr || item->IsPlaceholder();
  return s == u"{}" && !slot ? u"{{}}" : s;
}

// The length of the braced group AText starts with, its braces included; 0 where it starts
// with no group or the group does not close. Escaped braces do not count.
size_t BracedGroupLength(std::u16string_view AText) {
  if (AText.empty() || AText.front() != u'{') return 0;
  int32_t depth = 0;
  for (size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] == u'\\') {
      ++i;
    } else if (AText[i] == u'{') {
      ++depth;
    } else if (AText[i] == u'}' && --depth == 0) {
      return i + 1;
    }
  }
  return 0;
}

// Whether the group holds the command ACommand with two braced arguments and nothing else.
bool HoldsLoneTwoArgumentCommand(std::u16string_view AGroup, std::u16string_view ACommand) {
  if (!HasOuterBraces(AGroup)) return false;
  std::u16string_view text = AGroup.substr(1, AGroup.size() - 2);
  auto skipBlanks = [&text] {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  };
  skipBlanks();
  if (!text.starts_with(ACommand) || (text.size() > ACommand.size() && IsAsciiLetter(text[ACommand.size()])))
    return false;
  text.remove_prefix(ACommand.size());
  for (int argument = 0; argument < 2; ++argument) {
    skipBlanks();
    const size_t length = BracedGroupLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  skipBlanks();
  return text.empty();
}

// The base of a set with one part as its group. A base that is a set of the other side alone
// would read back as one set with both parts: it keeps a group of its own in the braces.
std::u16string OnePartSetBaseToLatex(const TMathAtom* ABase, bool AOver, TLatexCompartibleMode CompartibleMode,
                                     TMathStringList& Defines, TMathStringList& Packages) {
  std::u16string base = AtomToLatexGroup(ABase, CompartibleMode, Defines, Packages);
  if (HoldsLoneTwoArgumentCommand(base, AOver ? u"\\underset" : u"\\overset")) base = u"{" + base + u"}";
  return base;
}

}  // namespace

std::u16string TMathSetAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                         TMathStringList& Defines, TMathStringList& Packages) const {
  if (!FOver && !FUnder)
    return ArgumentInPlaceToLatex(*this, FBase.get(), NeedGroupBraces, CompartibleMode, Defines, Packages);
  std::u16string s;
  if (FOver && FUnder) {
    const std::u16string base = AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
    const std::u16string under = SetPartToLatex(FUnder.get(), CompartibleMode, Defines, Packages);
    const std::u16string over = SetPartToLatex(FOver.get(), CompartibleMode, Defines, Packages);
    if (CompartibleMode == TLatexCompartibleMode::lcmNative)
      s = u"\\underoverset" + under + over + base;
    else
      s = u"\\underset" + under + u"{\\overset" + over + base + u"}";
  } else if (FOver) {
    s = u"\\overset" + SetPartToLatex(FOver.get(), CompartibleMode, Defines, Packages) +
        OnePartSetBaseToLatex(FBase.get(), true, CompartibleMode, Defines, Packages);
  } else {
    s = u"\\underset" + SetPartToLatex(FUnder.get(), CompartibleMode, Defines, Packages) +
        OnePartSetBaseToLatex(FBase.get(), false, CompartibleMode, Defines, Packages);
  }
  return BracedIf(std::move(s), NeedGroupBraces);
}

namespace {

// Marks a part that is an operator element alone (and says nothing of accents) as no accent.
void MarkOperatorNoAccent(std::u16string& APart) {
  if (!APart.starts_with(u"<mo") || APart.size() < 4 || (APart[3] != u'>' && APart[3] != u' ')) return;
  const size_t tagEnd = APart.find(u'>');
  if (APart.substr(0, tagEnd).find(u" accent=") != std::u16string::npos) return;
  APart.insert(3, u" accent=\"false\"");
}

// Whether the base alone (a group of one item being that item) is one that takes the parts of
// an under or over element as its limits or scripts: a big operator or function name, a group
// of operator class, a bracket over or under. The element is then marked as a set's.
bool BaseTakesLimits(const TMathAtom* ABase) {
  while (const auto* list = AsKind<TMathAtomList>(ABase)) {
    if (list->Count() != 1 || list->HaveScripts()) return false;
    ABase = list->List().front().get();
  }
  if (ABase == nullptr) return false;
  if (IsFunctionClassTag(ABase->GetClassTag())) return true;
  if (const auto* special = AsKind<TMathSpecialClassAtom>(ABase)) return special->AtomClass() == TMathAtomClass::macOp;
  const auto* accent = AsKindOrDerived<TMathAccentAtom>(*ABase);
  return accent != nullptr && accent->IsHorzBracketAccent();
}

}  // namespace

std::u16string TMathSetAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string href = MathMLHrefAttrIf(*this, AWithHref);
  // Our reader takes the parts as a set's where the base would take them as its own.
  if ((FOver || FUnder) && BaseTakesLimits(FBase.get())) href.insert(0, u" fml-set=\"true\"");
  if (FOver || FUnder) AppendPartAlignsAttr(href, {this, FUnder.get(), FOver.get()});
  std::u16string base = AtomToMathMLGroup(FBase.get(), true, AWriter);
  // Office suites read the limits of an under or over element on such a base as a second limit
  // of its base on the same side, and mark it as an error: the base stands in a row.
  if (AWriter.Office() && (FOver || FUnder) &&
      (base.starts_with(u"<munder") || base.starts_with(u"<mover")))
    base = u"<mrow>" + base + u"</mrow>";
  std::u16string under = AtomToMathMLGroup(FUnder.get(), true, AWriter);
  std::u16string over = AtomToMathMLGroup(FOver.get(), true, AWriter);
  if (AWriter.Office()) {
    RowAroundBareScript(under, 0, AWriter);
    RowAroundBareScript(over, 0, AWriter);
    // Office suites drop a part the element marks as no accent: the mark goes on a part that is
    // an operator alone, so that it stays a part and is read back as one, never as an accent.
    MarkOperatorNoAccent(under);
    MarkOperatorNoAccent(over);
    if (FOver && FUnder) return u"<munderover" + href + u">" + base + under + over + u"</munderover>";
    if (FOver) return u"<mover" + href + u">" + base + over + u"</mover>";
    if (FUnder) return u"<munder" + href + u">" + base + under + u"</munder>";
  }
  if (FOver && FUnder)
    return u"<munderover accent=\"false\" accentunder=\"false\"" + href + u">" + base + under + over +
           u"</munderover>";
  if (FOver) return u"<mover accent=\"false\"" + href + u">" + base + over + u"</mover>";
  if (FUnder) return u"<munder accentunder=\"false\"" + href + u">" + base + under + u"</munder>";
  // Without parts the set is its base, and is not italic where its base is: the row says it is
  // a group of the base.
  if (const std::u16string_view attr = AtomClassAttrToMathML(GetAtomClass(0));
      !attr.empty() && FBase != nullptr && HoldsItalicUpright(*this, *FBase))
    return u"<mrow " + std::u16string(attr) + u" fml-group=\"true\"" + href + u">" + base + u"</mrow>";
  return u"<mrow" + href + u">" + base + u"</mrow>";
}

std::u16string TMathSetAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                        std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                        bool AOmitWordRunProperties) const {
  const std::u16string ctrl = AOmitWordRunProperties
                                  ? std::u16string()
                                  : GetOMMLCtrlPr(AOMML, ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
  auto part = [&](const TMathAtom* APart) {
    return APart ? APart->ToOMML(AOMML, true, false, ADefaultFontname, AFontsizeDouble) : std::u16string();
  };
  if (FOver && FUnder)
    return u"<m:limUpp><m:limUppPr>" + ctrl + u"</m:limUppPr><m:e><m:limLow><m:e>" + part(FBase.get()) +
           u"</m:e><m:lim>" + part(FUnder.get()) + u"</m:lim></m:limLow></m:e><m:lim>" + part(FOver.get()) +
           u"</m:lim></m:limUpp>";
  if (FOver)
    return u"<m:limUpp><m:limUppPr>" + ctrl + u"</m:limUppPr><m:e>" + part(FBase.get()) + u"</m:e><m:lim>" +
           part(FOver.get()) + u"</m:lim></m:limUpp>";
  if (FUnder)
    return u"<m:limLow><m:limLowPr>" + ctrl + u"</m:limLowPr><m:e>" + part(FBase.get()) + u"</m:e><m:lim>" +
           part(FUnder.get()) + u"</m:lim></m:limLow>";
  // Neither part: the base stands for itself (nothing without a base).
  return AtomToOwnOMML(FBase.get(), AOMML, ADefaultFontname, AFontsizeDouble, ATopAtom);
}

// ---- plain text ----

std::u16string TMathSetAtom::BaseToText() const {
  std::u16string text;
  for (const TMathAtom* part : {FOver.get(), FBase.get(), FUnder.get()})
    if (part) text += part->ToText();
  return text;
}

}  // namespace formulant
