// Environments that classic LaTeX or MathJax cannot write as themselves (an environment of
// the whole display used inside a formula, one that takes one column given several, one the
// client lacks) are written as arrays; the gap each puts between its columns goes with them as
// the array's @-expressions, which the reader reads as the matrix's column gap.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"
#include "tests/formats/read_back_util.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

std::unique_ptr<TMathDocument> ReadLatexText(const std::u16string& AText) {
  std::string error;
  return fuzz::ReadWritten(AText, TWrittenForm::LatexNative, error);
}

// Each piece with "@" replaced by AFilling.
std::u16string Filled(std::u16string_view APattern, std::u16string_view AFilling) {
  std::u16string s;
  for (char16_t c : APattern)
    if (c == u'@') s += AFilling;
    else s += c;
  return s;
}

// The shapes a matrix is tried in: alone, scripted, as a numerator over a root of itself, in
// a cell of another matrix and beside a relation.
constexpr std::u16string_view kShapes[] = {u"@", u"{@}_{a}^{b}", u"\\frac{@}{\\sqrt{@}}",
                                           u"\\begin{matrix}@&a\\\\b&c\\end{matrix}", u"x=@+y"};

// Matrices whose own column gaps differ from the array's, in rows of more than one cell; the
// pattern's "#" is the body.
constexpr std::u16string_view kGapped[][2] = {
    {u"\\begin{gather}#\\end{gather}", u"a&b"},
    {u"\\begin{gather*}#\\end{gather*}", u"a+1&b"},
    {u"\\begin{gathered}#\\end{gathered}", u"\\frac{a}{2}&b&c"},
    {u"\\begin{eqnarray}#\\end{eqnarray}", u"x&=&y"},
    {u"\\begin{eqnarray*}#\\end{eqnarray*}", u"x&<&\\sum_{i}y_{i}"},
    {u"\\begin{darray}{ccc}#\\end{darray}", u"a&b&c"},
    {u"\\eqalign{#}", u"a&=b"},
    {u"\\eqalignno{#}", u"x+1&<\\frac{y}{2}"},
    {u"\\leqalignno{#}", u"&\\leq z"},
    {u"\\begin{array}{rl}\\colshift 3pt \\colspacing 3pt #\\end{array}", u"a&=b"},
    {u"\\begin{matrix}\\colshift 0.5em \\colspacing 0.5em #\\end{matrix}", u"1&-1"},
    {u"\\begin{array}{cccc}\\oddcolshift 1em \\oddcolspacing 1em \\evencolshift 0em \\evencolspacing 0em #"
     u"\\end{array}",
     u"a&b&c&d"},
};

std::vector<std::u16string> GappedFormulas() {
  std::vector<std::u16string> formulas;
  for (const auto& [pattern, row] : kGapped) {
    std::u16string body = std::u16string(row) + u"\\\\" + std::u16string(row);
    std::u16string matrix;
    for (char16_t c : pattern)
      if (c == u'#') matrix += body;
      else matrix += c;
    for (std::u16string_view shape : kShapes) formulas.push_back(Filled(shape, matrix));
  }
  return formulas;
}

std::string Shown(const std::u16string& AText) { return Utf16ToUtf8(AText); }

// Written as classic LaTeX and read back, each draws the same picture, and its text names
// the gaps it keeps.
TEST(LatexStructuresReadBack, ClassicArraysKeepTheColumnGapsOfWhatTheyStandFor) {
  for (const std::u16string& formula : GappedFormulas()) {
    const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
    ASSERT_NE(document, nullptr) << Shown(formula);
    const std::u16string picture = fuzz::FormulaPicture(*document);
    const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, TWrittenForm::LatexClassic);
    EXPECT_FALSE(back.Difference) << Shown(formula) << "\n  written: " << Shown(back.Text) << "\n  "
                                  << back.Difference.value_or("");
  }
}

// MathJax takes the same @-expressions (it keeps its own gap between the columns), so its
// arrays carry the gaps too: the display array it lacks, an equation array inside a formula,
// and a matrix whose gaps are set.
TEST(LatexStructuresReadBack, MathJaxArraysKeepTheColumnGapsOfWhatTheyStandFor) {
  for (const std::u16string& formula : GappedFormulas()) {
    const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
    ASSERT_NE(document, nullptr) << Shown(formula);
    const std::u16string picture = fuzz::FormulaPicture(*document);
    const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, TWrittenForm::LatexMathJax);
    EXPECT_FALSE(back.Difference) << Shown(formula) << "\n  written: " << Shown(back.Text) << "\n  "
                                  << back.Difference.value_or("");
  }
}

