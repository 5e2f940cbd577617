// MathML of every atom: script elements around a kind's body, tool tip and status line
// actions, the link attribute, and the running style elements of rows and groups.
#include <cmath>
#include <string>
#include <utility>

#include "atoms/core/atom_export.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/units/mathml_size.h"
#include "foundations/text/float_format.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

namespace {

constexpr std::u16string_view kNone = u"<none/>";
constexpr std::u16string_view kEmptyRow = u"<mrow></mrow>";
constexpr std::u16string_view kCloseStyle = u"</mstyle>";

// A child of a script element: an element in every case (an empty body is an empty row).
std::u16string ScriptChild(std::u16string s) { return s.empty() ? std::u16string(kEmptyRow) : s; }

std::u16string ScriptGroup(const TMathAtom* script, bool office) {
  return ScriptChild(AtomToMathMLGroup(script, true, office));
}

std::u16string OrNone(const TMathAtom* script, bool office) {
  return script ? ScriptGroup(script, office) : std::u16string(kNone);
}

std::u16string StyleTag(const TMathAtom& atom, TMathPropertiesType kind) {
  switch (kind) {
    case TMathPropertiesType::mptStyle: return MathStyleToMathML(atom.Style());
    case TMathPropertiesType::mptSize: {
      std::u16string sizeText;
      if (atom.GetAtomSize() == TMathSize::msCustom) sizeText = TMathMLSize::FromSizeEx(atom.GetAtomSizeEx()).ToMathML(false);
      return MathSizeToMathML(atom.GetAtomSize(), EscapeXmlText(sizeText));
    }
    case TMathPropertiesType::mptColor:
      return u"<mstyle mathcolor=\"" + ColorToMathML(atom.GetColorEx(), false) + u"\">";
    case TMathPropertiesType::mptBackground:
      return u"<mstyle mathbackground=\"" + ColorToMathML(atom.Background(), true) + u"\">";
  }
  return {};
}

}  // namespace

// ---- TMathAtom: MathML hooks ----

std::u16string TMathAtom::GetMathMLHrefAttr() const {
  if (!HasOwnHyperlink()) return {};
  return u" href=\"" + EscapeXmlText(FHyperlink) + u"\"";
}

std::u16string MathMLHrefAttrIf(const TMathAtom& AAtom, bool AWithHref) {
  return AWithHref ? AAtom.GetMathMLHrefAttr() : std::u16string();
}

