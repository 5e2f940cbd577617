/*
 * Passes each query on to the child that GetStandIn names at that moment. Nothing is stored here,
 * so a switch to another child shows at the next call, and a child that forwards too passes the
 * question further down.
 */
#include "atoms/core/forwarding_atom.h"

namespace formulant {

TMathAtomClass TMathForwardingAtom::GetAtomClass(int ASide) const {
  const TMathAtom* standIn = GetStandIn();
  return standIn ? standIn->GetAtomClass(ASide) : TMathAtomClass::macOrd;
}

TMathLimitsPosition TMathForwardingAtom::GetLimitsPosition() const {
  const TMathAtom* standIn = GetStandIn();
  // The qualified call runs the base version. Without the qualifier it would be dispatched back to
  // this override and recurse without end.
  if (!standIn || FLimits != TMathLimitsPosition::mlpDefault) return TMathAtom::GetLimitsPosition();
  return standIn->GetLimitsPosition();
}

TMathLimitsPosition TMathForwardingAtom::GetStaticLimitsPosition() const {
  const TMathAtom* standIn = GetStandIn();
  if (!standIn || FLimits != TMathLimitsPosition::mlpDefault) return TMathAtom::GetStaticLimitsPosition();
  return standIn->GetStaticLimitsPosition();
}

TMathVariant TMathForwardingAtom::GetVariant() const {
  const TMathAtom* standIn = GetStandIn();
  return standIn ? standIn->GetVariant() : TMathAtom::GetVariant();
}

bool TMathForwardingAtom::IsBreakAlignOperator() const {
  const TMathAtom* standIn = GetStandIn();
  return standIn && standIn->IsBreakAlignOperator();
}

}  // namespace formulant
