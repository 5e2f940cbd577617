// What office suites need of the office MathML flavour around fractions and operators. They
// read a fraction's denominator on to the end of the sum it stands in ("a/b + c" drawn as a
// over b + c, "(a/b)^2" as a over b squared) and keep a row of their own only when it holds
// more than one element: every fraction is written as a row of the fraction and an empty row.
// They read a binary operator or relation as taking the items beside it, and mark one that
// lacks an operand with an error sign: such an operator is written as a text element with the
// operator's attributes. The classic flavour writes neither. Our reader reads both forms back
// as what was written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "latex_document.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

std::string ClassicMathML(const TMathDocument& ADoc) { return Utf16ToUtf8(ADoc.AsMathML(false, false, true)); }
std::string OfficeMathML(const TMathDocument& ADoc) { return Utf16ToUtf8(ADoc.AsMathML(false, true, true)); }

std::unique_ptr<TMathDocument> Read(const std::u16string& ALatex) { return test::DocumentOfLatex(ALatex.c_str()); }

// Where the element opened at AOpen ("<mfrac" there) closes, past its end tag.
size_t FractionEnd(const std::string& AText, size_t AOpen) {
  int depth = 0;
  for (size_t at = AOpen; at < AText.size(); ++at) {
    if (AText.compare(at, 6, "<mfrac") == 0) ++depth;
    if (AText.compare(at, 8, "</mfrac>") == 0 && --depth == 0) return at + 8;
  }
  return std::string::npos;
}

// Whether the mfrac opened at AAt stands in a row of its own with an empty row after it;
// AStart and AEnd: where the fraction starts and ends.
bool InOwnRow(const std::string& AText, size_t AAt, size_t& AStart, size_t& AEnd) {
  AStart = AAt;
  AEnd = FractionEnd(AText, AAt);
  if (AEnd == std::string::npos) return false;
  return AStart >= 6 && AText.compare(AStart - 6, 6, "<mrow>") == 0 && AText.compare(AEnd, 14, "<mrow/></mrow>") == 0;
}

// Every mfrac of AText stands in a row of its own: the number of fractions, or -1 when one
// does not.
int FractionsInOwnRows(const std::string& AText) {
  int count = 0;
  size_t start = 0, end = 0;
  for (size_t at = AText.find("<mfrac"); at != std::string::npos; at = AText.find("<mfrac", at + 1)) {
    if (!InOwnRow(AText, at, start, end)) return -1;
    ++count;
  }
  return count;
}

// AText with the row of each fraction taken away, the fraction left where it stood.
std::string WithoutFractionRows(std::string AText) {
  size_t start = 0, end = 0;
  for (size_t at = AText.rfind("<mfrac"); at != std::string::npos; at = at == 0 ? std::string::npos : AText.rfind("<mfrac", at - 1))
    if (InOwnRow(AText, at, start, end)) {
      AText.erase(end, 14);
      AText.erase(start - 6, 6);
    }
  return AText;
}

TEST(OfficeOperands, EveryFractionStandsInItsOwnRow) {
  const std::u16string kKinds[] = {
      u"\\frac{a}{b}", u"\\dfrac{a}{b}",   u"\\tfrac{a}{b}",          u"{a\\over b}",
      u"{a\\atop b}",  u"\\binom{a}{b}",   u"\\cfrac{a}{b}",          u"\\genfrac{}{}{0pt}{}{a}{b}",
      u"\\frac{\\frac{a}{b}}{c}",          u"\\frac{a}{b+\\frac{c}{d}}",
  };
  // The fraction's place, F standing for it: alone, first, last and between items of a row,
  // scripted, in a script, a group, fences, a matrix cell, a root and another fraction.
  const std::u16string kPlaces[] = {
      u"F",           u"FN",         u"cN F",         u"cN FN",          u"F^2N",      u"F_nN",
      u"x^{FN}",      u"{F}N",       u"\\left(FN\\right)", u"(FN)",      u"\\begin{matrix}FN&c\\end{matrix}",
      u"\\sqrt{F}N",  u"\\frac{FN}{d}N",
  };
  // What follows: operators of a sum, a product, a relation, an item, a space and nothing.
  const std::u16string kNeighbours[] = {u"+c", u"-c", u"\\cdot c", u"\\times c", u"=c", u"c", u"\\,+c", u""};
  for (const std::u16string& kind : kKinds)
    for (const std::u16string& place : kPlaces)
      for (const std::u16string& next : kNeighbours) {
        std::u16string latex;
        for (const char16_t ch : place) {
          if (ch == u'F')
            latex += kind;
          else if (ch == u'N')
            latex += next;
          else
            latex += ch;
        }
        const std::string name = Utf16ToUtf8(latex);
        SCOPED_TRACE(name);
        const auto doc = Read(latex);
        const std::string office = OfficeMathML(*doc);
        EXPECT_GT(FractionsInOwnRows(office), 0) << office;
        // The classic flavour is left as it was.
        EXPECT_EQ(ClassicMathML(*doc).find("<mrow/>"), std::string::npos) << ClassicMathML(*doc);
        // Read back, the rows are the fractions: the formula read is the one read from the
        // fractions without them, and it writes the same again.
        const auto again = mathml_test::DocumentOf(office);
        EXPECT_EQ(ClassicMathML(*again), ClassicMathML(*mathml_test::DocumentOf(WithoutFractionRows(office))));
        EXPECT_EQ(OfficeMathML(*mathml_test::DocumentOf(OfficeMathML(*again))), OfficeMathML(*again));
      }
}

