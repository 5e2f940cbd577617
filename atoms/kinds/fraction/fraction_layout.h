// Layout, drawing and caret stops of the fraction atom. The view info places the numerator
// and the denominator with the fraction, stack and skewed-fraction constants of the math font
// (or beside a slash for the linear kind) and draws the rule or the slash; the edit info lets
// the caret walk through the numerator and then the denominator.
#pragma once

#include <cstdint>

#include "atoms/core/container_edit_info.h"
#include "atoms/core/view_info.h"
#include "foundations/units/rect.h"

namespace formulant {

class TMathFracAtom;

class TMathFracViewInfo : public TMathSignContainerViewInfo {
 public:
  using TMathSignContainerViewInfo::TMathSignContainerViewInfo;

  // The rule in the atom's own coordinates (baseline at y 0); all zero for stacks and slashes.
  const TRect& FractionBarRect() const { return FFractionBarRect; }
  // How far the numerator's baseline lies above, and the denominator's below, the baseline.
  int32_t NomShiftUp() const { return FNomShiftUp; }
  int32_t DenomShiftDown() const { return FDenomShiftDown; }
  // Where the slash is drawn (slash kinds).
  int32_t BarOffsetX() const { return FBarOffsetX; }
  int32_t BarOffsetY() const { return FBarOffsetY; }
  // The y of the math axis (minus the axis height).
  int32_t Axis() const { return FAxis; }

  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  void Clear() override;
  TRect GetRect() const override;
  int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) const override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override {
    ALeft = 0;
    ARight = 0;
  }
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();

 private:
  TMathFracAtom* Fraction() const;
  // A constant in the style the kind sets (TMathFracAtom::GetLayoutStyle).
  int32_t FracConst(const TEquationLayoutInfo& ALayoutInfo, TMathConst AConst) const;
  void ResetResults();
  TLayoutData LayoutBarOrStack(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& N, const TLayoutData& D,
                               int32_t t, int32_t a);
  TLayoutData LayoutSkewed(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& N, const TLayoutData& D,
                           int32_t a);
  TLayoutData LayoutLinear(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& N, const TLayoutData& D,
                           int32_t t);

  TRect FFractionBarRect;
  int32_t FNomShiftUp = 0;
  int32_t FDenomShiftDown = 0;
  int32_t FBarOffsetX = 0;
  int32_t FBarOffsetY = 0;
  int32_t FAxis = 0;
};

// The stops are the container's: before the base, the numerator's, the denominator's, after
// the base.
class TMathFracEditInfo : public TMathContainerEditInfo {
 public:
  using TMathContainerEditInfo::TMathContainerEditInfo;

  // Slash kinds ask both parts; the others the part on the pointer's side of the axis.
  void GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance, bool AIncludeAfterItem,
                      bool AWithScripts, bool AIntoChildren) override;
  // Up from the denominator into the numerator, down from the numerator into the denominator.
  bool GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild, int32_t AY) override;

 private:
  TMathFracAtom* Fraction() const;
};

}  // namespace formulant
