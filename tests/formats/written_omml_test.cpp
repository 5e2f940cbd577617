// The OMML that office suites draw as we do: runs of one look, alignment environments as
// equation arrays, spaces of their width, rules that show, boxed content at the row's size and
// in the box's colour, letters of an alphabet as its styled code points (also in the office
// flavour of MathML, which our reader reads back to the same atoms), matrix cells that stay,
// and operators that take their operand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "latex_atom_dump.h"
#include "latex_document.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

std::unique_ptr<TMathDocument> Read(const std::u16string& latex) { return test::DocumentOfLatex(latex); }

std::string OMML(const std::u16string& latex) { return Utf16ToUtf8(Read(latex)->AsOMML(false, true, u"Cambria Math", 24)); }

std::string OfficeMathML(const std::u16string& latex) { return Utf16ToUtf8(Read(latex)->AsMathML(false, true, true)); }

size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
  return n;
}

// One run of the OMML: its properties and its text.
struct TRun {
  std::string Properties;
  std::string Text;
};

std::vector<TRun> Runs(const std::string& omml) {
  std::vector<TRun> runs;
  for (size_t at = omml.find("<m:r>"); at != std::string::npos; at = omml.find("<m:r>", at + 1)) {
    const size_t end = omml.find("</m:r>", at);
    const size_t t = omml.find("<m:t", at);
    if (end == std::string::npos || t == std::string::npos || t > end) continue;
    const size_t textStart = omml.find('>', t) + 1;
    runs.push_back({omml.substr(at, t - at), omml.substr(textStart, omml.find("</m:t>", textStart) - textStart)});
  }
  return runs;
}

struct Piece {
  const char16_t* latex;
  const char* piece;
  size_t count;  // how often the piece is written
};

void ExpectCounts(std::initializer_list<Piece> cases) {
  for (const Piece& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string text = OMML(c.latex);
    EXPECT_EQ(Count(text, c.piece), c.count) << c.piece << "\n" << text;
  }
}

