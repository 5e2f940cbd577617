// Arguments of OMML structures that office suites read as missing. A suite draws its
// placeholder box in a base, operand, script, limit, numerator, denominator or degree that
// holds nothing, and drops a matrix cell or an equation-array row that holds nothing, shifting
// the cells after it; it strips the spaces and zero-width spaces of a run before it looks (a
// part of a blank or a thin space holds nothing to it either), and it drops every phantom,
// shown or not (a part of a phantom alone holds nothing to it). U+2060 WORD JOINER it keeps and
// draws as nothing, at no width: such an argument is given a run of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace formulant {

// The text and the run an argument with nothing a suite keeps is given.
inline constexpr std::u16string_view kOMMLEmptyArgumentText = u"\u2060";
inline constexpr std::u16string_view kOMMLEmptyArgumentRun = u"<m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r>";

// Every argument of the OMML in AOMML from AFrom on that holds nothing a suite keeps is given
// kOMMLEmptyArgumentRun after its runs, before its control properties. Markup that is not the
// writers' own is left as it is.
void FillEmptyOMMLArguments(std::u16string& AOMML, size_t AFrom = 0);

}  // namespace formulant
