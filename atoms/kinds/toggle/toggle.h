// The toggle atom ("\toggle" ... "\endtoggle", MathML "maction" of the toggle type): a row of
// alternative contents of which one is shown; a click in the display control shows the next.
// Selection is the alternative that is stored and exported as the initial one;
// CurrentSelection is the one shown now, which Toggle advances. CurrentSelection is not
// stored: a reloaded toggle shows its Selection again. An editor shows every alternative.
//
// Ownership: every alternative sits in a std::unique_ptr, its owner is the toggle, and the
// toggle never holds nullptr. Operations that take an atom in take it through an rvalue
// reference and move from it only when they succeed; an index outside the alternatives is
// refused (the operation answers false or nullptr and changes nothing). Editing the
// alternatives leaves both indexes as they are; an index outside them shows nothing.
//
// The layout (current alternative, or all of them between quill brackets in an editor),
// drawing and caret stops are the companions of toggle_layout.h; the writers are in
// toggle_export.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/forwarding_atom.h"
#include "atoms/core/math_atom.h"

namespace formulant {

class TMathAtomList;

// The toggle's own fields, copied whole by Assign: the selection and the alternative shown.
struct TMathToggleFields {
  int32_t FSelection = 0;
  int32_t FCurrentSelection = 0;
};

class TMathToggleAtom : public TMathAtomOfKind<TMathToggleAtom, TMathForwardingAtom, TMathToggleFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"tog";

  explicit TMathToggleAtom(TMathAtom* AOwner = nullptr);
  ~TMathToggleAtom() override;

  // The companions: the current alternative, or all of them between brackets in an editor.
  FORMULANT_ATOM_INFOS();
  // The atom's infos, then in an editor every alternative's, elsewhere the current one's.
  void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;

  // ---- alternatives ----
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  const std::vector<std::unique_ptr<TMathAtom>>& List() const { return FList; }
  // The alternative at AIndex; nullptr outside the list.
  TMathAtom* Item(int32_t AIndex) const;
  // The index of a direct alternative, -1 when AAtom is none.
  int32_t IndexOf(const TMathAtom* AAtom) const;
  // Appends AAtom (nullptr is ignored). Refuses an atom that holds this toggle.
  bool AddAtom(std::unique_ptr<TMathAtom>&& AAtom);
  // Inserts AAtom at AIndex (0 to Count).
  bool InsertAtom(int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom);
  // Takes the alternative at AIndex out, detached; nullptr outside the list.
  [[nodiscard]] std::unique_ptr<TMathAtom> RemoveAtom(int32_t AIndex);

  // ---- selection ----
  int32_t Selection() const { return FSelection; }
  int32_t CurrentSelection() const { return FCurrentSelection; }
  // Nothing when AValue equals Selection; otherwise a negative AValue becomes 0 and one past
  // the alternatives Count - 1 (so with no alternatives every value from 0 up gives -1 and
  // every negative one 0), and both indexes take the result.
  void SetSelection(int32_t AValue);
  // The alternative shown now; nullptr when CurrentSelection lies outside the list.
  TMathAtom* CurrentItem() const;
  // Shows the next alternative, after the last the first again; true when there is more
  // than one. Selection stays.
  bool Toggle() override;
  bool CanToggle() const override { return FList.size() > 1; }

  // Class, limits position, alphabet and break alignment are the current alternative's
  // (TMathForwardingAtom).

  // The alternatives (X their index); a missing one becomes a placeholder.
  bool ForEachChildSlot(TMathChildSlotProc AProc) override;

  // mspToggleSelected: the four bytes of Selection; writing it sets Selection only.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // Alternatives as children of type mctItem: HaveChild (mctItem, -1) says the toggle has
  // item slots, HaveChild / GetChild (mctItem, i) the alternative i; AddChild inserts at
  // AIndex; RemoveChild takes alternative AIndex out. Other types are the scripts.
  bool HaveChild(TMathChildType AChildType, int32_t AIndex) const override;
  TMathAtom* GetChild(TMathChildType AChildType, int32_t AIndex) const override;
  bool AddChild(TMathChildType AChildType, int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) override;
  [[nodiscard]] std::unique_ptr<TMathAtom> RemoveChild(TMathChildType AChildType, int32_t AIndex) override;
  int32_t GetChildCount(TMathChildType AChildType) const override;

  // Content can take the atom's place when there is an alternative. That content is a new row:
  // copies of the alternatives in order joined by JoinAtomLists, owned by the caller
  // (nullptr when there are none), which CreateExtractBase gives.
  bool CanExtractBase() const override;
  [[nodiscard]] std::unique_ptr<TMathAtomList> JoinAlternatives() const;
  std::unique_ptr<TMathAtom> CreateExtractBase() const override;

  // LaTeX "\toggle" ... "\endtoggle" (natively with "[n]" for a selection other than the
  // first), the first alternative in classic LaTeX; MathML "maction" of the toggle type with
  // every alternative (a "selection" attribute only when there are alternatives and the
  // selection is not the first); OMML the alternative shown. Text: every alternative.
  // ---- export: the body; the base adds scripts, background, link and tool tip ----
  FORMULANT_ATOM_BODY_WRITERS();

  // After the base data: Selection (Integer), the count (Integer), one atom record per
  // alternative. Reading sets both indexes to the stored selection; a selection outside the
  // alternatives (a damaged stream) wraps into their range, and an absent alternative record
  // becomes a placeholder so that the positions the selection counts stay.
  FORMULANT_ATOM_STORED_DATA();

 protected:
  void DoAssign(const TMathAtom& ASource) override;
  bool CanTakeChild(const TMathAtom* ANewAtom) const override;
  const TMathAtom* GetStandIn() const override { return CurrentItem(); }

 private:
  bool ValidIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Count(); }
  // Whether AAtom could become an alternative: not nullptr, and not holding this toggle.
  bool CanTake(const TMathAtom* AAtom) const { return AAtom && !AAtom->IsOwner(this); }

  std::vector<std::unique_ptr<TMathAtom>> FList;
};

}  // namespace formulant
