// The class functions every atom kind answers alike: its tag in the native stream and its
// virtual constructor. A kind TDerived derives from TMathAtomOfKind<TDerived, TBase> (TBase:
// the class it extends, TMathAtom by default) and states only kClassTag; TBase's
// constructors are taken over as they are. Assigning copies the base's part, then the fields
// the kind names in its AssignFields.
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

  // A kind with fields of its own declares AssignFields(const TDerived&) and copies them there;
  // this one, hidden by it, has none to copy.
  void AssignFields(const TDerived&) {}

 protected:
  // The base's part first, then the kind's own fields when the source is of the same kind.
  void DoAssign(const TMathAtom& ASource) override {
    TBase::DoAssign(ASource);
    if (const auto* source = dynamic_cast<const TDerived*>(&ASource))
      static_cast<TDerived*>(this)->AssignFields(*source);
  }
};

// The atom as a TKind when it is one, else null, told by the kind's tag. Only for a kind no
// other kind derives from; cheaper than dynamic_cast, which walks the class tree.
template <typename TKind>
const TKind* AsKind(const TMathAtom* AAtom) {
  return AAtom != nullptr && AAtom->GetClassTag() == TKind::kClassTag ? static_cast<const TKind*>(AAtom) : nullptr;
}

}  // namespace formulant
