// Writers of the bar: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/bar/bar.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_export.h"
#include "atoms/core/atom_stream.h"

namespace formulant {

using namespace std::string_view_literals;

// ---- writers ----

std::u16string TMathBarAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                         TMathStringList& Defines, TMathStringList& Packages) const {
  std::u16string s = BarType() == TBarType::btOverbar ? u"\\overline" : u"\\underline";
  s += AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

std::u16string TMathBarAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  const std::u16string href = MathMLHrefAttrIf(*this, AWithHref);
  // A missing base is an empty row, so that the element keeps its two arguments.
  const std::u16string base = FBase ? AtomToMathMLGroup(FBase.get(), true, AWriter) : std::u16string(u"<mrow></mrow>");
  const bool over = BarType() == TBarType::btOverbar;
  // Office suites drop the part of an element marked as no accent: there the operator alone
  // says it is no accent.
  std::u16string s = AWriter.Office() ? (over ? u"<mover" : u"<munder")
                                      : (over ? u"<mover accent=\"false\"" : u"<munder accentunder=\"false\"");
  s += href;
  s += u'>';
  s += base;
  // The office flavour names the bar by the macron or the low line, which office suites take
  // for a bar. Browsers stretch neither: the classic flavour writes the combining low line,
  // which they stretch across the base, over it and under it alike, when it is marked stretchy.
  if (AWriter.Office())
    s += over ? u"<mo accent=\"false\">&#xAF;</mo>"sv : u"<mo accent=\"false\">&#x5F;</mo>"sv;
  else
    s += u"<mo accent=\"false\" stretchy=\"true\">&#x332;</mo>"sv;
  s += over ? u"</mover>"sv : u"</munder>"sv;
  return s;
}

std::u16string TMathBarAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                        std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                        bool AOmitWordRunProperties) const {
  const std::u16string ctrl = AOmitWordRunProperties
                                  ? std::u16string()
                                  : GetOMMLCtrlPr(AOMML, ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
  const std::u16string base =
      FBase ? FBase->ToOMML(AOMML, true, false, ADefaultFontname, AFontsizeDouble) : std::u16string();
  return u"<m:bar><m:barPr><m:pos m:val=\"" + std::u16string(BarType() == TBarType::btOverbar ? u"top" : u"bot") +
         u"\"/>" + ctrl + u"</m:barPr><m:e>" + base + u"</m:e></m:bar>";
}

}  // namespace formulant
