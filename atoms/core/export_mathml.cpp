// MathML of every atom: script elements around a kind's body, tool tip and status line
// actions, the link attribute, and the running style elements of rows and groups.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/mathml_bare_scripts.h"
#include "atoms/core/mathml_writer_context.h"
#include "atoms/list/office_operands.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/text/float_format.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

constexpr std::u16string_view kNone = u"<none/>";
constexpr std::u16string_view kEmptyRow = u"<mrow></mrow>";
constexpr std::u16string_view kCloseStyle = u"</mstyle>";

// Whether the element AOut holds from AStart is a script element: msub, msup, msubsup or
// mmultiscripts.
bool IsScriptElement(std::u16string_view AOut, size_t AStart) {
  const std::u16string_view element = AOut.substr(AStart);
  for (std::u16string_view tag : {u"<msub"sv, u"<msup"sv, u"<mmultiscripts"sv}) {
    if (!element.starts_with(tag)) continue;
    const char16_t next = element.size() > tag.size() ? element[tag.size()] : u'>';
    // "<msub>", "<msub href=...>", "<msubsup>" and so on; never a longer name of another element.
    if (next == u'>' || next == u' ' || (tag == u"<msub"sv && element.substr(tag.size()).starts_with(u"sup"sv)))
      return true;
  }
  return false;
}


// A script as the child of a script element: an element in every case (an empty body is an
// empty row).
void AppendScriptGroup(std::u16string& AOut, const TMathAtom* AScript, TMathMLWriter& AWriter) {
  const size_t start = AOut.size();
  AppendMathMLGroup(AOut, AScript, true, AWriter);
  if (AOut.size() == start) AOut += kEmptyRow;
  RowAroundBareScript(AOut, start, AWriter);
}

void AppendOrNone(std::u16string& AOut, const TMathAtom* AScript, TMathMLWriter& AWriter) {
  if (AScript)
    AppendScriptGroup(AOut, AScript, AWriter);
  else
    AOut += kNone;
}

// The name our reader is given for a size whose length reads back as another size (the small
// size, the font's script sizes); empty for the others.
std::u16string_view SizeNameForReader(TMathSize ASize) {
  switch (ASize) {
    case TMathSize::msSmall: return u"small";
    case TMathSize::msFontScript: return u"fontscript";
    case TMathSize::msFontScriptScript: return u"fontscriptscript";
    default: return {};
  }
}

// The size of an atom in em of the normal size, as MathML writes it; none for a size in an
// absolute unit.
std::optional<double> SizeInEm(TMathSize ASize, const TMathSizeEx& ASizeEx) {
  if (ASize != TMathSize::msCustom) return MathSizeToMathMLEm(ASize);
  TMathSizeEx em = ASizeEx;
  em.NormalizeEx();
  if (em.Dimension != TSizeDimension::sdEm) return std::nullopt;
  return em.Value;
}

bool SameSize(TMathSize A, const TMathSizeEx& AEx, TMathSize B, const TMathSizeEx& BEx) {
  return A == B && (A != TMathSize::msCustom || AEx.IsEqual(BEx));
}

// A size of nothing or less is drawn at the smallest size the font is drawn at; MathML takes
// only sizes above nothing, and such a size is written as a small one, drawn the same (as is
// a size too small to be written in a few digits).
TMathSizeEx WritableSize(TMathSizeEx ASize) {
  if (!(ASize.Value >= 0.001)) ASize.Value = 0.001;
  return ASize;
}

// A size against the one in force: to millionths, and a ratio below a thousandth to six
// significant digits, which rounding to millionths would take away. Fixed notation throughout,
// as lengths are read.
std::u16string SizeRatioText(double ARatio) {
  if (ARatio >= 1e-3) return FloatToInvariantStr(std::round(ARatio * 1e6) / 1e6);
  const double scale = std::pow(10.0, 5 - std::floor(std::log10(ARatio)));
  return FloatToDecimalStr(std::round(ARatio * scale) / scale);
}

