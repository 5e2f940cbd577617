// OMML of every atom: script structures around a kind's body, the one-run body of the base,
// run, argument and control properties, links, and the alphabets of OMML scripts and styles.
#include "atoms/core/export_omml.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/omml_writer_context.h"
#include "atoms/list/office_operands.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

constexpr int32_t kOMMLMaxAlignAt = 255;

}  // namespace

std::u16string_view FontnameOf(const TMathAtom& AAtom, std::u16string_view ADefaultFontname) {
  const TMathAtom* owner = AAtom.FontOwner();
  return owner ? std::u16string_view(owner->Fontname()) : ADefaultFontname;
}

// ---- shared writers ----

std::u16string GetOMMLArgPr(const TOMMLRunProperties& ARun) {
  std::u16string s;
  AppendOMMLArgPr(s, ARun);
  return s;
}

void AppendOMMLArgPr(std::u16string& AOut, const TOMMLRunProperties& ARun) {
  if (ARun.ParentStyle) return;
  AOut += u"<m:argPr><m:argSz m:val=\""sv;
  AppendIntText(AOut, ARun.StyleStep);
  AOut += u"\"/></m:argPr>"sv;
}

std::u16string GetWordRunProperties(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, bool ATopAtom,
                                    std::u16string_view AFontname, int32_t AFontsizeDouble) {
  std::u16string out;
  AppendWordRunProperties(out, AOMML, ARun, ATopAtom, AFontname, AFontsizeDouble);
  return out;
}

namespace {

// The plain run properties of the font and size, kept by the export.
TOMMLPlainWordRun& PlainWordRun(TOMMLWriter& AOMML, std::u16string_view AFontname, int32_t AFontsizeDouble) {
  TOMMLPlainWordRun& last = AOMML.Cache().PlainWordRun();
  // The names are compared as bytes: one call of a vectorised compare.
  const bool sameFont =
      last.Font.size() == AFontname.size() &&
      (AFontname.empty() ||
       std::memcmp(last.Font.data(), AFontname.data(), AFontname.size() * sizeof(char16_t)) == 0);
  if (last.Opening.empty() || last.FontsizeDouble != AFontsizeDouble || !sameFont) {
    last.Font = AFontname;
    last.FontsizeDouble = AFontsizeDouble;
    last.Opening = u"<w:rPr><w:rFonts w:ascii=\"";
    AppendXmlText(last.Opening, AFontname);
    last.Opening += u"\" w:hAnsi=\""sv;
    AppendXmlText(last.Opening, AFontname);
    last.Opening += u"\"/>"sv;
    last.Plain = last.Opening + u"</w:rPr>";
    last.Top = last.Opening + u"<w:sz w:val=\"";
    AppendIntText(last.Top, AFontsizeDouble);
    last.Top += u"\"/></w:rPr>"sv;
    last.PlainControl = u"<m:ctrlPr>" + last.Plain + u"</m:ctrlPr>";
    last.TopControl = u"<m:ctrlPr>" + last.Top + u"</m:ctrlPr>";
    ++last.Generation;
  }
  return last;
}

bool IsBoldStyle(TOMMLStyleType AStyle) {
  return AStyle == TOMMLStyleType::oltBold || AStyle == TOMMLStyleType::oltBoldItalic;
}

bool IsItalicStyle(TOMMLStyleType AStyle) {
  return AStyle == TOMMLStyleType::oltItalic || AStyle == TOMMLStyleType::oltBoldItalic;
}

// The run has no look of its own: its word-processing properties are the font's alone (with
// the equation's size for a top atom).
bool HasPlainWordRunProperties(const TOMMLRunProperties& ARun) {
  const bool shaded = !ARun.ParentBackground && ARun.Background != clNone;
  return !(ARun.Normal && (IsBoldStyle(ARun.StyleType) || IsItalicStyle(ARun.StyleType))) && ARun.ParentColor &&
         ARun.DefaultSize && !shaded;
}

}  // namespace

