// The atom list: the ordered, owning row of atoms that is the root of every document and the
// content of every slot of a composite atom. It is an atom itself (scripts, root properties,
// link), stored under the tag "lst".
//
// Ownership: every item sits in a std::unique_ptr and its owner is the list; the list never
// holds nullptr. Operations that take atoms in take them through rvalue references and move
// from them only when they succeed, so a refused atom stays with the caller. Operations that
// take atoms out detach them (owner nullptr) and hand them over in a TMathAtomArray (undo
// records keep them). An index or range outside the list is refused: the operation answers
// false or nullptr and changes nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/math_atom.h"
#include "foundations/core/pool_allocator.h"

namespace formulant {

class TMathPlaceholderAtom;
class TMathListViewInfo;
class TMathListEditInfo;

// A list's items. The row's block comes from the small-object pool, as the atoms do.
using TMathAtomRow = std::vector<std::unique_ptr<TMathAtom>, TPoolAllocator<std::unique_ptr<TMathAtom>>>;

class TMathAtomList : public TMathAtomOfKind<TMathAtomList> {
 public:
  static constexpr std::u16string_view kClassTag = u"lst";

  explicit TMathAtomList(TMathAtom* AOwner = nullptr);
  ~TMathAtomList() override;

  // A new list (owner AOwner) holding AAtom and carrying its look: AAtom's explicit root
  // properties, link, tool tips and status line move onto the list.
  static std::unique_ptr<TMathAtomList> CreateFromAtom(TMathAtom* AOwner, std::unique_ptr<TMathAtom> AAtom);
  // Appends AAtom and moves its look onto the list (CopyPropertiesFromAtom); refused as
  // AddAtom refuses.
  bool CopyFromAtom(std::unique_ptr<TMathAtom>&& AAtom);
  // Moves AAtom's explicit root properties onto the list (AAtom then inherits them), and its
  // link, tool tip (text and formula) and status line when it has any of them.
  void CopyPropertiesFromAtom(TMathAtom& AAtom);

  // The row layout (TMathListViewInfo) and the list's caret stops (TMathListEditInfo).
  FORMULANT_ATOM_INFOS();
  // The view info and edit info, created on first use.
  TMathListViewInfo* GetListViewInfo();
  TMathListEditInfo* GetListEditInfo();

  // ---- items ----
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  bool IsEmpty() const { return FList.empty(); }
  // Room for ACount items in all, for a builder that knows about how many will come.
  void Reserve(int32_t ACount) { FList.reserve(static_cast<size_t>(std::max(ACount, 0))); }
  // The item at AIndex; nullptr outside the list.
  TMathAtom* Item(int32_t AIndex) const;
  const TMathAtomRow& List() const { return FList; }
  // The index of a direct item, -1 when AAtom is none.
  int32_t IndexOf(const TMathAtom* AAtom) const;

  // The list is transparent for inter-atom spacing: seen from outside, its edges take the
  // classes of its first and last items that are not spaces.
  bool TransparentSpacing() const { return FTransparentSpacing; }
  void SetTransparentSpacing(bool AValue) { FTransparentSpacing = AValue; }

  // ---- taking atoms in ----
  // Appends AAtom (nullptr is ignored). Refuses an atom that holds this list.
  bool AddAtom(std::unique_ptr<TMathAtom>&& AAtom) {
    if (!CanTake(AAtom.get())) return false;
    Adopt(AAtom.get());
    // A row with room left takes the item in place; making room is out of line.
    if (FList.size() < FList.capacity()) {
      FList.push_back(std::move(AAtom));
    } else {
      AppendMakingRoom(std::move(AAtom));
    }
    return true;
  }
  // Appends every atom of the array in order, skipping nullptr entries; the array is emptied.
  // Refuses the whole array when one of its atoms holds this list.
  bool AddAtoms(TMathAtomArray&& AAtoms);
  // Inserts AAtom at AIndex (0 to Count).
  bool InsertAtom(int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom);
  // Inserts the atoms of the array at AIndex, AIndex + 1, ... in order (nullptr entries are
  // skipped); the array is emptied.
  bool InsertAtomArray(int32_t AIndex, TMathAtomArray&& AAtoms);

