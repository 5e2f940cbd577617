// The gaps an array's column specification sets between its columns with @-expressions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace formulant {

// Takes every @-expression out of an array's column specification, leaving "@" in its place,
// and adds the text of the size it puts between two columns to AGaps, in order: "@{}" puts
// none (an empty text), "@{\hspace{DIM}}" and "@{\mskip DIM}" put DIM. False, with the
// position (from 0) in ASpec of the expression, for an expression that is none of these or
// an unclosed brace; ASpec is then left as it was.
// A dashed line of its own pattern (";{DASH/GAP}", as classic documents draw them) becomes the
// dotted line "." where its dashes are shorter than its gaps, else the dashed line ":".
bool TakeColumnGaps(std::u16string& ASpec, std::vector<std::u16string>& AGaps, int32_t& AErrorPosition);

}  // namespace formulant