void AppendWordRunProperties(std::u16string& out, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, bool ATopAtom,
                             std::u16string_view AFontname, int32_t AFontsizeDouble) {
  const TOMMLPlainWordRun& plain = PlainWordRun(AOMML, AFontname, AFontsizeDouble);
  const bool bold = IsBoldStyle(ARun.StyleType);
  const bool italic = IsItalicStyle(ARun.StyleType);
  const bool shaded = !ARun.ParentBackground && ARun.Background != clNone;
  if (HasPlainWordRunProperties(ARun)) {
    // The size of a top atom's run is the equation's (msNormal scales by one).
    out += ATopAtom ? plain.Top : plain.Plain;
    return;
  }
  // The children keep the order the run-properties sequence of the word-processing schema
  // gives them: fonts, bold, italic, colour, size, shading.
  out += plain.Opening;
  // A normal-text run has no math style of its own: its weight and slant are the text's.
  if (ARun.Normal) {
    if (bold) out += u"<w:b/>"sv;
    if (italic) out += u"<w:i/>"sv;
  }
  if (!ARun.ParentColor) {
    out += u"<w:color w:val=\""sv;
    out += ColorToHex(ARun.Color);
    out += u"\"/>"sv;
  }
  if (ATopAtom || !ARun.DefaultSize) {
    const TMathSize size = ARun.DefaultSize ? TMathSize::msNormal : ARun.AtomSize;
    out += u"<w:sz w:val=\""sv;
    AppendIntText(out, ScaleByMathSize(AFontsizeDouble, size, ARun.AtomSizeEx));
    out += u"\"/>"sv;
  }
  // An own background of "none" is no shading at all.
  if (shaded) {
    out += u"<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\""sv;
    out += ColorToHex(ARun.Background);
    out += u"\"/>"sv;
  }
  out += u"</w:rPr>"sv;
}

std::u16string GetOMMLCtrlPr(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, bool ATopAtom,
                             std::u16string_view AFontname, int32_t AFontsizeDouble) {
  std::u16string s;
  AppendOMMLCtrlPr(s, AOMML, ARun, ATopAtom, AFontname, AFontsizeDouble);
  return s;
}

void AppendOMMLCtrlPr(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, bool ATopAtom,
                      std::u16string_view AFontname, int32_t AFontsizeDouble) {
  if (HasPlainWordRunProperties(ARun)) {
    const TOMMLPlainWordRun& plain = PlainWordRun(AOMML, AFontname, AFontsizeDouble);
    AOut += ATopAtom ? plain.TopControl : plain.PlainControl;
    return;
  }
  AOut += u"<m:ctrlPr>"sv;
  AppendWordRunProperties(AOut, AOMML, ARun, ATopAtom, AFontname, AFontsizeDouble);
  AOut += u"</m:ctrlPr>"sv;
}

std::u16string GetOMMLMathRunProperties(const TOMMLRunProperties& ARun, bool ABreak, int32_t AAlignAt,
                                        bool AAlignPoint) {
  std::u16string out;
  AppendOMMLMathRunProperties(out, ARun, ABreak, AAlignAt, AAlignPoint);
  return out;
}

