// Writers of the function and big operator atoms: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/function/function.h"

#include "atoms/core/atom_array.h"
#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/export_omml.h"
#include "atoms/core/omml_office_nary.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"
#include "foundations/text/ascii.h"

namespace formulant {

using namespace std::string_view_literals;

std::u16string TMathFunctionAtom::FunctionToOMML(TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                                                 std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                                 const TMathAtom* AArgument) const {
  std::u16string s;
  AppendFunctionOMML(s, AOMML, AInsideOMathArg, ATopAtom, ADefaultFontname, AFontsizeDouble, AArgument);
  return s;
}

void TMathFunctionAtom::AppendFunctionOMML(std::u16string&, TOMMLWriter&, bool, bool, std::u16string_view, int32_t,
                                           const TMathAtom*) const {}

void TMathFunctionAtom::AppendOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                                   std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const {
  // The link, when there is one, is put around the structure by the function writer itself.
  AppendFunctionOMML(AOut, AOMML, AInsideOMathArg && !HasOwnHyperlink(), ATopAtom, ADefaultFontname, AFontsizeDouble,
                     nullptr);
}

std::u16string TMathFunctionAtom::FinishFunctionOMML(TOMMLWriter& AOMML, const std::u16string& ALead,
                                                     std::u16string AStructure, std::u16string_view AFontname,
                                                     int32_t AFontsizeDouble) const {
  if (HavePreScripts()) {
    auto part = [&](const TMathAtom* script, std::u16string_view tag) {
      return OMMLPreScriptPart(tag, script ? script->ToOMML(AOMML, true, false, AFontname, AFontsizeDouble)
                                           : std::u16string());
    };
    AStructure = u"<m:sPre>" + part(FPreSubscript.get(), u"sub") + part(FPreSuperscript.get(), u"sup") + u"<m:e>" +
                 AStructure + u"</m:e></m:sPre>";
  }
  if (!ALead.empty()) AStructure.insert(0, ALead);
  return WrapOMMLHyperlink(AOMML, std::move(AStructure));
}

// ---- named function: writers ----

namespace {

// The math-mode space command of a space character of a name, empty for other characters.
std::u16string_view NameSpaceCommand(uint32_t ACode) {
  switch (ACode) {
    case 0x2009: return u"\\,";
    case 0x205F: return u"\\:";
    case 0x2004: return u"\\;";
    default: return {};
  }
}

// A name in math mode, character by character as symbols of the dialect (its spaces as the
// space commands the reader takes back), with a blank after every command word so that a
// following letter does not run into it.
std::u16string NameAsSymbols(std::u16string_view AName, TLatexCompartibleMode AMode, TMathStringList& APackages) {
  std::u16string out;
  for (size_t i = 0; i < AName.size();) {
    size_t length = 0;
    const uint32_t code = GetUCS4Char(AName, i, length);
    const std::u16string_view space = NameSpaceCommand(code);
    const std::u16string piece = space.empty() ? SymbolToLatex(code, AMode, &APackages) : std::u16string(space);
    out += piece;
    if (piece.size() > 1 && piece.front() == u'\\' && IsAsciiLetter(piece.back())) out += u' ';
    i += length;
  }
  return out;
}

// A name as the text of MathJax's token: letters and digits as they are, every other
// character by its numeric character reference.
std::u16string NameAsTokenText(std::u16string_view AName) {
  std::u16string out;
  for (size_t i = 0; i < AName.size();) {
    size_t length = 0;
    const uint32_t code = GetUCS4Char(AName, i, length);
    if (IsAsciiLetter(code) || (code >= u'0' && code <= u'9'))
      out += static_cast<char16_t>(code);
    else
      out += u"&#x" + HexText(WritableCodePoint(code), 4) + u";";
    i += length;
  }
  return out;
}

// The run of a name with its run properties and font.
void AppendNameRun(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                   std::u16string_view AName, bool AOmitWordRunProperties, bool ATopAtom, std::u16string_view AFontname,
                   int32_t AFontsizeDouble) {
  AppendOMMLRunStart(AOut, AOMML, ARun, false, 0, false, AOmitWordRunProperties, ATopAtom, AFontname,
                     AFontsizeDouble);
  AOut += u"<m:t xml:space=\"preserve\">"sv;
  AppendXmlText(AOut, AName);
  AOut += u"</m:t></m:r>"sv;
}

}  // namespace

std::u16string TMathFuncOpAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                            TMathStringList&, TMathStringList& Packages) const {
  const bool native = CompartibleMode == TLatexCompartibleMode::lcmNative;
  // A function name is upright already: the upright variant writes nothing (so that the
  // written text reads back to the same atom).
  const bool hasVariant = FVariant != TMathVariant::mvDefault && FVariant != TMathVariant::mvNormal;
  std::u16string s = MathOperatorToLatex(FOperator, CompartibleMode);
  if (native) {
    // The name is plain text to the reader: escaped so that it cannot end the argument.
    if (FOperator == TMathOperator::moUserDefined) s += u"{" + EscapeLatexText(FUserOperator, CompartibleMode) + u"}";
    if (hasVariant) s = MathVariantToLatexPlain(FVariant) + u"{" + s + u"}";
  } else if (FOperator == TMathOperator::moUserDefined || hasVariant) {
    // The clients know no alphabet command around a function: the name, in its alphabet,
    // is the argument of \operatorname, starred where the limits go above and below (as a
    // known function with such limits by default is read back from it).
    bool complete = false, extraBrace = false;
    const std::u16string command =
        hasVariant ? MathVariantToLatex(FVariant, CompartibleMode, u"mi", complete, extraBrace) : std::u16string();
    // MathJax's token takes its text as characters: a name's others by their references.
    std::u16string name =
        complete ? NameAsTokenText(DisplayName()) : NameAsSymbols(DisplayName(), CompartibleMode, Packages);
    if (!command.empty()) name = command + u"{" + name + u"}" + (extraBrace ? u"}" : u"");
    s = GetStaticLimitsPosition() == TMathLimitsPosition::mlpOver ? u"\\operatorname*{" : u"\\operatorname{";
    s += name;
    s += u'}';
  }
  // Without scripts the star says limits over and under already, but of a name whose limits go
  // there in display style, which the star reads back as.
  const bool starSaysLimits = !HaveScripts() && FLimits == TMathLimitsPosition::mlpOver && !HasDefaultLimits() &&
                              s.starts_with(u"\\operatorname*");
  if (WritesLimitsToLatex() && !starSaysLimits) s += LimitsPositionToLatex(FLimits);
  return FinishLeafLatex(*this, std::move(s), CompartibleMode, NeedGroupBraces);
}

