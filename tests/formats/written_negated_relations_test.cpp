// A relation negated by a slash laid over it ("\not=", "\rlap{/}<", "\mathrlap{\xsol}\in") is
// written to MathML (both flavours) and OMML as one relation character: the one Unicode
// composes from the relation and U+0338 where there is one, else the relation followed by
// U+0338; one operator element, one OMML run with the text around it. Office suites draw the
// mark across a character only in text: a character followed by U+0338 is a text element with
// the operator's attributes in the office flavour, a run of ordinary text in OMML. The MathML
// reader reads every spelling back as the negated relation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "latex_atom_dump.h"
#include "latex_document.h"
#include "mathml_test_util.h"
#include "read_back_util.h"

namespace formulant {
namespace {

std::string Classic(const TMathDocument& ADoc) { return Utf16ToUtf8(ADoc.AsMathML(false, false, true)); }
std::string Office(const TMathDocument& ADoc) { return Utf16ToUtf8(ADoc.AsMathML(false, true, true)); }
std::string OMML(const TMathDocument& ADoc) { return Utf16ToUtf8(ADoc.AsOMML(false, true, u"Cambria Math", 24)); }

std::unique_ptr<TMathDocument> Read(const char16_t* ALatex) { return test::DocumentOfLatex(ALatex); }

// AText with every element "<mo ...>AFrom</mo>" made "<AElement ...>ATo</AElement>", its
// attributes kept.
std::string Respelt(std::string AText, const std::string& AFrom, const std::string& ATo, const std::string& AElement) {
  const std::string body = ">" + AFrom + "</mo>";
  for (size_t at = 0; (at = AText.find(body, at)) != std::string::npos;) {
    const size_t open = AText.rfind("<mo", at);
    const std::string element = "<" + AElement + AText.substr(open + 3, at - open - 3) + ">" + ATo + "</" + AElement + ">";
    AText.replace(open, at + body.size() - open, element);
    at = open + element.size();
  }
  return AText;
}

// AText without the mark our writer puts on an operator written as the character Unicode
// composes with the slash (read back as the slash laid over the plain operator, not as the
// negated character of the font); AMarks counts the marks taken off.
std::string Unmarked(std::string AText, size_t& AMarks) {
  const std::string mark = " fml-not=\"";
  AMarks = 0;
  for (size_t at = 0; (at = AText.find(mark, at)) != std::string::npos; ++AMarks)
    AText.erase(at, AText.find('"', at + mark.size()) + 1 - at);
  return AText;
}

// The OMML run (from "<m:r>" to "</m:r>") that holds AText; empty when none does.
std::string RunOf(const std::string& AOMML, const std::string& AText) {
  const size_t at = AOMML.find(AText);
  if (at == std::string::npos) return {};
  const size_t open = AOMML.rfind("<m:r>", at), close = AOMML.find("</m:r>", at);
  if (open == std::string::npos || close == std::string::npos) return {};
  return AOMML.substr(open, close + 6 - open);
}

struct Negation {
  const char16_t* latex;
  const char* relation;  // the written character(s) of the negated relation, escaped
  const char* omml;      // the text of the OMML run that holds the relation
  bool marked = false;   // the relation is written with U+0338 after it: text for office suites
};

// Each formula once negated by "\not", once by another slash overlay.
const Negation kNegations[] = {
    {u"a\\not=b", "&#x2260;", "<m:t>a&#x2260;b</m:t>"},
    {u"x\\not\\in A", "&#x2209;", "<m:t>x&#x2209;A</m:t>"},
    {u"p\\not<q", "&#x226E;", "<m:t>p&#x226E;q</m:t>"},
    {u"a\\not\\equiv b", "&#x2262;", "<m:t>a&#x2262;b</m:t>"},
    {u"A\\not\\subset B", "&#x2284;", "<m:t>A&#x2284;B</m:t>"},
    {u"a\\rlap{/}=b", "&#x2260;", "<m:t>a&#x2260;b</m:t>"},
    {u"a\\mathrlap{\\xsol}\\le b", "&#x2270;", "<m:t>a&#x2270;b</m:t>"},
    {u"a\\rlap{\\xsol}\\in b", "&#x2209;", "<m:t>a&#x2209;b</m:t>"},
    // No character of its own: the relation and the overlay mark.
    {u"a\\not\\doteq b", "&#x2250;&#x338;", "<m:t>&#x2250;&#x338;</m:t>", true},
    // Negated twice: the negated character, negated once more.
    {u"a\\not\\not=b", "&#x2260;&#x338;", "<m:t>&#x2260;&#x338;</m:t>", true},
};

TEST(WrittenNegatedRelations, AreOneRelationCharacter) {
  for (const Negation& c : kNegations) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const auto doc = Read(c.latex);
    for (const bool office : {false, true}) {
      const std::string text = office ? Office(*doc) : Classic(*doc);
      // One operator of the relation class holds the negated character (in a text element,
      // with the operator's attributes, where office suites are to draw the mark); no overlay
      // is left.
      const std::string element = office && c.marked ? "mtext" : "mo";
      const size_t at = text.find(">" + std::string(c.relation) + "</" + element + ">");
      ASSERT_NE(at, std::string::npos) << text;
      const size_t open = text.rfind("<" + element, at);
      EXPECT_NE(text.substr(open, at - open).find("fml-texclass=\"rel\""), std::string::npos) << text;
      EXPECT_EQ(text.find("mpadded"), std::string::npos) << text;
      EXPECT_EQ(text.find("&#x29F8;"), std::string::npos) << text;
    }
    const std::string omml = OMML(*doc);
    EXPECT_EQ(omml.find("m:phant"), std::string::npos) << omml;
    EXPECT_EQ(omml.find("m:nary"), std::string::npos) << omml;
    EXPECT_NE(omml.find(c.relation), std::string::npos) << omml;
    EXPECT_NE(omml.find(c.omml), std::string::npos) << omml;
    // A character and its mark are a run of ordinary text.
    EXPECT_EQ(RunOf(omml, c.omml).find("<m:nor />") != std::string::npos, c.marked) << omml;
  }
}

// The negated relation is spaced as the relation: the classic row around "a\not=b" is the row
// around "a=b" with the character changed.
TEST(WrittenNegatedRelations, AreSpacedAsTheRelation) {
  struct Pair {
    const char16_t* negated;
    const char16_t* plain;
    const char* from;  // the plain relation's character, as written
    const char* to;    // the negated one
  };
  const Pair cases[] = {
      {u"a\\not=b", u"a=b", ">=</mo>", ">&#x2260;</mo>"},
      {u"a+\\not=b", u"a+=b", ">=</mo>", ">&#x2260;</mo>"},
      {u"x\\not\\equiv y-1", u"x\\equiv y-1", ">&#x2261;</mo>", ">&#x2262;</mo>"},
      {u"\\frac{a}{b}\\rlap{/}< c", u"\\frac{a}{b}< c", ">&lt;</mo>", ">&#x226E;</mo>"},
      {u"c_{\\not\\in}+d", u"c_{\\in}+d", ">&#x2208;</mo>", ">&#x2209;</mo>"},
      {u"a\\not\\doteq b", u"a\\doteq b", ">&#x2250;</mo>", ">&#x2250;&#x338;</mo>"},
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.negated));
    for (const bool office : {false, true}) {
      const auto written = [&](const char16_t* ALatex) {
        const auto doc = Read(ALatex);
        return office ? Office(*doc) : Classic(*doc);
      };
      std::string expected = written(c.plain);
      // Every occurrence of the plain relation is the negated one; the office flavour writes
      // one with U+0338 as text, with the operator's attributes.
      const std::string to = c.to;
      if (office && to.find("&#x338;") != std::string::npos) {
        expected = Respelt(expected, std::string(c.from).substr(1, std::string(c.from).size() - 6),
                           to.substr(1, to.size() - 6), "mtext");
      } else {
        // An operator the office flavour writes as text (one alone in a script) is negated there.
        for (const bool text : {false, true}) {
          std::string from = c.from, into = to;
          if (text) {
            from.replace(from.size() - 5, 5, "</mtext>");
            into.replace(into.size() - 5, 5, "</mtext>");
          }
          for (size_t at = 0; (at = expected.find(from, at)) != std::string::npos; at += into.size())
            expected.replace(at, from.size(), into);
        }
      }
      size_t marks = 0;
      EXPECT_EQ(Unmarked(written(c.negated), marks), expected);
      EXPECT_EQ(marks > 0, std::string(c.to).find("&#x338;") == std::string::npos) << written(c.negated);
    }
  }
}