// Rows and cells aligned otherwise than their columns: a multline's first row to the left,
// its last to the right (several columns write it as an array); a cell's own alignment in a
// centred column, or to the right in a left one.
constexpr std::u16string_view kRowAligned[] = {
    u"\\begin{multline}a&b+1\\\\xxxx&yyyyyy\\\\c&d\\end{multline}",
    u"\\begin{multline*}1&b&c\\\\x&y&\\sum\\\\=&\\alpha&zz\\end{multline*}",
    u"\\begin{matrix}\\alignleft a&\\alignright b\\\\xxxxx&yyyyy\\end{matrix}",
    u"\\begin{array}{lc}\\alignright a&\\alignleft b\\\\xxxxx&yyyyy\\end{array}",
};

void ExpectCellsKeepTheirAlignment(TWrittenForm AForm) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view matrix : kRowAligned)
    for (std::u16string_view shape : kShapes) formulas.push_back(Filled(shape, matrix));
  for (const std::u16string& formula : formulas) {
    const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
    ASSERT_NE(document, nullptr) << Shown(formula);
    const fuzz::TReadBack back = fuzz::ReadBack(*document, fuzz::FormulaPicture(*document), AForm);
    EXPECT_FALSE(back.Difference) << Shown(formula) << "\n  written: " << Shown(back.Text) << "\n  "
                                  << back.Difference.value_or("");
  }
}

// Classic LaTeX writes the alignment before each cell as glue its document defines, which the
// reader reads as the cell's alignment.
TEST(LatexStructuresReadBack, ClassicCellsKeepTheAlignmentOfTheirRows) {
  ExpectCellsKeepTheirAlignment(TWrittenForm::LatexClassic);
}

// MathJax sets a cell to the side away from a fill in it: the fill is written after a cell
// set to the left and before one set to the right, which the reader reads as the cell's
// alignment. The alignment commands stay free for the alignment of items and groups, which
// MathJax is given as doing nothing.
TEST(LatexStructuresReadBack, MathJaxCellsKeepTheAlignmentOfTheirRows) {
  ExpectCellsKeepTheirAlignment(TWrittenForm::LatexMathJax);
  const std::unique_ptr<TMathDocument> document = ReadLatexText(std::u16string(kRowAligned[0]));
  ASSERT_NE(document, nullptr);
  const std::u16string written = document->AsLatex(TLatexCompartibleMode::lcmMathJax, false);
  for (std::u16string_view piece : {u"a \\hfill &", u"\\hfill c"})
    EXPECT_NE(written.find(piece), written.npos) << Shown(std::u16string(piece)) << " in " << Shown(written);
  EXPECT_EQ(written.find(u"\\newcommand"), written.npos) << Shown(written);
}

// A fill at a cell's end sets the cell to its left side, one at its start to its right side,
// fills at both ends centre it, as LaTeX and MathJax draw them; a fill amid a cell's items, or
// outside a table, does nothing. Each reads as the cell with that alignment of its own.
TEST(LatexStructuresReadBack, FillsInCellsReadAsTheirAlignment) {
  const struct {
    std::u16string_view Fills, Aligned;
  } cases[] = {
      {u"\\begin{matrix}a\\hfill&b\\\\ccc&ddd\\end{matrix}", u"\\begin{matrix}\\alignleft a&b\\\\ccc&ddd\\end{matrix}"},
      {u"\\begin{matrix}a&\\hfill b\\\\ccc&ddd\\end{matrix}", u"\\begin{matrix}a&\\alignright b\\\\ccc&ddd\\end{matrix}"},
      {u"\\begin{array}{l}\\hfill a\\hfill\\\\ccc\\end{array}", u"\\begin{array}{l}\\aligncenter a\\\\ccc\\end{array}"},
      {u"\\begin{matrix}x\\hfill y\\\\ccc\\end{matrix}", u"\\begin{matrix}x y\\\\ccc\\end{matrix}"},
      {u"\\begin{pmatrix}a_{1}\\hfill\\\\\\hfill b^{2}\\\\cccc\\end{pmatrix}",
       u"\\begin{pmatrix}\\alignleft a_{1}\\\\\\alignright b^{2}\\\\cccc\\end{pmatrix}"},
      {u"a\\hfill b", u"a b"},
      {u"{x\\hfill}^{2}", u"{x}^{2}"},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<TMathDocument> fills = ReadLatexText(std::u16string(c.Fills));
    const std::unique_ptr<TMathDocument> aligned = ReadLatexText(std::u16string(c.Aligned));
    ASSERT_NE(fills, nullptr) << Shown(std::u16string(c.Fills));
    ASSERT_NE(aligned, nullptr) << Shown(std::u16string(c.Aligned));
    EXPECT_EQ(Shown(fills->AsLatex(TLatexCompartibleMode::lcmNative, false)),
              Shown(aligned->AsLatex(TLatexCompartibleMode::lcmNative, false)))
        << Shown(std::u16string(c.Fills));
  }
}

