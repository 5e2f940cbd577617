// Writers of the bar: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/bar/bar.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_export.h"
#include "atoms/core/atom_stream.h"

namespace formulant {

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
  if (BarType() == TBarType::btOverbar)
    return u"<mover accent=\"false\"" + href + u">" + base + u"<mo accent=\"false\">&#xAF;</mo></mover>";
  return u"<munder accentunder=\"false\"" + href + u">" + base + u"<mo accent=\"false\">&#x5F;</mo></munder>";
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