std::u16string TMathFuncOpAtom::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  AppendBaseMathML(s, ANeedGroupInRow, AWriter, AWithHref);
  return s;
}

void TMathFuncOpAtom::AppendBaseMathML(std::u16string& AOut, bool, TMathMLWriter&, bool AWithHref) const {
  AOut += u"<mi "sv;
  const size_t variantStart = AOut.size();
  AppendMathVariantToMathML(AOut, FVariant, false);
  if (AOut.size() == variantStart) AOut += u"mathvariant=\"normal\""sv;
  AOut += u' ';
  AppendAtomClassToMathML(AOut, TMathAtomClass::macOp);
  // Limits that follow the style, as a large operator says of its own; limits set over and
  // under in every style where no scripts' element says it (the base alone keeps no italic
  // correction then).
  if (HasDefaultLimits() && FLimits == TMathLimitsPosition::mlpDefault)
    AOut += u" movablelimits=\"true\""sv;
  else if (FLimits == TMathLimitsPosition::mlpOver && !HaveScripts())
    AOut += u" fml-limits=\"over\""sv;
  if (AWithHref) AppendMathMLHrefAttr(AOut, *this);
  const std::u16string name = DisplayName();
  AppendMathMLCodeAttr(AOut, std::u16string_view(name));
  AOut += u'>';
  AppendXmlTokenText(AOut, name);
  AOut += u"</mi>"sv;
}

TOMMLRunProperties TMathFuncOpAtom::GetOMMLRunProperties() const {
  TOMMLRunProperties run = TMathFunctionAtom::GetOMMLRunProperties();
  SetOMMLVariant(run, FVariant, false);
  return run;
}