// The element that sets an atom's size inside an element of another size in force: the size
// against the one in force, as MathML reads it, and for our reader the size itself (its name
// where the length would read back as another size).
std::u16string SizeTagAgainst(const TMathAtom& AAtom, const TMathAtom& AInForce) {
  const TMathSize size = AAtom.GetAtomSize();
  const TMathSizeEx sizeEx = WritableSize(AAtom.GetAtomSizeEx());
  std::u16string absolute;
  if (size == TMathSize::msCustom)
    absolute = TMathMLSize::FromSizeEx(sizeEx).ToMathML(false);
  else
    absolute = std::u16string(MathSizeToMathMLValue(size));
  std::u16string_view name = SizeNameForReader(size);
  if (name.empty()) name = absolute;
  const std::optional<double> em = SizeInEm(size, sizeEx);
  const std::optional<double> inForce = SizeInEm(AInForce.GetAtomSize(), WritableSize(AInForce.GetAtomSizeEx()));
  // An absolute size needs no size in force; a size in em against an absolute one is given
  // against the normal size.
  std::u16string mathsize = absolute;
  if (em && inForce && *inForce > 0) mathsize = SizeRatioText(*em / *inForce) + u"em";
  std::u16string tag = u"<mstyle mathsize=\"" + EscapeXmlText(mathsize) + u"\"";
  if (em) tag += u" fml-size=\"" + EscapeXmlText(name) + u"\"";
  return tag + u">";
}

std::u16string StyleTag(const TMathAtom& atom, TMathPropertiesType kind) {
  switch (kind) {
    case TMathPropertiesType::mptStyle: return MathStyleToMathML(atom.Style());
    case TMathPropertiesType::mptSize: {
      std::u16string sizeText;
      if (atom.GetAtomSize() == TMathSize::msCustom)
        sizeText = TMathMLSize::FromSizeEx(WritableSize(atom.GetAtomSizeEx())).ToMathML(false);
      std::u16string tag = MathSizeToMathML(atom.GetAtomSize(), EscapeXmlText(sizeText));
      const std::u16string_view name = SizeNameForReader(atom.GetAtomSize());
      if (!name.empty() && tag.ends_with(u"\">"))
        tag.insert(tag.size() - 1, u" fml-size=\"" + std::u16string(name) + u"\"");
      return tag;
    }
    case TMathPropertiesType::mptColor:
      return u"<mstyle mathcolor=\"" + ColorToMathML(atom.GetColorEx(), false) + u"\">";
    case TMathPropertiesType::mptBackground:
      return u"<mstyle mathbackground=\"" + ColorToMathML(atom.Background(), true) + u"\">";
  }
  return {};
}

// Whether the element AOut holds from AStart is an mo element.
bool IsOperatorElement(std::u16string_view AOut, size_t AStart) {
  const std::u16string_view element = AOut.substr(AStart);
  return element.starts_with(u"<mo>"sv) || element.starts_with(u"<mo "sv);
}

// Whether the element AOut holds from AStart is an mi element (a name).
bool IsNameElement(std::u16string_view AOut, size_t AStart) {
  const std::u16string_view element = AOut.substr(AStart);
  return element.starts_with(u"<mi>"sv) || element.starts_with(u"<mi "sv);
}

// Whether the element AOut holds from AStart is an munder, mover or munderover element.
bool IsUnderOverElement(std::u16string_view AOut, size_t AStart) {
  const std::u16string_view element = AOut.substr(AStart);
  return element.starts_with(u"<munder"sv) || element.starts_with(u"<mover"sv);
}

}  // namespace

void AppendPartAlignsAttr(std::u16string& AOut, std::initializer_list<const TMathAtom*> AParts) {
  size_t last = 0, i = 0;
  for (const TMathAtom* part : AParts) {
    ++i;
    if (part != nullptr && part->GetAlign() != TAtomAlign::aaDefault) last = i;
  }
  if (last == 0) return;
  AOut += u" fml-scriptalign=\""sv;
  i = 0;
  for (const TMathAtom* part : AParts) {
    if (i == last) break;
    if (i++ > 0) AOut += u' ';
    switch (part == nullptr ? TAtomAlign::aaDefault : part->GetAlign()) {
      case TAtomAlign::aaLeft: AOut += u"left"sv; break;
      case TAtomAlign::aaCenter: AOut += u"center"sv; break;
      case TAtomAlign::aaRight: AOut += u"right"sv; break;
      default: AOut += u"auto"sv; break;
    }
  }
  AOut += u'"';
}

