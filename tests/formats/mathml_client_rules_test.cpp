// What the clients of each MathML flavour need to draw a formula as we draw it, held over the
// formulas made from the LaTeX reader's whole dictionary: office suites (the office flavour)
// read a bare script element as a script's base or argument as a further script, drop the
// part of an under or over element marked as no accent, and mark a function or big operator
// with nothing after it as missing its operand; browsers (the classic flavour) show the first
// child of a toggle whatever its selection says, know no lengths relative to the content and
// centre a table on the axis.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"
#include "platform/xml_document.h"
#include "tests/formats/dictionary_formulas.h"

namespace formulant {
namespace {

using platform::XmlNode;

std::unique_ptr<TMathDocument> ReadLatex(const std::u16string& ALatex) {
  auto document = std::make_unique<TMathDocument>();
  try {
    ReadLatexInto(ALatex, document->List());
  } catch (const EMathException&) {
    return nullptr;
  }
  return document;
}

bool Is(const XmlNode* ANode, std::u16string_view AName) {
  return ANode != nullptr && ANode->IsElement() && ANode->LocalName() == AName;
}

std::vector<const XmlNode*> Elements(const XmlNode& ANode) {
  std::vector<const XmlNode*> out;
  for (const XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) out.push_back(child);
  return out;
}

std::u16string Attribute(const XmlNode& ANode, std::u16string_view AName) {
  const platform::XmlAttribute* a = ANode.FindAttributeByName(AName);
  return a ? std::u16string(a->Value()) : std::u16string();
}

void Walk(const XmlNode& ANode, const std::function<void(const XmlNode&)>& AVisit) {
  if (!ANode.IsElement()) return;
  AVisit(ANode);
  for (const XmlNode* child : ANode.ChildNodes()) Walk(*child, AVisit);
}

bool IsScriptElement(const XmlNode* ANode) {
  return Is(ANode, u"msub") || Is(ANode, u"msup") || Is(ANode, u"msubsup") || Is(ANode, u"mmultiscripts");
}

bool IsUnderOver(const XmlNode* ANode) {
  return Is(ANode, u"munder") || Is(ANode, u"mover") || Is(ANode, u"munderover");
}

// The big operators office suites read as keywords taking the item after them.
bool IsBodyOperator(const XmlNode& ANode) {
  if (!Is(&ANode, u"mo")) return false;
  const std::u16string text = ANode.Text();
  if (text.size() != 1) return false;
  const char16_t c = text[0];
  return (c >= 0x220F && c <= 0x2211) || (c >= 0x222B && c <= 0x2230);
}

// A big operator, or a script or under-over element built on one: what takes an operand.
bool TakesOperand(const XmlNode& ANode) {
  if (IsBodyOperator(ANode)) return true;
  if (!IsScriptElement(&ANode) && !IsUnderOver(&ANode)) return false;
  const std::vector<const XmlNode*> children = Elements(ANode);
  return !children.empty() && TakesOperand(*children.front());
}

struct TWritten {
  std::u16string Text;
  std::unique_ptr<platform::XmlDocument> Xml;
};

TWritten Write(const TMathDocument& ADocument, bool AOffice) {
  TWritten w;
  w.Text = ADocument.AsMathML(false, AOffice, false);
  w.Xml = std::make_unique<platform::XmlDocument>();
  EXPECT_TRUE(static_cast<bool>(w.Xml->LoadFromString(w.Text))) << Utf16ToUtf8(w.Text);
  return w;
}

// The faults of the office flavour of one formula, described.
std::vector<std::string> OfficeFaults(const XmlNode& ARoot) {
  std::vector<std::string> faults;
  Walk(ARoot, [&](const XmlNode& ANode) {
    const std::vector<const XmlNode*> children = Elements(ANode);
    if (IsScriptElement(&ANode) || IsUnderOver(&ANode)) {
      for (const XmlNode* child : children)
        if (IsScriptElement(child) && (IsScriptElement(&ANode) || child != children.front()))
          faults.push_back("a bare " + Utf16ToUtf8(child->LocalName()) + " in " + Utf16ToUtf8(ANode.LocalName()));
    }
    if (Is(&ANode, u"mspace") && Attribute(ANode, u"linebreak") == u"newline")
      faults.push_back("a line break drawn on one line");
    if (IsUnderOver(&ANode) && (Attribute(ANode, u"accent") == u"false" || Attribute(ANode, u"accentunder") == u"false"))
      faults.push_back(Utf16ToUtf8(ANode.LocalName()) + " marked as no accent");
    for (size_t i = 0; i < children.size(); ++i) {
      const XmlNode& child = *children[i];
      // A script's base is the operator's own: the element around it takes the operand.
      const bool base = i == 0 && (IsScriptElement(&ANode) || IsUnderOver(&ANode));
      const bool apply = Is(&child, u"mo") && child.Text() == u"\u2061";
      if ((apply || (TakesOperand(child) && !base)) && (i + 1 == children.size() || !Is(&ANode, u"mrow")))
        faults.push_back(apply ? "a function with nothing after it" : "a big operator with nothing after it");
    }
  });
  return faults;
}

// The MathML read back by our reader, written as native LaTeX; the reader's refusal where it
// refuses the text.
std::string NativeOfMathML(const std::u16string& AText) {
  std::string error;
  const std::unique_ptr<TMathDocument> back = fuzz::ReadWritten(AText, fuzz::TWrittenForm::MathMLClassic, error);
  return back == nullptr ? "refused: " + error : Utf16ToUtf8(back->AsLatex(TLatexCompartibleMode::lcmNative, false));
}

TEST(MathMLClientRules, OfficeFlavourGivesOfficeSuitesWhatTheyRead) {
  size_t written = 0;
  for (const std::u16string& latex : testing::DictionaryFormulas()) {
    const std::unique_ptr<TMathDocument> formula = ReadLatex(latex);
    if (formula == nullptr) continue;
    ++written;
    const TWritten w = Write(*formula, true);
    if (w.Xml->IsEmpty()) continue;
    for (const std::string& fault : OfficeFaults(*w.Xml->DocumentElement()))
      ADD_FAILURE() << Utf16ToUtf8(latex) << ": " << fault << "\n" << Utf16ToUtf8(w.Text);
  }
  EXPECT_GT(written, 3000u);
}

// Every big operator of the dictionary that office suites read as taking an operand (sums,
// products, integrals, the small integral among them), in every place it can end: alone, ending
// a row, as a fraction part, a cell, a root or a script, under and over a base, in a group with
// scripts, lapped, boxed and fenced: none is left with nothing after it, and the office text
// reads back drawn the same (the empty operand is no item and no level of its own).
TEST(MathMLClientRules, OfficeFlavourGivesEveryBigOperatorAnOperand) {
  const char16_t* places[] = {
      u"#",           u"a+#",          u"#x",          u"\\frac{#}{a}",          u"\\frac{a}{#}",
      u"\\sqrt{#}",   u"\\sqrt[#]{a}", u"x^{#}",       u"\\underset{a}{#}",      u"\\overset{a}{#}",
      u"\\underoverset{0}{1}{#}",      u"{#}_{a}^{b}", u"#_{a}^{b}",             u"#\\limits_{a}",
      u"\\mathclap{#}", u"\\boxed{#}", u"\\left(#\\right)", u"\\begin{matrix}#&a\\\\b&#\\end{matrix}",
      u"\\underset{a}{#}x", u"{#}_{a}x",   u"x\\underset{a}{#}", u"x{#}_{a}^{b}", u"\\frac{\\underset{a}{#}}{b}",
  };
  size_t operators = 0;
  for (int i = 0; i < kMathEntityCount; ++i) {
    const std::u16string name = u"\\" + std::u16string(MathEntities[i].Entity) + u" ";
    const std::unique_ptr<TMathDocument> alone = ReadLatex(name);
    if (alone == nullptr) continue;
    // The operators office suites read as taking an operand: those whose element says so.
    bool takes = false;
    const TWritten w = Write(*alone, true);
    Walk(*w.Xml->DocumentElement(), [&](const XmlNode& ANode) { takes = takes || IsBodyOperator(ANode); });
    if (!takes) continue;
    ++operators;
    for (const char16_t* place : places) {
      const std::u16string latex = testing::Filled(place, name);
      const std::unique_ptr<TMathDocument> formula = ReadLatex(latex);
      if (formula == nullptr) continue;
      const TWritten written = Write(*formula, true);
      for (const std::string& fault : OfficeFaults(*written.Xml->DocumentElement()))
        ADD_FAILURE() << Utf16ToUtf8(latex) << ": " << fault << "\n" << Utf16ToUtf8(written.Text);
      const fuzz::TReadBack back = fuzz::ReadBack(*formula, fuzz::TWrittenForm::MathMLOffice);
      EXPECT_FALSE(back.Refused || back.Difference)
          << Utf16ToUtf8(latex) << ": " << back.Difference.value_or("") << "\n" << Utf16ToUtf8(back.Text);
    }
  }
  EXPECT_GT(operators, 8u);
}

// Big operators nested in one another's limits, scripts and sets as deep as the LaTeX reader
// takes them: the office text, each ending in an empty operand, is taken by our reader and
// draws the same.
TEST(MathMLClientRules, OfficeOperandsOfNestedLimitsCostNoLevel) {
  const char16_t* shapes[] = {u"\\sum\\limits_{#}", u"\\int\\limits^{#}", u"\\underset{#}{\\int}", u"\\frac{\\sum_{#}}{b}",
                              u"{\\prod}_{#}"};
  for (const char16_t* shape : shapes) {
    // The deepest nesting the LaTeX reader takes, found by trying.
    std::u16string deepest;
    size_t levels = 0;
    for (std::u16string latex = u"a";; ++levels) {
      const std::u16string next = testing::Filled(shape, latex);
      if (levels > 400 || ReadLatex(next) == nullptr) break;
      latex = next;
      deepest = latex;
    }
    ASSERT_GT(levels, 20u) << Utf16ToUtf8(shape);
    const std::unique_ptr<TMathDocument> formula = ReadLatex(deepest);
    ASSERT_NE(formula, nullptr);
    const fuzz::TReadBack back = fuzz::ReadBack(*formula, fuzz::TWrittenForm::MathMLOffice);
    EXPECT_FALSE(back.Refused || back.Difference)
        << Utf16ToUtf8(shape) << " nested " << levels << " times: " << back.Difference.value_or("");
    EXPECT_NE(back.Text.find(u"<mrow></mrow></mrow>"), std::u16string::npos) << Utf16ToUtf8(shape);
  }
}

// The oracle finds each fault where it stands.
TEST(MathMLClientRules, OfficeOracleFindsEachFault) {
  const std::pair<std::u16string_view, size_t> cases[] = {
      {u"<msup><mi>e</mi><msup><mi>x</mi><mn>2</mn></msup></msup>", 1},
      {u"<msup><mi>e</mi><mrow><msup><mi>x</mi><mn>2</mn></msup></mrow></msup>", 0},
      {u"<msub><msup><mi>x</mi><mn>2</mn></msup><mi>i</mi></msub>", 1},
      {u"<mover accent=\"false\"><mi>z</mi><mo>&#xAF;</mo></mover>", 1},
      {u"<mrow><mi>x</mi><mo>+</mo><mo>&#x2211;</mo></mrow>", 1},
      {u"<mrow><munder><mo>&#x2211;</mo><mi>i</mi></munder><mrow></mrow></mrow>", 0},
      {u"<mrow><mi>sin</mi><mo>&#x2061;</mo></mrow>", 1},
      {u"<mrow><mi>sin</mi><mo>&#x2061;</mo><mi>x</mi></mrow>", 0},
  };
  for (const auto& [body, faults] : cases) {
    platform::XmlDocument xml;
    ASSERT_TRUE(static_cast<bool>(xml.LoadFromString(u"<math>" + std::u16string(body) + u"</math>")));
    EXPECT_EQ(OfficeFaults(*xml.DocumentElement()).size(), faults) << Utf16ToUtf8(body);
  }
}

// The faults of the classic flavour of one formula, described.
std::vector<std::string> ClassicFaults(const XmlNode& ARoot) {
  std::vector<std::string> faults;
  Walk(ARoot, [&](const XmlNode& ANode) {
    if (Is(&ANode, u"maction") && !Attribute(ANode, u"selection").empty() && Attribute(ANode, u"selection") != u"1")
      faults.push_back("a toggle showing another child than its first");
    if (Is(&ANode, u"mspace") && Attribute(ANode, u"linebreak") == u"newline")
      faults.push_back("a line break browsers draw on one line");
    // The lines of a row stand with the first on the baseline, where both engines centre a
    // table on the axis: one takes the table's alignment on its first row, the other lays out
    // a column of flexible boxes on the baseline of the first.
    if (Is(&ANode, u"mtable") && !Attribute(ANode, u"fml-lines").empty()) {
      const std::u16string style = Attribute(ANode, u"style");
      if (Attribute(ANode, u"align") != u"baseline 1" || style.find(u"display: inline-flex") == std::u16string::npos ||
          style.find(u"flex-direction: column") == std::u16string::npos)
        faults.push_back("lines that browsers centre on the axis");
    }
    if (Is(&ANode, u"mpadded")) {
      for (std::u16string_view name : {u"width", u"height", u"depth", u"lspace", u"voffset"}) {
        const std::u16string value = Attribute(ANode, name);
        for (std::u16string_view unit : {u"width", u"height", u"depth", u"%"})
          if (value.find(unit) != std::u16string::npos)
            faults.push_back("a length relative to the content: " + Utf16ToUtf8(name) + "=" + Utf16ToUtf8(value));
      }
    }
  });
  return faults;
}

TEST(MathMLClientRules, ClassicFlavourGivesBrowsersWhatTheyDraw) {
  for (const std::u16string& latex : testing::DictionaryFormulas()) {
    const std::unique_ptr<TMathDocument> formula = ReadLatex(latex);
    if (formula == nullptr) continue;
    const TWritten w = Write(*formula, false);
    if (w.Xml->IsEmpty()) continue;
    for (const std::string& fault : ClassicFaults(*w.Xml->DocumentElement()))
      ADD_FAILURE() << Utf16ToUtf8(latex) << ": " << fault << "\n" << Utf16ToUtf8(w.Text);
  }
}

// A toggle of n alternatives showing any one of them: the browsers' first child is the one we
// show, and our reader reads back the toggle as it was, its order and its selection.
TEST(MathMLClientRules, ToggleShowsItsSelectionFirstAndReadsBack) {
  const std::u16string letters = u"pqrst";
  for (size_t n = 1; n <= letters.size(); ++n) {
    for (size_t shown = 1; shown <= n; ++shown) {
      std::u16string latex = u"\\toggle[" + std::u16string(1, char16_t(u'0' + shown)) + u"]";
      for (size_t k = 0; k < n; ++k) latex += u"{" + letters.substr(k, 1) + u"}";
      latex += u"\\endtoggle";
      const std::unique_ptr<TMathDocument> formula = ReadLatex(latex);
      ASSERT_NE(formula, nullptr);
      const TWritten w = Write(*formula, false);
      const XmlNode* action = nullptr;
      Walk(*w.Xml->DocumentElement(), [&](const XmlNode& ANode) {
        if (Is(&ANode, u"maction")) action = &ANode;
      });
      ASSERT_NE(action, nullptr) << Utf16ToUtf8(w.Text);
      const std::vector<const XmlNode*> children = Elements(*action);
      ASSERT_EQ(children.size(), n);
      EXPECT_EQ(children.front()->Text(), letters.substr(shown - 1, 1)) << Utf16ToUtf8(w.Text);
      EXPECT_TRUE(ClassicFaults(*w.Xml->DocumentElement()).empty()) << Utf16ToUtf8(w.Text);
      // Read back, it writes the same LaTeX.
      EXPECT_EQ(NativeOfMathML(w.Text), Utf16ToUtf8(formula->AsLatex(TLatexCompartibleMode::lcmNative, false)));
    }
  }
}

// An overlap to the left or the centre is drawn moved back by its content's width, or half of
// it, and reads back as the overlap it was.
TEST(MathMLClientRules, OverlapsMoveTheirContentAsBrowsersDrawAndReadBack) {
  for (const std::u16string_view latex : {u"\\llap{-}x", u"\\clap{ab}x", u"\\rlap{a}x", u"a\\mathllap{\\to}b",
                                          u"\\mathclap{\\sum_i}", u"\\llap{\\rlap{x}y}"}) {
    const std::unique_ptr<TMathDocument> formula = ReadLatex(std::u16string(latex));
    ASSERT_NE(formula, nullptr);
    for (const bool office : {false, true}) {
      const TWritten w = Write(*formula, office);
      if (!office) {
        EXPECT_TRUE(ClassicFaults(*w.Xml->DocumentElement()).empty()) << Utf16ToUtf8(w.Text);
      }
      EXPECT_EQ(NativeOfMathML(w.Text), Utf16ToUtf8(formula->AsLatex(TLatexCompartibleMode::lcmNative, false)))
          << Utf16ToUtf8(w.Text);
    }
  }
}

// Of the hats, browsers stretch only the combining circumflex: every accent of the dictionary
// that is a hat free to stretch is written with it in the classic flavour.
TEST(MathMLClientRules, StretchingHatsAreTheCombiningCircumflex) {
  size_t hats = 0;
  for (int i = 0; i < kMathAccentCount; ++i) {
    if (MathAccents[i].Char != 0x0302 || MathAccents[i].Stretch == TMathStretchType::mstNoStretch) continue;
    ++hats;
    const std::u16string latex = u"\\" + std::u16string(MathAccents[i].Entity) + u"{ABC}";
    const std::unique_ptr<TMathDocument> formula = ReadLatex(latex);
    ASSERT_NE(formula, nullptr);
    const std::u16string text = formula->AsMathML(false, false, false);
    EXPECT_NE(text.find(u"&#x302;</mo>"), std::u16string::npos) << Utf16ToUtf8(latex) << "\n" << Utf16ToUtf8(text);
  }
  EXPECT_GE(hats, 2u);
}

}  // namespace
}  // namespace formulant
