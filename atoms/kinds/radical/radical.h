// The radical atom: a square root, or with a degree an n-th root; two user-set shifts move
// the degree left (away from the sign) and up. Stored under the tag "sqr".
//
// Here: the radicand, the degree, the shifts, the parts' styles, copying, tidying,
// properties and the native record; the writers in radical_export.cpp. Layout, drawing and
// caret stops are in radical_layout.*.
//
// Ownership: both parts sit in std::unique_ptr; the degree is missing for a square root and
// the radicand may be missing until Normalize gives it a placeholder; every operation allows
// for a missing part. Add operations free the part they replace; replace and remove
// operations detach it (owner nullptr) and return it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/export_types.h"
#include "atoms/core/math_atom.h"
#include "foundations/units/tex_size.h"

namespace formulant {

// The radical's own fields, copied whole by Assign.
struct TMathSqrtFields {
  TTeXSize FLeftShift = TTeXSize::GetSize(0, TSizeDimension::sdEm);
  TTeXSize FUpShift = TTeXSize::GetSize(0, TSizeDimension::sdEm);
};

class TMathSqrtAtom : public TMathAtomOfKind<TMathSqrtAtom, TMathAtom, TMathSqrtFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"sqr";

  explicit TMathSqrtAtom(TMathAtom* AOwner = nullptr);
  ~TMathSqrtAtom() override;

  // ---- shifts of the degree (read and written directly); 0 em after construction ----
  const TTeXSize& LeftShift() const { return FLeftShift; }
  void SetLeftShift(const TTeXSize& v) { FLeftShift = v; }
  const TTeXSize& UpShift() const { return FUpShift; }
  void SetUpShift(const TTeXSize& v) { FUpShift = v; }
  // A shift in fifteenths of an em, rounded to the nearest (halves to even); 0 for a shift
  // of the default kind. Units that need a resolution or a font size count at 72 pixels per
  // inch, 10 points per em and 0.43 em per ex. Setting stores the em size AValue / 15.
  int32_t LeftShiftInt() const { return ShiftToInt(FLeftShift); }
  void SetLeftShiftInt(int32_t AValue) { FLeftShift = IntToShift(AValue); }
  int32_t UpShiftInt() const { return ShiftToInt(FUpShift); }
  void SetUpShiftInt(int32_t AValue) { FUpShift = IntToShift(AValue); }

  // ---- parts ----
  TMathAtom* Value() const { return FValue.get(); }
  TMathAtom* Degree() const { return FDegree.get(); }
  // Free the part held so far and store AAtom (nullptr empties the part).
  void AddValue(std::unique_ptr<TMathAtom> AAtom);
  void AddDegree(std::unique_ptr<TMathAtom> AAtom);
  // Store AAtom and hand back the part held so far, detached.
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceValue(std::unique_ptr<TMathAtom> AAtom);
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceDegree(std::unique_ptr<TMathAtom> AAtom);
  // Takes the degree out, detached; the radical becomes a square root.
  [[nodiscard]] std::unique_ptr<TMathAtom> RemoveDegree();

  // ---- children: the degree as mctDegree, other types are the scripts ----

  // ---- layout (the view and edit infos live in the kind's _layout files) ----
  FORMULANT_ATOM_INFOS();

  // ---- overrides ----
  TMathAtomClass GetAtomClass(int ASide) const override;
  // The radicand in the cramped form of the radical's style; the degree in script-script
  // style, cramped when the radical is; scripts as the base gives them.
  TMathStyle GetChildStyle(const TMathAtom* AChild) const override;
  // The radicand can take the radical's place (it stays owned by the radical).
  bool CanExtractBase() const override { return FValue != nullptr; }
  TMathAtom* GetExtractBase(bool& AIsChild) const override;
  // The degree (X 0, may stay missing), then the radicand (X 1; a missing one becomes a
  // placeholder).
  bool ForEachChildSlot(TMathChildSlotProc AProc) override;

  // The radicand and its descendants, the degree and its descendants, the scripts (the
  // other walks take the degree first).
  void CollectAtoms(std::vector<TMathAtom*>& AList) override;

  // mspSqrtShift: 32 bytes, the 16-byte left shift record then the up shift record.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- export: the body only; the base adds scripts, background, link and tool tip ----
  // LaTeX "\sqrt[shifts degree]{radicand}"; MathML "msqrt", or "mroot" with the degree in an
  // "mpadded" for the shifts; OMML "m:rad"; text the degree then the radicand. A missing
  // radicand is written as an empty argument.
  FORMULANT_ATOM_BODY_WRITERS();
  FORMULANT_ATOM_MATHML_APPENDER();
  FORMULANT_ATOM_OMML_APPENDER();

  // After the base data: the radicand and the degree as atom records, then the left and the
  // up shift in their size form.
  FORMULANT_ATOM_STORED_DATA();

 private:
  static int32_t ShiftToInt(const TTeXSize& AShift);
  static TTeXSize IntToShift(int32_t AValue);

  std::unique_ptr<TMathAtom> FValue;
  std::unique_ptr<TMathAtom> FDegree;
};

}  // namespace formulant
