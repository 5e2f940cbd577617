// The layout result of one atom: its box with scripts, the box of its base alone, its
// position, and whatever drawing records the kind needs. Created lazily by its atom and
// owned by it.
//
// TCustomMathViewInfo is the root of the view-info family. It places the four scripts
// around the base with the font's MATH script constants and cut-in kerning, moves, measures,
// hit-tests, draws (with background, editor highlight, selection and clipping) and writes
// SVG for the atom and its scripts. The base itself is left to the kinds through the hooks
// CalcBaseLayout, GetSpaces, GetKernHeight, DrawBase, PartialDrawBase and BaseAppendSVG.
// TCustomMathAtomViewInfo answers those hooks from one drawing record (a glyph or a string).
//
// Coordinates are device pixels, y down. A position is the point of the baseline where the
// base begins; the atom with its pre-scripts begins FBaseOffsetX to the left of it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "foundations/fonts/draw_info.h"
#include "foundations/fonts/glyph_assembly.h"
#include "foundations/units/layout_data.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/core/math_base.h"
#include "foundations/core/small_object_pool.h"
#include "foundations/units/rect.h"
#include "foundations/text/string_list.h"

namespace formulant {

// How an item of a row stretches with the row: a delimiter to the items between it and its
// partner, a big operator to the item after it.
enum class TStretchKind : int8_t { skNone, skLeftDelimiter, skMiddleDelimiter, skRightDelimiter, skBigOperator };

class TMathAtom;
class TEquationManager;

// The width limit of a layout call: a maximum width in pixels (0 for none) and whether the
// content may wrap into lines automatically.
struct TLayoutWidth {
  int32_t MaxWidth = 0;
  bool Wrap = false;
};

// Drawing parameters handed to Initialize.
struct TDrawInfoParams {
  bool IsAccent = false;  // the atom is laid out as the base of an accent
};

// Where a top accent attaches: x relative to the atom's box.
struct TTopAlignPoint {
  int32_t Position = 0;
  bool HasPoint = false;
  bool IsGlyph = false;  // the base is one shaped glyph
};

// The overrides of the two base painters (SVG and the device context), with the signatures
// of TCustomMathAtomViewInfo below.
#define FORMULANT_VIEW_BASE_SVG()                                                                          \
  void BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, TMathStringList& ADefs, \
                     std::u16string& AText) override
#define FORMULANT_VIEW_DRAW_BASE()                                                                         \
  void DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,       \
                bool AUseAtomColor, const TRect& AClipRect, bool AClip) override

class TCustomMathViewInfo {
 public:
  // Every layout makes one per atom: from the pool of small objects.
  FORMULANT_POOLED_ALLOCATION()

  explicit TCustomMathViewInfo(TMathAtom* AAtom) : FAtom(AAtom) {}
  virtual ~TCustomMathViewInfo() = default;
  TCustomMathViewInfo(const TCustomMathViewInfo&) = delete;
  TCustomMathViewInfo& operator=(const TCustomMathViewInfo&) = delete;

  // The atom this view info belongs to (not owned).
  TMathAtom* GetAtom() const { return FAtom; }