// What is not a slash laid over one character stays as it was written: an overlay of
// something else, an overlay to the left, an overlay with a look of its own, an overlay before
// a group; in MathML also one before a scripted letter, which OMML writes as the letter and its
// mark under its scripts.
TEST(WrittenNegatedRelations, OtherOverlaysStayOverlays) {
  const char16_t* formulas[] = {u"a\\rlap{x}=b", u"a\\mathllap{/}=b", u"a\\rlap{\\color{red}/}=b",
                                u"a\\not\\mathrel{x}b", u"\\not{ab}", u"\\not a^2"};
  for (const char16_t* latex : formulas) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const auto doc = Read(latex);
    EXPECT_NE(Classic(*doc).find("<mpadded"), std::string::npos) << Classic(*doc);
    if (std::u16string_view(latex) == u"\\not a^2")
      EXPECT_NE(OMML(*doc).find("a&#x338;</m:t>"), std::string::npos) << OMML(*doc);
    else
      EXPECT_NE(OMML(*doc).find("<m:phant>"), std::string::npos) << OMML(*doc);
  }
}

// Both spellings read back as the negated relation: the composed character as that relation,
// a relation with U+0338 after it as the relation with "\not" laid over it; written again,
// each is what was read.
TEST(WrittenNegatedRelations, ReadBackAsTheNegatedRelation) {
  struct Spelling {
    const char* mathml;
    const char16_t* latex;  // the formula of the same atoms
  };
  const Spelling cases[] = {
      {"<mo>&#x2260;</mo>", u"\\ne"},
      {"<mo>=&#x338;</mo>", u"\\ne"},
      {"<mo>&#x2208;&#x338;</mo>", u"\\notin"},
      {"<mo>&#x2250;&#x338;</mo>", u"\\not\\doteq"},
      {"<mi>a</mi><mo>&lt;&#x338;</mo><mi>b</mi>", u"a\\nless b"},
      {"<mo>=&#x338;&#x338;</mo>", u"\\not\\ne"},
      {"<mo>&#x2250;&#x338;&#x338;</mo>", u"\\not\\not\\doteq"},
      // Text of one character and its marks, as the office flavour writes what office suites
      // are to draw slashed: the character's own element, slashed.
      {"<mtext fml-texclass=\"rel\">&#x2250;&#x338;</mtext>", u"\\not\\doteq"},
      {"<mi>a</mi><mtext>+&#x338;</mtext><mi>b</mi>", u"a\\not+b"},
      {"<mtext>&#x2200;&#x338;</mtext><mi>x</mi>", u"\\not\\forall x"},
      {"<mtext>7&#x338;</mtext>", u"\\not7"},
      {"<mtext>&#x2205;&#x338;</mtext>", u"\\not\\emptyset"},
      {"<mi mathvariant=\"italic\">a&#x338;</mi>", u"\\not a"},
      {"<mi mathvariant=\"italic\">&#x3B1;&#x338;&#x338;</mi>", u"\\not\\not\\alpha"},
      // Text of anything else stays text.
      {"<mtext>a&#x338;b</mtext>", u"\\text{a\u0338b}"},
      {"<mtext>&#x338;</mtext>", u"\\text{\u0338}"},
  };
  for (const Spelling& c : cases) {
    SCOPED_TRACE(c.mathml);
    const auto read = mathml_test::Math(c.mathml);
    EXPECT_EQ(test::DumpAtom(read.get()), test::DumpAtom(&Read(c.latex)->List()));
  }
  for (const Negation& c : kNegations) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const auto doc = Read(c.latex);
    for (const bool office : {false, true}) {
      const std::string first = office ? Office(*doc) : Classic(*doc);
      const auto again = mathml_test::DocumentOf(first);
      EXPECT_EQ(office ? Office(*again) : Classic(*again), first);
    }
  }
}

