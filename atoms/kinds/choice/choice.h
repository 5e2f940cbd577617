// The choice atom ("\mathchoice"): four alternative contents, one per family of TeX styles
// (display, text, script, script-script), of which the atom's own style picks the one that is
// laid out, drawn and exported. An editor shows all four side by side.
//
// Ownership: each branch sits in a std::unique_ptr (nullptr when absent) and its owner is the
// choice. The add operations free what they replace; the replace operations detach it
// (owner nullptr) and hand it over. Branches take the choice's own style.
//
// The layout (current branch, or all four between brackets in an editor), drawing and caret
// stops are the companions of choice_layout.h; the writers are in choice_export.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <memory>
#include <string_view>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/forwarding_atom.h"
#include "atoms/core/math_atom.h"

namespace formulant {

class TMathAtomList;

class TMathChoiceAtom : public TMathAtomOfKind<TMathChoiceAtom, TMathForwardingAtom> {
 public:
  static constexpr std::u16string_view kClassTag = u"chc";
  // Branch indexes, in the order in which every walk visits them.
  static constexpr int kDisplay = 0;
  static constexpr int kText = 1;
  static constexpr int kScript = 2;
  static constexpr int kScriptScript = 3;
  static constexpr int kBranchCount = 4;

  explicit TMathChoiceAtom(TMathAtom* AOwner = nullptr);
  ~TMathChoiceAtom() override;

  // The companions: the current alternative, or all of them between brackets in an editor.
  FORMULANT_ATOM_INFOS();
  // The atom's infos, then in an editor every alternative's, elsewhere the current one's.
  void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;

  // ---- branches ----
  TMathAtom* DisplayAtom() const { return FBranches[kDisplay].get(); }
  TMathAtom* TextAtom() const { return FBranches[kText].get(); }
  TMathAtom* ScriptAtom() const { return FBranches[kScript].get(); }
  TMathAtom* ScriptScriptAtom() const { return FBranches[kScriptScript].get(); }
  // Branch 0..3; nullptr when absent or outside 0..3.
  TMathAtom* Branch(int AIndex) const;
  // The branch for a style (display, text, script or script-script family).
  static int BranchOfStyle(TMathStyle AStyle);
  // The branch the atom's effective style picks; nullptr when that branch is absent.
  TMathAtom* CurrentBranch() const;

  // Put AAtom into the branch (nullptr empties it); the old branch is freed.
  void AddDisplay(std::unique_ptr<TMathAtom> AAtom) { AddBranch(kDisplay, std::move(AAtom)); }
  void AddText(std::unique_ptr<TMathAtom> AAtom) { AddBranch(kText, std::move(AAtom)); }
  void AddScript(std::unique_ptr<TMathAtom> AAtom) { AddBranch(kScript, std::move(AAtom)); }
  void AddScriptScript(std::unique_ptr<TMathAtom> AAtom) { AddBranch(kScriptScript, std::move(AAtom)); }
  // Put AAtom into the branch and hand the detached old branch over.
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceDisplayAtom(std::unique_ptr<TMathAtom> AAtom) {
    return ReplaceBranch(kDisplay, std::move(AAtom));
  }
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceTextAtom(std::unique_ptr<TMathAtom> AAtom) {
    return ReplaceBranch(kText, std::move(AAtom));
  }
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceScriptAtom(std::unique_ptr<TMathAtom> AAtom) {
    return ReplaceBranch(kScript, std::move(AAtom));
  }
  [[nodiscard]] std::unique_ptr<TMathAtom> ReplaceScriptScriptAtom(std::unique_ptr<TMathAtom> AAtom) {
    return ReplaceBranch(kScriptScript, std::move(AAtom));
  }

  // Class, limits position, alphabet and break alignment are the current branch's
  // (TMathForwardingAtom).

  // The four branches (X 0..3); a missing one becomes a placeholder.
  bool ForEachChildSlot(TMathChildSlotProc AProc) override;

  // Content can take the atom's place when any branch is present. That content is a new row:
  // copies of the present branches in order joined by JoinAtomLists, owned by the caller
  // (nullptr when there are none), which CreateExtractBase gives.
  bool CanExtractBase() const override;
  [[nodiscard]] std::unique_ptr<TMathAtomList> JoinAlternatives() const;
  std::unique_ptr<TMathAtom> CreateExtractBase() const override;

  // LaTeX "\mathchoice" with the four branches ("{}" for an absent one); MathML and OMML the
  // current branch only (MathML an empty row without one), carrying the choice's link when it
  // has none of its own; the tree is not changed by writing. Text: all four branches.
  // ---- export: the body; the base adds scripts, background, link and tool tip ----
  FORMULANT_ATOM_BODY_WRITERS();

  // After the base data: four atom records, display, text, script, script-script.
  FORMULANT_ATOM_STORED_DATA();

 protected:
  const TMathAtom* GetStandIn() const override { return CurrentBranch(); }

 private:
  void AddBranch(int AIndex, std::unique_ptr<TMathAtom> AAtom);
  std::unique_ptr<TMathAtom> ReplaceBranch(int AIndex, std::unique_ptr<TMathAtom> AAtom);

  std::array<std::unique_ptr<TMathAtom>, kBranchCount> FBranches;
};

}  // namespace formulant
