// Writers of the radical atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/radical/radical.h"

#include <string>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/export_omml.h"
#include "foundations/units/mathml_size.h"
#include "foundations/units/math_round.h"

namespace formulant {

using namespace std::string_view_literals;

// ---- export ----

namespace {

// Decimal digits and the minus sign are ASCII, so widening char by char gives valid UTF-16.
std::u16string IntText(int32_t AValue) {
  const std::string s = std::to_string(AValue);
  return {s.begin(), s.end()};
}

// A shift as a signed MathML length, added to the padded box's own.
std::u16string ShiftToMathML(const TTeXSize& AShift, TMathMLWriter& AWriter) {
  TMathMLSize length = TMathMLSize::FromTeXSize(AShift, false, TMathConst::mcAxisHeight);
  // As an increment the length counts relative to the content's own size; as a plain value it
  // would replace that size.
  length.ValueType = TMathValueType::mvtIncrement;
  return MathMLLengthText(length, AWriter, true);
}

}  // namespace

std::u16string TMathSqrtAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                          TMathStringList& Defines, TMathStringList& Packages) const {
  // Native mode keeps each shift as a size with its unit. The other modes write whole fifteenths
  // of an em, so 0.2 em becomes "\leftroot{3}".
  const bool native = CompartibleMode == TLatexCompartibleMode::lcmNative;
  std::u16string opt;
  // The shifts live inside the optional argument, so without a degree they are not written at all.
  if (FDegree) {
    // A shift of nothing leaves the degree where it stands by default, as a degree read
    // without shifts is.
    if (!FLeftShift.IsDefault() && !FLeftShift.IsZero())
      opt += native ? u"\\leftrootex{" + FLeftShift.ToLatex() + u"}" : u"\\leftroot{" + IntText(LeftShiftInt()) + u"}";
    if (!FUpShift.IsDefault() && !FUpShift.IsZero())
      opt += native ? u"\\uprootex{" + FUpShift.ToLatex() + u"}" : u"\\uproot{" + IntText(UpShiftInt()) + u"}";
    opt += AtomToLatexGroup(FDegree.get(), CompartibleMode, Defines, Packages);
  }
  std::u16string s = u"\\sqrt";
  if (!opt.empty()) s += u"[" + opt + u"]";
  s += AtomToLatexGroup(FValue.get(), CompartibleMode, Defines, Packages);
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

std::u16string TMathSqrtAtom::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  AppendBaseMathML(s, ANeedGroupInRow, AWriter, AWithHref);
  return s;
}

void TMathSqrtAtom::AppendBaseMathML(std::u16string& AOut, bool, TMathMLWriter& AWriter, bool AWithHref) const {
  const std::u16string href = MathMLHrefAttrIf(*this, AWithHref);
  // MathML takes the radicand first and the degree second, the reverse of the LaTeX order.
  AOut += FDegree ? u"<mroot"sv : u"<msqrt"sv;
  AOut += href + u">";
  // A missing radicand is an empty row, so that mroot keeps its two arguments.
  if (FValue)
    AppendMathMLGroup(AOut, FValue.get(), true, AWriter);
  else
    AOut += u"<mrow></mrow>"sv;
  if (!FDegree) {
    AOut += u"</msqrt>"sv;
    return;
  }
  std::u16string attrs;
  // Only a default shift is left out here; a zero size of another kind still writes its attribute,
  // unlike in the LaTeX body.
  if (!FLeftShift.IsDefault()) attrs += u" width=\"" + ShiftToMathML(FLeftShift, AWriter) + u"\"";
  if (!FUpShift.IsDefault()) {
    const std::u16string up = ShiftToMathML(FUpShift, AWriter);
    // The offset raises the degree and the equal gain in height keeps the raised degree inside its
    // padded box.
    attrs += u" voffset=\"" + up + u"\" height=\"" + up + u"\"";
  }
  // The wrapper encloses the degree alone and counts as the one second argument of mroot. The
  // closing tags below test attrs again, so it must not change in between.
  if (!attrs.empty()) AOut += u"<mpadded" + attrs + u">";
  AppendMathMLGroup(AOut, FDegree.get(), true, AWriter);
  AOut += attrs.empty() ? u"</mroot>" : u"</mpadded></mroot>";
}

FORMULANT_ATOM_OMML_WRITER_FROM_APPENDER(TMathSqrtAtom)

void TMathSqrtAtom::AppendBaseOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                   std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                   bool AOmitWordRunProperties) const {
  // A missing part adds nothing, which leaves its enclosing element empty but present.
  auto part = [&](const TMathAtom* APart) {
    if (APart) APart->AppendOMML(AOut, AOMML, true, false, ADefaultFontname, AFontsizeDouble);
  };
  auto ctrl = [&] {
    if (!AOmitWordRunProperties) AppendOMMLCtrlPr(AOut, AOMML, ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
  };
  // The degree argument is always there; a hidden one is empty.
  AOut += u"<m:rad><m:radPr>"sv;
  if (FDegree) {
    ctrl();
    AOut += u"</m:radPr><m:deg>"sv;
    part(FDegree.get());
    AOut += u"</m:deg>"sv;
  } else {
    // The schema of m:radPr wants degHide ahead of the control properties, so ctrl() runs after it
    // here.
    AOut += u"<m:degHide m:val=\"1\"/>"sv;
    ctrl();
    AOut += u"</m:radPr><m:deg/>"sv;
  }
  AOut += u"<m:e>"sv;
  part(FValue.get());
  AOut += u"</m:e></m:rad>"sv;
}

// No root sign is written: a degree 3 with a radicand x reads "3x".
std::u16string TMathSqrtAtom::BaseToText() const {
  std::u16string s;
  if (FDegree) s += FDegree->ToText();
  if (FValue) s += FValue->ToText();
  return s;
}

}  // namespace formulant
