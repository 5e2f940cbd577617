// The layout of an atom list: one row of atoms placed on a common baseline with TeX's
// inter-atom spacing and italic correction, matched delimiters stretched to what they
// enclose, manual and automatic line breaks, the stacking and alignment of the lines, and the
// entry points through which a whole formula is laid out, drawn, turned into SVG and
// hit-tested.
//
// A line (TLineInfo) records the atoms placed on it (TAtomInfo: the atom, its box and its x
// from the line's start) and its own box and origin relative to the list's origin. The
// lines of a layout go to the list's edit info when an editor is attached (the caret follows
// them) and are freed otherwise.
//
// The list's view info has no position of its own: moving it moves its items and the clones
// of break operators it made, and its place is read from its first item.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <memory>
#include <span>
#include <vector>

#include "atoms/core/view_info.h"
#include "foundations/units/layout_data.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/core/math_base.h"
#include "foundations/core/small_object_pool.h"
#include "foundations/units/rect.h"
#include "foundations/units/tex_size.h"

namespace formulant {

class TMathAtom;
class TMathAtomList;
class TCustomEquationProperties;

// ---- inter-atom spacing ----

// One entry of TeX's spacing table: the space in mu between a left and a right class, and
// whether it applies only outside the script styles.
struct TInterAtomSpace {
  uint8_t Mu = 0;
  bool NonScriptOnly = false;
};

// The table entry for two of the classes macOrd .. macInner; no space for macSpace or any
// other class.
TInterAtomSpace InterAtomSpaceEntry(TMathAtomClass ALeft, TMathAtomClass ARight);

// The space in mu between an atom whose right edge has class ALeft and one whose left edge
// has class ARight, AStyle being the larger (smaller-typed) of the two atoms' styles.
int32_t InterAtomSpaceMu(TMathAtomClass ALeft, TMathAtomClass ARight, TMathStyle AStyle);

// The equation properties of a layout; the initial values when it carries none.
const TCustomEquationProperties* EffectiveProperties(const TEquationLayoutInfo& ALayoutInfo);

// The binary atoms of a row that are spaced as ordinary ones (TeX's Appendix G, rules 5 and
// 6): a binary atom first in the row, or after a binary, large operator, relation, opening,
// fence or punctuation atom, or last in the row, or before a relation, closing or
// punctuation atom. Space atoms do not count as neighbours, a bare fence character counts as
// an ordinary one (SpacedEdgeClass), an overlay laid over a relation as that relation
// (overlay_spacing.h); the atoms' classes are kept.
std::unordered_set<const TMathAtom*> BinsSpacedAsOrd(std::span<const std::unique_ptr<TMathAtom>> AItems);
std::unordered_set<const TMathAtom*> BinsSpacedAsOrd(std::span<const TMathAtom* const> AItems);

// The spaces between neighbouring atoms already computed in one layout, so that the pieces
// of a wrapped line are placed again without asking the font, and the binary atoms of the
// row that are spaced as ordinary ones.
class TGlueCache {
 public:
  bool Find(const TMathAtom* ALeft, const TMathAtom* ARight, int32_t& ASpace) const;
  // Nothing is kept while spaces are not to be kept.
  void Add(const TMathAtom* ALeft, const TMathAtom* ARight, int32_t ASpace);
  // Empties the cache; AKeepSpaces: whether the spaces will be asked for again (only a row
  // that may wrap places its atoms more than once).
  void Clear(bool AKeepSpaces = true) {
    FSpaces.clear();
    FSpaceCount = 0;
    FRow = {};
    FRowGathered = false;
    FOrdinaryBins.clear();
    FRelationOverlays.clear();
    FKeepSpaces = AKeepSpaces;
  }
  // The row AItems whose binary atoms spaced as ordinary ones, and overlays laid over a
  // relation, SpacingClass answers for. They are gathered when first asked: a row of one item
  // is never asked, and gathering asks the classes of the items, which for a group walks down
  // through the groups in it.
  void SetOrdinaryBins(std::span<const std::unique_ptr<TMathAtom>> AItems);
  // The class of an atom's edge (1 left, 2 right) for spacing (SpacedEdgeClass, macOrd for
  // the binary atoms gathered, macRel for the overlays); a clone answers for the atom it
  // copies.
  TMathAtomClass SpacingClass(const TMathAtom* AAtom, bool AIsClone, int ASide) const;