// A slash laid over any operator whose character Unicode composes with U+0338 gives that
// character, whatever the operator's class ("\not\exists" is U+2204), at the top level and in
// scripts and fractions; an operator that has no such character is that character followed by
// U+0338, in the office flavour as a text element with the operator's attributes and in OMML
// as a run of ordinary text, which office suites draw the mark across. The written character
// spaces as the plain one and reads back to itself.
TEST(WrittenNegatedRelations, SymbolsUnicodeNegatesAreOneCharacter) {
  struct Case {
    const char16_t* negated;
    const char16_t* plain;  // the formula without the slash
    const char* from;       // the plain character, as written
    const char* to;         // the negated one; nullptr: the overlay stays
    // With U+0338: the formula with the negated character as ordinary text, which OMML writes
    // as the negated one.
    const char16_t* asText = nullptr;
  };
  const Case cases[] = {
      {u"\\not\\exists x", u"\\exists x", "&#x2203;", "&#x2204;"},
      {u"\\forall y\\not\\exists x", u"\\forall y\\exists x", "&#x2203;", "&#x2204;"},
      {u"a_{\\not\\exists}+b", u"a_{\\exists}+b", "&#x2203;", "&#x2204;"},
      {u"\\frac{\\not\\exists y}{2}", u"\\frac{\\exists y}{2}", "&#x2203;", "&#x2204;"},
      {u"\\not\\exists", u"\\exists", "&#x2203;", "&#x2204;"},
      // Relations, as before.
      {u"p\\not\\to q", u"p\\to q", "&#x2192;", "&#x219B;"},
      {u"a\\not\\sim b", u"a\\sim b", "&#x223C;", "&#x2241;"},
      {u"A\\not\\subseteq B", u"A\\subseteq B", "&#x2286;", "&#x2288;"},
      // No composed character, no relation: the character and U+0338.
      {u"\\not\\forall x", u"\\forall x", "&#x2200;", "&#x2200;&#x338;", u"\\text{\u2200\u0338}x"},
      {u"a\\not+b", u"a+b", "+", "+&#x338;", u"a\\text{+\u0338}b"},
      {u"\\not\\nexists x", u"\\nexists x", "&#x2204;", "&#x2204;&#x338;", u"\\text{\u2204\u0338}x"},
      {u"\\frac{\\not\\forall y}{2}", u"\\frac{\\forall y}{2}", "&#x2200;", "&#x2200;&#x338;",
       u"\\frac{\\text{\u2200\u0338}y}{2}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.negated));
    const auto doc = Read(c.negated);
    const auto plain = Read(c.plain);
    const std::string omml = OMML(*doc);
    if (c.to == nullptr) {
      EXPECT_NE(Classic(*doc).find("<mpadded"), std::string::npos) << Classic(*doc);
      EXPECT_NE(omml.find("<m:phant>"), std::string::npos) << omml;
      continue;
    }
    // The plain formula's text with the character changed: one operator, spaced as the plain
    // one, no overlay.
    for (const bool office : {false, true}) {
      const std::string expected = Respelt(office ? Office(*plain) : Classic(*plain), c.from, c.to,
                                           office && c.asText != nullptr ? "mtext" : "mo");
      size_t marks = 0;
      EXPECT_EQ(Unmarked(office ? Office(*doc) : Classic(*doc), marks), expected);
      EXPECT_EQ(marks > 0, std::string(c.to).find("&#x338;") == std::string::npos);
    }
    std::string expected = OMML(*plain);
    for (size_t at = 0; (at = expected.find(c.from, at)) != std::string::npos; at += std::string(c.to).size())
      expected.replace(at, std::string(c.from).size(), c.to);
    if (c.asText != nullptr) expected = OMML(*Read(c.asText));
    EXPECT_EQ(omml, expected);
    EXPECT_EQ(omml.find("m:phant"), std::string::npos) << omml;
    // Read back and written again, each flavour is what was read.
    for (const bool office : {false, true}) {
      const std::string first = office ? Office(*doc) : Classic(*doc);
      const auto again = mathml_test::DocumentOf(first);
      EXPECT_EQ(office ? Office(*again) : Classic(*again), first);
    }
  }
  // The composed character reads back as the symbol of that character.
  const auto read = mathml_test::Math("<mo>&#x2204;</mo><mi>x</mi>");
  EXPECT_EQ(test::DumpAtom(read.get()), test::DumpAtom(&Read(u"\\nexists x")->List()));
}

// A slash laid over a letter, a digit or an ordinary symbol, which Unicode composes with
// nothing, is the character followed by U+0338 in its own element or run, wherever it stands:
// clients draw the mark across the character (an overlay written as a zero-width phantom of a
// large solidus they drop, or set at the character's left edge). The classic flavour writes a
// letter drawn italic as its italic character, since MathML slants only a lone character; the
// office flavour says it is italic. Office suites draw the mark across a digit or a symbol only
// in text: the office flavour writes those as a text element, OMML as a run of ordinary text;
// a letter keeps its math run. The rest of the formula is written as without the slash, and
// each flavour reads back to the formula it was written from.
TEST(WrittenNegatedRelations, CharactersWithoutANegatedFormTakeTheMark) {
  struct Character {
    const char16_t* latex;
    const char* classic;  // the element written in the classic flavour, and with the mark
    const char* classicNegated;
    const char* office;  // the same in the office flavour
    const char* officeNegated;
    const char* run;  // the character in an OMML run, and with the mark
    const char* runNegated;
    bool textRun = false;  // the character and its mark are a run of their own, of ordinary text
  };
  const Character characters[] = {
      {u"a", "<mi>a</mi>", "<mi>&#x1D44E;&#x338;</mi>", "<mi>a</mi>", "<mi mathvariant=\"italic\">a&#x338;</mi>", "a",
       "a&#x338;"},
      {u"B", "<mi>B</mi>", "<mi>&#x1D435;&#x338;</mi>", "<mi>B</mi>", "<mi mathvariant=\"italic\">B&#x338;</mi>", "B",
       "B&#x338;"},
      {u"\\alpha ", "<mi>&#x3B1;</mi>", "<mi>&#x1D6FC;&#x338;</mi>", "<mi>&#x3B1;</mi>",
       "<mi mathvariant=\"italic\">&#x3B1;&#x338;</mi>", "&#x3B1;", "&#x3B1;&#x338;"},
      {u"\\Gamma ", "<mi mathvariant=\"normal\">&#x393;</mi>", "<mi mathvariant=\"normal\">&#x393;&#x338;</mi>",
       "<mi mathvariant=\"normal\">&#x393;</mi>", "<mi mathvariant=\"normal\">&#x393;&#x338;</mi>", "&#x393;",
       "&#x393;&#x338;"},
      {u"7", "<mn>7</mn>", "<mn>7&#x338;</mn>", "<mn>7</mn>", "<mtext>7&#x338;</mtext>", "7", "7&#x338;", true},
      {u"\\mathbf{v}", "<mi>&#x1D42F;</mi>", "<mi>&#x1D42F;&#x338;</mi>", "<mi mathvariant=\"bold\">&#x1D42F;</mi>",
       "<mi mathvariant=\"bold\">&#x1D42F;&#x338;</mi>", "&#x1D42F;", "&#x1D42F;&#x338;"},
      {u"\\emptyset ", "<mi>&#x2205;</mi>", "<mi>&#x2205;&#x338;</mi>", "<mi>&#x2205;</mi>",
       "<mtext>&#x2205;&#x338;</mtext>", "&#x2205;", "&#x2205;&#x338;", true},
  };
  // "@" is the character.
  const char16_t* places[] = {u"@",          u"x@y",   u"@+1",        u"u=@",               u"f(@)",
                              u"\\frac{@}{2}", u"e^{@}", u"\\sqrt{@}", u"\\left(@\\right)", u"\\{@,b\\}"};
  auto replaceAll = [](std::string AText, const std::string& AFrom, const std::string& ATo) {
    for (size_t at = 0; (at = AText.find(AFrom, at)) != std::string::npos; at += ATo.size())
      AText.replace(at, AFrom.size(), ATo);
    return AText;
  };
  for (const Character& c : characters) {
    for (const char16_t* place : places) {
      std::u16string plainLatex, negatedLatex;
      for (const char16_t* p = place; *p; ++p) {
        plainLatex += *p == u'@' ? std::u16string(c.latex) : std::u16string(1, *p);
        negatedLatex += *p == u'@' ? u"\\not " + std::u16string(c.latex) : std::u16string(1, *p);
      }
      SCOPED_TRACE(Utf16ToUtf8(negatedLatex));
      const auto plain = test::DocumentOfLatex(plainLatex);
      const auto doc = test::DocumentOfLatex(negatedLatex);
      const std::string classic = Classic(*doc), office = Office(*doc), omml = OMML(*doc);
      EXPECT_EQ(classic, replaceAll(Classic(*plain), c.classic, c.classicNegated));
      EXPECT_EQ(office, replaceAll(Office(*plain), c.office, c.officeNegated));
      EXPECT_NE(classic.find(c.classicNegated), std::string::npos) << classic;
      EXPECT_EQ(classic.find("<mpadded"), std::string::npos) << classic;
      EXPECT_NE(omml.find(c.runNegated), std::string::npos) << omml;
      EXPECT_EQ(omml.find("m:phant"), std::string::npos) << omml;
      const std::string run = RunOf(omml, c.runNegated);
      EXPECT_EQ(run.find("<m:nor />") != std::string::npos, c.textRun) << omml;
      if (c.textRun) {
        EXPECT_NE(run.find(std::string("<m:t>") + c.runNegated + "</m:t>"), std::string::npos) << omml;
      }
      // Read back, the classic flavour gives the formula it was written from; the office one
      // what it gives without the slash (brackets come back as fenced elements), slashed.
      const auto again = mathml_test::DocumentOf(classic);
      EXPECT_EQ(Utf16ToUtf8(again->AsLatex(TLatexCompartibleMode::lcmNative, false)),
                Utf16ToUtf8(doc->AsLatex(TLatexCompartibleMode::lcmNative, false)))
          << classic;
      EXPECT_EQ(Classic(*again), classic);
      const auto officeAgain = mathml_test::DocumentOf(office);
      const auto plainAgain = mathml_test::DocumentOf(Office(*plain));
      EXPECT_EQ(Classic(*officeAgain), replaceAll(Classic(*plainAgain), c.classic, c.classicNegated)) << office;
    }
  }
}

// A slash in a group of its own ("{\\not}=") negates nothing: the group is an ordinary atom
// beside what follows it. Every writer keeps the two apart, read back drawn the same.
TEST(WrittenNegatedRelations, AGroupedSlashStandsApart) {
  const char16_t* slashes[] = {u"{\\not}", u"{\\rlap{/}}", u"{\\mathrlap{\\xsol}}", u"{\\mathrlap{\\fracslash}}"};
  const char16_t* shapes[] = {u"#=", u"a#\\in b", u"#\\psur", u"#\\upharpoonright x", u"#a", u"x+#7", u"\\frac{#\\le}{b}"};
  std::vector<std::u16string> formulas;
  for (const char16_t* slash : slashes)
    for (const char16_t* shape : shapes) formulas.push_back(test::Replaced(shape, slash));
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
}

}  // namespace
}  // namespace formulant
