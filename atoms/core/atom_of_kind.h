// The class functions every atom kind answers alike: its tag in the native stream, its virtual
// constructor and the copy of its own fields. A kind TDerived derives from
// TMathAtomOfKind<TDerived, TBase, TFields> and states only kClassTag:
// - TBase: the class it extends, TMathAtom by default; its constructors are taken over as
//   they are;
// - TFields: a plain struct of the kind's own copyable fields with their initial values (none
//   by default). The kind holds it as a base and names the fields as its own members.
// Assigning copies the base's part, then, when the source is of the same kind, the whole
// fields record. What a plain copy would get wrong stays outside the record: owned children
// and entries that point back at the atom are copied by the kind's own DoAssign, which calls
// this one first.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "atoms/core/math_atom.h"

namespace formulant {

// The fields record of a kind with none of its own. One type per kind, so that a kind built on
// another kind never holds it twice.
template <typename TDerived>
struct TNoKindFields {};

// AAtom as a TKind when it is one or derives from one, else null. An atom of exactly the kind
// answers without dynamic_cast's walk of the class tree.
template <typename TKind>
const TKind* AsKindOrDerived(const TMathAtom& AAtom) {
  if (typeid(AAtom) == typeid(TKind)) return static_cast<const TKind*>(&AAtom);
  return dynamic_cast<const TKind*>(&AAtom);
}

template <typename TDerived, typename TBase = TMathAtom, typename TFields = TNoKindFields<TDerived>>
class TMathAtomOfKind : public TBase, protected TFields {
 public:
  using TBase::TBase;

  std::u16string_view GetClassTag() const override { return TDerived::kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override {
    return std::make_unique<TDerived>(AOwner);
  }

 protected:
  // A new atom of the kind owned by AOwner whose own fields are AFields. The kinds' factories
  // name the values they take and leave the other fields at their initial values.
  static std::unique_ptr<TDerived> CreateWithFields(TMathAtom* AOwner, TFields AFields) {
    auto atom = std::make_unique<TDerived>(AOwner);
    static_cast<TMathAtomOfKind&>(*atom).TFields::operator=(std::move(AFields));
    return atom;
  }

  // The base's part first, then the kind's fields when the source is of the same kind.
  void DoAssign(const TMathAtom& ASource) override {
    TBase::DoAssign(ASource);
    if constexpr (!std::is_empty_v<TFields>) {
      if (const auto* source = AsKindOrDerived<TDerived>(ASource))
        TFields::operator=(static_cast<const TMathAtomOfKind&>(*source));
    }
  }
};

// The atom as a TKind when it is one, else null, told by the kind's tag. Only for a kind no
// other kind derives from; cheaper than dynamic_cast, which walks the class tree.
template <typename TKind>
const TKind* AsKind(const TMathAtom* AAtom) {
  if (AAtom == nullptr) return nullptr;
  return SameClassTag(AAtom->GetClassTag(), TKind::kClassTag) ? static_cast<const TKind*>(AAtom) : nullptr;
}

}  // namespace formulant