// The element an operator character is written in: "mo", "mtext", or empty when not found.
std::string ElementOf(const std::string& AText, const std::string& AChar) {
  const size_t at = AText.find(">" + AChar + "</");
  if (at == std::string::npos) return {};
  const size_t open = AText.rfind('<', at);
  const size_t name = AText.find_first_of(" >", open);
  return AText.substr(open + 1, name - open - 1);
}

TEST(OfficeOperands, OperatorsWithoutOperandsAreText) {
  struct Operator {
    const char16_t* latex;
    const char* written;  // the character as written
    bool sign;            // stands before its operand alone
  };
  const Operator kOperators[] = {
      {u"+", "+", true},        {u"-", "&#x2212;", true}, {u"\\pm", "&#xB1;", true},
      {u"=", "=", false},       {u"<", "&lt;", false},    {u"\\le", "&#x2264;", false},
      {u"\\times", "&#xD7;", false}, {u"\\cdot", "&#x22C5;", false}, {u"\\in", "&#x2208;", false},
      {u"\\mid", "&#x2223;", false}, {u"\\cup", "&#x222A;", false},  {u"\\to", "&#x2192;", false},
  };
  enum TPlace { tpAlone, tpFirst, tpLast, tpBetween };
  // O stands for the operator.
  const struct {
    const char16_t* latex;
    TPlace place;
  } kPlaces[] = {
      {u"x^{O}", tpAlone},          {u"x_{O}", tpAlone},          {u"\\frac{O}{b}", tpAlone},
      {u"\\frac{a}{O}", tpAlone},   {u"\\sqrt{O}", tpAlone},      {u"\\begin{matrix}O&c\\end{matrix}", tpAlone},
      {u"{}^{O}x", tpAlone},        {u"x^{aO}", tpLast},          {u"aO", tpLast},
      {u"\\frac{aO}{b}", tpLast},   {u"x^{Oa}", tpFirst},         {u"\\frac{Ob}{c}", tpFirst},
      {u"Ob", tpFirst},             {u"aOb", tpBetween},          {u"x^{aOb}", tpBetween},
      {u"\\frac{aOb}{c}", tpBetween},
  };
  for (const Operator& op : kOperators)
    for (const auto& place : kPlaces) {
      std::u16string latex;
      for (const char16_t* p = place.latex; *p; ++p) {
        if (*p == u'O') {
          latex += op.latex;
          latex += u' ';
        } else {
          latex += *p;
        }
      }
      SCOPED_TRACE(Utf16ToUtf8(latex));
      const auto doc = Read(latex);
      const std::string office = OfficeMathML(*doc);
      const bool lacks = place.place == tpAlone || place.place == tpLast || (place.place == tpFirst && !op.sign);
      EXPECT_EQ(ElementOf(office, op.written), lacks ? "mtext" : "mo") << office;
      if (lacks) {
        EXPECT_NE(office.find("<mtext fml-texclass="), std::string::npos) << office;
      }
      EXPECT_EQ(ElementOf(ClassicMathML(*doc), op.written), "mo") << ClassicMathML(*doc);
      // Read back, the text is the operator it was: the same written again in both flavours.
      const auto again = mathml_test::DocumentOf(office);
      EXPECT_EQ(OfficeMathML(*again), office);
      EXPECT_EQ(ClassicMathML(*again), ClassicMathML(*mathml_test::DocumentOf(ClassicMathML(*doc))));
    }
  // Operators of other classes are read by office suites as ordinary characters: they stay
  // operators wherever they stand.
  for (const char16_t* latex : {u"x^{,}", u"x^{\\prime}", u"f'", u"x^{!}", u"a,"}) {
    const std::string office = OfficeMathML(*Read(latex));
    EXPECT_EQ(office.find("<mtext"), std::string::npos) << office;
  }
}

