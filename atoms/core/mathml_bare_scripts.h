// The rows the office flavour of MathML stands a bare script element in.
#pragma once

#include <cstddef>
#include <string>

#include "atoms/core/mathml_writer_context.h"

namespace formulant {

// Office suites read a script element standing bare as the base, a script or a part under or
// over another element as a further script of that other ("e^{x^2}" as e^x^2): in the office
// flavour (AWriter), the element AOut holds from AStart, when it is a script element, stands in
// a row.
void RowAroundBareScript(std::u16string& AOut, size_t AStart, const TMathMLWriter& AWriter);

}  // namespace formulant
