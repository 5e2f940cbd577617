// Writers of the rule atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/rule/rule.h"

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/units/mathml_size.h"

namespace formulant {

std::u16string TMathRuleAtom::GetOMMLText() const { return FWidth.Value > 0 ? u" " : u""; }

std::u16string TMathRuleAtom::BaseToText() const { return GetOMMLText(); }

// ---- writers ----

std::u16string TMathRuleAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                          TMathStringList& Defines, TMathStringList&) const {
  auto converted = [CompartibleMode](TTeXSize ASize) {
    ASize.ConvertTo(CompartibleMode);
    return ASize.ToLatex();
  };
  const std::u16string width = u"{" + converted(FWidth) + u"}";
  const std::u16string height = u"{" + converted(FHeight) + u"}";
  std::u16string s;
  if (FNormalRule) {
    s = u"\\rule";
    if (!FRaiseH.IsZero()) s += u"[" + converted(FRaiseH) + u"]";
    s += width + height;
  } else {
    if (CompartibleMode == TLatexCompartibleMode::lcmClassic)
      Defines.Add(FVisible ? u"\\newcommand{\\Rule}[3]{\\vrule width #1 height #2 depth #3\\relax}"
                           : u"\\newcommand{\\Space}[3]{\\hspace*{#1}\\vrule width 0pt height #2 depth #3\\relax}");
    s = (FVisible ? u"\\Rule" : u"\\Space") + width + height + u"{" + converted(FDepth) + u"}";
  }
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

std::u16string TMathRuleAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  auto length = [&AWriter](const TTeXSize& ASize) {
    return MathMLLengthText(TMathMLSize::FromTeXSize(ASize, false, TMathConst::mcAxisHeight), AWriter);
  };
  const std::u16string href = MathMLHrefAttrIf(*this, AWithHref);
  const std::u16string box = u"<mspace width=\"" + length(FWidth) + u"\" height=\"" + length(FHeight) + u"\"";
  const std::u16string background = u" mathbackground=\"" + ColorToMathML(GetColor(), false) + u"\"";
  if (!FNormalRule) {
    const std::u16string depth = u" depth=\"" + length(FDepth) + u"\"";
    return box + depth + (FVisible ? background : std::u16string()) + href + u"></mspace>";
  }
  const std::u16string space = box + background + href + u"></mspace>";
  if (FRaiseH.IsZero()) return space;
  TMathMLSize raise = TMathMLSize::FromTeXSize(FRaiseH, false, TMathConst::mcAxisHeight);
  raise.ValueType = TMathValueType::mvtIncrement;
  const std::u16string up = MathMLLengthText(raise, AWriter, true);
  raise.Value = -raise.Value;
  return u"<mpadded voffset=\"" + up + u"\" height=\"" + up + u"\" depth=\"" + MathMLLengthText(raise, AWriter, true) +
         u"\">" + space + u"</mpadded>";
}

}  // namespace formulant
