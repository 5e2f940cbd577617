// What a file or a clipboard block holds, as far as its first bytes tell: the native stream
// by its signature, a MathML document by its document element, other markup, or text.
#pragma once

#include <cstdint>
#include <span>

namespace formulant {

enum class TStreamContent : uint8_t {
  scText,    // neither of the others: no signature, and no markup at the start
  scNative,  // the native stream's signature
  scMathML,  // XML whose document element is math, with or without a prefix
  scMarkup,  // begins as markup, but its document element is no math element (or lies too far in)
};

// Decided by the signature, else by the text in the encoding DetectStreamEncoding chooses:
// after a byte-order mark, white space, the XML declaration, processing instructions,
// comments and a document type declaration, the first element's local name.
TStreamContent StreamContentOf(std::span<const uint8_t> AStream);

}  // namespace formulant
