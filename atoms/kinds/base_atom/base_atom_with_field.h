// A decoration on one base with one small field of its own, stored as one raw byte after the
// base record and offered as a one-byte simple property. The kind TDerived states what differs:
// - kClassTag: its tag;
// - kFieldProperty: the simple property that carries the field;
// - kFieldDefault: the field of a new atom;
// - kFieldLast (an enumeration field): the last valid member; a larger byte is damage in a
//   stream and a refused value as a property. A flag-set field refuses bits past its members.
// The kind keeps its view info, its writers and its named access to the field; a kind whose
// children depend on the field overrides FieldChanged, which runs after a property, a stream
// record or a copy changed it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "atoms/core/atom_properties.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/base_atom/base_atom_of_kind.h"

namespace formulant {

template <typename TDerived, typename TField>
class TMathBaseAtomWithField : public TMathBaseAtomOfKind<TDerived> {
 public:
  explicit TMathBaseAtomWithField(TMathAtom* AOwner = nullptr, TField AValue = TDerived::kFieldDefault)
      : TMathBaseAtomOfKind<TDerived>(AOwner), FField(AValue) {}
  static std::unique_ptr<TDerived> CreateAtom(TMathAtom* AOwner, TField AValue) {
    return std::make_unique<TDerived>(AOwner, AValue);
  }

  void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const override {
    if (AProperty != TDerived::kFieldProperty) return TMathBaseAtom::GetSimpleProperty(AProperty, AIndex, AValue);
    if constexpr (std::is_enum_v<TField>)
      AValue = EnumToBytes(FField);
    else
      AValue = ByteToBytes(FField.Bits());
  }
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) override {
    if (AProperty != TDerived::kFieldProperty) return TMathBaseAtom::SetSimpleProperty(AProperty, AIndex, AValue);
    if constexpr (std::is_enum_v<TField>) {
      FField = BytesToEnum(AValue, TDerived::kFieldLast);
    } else {
      const uint8_t bits = BytesToByte(AValue);
      if ((bits >> TField::kMemberCount) != 0) RaiseInvalidPropertyValue();
      FField = TField::FromBits(bits);
    }
    FieldChanged();
  }

  // After the base record: the field as one raw byte.
  void StoreData(TMathWriter& AWriter) const override {
    TMathBaseAtom::StoreData(AWriter);
    if constexpr (std::is_enum_v<TField>)
      AWriter.WriteEnum(FField);
    else
      AWriter.WriteSet(FField);
  }
  uint16_t LoadData(TMathReader& AReader) override {
    const uint16_t version = TMathBaseAtom::LoadData(AReader);
    if constexpr (std::is_enum_v<TField>)
      FField = AReader.ReadEnum(TDerived::kFieldLast);
    else
      FField = TField::FromBits(ReadSetByte(AReader, TField::kMemberCount));
    FieldChanged();
    return version;
  }
  size_t SizeOfData() const override { return TMathBaseAtom::SizeOfData() + 1; }

 protected:
  // The field is copied here rather than as a fields record: a copy runs FieldChanged too.
  void DoAssign(const TMathAtom& ASource) override {
    TMathBaseAtom::DoAssign(ASource);
    if (const auto* source = dynamic_cast<const TMathBaseAtomWithField*>(&ASource)) {
      FField = source->FField;
      FieldChanged();
    }
  }
  virtual void FieldChanged() {}

  TField FField;
};

}  // namespace formulant
