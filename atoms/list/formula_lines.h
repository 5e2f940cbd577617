// The lines of a formula whose root list breaks: a line ends before each item that starts a new
// one (a break, or an operator that breaks before itself). Office suites draw a break inside
// one m:oMath as nothing at all, so the OMML writers give each line a part of its own: a row
// of an equation array in a formula, a paragraph of its own in a word-processing document.
#pragma once

#include <memory>
#include <vector>

#include "atoms/core/documents.h"

namespace formulant {

// One document per line of ADocument's root list, each a copy of the root list (so that its
// items keep what the root gives them) without the other lines; the break that began a line
// is its start now and no longer breaks; a break at the very end makes no empty line. Empty
// for a formula with no break after its first item.
std::vector<std::unique_ptr<TMathDocument>> FormulaLines(const TMathDocument& ADocument);

}  // namespace formulant