namespace {

// An atom with the elements around its body: scripts, tool tip, status line.
[[gnu::noinline]] void AppendWrappedMathML(std::u16string& AOut, const TMathAtom& AAtom, bool ANeedGroupInRow,
                                           TMathMLWriter& AWriter) {
  const TMathAtom* sub = AAtom.GetSubscript();
  const TMathAtom* sup = AAtom.GetSuperscript();
  const TMathAtom* preSub = AAtom.GetPreSubscript();
  const TMathAtom* preSup = AAtom.GetPreSuperscript();
  const bool unscripted = !sub && !sup && !preSub && !preSup;
  // The link goes on the outer element: the body's own when there are no scripts.
  std::u16string href;
  if (!unscripted) {
    AppendPartAlignsAttr(href, {&AAtom, AAtom.GetSubscript(), AAtom.GetSuperscript(), AAtom.GetPreSubscript(),
                                AAtom.GetPreSuperscript()});
    AppendMathMLHrefAttr(href, AAtom);
  }
  const bool pre = preSub || preSup;
  const bool textTip = AAtom.HasOwnTextTooltip();
  const bool mathTip = !textTip && AAtom.HasOwnMathTooltip();
  const bool statusLine = AAtom.GetProperties().Contains(TMathAtomProperty::mapStatusLine);

  // The elements around the atom open first; each holds one element, an empty row for nothing.
  size_t statusStart = 0;
  if (statusLine) {
    AOut += u"<maction actiontype=\"statusline\">"sv;
    statusStart = AOut.size();
  }
  size_t tipStart = 0;
  if (textTip || mathTip) {
    AOut += u"<maction actiontype=\"tooltip\">"sv;
    tipStart = AOut.size();
  }
  auto base = [&]() {
    const size_t start = AOut.size();
    AAtom.AppendBaseMathML(AOut, true, AWriter, false);
    if (AOut.size() == start) AOut += kEmptyRow;
  };

  // A script element: its opening with the link, the base, the scripts given, its closing.
  auto element = [&](std::u16string_view ATag, const std::u16string& AHref, const TMathAtom* AFirst,
                     const TMathAtom* ASecond) {
    AOut += u'<';
    AOut += ATag;
    const size_t attributes = AOut.size();
    AOut += AHref;
    AOut += u'>';
    const size_t baseStart = AOut.size();
    base();
    // Limits set over and under in every style on a base that is no operator element (a name,
    // a group of operator class), which has no attribute to say so: marked for our reader,
    // which else lets them move beside the base in text style. So are the limits of a base of
    // another class (a bracket, a binary operator, a line over a letter), which a reader would
    // take for a set over it.
    const bool fixedLimits = AAtom.Limits() == TMathLimitsPosition::mlpOver &&
                             IsUnderOverElement(AOut, attributes - ATag.size() - 1) &&
                             (AAtom.GetAtomClass(0) != TMathAtomClass::macOp ||
                              !std::u16string_view(AOut).substr(baseStart).starts_with(u"<mo"sv));
    // Limits set beside with \nolimits on a base that is no operator or name element (a group
    // of operator class) have no attribute to say so either: a reader lets them move over and
    // under in display style.
    const bool besideLimits = AAtom.Limits() == TMathLimitsPosition::mlpAfter &&
                              !IsUnderOverElement(AOut, attributes - ATag.size() - 1) &&
                              AAtom.GetAtomClass(0) == TMathAtomClass::macOp && !IsOperatorElement(AOut, baseStart) &&
                              !IsNameElement(AOut, baseStart);
    if (AWriter.Office() && IsUnderOverElement(AOut, baseStart)) {
      // Office suites read the limits of an under or over element on such a base as a second
      // limit of its base on the same side, and mark it as an error: the base stands in a row.
      AOut.insert(baseStart, u"<mrow>"sv);
      AOut += u"</mrow>"sv;
    }
    RowAroundBareScript(AOut, baseStart, AWriter);
    // A reader takes the scripts of a base of pre-scripts alone for the base's own post-scripts:
    // the base (a group of the pre-scripted item) stands in a row.
    if ((ATag == u"msub"sv || ATag == u"msup"sv || ATag == u"msubsup"sv) &&
        std::u16string_view(AOut).substr(baseStart).starts_with(u"<mmultiscripts"sv)) {
      AOut.insert(baseStart, u"<mrow>"sv);
      AOut += u"</mrow>"sv;
    }
    const size_t firstStart = AOut.size();
    if (AFirst) AppendScriptGroup(AOut, AFirst, AWriter);
    const size_t secondStart = AOut.size();
    if (ASecond) AppendScriptGroup(AOut, ASecond, AWriter);
    // A limit that is an operator the dictionary calls an accent ("^", "~", "_") would make the
    // element an accent over or under its base, set closer: limits are none.
    std::u16string notAccent;
    if (ATag != u"msub"sv && ATag != u"msup"sv && ATag != u"msubsup"sv) {
      const bool under = ATag != u"mover"sv;
      const size_t overStart = ATag == u"munderover"sv ? secondStart : ATag == u"mover"sv ? firstStart : AOut.size();
      if (under && IsOperatorElement(AOut, firstStart)) notAccent += u" accentunder=\"false\""sv;
      if (overStart < AOut.size() && IsOperatorElement(AOut, overStart)) notAccent += u" accent=\"false\""sv;
    }
    AOut += u"</"sv;
    AOut += ATag;
    AOut += u'>';
    if (!notAccent.empty()) AOut.insert(attributes, notAccent);
    if (fixedLimits) AOut.insert(attributes, u" fml-limits=\"over\""sv);
    if (besideLimits) AOut.insert(attributes, u" fml-limits=\"after\""sv);
  };
  auto preScripts = [&]() {
    AppendOrNone(AOut, preSub, AWriter);
    AppendOrNone(AOut, preSup, AWriter);
    AOut += u"</mmultiscripts>"sv;
  };

  if (unscripted) {
    AAtom.AppendBaseMathML(AOut, ANeedGroupInRow, AWriter, true);
  } else if (AAtom.GetStaticLimitsPosition() == TMathLimitsPosition::mlpOver) {
    const std::u16string h = pre ? std::u16string() : href;
    if (pre) {
      AOut += u"<mmultiscripts"sv;
      AOut += href;
      AOut += u'>';
    }
    if (sub && sup)
      element(u"munderover", h, sub, sup);
    else if (sup)
      element(u"mover", h, sup, nullptr);
    else if (sub)
      element(u"munder", h, sub, nullptr);
    else
      base();
    if (pre) {
      AOut += u"<none/><none/><mprescripts/>"sv;
      preScripts();
    }
  } else if (pre) {
    AOut += u"<mmultiscripts"sv;
    AOut += href;
    AOut += u'>';
    base();
    AppendOrNone(AOut, sub, AWriter);
    AppendOrNone(AOut, sup, AWriter);
    AOut += u"<mprescripts/>"sv;
    preScripts();
  } else if (sub && sup) {
    element(u"msubsup", href, sub, sup);
  } else if (sup) {
    element(u"msup", href, sup, nullptr);
  } else {
    element(u"msub", href, sub, nullptr);
  }

  if (textTip || mathTip) {
    if (AOut.size() == tipStart) AOut += kEmptyRow;
    if (textTip) {
      AOut += u"<mtext"sv;
      AppendMathMLCodeAttr(AOut, std::u16string_view(AAtom.GetTooltip()));
      AOut += u'>';
      AppendXmlTokenText(AOut, AAtom.GetTooltip());
      AOut += u"</mtext>"sv;
    } else if (const TMathAtom* tip = AAtom.GetTooltipMath()) {
      AppendScriptGroup(AOut, tip, AWriter);
    } else {
      AOut += kEmptyRow;
    }
    AOut += u"</maction>"sv;
  }
  if (statusLine) {
    if (AOut.size() == statusStart) AOut += kEmptyRow;
    AOut += u"<mtext"sv;
    AppendMathMLCodeAttr(AOut, std::u16string_view(AAtom.GetStatusLine()));
    AOut += u'>';
    AppendXmlTokenText(AOut, AAtom.GetStatusLine());
    AOut += u"</mtext></maction>"sv;
  }
}

}  // namespace

