// The set atom: content set over a base, under it, or both, in the manner of limits
// ("\overset", "\underset", "\underoverset"; MathML munder, mover, munderover). The base
// keeps its own box; the parts are stacked with the limit constants. Stored under the tag
// "set".
//
// The model (parts, styles, what the set answers through its base, copying, tidying, native
// record) lives in set_atom.cpp, the writers in set_atom_export.cpp, the layout, drawing
// and caret stops in set_atom_layout.*.
//
// Ownership: the base sits in a std::unique_ptr like the over and under parts
// (TMathOverUnderAtom); each may be missing (Normalize gives a missing base a placeholder). Add
// operations free the part they replace; replace and remove operations detach it (owner
// nullptr) and return it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"
#include "atoms/kinds/over_under/over_under.h"

namespace formulant {

class TMathSetAtom : public TMathAtomOfKind<TMathSetAtom, TMathOverUnderAtom> {
 public:
  static constexpr std::u16string_view kClassTag = u"set";

  // No base, no over part, no under part.
  explicit TMathSetAtom(TMathAtom* AOwner = nullptr);
  ~TMathSetAtom() override;

  // TMathSetViewInfo and TMathSetEditInfo (atoms/set_atom_layout.h).
  FORMULANT_ATOM_INFOS();

  // ---- parts (the over and under part: TMathOverUnderAtom) ----
  TMathAtom* GetBase() const { return FBase.get(); }
  // Free the base held so far and store AAtom (nullptr empties the slot).
  void AddBase(std::unique_ptr<TMathAtom> AAtom);
  // Store AAtom and hand back the base held so far, detached.
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceBase(std::unique_ptr<TMathAtom> AAtom);
  // 0 the over part, 1 the base, 2 the under part; nullptr for any other index.
  TMathAtom* GetSubAtom(int32_t AIndex) const;

  // ---- children: mctOver and mctUnder are the parts, other types are the scripts; the

  // ---- overrides ----
  // The base's class for the same side (the row spaces "x over =" as a relation); an
  // ordinary atom without a base.
  TMathAtomClass GetAtomClass(int ASide) const override;
  // The base's answer while the set's own limits position is the default and it has a base.
  TMathLimitsPosition GetLimitsPosition() const override;
  TMathLimitsPosition GetStaticLimitsPosition() const override;
  bool IsBreakAlignOperator() const override;
  // The base can take the set's place (it stays owned by the set).
  bool CanExtractBase() const override { return FBase != nullptr; }
  TMathAtom* GetExtractBase(bool& AIsChild) const override;
  // The base (X 1; a missing one becomes a placeholder), then the over part (X 0) and the
  // under part (X 2), which may stay missing.
  bool ForEachChildSlot(TMathChildSlotProc AProc) override;

  // ---- writers (bodies; the scripts and wrappers are the common writers') ----
  FORMULANT_ATOM_MARKUP_WRITERS();

  // Plain text: the over part's, the base's and the under part's texts, nothing between.
  FORMULANT_ATOM_TEXT_WRITER();

  // After the base data: the base, the over part and the under part as atom records.
  FORMULANT_ATOM_STORED_DATA();

 private:
  std::unique_ptr<TMathAtom> FBase;
};

}  // namespace formulant
