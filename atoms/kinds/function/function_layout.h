// The view and edit infos of the function kind: layout, drawing and caret stops.
#pragma once

#include "atoms/kinds/char_atoms/char_atoms_layout.h"
#include "atoms/kinds/function/function.h"
#include "atoms/core/view_info.h"
#include "atoms/core/edit_info.h"

namespace formulant {

// The display name as one string, with the effective variant applied.
class TMathFuncOpViewInfo : public TCustomMathCharRunViewInfo {
 public:
  using TCustomMathCharRunViewInfo::TCustomMathCharRunViewInfo;
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
};

// The caret stops between the characters of the name.
class TMathFuncOpEditInfo : public TCustomMathCharRunEditInfo {
 public:
  using TCustomMathCharRunEditInfo::TCustomMathCharRunEditInfo;
};

// The operator's glyph; in the display styles its smallest variant at least
// DisplayOperatorMinHeight high. A stretching operator is re-laid by the row to the height of
// the atom that follows it, symmetrically about the math axis.
class TMathBigOpViewInfo : public TCustomMathAtomViewInfo {
 public:
  using TCustomMathAtomViewInfo::TCustomMathAtomViewInfo;

  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  // skBigOperator when the record can stretch and the operator stretches (mstStretch, or
  // mstDefault in a display style); else skNone.
  TStretchKind GetStretchKind() const override;
  TLayoutData Stretch(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ATarget,
                      const TLayoutWidth& AWidth) override;
  bool CanStretch() const { return FCanStretch; }

 private:
  bool Stretches() const;

  bool FCanStretch = false;
};

class TMathBigOpEditInfo : public TCustomMathAtomEditInfo {
 public:
  using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;
};

}  // namespace formulant