// A text element of our office flavour carries the operator's class; one without it is text.
TEST(OfficeOperands, TextOfAnOperatorsClassReadsAsTheOperator) {
  auto op = mathml_test::One("<mtext fml-texclass=\"rel\" stretchy=\"false\">=</mtext>");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetAtomClass(1), TMathAtomClass::macRel);
  EXPECT_EQ(op->GetCharCode(), static_cast<uint32_t>(u'='));
  auto text = mathml_test::One("<mtext>=</mtext>");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(dynamic_cast<TMathTextAtom*>(text.get()), nullptr);
  // A row of a fraction and an empty row is the fraction; another row with an empty one stays.
  auto fraction = mathml_test::One("<mrow><mfrac><mi>a</mi><mi>b</mi></mfrac><mrow/></mrow>");
  ASSERT_NE(fraction, nullptr);
  EXPECT_FALSE(fraction->IsAtomList());
  EXPECT_EQ(mathml_test::Math("<mrow><msqrt><mi>a</mi></msqrt><mrow/></mrow>")->Count(), 2);
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

// Whether AText holds an under or over element whose base is itself one: office suites read
// the outer limits as a second limit of the inner base on the same side, an error.
bool HasUnderOverOnUnderOver(const std::string& AText) {
  for (const char* outer : {"<munder", "<mover"})
    for (size_t at = AText.find(outer); at != std::string::npos; at = AText.find(outer, at + 1)) {
      const size_t base = AText.find('>', at) + 1;
      if (AText.compare(base, 7, "<munder") == 0 || AText.compare(base, 6, "<mover") == 0) return true;
    }
  return false;
}

// Read back, the office flavour is the formula the classic one is.
void ExpectReadBack(const TMathDocument& ADoc) {
  const std::string office = OfficeMathML(ADoc);
  EXPECT_EQ(ClassicMathML(*mathml_test::DocumentOf(office)),
            ClassicMathML(*mathml_test::DocumentOf(ClassicMathML(ADoc))))
      << office;
}

// Office suites take a name ending in lim or sup for their operator keyword: inside a line, an
// accent or an arrow it takes the operand after the decoration into its upright look, and the
// limits of the decoration become a second limit under the name, an error mark. Every such
// name under every decoration, with every kind of limits and operand, is written as text
// marked as an operator, and no under or over element stands on another.
TEST(OfficeOperands, NamesUnderDecorationsAreTextAndTheirLimitsStandApart) {
  // D stands for the name.
  const std::u16string kDecorations[] = {u"\\overline{D}", u"\\underline{D}", u"\\widehat{D}",
                                         u"\\overrightarrow{D}", u"\\underleftarrow{D}", u"\\overset{a}{D}",
                                         u"\\underset{a}{D}", u"\\underbrace{D}"};
  const std::u16string kNames[] = {u"\\lim", u"\\sup", u"\\limsup", u"\\injlim",
                                   u"\\operatorname{lim}"};
  const std::u16string kLimits[] = {u"", u"_n", u"^k", u"_n^k", u"\\limits_n", u"\\nolimits_n"};
  const std::u16string kOperands[] = {u" A_n", u" x", u" a+b", u""};
  std::vector<std::u16string> formulas;
  for (const std::u16string& decoration : kDecorations)
    for (const std::u16string& name : kNames) {
      std::u16string decorated;
      for (const char16_t ch : decoration) ch == u'D' ? decorated += name : decorated += ch;
      formulas.push_back(decorated);
    }
  for (const char16_t* named : {u"\\varprojlim", u"\\varinjlim", u"\\varliminf", u"\\varlimsup"})
    formulas.push_back(named);
  for (const std::u16string& formula : formulas)
    for (const std::u16string& limits : kLimits)
      for (const std::u16string& operand : kOperands) {
        const std::u16string latex = formula + limits + operand;
        SCOPED_TRACE(Utf16ToUtf8(latex));
        const auto doc = Read(latex);
        const std::string office = OfficeMathML(*doc);
        EXPECT_EQ(office.find("<mi mathvariant=\"normal\" fml-texclass=\"op\""), std::string::npos) << office;
        EXPECT_NE(office.find("<mtext mathvariant=\"normal\" fml-texclass=\"op\""), std::string::npos) << office;
        EXPECT_FALSE(HasUnderOverOnUnderOver(office)) << office;
        // The classic flavour keeps the name an identifier.
        EXPECT_EQ(ClassicMathML(*doc).find("<mtext"), std::string::npos) << ClassicMathML(*doc);
        ExpectReadBack(*doc);
      }
  // A name that is no keyword there stays an identifier ("lim inf" ends in no keyword); one with
  // its operand, or with limits of its own, is a function applied to it.
  for (const char16_t* latex : {u"\\overline{\\max} x", u"\\overline{\\liminf} x", u"\\lim x", u"\\widehat{\\sin} x", u"\\lim_n x_n", u"\\sup A",
                                u"\\overline{\\lim_n} x"}) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const std::string office = OfficeMathML(*Read(latex));
    EXPECT_EQ(office.find("<mtext"), std::string::npos) << office;
  }
}

