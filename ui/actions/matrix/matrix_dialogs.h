// The dialogs of the matrix actions, each created over the given owner, run through the modal
// runner and released. Each answers whether the user confirmed with OK; on Cancel nothing
// given is changed.
#pragma once

#include <cstdint>

#include "atoms/core/atom_properties.h"
#include "atoms/kinds/matrix/matrix.h"

class QWidget;

namespace formulant {

// What the new-matrix dialog edits.
struct TMatrixNewValues {
  int32_t ColCount = 2;
  int32_t RowCount = 2;
  TMatrixAlign VAlign = TMatrixAlign::maCenter;
  TAtomAlign CellAlign = TAtomAlign::aaCenter;
  uint32_t LeftDelimiter = u'(';
  uint32_t RightDelimiter = u')';
  bool IsCases = false;
};

// The size, alignment and delimiters of a matrix to insert; ARemember tells whether the user
// wants them kept as the defaults.
bool ExecuteMatrixNewDialog(QWidget* AOwner, const TMathFontName& AFontname, TMatrixNewValues& AValues,
                            bool& ARemember);
// The alignment, style, spacing and line of a matrix; ASetColor tells whether a line colour of
// its own was chosen, ASetDefault whether the answer becomes the defaults of new matrices.
bool ExecuteMatrixSpacingDialog(QWidget* AOwner, TMatrixAlign& AVAlign, TMatrixStyleConversion& AStyle,
                                TMatrixSpacingRecord& ASpacing, TMatrixLineRecord& ALine, bool& ASetColor,
                                bool& ASetDefault);
// The style, thickness and colour of a row or column line.
bool ExecuteLineStyleDialog(QWidget* AOwner, TMatrixLinePropRecord& ALine);
// A delimiter for the matrix, drawn with its font.
bool ExecuteDelimiterDialog(QWidget* AOwner, const TMathMatrixAtom& AMatrix, const TMathFontName& AFontname,
                            uint32_t& ADelimiter);

}  // namespace formulant