  virtual TTopAlignPoint GetTopAlignPoint() const;
  // The baseline point where the base begins.
  virtual TPoint GetPosition() const;
  // Offsets to 0 here and in the scripts; containers reset their children too.
  virtual void ResetOffsets();
  // The atom's rectangle united with the bounds of its scripts.
  virtual TRect GetBoundsRect() const;
  // The atom's own box (scripts included in its size) at its position.
  virtual TRect GetRect() const;
  // Moves the atom and its scripts.
  void Offset(int32_t DX, int32_t DY);
  // Moves the atom alone; containers also move their children.
  void OffsetBase(int32_t DX, int32_t DY);
  // Hands down the moves still owed inside this atom's subtree, and inside its holders' when
  // they owe some, so that every position in the subtree is final. Only a layout in progress
  // owes moves (see CalcLayout).
  void SettleOffsets();
  // The cut-in kern of the base's corner at a height (0 without glyph data).
  virtual int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) const;
  // The base is characters at their natural size rather than a box: scripts beside it take
  // the font's shifts alone, without the drop from the top and bottom of a boxed base.
  virtual bool IsCharBase() const { return false; }
  // The same seen from outside: a corner covered by scripts has no kern.
  virtual int32_t GetOuterKernHeight(int32_t AHeight, TMathKernArea AArea,
                                     const TEquationLayoutInfo& ALayoutInfo) const;
  // The pass after layout in which move and resize atoms shift their content.
  virtual void ApplyMoves(const TEquationLayoutInfo& ALayoutInfo);
  virtual TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth);
  // The side bearings of the base's own glyphs.
  virtual void GetSpaces(int32_t& ALeft, int32_t& ARight) const;
  // The side bearings seen from outside: a side covered by scripts has none.
  virtual void GetOuterSpaces(int32_t& ALeft, int32_t& ARight) const;
  // The outer left side bearing of AFirst and the outer right one of ALast (0 for a nullptr),
  // as a row or a fence has them at its edges. One atom at both edges is asked once: asking
  // it twice would walk its edges twice, and again at every level of a nesting.
  static void EdgeSpaces(const TCustomMathViewInfo* AFirst, const TCustomMathViewInfo* ALast, int32_t& ALeft,
                         int32_t& ARight);
  // Lays the atom out with all four scripts and returns its box (DoCalcLayout). While a layout
  // runs, a move of an atom that holds others is remembered at the atom and handed down to what
  // it holds once, when the outermost layout call returns: a formula nested n levels deep is
  // not moved again at each of its n levels.
  TLayoutData CalcLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth);
  virtual void BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, TMathStringList& ADefs,
                             std::u16string& AText);
  // Own background, base and scripts as SVG elements, moved by (AX, AY), appended to AText;
  // ADefs collects shared definitions. Every level appends to the one text, so the cost stays
  // linear however deep the atoms nest.
  virtual void AppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, TMathStringList& ADefs,
                         std::u16string& AText);
  // The same as a text of its own.
  std::u16string AsSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, TMathStringList& ADefs) {
    std::u16string text;
    AppendSVG(AX, AY, ALayoutInfo, ADefs, text);
    return text;
  }
  virtual void DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                        bool AUseAtomColor, const TRect& AClipRect, bool AClip);
  // Characters AFrom .. ATo of the base (ATo < 0: to the last).
  virtual void PartialDrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                               bool AUseAtomColor, const TRect& AClipRect, bool AClip, int32_t AFrom, int32_t ATo);
  virtual void DrawScripts(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                           bool AUseAtomColor, const TRect& AClipRect, bool AClip);
  // Draws the atom and its scripts moved by (AX, AY). With AClip nothing is drawn when the
  // bounds miss AClipRect (given in layout coordinates).
  virtual void Draw(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                    bool AUseAtomColor, const TRect& AClipRect, bool AClip);
  virtual TRect GetBackgroundRect() const;
  // The atom when its bounds hold the point (right and bottom edges excluded).
  virtual bool HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const;
  virtual TStretchKind GetStretchKind() const { return TStretchKind::skNone; }
  // Re-lays a stretchy atom to cover ATarget; the base returns its box unchanged.
  virtual TLayoutData Stretch(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ATarget,
                              const TLayoutWidth& AWidth);
  // Prepares for a new layout (the kinds build their drawing records here).
  virtual void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams);
  // Forgets the layout result; the object stays allocated for the next layout.
  virtual void Clear();
  // The scripts first (superscript, subscript, pre-superscript, pre-subscript), then the base.
  virtual bool HitTest(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const;

  // ---- results ----
  int32_t OffsetX() const { return FOffsetX; }
  int32_t OffsetY() const { return FOffsetY; }
  const TLayoutData& LayoutData() const { return FLayoutData; }
  const TLayoutData& BaseLayoutData() const { return FBaseLayoutData; }
  int32_t BaseOffsetX() const { return FBaseOffsetX; }
  void SetLayoutData(const TLayoutData& ALayout, const TLayoutData& ABaseLayout, int32_t ABaseOffsetX);
  // The base's box at the position (without the pre-scripts).
  TRect GetBaseRect() const;

  // Places the scripts that take part around the base and returns the atom's box; the
  // results are stored with SetLayoutData.
  TLayoutData LayoutScripts(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth, bool ASuper,
                            bool ASub, bool APreSuper, bool APreSub);
  // The atom's pre-scripts at the left of what it has laid out (ABox, its base and the views in
  // AMoved, which move right by their width), placed as beside a base of that box; returns the
  // widened box, stored as above.
  TLayoutData LayoutPreScriptsBeside(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth,
                                     TLayoutData ABox, std::initializer_list<TCustomMathViewInfo*> AMoved);
  // Draws in fixed colours over an optional background fill (clNone for none).
  void DrawInColors(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                    TColor AColor, TColor ABackground, const TRect& AClipRect, bool AClip);

  // The first align point (a space of type mstAlignPoint) in the atom's subtree: AOffset is
  // the x at which the content aligned on it begins (the next item of its list that is not a
  // space, else the align point itself).
  bool HaveAlignPoint(int32_t& AOffset);
  // Places the mark of the first align point in the atom's subtree: a one-pixel bar over the
  // box of the list that holds it (or ALayout). False when there is none.
  bool SetAlignPoint(const TLayoutData& ALayout);
  // The align-point mark from (AX, ATop) to (AX + 1, ABottom), relative to the atom. Only
  // the space kind shows one; the others ignore it.
  virtual void SetAlignMark(int32_t AX, int32_t ATop, int32_t ABottom);
  // The colour the atom is drawn in: its own or inherited colour, the equation's text colour
  // (its link colour inside a link) where the atom has the default colour.
  TColor GetDrawColor(const TEquationLayoutInfo& ALayoutInfo) const;

  // The equation manager of the atom's font and a math constant at the atom's style and size.
  TEquationManager* GetManager(const TEquationLayoutInfo& ALayoutInfo) const;
  int32_t GetMathConst(const TEquationLayoutInfo& ALayoutInfo, TMathConst AConst) const;
  // Every constant at the atom's style and size, for a layout that needs several; read what
  // is needed before the font is asked again.
  const TMathConstValues& GetMathConsts(const TEquationLayoutInfo& ALayoutInfo) const;
  // The atom's style and size at the layout's resolution and base font size.
  TMathSizeContext SizeContext(const TEquationLayoutInfo& ALayoutInfo) const;

 protected:
  virtual TLayoutData DoCalcLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth);
  // The two parts of a move: the atom's own position, and the views it holds (its children, or
  // what the kind moves with it). Scripts are moved by Offset.
  virtual void MoveOwn(int32_t DX, int32_t DY);
  virtual void MoveContent(int32_t, int32_t) {}
  // The move this view still owes to the views it holds (nothing outside a layout).
  TPoint OwedContentMove() const { return {FOwedContentX, FOwedContentY}; }

  // The outlines ARecord draws at (AX, AY) in the atom's style and size, appended to AText as
  // one path element filled in AColor; nothing when they are empty.
  void AppendFilledRecord(TMathDrawInfo& ARecord, int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                          TEquationManager* AManager, TColor AColor, std::u16string& AText) const;

  // ---- the children: the atom's ForEachChild, in the kind's order ----
  void ResetChildOffsets();
  void OffsetChildren(int32_t DX, int32_t DY);
  void ApplyChildMoves(const TEquationLayoutInfo& ALayoutInfo);
  // True at the first child whose HitTest hits.
  bool HitTestChildren(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const;
  // ARect united with every child's bounds.
  TRect UniteChildBounds(TRect ARect) const;

  TMathAtom* FAtom;
  int32_t FOffsetX = 0;
  int32_t FOffsetY = 0;
  TLayoutData FLayoutData;
  TLayoutData FBaseLayoutData;
  int32_t FBaseOffsetX = 0;

 private:
  friend class TOffsetDeferral;
  bool OwesMoves() const { return FOwedContentX != 0 || FOwedContentY != 0 || FOwedScriptsX != 0 || FOwedScriptsY != 0; }
  void ForgetOwedMoves();
  // Passes what this view owes on to the views it holds, down through the whole subtree.
  void HandDownOwedMoves();

  // Moves made during a layout and not yet passed on: to the held views, and to the scripts.
  int32_t FOwedContentX = 0;
  int32_t FOwedContentY = 0;
  int32_t FOwedScriptsX = 0;
  int32_t FOwedScriptsY = 0;
};

