#include "formats/clipboard/stream_content.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "formats/clipboard/stream_encoding.h"
#include "formats/container/native_container.h"

namespace formulant {

namespace {

// The prolog is looked for in this much of the stream; a document element further in is not
// recognised.
constexpr size_t kProbeBytes = size_t{64} << 10;

bool IsXmlSpace(char16_t C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; }

bool IsNameEnd(char16_t C) { return IsXmlSpace(C) || C == u'/' || C == u'>'; }

// Position after the first AEnd at or after AFrom; npos when there is none.
size_t After(std::u16string_view AText, size_t AFrom, std::u16string_view AEnd) {
  const size_t at = AText.find(AEnd, AFrom);
  return at == std::u16string_view::npos ? at : at + AEnd.size();
}

// Position after a document type declaration starting at AFrom ("<!DOCTYPE"), whose
// internal subset in brackets may hold ">" of its own.
size_t AfterDoctype(std::u16string_view AText, size_t AFrom) {
  int depth = 0;
  for (size_t i = AFrom; i < AText.size(); ++i) {
    const char16_t c = AText[i];
    if (c == u'[') ++depth;
    else if (c == u']') --depth;
    else if (c == u'>' && depth <= 0) return i + 1;
  }
  return std::u16string_view::npos;
}

TStreamContent MarkupContent(std::u16string_view AText) {
  size_t i = 0;
  while (i < AText.size() && IsXmlSpace(AText[i])) ++i;
  if (i == AText.size() || AText[i] != u'<') return TStreamContent::scText;
  while (i != std::u16string_view::npos && i < AText.size()) {
    if (IsXmlSpace(AText[i])) {
      ++i;
      continue;
    }
    if (AText[i] != u'<') return TStreamContent::scMarkup;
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
      return name == u"math" ? TStreamContent::scMathML : TStreamContent::scMarkup;
    }
  }
  return TStreamContent::scMarkup;
}

}  // namespace

TStreamContent StreamContentOf(std::span<const uint8_t> AStream) {
  if (AStream.size() >= 4) {
    uint32_t signature = 0;
    for (size_t i = 0; i < 4; ++i) signature |= uint32_t{AStream[i]} << (8 * i);
    if (signature == MathStreamSignature) return TStreamContent::scNative;
  }
  const std::span<const uint8_t> probe = AStream.first(std::min(AStream.size(), kProbeBytes));
  return MarkupContent(DecodeStreamText(probe, DetectStreamEncoding(AStream)));
}

}  // namespace formulant
