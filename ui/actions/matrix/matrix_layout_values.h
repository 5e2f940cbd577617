// The layout values a new matrix takes and the spacing action applies: vertical alignment,
// style conversion, the spacings and the line between cells.
#pragma once

#include "atoms/kinds/matrix/matrix.h"

namespace formulant {

struct TMatrixLayoutValues {
  TMatrixAlign VAlign = TMatrixAlign::maCenter;
  TMatrixStyleConversion Style = TMatrixStyleConversion::mscText;
  TMatrixSpacingRecord Spacing;  // with OddEvenColsSpacing
  TTeXSize LineThickness = TTeXSize::Default();
  bool LineColorAsTextColor = true;
  TColor LineColor = 0x000000;  // black

  // The line as the editor's record (the text colour stands for an inherited line colour).
  TMatrixLineRecord LineRecord() const { return {LineThickness, LineColorAsTextColor, LineColor}; }
  void SetLineRecord(const TMatrixLineRecord& ALine) {
    LineThickness = ALine.LineThickness;
    LineColorAsTextColor = ALine.ParentLineColor;
    LineColor = ALine.LineColor;
  }
};

}  // namespace formulant