namespace {

void AppendMathRunPropertiesOf(std::u16string& out, const TOMMLRunProperties& ARun, bool ABreak, int32_t AAlignAt,
                               bool AAlignPoint);

// The math run properties of a run without break and align mark, for each script and style
// type (normal text has neither): made once, appended as they are.
const std::u16string& PlainMathRunProperties(TOMMLSciptType AScript, TOMMLStyleType AStyle) {
  static const auto kTexts = [] {
    std::array<std::array<std::u16string, kOMMLStyleTypeCount>, kOMMLScriptTypeCount> texts;
    TOMMLRunProperties run = InitOMMLRunProperties();
    for (size_t i = 0; i < kOMMLScriptTypeCount; ++i)
      for (size_t j = 0; j < kOMMLStyleTypeCount; ++j) {
        run.ScriptType = static_cast<TOMMLSciptType>(i);
        run.StyleType = static_cast<TOMMLStyleType>(j);
        AppendMathRunPropertiesOf(texts[i][j], run, false, 0, false);
      }
    return texts;
  }();
  return kTexts[static_cast<size_t>(AScript)][static_cast<size_t>(AStyle)];
}

// Whether a run's math run properties are among the texts made once: no break, no align
// mark, no normal text, and a script and style type in range.
bool HasPlainMathRunProperties(const TOMMLRunProperties& ARun, bool ABreak, bool AAlignPoint) {
  return !ABreak && !AAlignPoint && !ARun.Normal && static_cast<size_t>(ARun.ScriptType) < kOMMLScriptTypeCount &&
         static_cast<size_t>(ARun.StyleType) < kOMMLStyleTypeCount;
}

// "<m:r>" and the plain math run properties of a script and style type, without word-processing
// run properties (a base inside a script structure).
const std::u16string& BareRunStart(TOMMLSciptType AScript, TOMMLStyleType AStyle) {
  static const auto kTexts = [] {
    std::array<std::array<std::u16string, kOMMLStyleTypeCount>, kOMMLScriptTypeCount> texts;
    for (size_t i = 0; i < kOMMLScriptTypeCount; ++i)
      for (size_t j = 0; j < kOMMLStyleTypeCount; ++j)
        texts[i][j] =
            u"<m:r>" + PlainMathRunProperties(static_cast<TOMMLSciptType>(i), static_cast<TOMMLStyleType>(j));
    return texts;
  }();
  return kTexts[static_cast<size_t>(AScript)][static_cast<size_t>(AStyle)];
}

// The m:t element of a short run text (with ACloseRun also the run's closing), escaped on the
// stack and appended at once, when the text holds only printable ASCII and characters of the
// Basic Multilingual Plane outside the surrogates and the noncharacters U+FFFE and U+FFFF.
// False (nothing appended) for any other text.
constexpr size_t kShortRunText = 16;

bool AppendShortTextElement(std::u16string& AOut, std::u16string_view AText, bool ACloseRun) {
  static constexpr std::u16string_view kOpen = u"<m:t>";
  static constexpr std::u16string_view kOpenPreserve = u"<m:t xml:space=\"preserve\">";
  static constexpr std::u16string_view kClose = u"</m:t>";
  static constexpr std::u16string_view kCloseRun = u"</m:t></m:r>";
  // A character writes at most eight ("&#xFFFD;").
  constexpr size_t kMaxEscaped = 8;
  if (AText.size() > kShortRunText) return false;
  char16_t buffer[kOpenPreserve.size() + kShortRunText * kMaxEscaped + kCloseRun.size()];
  char16_t* const textStart = buffer + kOpenPreserve.size();
  char16_t* out = textStart;
  // Sizes known when compiled: each copy is a few moves.
  auto put = [&out](std::u16string_view APiece) {
    std::memcpy(out, APiece.data(), APiece.size() * sizeof(char16_t));
    out += APiece.size();
  };
  bool preserve = false;
  for (const char16_t c : AText) {
    if (c < 0x20 || (c >= 0xD800 && c < 0xE000) || c >= 0xFFFE) return false;
    preserve = preserve || IsOMMLWhiteSpace(c);
    out = PutXmlChar(out, c);
  }
  if (ACloseRun)
    put(kCloseRun);
  else
    put(kClose);
  char16_t* start;
  if (preserve) {
    start = textStart - kOpenPreserve.size();
    std::memcpy(start, kOpenPreserve.data(), kOpenPreserve.size() * sizeof(char16_t));
  } else {
    start = textStart - kOpen.size();
    std::memcpy(start, kOpen.data(), kOpen.size() * sizeof(char16_t));
  }
  AOut.append(start, static_cast<size_t>(out - start));
  return true;
}

}  // namespace

