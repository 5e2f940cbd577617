// Layout and drawing of the boxed atom. The base, laid out with its scripts, is framed on
// the sides the marks need: each frame is the font's overbar (underbar, at the bottom) gap,
// rule thickness and extra clearance. The marks are kept as rectangles (sides, strikes, the
// long-division bar, the phasor base line) and corner points (diagonals, circle, rounded
// box) relative to the atom's origin, and drawn with the layout context's rules, lines,
// ellipses, rounded boxes and paths. The caret stops are the base atom's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "atoms/kinds/base_atom/base_atom_layout.h"
#include "foundations/units/rect.h"

namespace formulant {

class TMathBoxedAtom;

class TMathBoxedViewInfo : public TMathEnclosingViewInfo {
 public:
  using TMathEnclosingViewInfo::TMathEnclosingViewInfo;

  // Results of the last layout, relative to the atom's origin. The rectangles are indexed
  // by the marks bsLeft .. bsStrikeH; the top one also carries the long-division bar and the
  // bottom one the phasor's base line.
  const TRect& BoxRect(TBoxedSide ASide) const { return FBoxRects.at(static_cast<size_t>(ASide)); }
  TPoint BLTR1() const { return FBLTR1; }
  TPoint BLTR2() const { return FBLTR2; }
  TPoint TLBR1() const { return FTLBR1; }
  TPoint TLBR2() const { return FTLBR2; }
  float PhasorWidth() const { return FPhasorWidth; }
  float LongdivWidth() const { return FLongdivWidth; }
  float LongdivHeight() const { return FLongdivHeight; }
  int32_t Thickness() const { return FThickness; }
  int32_t LeftGap() const { return FLeftGap; }
  int32_t RightGap() const { return FRightGap; }
  int32_t TopGap() const { return FTopGap; }
  int32_t BottomGap() const { return FBottomGap; }

  void Clear() override;
  // The base's rectangle united with every mark.
  TRect GetRect() const override;
  // The bounds less the outer margins, so that a background fills the frame only.
  TRect GetBackgroundRect() const override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  // The base, then each mark in the order of the marks; the arrow's marker goes once into
  // ADefs.
  FORMULANT_VIEW_BASE_SVG();
  // The base, then each mark in the line colour when asked to use the atom's colours, else
  // in the current text colour.
  FORMULANT_VIEW_DRAW_BASE();

 protected:
  // The corners on a framed side.
  bool CoversCorner(TMathKernArea AArea) const override;

 private:
  TMathBoxedAtom* Boxed() const;
  void ResetResults();
  TRect& Rect(TBoxedSide ASide) { return FBoxRects.at(static_cast<size_t>(ASide)); }

  std::array<TRect, 6> FBoxRects{};
  TPoint FBLTR1, FBLTR2, FTLBR1, FTLBR2;
  float FPhasorWidth = 0;
  float FLongdivWidth = 0;
  float FLongdivHeight = 0;
  int32_t FThickness = 0;
  int32_t FLeftGap = 0;
  int32_t FRightGap = 0;
  int32_t FTopGap = 0;
  int32_t FBottomGap = 0;
};

}  // namespace formulant
