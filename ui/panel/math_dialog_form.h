// The identities of the property dialogs, which the help event of the control panel is told.
#pragma once

#include <cstdint>

namespace formulant {

enum class TMathDialogForm : uint8_t {
  mdfBase, mdfDimension, mdfColor, mdfFontProps, mdfEqProps, mdfStretchChar, mdfDelimiter,
  mdfFencedDelimiters, mdfChars, mdfOpSize, mdfOpDelimiter, mdfOpBreak, mdfInsSymbol,
  mdfSqrtShifts, mdfRaiseLower, mdfMove, mdfLineStyle, mdfOpClass, mdfResizeBox, mdfRuleSize,
  mdfNewMatrix, mdfMatrixSpacing, mdfZoom,
};

}  // namespace formulant
