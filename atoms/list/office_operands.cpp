// Operators beside which an office suite finds no operand, written as text.
#include "atoms/list/office_operands.h"

#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/kinds/operator/operator.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

// Signs that stand before their operand alone ("-x", "\pm 1"): office suites read them so too.
bool IsSign(uint32_t ACode) {
  return ACode == u'+' || ACode == u'-' || ACode == 0x2212 || ACode == 0x00B1 || ACode == 0x2213;
}

}  // namespace

bool LacksOfficeOperand(const TMathAtom& AItem, bool AHasBefore, bool AHasAfter) {
  if (AHasBefore && AHasAfter) return false;
  const auto* op = AsKind<TMathOperatorAtom>(&AItem);
  if (op == nullptr) return false;
  const TMathAtomClass atomClass = op->OperatorClass();
  if (atomClass != TMathAtomClass::macBin && atomClass != TMathAtomClass::macRel) return false;
  if (op->HaveScripts() || op->GetDelimiterClass() != TDelimiterClass::dcNotDefine) return false;
  return !AHasAfter || !IsSign(op->OpOperator());
}

void SpellAsOfficeText(std::u16string& AOut, size_t AStart) {
  constexpr std::u16string_view text = u"mtext"sv;
  if (AOut.size() < AStart + 8 || AOut[AStart] != u'<' || AOut[AStart + 1] != u'm' || AOut.back() != u'>') return;
  const size_t close = AOut.size() - 5;
  if (AOut[close] != u'<' || AOut[close + 1] != u'/' || AOut[close + 2] != u'm' ||
      AOut[close + 3] != AOut[AStart + 2])
    return;
  AOut.replace(close + 2, 2, text);
  AOut.replace(AStart + 1, 2, text);
}

}  // namespace formulant
