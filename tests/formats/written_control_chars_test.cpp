// Characters that a token's text in XML cannot give back as they are (the controls U+0001 to
// U+001F, tab, line feed and carriage return among them, U+FFFE and U+FFFF), held by character
// atoms (\unicode{1}), numbers, text and named functions: each MathML flavour writes them as
// U+FFFD with their codes in the token's fml-code attribute, and the formula read back draws
// the same and holds the same characters; so do the LaTeX dialects. A bad fml-code value is
// refused with the reader's message for an invalid attribute value, never taken in part.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "atoms/core/atom_of_kind.h"
#include "atoms/core/documents.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/list/math_list.h"
#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"
#include "fuzz/written_picture.h"
#include "latex_document.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

std::string Shown(const std::u16string& AText) {
  std::string s;
  for (const char16_t c : AText) {
    if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
      s += '<';
      s += std::to_string(static_cast<int>(c));
      s += '>';
    } else {
      s += Utf16ToUtf8(std::u16string(1, c));
    }
  }
  return s.size() > 400 ? s.substr(0, 400) + "..." : s;
}

// Whether a token's text cannot give the character back as it is.
bool IsTried(uint32_t ACode) { return (ACode >= 1 && ACode < 0x20) || ACode == 0xFFFE || ACode == 0xFFFF; }

// The codes tried: every control from U+0001, and the two other code points of the Basic
// Multilingual Plane that XML has no character for.
std::vector<uint32_t> TriedCodes() {
  std::vector<uint32_t> codes;
  for (uint32_t code = 1; code <= 0xFFFF; ++code)
    if (IsTried(code)) codes.push_back(code);
  return codes;
}

// The shapes the character stands in, as LaTeX: "#" is a character atom of it; "@" in a text
// or a function name and "7" in a number are the character inside that text. Alone, in a row,
// scripted, as a script, in a fraction and a root, inside text, and in an operator position.
const char16_t* const kShapes[] = {
    u"#",
    u"a#b",
    u"x^{#}",
    u"#_{i}^{2}",
    u"\\frac{#}{a}",
    u"\\sqrt{#}+##",
    u"\\text{a@b}",
    u"\\text{@}",
    u"\\text{@@ x}",
    u"x_{\\text{@}}",
    u"\\frac{1}{\\text{b@}}",
    u"\\operatorname{f@g} x",
    u"a\\mathbin{#}b",
    u"a\\mathrel{#}b",
    u"a\\mathpunct{#}b",
    u"\\mathop{#}\\limits_{a}^{b} x",
    u"\\mathop{#}_{a} x",
    u"\\left(#\\right)",
};

// Numbers that hold the character, which only the editor makes: LaTeX has no number of other
// characters than digits, so its dialects write the character beside the digits.
const char16_t* const kNumberShapes[] = {u"17", u"x^{717}"};

// The formula of a shape for a character; nullptr when the reader refuses it.
std::unique_ptr<TMathDocument> ShapeFormula(std::u16string_view AShape, uint32_t ACode) {
  std::u16string latex;
  std::u16string decimal;
  for (uint32_t rest = ACode; rest > 0; rest /= 10) decimal.insert(decimal.begin(), static_cast<char16_t>(u'0' + rest % 10));
  for (const char16_t c : AShape) latex += c == u'#' ? u"\\unicode{" + decimal + u"}" : std::u16string(1, c);
  std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(latex);
  if (document == nullptr) return nullptr;
  const std::u16string character = UCS4ToString(ACode);
  std::vector<TMathAtom*> atoms;
  document->List().CollectAtoms(atoms);
  for (TMathAtom* atom : atoms) {
    const char16_t mark = AsKind<TMathNumberAtom>(atom) != nullptr ? u'7' : u'@';
    std::u16string text = atom->GetBaseText();
    if (text.find(mark) == std::u16string::npos) continue;
    for (size_t at = text.find(mark); at != std::u16string::npos; at = text.find(mark, at + character.size()))
      text.replace(at, 1, character);
    atom->SetBaseText(text);
  }
  return document;
}

