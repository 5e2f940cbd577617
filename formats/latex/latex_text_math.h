// Math inside a text argument: \text{if $x>0$}, \hbox{\(x\)}.
#pragma once

#include <string>
#include <string_view>

namespace formulant {

// The text of a \text, \hbox or \mbox argument rewritten as a row when it switches to math at
// its outer level ("$...$", "$$...$$" or "\(...\)"): each piece of text becomes \text{...}
// with its own spelling, each math piece a group; an argument that is one math piece and
// nothing else is that math. False, and `row` untouched, when the text
// has no such switch or leaves one open; the argument is then plain text as before.
bool TextWithMathToRow(std::u16string_view text, std::u16string& row);

}  // namespace formulant