TEST(WrittenOMML, ARunHoldsCharactersOfOneLookOnly) {
  struct Case {
    const char16_t* latex;
    const char* text;   // a character of the run
    const char* style;  // its m:sty value, "" for none
  };
  const Case cases[] = {
      {u"\\mathbf{p}\\oplus\\mathbf{q}+\\boldsymbol{\\beta}+c", "&#x2295;", ""},
      {u"\\mathbf{p}\\oplus\\mathbf{q}+\\boldsymbol{\\beta}+c", "&#x1D429;", "b"},
      {u"\\mathbf{p}\\oplus\\mathbf{q}+\\boldsymbol{\\beta}+c", "&#x1D737;", "bi"},
      {u"\\boldsymbol{\\beta}+c", "+", ""},
      {u"\\mathbb{R}\\times\\mathbb{C}", "&#xD7;", ""},
      // Italic and plain runs change letters only: an operator still joins them.
      {u"x+y", "x+y", "i"},
      {u"2+3", "2+3", "p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex) + " " + c.text);
    const std::string text = OMML(c.latex);
    const std::vector<TRun> runs = Runs(text);
    const TRun* found = nullptr;
    for (const TRun& run : runs)
      if (run.Text.find(c.text) != std::string::npos) found = &run;
    ASSERT_NE(found, nullptr) << text;
    const std::string style = std::string("<m:sty m:val=\"") + c.style + "\"/>";
    if (*c.style) {
      EXPECT_NE(found->Properties.find(style), std::string::npos) << found->Properties;
    } else {
      EXPECT_EQ(found->Properties.find("<m:sty"), std::string::npos) << found->Properties;
    }
    // The scripted alphabets never reach a run of another look.
    if (!*c.style || *c.style == 'i' || *c.style == 'p') {
      EXPECT_EQ(found->Text.find("&#x1D"), std::string::npos) << found->Text;
    }
  }
}

TEST(WrittenOMML, AlignmentEnvironmentsAreEquationArrays) {
  struct Case {
    const char16_t* latex;
    bool array;     // an equation array rather than a matrix
    size_t points;  // alignment marks
  };
  const Case cases[] = {
      {u"\\begin{aligned}a&=b\\\\c&=d\\end{aligned}", true, 2},
      {u"\\begin{align}a&=b&c&=d\\\\e&=f\\end{align}", true, 4},
      {u"\\begin{alignedat}{2}a&=b&c&=d\\end{alignedat}", true, 3},
      {u"\\begin{split}a&=b\\\\&=c\\end{split}", true, 2},
      {u"\\eqalign{a&=b\\cr c&=d}", true, 2},
      // One-column cases align their rows left: each row starts at the alignment point.
      {u"\\begin{cases}a\\\\bcd\\end{cases}", true, 2},
      // Tables stay matrices; a one-column table without lines stays a centred array.
      {u"\\begin{pmatrix}a&b\\\\c&d\\end{pmatrix}", false, 0},
      {u"\\begin{array}{rl}a&=b\\end{array}", false, 0},
      {u"\\begin{gathered}a\\\\bcd\\end{gathered}", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string text = OMML(c.latex);
    EXPECT_EQ(Count(text, "<m:eqArr>"), c.array ? 1u : 0u) << text;
    EXPECT_EQ(Count(text, "<m:m>"), c.array ? 0u : 1u) << text;
    EXPECT_EQ(Count(text, "<m:aln"), c.points) << text;
  }
}

TEST(WrittenOMML, SpacesKeepTheirWidth) {
  struct Case {
    const char16_t* latex;
    const char* space;
  };
  const Case cases[] = {
      {u"a\\,b", "&#x2009;"},
      {u"a\\:b", "&#x205F;"},
      {u"a\\;b", "&#x2004;"},
      {u"a\\quad b", "&#x2003;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string text = OMML(c.latex);
    EXPECT_NE(text.find(std::string("<m:t xml:space=\"preserve\">a") + c.space + "b</m:t>"), std::string::npos)
        << text;
  }
}

TEST(WrittenOMML, ARuleShowsItsWidthAndHeight) {
  struct Case {
    const char16_t* latex;
    bool shows;        // a box that shows its bottom edge
    const char* text;  // the space of the rule's width; nullptr: no run at all
  };
  const Case cases[] = {
      {u"a\\rule{2em}{0.4pt}b", true, "&#x2003;&#x2003;"},
      {u"a\\rule{1.5em}{1ex}b", true, "&#x2003;&#x2002;"},
      {u"a\\rule{12pt}{3pt}b", true, "&#x2003;"},
      {u"a\\rule{1em}{0pt}b", false, "&#x2003;"},
      {u"a\\rule{0pt}{1em}b", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string text = OMML(c.latex);
    EXPECT_EQ(Count(text, "<m:borderBox>"), c.shows ? 1u : 0u) << text;
    if (c.shows) {
      for (const char* hidden : {"<m:hideTop m:val=\"1\"/>", "<m:hideLeft m:val=\"1\"/>", "<m:hideRight m:val=\"1\"/>"})
        EXPECT_EQ(Count(text, hidden), 1u) << hidden;
      EXPECT_EQ(Count(text, "<m:hideBot"), 0u);
    }
    size_t spaces = 0;
    for (const TRun& run : Runs(text)) {
      EXPECT_EQ(run.Text.find(' '), std::string::npos) << "a plain space: " << text;
      if (c.text && run.Text == c.text) ++spaces;
    }
    EXPECT_EQ(spaces, c.text ? 1u : 0u) << text;
  }
}

TEST(WrittenOMML, BoxedContentKeepsTheRowSizeAndTheLineColour) {
  for (const char16_t* latex : {u"a+\\boxed{x}", u"a+\\linecolor{red}\\boxed{x}"}) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const std::string text = OMML(latex);
    for (const TRun& run : Runs(text))
      EXPECT_NE(run.Properties.find("<w:sz w:val=\"24\"/>"), std::string::npos) << run.Text << "\n" << text;
  }
  const std::string colored = OMML(u"\\linecolor{red}\\boxed{x}");
  const size_t properties = colored.find("<m:borderBoxPr>");
  ASSERT_NE(properties, std::string::npos) << colored;
  const std::string box = colored.substr(properties, colored.find("</m:borderBoxPr>") - properties);
  EXPECT_NE(box.find("<w:color w:val=\"FF0000\"/>"), std::string::npos) << colored;
  // The content keeps its own colour.
  for (const TRun& run : Runs(colored)) EXPECT_EQ(run.Properties.find("FF0000"), std::string::npos) << colored;
}

struct Styled {
  const char16_t* latex;
  const char* plain;   // the character as the attribute alone would spell it
  const char* styled;  // its mathematical alphanumeric code point
  const char* look;    // the run's m:scr or m:sty, kept
};

const Styled kStyled[] = {
    {u"\\mathbf{x}", "x", "&#x1D431;", "<m:sty m:val=\"b\"/>"},
    {u"\\mathbb{R}", "R", "&#x211D;", "<m:scr m:val=\"double-struck\"/>"},
    {u"\\mathcal{A}", "A", "&#x1D49C;", "<m:scr m:val=\"script\"/>"},
    {u"\\mathfrak{g}", "g", "&#x1D524;", "<m:scr m:val=\"fraktur\"/>"},
    {u"\\mathsf{A}", "A", "&#x1D5A0;", "<m:scr m:val=\"sans-serif\"/>"},
    {u"\\mathbf{2}", "2", "&#x1D7D0;", "<m:sty m:val=\"b\"/>"},
    {u"\\boldsymbol{\\beta}", "&#x3B2;", "&#x1D737;", "<m:sty m:val=\"bi\"/>"},
};

TEST(WrittenOMML, LettersOfAnAlphabetAreItsStyledCodePoints) {
  for (const Styled& c : kStyled) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::vector<TRun> runs = Runs(OMML(c.latex));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Text, c.styled);
    EXPECT_NE(runs[0].Properties.find(c.look), std::string::npos) << runs[0].Properties;
  }
  // Italic and upright letters stay plain.
  for (const char16_t* latex : {u"x", u"\\mathit{x}", u"\\mathrm{x}", u"12"})
    for (const TRun& run : Runs(OMML(latex))) EXPECT_EQ(run.Text.find("&#x1D"), std::string::npos) << run.Text;
}

TEST(WrittenOMML, OfficeMathMLWritesStyledLettersAndReadsThemBack) {
  for (const Styled& c : kStyled) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string text = OfficeMathML(c.latex);
    const size_t at = text.find(std::string(">") + c.styled + "</m");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.rfind(" mathvariant=\"", at), std::string::npos) << text;
    // The attribute-only spelling and the new one read as the same atoms.
    std::string attributeOnly = text;
    attributeOnly.replace(at + 1, std::string(c.styled).size(), c.plain);
    EXPECT_EQ(test::DumpAtom(mathml_test::Parse(text).get()), test::DumpAtom(mathml_test::Parse(attributeOnly).get()));
  }
}

