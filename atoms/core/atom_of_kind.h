// The class functions every atom kind answers alike: its tag in the native stream and its
// virtual constructor. A kind TDerived derives from TMathAtomOfKind<TDerived, TBase> (TBase:
// the class it extends, TMathAtom by default) and states only kClassTag; TBase's
// constructors are taken over as they are.
#pragma once

#include <memory>
#include <string_view>

#include "atoms/core/math_atom.h"

namespace formulant {

template <typename TDerived, typename TBase = TMathAtom>
class TMathAtomOfKind : public TBase {
 public:
  using TBase::TBase;

  std::u16string_view GetClassTag() const override { return TDerived::kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override {
    return std::make_unique<TDerived>(AOwner);
  }
};

}  // namespace formulant
