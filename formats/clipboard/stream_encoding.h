// The character encoding of a MathML byte stream from a file or the clipboard, told by its
// byte-order mark or by an XML declaration written in UTF-16.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace formulant {

enum class TStreamEncoding : uint8_t { seUTF8, seUTF16LE, seUTF16BE };

// Decided by the first ten bytes: a UTF-8, UTF-16LE or UTF-16BE byte-order mark, or
// "<?xml" in UTF-16 of either byte order. Anything else, and a stream shorter than ten
// bytes, is UTF-8.
TStreamEncoding DetectStreamEncoding(std::span<const uint8_t> AStream);

// The stream as text in the encoding DetectStreamEncoding chooses, without its byte-order
// mark. Invalid sequences and lone surrogates become U+FFFD; an odd last byte of UTF-16 is
// dropped.
std::u16string DecodeStreamText(std::span<const uint8_t> AStream);
// The stream as text in the given encoding, without that encoding's byte-order mark.
std::u16string DecodeStreamText(std::span<const uint8_t> AStream, TStreamEncoding AEncoding);

}  // namespace formulant
