// Operators beside which an office suite finds no operand, written as text.
#include "atoms/list/office_operands.h"

#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/function/function.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/operator/operator.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

// Signs that stand before their operand alone ("-x", "\pm 1"): office suites read them so too.
bool IsSign(uint32_t ACode) {
  return ACode == u'+' || ACode == u'-' || ACode == 0x2212 || ACode == 0x00B1 || ACode == 0x2213;
}

// Big operators office suites read as keywords taking the item after them as their body: the
// sums, products and coproducts, the integrals and the contour integrals (not the unions,
// intersections and the circled ones, which they read as ordinary).
bool IsOfficeBodyOperator(uint32_t ACode) {
  return (ACode >= 0x220F && ACode <= 0x2211) || (ACode >= 0x222B && ACode <= 0x2230);
}

// Names whose last word office suites read as an operator keyword taking the item after it as
// its body: "lim", "sup", "liminf", "limsup" ("lim sup", "inj lim" and "proj lim" too, each
// word a keyword of its own).
bool EndsInOfficeLimitKeyword(std::u16string_view AName) {
  const size_t space = AName.find_last_of(u" \u00A0\u2009");
  const std::u16string_view word = space == std::u16string_view::npos ? AName : AName.substr(space + 1);
  return word == u"lim"sv || word == u"sup"sv || word == u"liminf"sv || word == u"limsup"sv;
}

// Whether the big operator AOp stands alone in a group of class Op or in a phantom (a list of
// one item between them or not): office suites read such a group as braces that close before
// the operand ("\sideset", "\mathop{\sum}"). A big operator alone as the base of scripts or
// limits is read with the item after the scripts as its body, and stays.
bool AloneInOperatorGroup(const TMathAtom& AOp) {
  const TMathAtom* owner = AOp.GetOwner();
  if (const auto* list = AsKind<TMathAtomList>(owner); list && list->Count() == 1) owner = list->GetOwner();
  if (owner == nullptr) return false;
  if (AsKind<TMathPhantomAtom>(owner)) return true;
  const auto* group = AsKind<TMathSpecialClassAtom>(owner);
  return group && group->AtomClass() == TMathAtomClass::macOp;
}

}  // namespace

bool LacksOfficeOperand(const TMathAtom& AItem, bool AHasBefore, bool AHasAfter) {
  if (AHasBefore && AHasAfter) return false;
  if (AItem.HaveScripts()) return false;
  if (const auto* op = AsKind<TMathOperatorAtom>(&AItem)) {
    if (op->GetDelimiterClass() != TDelimiterClass::dcNotDefine) return false;
    const uint32_t code = op->OpOperator();
    // The slash, an ordinary character in TeX, is a binary operator there; the logical not a
    // sign before its operand.
    if (code == u'/') return true;
    if (code == 0x00AC) return !AHasAfter;
    const TMathAtomClass atomClass = op->OperatorClass();
    if (atomClass != TMathAtomClass::macBin && atomClass != TMathAtomClass::macRel) return false;
    return !AHasAfter || !IsSign(code);
  }
  if (AHasAfter) return false;
  if (const auto* big = AsKind<TMathBigOpAtom>(&AItem))
    return IsOfficeBodyOperator(big->BigOperator()) && AloneInOperatorGroup(*big);
  if (const auto* name = AsKind<TMathFuncOpAtom>(&AItem)) return EndsInOfficeLimitKeyword(name->DisplayName());
  return false;
}

bool OperatorLacksOfficeOperand(const TMathAtom& AItem, bool AHasBefore, bool AHasAfter) {
  return !(AHasBefore && AHasAfter) && AsKind<TMathOperatorAtom>(&AItem) != nullptr &&
         LacksOfficeOperand(AItem, AHasBefore, AHasAfter);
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
