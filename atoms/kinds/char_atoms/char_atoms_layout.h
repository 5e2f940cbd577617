// The view and edit infos of the char atoms kind: layout, drawing and caret stops.
#pragma once

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/core/view_info.h"
#include "atoms/core/edit_info.h"

namespace formulant {

// The view info of a leaf whose base is a run of characters drawn as one string (text,
// function names). Partial drawing (a selection of characters) takes character indices, as
// the caret stops count them; when shaping gave another number of glyphs than there are code
// points, the indices are spread over the glyphs, so that the parts drawn still cover every
// glyph exactly once.
class TCustomMathCharRunViewInfo : public TCustomMathAtomViewInfo {
 public:
  using TCustomMathAtomViewInfo::TCustomMathAtomViewInfo;
  void PartialDrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                       bool AUseAtomColor, const TRect& AClipRect, bool AClip, int32_t AFrom, int32_t ATo) override;
};

// The edit info of a leaf whose base is a run of characters (text, function names): the
// caret stops between the code points of the base text. The stops are counted in code points
// whether or not a layout exists, so that a stop number means the same place before and
// after the next layout; the x of a stop comes from the drawing record (glyph by glyph when
// the record has one glyph per code point, else spread evenly over the run's width).
class TCustomMathCharRunEditInfo : public TCustomMathAtomEditInfo {
 public:
  using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;

  bool HasInsideStops() const override { return true; }
  int32_t CountInsideStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
  int32_t GetInsideStopShift(int32_t AIndex) override;
};

// ---- view and edit infos ----
// Each builds its one drawing record; measuring, drawing, SVG and kerning are those of the
// drawing-record view info. The edit infos add nothing to a single-record leaf.

class TMathNumberViewInfo : public TCustomMathAtomViewInfo {
 public:
  using TCustomMathAtomViewInfo::TCustomMathAtomViewInfo;
  // The digits with the effective variant applied.
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
};

class TOrdMathViewInfo : public TCustomMathAtomViewInfo {
 public:
  using TCustomMathAtomViewInfo::TCustomMathAtomViewInfo;
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
};

class TMathAlphaViewInfo : public TCustomMathAtomViewInfo {
 public:
  using TCustomMathAtomViewInfo::TCustomMathAtomViewInfo;
  // The letter with the effective variant applied.
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
};

class TMathNumberEditInfo : public TCustomMathAtomEditInfo {
 public:
  using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;
};

class TOrdMathEditInfo : public TCustomMathAtomEditInfo {
 public:
  using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;
};

class TMathAlphaEditInfo : public TCustomMathAtomEditInfo {
 public:
  using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;
};

}  // namespace formulant
