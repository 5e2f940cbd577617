// A "%" in the braced argument of a text command (\text, \hbox, \mbox) is a character when
// the argument's closing brace follows on the same line, as MathJax reads it and as the
// MathJax writer writes it; elsewhere, and in a text whose brace closes on a later line, "%"
// starts a comment as before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

std::unique_ptr<TMathDocument> ReadMathML(const std::u16string& AText) {
  platform::XmlDocument xml;
  if (!TMathMLParser::LoadDocument(xml, AText)) return nullptr;
  TMathMLParser parser;
  parser.ParseDocument(&xml);
  std::unique_ptr<TMathAtomList> list = parser.ExtractList();
  auto document = std::make_unique<TMathDocument>();
  list->TransferRootProperties(document->List());
  document->List().AddAtoms(list->ExtractAllAtoms(false, false));
  return document;
}

// The classic MathML of what the LaTeX reader makes of a text; the reader's message when it
// refuses the text.
std::string LatexAsMathML(const std::u16string& ALatex) {
  TMathDocument document;
  try {
    ReadLatexInto(ALatex, document.List());
  } catch (const EMathException& e) {
    return "refused: " + Utf16ToUtf8(e.Message());
  }
  return Utf16ToUtf8(document.AsMathML(false, false, false));
}

std::u16string XmlEscaped(std::u16string_view AText) {
  std::u16string s;
  for (const char16_t c : AText) {
    if (c == u'&') {
      s += u"&amp;";
    } else if (c == u'<') {
      s += u"&lt;";
    } else {
      s += c;
    }
  }
  return s;
}

// Texts holding "%" beside the characters the MathJax writer leaves as they are.
std::vector<std::u16string> TextsWithPercent() {
  static constexpr std::u16string_view kBeside[] = {u"", u"a", u"50", u" ", u"_", u"#", u"&", u"a_b ", u" of #1&"};
  std::vector<std::u16string> texts;
  for (const std::u16string_view before : kBeside)
    for (const std::u16string_view after : kBeside) {
      texts.push_back(std::u16string(before) + u"%" + std::u16string(after));
      texts.push_back(std::u16string(before) + u"%%" + std::u16string(after) + u"%");
    }
  return texts;
}

// Where a text stands in the formula: alone, in a fraction (a group the reader scans for its
// end), in a script, and in a table (an environment the reader scans for its end).
constexpr std::u16string_view kPlaces[] = {
    u"#",
    u"<mfrac>#<mi>x</mi></mfrac>",
    u"<msub><mi>y</mi><mrow><mi>k</mi>#</mrow></msub>",
    u"<mtable><mtr><mtd>#</mtd><mtd><mi>c</mi></mtd></mtr></mtable>",
};

TEST(LatexTextPercent, MathJaxTextsHoldingPercentReadBackAsTheSameText) {
  for (const std::u16string& text : TextsWithPercent()) {
    for (const std::u16string_view place : kPlaces) {
      std::u16string body(place);
      body.replace(body.find(u'#'), 1, u"<mtext>" + XmlEscaped(text) + u"</mtext>");
      const std::unique_ptr<TMathDocument> formula = ReadMathML(u"<math>" + body + u"</math>");
      ASSERT_NE(formula, nullptr) << Utf16ToUtf8(body);
      const std::u16string latex = formula->AsLatex(M::lcmMathJax, false);
      ASSERT_NE(latex.find(u"%"), std::u16string::npos) << Utf16ToUtf8(latex);
      // The text as the MathML reader took it (blanks at its ends trimmed).
      const std::string original = Utf16ToUtf8(formula->AsMathML(false, false, false));
      const size_t from = original.find("<mtext>");
      ASSERT_NE(from, std::string::npos) << original;
      const std::string mtext = original.substr(from, original.find("</mtext>", from) + 8 - from);
      const std::string read = LatexAsMathML(latex);
      EXPECT_NE(read.find(mtext), std::string::npos) << Utf16ToUtf8(latex) << "\n" << read;
      // The native writer escapes the "%": outside a table (which the two dialects write in
      // forms of their own) the two texts read as one formula.
      if (place != kPlaces[std::size(kPlaces) - 1]) {
        EXPECT_EQ(read, LatexAsMathML(formula->AsLatex(M::lcmNative, false))) << Utf16ToUtf8(latex);
      }
    }
  }
}

// Texts in LaTeX and a text of the same formula that has no "%" to tell apart.
struct TPercentCase {
  std::u16string_view Latex;
  std::u16string_view Same;
};

TEST(LatexTextPercent, PercentInTextCommandsAndCommentsElsewhere) {
  static constexpr TPercentCase kCases[] = {
      // A character in the text of each text command, on the line of its closing brace.
      {u"\\text{50% of a_b}", u"\\text{50\\% of a_b}"},
      {u"\\mbox{a%b}", u"\\mbox{a\\%b}"},
      {u"\\hbox{a%}", u"\\hbox{a\\%}"},
      {u"\\text {a%{b}c}", u"\\text{a\\%{b}c}"},
      {u"{\\text{a%b}}", u"{\\text{a\\%b}}"},
      {u"x^{\\text{a%b}}", u"x^{\\text{a\\%b}}"},
      {u"\\raise 2pt\\hbox{a%b}", u"\\raise 2pt\\hbox{a\\%b}"},
      {u"\\begin{matrix}\\text{a%b}&c\\end{matrix}", u"\\begin{matrix}\\text{a\\%b}&c\\end{matrix}"},
      // The escaped form reads as it did.
      {u"\\text{a\\%b}", u"\\text{a\\%b}"},
      // Outside text, "%" starts a comment that runs to the end of the line.
      {u"x%\\text{a}\n+y", u"x+y"},
      {u"{x%}\n}", u"{x}"},
      {u"\\frac{a%}{b}\n}{c}", u"\\frac{a}{c}"},
      // A text whose closing brace is on a later line reads as it always did: the "%" starts
      // a comment for the brace count, and the argument, comment and line feed included, is
      // the text.
      {u"\\text{a%\nb}", u"\\text{a\\%\nb}"},
      {u"\\text{a%{\nb}", u"\\text{a\\%\\{\nb}"},
  };
  for (const TPercentCase& c : kCases) {
    const std::string read = LatexAsMathML(std::u16string(c.Latex));
    EXPECT_EQ(read.rfind("refused", 0), std::string::npos) << Utf16ToUtf8(c.Latex) << ": " << read;
    EXPECT_EQ(read, LatexAsMathML(std::u16string(c.Same))) << Utf16ToUtf8(c.Latex);
  }
}

}  // namespace
}  // namespace formulant
