// The base atom: a wrapper around exactly one other atom, its base, and the common ancestor
// of every decoration on one base (bar, boxed, accent, special class, phantom, smash,
// vertical centre, overlap, raise or lower, move, resize). A plain base atom ("bas") is a
// valid atom of its own: it stands for its base in layout and plain text and writes only its
// scripts and wrappers to LaTeX, MathML and OMML.
//
// Ownership: the base sits in a std::unique_ptr and its owner is the wrapper. AddBase frees
// the old base; ReplaceBase detaches it (owner nullptr) and hands it over. A
// wrapper is created without a base; Normalize puts a placeholder where none is.
//
// The forwarding layout, drawing, hit testing and caret stops are the companions of
// base_atom_layout.h; the decorations derive their own from them. The plain
// text body is in base_atom_export.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/forwarding_atom.h"
#include "atoms/core/math_atom.h"

namespace formulant {

class TMathBaseAtom : public TMathAtomOfKind<TMathBaseAtom, TMathForwardingAtom> {
 public:
  static constexpr std::u16string_view kClassTag = u"bas";

  explicit TMathBaseAtom(TMathAtom* AOwner = nullptr);
  ~TMathBaseAtom() override;

  // TMathBaseViewInfo and TMathBaseEditInfo.
  FORMULANT_ATOM_INFOS();

  // ---- the base ----
  TMathAtom* GetBase() const { return FBase.get(); }
  // Puts AAtom in as the base (nullptr empties the slot); the old base is freed.
  void AddBase(std::unique_ptr<TMathAtom> AAtom);
  // Puts AAtom in as the base and hands the detached old base over.
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceBase(std::unique_ptr<TMathAtom> AAtom);

  // ---- answers taken from the base ----
  // Class, limits position, alphabet and break alignment are the base's (TMathForwardingAtom):
  // a decoration around a big operator places the limits as the operator would.
  bool CanExtractBase() const override { return FBase != nullptr; }
  // The base itself, an own child.
  TMathAtom* GetExtractBase(bool& AIsChild) const override;

  // The base (no position of its own); a missing one becomes a placeholder.
  bool ForEachChildSlot(TMathChildSlotProc AProc) override;

  // Plain text is the base's; LaTeX, MathML and OMML bodies stay empty here (every decoration
  // writes its own).
  FORMULANT_ATOM_TEXT_WRITER();

  // After the base data: the base's atom record. Decorations append their own fields.
  FORMULANT_ATOM_STORED_DATA();

 protected:
  const TMathAtom* GetStandIn() const override { return FBase.get(); }

  std::unique_ptr<TMathAtom> FBase;
};

}  // namespace formulant
