// The maker's name that every built-in language gives.
#pragma once

#include <string_view>

namespace formulant {

inline constexpr std::u16string_view kMathCompanyName = u"Velmora Software";

}  // namespace formulant
