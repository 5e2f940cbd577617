// Text as the bytes of a file: the encoding's byte-order mark, then the text in that
// encoding. An XML declaration at the head of the text is made to name the encoding used.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/clipboard/stream_encoding.h"
#include "foundations/core/math_stream.h"

namespace formulant {

// The encoding's name as an XML declaration gives it.
std::u16string_view XmlEncodingName(TStreamEncoding AEncoding);

TBytes EncodeTextFile(std::u16string_view AText, TStreamEncoding AEncoding);
// As EncodeTextFile, with the encoding named in the text's leading XML declaration.
TBytes EncodeXmlFile(std::u16string_view AText, TStreamEncoding AEncoding);

}  // namespace formulant
