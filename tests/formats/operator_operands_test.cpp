// Operators written with the operand that follows them, in OMML and in the office flavour of
// MathML: a name that its group makes no operator is a plain run, an operator made of several
// gives its operand to the last of them, a named function under an accent is named by the
// whole accent, spaces before an operand go inside it, and the relation opening the right
// cell of a pair of "\eqalign" follows an empty group. What the office flavour writes reads
// back to the atoms it was written from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "latex_atom_dump.h"
#include "latex_document.h"
#include "mathml_test_util.h"
#include "foundations/tables/math_tables.h"

namespace formulant {
namespace {

std::string OMML(const std::u16string& latex) {
  return Utf16ToUtf8(test::DocumentOfLatex(latex)->AsOMML(false, true, u"Cambria Math", 24));
}

std::string MathML(const std::u16string& latex, bool office) {
  return Utf16ToUtf8(test::DocumentOfLatex(latex)->AsMathML(false, office, true));
}

// The structure of an OMML text: its elements without the run, control and argument
// properties and without namespace declarations.
std::string Structure(std::string omml) {
  struct Cut {
    const char* open;
    const char* close;
  };
  for (const Cut cut : {Cut{"<w:rPr>", "</w:rPr>"}, Cut{"<m:rPr>", "</m:rPr>"}, Cut{"<m:rPr/>", ""},
                        Cut{"<m:ctrlPr>", "</m:ctrlPr>"}, Cut{"<m:argPr>", "</m:argPr>"}, Cut{" xmlns:", "\""}}) {
    for (size_t at = omml.find(cut.open); at != std::string::npos; at = omml.find(cut.open, at)) {
      const size_t from = at + std::string(cut.open).size();
      const size_t end = *cut.close ? omml.find(cut.close, cut.close[0] == '"' ? omml.find('"', from) + 1 : from)
                                    : from;
      omml.erase(at, end + std::string(cut.close).size() - at);
    }
  }
  return omml;
}

size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
  return n;
}

struct Piece {
  const char16_t* latex;
  const char* piece;
  size_t count;  // how often the piece is in the structure
};

void ExpectOMML(std::initializer_list<Piece> cases) {
  for (const Piece& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string text = Structure(OMML(c.latex));
    EXPECT_EQ(Count(text, c.piece), c.count) << c.piece << "\n" << text;
  }
}

// An operand with nothing in it, as it is written: the run office suites keep and draw as nothing.
constexpr char kEmptyOperand[] = "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>";

TEST(OperatorOperands, ANameItsGroupMakesNoOperatorIsARun) {
  ExpectOMML({
      {u"\\gcd(b,a\\bmod b)", kEmptyOperand, 0},
      {u"\\gcd(b,a\\bmod b)", "<m:func>", 1},
      {u"\\gcd(b,a\\bmod b)", "<m:r><m:t xml:space=\"preserve\">mod</m:t></m:r>", 1},
      {u"a\\mathord{\\operatorname{mod}}b", "<m:func>", 0},
      {u"a\\mathbin{\\operatorname{mod}}b", "<m:func>", 0},
      // Alone in its row too.
      {u"\\mathord{\\operatorname{mod}}", "<m:func>", 0},
  });
}

TEST(OperatorOperands, TheLastOperatorOfSeveralTakesTheOperand) {
  ExpectOMML({
      {u"\\idotsint_V f\\,dV", kEmptyOperand, 0},
      {u"\\idotsint_V f\\,dV", "<m:nary>", 2},
      // The group's limit goes to the last integral, which takes f.
      {u"\\idotsint_V f\\,dV", "<m:sub><m:r><m:t>V</m:t></m:r></m:sub><m:sup/><m:e><m:r><m:t>f</m:t></m:r></m:e></m:nary>",
       1},
      {u"\\idotsint f", "<m:e><m:r><m:t>f</m:t></m:r></m:e></m:nary>", 1},
      // Each operator takes what follows it, the first the second with its operand.
      {u"\\mathop{\\int\\!\\!\\int}_D g", kEmptyOperand, 0},
      {u"\\mathop{\\int\\!\\!\\int}_D g", "<m:e><m:nary>", 1},
      // After another operator, as that one's operand.
      {u"\\sum_i\\idotsint_V f", kEmptyOperand, 0},
      {u"\\sum_i\\idotsint_V f", "<m:nary>", 3},
      // Ending its row, the last operator keeps its empty operand.
      {u"a+\\idotsint_V", kEmptyOperand, 1},
  });
}

// The last structure of a big operator in a text: an n-ary structure, or the function structure
// an operator office suites take as no n-ary one is written as; npos when there is none.
struct TOperatorStructure {
  size_t At = std::string::npos;
  std::string Close;  // its end tag
};

TOperatorStructure LastOperatorStructure(const std::string& AText) {
  const size_t nary = AText.rfind("<m:nary>");
  const size_t func = AText.rfind("<m:func>");
  if (nary != std::string::npos && (func == std::string::npos || nary > func)) return {nary, "</m:nary>"};
  if (func != std::string::npos) return {func, "</m:func>"};
  return {};
}

// Every big operator, spelled plainly or as a group of class Op of it alone, with limits in
// any spelling or none, on the group or inside it, and wherever it stands in its row, takes
// the operand that follows it: the operand is inside its n-ary structure (or the function
// structure of an operator office suites take as no n-ary one), which has no empty argument.
TEST(OperatorOperands, ABigOperatorInAGroupOfItsOwnTakesTheOperand) {
  const std::u16string operators[] = {u"\\sum",      u"\\prod",      u"\\coprod",   u"\\int",
                                      u"\\iint",     u"\\iiint",     u"\\oint",     u"\\bigcup",
                                      u"\\bigcap",   u"\\bigoplus",  u"\\bigotimes", u"\\bigvee",
                                      u"\\bigwedge", u"\\biguplus",  u"\\bigsqcup"};
  const std::u16string limits[] = {u"", u"_a", u"_a^b", u"\\limits_a^b", u"\\nolimits_a^b", u"^{b}"};
  const std::u16string before[] = {u"", u"c+", u"\\underset{n}{\\underset{b}{x}}+", u"\\sum_k "};
  const std::u16string operands[] = {u" f", u"\\,f", u" f_i", u" {f}"};
  for (const std::u16string& op : operators)
    for (const std::u16string& limit : limits)
      // Plain, in a group with the limits on the group, and with the limits inside the group.
      for (const std::u16string& spelled :
           {op + limit, u"\\mathop{" + op + u"}" + limit, u"\\mathop{" + op + limit + u"}"})
        for (const std::u16string& lead : before)
          for (const std::u16string& operand : operands) {
            const std::u16string latex = lead + spelled + operand;
            SCOPED_TRACE(Utf16ToUtf8(latex));
            const std::string text = Structure(OMML(latex));
            EXPECT_EQ(Count(text, kEmptyOperand), 0u) << text;
            // The operand stands inside the last operator structure.
            const size_t at = text.find("<m:t>f</m:t>");
            const TOperatorStructure last = LastOperatorStructure(text);
            ASSERT_NE(at, std::string::npos) << text;
            ASSERT_NE(last.At, std::string::npos) << text;
            EXPECT_LT(last.At, at) << text;
            EXPECT_LT(at, text.find(last.Close, last.At)) << text;
          }
}

// Scripts before an operator, on one side only or on both, whatever stands after it: no part
// of the pre-script structure is empty (office suites read an empty part as a missing
// operand), and the operand stays inside the operator's n-ary structure.
TEST(OperatorOperands, NoPartOfThePreScriptsOfAnOperatorIsEmpty) {
  const std::u16string operators[] = {u"\\sum", u"\\prod", u"\\int", u"\\bigcup"};
  const std::u16string pre[] = {u"_a", u"^a", u"_a^c"};
  const std::u16string post[] = {u"", u"^b", u"'", u"_d^b"};
  const std::u16string limits[] = {u"", u"_{i}", u"\\limits_{i}^{n}", u"\\nolimits_{i}"};
  for (const std::u16string& op : operators)
    for (const std::u16string& before : pre)
      for (const std::u16string& after : post)
        for (const std::u16string& limit : limits)
          for (const char16_t* tail : {u"", u"+y"}) {
            const std::u16string latex = u"\\sideset{" + before + u"}{" + after + u"}" + op + limit + u" f" + tail;
            SCOPED_TRACE(Utf16ToUtf8(latex));
            const std::string text = Structure(OMML(latex));
            const size_t at = text.find("<m:sPre>");
            ASSERT_NE(at, std::string::npos) << text;
            // The two script parts, up to the argument.
            const std::string parts = text.substr(at, text.find("<m:e>", at) - at);
            EXPECT_EQ(Count(parts, "/>"), 0u) << text;
            // The operator's operand is more than the filler of an empty argument (the script
            // after the operator may stand on such a filler inside it).
            const TOperatorStructure last = LastOperatorStructure(text);
            EXPECT_EQ(Count(text, std::string(kEmptyOperand) + last.Close), 0u) << text;
            ASSERT_NE(last.At, std::string::npos) << text;
            EXPECT_LT(last.At, text.find("<m:t>f</m:t>")) << text;
          }
}

TEST(OperatorOperands, AFunctionUnderAnAccentIsNamedByTheWholeAccent) {
  // A mark under the name is its limit: the plain arrow under "lim", never an accent (which
  // every reader draws above).
  constexpr char kInjLim[] =
      "<m:fName><m:limLow><m:limLowPr></m:limLowPr><m:e><m:r><m:t xml:space=\"preserve\">lim</m:t></m:r></m:e><m:lim><m:r>"
      "<m:t>&#x2192;</m:t>"
      "</m:r></m:lim></m:limLow></m:fName>";
  constexpr char kProjLim[] =
      "<m:limLow><m:limLowPr></m:limLowPr><m:e><m:r><m:t xml:space=\"preserve\">lim</m:t></m:r></m:e><m:lim><m:r><m:t>&#x2190;</m:t>"
      "</m:r></m:lim></m:limLow>";
  ExpectOMML({
      {u"\\varinjlim A_i", kEmptyOperand, 0},
      {u"\\varinjlim A_i", "<m:func>", 1},
      {u"\\varinjlim A_i", "<m:acc>", 0},
      {u"\\varinjlim A_i", std::string(kInjLim).append("<m:e><m:sSub>").c_str(), 1},
      {u"\\varprojlim A_n", "<m:func>", 1},
      {u"\\varprojlim A_n", std::string("<m:fName>").append(kProjLim).append("</m:fName><m:e><m:sSub>").c_str(), 1},
      {u"\\varprojlim_n A_n", kEmptyOperand, 0},
      {u"\\varprojlim_n A_n", "<m:func>", 1},
      // Its limit goes under the arrow.
      {u"\\varprojlim_n A_n", std::string("<m:fName><m:limLow><m:e>").append(kProjLim).c_str(), 1},
      {u"\\varprojlim_n A_n", "</m:limLow></m:e><m:lim><m:r><m:t>n</m:t></m:r></m:lim></m:limLow></m:fName>", 1},
      {u"\\varprojlim_n A_n", "<m:acc>", 0},
      // Ending its row: still one function structure named by the name and its limits.
      {u"\\varprojlim_n", "<m:func>", 1},
      {u"\\varprojlim_n", std::string("<m:fName><m:limLow><m:e>").append(kProjLim).c_str(), 1},
      {u"\\varprojlim_n", "<m:t>n</m:t>", 1},
      {u"\\varinjlim", kInjLim, 1},
      {u"x+\\varinjlim\\frac{1}{n}", kInjLim, 1},
      {u"\\widehat{\\lim} x_n", "<m:fName><m:acc>", 1},
      {u"\\widehat{\\lim} x_n", kEmptyOperand, 0},
      // A chain of functions.
      {u"\\log\\varinjlim A", kEmptyOperand, 0},
      {u"\\log\\varinjlim A", "</m:func></m:e></m:func>", 1},
  });
}

// The rule: a named function under a decoration (any accent, an arrow, a bar above or below)
// is named by the whole decoration, with the limits of the decoration or of the name inside
// it; the operand that follows is the function's argument. No function has an empty argument
// where an operand follows.
TEST(OperatorOperands, AFunctionUnderAnyDecorationTakesTheOperand) {
  std::vector<std::u16string> decorations = {u"\\overline", u"\\underline"};
  for (int i = 0; i < kMathAccentCount; ++i) decorations.push_back(u"\\" + std::u16string(MathAccents[i].Entity));
  const char16_t* const names[] = {u"\\lim", u"\\sin", u"\\operatorname{Re}"};
  const char16_t* const limits[] = {u"", u"_n", u"^k", u"_n^k"};
  size_t checked = 0;
  for (const std::u16string& decoration : decorations) {
    for (const char16_t* name : names) {
      for (const char16_t* limit : limits) {
        // The limits on the decoration, and (when there are any) on the name inside it.
        std::vector<std::u16string> formulas{decoration + u"{" + name + u"}" + limit + u" x_m"};
        if (*limit) formulas.push_back(decoration + u"{" + name + limit + u"} x_m");
        for (const std::u16string& latex : formulas) {
          SCOPED_TRACE(Utf16ToUtf8(latex));
          const std::string text = Structure(OMML(latex));
          ASSERT_EQ(Count(text, "<m:func>"), 1u) << text;
          EXPECT_EQ(Count(text, "</m:fName><m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>"), 0u) << text;
          // The decoration and every limit are in the name; the operand alone in the argument.
          const size_t nameStart = text.find("<m:fName>");
          const size_t nameEnd = text.find("</m:fName>");
          EXPECT_EQ(text.compare(0, text.find("<m:func>"), "<m:oMath>"), 0) << text;
          const std::string fName = text.substr(nameStart, nameEnd - nameStart);
          const std::string rest = text.substr(nameEnd);
          for (const char* part : {"n", "k"}) {
            const std::string run = std::string("<m:t>") + part + "</m:t>";
            EXPECT_EQ(Count(fName, run), Count(Utf16ToUtf8(limit), part)) << part << "\n" << text;
            EXPECT_EQ(Count(rest, run), 0u) << part << "\n" << text;
          }
          EXPECT_EQ(Count(rest, "<m:t>x</m:t>"), 1u) << text;
          EXPECT_EQ(Count(rest, "<m:t>m</m:t>"), 1u) << text;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 0u);
}

// The variants of lim read as lim under a bar or an arrow, and a function under a bar: each is
// one function structure whose name holds the bar or arrow and the limits, the operand its
// argument. Under a bar or an accent the name is normal text (an office suite takes a bare
// "lim" there for its operator keyword and misses its operand); an arrow under it is its
// limit, and the name stays a name.
TEST(OperatorOperands, VariantLimitsAndBarredFunctionsTakeTheOperand) {
  struct Case {
    const char16_t* latex;
    const char* mark;   // the decoration in the name
    const char* limit;  // the limit's run, in the name
    const char* operand;
    bool text;  // the name is normal text
  };
  const Case cases[] = {
      {u"\\varliminf_n x_n", "<m:bar><m:barPr><m:pos m:val=\"bot\"/>", "<m:t>n</m:t>", "<m:t>x</m:t>", true},
      {u"\\varlimsup x_n", "<m:bar><m:barPr><m:pos m:val=\"top\"/>", nullptr, "<m:t>x</m:t>", true},
      {u"\\varliminf x_n", "<m:bar><m:barPr><m:pos m:val=\"bot\"/>", nullptr, "<m:t>x</m:t>", true},
      {u"\\varlimsup_{n\\to\\infty} x_n", "<m:bar><m:barPr><m:pos m:val=\"top\"/>", "&#x221E;</m:t>", "<m:t>x</m:t>", true},
      {u"\\varinjlim A_i", "<m:t>&#x2192;</m:t>", nullptr, "<m:t>A</m:t>", false},
      {u"\\varprojlim_n B_n", "<m:t>&#x2190;</m:t>", "<m:t>n</m:t>", "<m:t>B</m:t>", false},
      {u"\\overline{\\lim} x_n", "<m:bar><m:barPr><m:pos m:val=\"top\"/>", nullptr, "<m:t>x</m:t>", true},
      {u"\\underline{\\max}_i a_i", "<m:bar><m:barPr><m:pos m:val=\"bot\"/>", "<m:t>i</m:t>", "<m:t>a</m:t>", true},
      // In a row, after other items and before more.
      {u"y+\\varliminf_n x_n+1", "<m:bar><m:barPr><m:pos m:val=\"bot\"/>", "<m:t>n</m:t>", "<m:t>x</m:t>", true},
      // Ending a row of a fraction.
      {u"\\frac{1}{\\overline{\\lim}\\,b}", "<m:bar><m:barPr><m:pos m:val=\"top\"/>", nullptr, "<m:t>b</m:t>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string raw = OMML(c.latex);
    const std::string text = Structure(raw);
    ASSERT_EQ(Count(text, "<m:func>"), 1u) << text;
    EXPECT_EQ(Count(raw, "<m:nor />"), c.text ? 1u : 0u) << raw;
    EXPECT_EQ(Count(text, "</m:fName><m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>"), 0u) << text;
    const size_t nameStart = text.find("<m:fName>");
    const size_t nameEnd = text.find("</m:fName>");
    const std::string fName = text.substr(nameStart, nameEnd - nameStart);
    EXPECT_EQ(Count(fName, c.mark), 1u) << text;
    EXPECT_EQ(Count(text, c.mark), 1u) << text;
    if (c.limit) {
      EXPECT_EQ(Count(fName, c.limit), 1u) << text;
      // The limits stand under the name (and its bar or arrow), not beside it: one limit
      // structure for the limit and one for an arrow.
      EXPECT_EQ(Count(fName, "<m:limLow>"), Count(fName, "<m:t>&#x219") + 1) << text;
    }
    EXPECT_EQ(Count(text.substr(nameEnd), c.operand), 1u) << text;
  }
}

// The office flavour takes an operator made of several apart as OMML does: its last operator
// carries the group's limits and takes the operand, in a row of their own; the items before it
// stand before it. Read back, the operators are there one by one with the operand after them.
TEST(OperatorOperands, OfficeMathMLGivesTheOperandToTheLastOperatorOfSeveral) {
  struct Case {
    const char16_t* latex;
    const char* piece;  // the last operator, its limits and its operand
    const char16_t* read;  // what the office spelling reads back as
  };
  const Case cases[] = {
      {u"\\idotsint_V f\\,dV",
       "<mrow><munder><mo fml-texclass=\"op\" largeop=\"true\">&#x222B;</mo><mi>V</mi></munder><mrow><mi>f</mi></mrow></mrow>",
       u"\\int\\cdots\\int\\limits_V f\\,dV"},
      {u"\\idotsint f", "<mrow><mo fml-texclass=\"op\" largeop=\"true\">&#x222B;</mo><mrow><mi>f</mi></mrow></mrow>",
       u"\\int\\cdots\\int f"},
      {u"\\mathop{\\int\\!\\!\\int}_D g",
       "<mrow><munder><mo fml-texclass=\"op\" largeop=\"true\">&#x222B;</mo><mi>D</mi></munder><mrow><mi>g</mi></mrow></mrow>",
       u"\\int\\!\\!\\int\\limits_D g"},
      // After a relation, in a script.
      {u"x=\\idotsint_V f",
       "<mrow><munder><mo fml-texclass=\"op\" largeop=\"true\">&#x222B;</mo><mi>V</mi></munder><mrow><mi>f</mi></mrow></mrow>",
       nullptr},
      {u"e^{\\idotsint f}", "<mrow><mo fml-texclass=\"op\" largeop=\"true\">&#x222B;</mo><mrow><mi>f</mi></mrow></mrow>",
       nullptr},
  };
  test::CollapseSingleLists() = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string office = MathML(c.latex, true);
    EXPECT_EQ(Count(office, c.piece), 1u) << office;
    // No group of class Op is left around the operators.
    EXPECT_EQ(Count(office, "<mrow fml-texclass=\"op\">"), 0u) << office;
    if (c.read == nullptr) continue;
    const std::unique_ptr<TMathAtomList> read = mathml_test::Parse(office);
    ASSERT_NE(read, nullptr);
    const std::unique_ptr<TMathAtomList> expected = mathml_test::Parse(MathML(c.read, true));
    EXPECT_EQ(test::DumpAtom(read.get()), test::DumpAtom(expected.get()));
  }
  test::CollapseSingleLists() = false;
}

// The office flavour sets the plain arrow under the name as its limit, with no accent switch
// (its readers drop a combining mark there); the classic flavour keeps its accent. Each reads
// back to an arrow under "lim".
TEST(OperatorOperands, OfficeMathMLSetsTheArrowUnderTheName) {
  struct Case {
    const char16_t* latex;
    const char* arrow;  // the plain arrow
    const char* mark;   // the combining mark the accent holds
  };
  const Case cases[] = {
      {u"\\varinjlim A_i", "&#x2192;", "&#x20EF;"},
      {u"\\varprojlim A_n", "&#x2190;", "&#x20EE;"},
      {u"\\varprojlim_n A_n", "&#x2190;", "&#x20EE;"},
      {u"\\varinjlim", "&#x2192;", "&#x20EF;"},
      {u"x+\\frac{1}{\\varinjlim B}", "&#x2192;", "&#x20EF;"},
  };
  test::CollapseSingleLists() = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string office = MathML(c.latex, true);
    EXPECT_EQ(Count(office, std::string("<mo>") + c.arrow + "</mo></munder>"), 1u) << office;
    EXPECT_EQ(Count(office, "accent"), 0u) << office;
    EXPECT_EQ(Count(office, c.mark), 0u) << office;
    // The arrow stands under the name, not under the name's scripts; the name under it is text
    // marked as an operator (office suites take "lim" for their keyword, which takes the
    // operand into its upright look).
    const size_t under = office.find("<munder><mtext ");
    ASSERT_NE(under, std::string::npos) << office;
    EXPECT_EQ(office.compare(office.find('>', under + 8) + 1, 3, "lim"), 0) << office;
    const std::string classic = MathML(c.latex, false);
    EXPECT_EQ(Count(classic, "<munder accentunder=\"true\">"), 1u) << classic;
    EXPECT_EQ(Count(classic, std::string("<mo accent=\"true\">") + c.arrow + "</mo></munder>"), 1u) << classic;
    // Read back, both flavours are the formula they were written from.
    const std::unique_ptr<TMathAtomList> fromOffice = mathml_test::Parse(office);
    const std::unique_ptr<TMathAtomList> fromClassic = mathml_test::Parse(classic);
    ASSERT_NE(fromOffice, nullptr);
    ASSERT_NE(fromClassic, nullptr);
    EXPECT_EQ(test::DumpAtom(fromOffice.get()), test::DumpAtom(fromClassic.get()));
  }
  test::CollapseSingleLists() = false;
}

// The office flavour: spaces before an operand go inside the operand's row, as in OMML.
TEST(OperatorOperands, OfficeMathMLNestsTheSpacesBeforeAnOperand) {
  struct Case {
    const char16_t* latex;
    const char* piece;
  };
  const Case cases[] = {
      {u"\\int_0^{2\\pi}\\!\\!\\int_0^R r\\,dr\\,d\\theta",
       "</msubsup><mrow><mspace width=\"negativethinmathspace\"></mspace><mspace width=\"negativethinmathspace\"></mspace>"
       "<mrow><msubsup>"},
      {u"\\sin\\,x", "<mo>&#x2061;</mo><mrow><mspace width=\"thinmathspace\"></mspace><mi>x</mi></mrow>"},
      {u"\\log\\,\\sin\\,x",
       "<mo>&#x2061;</mo><mrow><mspace width=\"thinmathspace\"></mspace><mrow><mi mathvariant=\"normal\" "
       "fml-texclass=\"op\">sin</mi>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string text = MathML(c.latex, true);
    EXPECT_NE(text.find(c.piece), std::string::npos) << text;
  }
}

TEST(OperatorOperands, OfficeMathMLOpensEqAlignRelationsAfterAnEmptyGroup) {
  struct Case {
    const char16_t* latex;
    const char* piece;
    size_t office;   // how often in the office flavour
    size_t classic;  // and in the classic one, which spaces the relation itself
  };
  const Case cases[] = {
      {u"\\eqalign{a&=b+c\\cr d+e&=f}", "<mtd><mrow><mrow/><mo fml-texclass=\"rel\"", 2, 0},
      {u"\\eqalign{a&=b\\cr &\\le c}", "<mrow/>", 2, 0},
      // Only a relation follows the group; a left cell never does.
      {u"\\eqalign{a&b+c\\cr =d&=f}", "<mrow/>", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    EXPECT_EQ(Count(MathML(c.latex, true), c.piece), c.office) << MathML(c.latex, true);
    EXPECT_EQ(Count(MathML(c.latex, false), c.piece), c.classic) << MathML(c.latex, false);
  }
}

// The office spelling reads back as the classic one does: the spaces before an operand stand
// in the row between the function and its operand. (The office flavour writes spaces by name,
// which read back as the spaces of as many mu that the classic lengths read as, and an empty
// group before a relation opening the second cell of an "\eqalign" pair, which reads back as
// that group.)
TEST(OperatorOperands, OfficeMathMLReadsBackAsTheClassicOne) {
  const char16_t* const formulas[] = {
      u"\\eqalign{a&=b+c\\cr d+e&=f}",
      u"\\int_0^{2\\pi}\\!\\!\\int_0^R r\\,dr\\,d\\theta",
      u"\\log\\,\\sin\\,x",
      u"\\sin\\,x+\\cos\\;y",
  };
  test::CollapseSingleLists() = true;
  for (const char16_t* latex : formulas) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const std::unique_ptr<TMathAtomList> office = mathml_test::Parse(MathML(latex, true));
    const std::unique_ptr<TMathAtomList> classic = mathml_test::Parse(MathML(latex, false));
    ASSERT_NE(office, nullptr);
    ASSERT_NE(classic, nullptr);
    std::string officeDump = test::DumpAtom(office.get());
    for (size_t at; (at = officeDump.find("lst[] opp(=")) != std::string::npos;) officeDump.erase(at, 6);
    EXPECT_EQ(officeDump, test::DumpAtom(classic.get()));
  }
  test::CollapseSingleLists() = false;
}

// The texts of the normal-text runs of an OMML text, in order.
std::vector<std::string> NormalRunTexts(const std::string& omml) {
  std::vector<std::string> texts;
  for (size_t at = omml.find("<m:nor />"); at != std::string::npos; at = omml.find("<m:nor />", at + 1)) {
    const size_t end = omml.find("</m:r>", at);
    const size_t open = omml.find("<m:t", at);
    const size_t from = omml.find('>', open) + 1;
    texts.push_back(open < end ? omml.substr(from, omml.find("</m:t>", from) - from) : std::string());
  }
  return texts;
}

// A binary operator or relation with nothing on a side it needs is a normal-text run of its own,
// which office suites draw as its character rather than as a missing operand: alone in a script,
// a fraction's part, a root or a group, last in its row, or first when it is no sign (+, -); the
// slash likewise, the logical not only with nothing after it. Between operands it stays a math
// run among the others.
TEST(OperatorOperands, AnOMMLOperatorWithoutAnOperandIsNormalText) {
  struct Operator {
    const char16_t* latex;
    const char* text;  // its run's text, as written
    bool sign;         // stands before its operand alone
    bool prefix;       // takes only the operand after it
  };
  const Operator operators[] = {{u"+", "+", true, false},          {u"-", "&#x2212;", true, false},
                                {u"=", "=", false, false},         {u"<", "&lt;", false, false},
                                {u"/", "/", false, false},         {u"\\neg ", "&#xAC;", false, true},
                                {u"\\times ", "&#xD7;", false, false}, {u"\\cdot ", "&#x22C5;", false, false},
                                {u"\\in ", "&#x2208;", false, false},    {u"\\le ", "&#x2264;", false, false}};
  enum class Place { Alone, Last, First, Between };
  struct Where {
    const char16_t* before;
    const char16_t* after;
    Place place;
  };
  const Where places[] = {
      {u"x^{", u"}", Place::Alone},           {u"x_{", u"}", Place::Alone},
      {u"\\frac{", u"}{b}", Place::Alone},    {u"\\frac{a}{", u"}", Place::Alone},
      {u"\\sqrt{", u"}", Place::Alone},       {u"a{", u"}b", Place::Alone},
      {u"\\stackrel{a}{", u"}b", Place::Alone}, {u"\\begin{matrix}a&", u"\\end{matrix}", Place::Alone},
      {u"a", u"", Place::Last},               {u"x^{a", u"}", Place::Last},
      {u"\\frac{a", u"}{b}", Place::Last},    {u"", u"a", Place::First},
      {u"\\frac{b}{", u"c}", Place::First},   {u"x_{", u"n}", Place::First},
      {u"a", u"b", Place::Between},           {u"x^{a", u"b}", Place::Between},
      {u"\\sqrt{a", u"b}", Place::Between},   {u"\\frac{a", u"b}{c}", Place::Between},
      {u"\\begin{matrix}a", u"b\\end{matrix}", Place::Between},
      // The cells of a row of aligned equations are one row.
      {u"\\begin{aligned}a&", u"b\\end{aligned}", Place::Between},
      {u"\\begin{aligned}a", u"&b\\end{aligned}", Place::Between},
      {u"\\begin{aligned}a&b", u"\\end{aligned}", Place::Last},
  };
  for (const Operator& op : operators)
    for (const Where& where : places) {
      const std::u16string latex = std::u16string(where.before) + op.latex + where.after;
      SCOPED_TRACE(Utf16ToUtf8(latex));
      const bool lacks = where.place == Place::Alone || where.place == Place::Last ||
                         (where.place == Place::First && !op.sign && !op.prefix);
      const std::string omml = OMML(latex);
      const std::vector<std::string> texts = NormalRunTexts(omml);
      if (lacks) {
        ASSERT_EQ(texts.size(), 1u) << omml;
        EXPECT_EQ(texts.front(), op.text) << omml;
      } else {
        EXPECT_TRUE(texts.empty()) << omml;
      }
    }
}

// Operators without operands next to each other are runs of their own, one each; a run of text
// beside them is not joined to them.
TEST(OperatorOperands, OperatorsWithoutOperandsAreRunsOfTheirOwn) {
  EXPECT_EQ(NormalRunTexts(OMML(u"x^{=<}")), (std::vector<std::string>{"=", "&lt;"}));
  EXPECT_EQ(NormalRunTexts(OMML(u"=\\text{if}")), (std::vector<std::string>{"=", "if"}));
}

}  // namespace
}  // namespace formulant
