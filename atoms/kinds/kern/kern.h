// The kern atom: an explicit horizontal move by a length with a unit (\kern, \mkern, MathML
// mspace): any TeX size, a constant or a relative size, possibly negative.
//
// The size, properties, class answers, copying and the native record here; the writers in
// kern_export.cpp; the width and the space mark in kern_layout.*.
#pragma once

#include <memory>
#include <string_view>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"
#include "atoms/kinds/space/space.h"

namespace formulant {

// The kern's own fields, copied whole by Assign.
struct TMathKernFields {
  TTeXSize FSize = TTeXSize::Default();
};

class TMathKernAtom : public TMathAtomOfKind<TMathKernAtom, TMathAtom, TMathKernFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"ker";

  using TMathAtomOfKind::TMathAtomOfKind;
  static std::unique_ptr<TMathKernAtom> CreateAtom(TMathAtom* AOwner, const TTeXSize& ASize);

  // The move; a new kern holds the default size (no move).
  const TTeXSize& Size() const { return FSize; }
  void SetSize(const TTeXSize& v) { FSize = v; }

  FORMULANT_ATOM_INFOS();

  TMathAtomClass GetAtomClass(int ASide) const override;
  bool IsLeaf() const override { return true; }
  bool IsWordPart() const override { return true; }

  // mspKernSize: the whole size as its 16-byte record.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- writers ----
  // "\kern " (in classic LaTeX "\mkern " for a size in mu) and the size as the dialect reads it.
  FORMULANT_ATOM_LATEX_WRITER();
  FORMULANT_ATOM_MATHML_WRITER();
  bool IsOMMLRun() const override { return !HaveScripts(); }
  // A blank for a move to the right; empty otherwise.
  std::u16string GetOMMLText() const override;
  std::u16string BaseToText() const override { return GetOMMLText(); }

  // Base data, then the size in its stream form (1 or 11 bytes).
  FORMULANT_ATOM_STORED_DATA();
};

}  // namespace formulant
