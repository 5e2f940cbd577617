// The writers of the toggle atom: every alternative in the native and MathJax LaTeX, in
// MathML and in plain text; the selected alternative in classic LaTeX; the alternative shown in OMML.
#include <algorithm>
#include <string>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/toggle/toggle.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

std::u16string IntText(int64_t v) {
  const std::string s = std::to_string(v);
  return {s.begin(), s.end()};
}

}  // namespace

std::u16string TMathToggleAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                            TMathStringList& Defines, TMathStringList& Packages) const {
  const size_t count = FList.size();
  const size_t selection = count == 0 || FSelection <= 0 ? 0 : std::min<size_t>(FSelection, count - 1);
  if (CompartibleMode == TLatexCompartibleMode::lcmClassic || FList.empty())
    return ArgumentInPlaceToLatex(*this, FList.empty() ? nullptr : FList[selection].get(), NeedGroupBraces,
                                  CompartibleMode, Defines, Packages);
  std::u16string s = u"\\toggle";
  if (CompartibleMode == TLatexCompartibleMode::lcmNative) {
    if (FSelection != 0) {
      s += u'[';
      s += IntText(int64_t{FSelection} + 1);
      s += u']';
    }
    for (const auto& item : FList) s += AtomToLatexGroup(item.get(), CompartibleMode, Defines, Packages);
  } else {
    // MathJax shows the first alternative and goes on to the next at each click: the
    // alternatives are written from the one shown on, round to the one before it.
    for (size_t k = 0; k < count; ++k)
      s += AtomToLatexGroup(FList[(selection + k) % count].get(), CompartibleMode, Defines, Packages);
  }
  s += u" \\endtoggle"sv;
  return BracedIf(std::move(s), NeedGroupBraces);
}

std::u16string TMathToggleAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s = u"<maction actiontype=\"toggle\"";
  if (AWithHref) s += GetMathMLHrefAttr();
  const size_t count = FList.size();
  // Without alternatives there is nothing to select.
  const size_t selection = count == 0 || FSelection <= 0 ? 0 : std::min<size_t>(FSelection, count - 1);
  if (selection == 0 || AWriter.Office()) {
    if (selection != 0) s += u" selection=\"" + IntText(int64_t{FSelection} + 1) + u"\"";
    s += u">"sv;
    for (const auto& item : FList) s += AtomToMathMLGroup(item.get(), true, AWriter);
    return s + u"</maction>";
  }
  // Browsers show the first child whatever the selection says: the classic flavour writes the
  // alternatives from the one shown on, round to the one before it, and says in a private
  // attribute which alternative comes first, so that our reader restores their order.
  s += u" fml-first=\"" + IntText(int64_t(selection) + 1) + u"\">";
  for (size_t k = 0; k < count; ++k) s += AtomToMathMLGroup(FList[(selection + k) % count].get(), true, AWriter);
  return s + u"</maction>";
}

std::u16string TMathToggleAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties&,
                                           std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                           bool) const {
  const TMathAtom* item = CurrentItem();
  return AtomToOwnOMML(item, AOMML, ADefaultFontname, AFontsizeDouble, ATopAtom);
}

std::u16string TMathToggleAtom::BaseToText() const {
  std::u16string s;
  for (const auto& item : FList) s += item->ToText();
  return s;
}

}  // namespace formulant
