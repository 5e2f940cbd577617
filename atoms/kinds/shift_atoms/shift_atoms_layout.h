// The view infos of the raise or lower, move and resize atoms. A raise or lower shifts its
// base and carries its box with it during layout. A move keeps its base's box and a resize
// gives its base a new width, height and depth; both displace the base only in the pass
// after layout (ApplyMoves), which an editor can switch off (EDisableAtomsMove); an editor
// that keeps sizes (EDisableSizeChange) keeps a resize box at its base's box. The edit
// infos are the base atom's unchanged.
//
// The displacement pass can run more than once on one layout (a caller asks for the laid-out
// bounds after the layout entry already ran it): a move or resize remembers the displacement
// it gave its base since the last layout and moves the base only by the difference, so the
// base ends where one pass puts it. The pass goes on into the base and the scripts, so that
// a move inside the base of another move is displaced too.
#pragma once

#include <cstdint>

#include "atoms/kinds/base_atom/base_atom_layout.h"

namespace formulant {

class TMathRaiseLowerViewInfo : public TMathReboxingViewInfo {
 public:
  using TMathReboxingViewInfo::TMathReboxingViewInfo;

  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
};

// Common to move and resize: the base's box from the last layout and the displacement
// applied since.
class TMathDisplacingViewInfo : public TMathReboxingViewInfo {
 public:
  using TMathReboxingViewInfo::TMathReboxingViewInfo;

  // The base's layout with its scripts from the last layout.
  const TLayoutData& BaseSize() const { return FBaseSize; }

  void ResetOffsets() override;
  // The displacement (unless the editor switches moves off), then the base and the scripts.
  void ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) override;
  void Clear() override;

 protected:
  // Where the base goes, right and down, against FBaseSize.
  virtual TPoint GetDisplacement(const TEquationLayoutInfo& ALayoutInfo) const = 0;
  // Sizes a TeX size against a base box and a base size with the atom's font, style and size.
  int32_t SizeOf(const TTeXSize& ASize, const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ABox,
                 int32_t ABaseSize) const;

  TLayoutData FBaseSize;
  TPoint FApplied;  // the displacement given to the base since the last layout
};

class TMathMoveViewInfo : public TMathDisplacingViewInfo {
 public:
  using TMathDisplacingViewInfo::TMathDisplacingViewInfo;

  // The base's box.
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;

 protected:
  TPoint GetDisplacement(const TEquationLayoutInfo& ALayoutInfo) const override;
};

class TMathResizeViewInfo : public TMathDisplacingViewInfo {
 public:
  using TMathDisplacingViewInfo::TMathDisplacingViewInfo;

  // The base's box with the new width, height and depth (a default size keeps the base's
  // dimension, an increment adds to it); the italic correction stays the base's.
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;

 protected:
  TPoint GetDisplacement(const TEquationLayoutInfo& ALayoutInfo) const override;
};

}  // namespace formulant
