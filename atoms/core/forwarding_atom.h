// An atom that answers for one of its children: its class, its limits position, its alphabet
// and whether it aligns broken lines are those of the child that stands for it (a wrapper's
// base, a choice's current branch, a toggle's current alternative). The limits position is
// the child's only while the atom leaves its own at mlpDefault; without that child the atom
// answers as any atom does, and is of class macOrd.
#pragma once

#include "atoms/core/math_atom.h"

namespace formulant {

class TMathForwardingAtom : public TMathAtom {
 public:
  using TMathAtom::TMathAtom;

  TMathAtomClass GetAtomClass(int ASide) const override;
  TMathLimitsPosition GetLimitsPosition() const override;
  TMathLimitsPosition GetStaticLimitsPosition() const override;
  TMathVariant GetVariant() const override;
  bool IsBreakAlignOperator() const override;
  // Whether AAtom is the child that answers for this atom now.
  bool AnswersThrough(const TMathAtom* AAtom) const { return AAtom != nullptr && GetStandIn() == AAtom; }

 protected:
  // The child that answers for the atom now; nullptr for none.
  virtual const TMathAtom* GetStandIn() const = 0;
};

}  // namespace formulant
