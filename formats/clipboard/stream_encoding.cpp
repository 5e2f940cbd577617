/*
 * Chooses a stream's encoding from its first bytes and decodes it to UTF-16 text. Detection tries
 * the byte-order marks, then the XML prefixes of unmarked UTF-16, and falls back to UTF-8.
 * Decoding drops a leading mark that matches the encoding in use, so callers may pass the stream
 * with its mark still on.
 */
#include "formats/clipboard/stream_encoding.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "foundations/text/unicode.h"

namespace formulant {

namespace {

// The length of the two XML prefixes, the longest that are tested; a longer prefix would need a
// larger probe.
constexpr size_t kProbeSize = 10;

template <size_t N>
bool StartsWith(std::span<const uint8_t> AProbe, const std::array<uint8_t, N>& APrefix) {
  // The size test comes first because std::equal reads N bytes of the probe without checking its
  // end.
  return AProbe.size() >= N && std::equal(APrefix.begin(), APrefix.end(), AProbe.begin());
}

constexpr std::array<uint8_t, 3> kUtf8Bom = {0xEF, 0xBB, 0xBF};
constexpr std::array<uint8_t, 2> kUtf16LEBom = {0xFF, 0xFE};
constexpr std::array<uint8_t, 2> kUtf16BEBom = {0xFE, 0xFF};
constexpr std::array<uint8_t, 10> kXmlUtf16LE = {0x3C, 0x00, 0x3F, 0x00, 0x78, 0x00, 0x6D, 0x00, 0x6C, 0x00};
constexpr std::array<uint8_t, 10> kXmlUtf16BE = {0x00, 0x3C, 0x00, 0x3F, 0x00, 0x78, 0x00, 0x6D, 0x00, 0x6C};

std::u16string DecodeUtf16(std::span<const uint8_t> ABytes, bool ABigEndian) {
  std::u16string units;
  units.reserve(ABytes.size() / 2);
  // A last odd byte is dropped: five bytes give two units.
  for (size_t i = 0; i + 1 < ABytes.size(); i += 2) {
    const uint16_t hi = ABigEndian ? ABytes[i] : ABytes[i + 1];
    const uint16_t lo = ABigEndian ? ABytes[i + 1] : ABytes[i];
    // The bytes 0x3C 0x00 read as little-endian have hi 0x00 and lo 0x3C, giving the unit 0x003C.
    units.push_back(static_cast<char16_t>(hi << 8 | lo));
  }
  // Through UTF-8 and back: lone surrogates become U+FFFD as everywhere else in the pack.
  return Utf8ToUtf16(Utf16ToUtf8(units));
}

}  // namespace

TStreamEncoding DetectStreamEncoding(std::span<const uint8_t> AStream) {
  // Shorter streams count as UTF-8 before any mark is looked at. A caller that knows the encoding
  // passes it to the two-argument DecodeStreamText, as StreamContentOf does.
  if (AStream.size() < kProbeSize) return TStreamEncoding::seUTF8;
  const std::span<const uint8_t> probe = AStream.first(kProbeSize);
  if (StartsWith(probe, kUtf8Bom)) return TStreamEncoding::seUTF8;
  if (StartsWith(probe, kUtf16LEBom)) return TStreamEncoding::seUTF16LE;
  if (StartsWith(probe, kUtf16BEBom)) return TStreamEncoding::seUTF16BE;
  if (StartsWith(probe, kXmlUtf16LE)) return TStreamEncoding::seUTF16LE;
  if (StartsWith(probe, kXmlUtf16BE)) return TStreamEncoding::seUTF16BE;
  return TStreamEncoding::seUTF8;
}

std::u16string DecodeStreamText(std::span<const uint8_t> AStream) {
  return DecodeStreamText(AStream, DetectStreamEncoding(AStream));
}

std::u16string DecodeStreamText(std::span<const uint8_t> AStream, TStreamEncoding AEncoding) {
  switch (AEncoding) {
    case TStreamEncoding::seUTF16LE:
      if (StartsWith(AStream, kUtf16LEBom)) AStream = AStream.subspan(kUtf16LEBom.size());
      return DecodeUtf16(AStream, false);
    case TStreamEncoding::seUTF16BE:
      if (StartsWith(AStream, kUtf16BEBom)) AStream = AStream.subspan(kUtf16BEBom.size());
      return DecodeUtf16(AStream, true);
    case TStreamEncoding::seUTF8:
      break;
  }
  if (StartsWith(AStream, kUtf8Bom)) AStream = AStream.subspan(kUtf8Bom.size());
  // The length is given explicitly, so a zero byte does not cut the view short.
  return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(AStream.data()), AStream.size()));
}

}  // namespace formulant
