// A decoration on one base that carries a type (an enumeration stored as one raw byte) and one
// TeX size. After the base record the stream holds the type byte, then the size in its stream
// form; the simple property is the type byte followed by the 16-byte size record. The kind
// TDerived states what differs:
// - kClassTag: its tag;
// - kFieldProperty: the simple property that carries type and size;
// - kTypeDefault and InitialSize(): the type and size of a new atom;
// - kTypeLast: the last valid type; a larger byte is damage in a stream and a refused value
//   as a property.
// The kind keeps its view info, its writers and its named access to type and size. Type and
// size are the kind's fields record, copied whole by Assign.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "atoms/core/atom_properties.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/base_atom/base_atom_of_kind.h"
#include "foundations/units/tex_size.h"

namespace formulant {

// The fields record of these kinds.
template <typename TType>
struct TTypeAndSizeFields {
  TTeXSize FSize;
  TType FType;
};

template <typename TDerived, typename TType>
class TMathBaseAtomWithTypeAndSize : public TMathBaseAtomOfKind<TDerived, TTypeAndSizeFields<TType>> {
  using TKind = TMathBaseAtomOfKind<TDerived, TTypeAndSizeFields<TType>>;

 public:
  explicit TMathBaseAtomWithTypeAndSize(TMathAtom* AOwner = nullptr) : TKind(AOwner) {
    FSize = TDerived::InitialSize();
    FType = TDerived::kTypeDefault;
  }
  static std::unique_ptr<TDerived> CreateAtom(TMathAtom* AOwner, TType AType, const TTeXSize& ASize) {
    return TKind::CreateWithFields(AOwner, {.FSize = ASize, .FType = AType});
  }

  void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const override {
    if (AProperty != TDerived::kFieldProperty) return TMathBaseAtom::GetSimpleProperty(AProperty, AIndex, AValue);
    TBytes bytes = EnumToBytes(FType);
    AppendTeXSizeBytes(bytes, FSize);
    AValue = std::move(bytes);
  }
  // Both parts are read before either field changes.
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) override {
    if (AProperty != TDerived::kFieldProperty) return TMathBaseAtom::SetSimpleProperty(AProperty, AIndex, AValue);
    const TType type = BytesToEnum(AValue, TDerived::kTypeLast);
    const TTeXSize size = ReadTeXSizeBytes(AValue, 1);
    FType = type;
    FSize = size;
  }

  // After the base record: the type (one raw byte), then the size in its stream form.
  void StoreData(TMathWriter& AWriter) const override {
    TMathBaseAtom::StoreData(AWriter);
    AWriter.WriteEnum(FType);
    FSize.StoreData(AWriter);
  }
  uint16_t LoadData(TMathReader& AReader) override {
    const uint16_t version = TMathBaseAtom::LoadData(AReader);
    FType = AReader.ReadEnum(TDerived::kTypeLast);
    FSize.LoadData(AReader);
    return version;
  }
  size_t SizeOfData() const override { return TMathBaseAtom::SizeOfData() + 1 + FSize.SizeOfData(); }

 protected:
  using TTypeAndSizeFields<TType>::FSize;
  using TTypeAndSizeFields<TType>::FType;
};

}  // namespace formulant
