// Formulas read from MathML keep what the MathML reader gives them of their own (a table's row
// and column spacing, its alignments and lines, its fences; a size of a style) when written as
// classic and MathJax LaTeX: the text read back by our LaTeX reader draws the same picture.
// Tried over generated tables (every spacing, alignment and line attribute in turn, in every
// fence, with narrow, wide and tall cells) and runs of sized styles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"

namespace formulant::mathml_read_latex_written {
namespace {

using fuzz::TWrittenForm;

constexpr TWrittenForm kLatexForms[] = {TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax};

std::string Shown(const std::u16string& AText) {
  std::string s = Utf16ToUtf8(AText);
  return s.size() > 900 ? s.substr(0, 900) + "..." : s;
}

// Each formula (a MathML document) read by our MathML reader, written in both LaTeX dialects
// and read back by our LaTeX reader, draws the same picture as it did.
void ExpectSamePictures(const std::vector<std::string>& AFormulas) {
  for (const std::string& formula : AFormulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document =
        fuzz::ReadWritten(Utf8ToUtf16(formula), TWrittenForm::MathMLClassic, error);
    ASSERT_NE(document, nullptr) << error << ": " << formula;
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const TWrittenForm form : kLatexForms) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << formula
                                    << "\n  written: " << Shown(back.Text) << "\n  " << *back.Difference;
    }
  }
}

std::string Math(std::string_view ABody, bool ADisplay = true) {
  return std::string("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"") + (ADisplay ? " display=\"block\"" : "") +
         ">" + std::string(ABody) + "</math>";
}

// Rows of cells: a narrow column (narrower than the font's shortest step between columns), a
// wide one and one of a tall cell, so that every gap and step shows.
constexpr std::string_view kRows[] = {
    "<mtr><mtd><mo>.</mo></mtd><mtd><mi>x</mi><mo>+</mo><mi>y</mi></mtd><mtd><mi>a</mi></mtd></mtr>",
    "<mtr><mtd><mi>i</mi></mtd><mtd><mn>1</mn></mtd><mtd><mfrac><mi>a</mi><mi>b</mi></mfrac></mtd></mtr>",
    "<mtr><mtd><mn>0</mn></mtd><mtd><mi>w</mi></mtd><mtd><msup><mi>z</mi><mn>2</mn></msup></mtd></mtr>"};

// A table of the first ARows rows with the attributes, between the fences (none for an
// empty text).
std::string Table(std::string_view AAttributes, std::string_view AOpen, std::string_view AClose, int ARows) {
  std::string table = "<mtable " + std::string(AAttributes) + ">";
  for (int i = 0; i < ARows; ++i) table += kRows[i];
  table += "</mtable>";
  if (AOpen.empty() && AClose.empty()) return table;
  auto fence = [](std::string_view AChar) {
    return "<mo fence=\"true\" stretchy=\"true\">" + std::string(AChar) + "</mo>";
  };
  return "<mrow>" + (AOpen.empty() ? std::string() : fence(AOpen)) + table +
         (AClose.empty() ? std::string() : fence(AClose)) + "</mrow>";
}

struct TFences {
  std::string_view Open, Close;
};
constexpr TFences kFences[] = {{"", ""}, {"(", ")"}, {"[", "]"}, {"|", "|"}, {"{", "}"}, {"&#x2016;", "&#x2016;"},
                               {"{", ""}};

// Every column and row spacing the reader takes as one size, alone and together, in every
// fence; the table in display and in text style.
TEST(MathMLReadLatexWritten, TableSpacingsInEveryFence) {
  constexpr std::string_view kColumns[] = {"", "columnspacing=\"0em\"", "columnspacing=\"0.2778em\"",
                                           "columnspacing=\"1em\"", "columnspacing=\"2.5em\"",
                                           "columnspacing=\"6pt\""};
  constexpr std::string_view kRowSpacings[] = {"", "rowspacing=\"0em\"", "rowspacing=\"0.2em\"", "rowspacing=\"1ex\"",
                                               "rowspacing=\"1.5em\""};
  std::vector<std::string> formulas;
  size_t turn = 0;
  for (const TFences& fences : kFences)
    for (std::string_view columns : kColumns)
      for (std::string_view rows : kRowSpacings) {
        const std::string style = turn++ % 2 == 0 ? "displaystyle=\"true\"" : "displaystyle=\"false\"";
        const std::string attributes = std::string(columns) + " " + std::string(rows) + " " + style;
        formulas.push_back(Math(Table(attributes, fences.Open, fences.Close, 2 + static_cast<int>(turn % 2))));
      }
  ExpectSamePictures(formulas);
}

