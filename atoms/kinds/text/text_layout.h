// The view and edit infos of the text kind: layout, drawing and caret stops.
#pragma once

#include "atoms/kinds/char_atoms/char_atoms_layout.h"
#include "atoms/kinds/text/text.h"
#include "atoms/core/view_info.h"
#include "atoms/core/edit_info.h"

namespace formulant {

// The text as one string, with the variant applied when one is in force; no record (an
// empty box) for an empty text.
class TMathTextViewInfo : public TCustomMathCharRunViewInfo {
 public:
  using TCustomMathCharRunViewInfo::TCustomMathCharRunViewInfo;
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
};

// The caret stops between the characters of the text.
class TMathTextEditInfo : public TCustomMathCharRunEditInfo {
 public:
  using TCustomMathCharRunEditInfo::TCustomMathCharRunEditInfo;
};

}  // namespace formulant
