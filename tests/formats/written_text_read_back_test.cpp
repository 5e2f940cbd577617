// Text the reader takes as text (a function name after \operatorname, the argument of \text
// and its kin, the texts of a link, tool tip and status line), written by every writer and
// read back by the matching reader: the same characters, and the same text when written again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/function/function.h"
#include "atoms/kinds/text/text.h"
#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

// Every character LaTeX treats specially, letters and digits, white space, and letters beyond
// ASCII (Latin, Cyrillic, CJK, one outside the basic plane).
constexpr std::u16string_view kCharacters[] = {
    u"a", u"Z", u"7", u"#", u"$", u"%", u"&", u"~", u"_", u"^", u"\\", u"{", u"}", u" ", u"\u00A0", u"'", u"-",
    u"*", u"[", u"]", u"|", u"@", u"\"", u"<", u"\u00E9", u"\u00DF", u"\u0416", u"\u4E2D", u"\U0001D538"};

// Each character alone, between letters, doubled and next to a backslash.
std::vector<std::u16string> Texts() {
  std::vector<std::u16string> texts;
  for (std::u16string_view c : kCharacters) {
    const std::u16string s(c);
    for (const std::u16string& text : {s, u"a" + s + u"b", s + s, u"\\" + s, s + u"\\"}) texts.push_back(text);
  }
  return texts;
}

std::unique_ptr<TMathDocument> Holding(std::unique_ptr<TMathAtom> AAtom) {
  auto document = std::make_unique<TMathDocument>();
  document->List().AddAtom(std::move(AAtom));
  return document;
}

std::string Case(const char* AKind, const std::u16string& AText) { return std::string(AKind) + " \"" + Shown(AText) + "\""; }

// A function name and a text of every generated kind, through every LaTeX dialect.
TEST(WrittenTextReadBack, NamesAndTextsReadBackAsWritten) {
  for (const std::u16string& text : Texts()) {
    const auto name = Holding(TMathFuncOpAtom::CreateAtom(nullptr, TMathOperator::moUserDefined, text));
    for (const TReadBackWriter writer : kLatexWriters) ExpectSameAfterReadBack(*name, writer, Case("name", text));
    const auto plain = Holding(TMathTextAtom::CreateAtom(nullptr, text, {}, TMathVariant::mvDefault));
    for (const TReadBackWriter writer : kLatexWriters) {
      // MathJax shows a "~" in text as it stands and has no other spelling of it there, while
      // LaTeX (and so the reader) takes it as a tie.
      if (writer == TReadBackWriter::LatexMathJax && text.find(u'~') != std::u16string::npos) continue;
      ExpectSameAfterReadBack(*plain, writer, Case("text", text));
    }
  }
}

// The texts an atom carries beside its content, in the dialects that write them.
TEST(WrittenTextReadBack, LinkToolTipAndStatusLineReadBackAsWritten) {
  for (const std::u16string& text : Texts()) {
    auto atom = TMathTextAtom::CreateAtom(nullptr, u"x", {}, TMathVariant::mvDefault);
    atom->SetTooltip(text);
    atom->SetStatusLine(text);
    atom->SetHyperlink(text);
    const auto formula = Holding(std::move(atom));
    ExpectSameAfterReadBack(*formula, TReadBackWriter::LatexNative, Case("texts", text));
  }
}

// Names and texts as a user types them: what LaTeX prints for them is what the reader takes,
// and the written form stays the same from the first trip on.
TEST(WrittenTextReadBack, TypedNamesKeepTheirCharacters) {
  struct TCase {
    std::u16string_view Latex;
    std::u16string_view Name;
  };
  const TCase cases[] = {
      {u"\\operatorname{a~b}", u"a\u00A0b"},
      {u"\\operatorname{a\\&b}", u"a&b"},
      {u"\\operatorname{a\\#b\\_c\\%d\\$e}", u"a#b_c%d$e"},
      {u"\\operatorname{\\unicode{x00E9}t\\unicode{x00E9}}", u"\u00E9t\u00E9"},
      {u"\\operatorname{\\alpha b}", u"\u03B1b"},
      {u"\\operatorname{a\\,b}", u"a\u2009b"},
      {u"\\operatorname{a\\{b\\}}", u"a{b}"},
      {u"\\operatorname{\\backslash x}", u"\\x"},
  };
  for (const TCase& c : cases) {
    std::string error;
    const auto formula = ReadBack(std::u16string(c.Latex), false, error);
    ASSERT_NE(formula, nullptr) << Shown(std::u16string(c.Latex)) << ": " << error;
    ASSERT_EQ(formula->List().Count(), 1);
    const auto* function = dynamic_cast<const TMathFuncOpAtom*>(formula->List().Item(0));
    ASSERT_NE(function, nullptr) << Shown(std::u16string(c.Latex));
    EXPECT_EQ(Shown(function->UserOperator()), Shown(std::u16string(c.Name))) << Shown(std::u16string(c.Latex));
    for (const TReadBackWriter writer : kLatexWriters)
      ExpectSameAfterReadBack(*formula, writer, Shown(std::u16string(c.Latex)));
  }
}

}  // namespace
}  // namespace formulant::test
