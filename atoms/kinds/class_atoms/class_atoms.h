// Five decorations on one base that change how the base counts in the surrounding layout
// rather than what is drawn around it:
// - TMathSpecialClassAtom ("scl"): gives its base another TeX spacing class ("\mathbin"...).
// - TMathPhantomAtom ("pht"): keeps the room of its base but draws nothing; PhantomTypes
//   lists the dimensions that become 0 ("\phantom", "\vphantom", "\hphantom"...).
// - TMathSmashAtom ("smh"): draws its base with its height, depth or both set to 0.
// - TMathVCenterAtom ("vct"): centres its base vertically on the math axis.
// - TMathOverlapAtom ("ovl"): draws its base with no width, overlapping what follows, what
//   precedes, or half of each ("\mathrlap", "\mathclap", "\mathllap").
// Each of the four with a field stores it as one raw byte after the base record and offers
// it as a one-byte simple property (TMathBaseAtomWithField).
//
// The layouts (zeroed dimensions, axis centring, overlap shift, the editor's phantom display)
// are the view infos of class_atoms_layout.h; the writers are in class_atoms_export.cpp;
// the caret stops are the base atom's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/base_atom/base_atom_with_field.h"

namespace formulant {

class TMathSpecialClassAtom : public TMathBaseAtomWithField<TMathSpecialClassAtom, TMathAtomClass> {
 public:
  static constexpr std::u16string_view kClassTag = u"scl";

  // mspAtomClass: one byte.
  static constexpr TMathAtomSimpleProperty kFieldProperty = TMathAtomSimpleProperty::mspAtomClass;
  static constexpr TMathAtomClass kFieldDefault = TMathAtomClass::macOrd;
  static constexpr TMathAtomClass kFieldLast = TMathAtomClass::macSpace;
  using TMathBaseAtomWithField::TMathBaseAtomWithField;

  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  TMathAtomClass AtomClass() const { return FField; }
  void SetAtomClass(TMathAtomClass AValue) { FField = AValue; }

  // AtomClass on every side.
  TMathAtomClass GetAtomClass(int ASide) const override;
  // As an operator of class AtomClass: mlpAfter unless macOp; for macOp the own limits, or
  // over and under in the display styles.
  TMathLimitsPosition GetLimitsPosition() const override;
  // mlpAfter unless macOp; for macOp the own limits, or mlpOver.
  TMathLimitsPosition GetStaticLimitsPosition() const override;
  // With a base: the base is one, or the class is binary or relation.
  bool IsBreakAlignOperator() const override;

  FORMULANT_ATOM_MARKUP_WRITERS();  // the body; the base adds scripts, background, link and tool tip
};

class TMathPhantomAtom : public TMathBaseAtomWithField<TMathPhantomAtom, TPhantomTypes> {
 public:
  static constexpr std::u16string_view kClassTag = u"pht";

  // mspPhantomTypes: the set as one byte.
  static constexpr TMathAtomSimpleProperty kFieldProperty = TMathAtomSimpleProperty::mspPhantomTypes;
  static constexpr TPhantomTypes kFieldDefault{};
  using TMathBaseAtomWithField::TMathBaseAtomWithField;

  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  // The dimensions that are set to 0 ([] keeps all three).
  TPhantomTypes PhantomTypes() const { return FField; }
  void SetPhantomTypes(TPhantomTypes AValue) { FField = AValue; }

  TMathAtomClass GetAtomClass(int ASide) const override;

  FORMULANT_ATOM_MARKUP_WRITERS();  // the body; the base adds scripts, background, link and tool tip
};

class TMathSmashAtom : public TMathBaseAtomWithField<TMathSmashAtom, TSmashType> {
 public:
  static constexpr std::u16string_view kClassTag = u"smh";

  // mspSmashType: one byte.
  static constexpr TMathAtomSimpleProperty kFieldProperty = TMathAtomSimpleProperty::mspSmashType;
  static constexpr TSmashType kFieldDefault = TSmashType::stFull;
  static constexpr TSmashType kFieldLast = TSmashType::stDepth;
  using TMathBaseAtomWithField::TMathBaseAtomWithField;

  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  TSmashType SmashType() const { return FField; }
  void SetSmashType(TSmashType AValue) { FField = AValue; }

  TMathAtomClass GetAtomClass(int ASide) const override;

  FORMULANT_ATOM_MARKUP_WRITERS();  // the body; the base adds scripts, background, link and tool tip
};

// No field of its own: the base-atom record and the base's class.
class TMathVCenterAtom : public TMathAtomOfKind<TMathVCenterAtom, TMathBaseAtom> {
 public:
  static constexpr std::u16string_view kClassTag = u"vct";

  using TMathAtomOfKind::TMathAtomOfKind;

  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  FORMULANT_ATOM_MARKUP_WRITERS();  // the body; the base adds scripts, background, link and tool tip
};

class TMathOverlapAtom : public TMathBaseAtomWithField<TMathOverlapAtom, TOverlapType> {
 public:
  static constexpr std::u16string_view kClassTag = u"ovl";

  // mspOverlapType: one byte.
  static constexpr TMathAtomSimpleProperty kFieldProperty = TMathAtomSimpleProperty::mspOverlapType;
  static constexpr TOverlapType kFieldDefault = TOverlapType::otRight;
  static constexpr TOverlapType kFieldLast = TOverlapType::otLeft;
  using TMathBaseAtomWithField::TMathBaseAtomWithField;

  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  TOverlapType OverlapType() const { return FField; }
  void SetOverlapType(TOverlapType AValue) { FField = AValue; }

  TMathAtomClass GetAtomClass(int ASide) const override;

  FORMULANT_ATOM_MARKUP_WRITERS();  // the body; the base adds scripts, background, link and tool tip
};

}  // namespace formulant