void RowAroundBareScript(std::u16string& AOut, size_t AStart, const TMathMLWriter& AWriter) {
  if (!AWriter.Office() || !IsScriptElement(AOut, AStart)) return;
  AOut.insert(AStart, u"<mrow>"sv);
  AOut += u"</mrow>"sv;
}

// ---- TMathAtom: MathML hooks ----

std::u16string TMathAtom::GetMathMLHrefAttr() const {
  std::u16string s;
  AppendMathMLHrefAttr(s, *this);
  return s;
}

void AppendMathMLHrefAttrOf(std::u16string& AOut, std::u16string_view AHyperlink) {
  AOut += u" href=\""sv;
  AppendXmlText(AOut, AHyperlink);
  AOut += u'"';
}

std::u16string MathMLHrefAttrIf(const TMathAtom& AAtom, bool AWithHref) {
  return AWithHref ? AAtom.GetMathMLHrefAttr() : std::u16string();
}

namespace {

std::u16string MakeMathMLLengthText(const TMathMLSize& ASize, bool AOfficeStyle, bool APadded) {
  const auto unit = static_cast<int>(ASize.SizeUnit);
  const auto first = static_cast<int>(TMathMLUnit::mmu1MuSpace);
  const auto firstNegative = static_cast<int>(TMathMLUnit::mmuNeg1MuSpace);
  int mu = 0;
  if (unit >= first && unit < first + 7) mu = unit - first + 1;
  if (unit >= firstNegative && unit < firstNegative + 7) mu = firstNegative - unit - 1;
  if (AOfficeStyle || mu == 0) return ASize.ToMathML(APadded);
  const std::u16string em = MuToMathMLEm(ASize.Value * mu);
  return APadded && ASize.ValueType == TMathValueType::mvtIncrement && em.front() != u'-' && em != u"0em" ? u"+" + em : em;
}

}  // namespace

