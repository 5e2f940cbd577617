// The exception of the MathML reader, and the two attribute faults every element reader
// reports the same way.
#pragma once

#include <string>
#include <string_view>

#include "foundations/text/math_error.h"

namespace formulant {

// Every failure of the MathML reader: a message from one of the error identities
// meMathMLChildrensInTokenTag .. meMathMLEmpty (or a reader limit), formatted with its
// arguments.
class EMathMLException : public EMathException {
 public:
  using EMathException::EMathException;
};

// "Invalid color "<value>"".
[[noreturn]] inline void RaiseMathMLInvalidColor(std::u16string_view value) {
  throw EMathMLException(TMathErrorId::meMathMLInvalidColor, {std::u16string(value)});
}

// "Invalid attribute <name> value "<value>"".
[[noreturn]] inline void RaiseMathMLInvalidAttrValue(std::u16string_view name, std::u16string_view value) {
  throw EMathMLException(TMathErrorId::meMathMLInvalidAttrValue, {std::u16string(name), std::u16string(value)});
}

}  // namespace formulant
