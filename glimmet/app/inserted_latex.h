// LaTeX put into the text box from the grids keeps to itself: a text that ends with a command
// named by letters (\surd) gets a blank after it, so that letters typed next start a new
// symbol instead of lengthening the command's name (\surdx). The parser skips that blank.
#pragma once

#include <string>
#include <string_view>

namespace formulant {

// True when the text ends with a backslash and one or more Latin letters, the backslash not
// itself escaped (\\ is a line break, not the start of a command).
bool EndsWithCommandName(std::u16string_view ALatex);

// The text to insert: ALatex, and a blank after it when it ends with a command name.
std::u16string SeparatedLatex(std::u16string_view ALatex);

}  // namespace formulant
