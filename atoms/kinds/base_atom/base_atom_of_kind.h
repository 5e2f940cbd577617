// The kind-level part shared by the decorations on one base that carry one simple property of
// their own: the tag and new instance of the kind TDerived, and the answer to its property
// (TDerived::kClassTag, TDerived::kFieldProperty).
#pragma once

#include <memory>
#include <string_view>

#include "atoms/kinds/base_atom/base_atom.h"

namespace formulant {

template <typename TDerived>
class TMathBaseAtomOfKind : public TMathBaseAtom {
 public:
  using TMathBaseAtom::TMathBaseAtom;

  std::u16string_view GetClassTag() const override { return TDerived::kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TDerived>(AOwner); }

  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const override {
    return AProperty == TDerived::kFieldProperty || TMathBaseAtom::HasSimpleProperty(AProperty);
  }
};

}  // namespace formulant
