/*
 * Checks how the encoding of a stream is detected from its first bytes and how the stream is then
 * decoded to UTF-16. The helpers build the bytes of a text in each encoding, and the tests put the
 * mark in front themselves. One table covers detection, one requires every encoding of the same
 * text to decode alike, and the last test covers damaged input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/clipboard/stream_encoding.h"
#include "foundations/text/unicode.h"

namespace formulant {
namespace {

// Adds no mark, so the same bytes serve the cases with and without one.
std::vector<uint8_t> Utf16Bytes(std::u16string_view AText, bool ABigEndian) {
  std::vector<uint8_t> bytes;
  for (char16_t c : AText) {
    const uint8_t hi = static_cast<uint8_t>(c >> 8), lo = static_cast<uint8_t>(c);
    bytes.push_back(ABigEndian ? hi : lo);
    bytes.push_back(ABigEndian ? lo : hi);
  }
  return bytes;
}

// Takes the first part by value and extends that copy, so a caller's vector stays as it was.
std::vector<uint8_t> Cat(std::vector<uint8_t> A, const std::vector<uint8_t>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

std::vector<uint8_t> Utf8Bytes(std::string_view AText) { return {AText.begin(), AText.end()}; }

TEST(StreamEncoding, DetectionTable) {
  // In UTF-16 the opening "<?xml" takes exactly ten bytes, which is the length the detection
  // needs.
  const std::u16string decl = u"<?xml version=\"1.0\"?><math/>";
  const std::u16string math = u"<math><mi>x</mi></math>";
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    TStreamEncoding expected;
  };
  // The nine-byte row is that opening in little-endian order with its last zero missing, one byte
  // short of being recognized.
  const Case cases[] = {
      {"empty", {}, TStreamEncoding::seUTF8},
      {"UTF-8 BOM", Cat({0xEF, 0xBB, 0xBF}, Utf8Bytes("<math><mi>x</mi></math>")), TStreamEncoding::seUTF8},
      {"UTF-16LE BOM", Cat({0xFF, 0xFE}, Utf16Bytes(math, false)), TStreamEncoding::seUTF16LE},
      {"UTF-16BE BOM", Cat({0xFE, 0xFF}, Utf16Bytes(math, true)), TStreamEncoding::seUTF16BE},
      {"UTF-16LE declaration", Utf16Bytes(decl, false), TStreamEncoding::seUTF16LE},
      {"UTF-16BE declaration", Utf16Bytes(decl, true), TStreamEncoding::seUTF16BE},
      // Without a mark or a declaration the bytes are taken as UTF-8, whatever they hold.
      {"UTF-16LE math without mark", Utf16Bytes(math, false), TStreamEncoding::seUTF8},
      {"plain UTF-8", Utf8Bytes("<math><mi>x</mi></math>"), TStreamEncoding::seUTF8},
      // Shorter than the ten probed bytes: UTF-8 even with a mark.
      {"short with UTF-16 BOM", {0xFF, 0xFE, 0x3C, 0x00, 0x61, 0x00}, TStreamEncoding::seUTF8},
      {"nine bytes", {0x3C, 0x00, 0x3F, 0x00, 0x78, 0x00, 0x6D, 0x00, 0x6C}, TStreamEncoding::seUTF8},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectStreamEncoding(c.bytes), c.expected) << c.name;
}

TEST(StreamEncoding, DecodingDropsTheMarkAndReadsEachByteOrder) {
  // The text names UTF-16 even where its bytes are UTF-8, so the declared name must not decide the
  // decoding. The alpha, U+03B1, has two different nonzero bytes and shows a swapped order.
  const std::u16string text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><mi>\u03B1</mi></math>";
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"UTF-8 BOM", Cat({0xEF, 0xBB, 0xBF}, Utf8Bytes(Utf16ToUtf8(text)))},
      {"UTF-8", Utf8Bytes(Utf16ToUtf8(text))},
      {"UTF-16LE BOM", Cat({0xFF, 0xFE}, Utf16Bytes(text, false))},
      {"UTF-16BE BOM", Cat({0xFE, 0xFF}, Utf16Bytes(text, true))},
      {"UTF-16LE", Utf16Bytes(text, false)},
      {"UTF-16BE", Utf16Bytes(text, true)},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeStreamText(c.bytes), text) << c.name;
}

TEST(StreamEncoding, DamagedBytesDecodeToReplacementCharacters) {
  // An odd trailing byte is dropped; a lone surrogate and invalid UTF-8 become U+FFFD.
  std::vector<uint8_t> utf16 = Cat({0xFF, 0xFE}, Utf16Bytes(u"<?xml a", false));
  // In little-endian order 00 D8 is the unit D800, which has no low surrogate after it.
  utf16.push_back(0x00);
  utf16.push_back(0xD8);  // lone high surrogate
  utf16.push_back(0x41);  // odd byte
  EXPECT_EQ(DecodeStreamText(utf16), u"<?xml a\uFFFD");
  // C3 opens a two-byte sequence, but "(" cannot continue it: the lead byte alone is replaced and
  // the parenthesis is kept.
  EXPECT_EQ(DecodeStreamText(Utf8Bytes("<math>\xC3(\xFF</math>")), u"<math>\uFFFD(\uFFFD</math>");
}

}  // namespace
}  // namespace formulant
