// Text helpers for test messages and comparisons.
#pragma once

#include <string>
#include <string_view>

namespace formulant::testing {

// UTF-8 of a UTF-16 text, for gtest messages and comparisons with narrow literals.
std::string U8(std::u16string_view AText);

}  // namespace formulant::testing
