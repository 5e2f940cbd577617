// The lines of a formula as a word-processing document shows them: office suites draw a break
// inside one m:oMath as nothing at all, so each line of the root list becomes an m:oMath of its
// own, in a paragraph of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"

namespace formulant {

// One m:oMath element (without namespace declarations) per line of the root list: a line ends
// before each item that starts a new one (a break, or an operator that breaks before itself),
// and the new line no longer carries the break. A formula of one line gives the writer's
// m:oMath unchanged.
std::vector<std::u16string> DocxFormulaLines(const TMathDocument& ADocument, std::u16string_view AFontname,
                                             int32_t AFontsizeDouble);

}  // namespace formulant