  // ---- taking atoms out ----
  // Removes the item at AIndex without freeing it and hands it over. With
  // AExtractListStyle the item keeps the look it had inside the list (it takes the list's
  // root properties it inherited, and the link, tool tip and status line it lacks); an item
  // that inherits its alignment takes the list's in any case.
  [[nodiscard]] std::unique_ptr<TMathAtom> ExtractAtom(int32_t AIndex, bool AExtractListStyle);
  // With ANormalize, Normalize(AFindFenced) first; then every item, in order; the list is
  // left empty.
  [[nodiscard]] TMathAtomArray ExtractAllAtoms(bool ANormalize, bool AFindFenced);
  // The items from AStart, at most ACount of them and never past the end; the list keeps
  // them. Empty for a start outside the list or a negative count.
  std::vector<TMathAtom*> CopyRangeToArray(int32_t AStart, int32_t ACount) const;
  // Removes and frees ACount items from AIndex; the range must lie inside the list.
  bool DeleteRange(int32_t AIndex, int32_t ACount);
  // Removes ACount items from AIndex and hands them over in AAtoms (replacing its content);
  // the range must lie inside the list.
  bool ExtractRange(int32_t AIndex, int32_t ACount, TMathAtomArray& AAtoms);
  // Replaces ACount items from AIndex by the atoms of ANewAtoms (emptied) and hands the old
  // ones over in AOldAtoms. Nothing changes when the range or the new atoms are refused.
  bool ReplaceRange(int32_t AIndex, int32_t ACount, TMathAtomArray&& ANewAtoms, TMathAtomArray& AOldAtoms);

  // ---- structure ----
  // Moves ACount items from AIndex into a new sub-list put at AIndex, lifts the root
  // properties, link, status line and tool-tip text that all of them set alike onto the new
  // list, and returns it (owned by this list); nullptr for a range outside the list.
  TMathAtomList* GroupRange(int32_t AIndex, int32_t ACount);
  // When the item at AIndex is a list without scripts: its items take its place, each
  // taking the sub-list's root properties it inherits (TransferRootProperties), and the
  // sub-list is freed. False (nothing changes) otherwise.
  bool UngroupItem(int32_t AIndex);
  // The first placeholder with the root option in the list's subtree, in the pre-order of
  // IterateAtoms; nullptr when there is none.
  TMathPlaceholderAtom* FindRootPlaceholder();
  // Groups runs of loose delimiters into fences, the last opening delimiter first (so nested
  // pairs group from the inside out): each opening delimiter and the first closing one after
  // it (or the end of the list) become one fence whose items are the atoms between, split at
  // the separators. Delimiters are operators and spaces without scripts: an operator by its
  // delimiter class or else its own class (open, fence, close), a space by its delimiter
  // class; a space stands for no character. The delimiter atoms are freed; a closing
  // delimiter without an opening one stays. Nothing happens to a list of fewer than two
  // items.
  void GroupDelimiters();

  // ---- overrides ----
  TMathAtomClass GetAtomClass(int ASide) const override;
  TMathLimitsPosition GetLimitsPosition() const override;
  TMathLimitsPosition GetStaticLimitsPosition() const override;
  bool IsBreakAlignOperator() const override;
  bool IsAtomList() const override { return true; }
  // The items (X their index); Normalize tidies them itself.
  bool ForEachChildSlot(TMathChildSlotProc AProc) override;

