// A row that holds only a pair of stretching delimiters and what they enclose.
#pragma once

#include "atoms/list/math_list.h"

namespace formulant {

// Whether the list's first item is a stretching left delimiter and its last the right one that
// closes it (the delimiters between are matched on the way).
bool IsDelimiterPairList(const TMathAtomList& AList);

}  // namespace formulant