void TMathFunctionAtom::AppendNamedFunctionOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg,
                                                bool ATopAtom, std::u16string_view ADefaultFontname,
                                                int32_t AFontsizeDouble, const TMathAtom* AArgument,
                                                const TOMMLRunProperties& ARun, std::u16string_view AName,
                                                bool ALimitsOver) const {
  const std::u16string_view font = FontnameOf(*this, ADefaultFontname);
  const TOMMLRunProperties& run = ARun;
  const bool inside = AInsideOMathArg && !HasOwnHyperlink();
  // The structure goes straight into AOut unless pre-scripts or a link go around it.
  const bool wrapped = WrapsFunctionOMML();
  std::u16string structure;
  std::u16string& r = wrapped ? structure : AOut;
  r += u"<m:func><m:funcPr>"sv;
  if (!inside) AppendOMMLCtrlPr(r, AOMML, run, ATopAtom, font, AFontsizeDouble);
  r += u"</m:funcPr><m:fName>"sv;
  // Inside an argument the name argument takes the argument properties first and the control
  // properties last.
  if (inside) AppendOMMLArgPr(r, run);
  // Office suites read each word of a name of several words ("lim sup", "arg max") on its own,
  // the keywords among them as operators taking the next word as their operand and the limits
  // as the last word's; "sup" alone they read as their keyword of a superscript. Such a name
  // is normal text to them, one word, with its limits under and over it whole. The text keeps
  // the name's font.
  const bool asText = AName.find_first_of(u" \u00A0\u2009") != std::u16string_view::npos || AName == u"sup"sv;
  TOMMLRunProperties nameProperties = run;
  nameProperties.Normal = nameProperties.Normal || asText;
  auto nameRun = [&] { AppendNameRun(r, AOMML, nameProperties, AName, !asText, false, font, AFontsizeDouble); };
  // The name as the base argument of a structure.
  auto name = [&] {
    r += u"<m:e>"sv;
    nameRun();
    r += u"</m:e>"sv;
  };
  const TMathAtom* sub = GetSubscript();
  const TMathAtom* sup = GetSuperscript();
  if (!sub && !sup) {
    nameRun();
  } else {
    // The structure around the name: limits below and above, or scripts beside it; for
    // each, with both scripts, with the upper one alone and with the lower one alone.
    struct TShape {
      std::u16string_view Open, SubOpen, SubClose, SupOpen, SupClose, Close;
    };
    static constexpr TShape kShapes[2][3] = {
        {{u"<m:limUpp><m:e><m:limLow>", u"<m:lim>", u"</m:lim></m:limLow></m:e>", u"<m:lim>", u"</m:lim>",
          u"</m:limUpp>"},
         {u"<m:limUpp>", {}, {}, u"<m:lim>", u"</m:lim>", u"</m:limUpp>"},
         {u"<m:limLow>", u"<m:lim>", u"</m:lim>", {}, {}, u"</m:limLow>"}},
        {{u"<m:sSubSup>", u"<m:sub>", u"</m:sub>", u"<m:sup>", u"</m:sup>", u"</m:sSubSup>"},
         {u"<m:sSup>", {}, {}, u"<m:sup>", u"</m:sup>", u"</m:sSup>"},
         {u"<m:sSub>", u"<m:sub>", u"</m:sub>", {}, {}, u"</m:sSub>"}},
    };
    const TShape& shape =
        kShapes[ALimitsOver ? 0 : 1][sub && sup ? 0 : sup ? 1 : 2];
    auto script = [&](const TMathAtom* AScript, std::u16string_view AOpen, std::u16string_view AClose) {
      if (!AScript) return;
      r += AOpen;
      AScript->AppendOMML(r, AOMML, true, false, font, AFontsizeDouble);
      r += AClose;
    };
    r += shape.Open;
    name();
    script(sub, shape.SubOpen, shape.SubClose);
    script(sup, shape.SupOpen, shape.SupClose);
    r += shape.Close;
  }
  if (inside) AppendOMMLCtrlPr(r, AOMML, run, ATopAtom, font, AFontsizeDouble);
  r += u"</m:fName><m:e>"sv;
  if (AArgument) AArgument->AppendOMML(r, AOMML, true, ATopAtom, ADefaultFontname, AFontsizeDouble);
  r += u"</m:e></m:func>"sv;
  if (wrapped) AOut += FinishFunctionOMML(AOMML, std::u16string(), std::move(structure), font, AFontsizeDouble);
}

void TMathFuncOpAtom::AppendFunctionOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                                         std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                         const TMathAtom* AArgument) const {
  AppendNamedFunctionOMML(AOut, AOMML, AInsideOMathArg, ATopAtom, ADefaultFontname, AFontsizeDouble, AArgument,
                          GetOMMLRunProperties(), DisplayName(),
                          GetStaticLimitsPosition() == TMathLimitsPosition::mlpOver);
}

void TMathFuncOpAtom::AppendNameRunOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AOmitWordRunProperties,
                                        bool ATopAtom, std::u16string_view ADefaultFontname,
                                        int32_t AFontsizeDouble, bool AAsText) const {
  TOMMLRunProperties run = GetOMMLRunProperties();
  run.Normal = run.Normal || AAsText;
  AppendNameRun(AOut, AOMML, run, DisplayName(), AOmitWordRunProperties, ATopAtom, FontnameOf(*this, ADefaultFontname),
                AFontsizeDouble);
}

std::u16string TMathFuncOpAtom::BaseToText() const { return WritableText(DisplayName()); }

// ---- large operator: writers ----

std::u16string TMathBigOpAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                           TMathStringList&, TMathStringList& Packages) const {
  std::u16string s = CharToLatex(FOperator, TMathAtomClass::macOp, CompartibleMode, &Packages);
  if (WritesLimitsToLatex()) s += LimitsPositionToLatex(FLimits);
  if (CompartibleMode == TLatexCompartibleMode::lcmNative) s += StretchTypeToLatex(FStretch);
  return FinishLeafLatex(*this, std::move(s), CompartibleMode, NeedGroupBraces);
}