  // mspTransparentSpacing: one byte.
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // Items as children of type mctItem: HaveChild (mctItem, -1) says the list has item
  // slots, HaveChild / GetChild (mctItem, i) the item i; AddChild inserts at AIndex (refused
  // outside 0..Count); RemoveChild takes item AIndex out. Other types are the scripts.
  bool HaveChild(TMathChildType AChildType, int32_t AIndex) const override;
  TMathAtom* GetChild(TMathChildType AChildType, int32_t AIndex) const override;
  bool AddChild(TMathChildType AChildType, int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) override;
  [[nodiscard]] std::unique_ptr<TMathAtom> RemoveChild(TMathChildType AChildType, int32_t AIndex) override;
  int32_t GetChildCount(TMathChildType AChildType) const override;

  // The scripts are normalised; with AFindFenced loose delimiters are grouped; then, from the
  // last item to the first: empty sub-lists go (or become a placeholder carrying their
  // scripts), a bare placeholder beside other items goes, a bare one-item sub-list gives way
  // to its item, and atoms that can split are split into one-character atoms.
  void Normalize(bool AFindFenced) override;

  // ---- export ----
  // LaTeX: each item after the commands of the root properties in which it differs from the
  // item before; a nested list in braces with its scripts; a row of no or several items is
  // one group, a single item is braced when asked or when it carries scripts.
  FORMULANT_ATOM_LATEX_WRITER();
  // The one item of the row that the dialect writes anything of, when the others are only
  // the spacing an alignment adds (which it writes as nothing); nullptr otherwise.
  const TMathAtom* SoleLatexItem(TLatexCompartibleMode AMode) const;
  // MathML: an mrow of the items with style elements where their look changes (a single item
  // alone). The office flavour writes loose delimiters as mfenced elements and puts each
  // function with the item after it into a row of its own; the classic flavour follows a
  // named function with the apply-function operator.
  FORMULANT_ATOM_MATHML_WRITER();
  FORMULANT_ATOM_MATHML_APPENDER();
  // The list's elements, without the row that keeps a scripted group of one item apart.
  void AppendGroupBodyMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                             bool AWithHref) const;
  FORMULANT_ATOM_OMML_APPENDER();
  // OMML: neighbouring plain runs of equal properties and font share one m:r; loose delimiters
  // become m:d structures; a function takes the item after it as its argument.
  FORMULANT_ATOM_OMML_WRITER();
  // Plain text: the items' texts joined.
  FORMULANT_ATOM_TEXT_WRITER();

  // After the base data: TransparentSpacing (Boolean), the item count (Integer), and one atom
  // record per item.
  FORMULANT_ATOM_STORED_DATA();

 protected:
  void DoAssign(const TMathAtom& ASource) override;
  bool CanTakeChild(const TMathAtom* ANewAtom) const override;

 private:
  bool ValidIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Count(); }
  bool ValidRange(int32_t AIndex, int32_t ACount) const;
  // Whether AAtom could become an item: not nullptr, and not holding this list.
  bool CanTake(const TMathAtom* AAtom) const { return AAtom && !AAtom->IsOwner(this); }
  // Removes the items of a valid range, detached, in order.
  TMathAtomArray TakeRange(int32_t AIndex, int32_t ACount);
  // Puts the atoms of the array in at AIndex (nullptr entries skipped) and empties it.
  void PutRange(int32_t AIndex, TMathAtomArray& AAtoms);
  // Gives the new group the root properties and extras that all its items set alike.
  void LiftCommonProperties(TMathAtomList& AGroup) const;
  // Room for the first items before the first one goes in.
  void MakeRoomForOne();
  // Appends an adopted item to a row without room left.
  void AppendMakingRoom(std::unique_ptr<TMathAtom>&& AAtom);

  static constexpr size_t kFirstItemRoom = 4;
  TMathAtomRow FList;
  bool FTransparentSpacing = false;
};

// One row made of several alternatives or parts, without owner: copies of the items in order
// (placeholders and nullptr left out), a copy that is a list without scripts giving its items
// (each taking the look the list gave it), and a normal command space after every entry but
// the last.
std::unique_ptr<TMathAtomList> JoinAtomLists(std::span<const TMathAtom* const> AItems);

}  // namespace formulant
