// The companions of the base atom and of every decoration on one base: a view info and an
// edit info that make the wrapper transparent. Layout, drawing, SVG, hit testing, kerning,
// side bearings, the top-accent attachment point and the caret stops are passed to the base
// atom's own view info and edit info (created on first use); each decoration overrides only
// the few operations in which it differs. Without a base the wrapper is an empty box with
// the two stops before and after its base.
//
// Neither class keeps a reference to the base's companions: every operation asks the base
// atom for them, so a base that was replaced is never reached through a stale pointer.
#pragma once

#include <cstdint>
#include <string>

#include "atoms/core/container_edit_info.h"
#include "atoms/core/view_info.h"

namespace formulant {

class TMathAtom;

class TMathBaseViewInfo : public TMathContainerViewInfo<TCustomMathViewInfo> {
 public:
  using TMathContainerViewInfo::TMathContainerViewInfo;

  // The base's attachment point (an accent over a wrapper attaches where it would attach
  // over the base); none without a base.
  TTopAlignPoint GetTopAlignPoint() const override;
  // The wrapper's box united with the base's bounds (base with its scripts).
  TRect GetRect() const override;
  // The base's kern seen from outside; 0 without a base.
  int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) const override;
  // The base laid out with its scripts is the wrapper's own box; an empty box without one.
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  // The base's side bearings seen from outside; 0 and 0 without a base.
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override;
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();

  // The wrapped atom and its view info; nullptr without a base.
  TMathAtom* GetBaseAtom() const;
  TCustomMathViewInfo* GetBaseViewInfo() const;
};

// A decoration that gives its base a box of its own (smash, vertical centre, overlap, raise or
// lower, move, resize): the base's cut-in kerns do not fit that box, so it has none.
class TMathReboxingViewInfo : public TMathBaseViewInfo {
 public:
  using TMathBaseViewInfo::TMathBaseViewInfo;

  int32_t GetKernHeight(int32_t, TMathKernArea, const TEquationLayoutInfo&) const override { return 0; }
};

// A decoration drawn around its base (a bar, a frame): nothing attaches over it and it has no
// side bearings; a corner its marks cover has no kern, an open one passes the base's through.
class TMathEnclosingViewInfo : public TMathBaseViewInfo {
 public:
  using TMathBaseViewInfo::TMathBaseViewInfo;

  TTopAlignPoint GetTopAlignPoint() const override { return {}; }
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override {
    ALeft = 0;
    ARight = 0;
  }
  int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) const override {
    return CoversCorner(AArea) ? 0 : TMathBaseViewInfo::GetKernHeight(AHeight, AArea, ALayoutInfo);
  }

 protected:
  // The decoration's marks cover the corner of the base.
  virtual bool CoversCorner(TMathKernArea AArea) const = 0;
};

// The container's stops with the base as the one part: 0 before the base, then the base's own
// stops (its after-item stop included), then one stop after the base; the nearest stop is the
// wrapper's own, or the base's when strictly nearer.
class TMathBaseEditInfo : public TMathContainerEditInfo {
 public:
  using TMathContainerEditInfo::TMathContainerEditInfo;
};

}  // namespace formulant
