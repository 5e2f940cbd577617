// Writers of the fraction atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/fraction/fraction.h"

#include <algorithm>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/export_omml.h"
#include "atoms/list/delimiter_pair.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

using namespace std::string_view_literals;

// ---- export ----

namespace {

bool IsTinyKind(TFractionType AType) {
  return AType == TFractionType::ftTinyFraction || AType == TFractionType::ftTinyStack;
}
bool IsDisplayKind(TFractionType AType) {
  return AType == TFractionType::ftDisplayFraction || AType == TFractionType::ftDisplayStack;
}

// The style digit of "\genfrac" and "\commonfrac": 0 display, 1 text, 2 script.
std::u16string_view FractionStyleDigit(TFractionType AType) {
  if (IsTinyKind(AType)) return u"2";
  if (IsDisplayKind(AType)) return u"0";
  return u"1";
}

// The alignment attribute of a part appended to AOut; nothing for the default alignment or a
// missing part.
void AppendPartAlignAttr(std::u16string& AOut, std::u16string_view AName, const TMathAtom* APart) {
  if (!APart) return;
  std::u16string_view value;
  switch (APart->GetAlign()) {
    case TAtomAlign::aaLeft: value = u"left"; break;
    case TAtomAlign::aaCenter: value = u"center"; break;
    case TAtomAlign::aaRight: value = u"right"; break;
    default: return;
  }
  AOut += u' ';
  AOut += AName;
  AOut += u"=\""sv;
  AOut += value;
  AOut += u'"';
}

// A part as a MathML argument; a missing part is an empty row, so the element keeps its
// two arguments.
void AppendPartMathML(std::u16string& AOut, const TMathAtom* APart, TMathMLWriter& AWriter) {
  if (!APart)
    AOut += u"<mrow></mrow>"sv;
  else
    AppendMathMLGroup(AOut, APart, true, AWriter);
}

}  // namespace

std::u16string TMathFracAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                          TMathStringList& Defines, TMathStringList& Packages) const {
  const std::u16string n = AtomToLatexGroup(FNominator.get(), CompartibleMode, Defines, Packages);
  const std::u16string d = AtomToLatexGroup(FDenominator.get(), CompartibleMode, Defines, Packages);
  const std::u16string_view digit = FractionStyleDigit(FFractionType);
  std::u16string s;
  if (IsBarKind(FFractionType) && !FRuleThick.IsDefault()) {
    TTeXSize thick = FRuleThick;
    thick.ConvertTo(CompartibleMode);
    s = CompartibleMode == TLatexCompartibleMode::lcmNative ? u"\\commonfrac{" : u"\\genfrac..{";
    s += thick.ToLatex() + u"}{" + std::u16string(digit) + u"}" + n + d;
  } else if (std::u16string cmd = FractionTypeToLatex(FFractionType, CompartibleMode, &Packages); !cmd.empty()) {
    s = cmd + n + d;
  } else if (IsStackKind(FFractionType)) {
    s = u"\\genfrac..{0pt}{" + std::u16string(digit) + u"}" + n + d;
  } else if (FFractionType == TFractionType::ftSkewedFraction || FFractionType == TFractionType::ftLinearFraction) {
    // A slanted fraction the client lacks: the text defines the command as the parts around a
    // middle slash, one group wherever it stands, and our reader reads the command back.
    const std::u16string command = FractionTypeToLatex(FFractionType, TLatexCompartibleMode::lcmNative, nullptr);
    Defines.Add(u"\\newcommand{" + command + u"}[2]{{\\left.{#1}\\middle/{#2}\\right.}}");
    s = command + n + d;
  } else {
    // A row of atoms to a reader: one group wherever the fraction stands.
    return u"{\\left. " + n + u" \\middle/ " + d + u" \\right.}";
  }
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

std::u16string TMathFracAtom::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  AppendBaseMathML(s, ANeedGroupInRow, AWriter, AWithHref);
  return s;
}