void AppendOMMLMathRunProperties(std::u16string& out, const TOMMLRunProperties& ARun, bool ABreak, int32_t AAlignAt,
                                 bool AAlignPoint) {
  if (HasPlainMathRunProperties(ARun, ABreak, AAlignPoint))
    out += PlainMathRunProperties(ARun.ScriptType, ARun.StyleType);
  else
    AppendMathRunPropertiesOf(out, ARun, ABreak, AAlignAt, AAlignPoint);
}

void AppendOMMLRunStart(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, bool ABreak,
                        int32_t AAlignAt, bool AAlignPoint, bool AOmitWordRunProperties, bool ATopAtom,
                        std::u16string_view AFontname, int32_t AFontsizeDouble) {
  // A run with a look of its own (colour, shading, size) keeps it also where the structure's
  // control properties stand for the plain ones: nothing else gives it to the run.
  if (AOmitWordRunProperties && !HasPlainWordRunProperties(ARun)) AOmitWordRunProperties = false;
  if (HasPlainMathRunProperties(ARun, ABreak, AAlignPoint)) {
    if (AOmitWordRunProperties) {
      AOut += BareRunStart(ARun.ScriptType, ARun.StyleType);
      return;
    }
    if (HasPlainWordRunProperties(ARun)) {
      TOMMLPlainWordRun& plain = PlainWordRun(AOMML, AFontname, AFontsizeDouble);
      const size_t index =
          (static_cast<size_t>(ARun.ScriptType) * kOMMLStyleTypeCount + static_cast<size_t>(ARun.StyleType)) * 2 +
          (ATopAtom ? 1 : 0);
      auto& [generation, text] = plain.RunStarts[index];
      if (generation != plain.Generation) {
        text = BareRunStart(ARun.ScriptType, ARun.StyleType);
        text += ATopAtom ? plain.Top : plain.Plain;
        generation = plain.Generation;
      }
      AOut += text;
      return;
    }
  }
  AOut += u"<m:r>"sv;
  AppendOMMLMathRunProperties(AOut, ARun, ABreak, AAlignAt, AAlignPoint);
  if (!AOmitWordRunProperties) AppendWordRunProperties(AOut, AOMML, ARun, ATopAtom, AFontname, AFontsizeDouble);
}

void AppendOMMLRunEnd(std::u16string& AOut, std::u16string_view AText) {
  if (AppendShortTextElement(AOut, AText, true)) return;
  AppendOMMLTextElement(AOut, AText);
  AOut += u"</m:r>"sv;
}

namespace {

void AppendMathRunPropertiesOf(std::u16string& out, const TOMMLRunProperties& ARun, bool ABreak, int32_t AAlignAt,
                               bool AAlignPoint) {
  // Normal text and a math script or style exclude each other; then come the break and the
  // alignment mark, in this order.
  out += u"<m:rPr>"sv;
  if (ARun.Normal) {
    out += u"<m:nor />"sv;
  } else {
    if (const std::u16string_view scr = OMMLScriptTypeName(ARun.ScriptType); !scr.empty()) {
      out += u"<m:scr m:val=\""sv;
      out += scr;
      out += u"\"/>"sv;
    }
    if (const std::u16string_view sty = OMMLStyleTypeName(ARun.StyleType); !sty.empty()) {
      out += u"<m:sty m:val=\""sv;
      out += sty;
      out += u"\"/>"sv;
    }
  }
  if (ABreak) {
    out += u"<m:brk "sv;
    // An alignment column is a number from 1 to 255.
    if (AAlignAt > 0) {
      out += u"m:alnAt=\""sv;
      AppendIntText(out, std::min(AAlignAt, kOMMLMaxAlignAt));
      out += u'"';
    }
    out += u"/>"sv;
  }
  if (AAlignPoint) out += u"<m:aln/>"sv;
  out += u"</m:rPr>"sv;
}

}  // namespace