std::u16string MathMLLengthText(const TMathMLSize& ASize, TMathMLWriter& AWriter, bool APadded) {
  // Tables and spaces write the same few lengths again and again: the texts made last are kept,
  // each in the slot its length and flags pick.
  const bool office = AWriter.Office();
  const uint64_t value = std::bit_cast<uint64_t>(ASize.Value);
  const uint8_t flags = static_cast<uint8_t>(1 | (office ? 2 : 0) | (APadded ? 4 : 0));
  const uint64_t mixed = (value ^ (value >> 29) ^ (value >> 47)) * 0x9E3779B97F4A7C15ull +
                         static_cast<uint64_t>(ASize.SizeUnit) * 31 + static_cast<uint64_t>(ASize.ValueType) * 7 + flags;
  TMathMLWriterCache::TKeptLength& slot = AWriter.Cache().KeptLength((mixed >> 56) & 15);
  if (slot.Flags != flags || slot.Value != value || slot.Type != ASize.ValueType || slot.Unit != ASize.SizeUnit) {
    slot.Text = MakeMathMLLengthText(ASize, office, APadded);
    slot.Value = value;
    slot.Type = ASize.ValueType;
    slot.Unit = ASize.SizeUnit;
    slot.Flags = flags;
  }
  return slot.Text;
}

std::u16string MathMLLengthText(const TMathMLSize& ASize, bool AOfficeStyle, bool APadded) {
  TMathMLWriter writer(AOfficeStyle);
  return MathMLLengthText(ASize, writer, APadded);
}

std::u16string MathMLPostScriptsOpen(const TMathAtom& AScripted) {
  const bool sub = AScripted.GetSubscript() != nullptr;
  const bool sup = AScripted.GetSuperscript() != nullptr;
  if (sub && sup) return u"<msubsup>";
  if (sup) return u"<msup>";
  return sub ? u"<msub>" : u"";
}

std::u16string MathMLPostScriptsClose(const TMathAtom& AScripted, TMathMLWriter& AWriter) {
  const TMathAtom* sub = AScripted.GetSubscript();
  const TMathAtom* sup = AScripted.GetSuperscript();
  std::u16string s;
  if (sub) AppendScriptGroup(s, sub, AWriter);
  if (sup) AppendScriptGroup(s, sup, AWriter);
  if (sub && sup) return s + u"</msubsup>";
  if (sup) return s + u"</msup>";
  return sub ? s + u"</msub>" : s;
}

