// The common ancestor of the kinds that stack an over part and an under part around their
// middle (the set atom over its base, the stretch stack over its stretched character): the two
// parts, their add, replace and remove operations, the script styles they are laid out in, and
// their atom records. Each kind keeps its own middle, its child slots and its writers.
//
// Ownership: both parts sit in std::unique_ptr and may be missing. Add operations free the
// part they replace; replace and remove operations detach it (owner nullptr) and return it.
#pragma once

#include <memory>

#include "atoms/core/math_atom.h"

namespace formulant {

class TMathOverUnderAtom : public TMathAtom {
 public:
  using TMathAtom::TMathAtom;
  ~TMathOverUnderAtom() override;

  // ---- parts ----
  TMathAtom* GetOver() const { return FOver.get(); }
  TMathAtom* GetUnder() const { return FUnder.get(); }
  // Free the part held so far and store AAtom (nullptr empties the part).
  void AddOver(std::unique_ptr<TMathAtom> AAtom);
  void AddUnder(std::unique_ptr<TMathAtom> AAtom);
  // Store AAtom and hand back the part held so far, detached.
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceOver(std::unique_ptr<TMathAtom> AAtom);
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceUnder(std::unique_ptr<TMathAtom> AAtom);
  // Take the part out, detached; the part is then missing.
  [[nodiscard]] std::unique_ptr<TMathAtom> RemoveOver();
  [[nodiscard]] std::unique_ptr<TMathAtom> RemoveUnder();

  // The over part gets the style a superscript gets, the under part the style a subscript
  // gets; the other children and the scripts as the base class gives them.
  TMathStyle GetChildStyle(const TMathAtom* AChild) const override;

 protected:
  // The over and the under part read aside, for a record that is taken over only when it is
  // all there.
  struct TLoadedParts {
    std::unique_ptr<TMathAtom> Over;
    std::unique_ptr<TMathAtom> Under;
  };
  // The over part, then the under part as atom records.
  void StoreParts(TMathWriter& AWriter) const;
  static TLoadedParts LoadParts(TMathReader& AReader);
  void TakeParts(TLoadedParts AParts);
  size_t SizeOfParts() const;

  std::unique_ptr<TMathAtom> FOver;
  std::unique_ptr<TMathAtom> FUnder;
};

}  // namespace formulant
