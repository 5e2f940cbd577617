// Big operators of the office flavour with nothing after them. Office suites read an operator
// element of a sum, product, coproduct or integral character as their keyword of that
// operator, whatever its attributes, taking the element after it (after its scripts or
// limits) in its row as its operand; with none there they draw an error mark. An empty row
// after it, the two in a row of their own, is an operand of nothing: our reader reads that row
// as the operator's element alone, with no item and no level of its own, wherever it stands.
#pragma once

#include <cstddef>
#include <string>

namespace formulant {

// Every such operator element in the MathML of AMathML from AFrom on, with the script and
// limit elements it is the base of, that ends its row or stands alone as a part of an element
// of fixed parts (a fraction part, a script, a root) is written in a row of its own followed
// by an empty row; one that is no large operator (an integral of the text's size) is written
// as a text element instead. Markup that is not the writers' own is left as it is.
void GiveOfficeBigOperatorsOperands(std::u16string& AMathML, size_t AFrom = 0);

}  // namespace formulant
