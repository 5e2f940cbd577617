// The MathML of a table cell that opens with a relation after an alignment point.
#pragma once

#include <string>

namespace formulant {

class TMathAtom;
class TMathMLWriter;

// ACell written as TeX spaces a relation that opens it after an alignment point: an empty
// group stands before the relation, which is spaced as between two items (clients that read
// a relation first in its row as a prefix, or as missing its left operand, space and draw it
// so too). ACell answers the relation class on its left edge.
void AppendMathMLAfterEmptyGroup(std::u16string& AOut, const TMathAtom& ACell, TMathMLWriter& AWriter);

}  // namespace formulant