bool IsOMMLWhiteSpace(char32_t c) {
  if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0) return true;
  // The space separators, the line and paragraph separators, and the zero-width spaces and
  // joiners, which office suites strip from a text like white space (the zero-width space of
  // an empty matrix cell among them).
  return c == 0x1680 || (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

std::u16string AtomToOwnOMML(const TMathAtom* AAtom, TOMMLWriter& AOMML, std::u16string_view AFontname,
                             int32_t AFontsizeDouble, bool ATopAtom) {
  return AAtom ? AAtom->ToOMML(AOMML, false, ATopAtom, AFontname, AFontsizeDouble) : std::u16string();
}

TOMMLDelimiter DelimiterClassToOMML(TDelimiterClass AClass) {
  switch (AClass) {
    case TDelimiterClass::dcLeft: return TOMMLDelimiter::odOpen;
    case TDelimiterClass::dcMiddle: return TOMMLDelimiter::odSeparator;
    case TDelimiterClass::dcRight: return TOMMLDelimiter::odClose;
    case TDelimiterClass::dcNotDefine: break;
  }
  return TOMMLDelimiter::odNone;
}

std::u16string OMMLTextElement(std::u16string_view AText) {
  std::u16string s;
  AppendOMMLTextElement(s, AText);
  return s;
}

void AppendOMMLTextElement(std::u16string& AOut, std::u16string_view AText) {
  if (AppendShortTextElement(AOut, AText, false)) return;
  bool preserve = false;
  // Every white-space character lies in the Basic Multilingual Plane, outside the surrogates.
  for (char16_t c : AText)
    if (IsOMMLWhiteSpace(c)) {
      preserve = true;
      break;
    }
  AOut += preserve ? u"<m:t xml:space=\"preserve\">"sv : u"<m:t>"sv;
  AppendXmlText(AOut, AText);
  AOut += u"</m:t>"sv;
}

// ---- TMathAtom: OMML hooks ----

TOMMLRunProperties TMathAtom::GetOMMLRunProperties() const {
  // The initial properties are the type's defaults, made in place.
  TOMMLRunProperties run{};
  run.ParentStyle = FParentStyle;
  if (!FParentStyle) {
    const TMathStyle given = FOwner ? FOwner->GetChildStyle(this) : TMathStyle::msDisplayStyle;
    run.StyleStep = GetScriptLevelDelta(given, FStyle);
  }
  run.ParentColor = GetParentColorEx();
  run.Color = GetColorEx();
  run.ParentBackground = FParentBackground;
  run.Background = FBackground;
  // A run carries its whole look: a colour or background the atom takes from a group around
  // it (a list with its own, as "\colorbox" makes) is its own here, the group writing none.
  if (FOwner != nullptr) {
    if (run.ParentColor) {
      const TColor color = ResolveColor(FOwner, FProperties.Contains(TMathAtomProperty::mapHyperlink));
      if (color != clDefault) {
        run.ParentColor = false;
        run.Color = color;
      }
    }
    if (run.ParentBackground) {
      bool none = true;
      const TColor background = FOwner->GetBackground(none);
      if (!none) {
        run.ParentBackground = false;
        run.Background = background;
      }
    }
  }
  run.DefaultSize = FDefaultSize;
  run.AtomSize = FAtomSize;
  run.AtomSizeEx = FAtomSizeEx;
  return run;
}

bool TMathAtom::GetOMMLBreak(int32_t& AAlignAt) const {
  AAlignAt = 0;
  return false;
}

void AppendOMMLBaseRun(std::u16string& AOut, TOMMLWriter& AOMML, const TMathAtom& AAtom, const TOMMLRunProperties& ARun,
                       std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                       bool AOmitWordRunProperties) {
  const std::u16string text = AAtom.GetOMMLText();
  int32_t alignAt = 0;
  const bool brk = AAtom.GetOMMLBreak(alignAt);
  const bool alignPoint = AAtom.IsOMMLAlignPoint();
  if (text.empty() && !brk && !alignPoint) return;
  AppendOMMLRunStart(AOut, AOMML, ARun, brk, alignAt, alignPoint, AOmitWordRunProperties, ATopAtom, ADefaultFontname,
                     AFontsizeDouble);
  AppendOMMLRunEnd(AOut, text);
}

std::u16string TMathAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                     std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                     bool AOmitWordRunProperties) const {
  std::u16string out;
  AppendOMMLBaseRun(out, AOMML, *this, ARun, ADefaultFontname, AFontsizeDouble, ATopAtom, AOmitWordRunProperties);
  return out;
}

