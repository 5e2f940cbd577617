// The writers of the special class, phantom, smash, vertical centre and overlap atoms: the
// base as one group behind the kind's command (LaTeX), inside the kind's element (MathML),
// inside a phantom structure or passed through (OMML).
#include <algorithm>
#include <string>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/list/math_list.h"
#include "atoms/list/negated_relation.h"
#include "foundations/text/ascii.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

using M = TLatexCompartibleMode;

// The base as a MathML argument of the kind's element, which already groups it.
std::u16string BaseMathML(const TMathAtom* ABase, TMathMLWriter& AWriter) {
  return AtomToMathMLGroup(ABase, false, AWriter);
}

// "<m:phant>" with the given property flags, the transparency flag and the control
// properties, around the base as an argument.
std::u16string PhantomOMML(std::u16string_view AFlags, const TMathAtom* ABase, TOMMLWriter& AOMML,
                           const TOMMLRunProperties& ARun, std::u16string_view AFontname, int32_t AFontsizeDouble,
                           bool ATopAtom, bool AOmitWordRunProperties) {
  std::u16string s = u"<m:phant><m:phantPr>";
  s += AFlags;
  s += u"<m:transp m:val=\"1\"/>"sv;
  if (!AOmitWordRunProperties) s += GetOMMLCtrlPr(AOMML, ARun, ATopAtom, AFontname, AFontsizeDouble);
  s += u"</m:phantPr><m:e>"sv;
  if (ABase) s += ABase->ToOMML(AOMML, true, false, AFontname, AFontsizeDouble);
  s += u"</m:e></m:phant>"sv;
  return s;
}

// The overlay "\not" is read as (a right overlap of U+29F8) before an atom it negates. Classic
// LaTeX and MathJax write it "\not" again: their \not draws the negated character (U+2260 for
// "=", U+2209 for "\in") or a slash their font has, where U+29F8 itself is missing from the
// math font of classic documents and would be drawn from another font, apart from the relation.
bool WritesAsNot(const TMathOverlapAtom& AOverlay, M AMode) {
  const TMathAtom* owner = AOverlay.GetOwner();
  if (owner == nullptr || !owner->IsAtomList()) return false;
  const auto& list = static_cast<const TMathAtomList&>(*owner);
  const int32_t at = list.IndexOf(&AOverlay);
  if (at < 0 || at + 1 >= list.Count() || !NegatesRelation(AOverlay, *list.Item(at + 1))) return false;
  const TMathAtom* slash = AOverlay.GetBase();
  if (const auto* group = AsKind<TMathAtomList>(slash)) slash = group->Item(0);
  if (slash == nullptr || slash->GetCharCode() != 0x29F8) return false;
  // LaTeX's \not takes one token: a letter, digit or sign, or a command name. An atom written
  // as a command with an argument ("\mathfrak{R}"), as an apostrophe (a prime) or as another
  // character keeps the overlay, whose slash the fallback font draws.
  TMathStringList defines, packages;
  const TMathAtom& negated = *list.Item(at + 1);
  const std::u16string next = negated.ToLatex(false, AMode, defines, packages);
  if (AMode == M::lcmClassic) {
    // Its \not takes the token after it whatever that is: a style, size or colour command the
    // row writes before the atom, or a command LaTeX defines as several tokens, would be taken
    // in the atom's place.
    TMathProperties props = TMathProperties::Default();
    GetLatexRootProperties(AOverlay, AMode, defines, packages, props);
    if (!GetLatexRootProperties(negated, AMode, defines, packages, props).empty()) return false;
    for (std::u16string_view macro : {u"\\colon", u"\\ldots", u"\\cdots", u"\\smallint", u"\\rq"})
      if (next == macro) return false;
  }
  if (next.size() == 1) {
    const char16_t c = next[0];
    return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || std::u16string_view(u"=<>+-*|:/!").find(c) != std::u16string_view::npos;
  }
  return next.size() > 1 && next[0] == u'\\' &&
         std::all_of(next.begin() + 1, next.end(), [](char16_t c) { return IsAsciiLetter(c); });
}

}  // namespace

