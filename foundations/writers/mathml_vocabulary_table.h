// The word lists of the MathML writers: the mathvariant names of the alphabets and the
// mathsize values of the named sizes. Indexed by the ordinal; constant data.
#pragma once

#include <string_view>

namespace formulant {

// TMathVariant mvDefault .. mvMonospace; mvDefault has no name, and the name given for
// mvDefaultBold is the upright one ("bold"; "bold-italic" where letters default to italic).
inline constexpr int kMathMLVariantCount = 16;
extern const std::u16string_view MathMLVariantNames[];

// TMathSize msTiny1 .. msHuge2, in em (msCustom is written from its size).
inline constexpr int kMathMLSizeCount = 13;
extern const std::u16string_view MathMLSizes[];

}  // namespace formulant
