#include "tests/support/test_kinds.h"

namespace formulant::testing {

std::u16string Labels(const std::vector<TMathAtom*>& AAtoms) {
  std::u16string out;
  for (TMathAtom* a : AAtoms) {
    if (!out.empty()) out += u' ';
    auto* label = dynamic_cast<TLabelAtom*>(a);
    out += label ? label->Text() : std::u16string(u".");
  }
  return out;
}

}  // namespace formulant::testing
