// The fenced atom: items between a left and a right delimiter, split by separators — a pair
// of parentheses around comma-separated items, brackets around items split by a bar, angle
// brackets around one item. Stored under the tag "fen".
//
// Here: delimiters, separators, sizing, items, copying, tidying and the native record; the
// writers in fenced_export.cpp. Layout, drawing and caret stops are in fenced_layout.*.
//
// Ownership: every item sits in a std::unique_ptr and its owner is the fence. An item slot
// may be empty: a stream can hold an absent item record and ReplaceAtom with nullptr empties
// a slot; every operation handles empty slots and Normalize fills them with placeholders.
// Operations that take atoms in move from their argument only when they succeed; operations
// that take atoms out detach them (owner nullptr) and hand them to the caller. An index
// outside the items is refused (nullptr or false, nothing changes).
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

// The fenced atom's own fields, copied whole by Assign.
struct TMathFencedFields {
  // The code points of the default delimiters and separator.
  static constexpr uint32_t kDefaultLeftDelimiter = 0x0028;
  static constexpr uint32_t kDefaultRightDelimiter = 0x0029;
  static constexpr uint32_t kDefaultSeparator = 0x007C;

  uint32_t FLeftDelimiter = kDefaultLeftDelimiter;
  uint32_t FRightDelimiter = kDefaultRightDelimiter;
  std::vector<uint32_t> FSeparators{kDefaultSeparator};
  TMathAtomClass FSeparatorClass = TMathAtomClass::macFence;
  TDelimiterSizeType FDelimiterSize = TDelimiterSizeType::dstNormal;
  TOperatorSize FCustomSize = TOperatorSize::osNormal;
  TTeXSize FCustomSizeEx = TTeXSize::GetSize(1.0, TSizeDimension::sdEm);
};

class TMathFencedAtom : public TMathAtomOfKind<TMathFencedAtom, TMathAtom, TMathFencedFields> {
 public:
  static constexpr std::u16string_view kClassTag = u"fen";

  // The byte size of the sizing record (mspDelimiterSize): sizing, custom size, the 16-byte
  // custom size record.
  static constexpr size_t kDelimSizeByteSize = 2 + kTeXSizeByteSize;

  explicit TMathFencedAtom(TMathAtom* AOwner = nullptr);
  ~TMathFencedAtom() override;

  // ---- delimiters and separators (read and written directly) ----
  // Code points; 0 means no delimiter.
  uint32_t LeftDelimiter() const { return FLeftDelimiter; }
  void SetLeftDelimiter(uint32_t v) { FLeftDelimiter = v; }
  uint32_t RightDelimiter() const { return FRightDelimiter; }
  void SetRightDelimiter(uint32_t v) { FRightDelimiter = v; }
  // The separators of the gaps between items, in order; a gap past the end uses the last
  // entry, an entry 0 shows no character. May be empty (no separators at all).
  const std::vector<uint32_t>& Separators() const { return FSeparators; }
  void SetSeparators(std::vector<uint32_t> v) { FSeparators = std::move(v); }
  // The last separator (0 when there is none); setting makes it the only one.
  uint32_t Separator() const { return FSeparators.empty() ? 0 : FSeparators.back(); }
  void SetSeparator(uint32_t v) { FSeparators.assign(1, v); }
  // The separator of gap AIndex (between items AIndex and AIndex + 1): 0 without separators,
  // the entry of that index when there is one, else the last entry.
  uint32_t GetSeparatorAt(int32_t AIndex) const;
  // The class the spacing around separators uses.
  TMathAtomClass SeparatorClass() const { return FSeparatorClass; }
  void SetSeparatorClass(TMathAtomClass v) { FSeparatorClass = v; }

