// ASCII case: the Latin letters A-Z and a-z fold into each other, every other character
// (digits, punctuation, accented and other non-ASCII letters) is left as it is. Names, tags
// and keywords of the pack's formats compare this way.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace formulant {

constexpr bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// For any character type or code-point integer: the letter in the other case, other values
// unchanged.
template <std::integral C>
constexpr C AsciiLower(C c) {
  return c >= C{'A'} && c <= C{'Z'} ? static_cast<C>(c + ('a' - 'A')) : c;
}
template <std::integral C>
constexpr C AsciiUpper(C c) {
  return c >= C{'a'} && c <= C{'z'} ? static_cast<C>(c - ('a' - 'A')) : c;
}

// Same length and the same characters with ASCII letters folded.
// Texts that are equal as they stand (the common case for names looked up again and again)
// are settled by one block compare.
constexpr bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  if (!std::is_constant_evaluated()) {
    if (std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0) return true;
  } else if (a == b) {
    return true;
  }
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace formulant
