// The kind-level part shared by the decorations on one base that carry one simple property of
// their own: the tag, new instance and fields record TFields of the kind TDerived
// (TMathAtomOfKind), and the answer to its property (TDerived::kClassTag,
// TDerived::kFieldProperty).
#pragma once

#include "atoms/core/atom_of_kind.h"
#include "atoms/kinds/base_atom/base_atom.h"

namespace formulant {

template <typename TDerived, typename TFields = TNoKindFields<TDerived>>
class TMathBaseAtomOfKind : public TMathAtomOfKind<TDerived, TMathBaseAtom, TFields> {
 public:
  using TMathAtomOfKind<TDerived, TMathBaseAtom, TFields>::TMathAtomOfKind;

  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const override {
    return AProperty == TDerived::kFieldProperty || TMathBaseAtom::HasSimpleProperty(AProperty);
  }
};

}  // namespace formulant
