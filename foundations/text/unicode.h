// UTF-8 <-> UTF-16 conversions for the edges of the pack (files, API, messages).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace formulant {

// Invalid sequences become U+FFFD; never throws.
std::u16string Utf8ToUtf16(std::string_view s);
// Lone surrogates become U+FFFD; never throws.
std::string Utf16ToUtf8(std::u16string_view s);
// Number of bytes Utf16ToUtf8 would produce.
size_t Utf8Length(std::u16string_view s);

// Short-hand for literals in code and tests: u"..." is preferred, this is for runtime text.
inline std::u16string U16(std::string_view s) { return Utf8ToUtf16(s); }

}  // namespace formulant

namespace formulant {

// Bytes in the Windows-1252 code page (the "ANSI" strings of stored streams) as UTF-16.
std::u16string Cp1252ToUtf16(const uint8_t* bytes, size_t count);

}  // namespace formulant
