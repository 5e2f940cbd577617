/*
 * Checks how a stream's raw bytes are classed as native file, MathML, other markup, text or
 * something else, and which encoding its text is in. Small helpers turn literals into UTF-8 or
 * UTF-16 bytes, and tables of cases pass those bytes to StreamContentOf. The last test also
 * requires TextEncodingOf and DecodeStreamText to agree with that class: bytes classed as text
 * have an encoding, and decoding with it gives back the source string. The tests share no state,
 * so each can run alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formats/clipboard/stream_content.h"
#include "formats/container/native_container.h"
#include "foundations/core/equation_properties.h"
#include "foundations/text/unicode.h"
#include "formats/latex/latex_parser.h"

namespace formulant {
namespace {

// Copies the characters as they stand, one byte each. A literal passed directly ends at its first
// zero, so cases with a zero inside pass a std::string built with an explicit length.
std::vector<uint8_t> Bytes(std::string_view AText) { return {AText.begin(), AText.end()}; }

// Writes each UTF-16 unit low byte first, so U+03B1 becomes B1 03. A character beyond U+FFFF is
// two units in the source and stays two pairs of bytes in the same order.
std::vector<uint8_t> Utf16LE(std::u16string_view AText, bool AMark) {
  std::vector<uint8_t> bytes;
  if (AMark) bytes = {0xFF, 0xFE};
  for (char16_t c : AText) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

TEST(StreamContent, TheSignatureAndTheDocumentElementTellTheContent) {
  TMathDocument document;
  ReadLatexInto(u"\\frac{a}{b}", document.List());
  TEquationProperties properties;
  // The native case uses what the writer really stores for a parsed fraction, so a change of the
  // written signature that the detection does not follow fails here.
  const TBytes native = StoreNativeFile(properties, {}, document);
  using C = TStreamContent;
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    C Expected;
  };
  const std::string math = "<math><mi>x</mi></math>";
  // Neighbouring rows mark the borders between classes. Four signature bytes are enough for
  // native, while three of them are plain text. A leading "<" does not make markup by itself: "<x>
  // = 1" stays text, but an svg element with a namespace is markup. Only the document element
  // counts, so math inside html or inside a comment does not make MathML, and math that never
  // closes still does.
  const Case cases[] = {
      {"a native file", native, C::scNative},
      {"the signature alone", Bytes("KVLR"), C::scNative},
      {"bare math", Bytes(math), C::scMathML},
      {"math with its namespace", Bytes("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi></math>"),
       C::scMathML},
      {"a prefixed math", Bytes("<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\"/>"), C::scMathML},
      {"an XML declaration", Bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + math), C::scMathML},
      {"a byte-order mark", Bytes("\xEF\xBB\xBF" + math), C::scMathML},
      {"white space, comments, instructions",
       Bytes(" \r\n\t<?xml version=\"1.0\"?>\n<!-- <svg> -->\n<?style x?><!--2-->" + math), C::scMathML},
      {"a document type with an internal subset",
       Bytes("<!DOCTYPE math [<!ENTITY a \"<b>\">]>" + math), C::scMathML},
      {"an empty math element", Bytes("<math/>"), C::scMathML},
      {"math that does not close", Bytes("<math><mfrac>"), C::scMathML},
      {"UTF-16 with a mark", Utf16LE(u"<?xml version=\"1.0\"?><math><mi>x</mi></math>", true), C::scMathML},
      {"UTF-16 without a mark", Utf16LE(u"<?xml version=\"1.0\"?><math><mi>x</mi></math>", false), C::scMathML},
      {"another document element", Bytes("<html><math/></html>"), C::scMarkup},
      {"an element named like math", Bytes("<mathematics/>"), C::scMarkup},
      {"math in a comment only", Bytes("<!-- <math> -->"), C::scMarkup},
      {"an open comment", Bytes("<!-- <math>"), C::scMarkup},
      {"text after the prolog", Bytes("<?xml version=\"1.0\"?> x<math/>"), C::scMarkup},
      {"LaTeX", Bytes("\\frac{a}{b}"), C::scText},
      {"LaTeX with a relation first, no XML", Bytes("<x> = 1"), C::scText},
      {"LaTeX with a relation and a space first", Bytes("< 5"), C::scText},
      {"other XML", Bytes("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), C::scMarkup},
      {"empty", {}, C::scOther},
      {"white space", Bytes(" \n"), C::scText},
      {"text that names math", Bytes("math <math>"), C::scText},
      {"a signature that breaks off", Bytes("KVL"), C::scText},
      {"bytes with a zero", Bytes(std::string("ab\0cd", 5)), C::scOther},
      {"Latin-1 text", Bytes("caf\xE9"), C::scOther},
  };
  // EXPECT_EQ lets the remaining rows run after a failure, and the row's name tells which one
  // failed.
  for (const Case& c : cases) EXPECT_EQ(StreamContentOf(c.Bytes), c.Expected) << c.Name;
}

// A document type declaration may hold "]" and ">" in its quoted literals, comments and
// processing instructions, and ">" in the declarations of its internal subset: the document
// element after it is found wherever they stand.
TEST(StreamContent, ADocumentTypeEndsOnlyAtItsOwnClose) {
  // None of these holds a quote, "--" or "?>", so each can stand in either kind of quotes, in a
  // comment and in a processing instruction without ending it early. An addition must keep to
  // that, or the declarations built below change their meaning.
  const std::string literals[] = {"a>b", "a]b", "]>", "[", "]]>", ">>"};
  std::vector<std::string> doctypes;
  // Six literals in eight shapes give 48 declarations. With "]>" the first shape is <!DOCTYPE math
  // SYSTEM "]>">, where a search for the first ">" would stop inside the quotes.
  for (const std::string& l : literals) {
    const std::string dq = "\"" + l + "\"", sq = "'" + l + "'";
    doctypes.push_back("<!DOCTYPE math SYSTEM " + dq + ">");
    doctypes.push_back("<!DOCTYPE math SYSTEM " + sq + ">");
    doctypes.push_back("<!DOCTYPE math PUBLIC " + dq + " " + sq + ">");
    doctypes.push_back("<!DOCTYPE math [<!ENTITY e " + dq + ">]>");
    doctypes.push_back("<!DOCTYPE math [<!ENTITY e " + sq + "><!ENTITY f \"x\">]>");
    doctypes.push_back("<!DOCTYPE math [<!-- " + l + " -->]>");
    doctypes.push_back("<!DOCTYPE math [<?pi " + l + " ?>]>");
    doctypes.push_back("<!DOCTYPE math SYSTEM " + dq + " [<!ENTITY e " + sq + ">]>");
  }
  for (const std::string& doctype : doctypes) {
    // The byte-order mark has to be the very first bytes of the stream, so it is part of the
    // prolog and not of the declaration.
    for (const char* prolog : {"", "<?xml version=\"1.0\"?>\n", "\xEF\xBB\xBF<!-- c -->"}) {
      SCOPED_TRACE(prolog + doctype);
      EXPECT_EQ(StreamContentOf(Bytes(prolog + doctype + "\n<math><mi>x</mi></math>")), TStreamContent::scMathML);
      EXPECT_EQ(StreamContentOf(Bytes(prolog + doctype + "<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\"/>")),
                TStreamContent::scMathML);
      // The svg element holds a math child, so skipping too far past the declaration and then
      // taking the first math found would give scMathML and fail here.
      EXPECT_EQ(StreamContentOf(Bytes(prolog + doctype + "\n<svg><math/></svg>")), TStreamContent::scMarkup);
    }
  }
}

// The same as Utf16LE with the high byte first: U+03B1 becomes 03 B1, and the mark FE FF.
std::vector<uint8_t> Utf16BE(std::u16string_view AText, bool AMark) {
  std::vector<uint8_t> bytes;
  if (AMark) bytes = {0xFE, 0xFF};
  for (char16_t c : AText) {
    bytes.push_back(static_cast<uint8_t>(c >> 8));
    bytes.push_back(static_cast<uint8_t>(c));
  }
  return bytes;
}

// Text is text in UTF-8, or in UTF-16 of either byte order with or without its mark; bytes
// that are neither, or hold control characters, are none.
TEST(StreamContent, TextIsUtf8OrUtf16WithoutControlCharacters) {
  using E = TStreamEncoding;
  // The third text mixes letters beyond Latin-1 with carriage return, line feed and tab, the
  // control characters that text may hold. The fourth has a surrogate pair, D835 DC00, which must
  // survive in both byte orders.
  const std::u16string texts[] = {u"\\frac{a}{b}", u"x^{2}+\\alpha", u"\u0436+\u03B1=1\r\n\ty", u"\\text{\U0001D400}"};
  for (const std::u16string& text : texts) {
    SCOPED_TRACE(Utf16ToUtf8(text));
    const std::string utf8 = Utf16ToUtf8(text);
    struct Form {
      const char* Name;
      std::vector<uint8_t> Bytes;
      E Encoding;
    };
    const Form forms[] = {
        {"UTF-8", Bytes(utf8), E::seUTF8},
        {"UTF-8 with its mark", Bytes("\xEF\xBB\xBF" + utf8), E::seUTF8},
        {"UTF-16LE with its mark", Utf16LE(text, true), E::seUTF16LE},
        {"UTF-16LE", Utf16LE(text, false), E::seUTF16LE},
        {"UTF-16BE with its mark", Utf16BE(text, true), E::seUTF16BE},
        {"UTF-16BE", Utf16BE(text, false), E::seUTF16BE},
    };
    for (const Form& form : forms) {
      SCOPED_TRACE(form.Name);
      EXPECT_EQ(StreamContentOf(form.Bytes), TStreamContent::scText);
      EXPECT_EQ(TextEncodingOf(form.Bytes), std::optional(form.Encoding));
      // The expected text has no U+FEFF, so for the marked forms this also checks that decoding
      // drops the mark.
      EXPECT_EQ(DecodeStreamText(form.Bytes, form.Encoding), text);
    }
  }
  // The literal "a\x01" "b" is split because \x01b would be read as a single hexadecimal escape.
  const std::vector<uint8_t> others[] = {
      {},
      Bytes(std::string("a\0b", 3)),
      Bytes("a\x01" "b"),
      Bytes("\x7F\x80"),
      Bytes("\xC0\xAF"),          // an overlong form
      Bytes("\xED\xA0\x80"),      // a surrogate in UTF-8
      Bytes("\xEF\xBB\xBF\xFF"),  // a mark before no UTF-8
      {0xFF, 0xFE, 0x00, 0xD8},   // a lone surrogate after a UTF-16 mark
      {0xFF, 0xFE, 0x01, 0x00},   // a control character in UTF-16
      {0x00, 0x61, 0x00},         // an odd length
  };
  for (const std::vector<uint8_t>& bytes : others) {
    EXPECT_FALSE(TextEncodingOf(bytes).has_value()) << bytes.size();
    // Requires only that the bytes are not text; which other class they fall in is left open here.
    EXPECT_NE(StreamContentOf(bytes), TStreamContent::scText) << bytes.size();
  }
}

}  // namespace
}  // namespace formulant