void AppendMathMLBorderStyle(std::u16string& AOut, const TMathMLBorders& ABorders) {
  // The default rule thickness of the usual math fonts, near enough.
  constexpr std::u16string_view kWidth = u"0.06em ";
  const size_t start = AOut.size();
  auto declare = [&](std::u16string_view AProperty, std::u16string_view AValue, std::u16string_view AUnit) {
    if (AValue.empty()) return;
    if (AOut.size() > start) AOut += u"; "sv;
    AOut += AProperty;
    AOut += u": "sv;
    AOut += AUnit;
    AOut += AValue;
  };
  const TMathMLBorders& b = ABorders;
  if (!b.Left.empty() && b.Left == b.Right && b.Left == b.Top && b.Left == b.Bottom) {
    declare(u"border", b.Left, kWidth);
  } else {
    declare(u"border-left", b.Left, kWidth);
    declare(u"border-right", b.Right, kWidth);
    declare(u"border-top", b.Top, kWidth);
    declare(u"border-bottom", b.Bottom, kWidth);
  }
  if (AOut.size() > start) declare(u"border-radius", b.Round, {});
}

std::u16string MuToMathMLEm(double AMu) {
  double em = std::round(AMu / 18.0 * 10000.0) / 10000.0;
  if (em == 0) em = 0;  // no "-0"
  return FloatToInvariantStr(em) + u"em";
}

void AppendMuAsMathMLEm(std::u16string& AOut, int32_t AMu) {
  // The spaces between atoms are a few mu either way: their texts are made once.
  constexpr int32_t kCached = 36;
  static const auto kTexts = [] {
    std::array<std::u16string, 2 * kCached + 1> texts;
    for (int32_t mu = -kCached; mu <= kCached; ++mu) texts[mu + kCached] = MuToMathMLEm(mu);
    return texts;
  }();
  if (AMu >= -kCached && AMu <= kCached)
    AOut += kTexts[AMu + kCached];
  else
    AOut += MuToMathMLEm(AMu);
}

TMathMLRowSpacing::TMathMLRowSpacing(TMathMLWriter& AWriter) : FWriter(AWriter), FOuter(AWriter.ItemSpace()) {
  FWriter.SetItemSpace(nullptr);
}

TMathMLRowSpacing::~TMathMLRowSpacing() { FWriter.SetItemSpace(FOuter); }

void TMathMLRowSpacing::AppendOf(std::u16string& AOut, const TMathMLWriter& AWriter, const TMathAtom* AAtom) {
  // Only the item being written has its space told: an operator inside it has none here.
  const TMathMLOperatorSpace* found = AWriter.ItemSpace();
  if (found == nullptr || found->Operator != AAtom) return;
  if (found->HasLSpace) {
    AOut += u" lspace=\""sv;
    AppendMuAsMathMLEm(AOut, found->LSpace);
    AOut += u'"';
  }
  if (found->HasRSpace) {
    AOut += u" rspace=\""sv;
    AppendMuAsMathMLEm(AOut, found->RSpace);
    AOut += u'"';
  }
}

std::u16string TMathAtom::BaseToMathML(bool, TMathMLWriter&, bool) const { return {}; }

void TMathAtom::AppendBaseMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                                 bool AWithHref) const {
  AppendOwned(AOut, BaseToMathML(ANeedGroupInRow, AWriter, AWithHref));
}

std::u16string TMathAtom::ToMathML(bool ANeedGroupInRow, bool AOfficeStyle) const {
  std::u16string s;
  // A whole formula is written into one text: room for a usual one is made at once.
  if (FOwner == nullptr) s.reserve(kRootMathMLReserve);
  TMathMLWriter writer(AOfficeStyle);
  writer.SetTop(this, false);
  AppendMathML(s, ANeedGroupInRow, writer);
  return s;
}

void TMathAtom::AppendMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter) const {
  // Most atoms are their body alone: no scripts, tool tip or status line around it. The others
  // go through the wrapping writer, kept apart so that this stays small.
  if (!FSubscript && !FSuperscript && !FPreSubscript && !FPreSuperscript &&
      !FProperties.Contains(TMathAtomProperty::mapTooltip) && !FProperties.Contains(TMathAtomProperty::mapTooltipMath) &&
      !FProperties.Contains(TMathAtomProperty::mapStatusLine)) {
    AppendBaseMathML(AOut, ANeedGroupInRow, AWriter, true);
    return;
  }
  AppendWrappedMathML(AOut, *this, ANeedGroupInRow, AWriter);
}

