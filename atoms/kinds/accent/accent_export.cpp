// Writers of the accent atom: LaTeX, MathML and OMML bodies, and the OMML form of a bracket
// whose scripts stand over and under it like limits.
#include "atoms/kinds/accent/accent.h"

#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/export_omml.h"
#include "atoms/core/omml_office_accents.h"
#include "atoms/kinds/function/function.h"
#include "atoms/list/math_list.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

using namespace std::string_view_literals;

std::u16string TMathAccentAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                            TMathStringList& Defines, TMathStringList& Packages) const {
  const std::u16string base = AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  std::u16string s = AccentToLatex(FAccent, FStretch, CompartibleMode, &Packages, &Defines, base);
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

namespace {

// Whether the atom is a named function alone, or a list that holds only one.
bool IsFunctionName(const TMathAtom* AAtom) {
  if (const auto* list = AsKind<TMathAtomList>(AAtom)) AAtom = list->Count() == 1 ? list->Item(0) : nullptr;
  return AsKind<TMathFuncOpAtom>(AAtom) != nullptr;
}

}  // namespace

std::u16string TMathAccentAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  const std::u16string href = MathMLHrefAttrIf(*this, AWithHref);
  if (const uint32_t limit = AWriter.Office() ? UnderMarkLimit() : 0; limit != 0 && IsFunctionName(FBase.get())) {
    // A mark under a function's name is its limit: the plain character under it.
    std::u16string s = u"<munder" + href + u">" + AtomToMathMLGroup(FBase.get(), true, AWriter);
    switch (FStretch) {
      case TMathStretchType::mstStretch: s += u"<mo stretchy=\"true\""sv; break;
      case TMathStretchType::mstNoStretch: s += u"<mo stretchy=\"false\""sv; break;
      default: s += u"<mo"sv; break;
    }
    // A character that stands for another mark below too is followed by the mark, for our
    // reader.
    if (SpacingToCombiningAccent(limit, false) != FAccent) {
      s += u" fml-mark=\""sv;
      s += EscapeXmlChar(FAccent);
      s += u"\""sv;
    }
    s += u'>';
    s += EscapeXmlChar(limit);
    s += u"</mo></munder>"sv;
    return s;
  }
  const bool under = IsUnderAccent();
  std::u16string s = under ? u"<munder" : u"<mover";
  // A bracket is no accent; office suites drop the part of an element marked so, and take the
  // bracket character for a bracket without the mark.
  if (!IsHorzBracketAccent())
    s += under ? u" accentunder=\"true\""sv : u" accent=\"true\""sv;
  else if (!AWriter.Office())
    s += under ? u" accentunder=\"false\""sv : u" accent=\"false\""sv;
  s += href + u">";
  s += AtomToMathMLGroup(FBase.get(), true, AWriter);
  switch (FStretch) {
    case TMathStretchType::mstStretch: s += u"<mo accent=\"true\" stretchy=\"true\""sv; break;
    case TMathStretchType::mstNoStretch: s += u"<mo accent=\"true\" stretchy=\"false\""sv; break;
    default: s += u"<mo accent=\"true\""sv; break;
  }
  // Of the hats and tildes, browsers stretch across a wide base only the combining circumflex
  // written as itself: a hat that may stretch keeps it in the classic flavour too.
  const bool stretchedHat = FAccent == 0x0302 && FStretch != TMathStretchType::mstNoStretch;
  const uint32_t written = AWriter.Office() || stretchedHat ? FAccent : CombiningToSpacingAccent(FAccent);
  // A character that reads back as another mark (the spacing macron is also the overline's) or
  // as no mark of its side is followed by the mark it stands for, for our reader.
  if (FAccent != 0 && !IsHorzBracketAccent()) {
    const uint32_t combining = SpacingToCombiningAccent(written, !under);
    const uint32_t back = combining != 0 ? combining : written;
    if (back != FAccent || !(under ? IsBelowCombiningMark(back) : IsAboveCombiningMark(back))) {
      s += u" fml-mark=\""sv;
      s += EscapeXmlChar(FAccent);
      s += u"\""sv;
    }
  }
  s += u">"sv;
  s += EscapeXmlChar(written);
  s += u"</mo>"sv;
  s += under ? u"</munder>"sv : u"</mover>"sv;
  return s;
}

FORMULANT_ATOM_OMML_WRITER_FROM_APPENDER(TMathAccentAtom)