// The characters of a formula that a token's text cannot give back as they are, from its
// character atoms and its texts, in order.
std::vector<uint32_t> CodedChars(const TMathDocument& ADocument) {
  std::vector<uint32_t> codes;
  std::vector<TMathAtom*> atoms;
  ADocument.List().CollectAtoms(atoms);
  for (const TMathAtom* atom : atoms) {
    if (IsTried(atom->GetCharCode())) codes.push_back(atom->GetCharCode());
    const std::u16string text = atom->GetBaseText();
    for (size_t i = 0; i < text.size();) {
      size_t length = 0;
      const uint32_t code = GetUCS4Char(text, i, length);
      if (IsTried(code)) codes.push_back(code);
      i += std::max<size_t>(length, 1);
    }
  }
  return codes;
}

struct TFailures {
  int Tried = 0;
  int Failed = 0;
};

// Each shape with each code, written by AForm and read back: the same picture, the same
// characters. Answers how many were tried and how many failed.
TFailures ExpectCodedCharsReadBack(TWrittenForm AForm, std::span<const char16_t* const> AShapes) {
  TFailures result;
  for (const char16_t* shape : AShapes) {
    for (const uint32_t code : TriedCodes()) {
      const std::unique_ptr<TMathDocument> formula = ShapeFormula(shape, code);
      if (formula == nullptr) {
        ADD_FAILURE() << "the reader refuses " << Shown(shape) << " with " << code;
        continue;
      }
      const std::vector<uint32_t> held = CodedChars(*formula);
      EXPECT_FALSE(held.empty()) << Shown(shape) << " holds no character " << code;
      ++result.Tried;
      const fuzz::TReadBack back = fuzz::ReadBack(*formula, AForm);
      std::string error;
      const std::unique_ptr<TMathDocument> read = fuzz::ReadWritten(back.Text, AForm, error);
      const bool same = !back.Difference && read != nullptr && CodedChars(*read) == held;
      if (!same) ++result.Failed;
      EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(AForm) << ", " << Shown(shape) << " with " << code
                                    << ": " << Shown(back.Text) << "\n  " << back.Difference.value_or("");
      if (read == nullptr) {
        ADD_FAILURE() << fuzz::WrittenFormName(AForm) << " refused (" << error << "): " << Shown(back.Text);
        continue;
      }
      EXPECT_EQ(CodedChars(*read), held) << fuzz::WrittenFormName(AForm) << ", " << Shown(shape) << " with " << code
                                         << ": " << Shown(back.Text);
    }
  }
  return result;
}

TEST(WrittenControlChars, EachMathMLFlavourReadsBackTheSameCharacters) {
  for (const TWrittenForm form : {TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice}) {
    TFailures failures = ExpectCodedCharsReadBack(form, kShapes);
    const TFailures numbers = ExpectCodedCharsReadBack(form, kNumberShapes);
    failures.Tried += numbers.Tried;
    failures.Failed += numbers.Failed;
    EXPECT_EQ(failures.Failed, 0) << fuzz::WrittenFormName(form) << ": " << failures.Failed << " of "
                                  << failures.Tried;
  }
}

TEST(WrittenControlChars, EachLatexDialectReadsBackTheSameCharacters) {
  for (const TWrittenForm form : {TWrittenForm::LatexNative, TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax}) {
    const TFailures failures = ExpectCodedCharsReadBack(form, kShapes);
    EXPECT_EQ(failures.Failed, 0) << fuzz::WrittenFormName(form) << ": " << failures.Failed << " of "
                                  << failures.Tried;
  }
}

// MathML written by hand: the document read, or the reader's message.
std::unique_ptr<TMathDocument> ReadMathML(const std::u16string& ABody, std::string& AError) {
  return fuzz::ReadWritten(u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\">" + ABody + u"</math>",
                           TWrittenForm::MathMLClassic, AError);
}

// The texts of a document's atoms, one after another.
std::u16string Texts(const TMathDocument& ADocument) {
  std::u16string texts;
  std::vector<TMathAtom*> atoms;
  ADocument.List().CollectAtoms(atoms);
  for (const TMathAtom* atom : atoms) {
    if (atom->GetCharCode() != 0) AppendUCS4Char(texts, atom->GetCharCode());
    texts += atom->GetBaseText();
  }
  return texts;
}