// ---- shared writers ----

std::u16string CloseMathMLStyleElements(TMathMLStyleElements& AOpen) {
  std::u16string out;
  AppendCloseMathMLStyleElements(out, AOpen);
  return out;
}

void AppendCloseMathMLStyleElements(std::u16string& AOut, TMathMLStyleElements& AOpen) {
  for (size_t i = 0; i < AOpen.size(); ++i) AOut += kCloseStyle;
  AOpen.clear();
}

std::u16string GetMathMLStyleChange(const TMathAtom& AAtom, TMathProperties& AProps, TMathMLStyleElements& AOpen) {
  std::u16string out;
  AppendMathMLStyleChange(out, AAtom, AProps, AOpen, nullptr);
  return out;
}

const TMathAtom* TMathMLWriter::SizeOwner(const TMathAtom& AAtom) const {
  if (&AAtom == FTop) return nullptr;
  const TMathAtom* owner = AAtom.GetOwner();
  if (owner == nullptr || (owner == FTop && !FTopLookWritten) || owner->DefaultSize()) return nullptr;
  return owner;
}

bool InheritsMathMLLook(const TMathAtom& AAtom, const TMathMLWriter& AWriter) {
  const bool link = AAtom.GetProperties().Contains(TMathAtomProperty::mapHyperlink);
  if (!AAtom.ParentStyle() || !(link ? AAtom.ParentHyperlinkColor() : AAtom.ParentColor()) ||
      !AAtom.ParentBackground())
    return false;
  const TMathAtom* sizeOwner = AWriter.SizeOwner(AAtom);
  if (sizeOwner == nullptr) return AAtom.DefaultSize();
  return !AAtom.DefaultSize() && SameSize(AAtom.GetAtomSize(), AAtom.GetAtomSizeEx(), sizeOwner->GetAtomSize(),
                                          sizeOwner->GetAtomSizeEx());
}

