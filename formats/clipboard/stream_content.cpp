#include "formats/clipboard/stream_content.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "formats/container/native_container.h"
#include "platform/xml_document.h"

namespace formulant {

namespace {

// The prolog is looked for in this much of the stream; a document element further in is not
// recognised.
constexpr size_t kProbeBytes = size_t{64} << 10;

bool IsXmlSpace(char16_t C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; }

bool IsNameEnd(char16_t C) { return IsXmlSpace(C) || C == u'/' || C == u'>'; }

// The first character of an XML name, as far as the start of a document needs it: a letter of
// any script, "_" or ":".
bool IsNameStart(char16_t C) {
  return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C == u'_' || C == u':' || C >= 0xC0;
}

// Position after the first AEnd at or after AFrom; npos when there is none.
size_t After(std::u16string_view AText, size_t AFrom, std::u16string_view AEnd) {
  const size_t at = AText.find(AEnd, AFrom);
  return at == std::u16string_view::npos ? at : at + AEnd.size();
}

// Position after a document type declaration starting at AFrom ("<!DOCTYPE"). Its quoted
// literals (system and public ids, entity values), its comments and its processing
// instructions may hold "[", "]" and ">"; its internal subset in brackets may hold ">" of its
// own declarations.
size_t AfterDoctype(std::u16string_view AText, size_t AFrom) {
  int depth = 0;
  size_t i = AFrom;
  while (i < AText.size()) {
    const char16_t c = AText[i];
    if (c == u'"' || c == u'\'') {
      const size_t close = AText.find(c, i + 1);
      if (close == std::u16string_view::npos) return close;
      i = close + 1;
    } else if (AText.substr(i).starts_with(u"<!--")) {
      i = After(AText, i + 4, u"-->");
      if (i == std::u16string_view::npos) return i;
    } else if (AText.substr(i).starts_with(u"<?")) {
      i = After(AText, i + 2, u"?>");
      if (i == std::u16string_view::npos) return i;
    } else {
      if (c == u'[') ++depth;
      else if (c == u']') --depth;
      else if (c == u'>' && depth <= 0) return i + 1;
      ++i;
    }
  }
  return std::u16string_view::npos;
}

enum class TMarkupStart : uint8_t { msNone, msProlog, msElement };

struct TMarkupScan {
  TMarkupStart Start = TMarkupStart::msNone;
  TStreamContent Content = TStreamContent::scText;
};

TMarkupScan ScanMarkup(std::u16string_view AText) {
  TMarkupScan scan;
  size_t i = 0;
  while (i < AText.size() && IsXmlSpace(AText[i])) ++i;
  if (i == AText.size() || AText[i] != u'<') return scan;
  const std::u16string_view first = AText.substr(i);
  if (first.starts_with(u"<?") || first.starts_with(u"<!"))
    scan.Start = TMarkupStart::msProlog;
  else if (first.size() > 1 && IsNameStart(first[1]))
    scan.Start = TMarkupStart::msElement;
  else
    return scan;
  scan.Content = TStreamContent::scMarkup;
  while (i != std::u16string_view::npos && i < AText.size()) {
    if (IsXmlSpace(AText[i])) {
      ++i;
      continue;
    }
    if (AText[i] != u'<') return scan;
    const std::u16string_view rest = AText.substr(i);
    if (rest.starts_with(u"<?")) {
      i = After(AText, i + 2, u"?>");
    } else if (rest.starts_with(u"<!--")) {
      i = After(AText, i + 4, u"-->");
    } else if (rest.starts_with(u"<!")) {
      i = AfterDoctype(AText, i + 2);
    } else {
      size_t end = i + 1;
      while (end < AText.size() && !IsNameEnd(AText[end])) ++end;
      std::u16string_view name = AText.substr(i + 1, end - i - 1);
      if (const size_t colon = name.rfind(u':'); colon != std::u16string_view::npos) name.remove_prefix(colon + 1);
      if (name == u"math") scan.Content = TStreamContent::scMathML;
      return scan;
    }
  }
  return scan;
}

bool IsTextCharacter(char32_t C) { return C >= 0x20 || (C >= 0x09 && C <= 0x0D); }

// The code points of valid UTF-8, none of them a control character but white space.
bool IsUtf8Text(std::span<const uint8_t> ABytes) {
  size_t i = 0;
  while (i < ABytes.size()) {
    const uint8_t b = ABytes[i];
    if (b < 0x80) {
      if (!IsTextCharacter(b)) return false;
      ++i;
      continue;
    }
    size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4, c = b & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (i + length > ABytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const uint8_t next = ABytes[i + k];
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool IsUtf16Text(std::span<const uint8_t> ABytes, bool ABigEndian) {
  if (ABytes.size() % 2 != 0) return false;
  bool highPending = false;
  for (size_t i = 0; i < ABytes.size(); i += 2) {
    const char16_t u = ABigEndian ? static_cast<char16_t>(ABytes[i] << 8 | ABytes[i + 1])
                                  : static_cast<char16_t>(ABytes[i + 1] << 8 | ABytes[i]);
    if (highPending) {
      if (u < 0xDC00 || u > 0xDFFF) return false;
      highPending = false;
    } else if (u >= 0xD800 && u <= 0xDBFF) {
      highPending = true;
    } else if ((u >= 0xDC00 && u <= 0xDFFF) || !IsTextCharacter(u)) {
      return false;
    }
  }
  return !highPending;
}

template <size_t N>
bool StartsWith(std::span<const uint8_t> AStream, const std::array<uint8_t, N>& APrefix) {
  return AStream.size() >= N && std::equal(APrefix.begin(), APrefix.end(), AStream.begin());
}

constexpr std::array<uint8_t, 3> kUtf8Bom = {0xEF, 0xBB, 0xBF};
constexpr std::array<uint8_t, 2> kUtf16LEBom = {0xFF, 0xFE};
constexpr std::array<uint8_t, 2> kUtf16BEBom = {0xFE, 0xFF};

}  // namespace

std::optional<TStreamEncoding> TextEncodingOf(std::span<const uint8_t> AStream) {
  if (AStream.empty()) return std::nullopt;
  if (StartsWith(AStream, kUtf8Bom))
    return IsUtf8Text(AStream.subspan(kUtf8Bom.size())) ? std::optional(TStreamEncoding::seUTF8) : std::nullopt;
  if (StartsWith(AStream, kUtf16LEBom))
    return IsUtf16Text(AStream.subspan(2), false) ? std::optional(TStreamEncoding::seUTF16LE) : std::nullopt;
  if (StartsWith(AStream, kUtf16BEBom))
    return IsUtf16Text(AStream.subspan(2), true) ? std::optional(TStreamEncoding::seUTF16BE) : std::nullopt;
  if (IsUtf8Text(AStream)) return TStreamEncoding::seUTF8;
  // Without a mark, UTF-16 shows itself by the zero high bytes of its Latin characters.
  size_t evenZeros = 0, oddZeros = 0;
  for (size_t i = 0; i < AStream.size(); ++i)
    if (AStream[i] == 0) ++(i % 2 == 0 ? evenZeros : oddZeros);
  if (evenZeros == oddZeros) return std::nullopt;
  const bool bigEndian = evenZeros > oddZeros;
  if (IsUtf16Text(AStream, bigEndian)) return bigEndian ? TStreamEncoding::seUTF16BE : TStreamEncoding::seUTF16LE;
  return std::nullopt;
}

TStreamContent StreamContentOf(std::span<const uint8_t> AStream) {
  if (AStream.size() >= 4) {
    uint32_t signature = 0;
    for (size_t i = 0; i < 4; ++i) signature |= uint32_t{AStream[i]} << (8 * i);
    if (signature == MathStreamSignature) return TStreamContent::scNative;
  }
  const std::optional<TStreamEncoding> text = TextEncodingOf(AStream);
  const TStreamEncoding encoding = text.value_or(DetectStreamEncoding(AStream));
  const std::span<const uint8_t> probe = AStream.first(std::min(AStream.size(), kProbeBytes));
  const TMarkupScan scan = ScanMarkup(DecodeStreamText(probe, encoding));
  if (scan.Content == TStreamContent::scMarkup && scan.Start == TMarkupStart::msElement &&
      AStream.size() <= platform::kMaxXmlInputBytes) {
    // An element first that is not math: XML when the whole is, else text that begins with "<".
    platform::XmlDocument xml;
    if (!xml.LoadFromString(DecodeStreamText(AStream, encoding)))
      return text ? TStreamContent::scText : TStreamContent::scOther;
  }
  if (scan.Content != TStreamContent::scText) return scan.Content;
  return text ? TStreamContent::scText : TStreamContent::scOther;
}

}  // namespace formulant