std::u16string TMathAtom::ToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, bool ATopAtom,
                                 std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const {
  TOMMLWriter writer(AHelper);
  return ToOMML(writer, AInsideOMathArg, ATopAtom, ADefaultFontname, AFontsizeDouble);
}

std::u16string TMathAtom::ToOMML(TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                                 std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const {
  std::u16string s;
  // A whole formula is written into one text: room for a usual one is made at once.
  if (FOwner == nullptr) s.reserve(kRootOMMLReserve);
  AppendOMML(s, AOMML, AInsideOMathArg, ATopAtom, ADefaultFontname, AFontsizeDouble);
  return s;
}

void TMathAtom::AppendBaseOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                               std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                               bool AOmitWordRunProperties) const {
  AppendOwned(AOut, BaseToOMML(AOMML, ARun, ADefaultFontname, AFontsizeDouble, ATopAtom, AOmitWordRunProperties));
}

namespace {

// The structure of an atom's post-scripts: limits under and over the base when the atom sets
// them so (as MathML's under and over elements), else scripts beside it. ABase appends the
// content of the base argument, AScript (text, script) a script's.
template <typename TBase, typename TScript>
void AppendPostScriptStructure(std::u16string& AOut, const TMathAtom& AAtom, TBase&& ABase, TScript&& AScript) {
  const TMathAtom* sub = AAtom.GetSubscript();
  const TMathAtom* sup = AAtom.GetSuperscript();
  if (AAtom.GetStaticLimitsPosition() == TMathLimitsPosition::mlpOver) {
    // Both limits: the lower one inside the base of the upper one.
    if (sup) AOut += u"<m:limUpp><m:e>"sv;
    if (sub) AOut += u"<m:limLow><m:e>"sv;
    ABase();
    if (sub) {
      AOut += u"</m:e><m:lim>"sv;
      AScript(AOut, sub);
      AOut += u"</m:lim></m:limLow>"sv;
    }
    if (sup) {
      AOut += u"</m:e><m:lim>"sv;
      AScript(AOut, sup);
      AOut += u"</m:lim></m:limUpp>"sv;
    }
    return;
  }
  // Neighbouring tags go out as one text.
  if (sub && sup)
    AOut += AAtom.AlignScripts() ? u"<m:sSubSup><m:sSubSupPr><m:alnScr m:val=\"1\"/></m:sSubSupPr><m:e>"sv
                                 : u"<m:sSubSup><m:sSubSupPr><m:alnScr m:val=\"0\"/></m:sSubSupPr><m:e>"sv;
  else
    AOut += sup ? u"<m:sSup><m:e>"sv : u"<m:sSub><m:e>"sv;
  ABase();
  if (sub && sup) {
    AOut += u"</m:e><m:sub>"sv;
    AScript(AOut, sub);
    AOut += u"</m:sub><m:sup>"sv;
    AScript(AOut, sup);
    AOut += u"</m:sup></m:sSubSup>"sv;
  } else if (sup) {
    AOut += u"</m:e><m:sup>"sv;
    AScript(AOut, sup);
    AOut += u"</m:sup></m:sSup>"sv;
  } else {
    AOut += u"</m:e><m:sub>"sv;
    AScript(AOut, sub);
    AOut += u"</m:sub></m:sSub>"sv;
  }
}

}  // namespace

