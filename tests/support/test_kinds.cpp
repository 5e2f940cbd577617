/*
 * Lays out the two-part container and turns a list of atoms into one line of text for comparison.
 */
#include "tests/support/test_kinds.h"

#include <algorithm>

namespace formulant::testing {

TLayoutData TTestPairViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  auto* pair = static_cast<TTestPairAtom*>(FAtom);
  // A missing part counts as an empty box, so the other part alone sets the size.
  TLayoutData left = pair->Left() ? pair->Left()->GetViewInfo()->CalcLayout(ALayoutInfo, AWidth) : TLayoutData{};
  TLayoutData right = pair->Right() ? pair->Right()->GetViewInfo()->CalcLayout(ALayoutInfo, AWidth) : TLayoutData{};
  if (pair->Right()) pair->Right()->GetViewInfo()->Offset(left.Width, 0);
  return {std::max(left.Height, right.Height), std::max(left.Depth, right.Depth), left.Width + right.Width, 0};
}

std::u16string Labels(const std::vector<TMathAtom*>& AAtoms) {
  std::u16string out;
  for (TMathAtom* a : AAtoms) {
    if (!out.empty()) out += u' ';
    auto* label = dynamic_cast<TLabelAtom*>(a);
    // A label "a", another kind and a label "b" give "a . b".
    out += label ? label->Text() : std::u16string(u".");
  }
  return out;
}

}  // namespace formulant::testing
