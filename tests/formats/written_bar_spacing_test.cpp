// The classic flavour states the space of every vertical bar that is no relation sign, however
// the bar was spelt: clients space an operator by its place in its row (first, last, between
// items), so a bar without its space said takes an infix operator's space between items
// ("|x | + | y|"). Each spelling of a pair of bars, in every place, is written with the same
// spacing attributes as the plain "|" in that place; a pair of "\left" and "\right", which is
// written as a row of its own, as the plain bars in a group of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundations/text/unicode.h"
#include "latex_document.h"
#include "mathml_test_util.h"
#include "platform/xml_document.h"

namespace formulant {
namespace {

// The operators of a written formula as clients space them: the character (every bar as "|")
// and the explicit lspace and rspace (empty where the dictionary decides), in order.
struct Operator {
  std::u16string character;
  std::u16string lspace;
  std::u16string rspace;
  bool operator==(const Operator&) const = default;
};

std::u16string_view Attribute(const platform::XmlNode& ANode, std::u16string_view AName) {
  for (const platform::XmlAttribute& attribute : ANode.Attributes())
    if (attribute.LocalName() == AName) return attribute.Value();
  return {};
}

bool IsBar(std::u16string_view AText) {
  return AText == u"|" || AText == u"\u2016" || AText == u"\u2223" || AText == u"\u2225";
}

void CollectOperators(const platform::XmlNode& ANode, std::vector<Operator>& AOut, size_t& ABars) {
  if (!ANode.IsElement()) return;
  if (ANode.LocalName() == u"mo") {
    std::u16string text = ANode.Text();
    if (IsBar(text)) {
      text = u"|";
      ++ABars;
    }
    AOut.push_back({text, std::u16string(Attribute(ANode, u"lspace")), std::u16string(Attribute(ANode, u"rspace"))});
  }
  for (const platform::XmlNode* child : ANode.ChildNodes()) CollectOperators(*child, AOut, ABars);
}

std::string Show(const std::vector<Operator>& AOperators) {
  std::string s;
  for (const Operator& op : AOperators)
    s += Utf16ToUtf8(op.character) + "[" + Utf16ToUtf8(op.lspace) + "," + Utf16ToUtf8(op.rspace) + "] ";
  return s;
}

// A formula written in the classic flavour: the text, its operators and how many were bars.
struct ClassicOperators {
  std::string text;
  std::vector<Operator> operators;
  size_t bars = 0;
};

ClassicOperators Classic(const TMathDocument& ADoc) {
  const TMathDocument* doc = &ADoc;
  ClassicOperators w;
  const std::u16string mathml = doc->AsMathML(false, false, true);
  w.text = Utf16ToUtf8(mathml);
  platform::XmlDocument xml;
  EXPECT_TRUE(xml.LoadFromString(mathml)) << w.text;
  if (xml.DocumentElement()) CollectOperators(*xml.DocumentElement(), w.operators, w.bars);
  return w;
}

ClassicOperators Classic(const std::u16string& ALatex) { return Classic(*test::DocumentOfLatex(ALatex)); }

// A spelling of a pair of bars around some content.
struct Spelling {
  const char16_t* open;
  const char16_t* close;
  bool ownRow;  // "\left" and "\right": compared with the plain pair in a group
};

constexpr Spelling kPlain = {u"|", u"|", false};

constexpr Spelling kSpellings[] = {
    {u"\\vert ", u"\\vert ", false},
    {u"\\lvert ", u"\\rvert ", false},
    {u"\\|", u"\\|", false},
    {u"\\Vert ", u"\\Vert ", false},
    {u"\\lVert ", u"\\rVert ", false},
    {u"\\big|", u"\\big|", false},
    {u"\\bigl|", u"\\bigr|", false},
    {u"\\Bigl\\|", u"\\Bigr\\|", false},
    {u"\\biggl\\vert ", u"\\biggr\\vert ", false},
    {u"\\Biggl\\lVert ", u"\\Biggr\\rVert ", false},
    {u"\\bigl\\lvert ", u"\\bigr\\rvert ", false},
    {u"\\left|", u"\\right|", true},
    {u"\\left\\|", u"\\right\\|", true},
    {u"\\left\\lvert ", u"\\right\\rvert ", true},
    {u"\\left\\Vert ", u"\\right\\Vert ", true},
};

std::u16string Pair(const Spelling& ASpelling, const std::u16string& AContent, bool AReference) {
  if (AReference && ASpelling.ownRow) return u"{|" + AContent + u"|}";
  const Spelling& s = AReference ? kPlain : ASpelling;
  return s.open + AContent + s.close;
}

// The places of a pair: "@" is a pair around "x", "#" a pair around a pair around "x" and more.
constexpr const char16_t* kPlaces[] = {
    // top level, beside binary operators and relations
    u"@", u"a@", u"2@b", u"@+1", u"1-@", u"a\\cdot@", u"@\\times@", u"a=@", u"@\\le 1", u"@\\in S",
    u"@@", u"\\alpha@\\beta",
    // inside brackets
    u"(@)", u"[@]", u"\\{@\\}", u"(@+1)", u"[a,@]", u"f(@)", u"\\{x:@<1\\}", u"\\left(@\\right)",
    u"\\left[@+@\\right]",
    // scripted, and in scripts
    u"@^2", u"@_p", u"@^2+1", u"@_{L^2}\\le C", u"a^{@}", u"e^{-@}", u"x_{@+1}",
    // nested
    u"#", u"(#)", u"#^2", u"a+#=b",
};

std::u16string Place(const char16_t* APlace, const Spelling& ASpelling, bool AReference) {
  const std::u16string one = Pair(ASpelling, u"x", AReference);
  const std::u16string nested = Pair(ASpelling, one + u"+1", AReference);
  std::u16string s;
  for (const char16_t* c = APlace; *c; ++c) {
    if (*c == u'@')
      s += one;
    else if (*c == u'#')
      s += nested;
    else
      s += *c;
  }
  return s;
}

TEST(WrittenBarSpacing, EverySpellingIsSpacedAsThePlainBar) {
  for (const Spelling& spelling : kSpellings) {
    for (const char16_t* place : kPlaces) {
      const std::u16string latex = Place(place, spelling, false);
      const std::u16string reference = Place(place, spelling, true);
      SCOPED_TRACE(Utf16ToUtf8(latex) + "  against  " + Utf16ToUtf8(reference));
      const ClassicOperators written = Classic(latex);
      const ClassicOperators plain = Classic(reference);
      ASSERT_GT(plain.bars, 0u);
      EXPECT_EQ(written.bars, plain.bars) << written.text;
      EXPECT_EQ(Show(written.operators), Show(plain.operators)) << written.text << "\n" << plain.text;
    }
  }
}

// Every bar that is no relation sign says its space, on both sides, wherever it stands: also
// a bar between the two sides of a pair ("\middle|") and a bar alone.
TEST(WrittenBarSpacing, EveryBarSaysItsSpace) {
  const char16_t* formulas[] = {
      u"\\left(a\\middle|b\\right)", u"\\left\\{x\\middle\\|y\\right\\}", u"\\lvert x", u"x\\rvert+1", u"a\\vert b",
      u"\\Bigl|a+b", u"P(A\\vert B)", u"\\left.x\\right|_0^1", u"\\lVert x\\rVert_2^2",
  };
  for (const char16_t* latex : formulas) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const ClassicOperators written = Classic(latex);
    size_t bars = 0;
    for (const Operator& op : written.operators) {
      if (op.character != u"|") continue;
      ++bars;
      EXPECT_FALSE(op.lspace.empty()) << written.text;
      EXPECT_FALSE(op.rspace.empty()) << written.text;
    }
    EXPECT_GT(bars, 0u);
  }
  // The divides and parallel signs are relations the dictionary spaces as such.
  for (const char16_t* latex : {u"a\\mid b", u"a\\parallel b"}) {
    const ClassicOperators written = Classic(latex);
    ASSERT_EQ(written.operators.size(), 1u) << written.text;
    EXPECT_TRUE(written.operators[0].lspace.empty()) << written.text;
    EXPECT_TRUE(written.operators[0].rspace.empty()) << written.text;
  }
}

// The separators of a fenced atom (an mfenced element read in with bars for separators) are bars
// between its items: each says the space the layout gives it, which between ordinary items is
// the space of the plain "|" between the same items inside "\left(" and "\right)", wherever the
// fenced atom stands and whichever bar it is. A separator of the relation class keeps the
// dictionary's relation space.
TEST(WrittenBarSpacing, FencedSeparatorsAreSpacedAsThePlainBar) {
  const char16_t* separators[] = {u"|", u"\u2016", u"\u2223", u"\u2225"};
  const std::vector<std::vector<std::u16string>> itemSets = {
      {u"x", u"y"}, {u"x", u"y", u"z"}, {u"a+b", u"c"}, {u"x^2", u"\\alpha"}, {u"2", u"\\mathbf{v}", u"b_i"}};
  for (const char16_t* separator : separators) {
    for (const auto& items : itemSets) {
      // One fenced atom, and the row it stands for; "#" nests one in the first item of another.
      auto fenced = [&](const std::u16string& AFirst) {
        std::u16string s = u"\\fenced[()f" + std::u16string(separator) + u"]";
        for (size_t k = 0; k < items.size(); ++k) s += u"{" + (k == 0 ? AFirst : items[k]) + u"}";
        return s + u" \\endfenced ";
      };
      auto row = [&](const std::u16string& AFirst) {
        std::u16string s = u"\\left(";
        for (size_t k = 0; k < items.size(); ++k) s += (k == 0 ? AFirst : u"|" + items[k]);
        return s + u"\\right)";
      };
      for (const char16_t* place : kPlaces) {
        std::u16string latex, reference;
        for (const char16_t* c = place; *c; ++c) {
          if (*c == u'@') {
            latex += fenced(items[0]);
            reference += row(items[0]);
          } else if (*c == u'#') {
            latex += fenced(u"{" + fenced(items[0]) + u"+1}");
            reference += row(row(items[0]) + u"+1");
          } else {
            latex += *c;
            reference += *c;
          }
        }
        SCOPED_TRACE(Utf16ToUtf8(latex) + "  against  " + Utf16ToUtf8(reference));
        const ClassicOperators written = Classic(latex);
        const ClassicOperators plain = Classic(reference);
        ASSERT_GT(plain.bars, 0u);
        EXPECT_EQ(written.bars, plain.bars) << written.text;
        EXPECT_EQ(Show(written.operators), Show(plain.operators)) << written.text << "\n" << plain.text;
      }
    }
  }
  // Read from MathML: the bars among other separators are spaced, the others are not.
  const ClassicOperators read = Classic(*mathml_test::DocumentOf(
      std::string(mathml_test::kNs) +
      "<mfenced open=\"(\" close=\")\" separators=\"|,&#x2016;\"><mi>x</mi><mi>y</mi><mi>z</mi><mi>w</mi>"
      "</mfenced></math>"));
  EXPECT_EQ(Show(read.operators), "([,] |[0em,0em] ,[,] |[0em,0em] )[,] ") << read.text;
  // Beside items of other classes, and for separators of other classes, the space is the
  // layout's: none before a function (the separators are the fence's own delimiters), a thin
  // space after punctuation and around an operator.
  EXPECT_EQ(Show(Classic(u"\\fenced[()f|]{x}{\\sin x} \\endfenced").operators),
            "([,] |[0em,0em] \u2061[,0.1667em] )[,] ");
  EXPECT_EQ(Show(Classic(u"\\fenced[()n|]{x}{y} \\endfenced").operators), "([,] |[0em,0.1667em] )[,] ");
  EXPECT_EQ(Show(Classic(u"\\fenced[()p|]{x}{y} \\endfenced").operators), "([,] |[0.1667em,0.1667em] )[,] ");
  // A relation keeps the dictionary's space.
  for (const char16_t* latex : {u"\\fenced[()r|]{x}{y} \\endfenced", u"\\fenced[()r\u2223]{x}{y} \\endfenced"}) {
    const ClassicOperators written = Classic(latex);
    EXPECT_EQ(Show(written.operators), "([,] |[,] )[,] ") << written.text;
  }
}

}  // namespace
}  // namespace formulant