void AppendMathMLStyleChange(std::u16string& out, const TMathAtom& AAtom, TMathProperties& AProps,
                             TMathMLStyleElements& AOpen, const TMathMLWriter* AWriter) {
  const TMathAtom* sizeOwner = AWriter != nullptr ? AWriter->SizeOwner(AAtom) : nullptr;
  if (InheritsMathMLLook(AProps) && (AWriter != nullptr ? InheritsMathMLLook(AAtom, *AWriter) : InheritsMathMLLook(AAtom)))
    return;
  // Closes every open element, forgets AKind's, and opens the others again.
  auto reopenWithout = [&](TMathPropertiesType kind) {
    for (size_t i = 0; i < AOpen.size(); ++i) out += kCloseStyle;
    AOpen.erase(kind);
    for (const auto& [k, tag] : AOpen) out += tag;
  };
  auto change = [&](TMathPropertiesType kind, bool inherits, std::u16string tag = {}) {
    if (inherits || AOpen.contains(kind)) reopenWithout(kind);
    if (!inherits) {
      if (tag.empty()) tag = StyleTag(AAtom, kind);
      out += tag;
      AOpen[kind] = std::move(tag);
    }
  };

  if (AProps.ParentStyle != AAtom.ParentStyle() || (!AAtom.ParentStyle() && AProps.Style != AAtom.Style())) {
    AProps.ParentStyle = AAtom.ParentStyle();
    AProps.Style = AAtom.Style();
    change(TMathPropertiesType::mptStyle, AAtom.ParentStyle());
  }

  if (sizeOwner != nullptr) {
    // The row stands in the size of an atom around it: the running state's own size, when it
    // has one, else that atom's is in force. An atom of the default size is of the normal size.
    const TMathSize size = AAtom.GetAtomSize();
    const TMathSizeEx sizeEx = AAtom.GetAtomSizeEx();
    const bool ownerSize = AProps.DefaultSize;
    if (!SameSize(size, sizeEx, ownerSize ? sizeOwner->GetAtomSize() : AProps.AtomSize,
                  ownerSize ? sizeOwner->GetAtomSizeEx() : AProps.AtomSizeEx)) {
      if (SameSize(size, sizeEx, sizeOwner->GetAtomSize(), sizeOwner->GetAtomSizeEx())) {
        AProps.DefaultSize = true;
        change(TMathPropertiesType::mptSize, true);
      } else {
        AProps.DefaultSize = false;
        AProps.AtomSize = size;
        AProps.AtomSizeEx = sizeEx;
        change(TMathPropertiesType::mptSize, false, SizeTagAgainst(AAtom, *sizeOwner));
      }
    }
  }
  // An atom of the default size, in a state of the default size, changes nothing.
  const bool defaultSize = AAtom.DefaultSize();
  if (sizeOwner == nullptr && !(defaultSize && AProps.DefaultSize)) {
    const TMathSize size = AAtom.GetAtomSize();
    const TMathSizeEx sizeEx = AAtom.GetAtomSizeEx();
    bool sizeDiffers = AProps.DefaultSize != defaultSize;
    if (!sizeDiffers && !defaultSize)
      sizeDiffers = AProps.AtomSize != size || (size == TMathSize::msCustom && !AProps.AtomSizeEx.IsEqual(sizeEx));
    if (sizeDiffers) {
      AProps.DefaultSize = defaultSize;
      AProps.AtomSize = size;
      AProps.AtomSizeEx = sizeEx;
      change(TMathPropertiesType::mptSize, defaultSize);
    }
  }

  // The text colour, or the link colour for an atom with a link (GetParentColorEx, GetColorEx).
  const bool link = AAtom.GetProperties().Contains(TMathAtomProperty::mapHyperlink);
  const bool parentColor = link ? AAtom.ParentHyperlinkColor() : AAtom.ParentColor();
  const TColor color = link ? AAtom.HyperlinkColor() : AAtom.Color();
  if (AProps.ParentColor != parentColor || (!parentColor && AProps.Color != color)) {
    AProps.ParentColor = parentColor;
    AProps.Color = color;
    change(TMathPropertiesType::mptColor, parentColor);
  }

  if (AProps.ParentBackground != AAtom.ParentBackground() ||
      (!AAtom.ParentBackground() && AProps.Background != AAtom.Background())) {
    AProps.ParentBackground = AAtom.ParentBackground();
    AProps.Background = AAtom.Background();
    change(TMathPropertiesType::mptBackground, AAtom.ParentBackground());
  }
}

std::u16string AtomToMathMLGroup(const TMathAtom* AAtom, bool ANeedGroupInRow, TMathMLWriter& AWriter) {
  std::u16string out;
  AppendMathMLGroup(out, AAtom, ANeedGroupInRow, AWriter);
  return out;
}

std::u16string AtomToMathMLGroup(const TMathAtom* AAtom, bool ANeedGroupInRow, bool AOfficeStyle) {
  TMathMLWriter writer(AOfficeStyle);
  writer.SetTop(AAtom, true);
  return AtomToMathMLGroup(AAtom, ANeedGroupInRow, writer);
}

void AppendMathMLGroup(std::u16string& AOut, const TMathAtom* AAtom, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                       bool AAlone) {
  if (!AAtom) return;
  if (InheritsMathMLLook(*AAtom, AWriter)) {
    const size_t start = AOut.size();
    AAtom->AppendMathML(AOut, ANeedGroupInRow, AWriter);
    if (AAlone && AWriter.Office()) SpellOperandlessOperator(AOut, start, *AAtom, false, false);
    // An atom MathML has no element for (an alignment point outside a table) is still one
    // element where one is asked for.
    if (ANeedGroupInRow && AOut.size() == start) AOut += kEmptyRow;
    return;
  }
  TMathProperties props = TMathProperties::Default();
  TMathMLStyleElements open;
  AppendMathMLStyleChange(AOut, *AAtom, props, open, &AWriter);
  const size_t start = AOut.size();
  AAtom->AppendMathML(AOut, open.empty() ? ANeedGroupInRow : false, AWriter);
  // An empty style element reads as nothing: an atom that wrote nothing in it is an empty row.
  if (ANeedGroupInRow && !open.empty() && AOut.size() == start) AOut += kEmptyRow;
  if (AAlone && AWriter.Office()) SpellOperandlessOperator(AOut, start, *AAtom, false, false);
  AppendCloseMathMLStyleElements(AOut, open);
}

}  // namespace formulant
