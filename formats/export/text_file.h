// Text as the bytes of a file: the encoding's byte-order mark, then the text in that
// encoding. An XML declaration at the head of the text is made to name the encoding used.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundations/core/math_stream.h"

namespace formulant {

enum class TTextFileEncoding : uint8_t { tfeUTF8, tfeUTF16LE, tfeUTF16BE };

// The encoding's name as an XML declaration gives it.
std::u16string_view XmlEncodingName(TTextFileEncoding AEncoding);

TBytes EncodeTextFile(std::u16string_view AText, TTextFileEncoding AEncoding);
// As EncodeTextFile, with the encoding named in the text's leading XML declaration.
TBytes EncodeXmlFile(std::u16string_view AText, TTextFileEncoding AEncoding);

}  // namespace formulant