// Under or over elements on one another, whatever made them: the inner one stands in a row.
TEST(OfficeOperands, UnderOverOnUnderOverStandsInARow) {
  const std::u16string kInner[] = {u"\\underset{b}{x}", u"\\overset{b}{x}", u"\\underbrace{x}", u"\\overbrace{x}",
                                   u"\\underleftarrow{x}", u"\\underset{b}{\\sum}", u"\\mathop{x}\\limits_b"};
  const std::u16string kOuter[] = {u"\\underset{n}{I}", u"\\overset{n}{I}", u"\\underset{n}{\\overset{m}{I}}",
                                   u"{I}_n", u"\\mathop{I}\\limits_n^m"};
  for (const std::u16string& outer : kOuter)
    for (const std::u16string& inner : kInner) {
      std::u16string latex;
      for (const char16_t ch : outer) ch == u'I' ? latex += inner : latex += ch;
      latex += u" y";
      SCOPED_TRACE(Utf16ToUtf8(latex));
      const auto doc = Read(latex);
      EXPECT_FALSE(HasUnderOverOnUnderOver(OfficeMathML(*doc))) << OfficeMathML(*doc);
      ExpectReadBack(*doc);
    }
}

// Office suites read characters of other classes than binary operators and relations as
// keywords too: the slash takes an item on each side, the logical not the one after it, a sum,
// product or integral the one after it as its body (after its limits, so a big operator that
// is the base of scripts keeps it). Where that item is missing, the operator is text.
TEST(OfficeOperands, SlashNotAndBigOperatorsWithoutOperandsAreText) {
  struct Operator {
    const char16_t* latex;
    const char* written;
    bool before;  // needs an item before it
  };
  const Operator kOperators[] = {{u"/", "/", true}, {u"\\neg", "&#xAC;", false}, {u"\\lnot", "&#xAC;", false}};
  enum TPlace { tpAlone, tpFirst, tpLast, tpBetween };
  const struct {
    const char16_t* latex;
    TPlace place;
  } kPlaces[] = {
      {u"x^{O}", tpAlone},  {u"\\frac{O}{b}", tpAlone}, {u"\\sqrt{O}", tpAlone}, {u"\\begin{matrix}O&c\\end{matrix}", tpAlone},
      {u"aO", tpLast},      {u"x^{aO}", tpLast},        {u"Ob", tpFirst},        {u"x_{Ob}", tpFirst},
      {u"aOb", tpBetween},  {u"\\frac{aOb}{c}", tpBetween},
  };
  for (const Operator& op : kOperators)
    for (const auto& place : kPlaces) {
      std::u16string latex;
      for (const char16_t* p = place.latex; *p; ++p) {
        if (*p == u'O') {
          latex += op.latex;
          latex += u' ';
        } else {
          latex += *p;
        }
      }
      SCOPED_TRACE(Utf16ToUtf8(latex));
      const auto doc = Read(latex);
      const std::string office = OfficeMathML(*doc);
      const bool lacks = place.place == tpAlone || place.place == tpLast || (place.place == tpFirst && op.before);
      EXPECT_EQ(ElementOf(office, op.written), lacks ? "mtext" : "mo") << office;
      EXPECT_EQ(ElementOf(ClassicMathML(*doc), op.written), "mo") << ClassicMathML(*doc);
      ExpectReadBack(*doc);
    }
  // Big operators: text alone in a group of class Op or a phantom, an operator elsewhere.
  const struct {
    const char16_t* latex;
    bool text;
  } kBig[] = {
      {u"\\sideset{_a}{^b}\\sum_i x_i", true}, {u"\\sideset{}{'}\\prod_{n<k} a_n", true}, {u"\\mathop{\\int} f", true},
      {u"\\phantom{\\sum} x", true},           {u"\\sum_i x_i", false},                   {u"\\sum x", false},
      {u"\\underoverset{i=1}{n}{\\sum} x_i", false}, {u"\\int_0^1 f\\,dx", false},      {u"\\mathop{\\bigcup} A", false},
  };
  for (const auto& big : kBig) {
    SCOPED_TRACE(Utf16ToUtf8(big.latex));
    const auto doc = Read(big.latex);
    const std::string office = OfficeMathML(*doc);
    EXPECT_EQ(office.find("<mtext fml-texclass=\"op\" largeop=\"true\"") != std::string::npos, big.text) << office;
    EXPECT_EQ(ClassicMathML(*doc).find("<mtext"), std::string::npos) << ClassicMathML(*doc);
    ExpectReadBack(*doc);
  }
}

}  // namespace
}  // namespace formulant
