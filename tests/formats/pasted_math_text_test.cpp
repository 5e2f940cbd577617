/*
 * Runs the readers for pasted formulas, for MathML as text and as bytes and for LaTeX, and the
 * HTML encoder over tables of inputs and expected results. A reader reports through its return
 * value and an atom list passed by reference; a successful parse is compared by the string
 * Describe makes of that list, and a refused one must leave the list null. MathML text has a third
 * result, an exception, which a helper turns into an enum value so that one table covers all
 * three. The LaTeX paste path is also run with a substitute parser that records each attempt in a
 * global.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/clipboard/pasted_math_text.h"
#include "formats/mathml/mathml_exception.h"
#include "foundations/text/unicode.h"
#include "tests/formats/mathml_test_util.h"

namespace formulant {
namespace {

using mathml_test::Describe;

// NotThisFormat is a plain false from the reader, ReaderError a thrown EMathMLException. An
// exception of another type is not mapped, so it leaves the helper and fails the test.
enum class Outcome { Parsed, NotThisFormat, ReaderError };

// ADescription is written only for Parsed; with the other outcomes the caller's string stays as it
// was. The null checks are EXPECT, not ASSERT, because ASSERT returns without a value and cannot
// stand in a function that returns one.
Outcome ParseMathML(const std::string& AText, std::string& ADescription) {
  std::unique_ptr<TMathAtomList> list;
  try {
    if (!TryParseMathMLList(U16(AText), list)) {
      EXPECT_EQ(list, nullptr) << AText;
      return Outcome::NotThisFormat;
    }
  } catch (const EMathMLException&) {
    EXPECT_EQ(list, nullptr) << AText;
    return Outcome::ReaderError;
  }
  ADescription = Describe(list.get());
  return Outcome::Parsed;
}

TEST(PastedMathText, MathMLTextTable) {
  // 5000 nested rows around a single identifier, each one closed again: the text is well-formed,
  // so only its depth can make the reader throw.
  const std::string deep = [] {
    std::string s = "<math>";
    for (int i = 0; i < 5000; ++i) s += "<mrow>";
    s += "<mi>x</mi>";
    for (int i = 0; i < 5000; ++i) s += "</mrow>";
    return s + "</math>";
  }();
  struct Case {
    const char* name;
    std::string text;
    Outcome outcome;
    std::string atoms;  // for Parsed
  };
  const std::vector<Case> cases = {
      {"namespaced", "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi></math>", Outcome::Parsed, "{x}"},
      {"no namespace", "<math><mn>2</mn></math>", Outcome::Parsed, "{2}"},
      {"declaration", "<?xml version=\"1.0\"?><math><mi>y</mi></math>", Outcome::Parsed, "{y}"},
      {"prefixed", "<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\"><m:mi>z</m:mi></m:math>", Outcome::Parsed,
       "{z}"},
      // A named entity of the reader's table is rewritten and the text loaded again.
      {"named entity", "<math><mi>&alpha;</mi></math>", Outcome::Parsed, "{\xCE\xB1}"},
      // Well-formed XML that is no MathML is not refused with an error: it is text.
      {"other element", "<b>x</b>", Outcome::NotThisFormat, ""},
      {"html", "<html><body><math><mi>x</mi></math></body></html>", Outcome::NotThisFormat, ""},
      {"math in another namespace", "<math xmlns=\"urn:other\"><mi>x</mi></math>", Outcome::NotThisFormat, ""},
      {"latex", "x^2", Outcome::NotThisFormat, ""},
      {"unclosed", "<math><mi>x</mi>", Outcome::NotThisFormat, ""},
      {"empty", "", Outcome::NotThisFormat, ""},
      {"unknown entity", "<math><mi>&nosuchentity;</mi></math>", Outcome::NotThisFormat, ""},
      // Nothing declared in a document type is expanded, and nothing is fetched.
      {"external entity",
       "<!DOCTYPE math [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><math><mi>&e;</mi></math>",
       Outcome::NotThisFormat, ""},
      {"internal entity", "<!DOCTYPE math [<!ENTITY e \"zz\">]><math><mi>&e;</mi></math>", Outcome::NotThisFormat,
       ""},
      {"too deep", deep, Outcome::ReaderError, ""},
      {"unknown MathML element", "<math><foo/></math>", Outcome::ReaderError, ""},
  };
  for (const Case& c : cases) {
    std::string atoms;
    EXPECT_EQ(ParseMathML(c.text, atoms), c.outcome) << c.name;
    if (c.outcome == Outcome::Parsed) {
      EXPECT_EQ(atoms, c.atoms) << c.name;
    }
  }
}

TEST(PastedMathText, MathMLBytesInEveryEncoding) {
  // Alpha stands as a character and beta as a named entity, so each encoding has to get through
  // both the decoding and the entity replacement.
  const std::u16string body = u"<math><mi>\u03B1</mi><mo>+</mo><mi>&beta;</mi></math>";
  // The declaration says UTF-16 without a byte order, and the cases using it carry no mark, so the
  // order has to come from the bytes themselves.
  const std::u16string declared = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body;
  auto utf16 = [](std::u16string_view text, bool bigEndian, bool mark) {
    std::vector<uint8_t> bytes;
    if (mark) bytes = bigEndian ? std::vector<uint8_t>{0xFE, 0xFF} : std::vector<uint8_t>{0xFF, 0xFE};
    for (char16_t c : text) {
      // The cast keeps the low eight bits. Alpha, 0x03B1, becomes 03 B1 in big-endian order and B1
      // 03 in little-endian.
      bytes.push_back(static_cast<uint8_t>(bigEndian ? c >> 8 : c));
      bytes.push_back(static_cast<uint8_t>(bigEndian ? c : c >> 8));
    }
    return bytes;
  };
  auto utf8 = [](std::u16string_view text, bool mark) {
    std::vector<uint8_t> bytes;
    if (mark) bytes = {0xEF, 0xBB, 0xBF};
    const std::string s = Utf16ToUtf8(text);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"UTF-8", utf8(body, false)},
      {"UTF-8 BOM", utf8(body, true)},
      {"UTF-8 declared UTF-8", utf8(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body, false)},
      {"UTF-16LE BOM", utf16(body, false, true)},
      {"UTF-16BE BOM", utf16(body, true, true)},
      {"UTF-16LE declaration", utf16(declared, false, false)},
      {"UTF-16BE declaration", utf16(declared, true, false)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TMathAtomList> list;
    ASSERT_TRUE(TryParseMathMLBytes(c.bytes, list)) << c.name;
    EXPECT_EQ(Describe(list.get()), "{\xCE\xB1,+,\xCE\xB2}") << c.name;
  }
}

TEST(PastedMathText, MathMLBytesThatAreNoMathML) {
  // One byte over the limit. The spaces left after the copied formula are legal XML after the root
  // element, so the size alone is the reason for refusal.
  std::vector<uint8_t> oversized(kMaxPastedMathMLBytes + 1, ' ');
  const std::string math = "<math><mi>x</mi></math>";
  std::copy(math.begin(), math.end(), oversized.begin());
  const std::string other = "<b>x</b>";
  // The identifier is still open when the math element closes, so the tags don't match.
  const std::string broken = "<math><mi>x</math>";
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"oversized", oversized},
      {"other XML", {other.begin(), other.end()}},
      {"broken", {broken.begin(), broken.end()}},
      {"binary", {0x00, 0x01, 0xFF, 0xFE, 0x00}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TMathAtomList> list;
    EXPECT_FALSE(TryParseMathMLBytes(c.bytes, list)) << c.name;
    EXPECT_EQ(list, nullptr) << c.name;
  }
}

TEST(PastedMathText, LatexTextTable) {
  struct Case {
    const char* text;
    bool parsed;
    // Compared only when not empty; a parsed row with an empty string checks just that a list came
    // back.
    std::string atoms;
  };
  const Case cases[] = {
      {"x^2", true, "{x^2}"},
      {"\\frac{a}{b}", true, ""},
      {"{x", false, ""},
      {"\\nosuchcommand", false, ""},
      {"\\frac{a", false, ""},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TMathAtomList> list;
    EXPECT_EQ(TryParseLatexList(U16(c.text), list), c.parsed) << c.text;
    EXPECT_EQ(list != nullptr, c.parsed) << c.text;
    if (c.parsed && !c.atoms.empty()) {
      EXPECT_EQ(Describe(list.get()), c.atoms) << c.text;
    }
  }
}

// An ampersand is encoded even where it already begins an entity, so encoding twice changes the
// text again: "&" gives "&amp;", then "&amp;amp;". The apostrophe and non-ASCII characters pass
// unchanged.
TEST(PastedMathText, HtmlEncoding) {
  struct Case {
    std::u16string_view text, encoded;
  };
  const Case cases[] = {
      {u"", u""},
      {u"a<b>c", u"a&lt;b&gt;c"},
      {u"\\text{\"x\" & y}", u"\\text{&quot;x&quot; &amp; y}"},
      {u"&amp;", u"&amp;amp;"},
      {u"'\u00E9", u"'\u00E9"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlEncode(c.text), c.encoded) << Utf16ToUtf8(c.text);
}

// A reader that refuses the characters HTML encoding replaces, and records what it was given.
std::vector<std::u16string> gSeen;
bool PickyParse(std::u16string_view AText, std::unique_ptr<TMathAtomList>& AList) {
  // Recorded before the check, so that refused attempts are seen too.
  gSeen.emplace_back(AText);
  if (AText.find_first_of(u"<>\"") != std::u16string_view::npos) return false;
  // An empty list is enough, as the test looks only at the result and the recorded texts.
  AList = std::make_unique<TMathAtomList>();
  return true;
}

// Comparing the whole record fixes both the number of attempts and their order. "x" is accepted at
// once and must not be tried again; "a<b" is refused for its "<", and its encoded form "a&lt;b"
// holds none of the refused characters, so the second attempt succeeds.
TEST(PastedMathText, LatexPasteRetriesTheHtmlEncodedText) {
  struct Case {
    std::u16string_view text;
    bool parsed;
    std::vector<std::u16string> seen;
  };
  const std::vector<Case> cases = {
      {u"x", true, {u"x"}},
      {u"a<b", true, {u"a<b", u"a&lt;b"}},
  };
  for (const Case& c : cases) {
    // The record is global and would otherwise still hold the attempts of the previous case.
    gSeen.clear();
    std::unique_ptr<TMathAtomList> list;
    EXPECT_EQ(TryParsePastedLatex(c.text, list, PickyParse), c.parsed) << Utf16ToUtf8(c.text);
    EXPECT_EQ(gSeen, c.seen) << Utf16ToUtf8(c.text);
  }
  // With the real reader an unclosed group fails both ways.
  std::unique_ptr<TMathAtomList> list;
  // The "<" gives the encoder something to change, but the brace stays open in "{x&lt;" as well.
  EXPECT_FALSE(TryParsePastedLatex(u"{x<", list));
  EXPECT_EQ(list, nullptr);
}

}  // namespace
}  // namespace formulant