 private:
  // The spaces in one open-addressed table (a power of two of slots, at most half of them
  // taken, an empty slot without a left atom): no allocation per pair.
  struct TSpace {
    const TMathAtom* Left = nullptr;
    const TMathAtom* Right = nullptr;
    int32_t Space = 0;
  };
  // The slot of the pair, or the empty slot where it goes.
  size_t SlotOf(const TMathAtom* ALeft, const TMathAtom* ARight) const;
  // Fills FOrdinaryBins and FRelationOverlays from FRow, once.
  void GatherRow() const;
  std::vector<TSpace> FSpaces;
  size_t FSpaceCount = 0;
  bool FKeepSpaces = true;
  std::span<const std::unique_ptr<TMathAtom>> FRow;
  mutable bool FRowGathered = false;
  // Sorted by address, to be searched; a row without such atoms allocates nothing.
  mutable std::vector<const TMathAtom*> FOrdinaryBins;
  // The same for the overlays laid over a relation.
  mutable std::vector<const TMathAtom*> FRelationOverlays;
};

// ---- lines ----

// One placed atom of a line.
struct TAtomInfo {
  TMathAtom* Atom = nullptr;  // not owned
  bool IsClone = false;       // a clone of a break operator owned by the list's view info
  TLayoutData Layout;         // the atom's box with its scripts
  int32_t Shift = 0;          // x of the atom's left edge from the start of the line
  // The atom and the next one stand inside one pair of delimiters stretched to their content
  // (from the left delimiter up to the one before the right delimiter): no automatic break
  // falls between them.
  bool KeepWithNext = false;
  // A manual break that is itself the break and ends its line: the caret stop before it is
  // the end of that line, the stop after it the start of the next.
  bool EndsLine = false;
};

struct TLineInfo {
  // Every row's layout makes at least one: from the pool of small objects.
  FORMULANT_POOLED_ALLOCATION()

  explicit TLineInfo(bool AManualBreak) : ManualBreak(AManualBreak) {}

  // The line was started by the list (the first line and every line after a manual break);
  // pieces cut off by automatic wrapping have false.
  bool ManualBreak;
  // The line begins with the break operator of the previous line; automatic wrapping never
  // cuts before its second atom.
  bool HaveOtherAtom = false;
  // The manual break atom that started this line when break alignment applies.
  TMathAtom* BreakAlignAtom = nullptr;
  // The break-align operator of the first line (counted from 1) under which this line
  // starts; 0 for none.
  int32_t BreakAlignAt = 0;
  TLayoutData LineLayout;
  std::vector<TAtomInfo> LineAtoms;
  // Origin relative to the list's origin; OffsetY is the line's baseline.
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  // The entries that the last PlaceAtoms placed.
  int32_t PlacedCount = 0;

  int32_t Count() const { return static_cast<int32_t>(LineAtoms.size()); }
  void AddAtom(TMathAtom* AAtom, bool AIsClone, const TLayoutData& ALayout);
  void InsertAtom(int32_t AIndex, TMathAtom* AAtom, const TLayoutData& ALayout, bool AIsClone);
  // An index outside the entries is ignored.
  void SetShift(int32_t AIndex, int32_t AShift);
  // Moves each atom's view info (scripts included) by its Shift + OffsetX and by OffsetY.
  void OffsetAtoms();
  void RemoveItalicCorrection();
  // The entries whose atom counts as a break-align operator.
  int32_t CalculateBreaks() const;
  // The Shift of the ABreakAlignAt-th break-align operator (from 1); 0 when there is none.
  int32_t FindBreakShift(int32_t ABreakAlignAt) const;
  int32_t FindAtom(const TMathAtom* AAtom) const;
  // The first (last) entry that is the atom or a clone made of it; -1 when none.
  int32_t FindFirstAtomOrClone(const TMathAtom* AAtom) const;
  int32_t FindLastAtomOrClone(const TMathAtom* AAtom) const;
  // The first (last) entry that is not a clone; nullptr when none.
  TMathAtom* GetFirstAtom() const;
  TMathAtom* GetLastAtom() const;
  // The manual break that ends the line (TAtomInfo::EndsLine); nullptr when none.
  TMathAtom* GetEndingBreak() const;
  // The rectangle from the start entry's left (the line's start for an index below 0) to the
  // end entry's right end (the line's last entry for an index below 0), over the line's
  // height and depth, relative to the list's origin.
  TRect GetSelectionRect(int32_t AStartIndex, int32_t AEndIndex) const;
  // x of the right end of an entry (Shift + width).
  int32_t RightEnd(int32_t AIndex) const;

  // Places the entries on the line with inter-atom spacing and italic correction and sets
  // the line's box. ACache keeps the spaces of one layout. With AStopBeyond the walk stops
  // once an entry ends beyond that x (the box then holds the entries placed so far, and is
  // wider than AStopBeyond); PlacedCount says how many entries have their places.
  void PlaceAtoms(const TEquationLayoutInfo& ALayoutInfo, TGlueCache* ACache = nullptr,
                  int32_t AStopBeyond = INT32_MAX);
  // Height, depth and italic correction again from the entries (the width is kept).
  void RecalcHeight();

