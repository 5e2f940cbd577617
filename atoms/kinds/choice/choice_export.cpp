// The writers of the choice atom: all four branches in LaTeX and plain text, the branch of
// the current style in MathML and OMML.
#include <string>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_stand_in.h"
#include "atoms/kinds/choice/choice.h"

namespace formulant {

std::u16string TMathChoiceAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                            TMathStringList& Defines, TMathStringList& Packages) const {
  std::u16string s = u"\\mathchoice";
  for (const auto& branch : FBranches) s += AtomToLatexGroup(branch.get(), CompartibleMode, Defines, Packages);
  return BracedIf(std::move(s), NeedGroupBraces);
}

std::u16string TMathChoiceAtom::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  const TMathAtom* branch = CurrentBranch();
  const std::u16string href = MathMLHrefAttrIf(*this, AWithHref);
  if (!branch) return u"<mrow" + href + u"></mrow>";
  if (!AWithHref) return AtomToMathMLGroup(branch, false, AWriter);
  if (branch->HasOwnHyperlink())
    return u"<mrow" + href + u">" + AtomToMathMLGroup(branch, ANeedGroupInRow, AWriter) + u"</mrow>";
  if (!HasOwnHyperlink()) return AtomToMathMLGroup(branch, false, AWriter);
  // The branch carries the choice's link itself. It is written from a copy that stands in the
  // branch's place (same owner, so the same inherited properties), so the tree stays as it is.
  std::unique_ptr<TMathAtom> stand = StandInFor(*branch);
  stand->SetHyperlink(GetHyperlink());
  return AtomToMathMLGroup(stand.get(), false, AWriter);
}

std::u16string TMathChoiceAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties&,
                                           std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                           bool) const {
  const TMathAtom* branch = CurrentBranch();
  return AtomToOwnOMML(branch, AOMML, ADefaultFontname, AFontsizeDouble, ATopAtom);
}

std::u16string TMathChoiceAtom::BaseToText() const {
  std::u16string s;
  for (const auto& branch : FBranches)
    if (branch) s += branch->ToText();
  return s;
}

}  // namespace formulant