TEST(WrittenOMML, EmptyMatrixCellsHoldAWordJoiner) {
  ExpectCounts({
      {u"\\begin{pmatrix}a&\\\\&b\\end{pmatrix}", "&#x2060;", 2},
      {u"\\begin{pmatrix}a&\\\\&b\\end{pmatrix}", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\begin{matrix}&&c\\end{matrix}", "&#x2060;", 2},
      {u"\\begin{pmatrix}a&b\\\\c&d\\end{pmatrix}", "&#x2060;", 0},
  });
}

// The word joiner that keeps an empty cell is kept as written: office suites strip the white
// space of a run otherwise (a zero-width space among it), then read the cell as empty and move
// the cells after it left. Every run that holds one says so, from the empty cells of a matrix
// to the stand-in under scripts before an operator.
TEST(WrittenOMML, WordJoinersArePreserved) {
  const char16_t* const formulas[] = {
      u"\\begin{pmatrix}a&&\\\\&\\ddots&\\\\&&b\\end{pmatrix}",
      u"\\begin{pmatrix}a&\\\\&b\\end{pmatrix}",
      u"x^{\\begin{matrix}&&c\\end{matrix}}",
      u"\\frac{\\begin{bmatrix}&1\\end{bmatrix}}{2}",
      u"\\sideset{_a}{^b}\\sum_{i} x_i",
  };
  for (const char16_t* latex : formulas) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const std::string text = OMML(latex);
    size_t spaces = 0;
    for (size_t at = text.find("&#x2060;"); at != std::string::npos; at = text.find("&#x2060;", at + 1)) {
      ++spaces;
      const size_t t = text.rfind("<m:t", at);
      ASSERT_NE(t, std::string::npos) << text;
      EXPECT_EQ(text.compare(t, 26, "<m:t xml:space=\"preserve\">"), 0) << text.substr(t, at + 8 - t);
    }
    EXPECT_GT(spaces, 0u) << text;
  }
  ExpectCounts({
      {u"\\begin{pmatrix}a&&\\\\&\\ddots&\\\\&&b\\end{pmatrix}", "<m:t xml:space=\"preserve\">&#x2060;</m:t>", 6},
      {u"\\begin{pmatrix}a&&\\\\&\\ddots&\\\\&&b\\end{pmatrix}", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
  });
}

TEST(WrittenOMML, OperatorsTakeTheirOperand) {
  ExpectCounts({
      {u"\\int_0^{2\\pi}\\!\\!\\int_0^R r\\,dr\\,d\\theta", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\int_0^{2\\pi}\\!\\!\\int_0^R r\\,dr\\,d\\theta", "<m:e><m:nary>", 1},
      {u"\\int_0^1\\,f(x)\\,dx", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\sum_i \\; a_i", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\sin\\,x", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\gcd(a,b)", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\gcd(a,b)", "<m:e><m:d>", 1},
      {u"\\int|f|^p\\,d\\mu", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\log\\,\\sin\\,x", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\log\\,\\sin\\,x", "</m:func></m:e></m:func>", 1},
      // An operator with scripts on every side is one n-ary structure that takes its operand,
      // the scripts before it around it.
      {u"\\sideset{_a}{^b}\\sum_{i} x_i", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\sideset{_a}{^b}\\sum_{i} x_i", "<m:nary>", 1},
      {u"\\sideset{_a}{^b}\\sum_{i} x_i", "<m:sPre>", 1},
      {u"\\sideset{_a}{^b}\\sum\\limits_{i}^{n}\\,x_i", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\sideset{_a}{^b}\\sum\\nolimits_{i} x_i", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\sideset{}{'}\\sum_{n<k} a_n", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\sideset{}{'}\\sum_{n<k} a_n", "<m:nary>", 1},
      {u"\\sideset{_a}{^b}\\sum x", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
      {u"\\sideset{_a}{^b}\\sum x", "<m:nary>", 1},
      // An operator that ends its row keeps its empty operand.
      {u"a+\\sum", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 1},
      {u"a+\\sideset{_a}{^b}\\sum", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 1},
      {u"a+\\sum\\,", "<m:e><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:e>", 0},
  });
}

// Scripts on every side of an operator keep the look of the group around it once the operator
// takes its operand (here the operator ends the coloured group).
TEST(WrittenOMML, OperatorWithScriptsOnEverySideKeepsItsLook) {
  const std::string text = OMML(u"\\color{red}{\\sideset{_a}{^b}\\sum_i} x");
  EXPECT_EQ(Count(text, "<m:nary>"), 1u) << text;
  size_t scripts = 0;
  for (const TRun& run : Runs(text)) {
    if (run.Text != "a" && run.Text != "b" && run.Text != "i") continue;
    ++scripts;
    EXPECT_NE(run.Properties.find("FF0000"), std::string::npos) << run.Text << "\n" << text;
  }
  EXPECT_EQ(scripts, 3u) << text;
}

}  // namespace
}  // namespace formulant