  // The widths of the unbreakable pieces between the automatic break points, and the x at
  // which the piece after the first break point starts.
  std::vector<int32_t> FillWidths(const TCustomEquationProperties* AProperties, int32_t& AFirstIndent) const;
  // Whether entry AIndex is an automatic break point, and its style (lbsAuto resolved to the
  // properties' style, lbsAuto where that too is undecided). A break that would fall inside
  // a pair of stretched delimiters is none, unless the atom is a break the user placed; a
  // relation with an overlay laid over it (overlay_spacing.h) is none.
  bool AutoBreakAt(const TCustomEquationProperties* AProperties, int32_t AIndex, TLineBreakStyle& AStyle) const;
  // The x at which content aligned on the line's align point begins.
  bool HaveAlignPoint(int32_t& AOffset) const;
  // Sets the mark of the line's align point.
  bool SetAlignPoint() const;
};

// An owning list of lines.
class TLines {
 public:
  // Every row's layout makes one: from the pool of small objects.
  FORMULANT_POOLED_ALLOCATION()

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TLineInfo* Line(int32_t AIndex) const { return FItems[AIndex].get(); }
  TLineInfo* Add(std::unique_ptr<TLineInfo> ALine);
  TLineInfo* Insert(int32_t AIndex, std::unique_ptr<TLineInfo> ALine);
  const std::vector<std::unique_ptr<TLineInfo>>& Items() const { return FItems; }

  // The first line that holds the atom (not a clone of it), with the entry index; -1 when
  // none.
  int32_t FindLine(const TMathAtom* AAtom, int32_t& AIndex) const;
  // The first line that holds the atom or a clone of it.
  int32_t FindFirstLine(const TMathAtom* AAtom, int32_t& AIndex) const;
  // The same from the last line backwards.
  int32_t FindLastLine(const TMathAtom* AAtom, int32_t& AIndex) const;
  // The first line whose baseline plus depth reaches AY (relative to the list's origin);
  // the last line when none, -1 without lines.
  int32_t FindLineBy(int32_t AY) const;

  // A break that ends the last line opens no line (none is counted for it, and the list's box
  // ends with the break's line), yet what is typed after it starts one: the open line is that
  // line, empty, placed where it would stand. nullptr when the list ends otherwise.
  const TLineInfo* OpenLine() const { return FOpenLine.get(); }
  TLineInfo* OpenLine() { return FOpenLine.get(); }
  // The break that ends the last line, when there is an open line.
  const TMathAtom* OpenLineBreak() const { return FOpenLineBreak; }
  void SetOpenLine(std::unique_ptr<TLineInfo> ALine, const TMathAtom* ABreak);

 private:
  std::vector<std::unique_ptr<TLineInfo>> FItems;
  std::unique_ptr<TLineInfo> FOpenLine;
  const TMathAtom* FOpenLineBreak = nullptr;
};

// ---- the list's view info ----

// A null delimiter ("\left.", "\middle.", "\right."): it draws nothing and takes no room, so
// at either end of a row it leaves the row's edge to the item beside it.
bool IsNullDelimiter(const TMathAtom& AItem);
// The number of the list's items up to the last one before the null delimiters that end it
// (at least one item of a list that has any).
int32_t ListItemsBeforeClosingNulls(const TMathAtomList& AList);

class TMathListViewInfo : public TCustomMathViewInfo {
 public:
  explicit TMathListViewInfo(TMathAtom* AAtom);
  ~TMathListViewInfo() override;

  TMathAtomList* List() const;
  // Lines of the last layout.
  int32_t LinesCount() const { return FLinesCount; }
  // The clones of break operators made by the last layout; each clone's owner is the
  // operator it copies.
  const std::vector<std::unique_ptr<TMathAtom>>& Clones() const { return FCloneList; }
  // Where the list's lines are placed from: the point to which the layout's origin has been
  // moved.
  TPoint Origin() const { return {FOriginX, FOriginY}; }

  // ---- entry points ----
  // Lays the whole list out: offsets and cached styles reset, view infos (and, in an editor,
  // edit infos) prepared, the layout with the width limit (none when AIntifityWidth, else
  // AMaxWidth in display style at the normal size, wrapping allowed), moves applied. Gives
  // the box and the rectangle that all parts cover (the ink rectangle).
  void PrepareList(const TEquationLayoutInfo& ALayoutInfo, bool AIntifityWidth, const TTeXSize& AMaxWidth,
                   TLayoutData& ABox, TRect& AInkRect);
  // The same preparation, then only the lines with that width limit: the atoms are measured
  // but not moved. The caller owns the lines.
  std::unique_ptr<TLines> GetRawList(const TEquationLayoutInfo& ALayoutInfo, bool AIntifityWidth,
                                     const TTeXSize& AMaxWidth);
  // Moves applied, then the bounds of the laid-out list.
  TRect GetRawRect(const TEquationLayoutInfo& ALayoutInfo);
  // Draws the laid-out list with its first baseline at AY and its left end at AX.
  void DrawList(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo);
  // The same, skipping every atom whose bounds miss AClipRect (layout coordinates, before
  // the move by AX, AY).
  void DrawListClipped(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, const TRect& AClipRect);
  // SVG elements of the laid-out list; shared definitions go to ADefs once each.
  std::u16string ListAsSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, TMathStringList& ADefs);
  // The box has no height and no depth.
  bool IsEmptyBox() const { return FLayoutData.Height == 0 && FLayoutData.Depth == 0; }

