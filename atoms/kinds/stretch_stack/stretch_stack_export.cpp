// Writers of the stretch stack: the extensible-arrow commands of the three LaTeX dialects
// (with the definitions of arrows a dialect lacks, in classic LaTeX made of the font's
// horizontal variants), MathML under/over elements and OMML
// group characters.
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/mathml_bare_scripts.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

namespace {

// Classic LaTeX's stretching arrow of any character (its code in TeX's hexadecimal form, an
// optional under part and the over part), as the packages' arrows are made: the font's
// horizontal variant of the character as wide as the widest part and some padding, the
// parts as limits over and under it. The arrows the packages lack are defined with it.
constexpr std::u16string_view kClassicStretchArrow =
    u"\\newcommand{\\xstretcharrow}[1]{\\def\\xstretcharrowparts##1[##2]##3{\\mathrel{\\mathop{"
    u"\\setbox0=\\hbox{$\\scriptstyle\\mkern9mu##3\\mkern9mu$}\\setbox2=\\hbox{$\\scriptstyle\\mkern9mu##2\\mkern9mu$}"
    u"\\ifdim\\wd2>\\wd0 \\setbox0=\\box2\\fi\\Uhextensible width\\wd0 \\symoperators ##1 }\\limits"
    u"\\if\\relax\\detokenize{##3}\\relax\\else^{##3}\\fi\\if\\relax\\detokenize{##2}\\relax\\else_{##2}\\fi}}"
    u"\\csname @ifnextchar\\endcsname[{\\xstretcharrowparts{#1}}{\\xstretcharrowparts{#1}[]}}";

// The definition of the arrow command ACommand of the character AChar.
std::u16string ClassicStretchArrowDefinition(std::u16string_view ACommand, uint32_t AChar) {
  return u"\\newcommand{" + std::u16string(ACommand) + u"}{\\" + std::u16string(kClassicStretchArrowCommand) + u"{\"" +
         HexText(AChar, 4) + u"}}";
}

}  // namespace

std::u16string TMathStretchStackAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                                  TMathStringList& Defines, TMathStringList& Packages) const {
  // An empty part is a part all the same (the stack leaves its gap): "{}" would read as none.
  auto part = [&](const TMathAtom* APart) {
    std::u16string text = AtomToLatexGroup(APart, CompartibleMode, Defines, Packages);
    return APart != nullptr && text == u"{}" ? u"{{}}" : text;
  };
  const std::u16string under = part(FUnder.get());
  const std::u16string over = part(FOver.get());
  std::u16string s;
  const std::u16string_view name = CharToStretchArrowName(FStretchChar, CompartibleMode, &Packages);
  if (!name.empty()) {
    s = u"\\" + std::u16string(name);
  } else if (CompartibleMode == TLatexCompartibleMode::lcmClassic) {
    s = u"\\" + GetStretchArrowName(FStretchChar);
    Defines.Add(kClassicStretchArrow);
    Defines.Add(ClassicStretchArrowDefinition(s, FStretchChar));
  } else if (CompartibleMode == TLatexCompartibleMode::lcmMathJax) {
    s = u"\\" + GetStretchArrowName(FStretchChar);
    const std::u16string definition = u"\\Newextarrow{" + s + u"}{5,5}{0x" + HexText(FStretchChar, 4) + u"}";
    if (!Defines.Contains(definition)) Defines.Add(definition);
  } else {
    s = u"\\stretchstack[x" + HexText(FStretchChar, 4) + u"]" + under + over;
    return BracedIf(std::move(s), NeedGroupBraces);
  }
  if (FUnder) s += u"[" + under + u"]";
  s += over;
  return BracedIf(std::move(s), NeedGroupBraces);
}

std::u16string TMathStretchStackAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string href = MathMLHrefAttrIf(*this, AWithHref);
  if (FOver || FUnder) AppendPartAlignsAttr(href, {this, FUnder.get(), FOver.get()});
  const std::u16string op = u"<mo accent=\"false\" stretchy=\"true\">" + EscapeXmlChar(FStretchChar) + u"</mo>";
  std::u16string under = AtomToMathMLGroup(FUnder.get(), true, AWriter);
  std::u16string over = AtomToMathMLGroup(FOver.get(), true, AWriter);
  RowAroundBareScript(under, 0, AWriter);
  RowAroundBareScript(over, 0, AWriter);
  // Office suites drop the part of an element marked as no accent: the office flavour leaves
  // the mark out (the stretched arrow makes the element a stack all the same).
  const std::u16string_view overMark = AWriter.Office() ? u"" : u" accent=\"false\"";
  const std::u16string_view underMark = AWriter.Office() ? u"" : u" accentunder=\"false\"";
  if (FOver && FUnder)
    return u"<munderover" + std::u16string(overMark) + std::u16string(underMark) + href + u">" + op + under + over +
           u"</munderover>";
  if (FUnder) return u"<munder" + std::u16string(underMark) + href + u">" + op + under + u"</munder>";
  if (FOver) return u"<mover" + std::u16string(overMark) + href + u">" + op + over + u"</mover>";
  return op;
}

std::u16string TMathStretchStackAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                                 std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                                 bool ATopAtom, bool AOmitWordRunProperties) const {
  const std::u16string ctrl = AOmitWordRunProperties
                                  ? std::u16string()
                                  : GetOMMLCtrlPr(AOMML, ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
  const std::u16string c = EscapeXmlChar(FStretchChar);
  auto part = [&](const TMathAtom* APart) {
    return APart->ToOMML(AOMML, true, false, ADefaultFontname, AFontsizeDouble);
  };
  if (FOver && FUnder)
    return u"<m:limLow><m:limLowPr>" + ctrl + u"</m:limLowPr><m:e><m:groupChr><m:groupChrPr><m:chr m:val=\"" + c +
           u"\"/><m:pos m:val=\"bot\"/><m:vertJc m:val=\"bot\"/></m:groupChrPr><m:e>" + part(FOver.get()) +
           u"</m:e></m:groupChr></m:e><m:lim>" + part(FUnder.get()) + u"</m:lim></m:limLow>";
  if (FUnder)
    return u"<m:groupChr><m:groupChrPr><m:chr m:val=\"" + c + u"\"/><m:pos m:val=\"top\"/><m:vertJc m:val=\"top\"/>" +
           ctrl + u"</m:groupChrPr><m:e>" + part(FUnder.get()) + u"</m:e></m:groupChr>";
  if (FOver)
    return u"<m:groupChr><m:groupChrPr><m:chr m:val=\"" + c + u"\"/><m:pos m:val=\"bot\"/><m:vertJc m:val=\"bot\"/>" +
           ctrl + u"</m:groupChrPr><m:e>" + part(FOver.get()) + u"</m:e></m:groupChr>";
  return {};
}

// ---- plain text ----

std::u16string TMathStretchStackAtom::BaseToText() const {
  return (FOver ? FOver->ToText() : std::u16string()) + (FUnder ? FUnder->ToText() : std::u16string());
}

}  // namespace formulant