void TMathAccentAtom::AppendBaseOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                     std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                     bool AOmitWordRunProperties) const {
  const bool bracket = IsHorzBracketAccent();
  // An accent office suites would draw otherwise (another character as an acute, a mark below
  // the base above it): a limit structure with the accent's character on its side of the base.
  if (!bracket && (IsUnderAccent() || !IsOfficeAccentChar(FAccent))) {
    const bool below = IsUnderAccent();
    // Over or under a function's name alone, the mark is a limit of the name inside the
    // function structure: office suites read a function structure inside a limit structure as
    // the name and its argument, and put the limit under or over the argument.
    const auto* list = AsKind<TMathAtomList>(FBase.get());
    const auto* function = AsKind<TMathFuncOpAtom>(list != nullptr && list->Count() == 1 ? list->Item(0) : FBase.get());
    if (function != nullptr && function->GetSubscript() == nullptr && function->GetSuperscript() == nullptr) {
      AOut += u"<m:func><m:funcPr>"sv;
      if (!AOmitWordRunProperties) AppendOMMLCtrlPr(AOut, AOMML, ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
      AOut += below ? u"</m:funcPr><m:fName><m:limLow><m:e>"sv : u"</m:funcPr><m:fName><m:limUpp><m:e>"sv;
      function->AppendNameRunOMML(AOut, AOMML, AOmitWordRunProperties, false, ADefaultFontname, AFontsizeDouble);
      AOut += u"</m:e><m:lim>"sv;
      AppendOMMLRunStart(AOut, AOMML, ARun, false, 0, false, AOmitWordRunProperties, false, ADefaultFontname,
                         AFontsizeDouble);
      AppendOMMLRunEnd(AOut, OMMLCodePointText(CombiningToSpacingAccent(FAccent)));
      AOut += below ? u"</m:lim></m:limLow></m:fName><m:e></m:e></m:func>"sv
                    : u"</m:lim></m:limUpp></m:fName><m:e></m:e></m:func>"sv;
      return;
    }
    AOut += below ? u"<m:limLow><m:limLowPr>"sv : u"<m:limUpp><m:limUppPr>"sv;
    if (!AOmitWordRunProperties) AppendOMMLCtrlPr(AOut, AOMML, ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
    AOut += below ? u"</m:limLowPr><m:e>"sv : u"</m:limUppPr><m:e>"sv;
    if (FBase) FBase->AppendOMML(AOut, AOMML, true, false, ADefaultFontname, AFontsizeDouble);
    AOut += u"</m:e><m:lim>"sv;
    AppendOMMLRunStart(AOut, AOMML, ARun, false, 0, false, AOmitWordRunProperties, false, ADefaultFontname,
                       AFontsizeDouble);
    AppendOMMLRunEnd(AOut, OMMLCodePointText(CombiningToSpacingAccent(FAccent)));
    AOut += below ? u"</m:lim></m:limLow>"sv : u"</m:lim></m:limUpp>"sv;
    return;
  }
  AOut += bracket ? u"<m:groupChr><m:groupChrPr><m:chr m:val=\""sv : u"<m:acc><m:accPr><m:chr m:val=\""sv;
  AppendXmlChar(AOut, FAccent);
  if (!bracket)
    AOut += u"\"/>"sv;
  else if (IsUnderAccent())
    AOut += u"\"/><m:pos m:val=\"bot\"/><m:vertJc m:val=\"top\"/>"sv;
  else
    AOut += u"\"/><m:pos m:val=\"top\"/><m:vertJc m:val=\"bot\"/>"sv;
  if (!AOmitWordRunProperties) AppendOMMLCtrlPr(AOut, AOMML, ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
  AOut += bracket ? u"</m:groupChrPr><m:e>"sv : u"</m:accPr><m:e>"sv;
  if (FBase) FBase->AppendOMML(AOut, AOMML, true, false, ADefaultFontname, AFontsizeDouble);
  AOut += bracket ? u"</m:e></m:groupChr>"sv : u"</m:e></m:acc>"sv;
}

void TMathAccentAtom::AppendOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                                 std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const {
  if (!IsHorzBracketAccent() || !HaveScripts()) {
    TMathBaseAtom::AppendOMML(AOut, AOMML, AInsideOMathArg, ATopAtom, ADefaultFontname, AFontsizeDouble);
    return;
  }

  const TMathFontName font = GetFontname(ADefaultFontname);
  const TOMMLRunProperties run = GetOMMLRunProperties();
  std::u16string argPr = GetOMMLArgPr(run);
  std::u16string ctrl = GetOMMLCtrlPr(AOMML, run, ATopAtom, font, AFontsizeDouble);
  const bool inside = AInsideOMathArg && !HasOwnHyperlink();
  // Inside an argument the argument properties open it and the control properties close it.
  std::u16string text, trail;
  if (inside) {
    text = std::exchange(argPr, {});
    trail = std::exchange(ctrl, {});
  }
  auto script = [&](const TMathAtom* s) { return s->ToOMML(AOMML, true, false, font, AFontsizeDouble); };
  const bool post = HavePostScripts();

  std::u16string core;
  if (HavePreScripts()) {
    core = u"<m:sPre>";
    core += OMMLPreScriptPart(u"sub", FPreSubscript ? script(FPreSubscript.get()) : std::u16string());
    core += OMMLPreScriptPart(u"sup", FPreSuperscript ? script(FPreSuperscript.get()) : std::u16string());
    core += u"<m:e>"sv;
    std::u16string preCtrl;
    if (!post) {
      core += std::exchange(argPr, {});
      preCtrl = std::exchange(ctrl, {});
    }
    core += BaseToOMML(AOMML, run, font, AFontsizeDouble, false, true) + preCtrl + u"</m:e></m:sPre>";
  } else {
    core = BaseToOMML(AOMML, run, font, AFontsizeDouble, ATopAtom, post);
  }

  if (FSuperscript && FSubscript) {
    text += u"<m:limUpp><m:limUppPr>" + ctrl + u"</m:limUppPr><m:e><m:limLow><m:e>" + argPr + core +
            u"</m:e><m:lim>" + script(FSubscript.get()) + u"</m:lim></m:limLow></m:e><m:lim>" +
            script(FSuperscript.get()) + u"</m:lim></m:limUpp>";
  } else if (FSuperscript) {
    text += u"<m:limUpp><m:limUppPr>" + ctrl + u"</m:limUppPr><m:e>" + argPr + core + u"</m:e><m:lim>" +
            script(FSuperscript.get()) + u"</m:lim></m:limUpp>";
  } else if (FSubscript) {
    text += u"<m:limLow><m:limLowPr>" + ctrl + u"</m:limLowPr><m:e>" + argPr + core + u"</m:e><m:lim>" +
            script(FSubscript.get()) + u"</m:lim></m:limLow>";
  } else {
    text += core;
  }
  text += trail;
  AppendOwned(AOut, WrapOMMLHyperlink(AOMML, std::move(text)));
}

}  // namespace formulant
