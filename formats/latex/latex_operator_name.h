// The operand of \operatorname: the alphabet commands written around a name, and the named
// function the command makes of it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/kinds/function/function.h"
#include "foundations/core/math_base.h"

namespace formulant {

// One alphabet the operand of \operatorname gives its name: a command with the name as its
// argument (\mathbf{name}) combines with the alphabets inside it, as such a command does
// around any formula; a switch before the name (\bf name) sets its alphabet, as it does on
// the atoms after it.
struct TOperatorNameStyle {
  TMathVariant Variant = TMathVariant::mvDefault;
  bool Combine = true;
};

struct TOperatorNameStyles {
  // The text the alphabet commands enclose: still LaTeX text, as the operand was.
  std::u16string Name;
  // From the outermost command in.
  std::vector<TOperatorNameStyle> Styles;
};

// The operand of \operatorname without the alphabet commands that wrap it whole, as the
// classic and MathJax dialects write a named function of a style of its own
// (\operatorname{\mathbf{sin}}): the commands of the dictionary that take a text into an
// alphabet (\mathbf, \mathsf, \boldsymbol...), the switches (\bf, \cal...) at its start,
// MathJax's \mmlToken{mi}[mathvariant=...]{name} and plain braces, nested in any order. An
// operand with anything beside such a command is kept whole.
TOperatorNameStyles PeelOperatorNameStyles(std::u16string_view AOperand);

// The named function \operatorname (AStarred: \operatorname*) makes of its operand: the
// name within the alphabet commands, given their alphabets. A name of a known function (sin,
// arg max...) is that function where the star places its limits as the function does by
// default (\operatorname*{max} is \max, \operatorname{tg} is \tg); any other name is a
// user-defined function, whose limits the star puts above and below.
std::unique_ptr<TMathFuncOpAtom> OperatorNameAtom(std::u16string_view AOperand, bool AStarred);

}  // namespace formulant