// ---- special class ----

std::u16string TMathSpecialClassAtom::BaseToLatex(bool NeedGroupBraces, M CompartibleMode, TMathStringList& Defines,
                                                  TMathStringList& Packages) const {
  std::u16string s = AtomClassToLatex(AtomClass()) + AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  // LaTeX and MathJax take the placement of limits after an operator only.
  if (CompartibleMode == M::lcmNative || AtomClass() == TMathAtomClass::macOp)
    s += LimitsPositionToLatex(FLimits);
  return BracedIf(std::move(s), NeedGroupBraces);
}

std::u16string TMathSpecialClassAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  return u"<mrow " + AtomClassToMathML(AtomClass()) + MathMLHrefAttrIf(*this, AWithHref) + u">" +
         BaseMathML(FBase.get(), AWriter) + u"</mrow>";
}

std::u16string TMathSpecialClassAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties&,
                                                 std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                                 bool ATopAtom, bool) const {
  return AtomToOwnOMML(FBase.get(), AOMML, ADefaultFontname, AFontsizeDouble, ATopAtom);
}

// ---- phantom ----

std::u16string TMathPhantomAtom::BaseToLatex(bool NeedGroupBraces, M CompartibleMode, TMathStringList& Defines,
                                             TMathStringList& Packages) const {
  bool extraBrace = false;
  std::u16string s = PhantomTypesToLatex(PhantomTypes(), CompartibleMode, extraBrace);
  s += AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  if (extraBrace) s += u"}"sv;
  return BracedIf(std::move(s), NeedGroupBraces);
}

std::u16string TMathPhantomAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  const std::u16string phantom =
      u"<mphantom" + MathMLHrefAttrIf(*this, AWithHref) + u">" + BaseMathML(FBase.get(), AWriter) + u"</mphantom>";
  if (PhantomTypes().Empty()) return phantom;
  std::u16string s = u"<mpadded";
  if (PhantomTypes().Contains(TPhantomType::ptWidth)) s += u" width=\"0\""sv;
  if (PhantomTypes().Contains(TPhantomType::ptHeight)) s += u" height=\"0\""sv;
  if (PhantomTypes().Contains(TPhantomType::ptDepth)) s += u" depth=\"0\""sv;
  return s + u">" + phantom + u"</mpadded>";
}

std::u16string TMathPhantomAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                            std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                            bool ATopAtom, bool AOmitWordRunProperties) const {
  std::u16string flags;
  if (PhantomTypes().Contains(TPhantomType::ptWidth)) flags += u"<m:zeroWid m:val=\"1\"/>"sv;
  if (PhantomTypes().Contains(TPhantomType::ptHeight)) flags += u"<m:zeroAsc m:val=\"1\"/>"sv;
  if (PhantomTypes().Contains(TPhantomType::ptDepth)) flags += u"<m:zeroDesc m:val=\"1\"/>"sv;
  return PhantomOMML(flags, FBase.get(), AOMML, ARun, ADefaultFontname, AFontsizeDouble, ATopAtom,
                     AOmitWordRunProperties);
}

// ---- smash ----

std::u16string TMathSmashAtom::BaseToLatex(bool NeedGroupBraces, M CompartibleMode, TMathStringList& Defines,
                                           TMathStringList& Packages) const {
  std::u16string s = u"\\smash";
  if (SmashType() == TSmashType::stHeight)
    s += u"[t]"sv;
  else if (SmashType() == TSmashType::stDepth)
    s += u"[b]"sv;
  s += AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  return BracedIf(std::move(s), NeedGroupBraces);
}

std::u16string TMathSmashAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  switch (SmashType()) {
    case TSmashType::stHeight: s = u"<mpadded height=\"0\""; break;
    case TSmashType::stDepth: s = u"<mpadded depth=\"0\""; break;
    default: s = u"<mpadded height=\"0\" depth=\"0\""; break;
  }
  return s + MathMLHrefAttrIf(*this, AWithHref) + u">" + BaseMathML(FBase.get(), AWriter) + u"</mpadded>";
}

