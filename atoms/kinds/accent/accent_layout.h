// The companions of the accent atom. The view info places the accent glyph over or under
// the base (raised over a base taller than the accent base height, stretched across the
// base or set on its top-accent attachment point, flattened over tall bases when the font
// offers it) and stacks the scripts of a bracket accent over and under it like limits. The
// edit info is the base atom's: the caret passes through the base.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "atoms/kinds/base_atom/base_atom_layout.h"
#include "foundations/fonts/draw_info.h"

namespace formulant {

class TMathAccentAtom;

class TMathAccentViewInfo : public TMathBaseViewInfo {
 public:
  using TMathBaseViewInfo::TMathBaseViewInfo;

  // The accent's drawing record, made afresh for each layout (none for accent 0).
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  void Clear() override;
  // The base's kern on the side away from the accent; 0 on the accent's side.
  int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) const override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  // A bracket accent stacks its superscript over and its subscript under it with the
  // stretch-stack constants; any other accent places its scripts as every atom does.
  TLayoutData DoCalcLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();

  // Whether the accent stretched across its base in the last layout.
  bool AccentStretches() const { return FStretched; }
  TMathDrawInfo* AccentDrawInfo() const { return FDrawInfo.get(); }
  // Where the accent glyph is drawn, from the wrapper's position.
  int32_t AccentOffsetX() const { return FAccentOffsetX; }
  int32_t AccentOffsetY() const { return FAccentOffsetY; }

 private:
  TMathAccentAtom* Accent() const;
  // Whether the accent is to stretch: a bracket always, a mark when asked to or, by default,
  // unless its base is one glyph (AAttach: where the accent attaches over the base); and only
  // when the glyph has horizontal forms.
  bool ShouldStretch(const TTopAlignPoint& AAttach) const;

  std::unique_ptr<TMathDrawInfo> FDrawInfo;
  int32_t FAccentOffsetX = 0;
  int32_t FAccentOffsetY = 0;
  bool FStretched = false;
};

// The caret passes through the base as for every decoration.
class TMathAccentEditInfo : public TMathBaseEditInfo {
 public:
  using TMathBaseEditInfo::TMathBaseEditInfo;
};

}  // namespace formulant
