// The view infos of the special class, phantom, smash, vertical centre and overlap atoms.
// Each starts from its base laid out with its scripts (the base-atom layout) and changes
// how the box counts: a phantom zeroes the dimensions it names and draws nothing (in an
// editor that shows phantoms, its base in the phantom colours); a smash zeroes height,
// depth or both; a vertical centre puts the base's middle on the math axis; an overlap
// takes no width and shifts its base left by all or half of it. In an editor that keeps
// sizes (EDisableSizeChange), phantom (when phantoms are shown), smash and overlap keep
// their base's full box. The edit infos are the base atom's unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "atoms/kinds/base_atom/base_atom_layout.h"

namespace formulant {

// The base-atom layout unchanged: only the spacing class differs.
class TMathSpecialClassViewInfo : public TMathBaseViewInfo {
 public:
  using TMathBaseViewInfo::TMathBaseViewInfo;
};

class TMathPhantomViewInfo : public TMathBaseViewInfo {
 public:
  using TMathBaseViewInfo::TMathBaseViewInfo;

  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  // The base-atom rectangle in an editor (when the atom has an edit info); an empty one
  // elsewhere, so that nothing outside an editor hits or highlights a phantom.
  TRect GetRect() const override;
  // The base is tested only where the phantom has a rectangle.
  bool HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const override;
  // Nothing: the base is not written.
  FORMULANT_VIEW_BASE_SVG();
  // Only in an editor that shows phantoms: the base in the phantom colours.
  FORMULANT_VIEW_DRAW_BASE();
};

class TMathSmashViewInfo : public TMathReboxingViewInfo {
 public:
  using TMathReboxingViewInfo::TMathReboxingViewInfo;

  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
};

class TMathVCenterViewInfo : public TMathReboxingViewInfo {
 public:
  using TMathReboxingViewInfo::TMathReboxingViewInfo;

  // Half the base's full height above and below the axis; the base moves with its box.
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
};

class TMathOverlapViewInfo : public TMathReboxingViewInfo {
 public:
  using TMathReboxingViewInfo::TMathReboxingViewInfo;

  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
};

}  // namespace formulant