  // ---- sizing of delimiters and separators ----
  TDelimiterSizeType DelimiterSize() const { return FDelimiterSize; }
  void SetDelimiterSize(TDelimiterSizeType v) { FDelimiterSize = v; }
  // With dstCustomSize: a big-delimiter step, or osCustom for CustomSizeEx.
  TOperatorSize CustomSize() const { return FCustomSize; }
  void SetCustomSize(TOperatorSize v) { FCustomSize = v; }
  const TTeXSize& CustomSizeEx() const { return FCustomSizeEx; }
  void SetCustomSizeEx(const TTeXSize& v) { FCustomSizeEx = v; }
  // Stretched to the items, matched to them, or of a fixed size (ACustomSizeEx taken only
  // with osCustom). The fence's own delimiter class becomes dcNotDefine whatever is passed.
  void SetStretchDelimiter(TDelimiterClass ADelimiterClass) override;
  void SetMatchDelimiter(TDelimiterClass ADelimiterClass) override;
  void SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx,
                              TDelimiterClass ADelimiterClass) override;

  // ---- items ----
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  // The item at AIndex; nullptr for an empty slot or outside the items.
  TMathAtom* Item(int32_t AIndex) const;
  const std::vector<std::unique_ptr<TMathAtom>>& List() const { return FList; }
  // The index of the slot that holds AAtom; -1 when none does (and for nullptr).
  int32_t IndexOf(const TMathAtom* AAtom) const;
  // Appends / inserts at AIndex (0 to Count). nullptr, an index outside, and an atom that
  // holds this fence are refused (false; the atom stays with the caller).
  bool AddAtom(std::unique_ptr<TMathAtom>&& AAtom);
  bool InsertAtom(int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom);
  // Takes the item slot AIndex out and hands its atom over detached; nullptr (nothing
  // changes) outside the items.
  [[nodiscard]] std::unique_ptr<TMathAtom> RemoveAtom(int32_t AIndex);

  // ---- children ----
  // Items as children of type mctItem: HaveChild (mctItem, -1) says the fence has item
  // slots, HaveChild / GetChild (mctItem, i) the item i; AddChild inserts at AIndex;
  // RemoveChild is RemoveAtom. Other types are the scripts.
  bool HaveChild(TMathChildType AChildType, int32_t AIndex) const override;
  TMathAtom* GetChild(TMathChildType AChildType, int32_t AIndex) const override;
  bool AddChild(TMathChildType AChildType, int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) override;
  [[nodiscard]] std::unique_ptr<TMathAtom> RemoveChild(TMathChildType AChildType, int32_t AIndex) override;
  int32_t GetChildCount(TMathChildType AChildType) const override;

  // ---- layout (the view and edit infos live in the kind's _layout files) ----
  FORMULANT_ATOM_INFOS();

  // ---- overrides ----
  // macOrd for every side when the fence has scripts; else macOrd as a whole, and at each
  // edge macOpen / macClose with a delimiter there, or the class of the edge item.
  TMathAtomClass GetAtomClass(int ASide) const override;
  // The items (X their index); a missing one becomes a placeholder.
  bool ForEachChildSlot(TMathChildSlotProc AProc) override;
  // The items can take the fence's place: copies of them in order joined by JoinAtomLists.
  bool CanExtractBase() const override { return !FList.empty(); }
  std::unique_ptr<TMathAtom> CreateExtractBase() const override;

  // mspLeftDelimiter and mspRightDelimiter (4 bytes each), mspSeparators (4 bytes per
  // separator; none gives no bytes, and fewer than 4 bytes set none), mspSeparatorClass
  // (1 byte) and mspDelimiterSize (kDelimSizeByteSize bytes).
  FORMULANT_ATOM_SIMPLE_PROPERTIES();

  // ---- export: the body only; the base adds scripts, background, link and tool tip ----
  // LaTeX natively as "\fenced[options]" + items + " \endfenced" after the sizing command;
  // in the other dialects the delimiters as "\left"/"\middle"/"\right" (or the big sizes)
  // around the items. A delimiter or separator 0 writes no character. MathML: office
  // "mfenced", classic a row of "mo" fences and separators. OMML "m:d" (one separator
  // character). Text: delimiters, items and separators in order (a blank for separator 0).
  FORMULANT_ATOM_BODY_WRITERS();
  // Outside the native text, the scripts of a fence of the normal size with a right delimiter
  // follow that delimiter: we set them as on a character, and so do the clients there (on a
  // group they would set them as on a box). The fence's pieces then stand in the row.
  bool PlaceLatexScripts(std::u16string& ABody, std::u16string_view AScripts,
                         TLatexCompartibleMode AMode) const override;

  // After the base data: the left and right delimiters (4 raw bytes each), the separator
  // count (Integer) and the separators (4 raw bytes each), the separator class and the
  // sizing (1 byte each), for dstCustomSize the custom size byte and, for osCustom, its size
  // record; then the item count (Integer) and one atom record per item.
  FORMULANT_ATOM_STORED_DATA();

 protected:
  void DoAssign(const TMathAtom& ASource) override;
  bool CanTakeChild(const TMathAtom* ANewAtom) const override;

 private:
  bool CanTake(const TMathAtom* AAtom) const { return AAtom && !AAtom->IsOwner(this); }

  std::vector<std::unique_ptr<TMathAtom>> FList;
};

}  // namespace formulant
