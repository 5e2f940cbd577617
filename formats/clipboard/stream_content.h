// What a file or a clipboard block holds, as far as its bytes tell: the native stream by its
// signature, a MathML document by its document element, other XML, text, or none of these.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "formats/clipboard/stream_encoding.h"

namespace formulant {

enum class TStreamContent : uint8_t {
  scText,    // text (TextEncodingOf gives its encoding) that is neither of the next three
  scNative,  // the native stream's signature
  scMathML,  // XML whose document element is math, with or without a prefix
  scMarkup,  // XML whose document element is no math element (or lies too far in)
  scOther,   // no signature, no markup and no text: binary bytes, another encoding, or nothing
};

// Decided by the signature, else by the text in the encoding TextEncodingOf gives (else the one
// DetectStreamEncoding chooses): after a byte-order mark, white space, the XML declaration,
// processing instructions, comments and a document type declaration (whose quoted literals,
// comments and internal subset may hold "]" and ">"), the first element's local name. A text
// that begins with a declaration, an instruction, a comment or a document type is XML; one that
// begins with another element than math is XML when the whole text is well-formed XML, else
// text that happens to begin with "<".
TStreamContent StreamContentOf(std::span<const uint8_t> AStream);

// The encoding in which the whole stream is text: UTF-8 or UTF-16 as its byte-order mark says;
// without one UTF-8 when it decodes as UTF-8, else UTF-16 of the byte order its zero bytes
// point to (the zero high bytes of Latin characters: UTF-16 without a mark and without them
// is not told from other bytes). Text has no invalid sequence, no lone surrogate and no control character but tab,
// line feed, vertical tab, form feed and carriage return. No value for anything else, the
// empty stream included.
std::optional<TStreamEncoding> TextEncodingOf(std::span<const uint8_t> AStream);

}  // namespace formulant