TEST(WrittenControlChars, CodesGiveEveryReplacementCharacterOfTheTokenInTurn) {
  struct TCase {
    std::u16string Body;
    std::u16string Texts;
  };
  const TCase cases[] = {
      {u"<mi fml-code=\"1\">&#xFFFD;</mi>", u"\u0001"},
      {u"<mo fml-code=\"31\">&#xFFFD;</mo>", u"\u001F"},
      {u"<mtext fml-code=\"9 65533 10\">a&#xFFFD;&#xFFFD; &#xFFFD;b</mtext>", u"a\t\uFFFD \nb"},
      {u"<mtext fml-code=\" 65535  13 \">&#xFFFD;x&#xFFFD;</mtext>", u"\uFFFFx\r"},
      {u"<mn fml-code=\"2\">1&#xFFFD;</mn>", u"1\u0002"},
      // Without the attribute U+FFFD is itself, and with it a text without one is as it is.
      {u"<mtext>&#xFFFD;</mtext>", u"\uFFFD"},
      {u"<mtext fml-code=\"\">ab</mtext>", u"ab"},
  };
  for (const TCase& c : cases) {
    std::string error;
    const std::unique_ptr<TMathDocument> read = ReadMathML(c.Body, error);
    ASSERT_NE(read, nullptr) << Shown(c.Body) << ": " << error;
    EXPECT_EQ(Shown(Texts(*read)), Shown(c.Texts)) << Shown(c.Body);
  }
}

TEST(WrittenControlChars, BadCodesAreRefusedAsInvalidValues) {
  const char16_t* const bodies[] = {
      u"<mi fml-code=\"x\">&#xFFFD;</mi>",          // not a number
      u"<mi fml-code=\"1x\">&#xFFFD;</mi>",         // a number and more
      u"<mi fml-code=\"-1\">&#xFFFD;</mi>",         // signed
      u"<mi fml-code=\"+1\">&#xFFFD;</mi>",         //
      u"<mi fml-code=\"1.0\">&#xFFFD;</mi>",        // not whole
      u"<mi fml-code=\"0\">&#xFFFD;</mi>",          // NUL
      u"<mi fml-code=\"55296\">&#xFFFD;</mi>",      // a surrogate
      u"<mi fml-code=\"57343\">&#xFFFD;</mi>",      //
      u"<mi fml-code=\"1114112\">&#xFFFD;</mi>",    // past U+10FFFF
      u"<mi fml-code=\"99999999999\">&#xFFFD;</mi>",  // past any integer type of its digits
      u"<mi fml-code=\"\">&#xFFFD;</mi>",           // fewer codes than replacement characters
      u"<mtext fml-code=\"1\">&#xFFFD;&#xFFFD;</mtext>",
      u"<mi fml-code=\"1 2\">&#xFFFD;</mi>",        // more codes
      u"<mi fml-code=\"1\">a</mi>",
      u"<mo fml-code=\"x\">&#xFFFD;</mo>",
      u"<munder><mo fml-code=\"0\">&#xFFFD;</mo><mi>x</mi></munder>",
      u"<mover><mi>x</mi><mo fml-code=\"-5\">&#xFFFD;</mo></mover>",
      u"<mn fml-code=\"1 1\">&#xFFFD;</mn>",
      u"<ms fml-code=\"a\">&#xFFFD;</ms>",
  };
  for (const char16_t* body : bodies) {
    std::string error;
    const std::unique_ptr<TMathDocument> read = ReadMathML(body, error);
    EXPECT_EQ(read, nullptr) << Shown(body) << " read as " << (read ? Shown(Texts(*read)) : "");
    EXPECT_NE(error.find("fml-code"), std::string::npos) << Shown(body) << ": " << error;
  }
}

// OMML has no reader of ours: its text must at least be XML, without a character XML forbids.
TEST(WrittenControlChars, OmmlHoldsNoCharacterXmlForbids) {
  std::vector<const char16_t*> shapes(std::begin(kShapes), std::end(kShapes));
  shapes.insert(shapes.end(), std::begin(kNumberShapes), std::end(kNumberShapes));
  for (const char16_t* shape : shapes) {
    for (const uint32_t code : TriedCodes()) {
      const std::unique_ptr<TMathDocument> formula = ShapeFormula(shape, code);
      ASSERT_NE(formula, nullptr) << Shown(shape);
      const std::u16string omml = formula->AsOMML(false, true, u"Cambria Math", 24);
      for (const char16_t c : omml)
        ASSERT_FALSE((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            << Shown(shape) << " with " << code << ": " << Shown(omml);
    }
  }
}

}  // namespace
}  // namespace formulant