void TMathFracAtom::AppendBaseMathML(std::u16string& AOut, bool, TMathMLWriter& AWriter, bool AWithHref) const {
  if (FFractionType == TFractionType::ftLinearFraction) {
    AOut += u"<mrow"sv;
    if (AWithHref) AppendMathMLHrefAttr(AOut, *this);
    AOut += u'>';
    // A part that is a pair of stretching delimiters and what they enclose would read back as
    // items of the fraction's row (a reader takes such a row's items into the row around it):
    // it is marked a group.
    auto part = [&](const TMathAtom* APart) {
      const auto* list = AsKind<TMathAtomList>(APart);
      if (list == nullptr || !IsDelimiterPairList(*list)) {
        AppendPartMathML(AOut, APart, AWriter);
        return;
      }
      AOut += u"<mrow fml-texclass=\"ord\" fml-group=\"true\">"sv;
      AppendMathMLGroup(AOut, APart, true, AWriter);
      AOut += u"</mrow>"sv;
    };
    part(FNominator.get());
    AOut += u"<mo>/</mo>"sv;
    part(FDenominator.get());
    AOut += u"</mrow>"sv;
    return;
  }

  // Office suites read a fraction's denominator on to the end of the sum it stands in (the
  // written "a/b + c" is drawn as a over b + c, "(a/b)^2" as a over b squared): the office
  // flavour puts every fraction in a row of its own that they keep, the fraction and an empty
  // row after it.
  // (Inside the style element of a tiny or display kind, as a style of the atom's own is
  // written around its element.)
  const bool office = AWriter.Office();
  // Tiny and display kinds set whether the fraction stands in display style around it, and
  // leave the script level as it is: in a script they are drawn as a fraction of the script.
  const bool styled = IsTinyKind(FFractionType) || IsDisplayKind(FFractionType);
  if (styled)
    AOut += IsTinyKind(FFractionType) ? u"<mstyle displaystyle=\"false\">"sv : u"<mstyle displaystyle=\"true\">"sv;
  if (office) AOut += u"<mrow>"sv;
  AOut += u"<mfrac"sv;
  if (IsStackKind(FFractionType)) {
    AOut += u" linethickness=\"0\""sv;
  } else if (FFractionType == TFractionType::ftSkewedFraction) {
    AOut += u" bevelled=\"true\""sv;
  } else if (IsBarKind(FFractionType) && !FRuleThick.IsDefault()) {
    AOut += u" linethickness=\""sv;
    AOut += MathMLLengthText(TMathMLSize::FromTeXSize(FRuleThick, true, TMathConst::mcFractionRuleThickness), AWriter);
    AOut += u'"';
  }
  AppendPartAlignAttr(AOut, u"numalign", FNominator.get());
  AppendPartAlignAttr(AOut, u"denomalign", FDenominator.get());
  if (AWithHref) AppendMathMLHrefAttr(AOut, *this);
  AOut += u'>';
  AppendPartMathML(AOut, FNominator.get(), AWriter);
  AppendPartMathML(AOut, FDenominator.get(), AWriter);
  AOut += u"</mfrac>"sv;
  if (office) AOut += u"<mrow/></mrow>"sv;
  if (styled) AOut += u"</mstyle>"sv;
}

FORMULANT_ATOM_OMML_WRITER_FROM_APPENDER(TMathFracAtom)

void TMathFracAtom::AppendBaseOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                   std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                   bool AOmitWordRunProperties) const {
  std::u16string_view type = u"bar"sv;
  if (IsStackKind(FFractionType))
    type = u"noBar"sv;
  else if (FFractionType == TFractionType::ftSkewedFraction)
    type = u"skw"sv;
  else if (FFractionType == TFractionType::ftLinearFraction)
    type = u"lin"sv;
  // A part that takes its style from the fraction says how much smaller or larger it is set.
  std::u16string_view step;
  if (IsTinyKind(FFractionType))
    step = u"<m:argPr><m:argSz m:val=\"-1\"/></m:argPr>"sv;
  else if (IsDisplayKind(FFractionType))
    step = u"<m:argPr><m:argSz m:val=\"+1\"/></m:argPr>"sv;
  auto part = [&](const TMathAtom* APart) {
    if (!APart) return;
    if (APart->ParentStyle()) AOut += step;
    APart->AppendOMML(AOut, AOMML, true, false, ADefaultFontname, AFontsizeDouble);
  };
  AOut += u"<m:f><m:fPr><m:type m:val=\""sv;
  AOut += type;
  AOut += u"\"/>"sv;
  if (!AOmitWordRunProperties) AppendOMMLCtrlPr(AOut, AOMML, ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
  AOut += u"</m:fPr><m:num>"sv;
  part(FNominator.get());
  AOut += u"</m:num><m:den>"sv;
  part(FDenominator.get());
  AOut += u"</m:den></m:f>"sv;
}

std::u16string TMathFracAtom::BaseToText() const {
  std::u16string s;
  if (FNominator) s += FNominator->ToText();
  if (FDenominator) s += FDenominator->ToText();
  return s;
}

}  // namespace formulant
