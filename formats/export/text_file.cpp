/*
 * Encodes UTF-16 text as file bytes behind a byte-order mark. XML text first has the encoding name
 * in its declaration replaced, then takes the same path as plain text. Where no such name is
 * found, the text is encoded unchanged.
 */
#include "formats/export/text_file.h"

#include <string>

#include "foundations/text/unicode.h"

namespace formulant {

std::u16string_view XmlEncodingName(TStreamEncoding AEncoding) {
  switch (AEncoding) {
    case TStreamEncoding::seUTF8: return u"utf-8";
    case TStreamEncoding::seUTF16LE:
    // One name serves both byte orders; the mark at the head of the file tells them apart.
    case TStreamEncoding::seUTF16BE: return u"utf-16";
  }
  return u"utf-8";
}

TBytes EncodeTextFile(std::u16string_view AText, TStreamEncoding AEncoding) {
  TBytes out;
  switch (AEncoding) {
    case TStreamEncoding::seUTF8: {
      std::string utf8 = Utf16ToUtf8(AText);
      out = {0xEF, 0xBB, 0xBF};
      out.insert(out.end(), utf8.begin(), utf8.end());
      break;
    }
    case TStreamEncoding::seUTF16LE:
    case TStreamEncoding::seUTF16BE: {
      const bool little = AEncoding == TStreamEncoding::seUTF16LE;
      out.reserve(2 + 2 * AText.size());
      out.push_back(little ? 0xFF : 0xFE);
      out.push_back(little ? 0xFE : 0xFF);
      for (char16_t c : AText) {
        // Each unit is split by itself, so surrogate pairs keep their order. U+2032 becomes 32 20
        // in little-endian and 20 32 in big-endian.
        const auto lo = static_cast<uint8_t>(c), hi = static_cast<uint8_t>(c >> 8);
        out.push_back(little ? lo : hi);
        out.push_back(little ? hi : lo);
      }
      break;
    }
  }
  return out;
}

TBytes EncodeXmlFile(std::u16string_view AText, TStreamEncoding AEncoding) {
  constexpr std::u16string_view kHead = u"<?xml";
  if (AText.substr(0, kHead.size()) != kHead) return EncodeTextFile(AText, AEncoding);
  const size_t close = AText.find(u"?>");
  const size_t name = AText.find(u"encoding=\"");
  // A match behind the declaration's end belongs to the content and must not be changed.
  if (close == std::u16string_view::npos || name == std::u16string_view::npos || name > close)
    return EncodeTextFile(AText, AEncoding);
  // Skips the ten characters of encoding=" to the name itself. In <?xml version="1.0"
  // encoding="UTF-8"?> the match is at 20, the name at 30 and its closing quote at 35, so only 30
  // to 34 are replaced.
  const size_t start = name + 10;
  const size_t end = AText.find(u'"', start);
  if (end == std::u16string_view::npos || end > close) return EncodeTextFile(AText, AEncoding);
  std::u16string text(AText.substr(0, start));
  text += XmlEncodingName(AEncoding);
  text += AText.substr(end);
  return EncodeTextFile(text, AEncoding);
}

}  // namespace formulant