void TMathAtom::AppendOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                           std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const {
  const std::u16string_view font = FontnameOf(*this, ADefaultFontname);
  // The argument and control properties go only into a script structure; an atom without
  // scripts writes its body alone, so they are not made for it.
  const bool hasPre = HavePreScripts();
  const bool structure = hasPre || FSubscript || FSuperscript;
  if (!structure && !HasOwnHyperlink()) {
    // A list's rows write the run properties of their items: the list's own are not asked for.
    if (IsAtomList()) {
      AppendBaseOMML(AOut, AOMML, TOMMLRunProperties{}, font, AFontsizeDouble, ATopAtom, false);
      return;
    }
    TOMMLRunProperties run = GetOMMLRunProperties();
    // An operator that is the whole argument of a structure, or all that a group holds, has no
    // operand there: normal text.
    if ((AInsideOMathArg || (FOwner != nullptr && !FOwner->IsAtomList())) &&
        OperatorLacksOfficeOperand(*this, false, false))
      run.Normal = true;
    AppendBaseOMML(AOut, AOMML, run, font, AFontsizeDouble, ATopAtom, false);
    return;
  }
  const TOMMLRunProperties run = GetOMMLRunProperties();
  // A link wraps the atom, so the atom is no longer the whole argument of its holder.
  const bool inside = AInsideOMathArg && !HasOwnHyperlink();

  // Inside an argument the argument properties open it and the control properties close it;
  // otherwise they open and close the base argument of the script structure below (the
  // pre-script structure when there is one). They are written once either way.
  auto appendScript = [&](std::u16string& AText, const TMathAtom* AScript) {
    AScript->AppendOMML(AText, AOMML, true, false, font, AFontsizeDouble);
  };
  if (!hasPre && !HasOwnHyperlink()) {
    // Written straight into AOut, in the order the parts are made: nothing goes around the
    // text afterwards.
    if (inside) AppendOMMLArgPr(AOut, run);
    AppendPostScriptStructure(AOut, *this, [&] {
      if (!inside) AppendOMMLArgPr(AOut, run);
      AppendBaseOMML(AOut, AOMML, run, font, AFontsizeDouble, false, true);
      if (!inside) AppendOMMLCtrlPr(AOut, AOMML, run, ATopAtom, font, AFontsizeDouble);
    }, appendScript);
    if (inside) AppendOMMLCtrlPr(AOut, AOMML, run, ATopAtom, font, AFontsizeDouble);
    return;
  }

  std::u16string argPr = structure ? GetOMMLArgPr(run) : std::u16string();
  std::u16string ctrlPr = structure ? GetOMMLCtrlPr(AOMML, run, ATopAtom, font, AFontsizeDouble) : std::u16string();
  std::u16string lead, trail;
  if (inside) {
    lead = std::exchange(argPr, {});
    trail = std::exchange(ctrlPr, {});
  }
  std::u16string preArgPr, preCtrlPr;
  if (hasPre) {
    preArgPr = std::exchange(argPr, {});
    preCtrlPr = std::exchange(ctrlPr, {});
  }
  auto script = [&](const TMathAtom* s) { return s->ToOMML(AOMML, true, false, font, AFontsizeDouble); };

  std::u16string text;
  if (FSubscript || FSuperscript) {
    AppendPostScriptStructure(text, *this, [&] {
      text += argPr;
      text += BaseToOMML(AOMML, run, font, AFontsizeDouble, false, true);
      text += ctrlPr;
    }, appendScript);
  } else {
    text = BaseToOMML(AOMML, run, font, AFontsizeDouble, ATopAtom, false);
  }

  if (hasPre) {
    std::u16string pre = u"<m:sPre>";
    pre += OMMLPreScriptPart(u"sub", FPreSubscript ? script(FPreSubscript.get()) : std::u16string());
    pre += OMMLPreScriptPart(u"sup", FPreSuperscript ? script(FPreSuperscript.get()) : std::u16string());
    pre.reserve(pre.size() + preArgPr.size() + text.size() + preCtrlPr.size() + 16);
    pre += u"<m:e>"sv;
    pre += preArgPr;
    pre += text;
    pre += preCtrlPr;
    pre += u"</m:e></m:sPre>"sv;
    text = std::move(pre);
  }
  if (!lead.empty() || !trail.empty()) text = lead + text + trail;
  AppendOwned(AOut, WrapOMMLHyperlink(AOMML, std::move(text)));
}