// Spacings given per column and per row, alignments of the table, of its columns and of a
// row, lines and frames, and tables where they stand in a formula.
TEST(MathMLReadLatexWritten, TableAttributesAndPlaces) {
  constexpr std::string_view kAttributes[] = {
      "columnspacing=\"0em 2em\"",
      "columnspacing=\"1em 0.5em\" rowspacing=\"0.2em\"",
      "rowspacing=\"0.2em 1em\"",
      "columnalign=\"left\" columnspacing=\"1em\"",
      "columnalign=\"right left\" columnspacing=\"0em\"",
      "columnalign=\"right center left\" rowspacing=\"0.2em\" columnspacing=\"0.2778em\"",
      "rowlines=\"solid\" columnspacing=\"1em\" rowspacing=\"0.2em\"",
      "columnlines=\"solid\" columnspacing=\"1em\"",
      "frame=\"solid\" columnlines=\"solid\" rowlines=\"solid\" columnspacing=\"1em\" rowspacing=\"0.2em\"",
      "frame=\"solid\" columnspacing=\"0.5em\"",
      "align=\"top\" columnspacing=\"1em\" rowspacing=\"0.2em\"",
      "displaystyle=\"true\" columnspacing=\"1em\" rowspacing=\"0.2em\"",
  };
  std::vector<std::string> formulas;
  for (std::string_view attributes : kAttributes)
    for (const TFences& fences : {kFences[0], kFences[1], kFences[6]}) {
      const std::string table = Table(attributes, fences.Open, fences.Close, 3);
      formulas.push_back(Math(table));
      formulas.push_back(Math("<mrow><mi>f</mi><mo>=</mo>" + table + "<mo>+</mo><mn>1</mn></mrow>", false));
      formulas.push_back(Math("<msup>" + table + "<mi>T</mi></msup>"));
    }
  // A table under a large operator goes down to the script style.
  formulas.push_back(Math("<munder><mo>&#x2211;</mo>" + Table("columnalign=\"left\" rowspacing=\"0.1em\"", "", "", 2) +
                          "</munder>"));
  formulas.push_back(Math("<munder><mo>&#x2211;</mo>" + Table("columnspacing=\"0.2em\" rowspacing=\"0em\"", "", "", 2) +
                          "</munder><mi>a</mi>"));
  ExpectSamePictures(formulas);
}

// A row or a cell aligned otherwise than its column, in tables of one and of three columns:
// the alignment of the row (or the cell) reads back, its items being lone atoms. (A cell's
// start can move it to the left of a centred column and to the right of a centred or left
// one; the other pairs are not tried.)
TEST(MathMLReadLatexWritten, RowsAndCellsAlignedOnTheirOwn) {
  constexpr std::string_view kWide = "<mi>a</mi><mo>+</mo><mi>b</mi><mo>+</mo><mi>c</mi>";
  constexpr std::string_view kNarrow = "<mo>+</mo><mi>d</mi>";
  constexpr std::string_view kAligns[] = {"left", "right", "center"};
  std::vector<std::string> formulas;
  for (std::string_view column : {"", "columnalign=\"left\" ", "columnalign=\"right\" "})
    for (std::string_view first : kAligns)
      for (std::string_view second : kAligns) {
        auto held = [&](std::string_view AAlign) {
          return column.empty() || AAlign == "right" || (AAlign == "left" && column.find("left") != column.npos);
        };
        if (!held(first) || !held(second)) continue;
        const std::string row1 = "<mtr columnalign=\"" + std::string(first) + "\"><mtd>" + std::string(kWide) + "</mtd>";
        const std::string row2 = "<mtr><mtd columnalign=\"" + std::string(second) + "\">" + std::string(kNarrow) + "</mtd>";
        const std::string table1 = "<mtable " + std::string(column) + "rowspacing=\"0.2em\">" + row1 + "</mtr>" + row2 +
                                   "</mtr></mtable>";
        formulas.push_back(Math(table1));
        const std::string more = "<mtd><mi>x</mi></mtd><mtd><mn>12</mn></mtd></mtr>";
        formulas.push_back(Math("<mtable " + std::string(column) + "columnspacing=\"1em\">" + row1 + more + row2 + more +
                                "</mtable>"));
      }
  ExpectSamePictures(formulas);
}