std::u16string TMathSmashAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                          std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                          bool AOmitWordRunProperties) const {
  std::u16string flags = u"<m:show m:val=\"1\"/>";
  if (SmashType() != TSmashType::stDepth) flags += u"<m:zeroAsc m:val=\"1\"/>"sv;
  if (SmashType() != TSmashType::stHeight) flags += u"<m:zeroDesc m:val=\"1\"/>"sv;
  return PhantomOMML(flags, FBase.get(), AOMML, ARun, ADefaultFontname, AFontsizeDouble, ATopAtom,
                     AOmitWordRunProperties);
}

// ---- vertical centre ----

std::u16string TMathVCenterAtom::BaseToLatex(bool NeedGroupBraces, M CompartibleMode, TMathStringList& Defines,
                                             TMathStringList& Packages) const {
  const std::u16string base = AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  std::u16string s = CompartibleMode == M::lcmClassic ? u"\\vcenter{\\hbox{\\(" + base + u"\\)}}" : u"\\vcenter" + base;
  return BracedIf(std::move(s), NeedGroupBraces);
}

std::u16string TMathVCenterAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  return u"<mrow fml-texclass=\"vcenter\"" + MathMLHrefAttrIf(*this, AWithHref) + u">" +
         BaseMathML(FBase.get(), AWriter) + u"</mrow>";
}

std::u16string TMathVCenterAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties&,
                                            std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                            bool ATopAtom, bool) const {
  return AtomToOwnOMML(FBase.get(), AOMML, ADefaultFontname, AFontsizeDouble, ATopAtom);
}

// ---- overlap ----

std::u16string TMathOverlapAtom::BaseToLatex(bool NeedGroupBraces, M CompartibleMode, TMathStringList& Defines,
                                             TMathStringList& Packages) const {
  if (CompartibleMode != M::lcmNative && !NeedGroupBraces && WritesAsNot(*this, CompartibleMode)) return u"\\not";
  std::u16string s = OverlapTypeToLatex(OverlapType(), CompartibleMode);
  s += AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  if (CompartibleMode == M::lcmClassic) Packages.Add(u"mathtools");
  return BracedIf(std::move(s), NeedGroupBraces);
}

std::u16string TMathOverlapAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  if (!AWriter.Office() && OverlapType() != TOverlapType::otRight) {
    // Lengths relative to the content are no lengths browsers know: the content of a box of
    // no width is moved back by its own width (or half of it) as it is drawn.
    const std::u16string_view shift = OverlapType() == TOverlapType::otLeft ? u"-100%" : u"-50%";
    return u"<mpadded width=\"0\"" + MathMLHrefAttrIf(*this, AWithHref) + u"><mrow style=\"transform: translateX(" +
           std::u16string(shift) + u")\">" + BaseMathML(FBase.get(), AWriter) + u"</mrow></mpadded>";
  }
  switch (OverlapType()) {
    case TOverlapType::otCenter: s = u"<mpadded width=\"0\" lspace=\"-0.5width\""; break;
    case TOverlapType::otLeft: s = u"<mpadded width=\"0\" lspace=\"-1width\""; break;
    default: s = u"<mpadded width=\"0\""; break;
  }
  return s + MathMLHrefAttrIf(*this, AWithHref) + u">" + BaseMathML(FBase.get(), AWriter) + u"</mpadded>";
}

std::u16string TMathOverlapAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                            std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                            bool ATopAtom, bool AOmitWordRunProperties) const {
  return PhantomOMML(u"<m:show m:val=\"1\"/><m:zeroWid m:val=\"1\"/>", FBase.get(), AOMML, ARun, ADefaultFontname,
                     AFontsizeDouble, ATopAtom, AOmitWordRunProperties);
}

}  // namespace formulant
