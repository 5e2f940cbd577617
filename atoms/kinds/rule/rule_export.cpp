// Writers of the rule atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/rule/rule.h"

#include <algorithm>
#include <cmath>

#include "atoms/core/atom_export.h"
#include "atoms/core/export_omml.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/units/math_round.h"
#include "foundations/units/mathml_size.h"

namespace formulant {

std::u16string TMathRuleAtom::GetOMMLText() const { return FWidth.Value > 0 ? u" " : u""; }

namespace {

// The sizes in em of a rule's OMML equivalent: the resolution and ex height are nominal; the
// equation's size gives the points of an em.
constexpr int32_t kOMMLPixelsPerInch = 96;
constexpr double kOMMLExPerEm = 0.43;
// The width is written in sixths of an em, at most this many em.
constexpr int32_t kOMMLSixthsPerEm = 6;
constexpr int32_t kOMMLMaxEm = 256;

// Spacing characters about AEm wide: em, en, three-per-em and six-per-em spaces; at least one.
std::u16string SpacesOfWidth(double AEm) {
  const double sixths = std::clamp(AEm * kOMMLSixthsPerEm, 1.0, double{kOMMLMaxEm * kOMMLSixthsPerEm});
  int32_t left = Round(sixths);
  std::u16string text;
  struct Space {
    int32_t sixths;
    char16_t code;
  };
  for (const Space space : {Space{6, u'\u2003'}, Space{3, u'\u2002'}, Space{2, u'\u2004'}, Space{1, u'\u2006'}})
    for (; left >= space.sixths; left -= space.sixths) text += space.code;
  return text;
}

}  // namespace

bool TMathRuleAtom::IsOMMLRun() const { return !HaveScripts() && FWidth.Value <= 0; }

std::u16string TMathRuleAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                         std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                         bool AOmitWordRunProperties) const {
  if (FWidth.Value <= 0)
    return TMathAtom::BaseToOMML(AOMML, ARun, ADefaultFontname, AFontsizeDouble, ATopAtom, AOmitWordRunProperties);
  // A space of the rule's width; a rule that shows is the bottom edge of a border box around
  // it, drawn in the rule's colour.
  const double em = FWidth.GetAsEm(kOMMLPixelsPerInch, AFontsizeDouble / 2.0, kOMMLExPerEm);
  const std::u16string text = SpacesOfWidth(std::isfinite(em) ? em : 0);
  const double height = FHeight.Value + (FNormalRule ? 0.0 : FDepth.Value);
  const bool shows = FVisible && height > 0;
  std::u16string s;
  if (shows) {
    s += u"<m:borderBox><m:borderBoxPr><m:hideTop m:val=\"1\"/><m:hideLeft m:val=\"1\"/>"
         u"<m:hideRight m:val=\"1\"/>";
    if (!AOmitWordRunProperties) AppendOMMLCtrlPr(s, AOMML, ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
    s += u"</m:borderBoxPr><m:e>";
  }
  AppendOMMLRunStart(s, AOMML, ARun, false, 0, false, AOmitWordRunProperties && !shows, ATopAtom, ADefaultFontname,
                     AFontsizeDouble);
  AppendOMMLRunEnd(s, text);
  if (shows) s += u"</m:e></m:borderBox>";
  return s;
}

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
  if (!AWriter.Office()) {
    // The box's height and depth as lengths of their own, which every renderer reads alike (a
    // signed length is a change of the content's box to some, a length to others): the rule's
    // height raised, and the raise lowered from the baseline (the rule has no depth).
    TMathMLSize height = TMathMLSize::FromTeXSize(FHeight, false, TMathConst::mcAxisHeight);
    TMathMLSize shift = raise;
    height.ConvertToBaseType();
    shift.ConvertToBaseType();
    if (height.SizeUnit == shift.SizeUnit) {
      const TMathMLSize top{height.Value + shift.Value, TMathValueType::mvtExact, height.SizeUnit};
      const TMathMLSize bottom{-shift.Value, TMathValueType::mvtExact, shift.SizeUnit};
      return u"<mpadded voffset=\"" + up + u"\" height=\"" + MathMLLengthText(top, AWriter, true) + u"\" depth=\"" +
             MathMLLengthText(bottom, AWriter, true) + u"\">" + space + u"</mpadded>";
    }
  }
  raise.Value = -raise.Value;
  return u"<mpadded voffset=\"" + up + u"\" height=\"" + up + u"\" depth=\"" + MathMLLengthText(raise, AWriter, true) +
         u"\">" + space + u"</mpadded>";
}

}  // namespace formulant