// A table's cells and an item or group elsewhere in the formula, each of an alignment of its
// own: MathJax's fills set the cells, and the commands the item's and group's, in one text.
TEST(LatexStructuresReadBack, MathJaxAlignsCellsAndItemsInOneFormula) {
  const std::u16string_view tables[] = {u"\\begin{matrix}\\alignleft a\\\\bbb\\end{matrix}",
                                        u"\\begin{matrix}\\alignright\\sin\\\\\\alignright{}^{\\int}\\end{matrix}",
                                        u"\\begin{matrix}\\aligncenter\\int&x\\\\yyy&\\alignleft z\\end{matrix}"};
  const std::u16string_view others[] = {u"x_{\\alignleft 1}^{222}", u"{\\alignleft\\begin{pmatrix}2\\\\=\\end{pmatrix}}",
                                        u"{\\alignright x_{1}^{222}}", u"{\\sum\\alignright^{x}}",
                                        u"{\\begin{matrix}\\alignright b\\end{matrix}_{\\alignright\\int}^{+}}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view table : tables)
    for (std::u16string_view other : others) {
      formulas.push_back(std::u16string(table) + u"+" + std::u16string(other));
      formulas.push_back(std::u16string(other) + u"+" + std::u16string(table));
    }
  static constexpr test::TReadBackWriter kMathJax[] = {test::TReadBackWriter::LatexMathJax};
  test::ExpectTextsDrawTheSame(formulas, kMathJax);
}

// The spacing, style and dotted lines of a matrix set by our commands, which the clients lack:
// written at the start of the first cell as the same commands, each defined by the text as
// drawing nothing (a dotted line as the client's dashed one), so that the reader sets the
// matrix as it was and the client keeps its own spacing. A subarray of several columns is an
// array to classic LaTeX, whose spacing and style go with it the same way.
TEST(LatexStructuresReadBack, ClientsKeepTheSpacingAndStyleOfAMatrix) {
  const std::u16string_view matrices[] = {
      u"\\begin{matrix}\\rowshift 1em &a\\\\b&c\\end{matrix}",
      u"\\begin{pmatrix}\\rowspacing 1em x&y+1\\\\\\frac{1}{2}&c\\end{pmatrix}",
      u"\\begin{matrix}\\colspacing 1em &a\\\\b&c\\end{matrix}",
      u"\\begin{array}{ccc}\\oddcolspacing 1em a&b&c\\\\d&e&f\\end{array}",
      u"\\begin{matrix}\\colshift 3em a&b\\\\c&d\\end{matrix}",
      u"\\begin{matrix}\\scriptscriptmatrix a&b\\\\c&d\\end{matrix}",
      u"\\begin{cases}\\displaymatrix \\frac{1}{2}&x>0\\\\0&x\\le 0\\end{cases}",
      u"\\begin{matrix}\\hdotline a&b\\\\\\hdotline c&d\\end{matrix}",
      u"\\begin{array}{cc}\\rowlinespacing 4pt a&b\\\\\\hline c&d\\end{array}",
      u"\\begin{subarray}{cc}a&b\\\\c&d\\end{subarray}",
      u"\\begin{subarray}{lc}\\sum&i<n\\\\0&j\\end{subarray}",
  };
  for (const TWrittenForm form : {TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax})
    for (std::u16string_view matrix : matrices)
      for (std::u16string_view shape : kShapes) {
        const std::u16string formula = Filled(shape, matrix);
        const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
        ASSERT_NE(document, nullptr) << Shown(formula);
        const fuzz::TReadBack back = fuzz::ReadBack(*document, fuzz::FormulaPicture(*document), form);
        EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << Shown(formula)
                                      << "\n  written: " << Shown(back.Text) << "\n  "
                                      << back.Difference.value_or("");
        // Each of our commands the client is given is one the text defines.
        for (std::u16string_view command :
             {u"\\rowshift", u"\\rowspacing", u"\\colspacing", u"\\colshift", u"\\oddcolspacing",
              u"\\scriptscriptmatrix", u"\\scriptmatrix", u"\\displaymatrix", u"\\hdotline", u"\\rowlinespacing"}) {
          const std::u16string name(command);
          size_t uses = 0;
          for (size_t at = back.Text.find(name); at != back.Text.npos; at = back.Text.find(name, at + 1)) {
            const size_t end = at + name.size();
            if (end < back.Text.size() && back.Text[end] >= u'a' && back.Text[end] <= u'z') continue;
            ++uses;
          }
          if (uses > 0) {
            EXPECT_NE(back.Text.find(u"\\newcommand{" + name + u"}"), back.Text.npos)
                << fuzz::WrittenFormName(form) << ": " << Shown(name) << " undefined in " << Shown(back.Text);
          }
        }
      }
}

// An equation environment in a cell of a matrix is a group whose lines break at its rows and
// align at its column marks. Classic LaTeX cannot break a line in a cell: the breaks and the
// alignment points go with the group as our reader's commands (the cell is drawn on one line
// by LaTeX, as before); MathJax breaks the line.
TEST(LatexStructuresReadBack, EquationEnvironmentsInACellKeepTheirLines) {
  const std::u16string_view groups[] = {
      u"\\begin{equation}a&b\\\\c&d\\end{equation}",
      u"\\begin{equation*}x&=\\frac{1}{2}\\\\&=y+1\\end{equation*}",
      u"\\begin{displaymath}a+b\\\\c\\end{displaymath}",
      u"\\begin{displaymath}{2}a&bb\\\\ccc&d\\end{displaymath}",
  };
  const std::u16string_view cells[] = {u"\\begin{matrix}@&a\\\\b&c\\end{matrix}",
                                       u"\\begin{pmatrix}x\\\\@\\end{pmatrix}",
                                       u"\\frac{\\begin{array}{cc}@&1\\end{array}}{2}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view group : groups)
    for (std::u16string_view cell : cells) formulas.push_back(Filled(cell, group));
  test::ExpectTextsDrawTheSame(formulas);
}

// Delimiters sized to match the items beside them (\\mleft, \\mright), paired or alone, are
// written for MathJax as they are, with the definitions MathJax reads them by in front: they
// keep the spacing of an opening and a closing atom outside, which a \\left and \\right lack.
TEST(LatexStructuresReadBack, MathJaxKeepsTheDelimitersMatchedToTheirNeighbours) {
  const std::u16string_view runs[] = {u"a\\mleft( x \\mright) b", u"\\sin\\mleft[ \\frac{1}{2} \\mright]",
                                      u"\\mleft| x", u"\\mleft\\langle x+1", u"x\\mleft. y \\mright|^{2}",
                                      u"\\mleft\\{ a \\mmiddle| b \\mright\\}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view run : runs)
    for (std::u16string_view shape : kShapes) formulas.push_back(Filled(shape, run));
  for (const std::u16string& formula : formulas) {
    const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
    ASSERT_NE(document, nullptr) << Shown(formula);
    const fuzz::TReadBack back =
        fuzz::ReadBack(*document, fuzz::FormulaPicture(*document), TWrittenForm::LatexMathJax);
    EXPECT_FALSE(back.Difference) << Shown(formula) << "\n  written: " << Shown(back.Text) << "\n  "
                                  << back.Difference.value_or("");
  }
}

// The reader's @-expressions: an array with them draws as the same array with the gaps set
// in the native way; a gap before every column alike, or alternating between the odd and
// the even columns; the sides' expressions draw nothing. Others are refused.
TEST(LatexStructuresReadBack, ArrayGapExpressionsSetTheColumnGaps) {
  struct TCase {
    std::u16string_view Spelled;
    std::u16string_view Native;
  };
  const TCase cases[] = {
      {u"\\begin{array}{@{}c@{\\hspace{1em}}c@{}}#\\end{array}",
       u"\\begin{array}{cc}\\colshift 1em \\colspacing 1em #\\end{array}"},
      {u"\\begin{array}{c@{\\hspace{ 4pt }}c}#\\end{array}",
       u"\\begin{array}{cc}\\colshift 4pt \\colspacing 4pt #\\end{array}"},
      {u"\\begin{array}{r@{\\mskip 5mu}l}#\\end{array}",
       u"\\begin{array}{rl}\\colshift 5mu \\colspacing 5mu #\\end{array}"},
      {u"\\begin{array}{@{}c@{}c@{}}#\\end{array}", u"\\begin{array}{cc}\\colshift 0em \\colspacing 0em #\\end{array}"},
      {u"\\begin{array}{r@{}l@{\\hspace{2em}}r@{}l}#\\end{array}",
       u"\\begin{array}{rlrl}\\oddcolshift 0em \\oddcolspacing 0em \\evencolshift 2em \\evencolspacing 2em #"
       u"\\end{array}"},
      {u"\\begin{darray}{*{2}{c@{\\hspace{3pt}}}c}#\\end{darray}",
       u"\\begin{darray}{ccc}\\colshift 3pt \\colspacing 3pt #\\end{darray}"},
      {u"\\begin{subarray}{l@{\\hspace{1em}}l}#\\end{subarray}",
       u"\\begin{subarray}{ll}\\colshift 1em \\colspacing 1em #\\end{subarray}"},
  };
  const std::u16string_view bodies[] = {u"a&b\\\\c&d", u"x&=&y&+1\\\\\\frac{1}{2}&b&c&d", u"1&22&333&4444"};
  for (const TCase& c : cases)
    for (std::u16string_view body : bodies) {
      std::u16string spelled, native;
      for (char16_t ch : c.Spelled) spelled += ch == u'#' ? std::u16string(body) : std::u16string(1, ch);
      for (char16_t ch : c.Native) native += ch == u'#' ? std::u16string(body) : std::u16string(1, ch);
      const std::unique_ptr<TMathDocument> read = ReadLatexText(spelled);
      const std::unique_ptr<TMathDocument> wanted = ReadLatexText(native);
      ASSERT_NE(read, nullptr) << Shown(spelled);
      ASSERT_NE(wanted, nullptr) << Shown(native);
      EXPECT_FALSE(fuzz::PictureDifference(fuzz::FormulaPicture(*wanted), fuzz::FormulaPicture(*read)))
          << Shown(spelled) << " draws otherwise than " << Shown(native);
    }
  // Any other @-expression, or one left open, is refused with the reader's message.
  const std::u16string_view specs[] = {u"c@{,}c",       u"c@{\\hspace{1em}",     u"c@c",       u"c@{\\hspace1em}c",
                                       u"c@{\\mskip}c", u"c@{\\mskipx 1mu}c",    u"c@{\\hspace{}}c", u"@",
                                       u"c@{\\hspace{1em}x}c", u"c@{\\hspace{{1em}}}c"};
  for (std::u16string_view spec : specs) {
    const std::u16string formula = u"\\begin{array}{" + std::u16string(spec) + u"}a&b\\end{array}";
    std::string error;
    EXPECT_EQ(fuzz::ReadWritten(formula, TWrittenForm::LatexNative, error), nullptr) << Shown(formula);
    EXPECT_FALSE(error.empty()) << Shown(formula);
  }
}

// An array, a display array or a subarray read with an empty preamble writes its braces in
// every form: without them the reader took the first cell for the preamble and lost it.
TEST(LatexStructuresReadBack, ArraysWithAnEmptyPreambleKeepTheirFirstCell) {
  const std::u16string_view environments[] = {u"array", u"darray", u"subarray"};
  const std::u16string_view bodies[] = {u"a&b\\\\c&d", u"{a}&b", u"x\\\\y", u"\\frac{a}{b}&c", u"ab"};
  for (std::u16string_view name : environments)
    for (std::u16string_view body : bodies) {
      const std::u16string matrix = u"\\begin{" + std::u16string(name) + u"}{}" + std::u16string(body) + u"\\end{" +
                                    std::u16string(name) + u"}";
      for (std::u16string_view shape : kShapes) {
        const std::u16string formula = Filled(shape, matrix);
        const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
        ASSERT_NE(document, nullptr) << Shown(formula);
        const std::u16string picture = fuzz::FormulaPicture(*document);
        for (const TWrittenForm form : fuzz::kWrittenForms) {
          const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
          EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << Shown(formula)
                                        << "\n  written: " << Shown(back.Text) << "\n  "
                                        << back.Difference.value_or("");
        }
      }
    }
}

}  // namespace
}  // namespace formulant
