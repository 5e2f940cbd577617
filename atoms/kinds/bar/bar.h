// The bar atom: one horizontal rule over its base ("\overline") or under it ("\underline"),
// a decoration on one base. The rule's thickness, its gap to the base and the clearance
// beyond it come from the font's overbar and underbar constants. Stored under the tag "bar".
//
// The bar type is the one-byte field of TMathBaseAtomWithField (stream byte and property
// mspBarType). The style rule lives in bar.cpp, the writers in bar_export.cpp, the
// layout and drawing in bar_layout.*; the caret stops are the base atom's.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/base_atom/base_atom_with_field.h"

namespace formulant {

class TMathBarAtom : public TMathBaseAtomWithField<TMathBarAtom, TBarType> {
 public:
  static constexpr std::u16string_view kClassTag = u"bar";

  // mspBarType: one byte. A new bar is an overbar, still without a base.
  static constexpr TMathAtomSimpleProperty kFieldProperty = TMathAtomSimpleProperty::mspBarType;
  static constexpr TBarType kFieldDefault = TBarType::btOverbar;
  static constexpr TBarType kFieldLast = TBarType::btUnderbar;
  using TMathBaseAtomWithField::TMathBaseAtomWithField;

  // TMathBarViewInfo (atoms/bar_layout.h); the edit info is the base atom's.
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  TBarType BarType() const { return FField; }
  // The base's style follows the change.
  void SetBarType(TBarType AValue);

  // Under an overbar the base is set in the cramped form of the bar's style; an underbar's
  // base keeps the style.
  TMathStyle GetChildStyle(const TMathAtom* AChild) const override;

  // "\\overline" or "\\underline" and the base as a group.
  FORMULANT_ATOM_LATEX_WRITER();
  // "mover" with a macron or "munder" with a low line, neither an accent.
  FORMULANT_ATOM_MATHML_WRITER();
  // "m:bar" at the top or the bottom.
  FORMULANT_ATOM_OMML_WRITER();

 protected:
  // The base's style follows a new bar type.
  void FieldChanged() override;
};

}  // namespace formulant
