// Three decorations on one base that displace their base by a TeX size:
// - TMathRaiseLowerAtom ("rla"): shifts its base up or down and carries its box with it
//   ("\raise", "\lower").
// - TMathMoveCommandAtom ("mov"): keeps the box of its base and displaces only the drawing of
//   the base, after layout ("\moveright", "\moveleft", "\moveup", "\movedown").
// - TMathResizeBoxAtom ("rbx"): gives its base a new width, height and depth and displaces it
//   horizontally and vertically ("\paddedbox").
// The editor changes them through one simple property each: the type byte followed by the
// 16-byte size record (raise or lower, move: TMathBaseAtomWithTypeAndSize), or five size
// records (resize).
//
// The layouts and the post-layout displacement pass are the view infos of
// atoms/shift_atoms_layout.h; the writers are in shift_atoms_export.cpp; the caret stops are
// the base atom's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/base_atom/base_atom_with_type_and_size.h"
#include "foundations/units/tex_size.h"

namespace formulant {

class TMathRaiseLowerAtom : public TMathBaseAtomWithTypeAndSize<TMathRaiseLowerAtom, TShiftType> {
 public:
  static constexpr std::u16string_view kClassTag = u"rla";
  // mspRaiseProp: the ShiftType byte, then the 16-byte Shift record (17 bytes).
  static constexpr TMathAtomSimpleProperty kFieldProperty = TMathAtomSimpleProperty::mspRaiseProp;
  static constexpr TShiftType kTypeDefault = TShiftType::stRaise;
  static constexpr TShiftType kTypeLast = TShiftType::stLower;
  // A new atom's shift is a default size whose every field is zero.
  static TTeXSize InitialSize();

  using TMathBaseAtomWithTypeAndSize::TMathBaseAtomWithTypeAndSize;

  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  const TTeXSize& Shift() const { return FSize; }
  void SetShift(const TTeXSize& AValue) { FSize = AValue; }
  TShiftType ShiftType() const { return FType; }
  void SetShiftType(TShiftType AValue) { FType = AValue; }

  FORMULANT_ATOM_MARKUP_WRITERS();  // the body; the base adds scripts, background, link and tool tip
};

class TMathMoveCommandAtom : public TMathBaseAtomWithTypeAndSize<TMathMoveCommandAtom, TMoveType> {
 public:
  static constexpr std::u16string_view kClassTag = u"mov";
  // mspMoveProp: the MoveType byte, then the 16-byte MoveSize record (17 bytes).
  static constexpr TMathAtomSimpleProperty kFieldProperty = TMathAtomSimpleProperty::mspMoveProp;
  static constexpr TMoveType kTypeDefault = TMoveType::mtLeft;
  static constexpr TMoveType kTypeLast = TMoveType::mtDown;
  static TTeXSize InitialSize() { return TTeXSize::Default(); }

  using TMathBaseAtomWithTypeAndSize::TMathBaseAtomWithTypeAndSize;

  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  const TTeXSize& MoveSize() const { return FSize; }
  void SetMoveSize(const TTeXSize& AValue) { FSize = AValue; }
  TMoveType MoveType() const { return FType; }
  void SetMoveType(TMoveType AValue) { FType = AValue; }

  FORMULANT_ATOM_MARKUP_WRITERS();  // the body; the base adds scripts, background, link and tool tip
};

// The resize box's own fields, copied whole by Assign.
struct TMathResizeBoxFields {
  TTeXSize FWidth = TTeXSize::Default();
  TTeXSize FHeight = TTeXSize::Default();
  TTeXSize FDepth = TTeXSize::Default();
  TTeXSize FLSpace = TTeXSize::Default();
  TTeXSize FVOffset = TTeXSize::Default();
};

class TMathResizeBoxAtom : public TMathAtomOfKind<TMathResizeBoxAtom, TMathBaseAtom, TMathResizeBoxFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"rbx";
  // The byte image of mspResizeProp: Width, Height, Depth, LSpace, VOffset at offsets 0, 16,
  // 32, 48 and 64.
  static constexpr size_t kResizePropByteSize = 80;

  explicit TMathResizeBoxAtom(TMathAtom* AOwner = nullptr);
  static std::unique_ptr<TMathResizeBoxAtom> CreateAtom(TMathAtom* AOwner, const TTeXSize& AWidth, const TTeXSize& AHeight,
                                                        const TTeXSize& ADepth, const TTeXSize& ALSpace,
                                                        const TTeXSize& AVOffset);

  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  // A default size keeps the base's dimension; an increment is added to it.
  const TTeXSize& Width() const { return FWidth; }
  void SetWidth(const TTeXSize& AValue) { FWidth = AValue; }
  const TTeXSize& Height() const { return FHeight; }
  void SetHeight(const TTeXSize& AValue) { FHeight = AValue; }
  const TTeXSize& Depth() const { return FDepth; }
  void SetDepth(const TTeXSize& AValue) { FDepth = AValue; }
  // The displacement to the right and upwards.
  const TTeXSize& LSpace() const { return FLSpace; }
  void SetLSpace(const TTeXSize& AValue) { FLSpace = AValue; }
  const TTeXSize& VOffset() const { return FVOffset; }
  void SetVOffset(const TTeXSize& AValue) { FVOffset = AValue; }

  // mspResizeProp: the five 16-byte size records (80 bytes).
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  FORMULANT_ATOM_MARKUP_WRITERS();  // the body; the base adds scripts, background, link and tool tip

  // After the base record: the five sizes in their stream form, in field order (no type
  // byte).
  FORMULANT_ATOM_STORED_DATA();
};

}  // namespace formulant