// Runs of styles with sizes of their own (in ems, points and percents) and the named ones,
// one after another and nested: each reads back at its size, not at the nearest named one.
TEST(MathMLReadLatexWritten, RunsOfOwnSizes) {
  constexpr std::string_view kSizes[] = {"0.5em", "0.85em", "1.5em", "2em", "14pt", "80%", "small", "big"};
  std::vector<std::string> formulas;
  for (std::string_view first : kSizes)
    for (std::string_view second : kSizes) {
      const std::string a = "<mstyle mathsize=\"" + std::string(first) + "\"><mi>a</mi>";
      const std::string c = "<mstyle mathsize=\"" + std::string(second) + "\"><mi>c</mi><mo>+</mo><mi>d</mi></mstyle>";
      formulas.push_back(Math("<mrow>" + a + "</mstyle><mi>b</mi>" + c + "</mrow>"));
      formulas.push_back(Math("<mrow>" + a + c + "</mstyle><mi>b</mi></mrow>"));
    }
  ExpectSamePictures(formulas);
}

// The same rule for tables read from native LaTeX with spacing and style commands of their own,
// in each environment the other dialects write them as: the commands written for the reader
// are ones it takes (a size the font gives is never one of them), and the table reads back
// drawn the same.
TEST(MathMLReadLatexWritten, NativeTablesWithSpacingCommands) {
  constexpr std::u16string_view kCommands[] = {
      u"\\rowshift 2em \\rowspacing 1em \\colshift 1em \\colspacing 2em ", u"\\colspacing 1em ",
      u"\\oddcolspacing 1em \\evencolspacing 2em \\oddcolshift 0em \\evencolshift 1em ",
      u"\\oddevencolspacing ", u"\\scriptscriptmatrix \\rowspacing 1ex ", u"\\displaymatrix "};
  constexpr std::u16string_view kTables[][2] = {
      {u"\\begin{aligned}", u"a&=b\\\\c&=d\\end{aligned}"},
      {u"\\begin{align}", u"a&=b&c&=d\\\\e&=f&g&=h\\end{align}"},
      {u"\\begin{gather}", u"a\\\\\\frac{b}{c}\\end{gather}"},
      {u"\\begin{cases}", u"\\frac{1}{2}&b\\\\c&d\\end{cases}"},
      {u"\\begin{eqnarray}", u"a&=&b\\\\c&=&d\\end{eqnarray}"},
      {u"\\begin{smallmatrix}", u"a&b\\\\c&d\\end{smallmatrix}"},
      {u"\\begin{array}{cc}", u"a&b\\\\c&d\\end{array}"},
      {u"x+\\begin{pmatrix}", u"a&b\\\\c&d\\end{pmatrix}"},
      {u"\\matrix[..|c|c|]{\\rowlinespacing 1em \\collinespacing 1em \\linethick 2pt ",
       u"\\hline a&b\\\\ \\hline \\hline c&d}"},
  };
  for (const auto& table : kTables)
    for (std::u16string_view commands : kCommands) {
      const std::u16string formula = std::u16string(table[0]) + std::u16string(commands) + std::u16string(table[1]);
      std::string error;
      const std::unique_ptr<TMathDocument> document = fuzz::ReadWritten(formula, TWrittenForm::LatexNative, error);
      if (document == nullptr) continue;  // a command the environment does not take
      const std::u16string picture = fuzz::FormulaPicture(*document);
      for (const TWrittenForm form : kLatexForms) {
        const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
        EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << Shown(formula)
                                      << "\n  written: " << Shown(back.Text) << "\n  " << *back.Difference;
      }
    }
}

}  // namespace
}  // namespace formulant::mathml_read_latex_written
