// Numeric character references of markup text ("&#8721;", "&#x2211;").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace formulant {

// The code point of a numeric character reference, given what stands between its "&" and
// its ";" ("#8721", "#x2211"); none for a named reference, a reference without digits or
// with any other character, or one past the last code point.
std::optional<uint32_t> NumericCharReference(std::u16string_view ABody);

}  // namespace formulant
