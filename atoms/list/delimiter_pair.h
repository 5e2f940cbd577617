// The delimiters that stretch with the row, and a row that holds only a pair of them and what
// they enclose.
#pragma once

#include "atoms/list/math_list.h"

namespace formulant {

// The side of a delimiter that stretches with the row ("\left", "\middle", "\right", a null
// delimiter, or one matched to a pair), or dcNotDefine: a delimiter of a size of its own
// ("\bigl(") and a character given a side that is no delimiter pair with none of them.
TDelimiterClass StretchingSide(const TMathAtom& AItem);

// Whether the list's first item is a stretching left delimiter and its last the right one that
// closes it (the delimiters between are matched on the way).
bool IsDelimiterPairList(const TMathAtomList& AList);

}  // namespace formulant
