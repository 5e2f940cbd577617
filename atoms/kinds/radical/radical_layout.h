// Layout, drawing and caret stops of the radical atom. The view info sizes the radical sign
// to the radicand by a glyph variant or a glyph assembly, draws the overbar as a rule and
// places the degree with the radical constants of the math font; the edit info lets the caret
// walk through the degree and then the radicand.
#pragma once

#include <cstdint>

#include "atoms/core/container_edit_info.h"
#include "atoms/core/view_info.h"
#include "foundations/units/rect.h"

namespace formulant {

class TMathSqrtAtom;

class TMathSqrtViewInfo : public TMathSignContainerViewInfo {
 public:
  using TMathSignContainerViewInfo::TMathSignContainerViewInfo;

  // The overbar, relative to the sign's drawing origin.
  const TRect& SqrtRect() const { return FSqrtRect; }
  // The x of the sign within the atom (above 0 only when a wide degree pushes it right).
  int32_t RadicalOffsetX() const { return FRadicalOffsetX; }
  // How far below the atom's baseline the sign and the bar are drawn: a variant taller than
  // the radicand needs hangs lower. Kept apart from the atom's own offset, so that its
  // position, bounds and caret stops stay those of the box it reports.
  int32_t SignOffsetY() const { return FSignOffsetY; }

  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  void Clear() override;
  TRect GetRect() const override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override {
    ALeft = 0;
    ARight = 0;
  }
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();

 private:
  TMathSqrtAtom* Radical() const;
  // The sign's drawing origin relative to the atom's position.
  int32_t SignX() const { return FOffsetX + FRadicalOffsetX; }
  int32_t SignY() const { return FOffsetY + FSignOffsetY; }

  TRect FSqrtRect;
  int32_t FRadicalOffsetX = 0;
  int32_t FSignOffsetY = 0;
};

// The stops are the container's: before the base, the degree's, the radicand's, after the base.
class TMathSqrtEditInfo : public TMathContainerEditInfo {
 public:
  using TMathContainerEditInfo::TMathContainerEditInfo;

  // The atom's own stops, then the radicand's and the degree's nearest stops, both searched
  // with AIncludeAfterItem.
  void GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance, bool AIncludeAfterItem,
                      bool AWithScripts, bool AIntoChildren) override;
  // Up from the radicand into the degree, down from the degree into the radicand; other moves
  // as the container's.
  bool GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild, int32_t AY) override;

 private:
  TMathSqrtAtom* Radical() const;
};

}  // namespace formulant