// Inside its lifetime moves of views on this thread are remembered at the moved view; at its end
// the moves owed inside ARoot's subtree (and its holders') are handed down, and the mode before
// it comes back.
class TOffsetDeferral {
 public:
  explicit TOffsetDeferral(TCustomMathViewInfo& ARoot);
  ~TOffsetDeferral();
  TOffsetDeferral(const TOffsetDeferral&) = delete;
  TOffsetDeferral& operator=(const TOffsetDeferral&) = delete;

 private:
  TCustomMathViewInfo& FRoot;
  int FMode;
};

// Inside its lifetime every move on this thread is carried out at once, inside layouts too: the
// plain way of moving, slow for deep formulas, against which the deferred one can be checked.
class TEagerOffsets {
 public:
  TEagerOffsets();
  ~TEagerOffsets();
  TEagerOffsets(const TEagerOffsets&) = delete;
  TEagerOffsets& operator=(const TEagerOffsets&) = delete;

 private:
  int FMode;
};

// The view info of an atom drawn by one drawing record. Kinds build the record in
// Initialize (after calling this one, which frees the old record).
class TCustomMathAtomViewInfo : public TCustomMathViewInfo {
 public:
  using TCustomMathViewInfo::TCustomMathViewInfo;

  TMathDrawInfo* DrawInfo() const { return FDrawInfo.get(); }
  void SetDrawInfo(std::unique_ptr<TMathDrawInfo> ADrawInfo) { FDrawInfo = std::move(ADrawInfo); }