std::u16string TMathAtom::WrapOMMLHyperlink(TOMMLWriter& AOMML, std::u16string AText) const {
  if (!HasOwnHyperlink()) return AText;
  std::u16string link = GetHyperlink();
  std::u16string out;
  TOMMLDocumentWriterHelper* helper = AOMML.Helper();
  if (!helper || helper->IsAnchorHyperlink(link))
    out = u"<w:hyperlink w:anchor=\"" + EscapeXmlText(link) + u"\"";
  else
    out = u"<w:hyperlink r:id=\"" + EscapeXmlText(helper->GetIdByHyperlink(link)) + u"\"";
  if (HasOwnTextTooltip()) {
    out += u" w:tooltip=\"" + EscapeXmlText(GetTooltip()) + u"\"";
  } else if (HasOwnMathTooltip()) {
    TMathStringList defines, packages;
    out += u" w:tooltip=\"" +
           EscapeXmlText(AtomToLatexGroup(GetTooltipMath(), TLatexCompartibleMode::lcmNative, defines, packages)) +
           u"\"";
  }
  // A link holds math as a formula of its own: the word-processing link takes runs and
  // formulas, not the math structures themselves.
  out.reserve(out.size() + AText.size() + 36);
  out += u"><m:oMath>"sv;
  out += AText;
  out += u"</m:oMath></w:hyperlink>"sv;
  return out;
}

void TMathAtom::SetOMMLScriptStyle(TOMMLSciptType AScriptType, TOMMLStyleType AStyleType) {
  using V = TMathVariant;
  using S = TOMMLSciptType;
  using L = TOMMLStyleType;
  const bool bold = AStyleType == L::oltBold || AStyleType == L::oltBoldItalic;
  V v = V::mvDefault;
  switch (AScriptType) {
    case S::ostDefault:
    case S::ostRoman:
      switch (AStyleType) {
        case L::oltNormal: v = V::mvNormal; break;
        case L::oltBold: v = AScriptType == S::ostRoman ? V::mvBold : V::mvDefaultBold; break;
        case L::oltItalic: v = V::mvItalic; break;
        case L::oltBoldItalic: v = V::mvBoldItalic; break;
        default: v = V::mvDefault; break;
      }
      break;
    case S::ostScript: v = bold ? V::mvBoldScript : V::mvScript; break;
    case S::ostFraktur: v = bold ? V::mvBoldFraktur : V::mvFraktur; break;
    case S::ostDoubleStruck: v = V::mvDoubleStruck; break;
    case S::ostSansSerif:
      switch (AStyleType) {
        case L::oltBold: v = V::mvBoldSansSerif; break;
        case L::oltItalic: v = V::mvSansSerifItalic; break;
        case L::oltBoldItalic: v = V::mvSansSerifBoldItalic; break;
        default: v = V::mvSansSerif; break;
      }
      break;
    case S::ostMonospace: v = V::mvMonospace; break;
  }
  SetVariant(v == GetDefVariant() ? V::mvDefault : v);
}

}  // namespace formulant
