/*
 * Finds an operator's properties by binary search in the sorted table, and replaces ASCII operator
 * text with mathematical characters; no state is kept between calls.
 */
#include "formats/mathml/mathml_operators.h"

#include <algorithm>

namespace formulant {

bool FindMathMLOperator(uint32_t code, TMathMLOperatorType& form, TMathMLOperatorFlags& flags) {
  auto table = MathMLOperatorTable();
  auto it = std::lower_bound(table.begin(), table.end(), code,
                             [](const TMathMLOperatorRecord& row, uint32_t key) { return row.Code < key; });
  // For an absent code the search stops at the next larger one: 0x0041 lands on 0x005B and is
  // rejected here.
  if (it == table.end() || it->Code != code) return false;
  form = it->Form;
  flags = it->Flags;
  return true;
}

void MapMathMLOperatorChar(uint32_t& code) {
  switch (code) {
    case u'-': code = 0x2212; break;
    case u'*': code = 0x2217; break;
    case u'\'': code = 0x2032; break;
    default: break;
  }
}

uint32_t MathMLPrimesChar(std::u16string_view text) {
  if (text == u"''") return 0x2033;
  if (text == u"'''") return 0x2034;
  if (text == u"''''") return 0x2057;
  return 0;
}

}  // namespace formulant