std::u16string TMathBigOpAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  // Room for the element with every attribute but a link, made at once.
  std::u16string s;
  s.reserve(112);
  s += u"<mo "sv;
  AppendAtomClassToMathML(s, TMathAtomClass::macOp);
  if (FStretch == TMathStretchType::mstStretch) s += u" stretchy=\"true\""sv;
  if (FStretch == TMathStretchType::mstNoStretch) s += u" stretchy=\"false\""sv;
  s += u" largeop=\"true\""sv;
  if (HasDefaultLimits() && FLimits == TMathLimitsPosition::mlpDefault) s += u" movablelimits=\"true\""sv;
  // The space its row gives it, where it carries the space of an overlay laid over a relation.
  if (!AWriter.Office()) TMathMLRowSpacing::AppendOf(s, AWriter, this);
  if (AWithHref) AppendMathMLHrefAttr(s, *this);
  s += u'>';
  AppendXmlChar(s, FOperator);
  s += u"</mo>"sv;
  return s;
}

void TMathBigOpAtom::AppendFunctionOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                                        std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                        const TMathAtom* AArgument) const {
  // A character office suites do not take as an n-ary operator they would drop from the n-ary
  // structure: it is the name of a function structure, its limits around it.
  if (!IsOfficeNaryChar(FOperator)) {
    AppendNamedFunctionOMML(AOut, AOMML, AInsideOMathArg, ATopAtom, ADefaultFontname, AFontsizeDouble, AArgument,
                            GetOMMLRunProperties(), OMMLCodePointText(FOperator),
                            GetLimitsPosition() == TMathLimitsPosition::mlpOver);
    return;
  }
  const std::u16string_view font = FontnameOf(*this, ADefaultFontname);
  const TOMMLRunProperties run = GetOMMLRunProperties();
  const bool inside = AInsideOMathArg && !HasOwnHyperlink();
  const TMathAtom* sub = GetSubscript();
  const TMathAtom* sup = GetSuperscript();

  // Inside an argument the argument properties open it and the control properties close it
  // (an atom with a link is never inside, so nothing wraps the structure then). The
  // structure goes straight into AOut unless pre-scripts or a link go around it.
  const bool wrapped = WrapsFunctionOMML();
  if (inside && !wrapped) AppendOMMLArgPr(AOut, run);
  std::u16string structure;
  std::u16string& r = wrapped ? structure : AOut;
  r += u"<m:nary><m:naryPr><m:chr m:val=\""sv;
  AppendXmlChar(r, FOperator);
  r += u"\"/>"sv;
  r += GetLimitsPosition() == TMathLimitsPosition::mlpOver ? u"<m:limLoc m:val=\"undOvr\"/>"sv
                                                           : u"<m:limLoc m:val=\"subSup\"/>"sv;
  if (FStretch == TMathStretchType::mstStretch) r += u"<m:grow m:val=\"1\"/>"sv;
  if (FStretch == TMathStretchType::mstNoStretch) r += u"<m:grow m:val=\"0\"/>"sv;
  if (!sub) r += u"<m:subHide m:val=\"1\"/>"sv;
  if (!sup) r += u"<m:supHide m:val=\"1\"/>"sv;
  if (!inside) AppendOMMLCtrlPr(r, AOMML, run, ATopAtom, font, AFontsizeDouble);
  r += u"</m:naryPr>"sv;
  // A hidden limit is still an (empty) element: the structure always has both.
  // A script in its element; a hidden one as the empty element.
  auto script = [&](const TMathAtom* AScript, std::u16string_view AEmpty, std::u16string_view AOpen,
                    std::u16string_view AClose) {
    if (!AScript) {
      r += AEmpty;
      return;
    }
    r += AOpen;
    AScript->AppendOMML(r, AOMML, true, false, font, AFontsizeDouble);
    r += AClose;
  };
  script(sub, u"<m:sub/>"sv, u"<m:sub>"sv, u"</m:sub>"sv);
  script(sup, u"<m:sup/>"sv, u"<m:sup>"sv, u"</m:sup>"sv);
  r += u"<m:e>"sv;
  if (AArgument) AArgument->AppendOMML(r, AOMML, true, ATopAtom, ADefaultFontname, AFontsizeDouble);
  r += u"</m:e></m:nary>"sv;
  if (wrapped)
    AOut += FinishFunctionOMML(AOMML, inside ? GetOMMLArgPr(run) : std::u16string(), std::move(structure), font,
                               AFontsizeDouble);
  if (inside) AppendOMMLCtrlPr(AOut, AOMML, run, ATopAtom, font, AFontsizeDouble);
}

std::u16string TMathBigOpAtom::BaseToText() const { return CodePointText(FOperator); }

}  // namespace formulant