  TTopAlignPoint GetTopAlignPoint() const override;
  int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) const override;
  // A character atom's glyphs; a large operator is boxed.
  bool IsCharBase() const override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override;
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();
  void PartialDrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                       bool AUseAtomColor, const TRect& AClipRect, bool AClip, int32_t AFrom, int32_t ATo) override;
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  void Clear() override;

 protected:
  std::unique_ptr<TMathDrawInfo> FDrawInfo;
};

// The view info of a container all of whose children take part in its layout: resetting the
// offsets, moving, applying the moves and hit testing reach every child view info, in the
// atom's child order (ForEachChild); a hit test asks the children before the atom itself.
// TBase is TCustomMathViewInfo or TCustomMathAtomViewInfo.
template <typename TBase>
class TMathContainerViewInfo : public TBase {
 public:
  using TBase::TBase;

  void ResetOffsets() override {
    TBase::ResetOffsets();
    this->ResetChildOffsets();
  }
  void MoveContent(int32_t DX, int32_t DY) override {
    TBase::MoveContent(DX, DY);
    this->OffsetChildren(DX, DY);
  }
  void ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) override {
    TBase::ApplyMoves(ALayoutInfo);
    this->ApplyChildMoves(ALayoutInfo);
  }
  bool HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const override {
    return this->HitTestChildren(AX, AY, AHitAtom) || TBase::HitTestBase(AX, AY, AHitAtom);
  }
};

// The view info of a container that draws a record of its own among its parts (a radical
// sign, a fraction slash, a stretched character): the record does not stand for the box, so
// the box has no attachment point and no cut-in kern from the record's glyph.
class TMathSignContainerViewInfo : public TMathContainerViewInfo<TCustomMathAtomViewInfo> {
 public:
  using TMathContainerViewInfo::TMathContainerViewInfo;

  TTopAlignPoint GetTopAlignPoint() const override { return TCustomMathViewInfo::GetTopAlignPoint(); }
  int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) const override {
    return TCustomMathViewInfo::GetKernHeight(AHeight, AArea, ALayoutInfo);
  }
  bool IsCharBase() const override { return false; }
};

}  // namespace formulant