  // ---- overrides ----
  TTopAlignPoint GetTopAlignPoint() const override;
  TPoint GetPosition() const override;
  void ResetOffsets() override;
  TRect GetRect() const override;
  TRect GetBoundsRect() const override;
  int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) const override;
  void ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override;
 private:
  // The item at the row's left or right edge: null delimiters before the first and after the
  // last drawn item take no room.
  TMathAtom* EdgeItem(bool ALeft) const;

 public:
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();
  bool HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const override;
  void Clear() override;

 protected:
  void MoveOwn(int32_t DX, int32_t DY) override;
  void MoveContent(int32_t DX, int32_t DY) override;

 private:
  // Measures the items, stretches delimiters, builds the lines (breaks, wrapping, stacking,
  // alignment, align points) and gives the list's box. The atoms are not moved.
  std::unique_ptr<TLines> BuildLines(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth,
                                     TLayoutData& ABox);
  // AKinds: the stretch kind of every item (at least one of them stretches).
  void StretchDelimiters(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AItemWidth,
                         std::vector<TLayoutData>& ABoxes, std::vector<TStretchKind>& AKinds);
  // A clone of a duplicated break operator, laid out like the operator; APlus says it turned
  // into a plus sign.
  TMathAtom* MakeClone(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AItemWidth, TMathAtom* AAtom,
                       TLayoutData& ABox, bool& APlus);
  // The lines cut by the manual breaks. AKeepWithNext: for each item, whether its entries
  // keep with the next (empty: none do).
  std::unique_ptr<TLines> ManualBreaks(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AItemWidth,
                                       const std::vector<TLayoutData>& ABoxes,
                                       const std::vector<uint8_t>& AKeepWithNext);
  // Cuts a line at the last break point that fits ALimit; the new piece is not placed yet.
  std::unique_ptr<TLineInfo> SplitLine(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AItemWidth,
                                       TLineInfo& ALine, int32_t ALimit);
  void AutoWrap(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AItemWidth, TLines& ALines,
                int32_t AMaxWidth);
  // Stacks the lines under each other and gives the list's box.
  TLayoutData StackLines(const TEquationLayoutInfo& ALayoutInfo, TLines& ALines, bool AWrapped) const;
  void AlignLines(const TEquationLayoutInfo& ALayoutInfo, TLines& ALines, const TLayoutData& ABox,
                  int32_t AMaxWidth) const;
  // Places the open line (if any) under the last line, as the stacking and the alignment of
  // the lines would place an empty line there.
  void PlaceOpenLine(const TEquationLayoutInfo& ALayoutInfo, TLines& ALines, const TLayoutData& ABox,
                     int32_t AMaxWidth) const;
  // In an editor, the room the caret takes on a line (nothing in other layouts).
  TLayoutData CaretRoom(const TEquationLayoutInfo& ALayoutInfo) const;
  // In an editor, a line of a row with breaks that holds nothing with height or depth (breaks
  // whose marks are hidden) is as high as the caret drawn on it. Other layouts are unchanged.
  void RoomForEmptyLines(const TEquationLayoutInfo& ALayoutInfo, TLines& ALines) const;
  // In an editor, the list's box reaches down to hold the caret on the open line (if any), so
  // that the caret there is drawn inside the list's own room. Other layouts are unchanged.
  void RoomForOpenLine(const TEquationLayoutInfo& ALayoutInfo, const TLines& ALines, TLayoutData& ABox) const;
  // Draws the items and clones, highlighting a selection of items of this list.
  void DrawItems(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                 bool AUseAtomColor, const TRect& AClipRect, bool AClip);

  std::vector<std::unique_ptr<TMathAtom>> FCloneList;
  int32_t FLinesCount = 0;
  // The target boxes of the stretched atoms, for their clones.
  std::map<const TMathAtom*, TLayoutData> FStretchTargets;
  int32_t FOriginX = 0;
  int32_t FOriginY = 0;
  TGlueCache FGlue;
};

}  // namespace formulant