std::u16string MathMLLengthText(const TMathMLSize& ASize, bool AOfficeStyle, bool APadded) {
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

std::u16string MathMLPostScriptsOpen(const TMathAtom& AScripted) {
  const bool sub = AScripted.GetSubscript() != nullptr;
  const bool sup = AScripted.GetSuperscript() != nullptr;
  if (sub && sup) return u"<msubsup>";
  if (sup) return u"<msup>";
  return sub ? u"<msub>" : u"";
}

std::u16string MathMLPostScriptsClose(const TMathAtom& AScripted, bool AOfficeStyle) {
  const TMathAtom* sub = AScripted.GetSubscript();
  const TMathAtom* sup = AScripted.GetSuperscript();
  if (sub && sup) return ScriptGroup(sub, AOfficeStyle) + ScriptGroup(sup, AOfficeStyle) + u"</msubsup>";
  if (sup) return ScriptGroup(sup, AOfficeStyle) + u"</msup>";
  return sub ? ScriptGroup(sub, AOfficeStyle) + u"</msub>" : std::u16string();
}

std::u16string MuToMathMLEm(double AMu) {
  double em = std::round(AMu / 18.0 * 10000.0) / 10000.0;
  if (em == 0) em = 0;  // no "-0"
  return FloatToInvariantStr(em) + u"em";
}

namespace {
thread_local const TMathMLRowSpacing* CurrentRowSpacing = nullptr;
}  // namespace

TMathMLRowSpacing::TMathMLRowSpacing(std::unordered_map<const TMathAtom*, std::u16string> ASpacing)
    : FSpacing(std::move(ASpacing)), FOuter(CurrentRowSpacing) {
  CurrentRowSpacing = this;
}

TMathMLRowSpacing::~TMathMLRowSpacing() { CurrentRowSpacing = FOuter; }

std::u16string TMathMLRowSpacing::Of(const TMathAtom* AAtom) {
  if (CurrentRowSpacing == nullptr) return {};
  const auto found = CurrentRowSpacing->FSpacing.find(AAtom);
  return found == CurrentRowSpacing->FSpacing.end() ? std::u16string() : found->second;
}

std::u16string TMathAtom::BaseToMathML(bool, bool, bool) const { return {}; }

std::u16string TMathAtom::ToMathML(bool ANeedGroupInRow, bool AOfficeStyle) const {
  const std::u16string href = GetMathMLHrefAttr();
  const bool unscripted = !HaveScripts();
  std::u16string base = BaseToMathML(unscripted ? ANeedGroupInRow : true, AOfficeStyle, unscripted);
  const TMathAtom* sub = FSubscript.get();
  const TMathAtom* sup = FSuperscript.get();
  const TMathAtom* preSub = FPreSubscript.get();
  const TMathAtom* preSup = FPreSuperscript.get();
  const bool pre = preSub || preSup;

  std::u16string r;
  if (unscripted) {
    r = std::move(base);
  } else if (GetStaticLimitsPosition() == TMathLimitsPosition::mlpOver) {
    base = ScriptChild(std::move(base));
    const std::u16string h = pre ? std::u16string() : href;
    if (sub && sup)
      r = u"<munderover" + h + u">" + base + ScriptGroup(sub, AOfficeStyle) + ScriptGroup(sup, AOfficeStyle) + u"</munderover>";
    else if (sup)
      r = u"<mover" + h + u">" + base + ScriptGroup(sup, AOfficeStyle) + u"</mover>";
    else if (sub)
      r = u"<munder" + h + u">" + base + ScriptGroup(sub, AOfficeStyle) + u"</munder>";
    else
      r = base;
    if (pre) {
      r = u"<mmultiscripts" + href + u">" + r + u"<none/><none/><mprescripts/>" + OrNone(preSub, AOfficeStyle) +
          OrNone(preSup, AOfficeStyle) + u"</mmultiscripts>";
    }
  } else {
    base = ScriptChild(std::move(base));
    if (pre) {
      r = u"<mmultiscripts" + href + u">" + base + OrNone(sub, AOfficeStyle) + OrNone(sup, AOfficeStyle) +
          u"<mprescripts/>" + OrNone(preSub, AOfficeStyle) + OrNone(preSup, AOfficeStyle) + u"</mmultiscripts>";
    } else if (sub && sup) {
      r = u"<msubsup" + href + u">" + base + ScriptGroup(sub, AOfficeStyle) + ScriptGroup(sup, AOfficeStyle) + u"</msubsup>";
    } else if (sup) {
      r = u"<msup" + href + u">" + base + ScriptGroup(sup, AOfficeStyle) + u"</msup>";
    } else {
      r = u"<msub" + href + u">" + base + ScriptGroup(sub, AOfficeStyle) + u"</msub>";
    }
  }

  if (HasOwnTextTooltip()) {
    r = u"<maction actiontype=\"tooltip\">" + ScriptChild(std::move(r)) + u"<mtext>" + EscapeXmlTokenText(FTooltip) +
        u"</mtext></maction>";
  } else if (HasOwnMathTooltip()) {
    std::u16string tip = FTooltipMath ? ScriptGroup(FTooltipMath.get(), AOfficeStyle) : std::u16string(kEmptyRow);
    r = u"<maction actiontype=\"tooltip\">" + ScriptChild(std::move(r)) + tip + u"</maction>";
  }
  if (FProperties.Contains(TMathAtomProperty::mapStatusLine)) {
    r = u"<maction actiontype=\"statusline\">" + ScriptChild(std::move(r)) + u"<mtext>" + EscapeXmlTokenText(FStatusLine) +
        u"</mtext></maction>";
  }
  return r;
}

// ---- shared writers ----

std::u16string CloseMathMLStyleElements(TMathMLStyleElements& AOpen) {
  std::u16string out;
  for (size_t i = 0; i < AOpen.size(); ++i) out += kCloseStyle;
  AOpen.clear();
  return out;
}

std::u16string GetMathMLStyleChange(const TMathAtom& AAtom, TMathProperties& AProps, TMathMLStyleElements& AOpen) {
  std::u16string out;
  // Closes every open element, forgets AKind's, and opens the others again.
  auto reopenWithout = [&](TMathPropertiesType kind) {
    for (size_t i = 0; i < AOpen.size(); ++i) out += kCloseStyle;
    AOpen.erase(kind);
    for (const auto& [k, tag] : AOpen) out += tag;
  };
  auto change = [&](TMathPropertiesType kind, bool inherits) {
    if (inherits || AOpen.contains(kind)) reopenWithout(kind);
    if (!inherits) {
      std::u16string tag = StyleTag(AAtom, kind);
      out += tag;
      AOpen[kind] = std::move(tag);
    }
  };

  if (AProps.ParentStyle != AAtom.ParentStyle() || (!AAtom.ParentStyle() && AProps.Style != AAtom.Style())) {
    AProps.ParentStyle = AAtom.ParentStyle();
    AProps.Style = AAtom.Style();
    change(TMathPropertiesType::mptStyle, AAtom.ParentStyle());
  }

  const bool defaultSize = AAtom.DefaultSize();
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

  const bool parentColor = AAtom.GetParentColorEx();
  const TColor color = AAtom.GetColorEx();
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
  return out;
}

std::u16string AtomToMathMLGroup(const TMathAtom* AAtom, bool ANeedGroupInRow, bool AOfficeStyle) {
  if (!AAtom) return {};
  TMathProperties props = TMathProperties::Default();
  TMathMLStyleElements open;
  std::u16string out = GetMathMLStyleChange(*AAtom, props, open);
  AppendOwned(out, AAtom->ToMathML(open.empty() ? ANeedGroupInRow : false, AOfficeStyle));
  out += CloseMathMLStyleElements(open);
  return out;
}

}  // namespace formulant
