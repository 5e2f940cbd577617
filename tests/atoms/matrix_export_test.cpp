/*
 * Checks how a matrix atom is written out as LaTeX, MathML and OMML, by comparing the text with
 * literal strings or fragments. Tests build the matrix from a short row notation and a column
 * preamble, change it through setters and then call an exporter. Where the result depends on the
 * matrix being the whole formula, it is first moved into a root list that owns it. The MathML and
 * OMML helpers also load their result into an XML parser, so malformed output fails even when a
 * test looks for one fragment. Two parameterized suites tabulate the LaTeX form chosen per dialect
 * and the OMML spacing rules.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/list/math_list.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/atoms/matrix_notation.h"
#include "tests/support/test_kinds.h"
#include "tests/support/tex_sizes.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;
using MP = TMatrixProducer;

using testing::U8;

// A one-letter cell that writes itself in every format.
class TCell : public TMathAtom {
 public:
  // Both arguments have defaults, so NewInstance can make a cell from an owner alone; the letter
  // is then x until DoAssign copies another one over it.
  explicit TCell(TMathAtom* AOwner = nullptr, char16_t ACode = u'x') : TMathAtom(AOwner), FCode(ACode) {}
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override { return std::make_unique<TCell>(AOwner); }
  // The braces give a string of exactly one character. Neither string list is touched, so a
  // package name found there after an export did not come from a cell.
  std::u16string BaseToLatex(bool, M, TMathStringList&, TMathStringList&) const override { return {FCode}; }
  std::u16string BaseToMathML(bool, TMathMLWriter&, bool) const override {
    // The letter goes in unescaped, so a cell must not hold a character that is special in XML,
    // such as < or &.
    return u"<mi>" + std::u16string(1, FCode) + u"</mi>";
  }
  // Returns the bare letter; the run element and the properties that CellRun expects around it are
  // not written here.
  std::u16string GetOMMLText() const override { return {FCode}; }

 protected:
  // Copies the base part first, then the letter if the source is a TCell too. For another kind of
  // atom the pointer cast gives null and the letter stays as it was.
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (auto* src = dynamic_cast<const TCell*>(&ASource)) FCode = src->FCode;
  }

 private:
  // One UTF-16 unit, so a character that needs a surrogate pair does not fit in a cell.
  char16_t FCode;
};

// Rows in the notation of the matrix tests: letters are cells, '_' an empty slot, '-' a line.
std::unique_ptr<TMathMatrixAtom> Matrix(std::string_view ARows, std::string_view APreamble = "",
                                        MP AProducer = MP::mpEdit, uint32_t ALeft = 0, uint32_t ARight = 0) {
  // The atom starts without an owner. A delimiter of 0 means that side has none, which is the
  // default for both sides.
  auto m = TMathMatrixAtom::CreateAtom(nullptr, ALeft, ARight, false, AProducer);
  size_t start = 0;
  // The second condition keeps an empty notation from becoming one empty row: Matrix("") adds no
  // entry at all. The <= lets start equal the size, so "a;" gives the row a and then a row without
  // cells.
  while (start <= ARows.size() && !ARows.empty()) {
    const size_t end = ARows.find(';', start);
    const std::string_view entry = ARows.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // An entry is a line when the mark is the whole entry; inside a longer entry '-' or ':' would
    // become an ordinary cell.
    if (entry == "-" || entry == ":") {
      m->AddLine(entry == "-" ? TMatrixLineStyle::mlsSolidLine : TMatrixLineStyle::mlsDashLine, TTeXSize::Default());
    } else {
      // A null atom still takes up its column, so "c_" is a row of two columns whose second slot
      // is empty.
      TMathMatrixRow* row = m->AddRow(TTeXSize::Default());
      for (char c : entry)
        m->AddColumnToRow(row, c == '_' ? nullptr : std::make_unique<TCell>(nullptr, static_cast<char16_t>(c)));
    }
    // The last entry has no separator after it. Without this exit npos + 1 would wrap to 0 and the
    // notation would be read again from its start.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Runs once the rows are in place. Tests that need a strict column definition switch it on
  // themselves afterwards.
  testing::AddNotationPreamble(*m, APreamble);
  return m;
}

// The matrix as the only item of a root list.
struct TWhole {
  // Takes over the matrix, so this object has to outlive each use of the raw pointer below.
  std::unique_ptr<TMathAtomList> List = std::make_unique<TMathAtomList>();
  TMathMatrixAtom* Matrix = nullptr;
  explicit TWhole(std::unique_ptr<TMathMatrixAtom> AMatrix) {
    // Taken before the move, because AMatrix is null after it.
    Matrix = AMatrix.get();
    List->AddAtom(std::move(AMatrix));
  }
};

// A second name for U16, used to turn the narrow expected text of a test table into the UTF-16 of
// the output.
constexpr auto& Ws = U16;

using testing::Pt;
using testing::Em;

// Binds the prefixes m, w and r. The exporter returns a fragment that uses them undeclared, which
// a namespace-aware parser would refuse on its own. OMMLLoads adds the closing tag.
constexpr char16_t kOMMLOpen[] =
    u"<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
    u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

::testing::AssertionResult Loads(const std::u16string& text) {
  platform::XmlDocument doc;
  platform::XmlLoadResult r = doc.LoadFromString(text);
  // The load result converts to true on success. On failure the assertion carries the parser's
  // message and the full text, so the log is enough to find the bad markup.
  if (r) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << U8(r.message) << " in " << U8(text);
}
::testing::AssertionResult MathMLLoads(const std::u16string& s) {
  // A default namespace is enough here: names like fml-frame have a hyphen and no colon, so they
  // are plain attribute names that need no declaration.
  return Loads(u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\">" + s + u"</math>");
}
::testing::AssertionResult OMMLLoads(const std::u16string& s) { return Loads(kOMMLOpen + s + u"</m:oMath>"); }

// With office set, delimiters come out as mfenced instead of mo elements. The load check is an
// EXPECT because the fatal ASSERT form cannot be used in a function that returns a value; the text
// is returned even when the check fails.
std::u16string MathML(const TMathMatrixAtom& m, bool office = false) {
  std::u16string s = BodyMathML(m, false, office, false);
  EXPECT_TRUE(MathMLLoads(s));
  return s;
}
// The font name and the 24 must match those in CellRun, or the expected runs will differ. The last
// argument, true, leaves the control properties out; ControlPropertiesUnlessLeftOut calls the
// exporter itself with false to see them.
std::u16string OMML(const TMathMatrixAtom& m) {
  std::u16string s = m.BaseToOMML(TOneCallOMML(), InitOMMLRunProperties(), u"Cambria Math", 24, false, true);
  EXPECT_TRUE(OMMLLoads(s));
  return s;
}

// ---- the form chosen by producer and dialect ----

struct TChoiceCase {
  // Becomes the last part of the GoogleTest name, so it must be unique in the table and made of
  // letters and digits.
  const char* name;
  MP producer;
  // Column letters and line marks. One of the letters l, c, r or d also makes the matrix strict,
  // except for the four producers that the test body names.
  const char* preamble;
  const char* rows;
  // Code points, 0 for no delimiter. They are overwritten when cases is set, so those table rows
  // leave them at 0.
  uint32_t left, right;
  bool cases;  // left brace, no right delimiter, aaLeft default
  // Puts the matrix into a root list as its single item; otherwise it stays without an owner and
  // counts as standing inside a formula.
  bool whole;
  // The expected producer for each dialect, in the order the test body asks for them.
  MP native, classic, mathjax;
};

class MatrixLatexChoice : public ::testing::TestWithParam<TChoiceCase> {};

// Checks the chosen producer, not the text. The three questions go to the same atom, so the choice
// has to leave the matrix as it was.
TEST_P(MatrixLatexChoice, ChoosesTheFormThatStillFits) {
  const TChoiceCase& c = GetParam();
  auto m = Matrix(c.rows, c.preamble, c.producer, c.left, c.right);
  if (c.cases) {
    m->SetLeftDelimiter(u'{');
    m->SetRightDelimiter(0);
    m->SetDefAlign(TAtomAlign::aaLeft);
    m->SetIsCases(true);
  }
  std::string preamble = c.preamble;
  // For example "cc" on an edited matrix becomes strict, and the table then expects an array in
  // classic LaTeX. "rl" with mpTeXCmdEqAlign stays loose, and an empty preamble never gets here.
  if (preamble.find_first_of("lcrd") != std::string::npos && c.producer != MP::mpTeXEnvEqnArray &&
      c.producer != MP::mpTeXEnvSplit && c.producer != MP::mpTeXCmdEqAlign && c.producer != MP::mpOMMLEqArr)
    m->SetStrickColsDefinition(true);
  // The right default goes with a preamble: "rl" with mpTeXEnvAlignedAt gets it, while the
  // mpOMMLEqArr rows with an empty preamble keep the default they were created with.
  if (c.producer == MP::mpTeXEnvAlign || c.producer == MP::mpTeXEnvAlignAt || c.producer == MP::mpTeXEnvAlignedAt ||
      c.producer == MP::mpTeXEnvSplit || c.producer == MP::mpTeXCmdEqAlign || c.producer == MP::mpOMMLEqArr)
    if (!preamble.empty()) m->SetDefAlign(TAtomAlign::aaRight);
  // Declared outside the condition so that the list, which then owns the atom, is still alive for
  // the expectations below.
  std::unique_ptr<TWhole> whole;
  // The raw pointer is needed because m is null once the matrix has moved into the list.
  TMathMatrixAtom* atom = m.get();
  if (c.whole) whole = std::make_unique<TWhole>(std::move(m));
  EXPECT_EQ(atom->ChooseLatexProducer(M::lcmNative), c.native);
  EXPECT_EQ(atom->ChooseLatexProducer(M::lcmClassic), c.classic);
  EXPECT_EQ(atom->ChooseLatexProducer(M::lcmMathJax), c.mathjax);
}

// Align and split matrices get their strict r/l preamble and aaRight default above; "rl" with
// the eqalign-like producers stays not strict (the RL shape).
INSTANTIATE_TEST_SUITE_P(
    Table, MatrixLatexChoice,
    ::testing::Values(
        // MathJax too: the reader gives "\matrix" parentheses of its own. Delimiters of a
        // delimited environment make that environment.
        TChoiceCase{"EditedPlain", MP::mpEdit, "", "ab;cd", '(', ')', false, false, MP::mpTeXCmdMatrix, MP::mpTeXEnvPMatrix,
                    MP::mpTeXEnvPMatrix},
        TChoiceCase{"MatrixCmd", MP::mpTeXCmdMatrix, "", "ab;cd", '[', ']', false, false, MP::mpTeXCmdMatrix,
                    MP::mpTeXEnvBMatix, MP::mpTeXEnvBMatix},
        TChoiceCase{"MathMLTableInBars", MP::mpMathMLMTable, "", "ab;cd", 0x2016, 0x2016, false, false, MP::mpTeXCmdMatrix,
                    MP::mpTeXEnvVVMatrix, MP::mpTeXEnvVVMatrix},
        TChoiceCase{"OMMLMatrixInBraces", MP::mpOMMLM, "", "ab;cd", '{', '}', false, false, MP::mpTeXCmdMatrix,
                    MP::mpTeXEnvBBMatrix, MP::mpTeXEnvBBMatrix},
        TChoiceCase{"EditedInAngles", MP::mpEdit, "", "ab;cd", 0x27E8, 0x27E9, false, false, MP::mpTeXCmdMatrix,
                    MP::mpTeXEnvMatrix, MP::mpTeXEnvMatrix},
        TChoiceCase{"EditedHalfDelimited", MP::mpEdit, "", "ab;cd", '(', ']', false, false, MP::mpTeXCmdMatrix,
                    MP::mpTeXEnvMatrix, MP::mpTeXEnvMatrix},
        TChoiceCase{"EditedStrict", MP::mpEdit, "cc", "ab;cd", 0, 0, false, false, MP::mpTeXCmdMatrix, MP::mpTeXEnvArray,
                    MP::mpTeXEnvArray},
        TChoiceCase{"Unknown", MP::mpUnknown, "", "ab", 0, 0, false, false, MP::mpTeXCmdMatrix, MP::mpTeXEnvArray,
                    MP::mpTeXEnvArray},
        TChoiceCase{"PMatrixEnv", MP::mpTeXEnvPMatrix, "", "ab;cd", '(', ')', false, false, MP::mpTeXEnvPMatrix,
                    MP::mpTeXEnvPMatrix, MP::mpTeXEnvPMatrix},
        TChoiceCase{"PMatrixEnvOtherDelims", MP::mpTeXEnvPMatrix, "", "ab;cd", '[', ')', false, false,
                    MP::mpTeXEnvMatrix, MP::mpTeXEnvMatrix, MP::mpTeXEnvMatrix},
        TChoiceCase{"PMatrixEnvStrict", MP::mpTeXEnvPMatrix, "cc", "ab;cd", '(', ')', false, false, MP::mpTeXCmdMatrix,
                    MP::mpTeXEnvArray, MP::mpTeXEnvArray},
        TChoiceCase{"PMatrixCmd", MP::mpTeXCmdPMatrix, "", "ab", '(', ')', false, false, MP::mpTeXCmdPMatrix,
                    MP::mpTeXEnvPMatrix, MP::mpTeXCmdPMatrix},
        TChoiceCase{"PMatrixCmdNoDelims", MP::mpTeXCmdPMatrix, "", "ab", 0, 0, false, false, MP::mpTeXCmdArray,
                    MP::mpTeXEnvMatrix, MP::mpTeXCmdArray},
        TChoiceCase{"CasesTwoColumns", MP::mpTeXEnvCases, "", "ab;cd", 0, 0, true, false, MP::mpTeXEnvCases,
                    MP::mpTeXEnvCases, MP::mpTeXEnvCases},
        TChoiceCase{"CasesThreeColumns", MP::mpTeXEnvCases, "", "abc;def", 0, 0, true, false, MP::mpTeXEnvCases,
                    MP::mpTeXEnvArray, MP::mpTeXEnvCases},
        TChoiceCase{"DCasesLostBrace", MP::mpTeXEnvDCases, "", "ab", '(', 0, false, false, MP::mpTeXCmdCase,
                    MP::mpTeXEnvArray, MP::mpTeXEnvArray},
        // MathJax reads the second column of \cases as text: the environment keeps it math.
        TChoiceCase{"CasesCmd", MP::mpTeXCmdCases, "", "ab", 0, 0, true, false, MP::mpTeXCmdCases, MP::mpTeXEnvCases,
                    MP::mpTeXEnvCases},
        TChoiceCase{"CaseCmd", MP::mpTeXCmdCase, "", "ab", 0, 0, true, false, MP::mpTeXCmdCase, MP::mpTeXEnvCases,
                    MP::mpTeXEnvCases},
        TChoiceCase{"AlignWhole", MP::mpTeXEnvAlign, "rlrl", "abcd;efgh", 0, 0, false, true, MP::mpTeXEnvAlign,
                    MP::mpTeXEnvAlign, MP::mpTeXEnvAlign},
        TChoiceCase{"AlignInside", MP::mpTeXEnvAlign, "rlrl", "abcd;efgh", 0, 0, false, false, MP::mpTeXEnvAlign,
                    MP::mpTeXEnvAlignedAt, MP::mpTeXEnvAlign},
        TChoiceCase{"AlignBrokenPattern", MP::mpTeXEnvAlign, "rllr", "abcd", 0, 0, false, true, MP::mpTeXCmdMatrix,
                    MP::mpTeXEnvArray, MP::mpTeXEnvArray},
        TChoiceCase{"EqAlignRL", MP::mpTeXCmdEqAlign, "rl", "ab", 0, 0, false, false, MP::mpTeXCmdEqAlign,
                    MP::mpTeXEnvArray, MP::mpTeXCmdEqAlign},
        TChoiceCase{"AlignedAt", MP::mpTeXEnvAlignedAt, "rl", "ab", 0, 0, false, false, MP::mpTeXEnvAlignedAt,
                    MP::mpTeXEnvAlignedAt, MP::mpTeXEnvAlignedAt},
        TChoiceCase{"GatherWhole", MP::mpTeXEnvGather, "", "a;b", 0, 0, false, true, MP::mpTeXEnvGather,
                    MP::mpTeXEnvGather, MP::mpTeXEnvGather},
        TChoiceCase{"GatherInside", MP::mpTeXEnvGather, "", "a;b", 0, 0, false, false, MP::mpTeXEnvGather,
                    MP::mpTeXEnvArray, MP::mpTeXEnvGather},
        TChoiceCase{"MultlineTwoColumns", MP::mpTeXEnvMultline, "", "ab", 0, 0, false, true, MP::mpTeXEnvMultline,
                    MP::mpTeXEnvArray, MP::mpTeXEnvArray},
        TChoiceCase{"ArrayStrict", MP::mpTeXEnvArray, "c|c", "ab", 0, 0, false, false, MP::mpTeXEnvArray,
                    MP::mpTeXEnvArray, MP::mpTeXEnvArray},
        TChoiceCase{"SubArrayWide", MP::mpTeXEnvSubArray, "", "ab", 0, 0, false, false, MP::mpTeXEnvSubArray,
                    MP::mpTeXEnvArray, MP::mpTeXEnvSubArray},
        TChoiceCase{"OMMLEqArrOneColumn", MP::mpOMMLEqArr, "", "a;b", 0, 0, false, true, MP::mpTeXCmdMatrix,
                    MP::mpTeXEnvMultline, MP::mpTeXEnvMultline},
        // A display environment stands only as the whole formula.
        TChoiceCase{"OMMLEqArrOneColumnInside", MP::mpOMMLEqArr, "", "a;b", 0, 0, false, false, MP::mpTeXCmdMatrix,
                    MP::mpTeXEnvArray, MP::mpTeXEnvArray},
        // MathJax takes an equation array or a multline anywhere when it is the formula's only one.
        TChoiceCase{"MultlineInside", MP::mpTeXEnvMultline, "", "a;b", 0, 0, false, false, MP::mpTeXEnvMultline,
                    MP::mpTeXEnvArray, MP::mpTeXEnvMultline},
        TChoiceCase{"EqnArrayInside", MP::mpTeXEnvEqnArray, "rcl", "abc", 0, 0, false, false, MP::mpTeXEnvEqnArray,
                    MP::mpTeXEnvArray, MP::mpTeXEnvEqnArray}),
    [](const ::testing::TestParamInfo<TChoiceCase>& info) { return std::string(info.param.name); });

// ---- the written forms ----

TEST(MatrixLatex, AnEditedMatrixWithParenthesesInEachDialect) {
  auto m = Matrix("ab;cd", "", MP::mpEdit, '(', ')');
  // Parentheses are what the native \matrix has by default, so no options are written. A matrix
  // without delimiters does need them and comes out as \matrix[..], as HorizontalLinesByDialect
  // shows.
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmNative)), "\\matrix{a & b\\\\ c & d}");
  // The environment of its delimiters: one level, as the matrix is.
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmClassic)), "\\begin{pmatrix} a & b\\\\ c & d \\end{pmatrix}");
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmMathJax)), "\\begin{pmatrix} a & b\\\\ c & d \\end{pmatrix}");
  // Other delimiters read back as atoms beside the matrix: one group.
  m->SetLeftDelimiter(0x27E8);
  // No matrix environment carries angle brackets, so a plain matrix is written between \left and
  // \right.
  m->SetRightDelimiter(0x27E9);
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmClassic)), "{\\left\\langle \\begin{matrix} a & b\\\\ c & d \\end{matrix} \\right\\rangle}");
}

TEST(MatrixLatex, NativeMatrixOptionsLeaveTrailingDefaultsOut) {
  // Just the left delimiter differs from the default pair. It is written as \[ within the option
  // brackets, and the unchanged right parenthesis after it is dropped.
  auto m = Matrix("ab", "", MP::mpEdit, '[', ')');
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmNative)), "\\matrix[\\[ ]{a & b}");
  m->SetLeftDelimiter('(');
  // The top position is the last option, so it forces out everything before it: the two default
  // parentheses and the c of the default alignment.
  m->SetVAlign(TMatrixAlign::maTopRow);
  // Position, then default alignment, then both delimiters, each written once something
  // after it is.
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmNative)), "\\matrix[()ct]{a & b}");
  // Both c letters in the expected text are defaults, alignment and position, written because the
  // strict column list *lr follows them.
  auto strict = Matrix("ab", "lr", MP::mpEdit, '(', ')');
  strict->SetStrickColsDefinition(true);
  EXPECT_EQ(U8(BodyLatex(*strict, M::lcmNative)), "\\matrix[()cc*lr]{a & b}");
}

TEST(MatrixLatex, PMatrixAndItsFallbacks) {
  auto m = Matrix("ab;cd", "", MP::mpTeXEnvPMatrix, '(', ')');
  // The delimiters are the ones pmatrix stands for, so the three dialects agree.
  for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax})
    EXPECT_EQ(U8(BodyLatex(*m, mode)), "\\begin{pmatrix} a & b\\\\ c & d \\end{pmatrix}");
  // Square brackets do not lead to bmatrix here: a matrix that came from pmatrix falls back to the
  // plain environment. The MatrixCmd row of the table shows the same pair giving mpTeXEnvBMatix
  // for another producer.
  m->SetLeftDelimiter('[');
  m->SetRightDelimiter(']');
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmClassic)),
            "{\\left\\lbrack \\begin{matrix} a & b\\\\ c & d \\end{matrix} \\right\\rbrack}");
}

TEST(MatrixLatex, CasesAreAnArrayInClassicPastTwoColumns) {
  auto m = Matrix("abc", "", MP::mpTeXEnvCases, '{', 0);
  // The left default shows in the classic form, where the array needs one letter per column: three
  // columns give lll.
  m->SetDefAlign(TAtomAlign::aaLeft);
  // Cases are set in text style, this matrix in display: natively and for MathJax the
  // environment keeps it with the style command (MathJax's text defines it as nothing).
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmMathJax)), "\\begin{cases} \\displaymatrix a & b & c \\end{cases}");
  // \left must be paired, so the absent right delimiter is written as \right. with a dot.
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmClassic)), "{\\left\\{ \\begin{array}{lll} a & b & c \\end{array} \\right.}");
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmNative)), "\\begin{cases} \\displaymatrix a & b & c \\end{cases}");
}

TEST(MatrixLatex, AlignIsStarredOnlyAsTheWholeFormula) {
  auto m = Matrix("abcd;efgh", "rlrl", MP::mpTeXEnvAlign);
  m->SetDefAlign(TAtomAlign::aaRight);
  m->SetStrickColsDefinition(true);
  // Without a list around it the matrix counts as inner. The argument 2 is the number of
  // right-left column pairs: four columns make two.
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmClassic)), "\\begin{alignedat}{2} a & b & c & d\\\\ e & f & g & h \\end{alignedat}");
  // m is null from here on; the atom is reached through whole.Matrix.
  TWhole whole(std::move(m));
  EXPECT_EQ(U8(BodyLatex(*whole.Matrix, M::lcmClassic)), "\\begin{align*} a & b & c & d\\\\ e & f & g & h \\end{align*}");
  // align* has no argument for a vertical position, so the top alignment brings alignedat back
  // with [t], even for the whole formula.
  whole.Matrix->SetVAlign(TMatrixAlign::maTopRow);
  EXPECT_EQ(U8(BodyLatex(*whole.Matrix, M::lcmClassic)),
            "\\begin{alignedat}[t]{2} a & b & c & d\\\\ e & f & g & h \\end{alignedat}");
}

TEST(MatrixLatex, RowBreaksCarryTheExtraSpaceOfTheNextRow) {
  auto m = Matrix("a;b;c", "", MP::mpTeXEnvGather);
  // Entry 1 is the row b. Its 2pt are written in the break that ends row a, and the break before c
  // stays bare.
  m->RowEntry(1)->SetExtraSpace(Pt(2));
  // Inside a formula MathJax takes the inner form of the environment.
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmMathJax)), "\\begin{gathered} a\\\\[2pt] b\\\\ c \\end{gathered}");
}

TEST(MatrixLatex, HorizontalLinesByDialect) {
  // The ':' entry between the two rows is a dashed line.
  auto m = Matrix("ab;:;cd", "", MP::mpEdit);
  // Classic documents load the package of dashed lines.
  TMathStringList defines, packages;
  // Calls the exporter directly instead of through BodyLatex, because the test needs the list of
  // packages afterwards.
  EXPECT_EQ(U8(m->BaseToLatex(false, M::lcmClassic, defines, packages)),
            "\\begin{matrix} a & b\\\\ \\hdashline c & d \\end{matrix}");
  EXPECT_TRUE(packages.Contains(u"arydshln"));
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmMathJax)), "\\begin{matrix} a & b\\\\ \\hdashline c & d \\end{matrix}");
  auto solid = Matrix("a;-;b", "", MP::mpEdit);
  // The index counts rows and lines together: row a is entry 0, the line is 1 and row b is 2. The
  // line has to stop following its parent's colour for its own to count.
  solid->LineAt(1)->SetParentLineColor(false);
  // Red sits in the lowest byte, so 0x0000FF is written as red below. The classic form drops the
  // colour and writes a plain \hline.
  solid->LineAt(1)->SetOwnLineColor(0x0000FF);
  EXPECT_EQ(U8(BodyLatex(*solid, M::lcmNative)), "\\matrix[..]{a\\\\ \\hlinex[red]{default} b}");
  EXPECT_EQ(U8(BodyLatex(*solid, M::lcmClassic)), "\\begin{matrix} a\\\\ \\hline b \\end{matrix}");
}

TEST(MatrixLatex, ArrayPreambleLettersAndCompletion) {
  // Two column letters for three cells: the third column has no definition of its own.
  auto m = Matrix("abc", "l:r", MP::mpTeXEnvArray);
  m->SetStrickColsDefinition(true);
  // Native text keeps the preamble as defined. The two other dialects complete it to l:rc, where c
  // is the default alignment for the undefined third column.
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmNative)), "\\begin{array}{l:r} a & b & c \\end{array}");
  // Classic documents load the package of dashed lines.
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmClassic)), "\\begin{array}{l:rc} a & b & c \\end{array}");
  EXPECT_EQ(U8(BodyLatex(*m, M::lcmMathJax)), "\\begin{array}{l:rc} a & b & c \\end{array}");
}

TEST(MatrixLatex, NativePropertiesAreTheDifferencesFromTheEnvironment) {
  auto m = Matrix("ab", "", MP::mpEdit);
  // An empty result means that nothing differs from what \matrix gives anyway. Against cases the
  // display style alone is a difference.
  EXPECT_EQ(U8(m->GetNativePropertiesLatex(MP::mpTeXCmdMatrix)), "");
  EXPECT_EQ(U8(m->GetNativePropertiesLatex(MP::mpTeXEnvCases)), "\\displaymatrix ");
  m->SetHorzGap(TTeXSize::GetSize(5, TSizeDimension::sdMu));
  m->SetRowGap(Pt(3));
  m->SetShowPlaceholders(false);
  // The commands follow a fixed order, each with a space after it, so they can be joined directly
  // with the text that follows.
  EXPECT_EQ(U8(m->GetNativePropertiesLatex(MP::mpTeXCmdMatrix)), "\\colspacing 5mu \\rowspacing 3pt \\hideplaceholders ");
  // The eqnarray columns are 5mu apart, so the gap is no difference there; the shift is.
  EXPECT_EQ(U8(m->GetNativePropertiesLatex(MP::mpTeXEnvEqnArray)),
            "\\colshift default \\rowspacing 3pt \\hideplaceholders ");
  auto align = Matrix("ab", "", MP::mpEdit);
  // Odd columns at 0 and even ones at 2em, for shift and gap alike, is a pattern that one command
  // covers when measured against align. Against \matrix each of the four values is written on its
  // own.
  align->SetOddHorzShift(Em(0));
  align->SetOddHorzGap(Em(0));
  align->SetEvenHorzShift(Em(2));
  align->SetEvenHorzGap(Em(2));
  EXPECT_EQ(U8(align->GetNativePropertiesLatex(MP::mpTeXEnvAlign)), "\\oddevencolspacing ");
  EXPECT_EQ(U8(align->GetNativePropertiesLatex(MP::mpTeXCmdMatrix)),
            "\\oddcolshift 0em \\oddcolspacing 0em \\evencolshift 2em \\evencolspacing 2em ");
}

TEST(MatrixLatex, ColumnLinesWithTheirOwnLookAreNumberedAmongTheLines) {
  auto m = Matrix("abc", "c|c|c", MP::mpEdit);
  // Items count columns and lines together: in "c|c|c" item 3 is the second line. The written
  // number counts lines from 1, hence {2}, and the first line is skipped because its look is
  // unchanged.
  m->Columns().Item(3)->SetLineThickness(Pt(1));
  EXPECT_EQ(U8(m->Columns().GetColumnLinesLatex()), "\\columnline{2}{1pt} ");
}

TEST(MatrixLatex, GroupBracesEncloseTheWholeText) {
  auto m = Matrix("a", "", MP::mpTeXEnvMatrix);
  TMathStringList d, p;
  // The first argument asks for the group braces; the other tests that call BaseToLatex pass
  // false.
  EXPECT_EQ(U8(m->BaseToLatex(true, M::lcmMathJax, d, p)), "{\\begin{matrix} a \\end{matrix}}");
}

TEST(MatrixLatex, MultlineShovesItsRows) {
  auto m = Matrix("a;b;c", "", MP::mpTeXEnvMultline);
  m->RowAt(0)->SetRowAlign(TAtomAlign::aaLeft);  // the first row is shoved only right
  // A multline centres its middle rows and sets its last row to the right, so right for the second
  // row and left for the third both need a shove command.
  m->RowAt(1)->SetRowAlign(TAtomAlign::aaRight);
  m->RowAt(2)->SetRowAlign(TAtomAlign::aaLeft);
  // Wrapped first, so that the display environment is checked as the whole formula.
  TWhole whole(std::move(m));
  EXPECT_EQ(U8(BodyLatex(*whole.Matrix, M::lcmMathJax)), "\\begin{multline} a\\\\ \\shoveright b\\\\ \\shoveleft c \\end{multline}");
}

// ---- MathML ----

TEST(MatrixMathML, AttributesOfAPlainTable) {
  auto m = Matrix("ab;cd");
  // The 1em between columns appears as fml-columnspacing and again as 0.5em of padding on either
  // side of the gap, while the standard columnspacing is 0 so it does not add to the padding.
  // Outer edges get no padding. The style lists top, right, bottom, left.
  EXPECT_EQ(U8(MathML(*m)),
            "<mtable align=\"center\" displaystyle=\"true\" columnalign=\"center\" fml-rowlines=\"none\" "
            "fml-rowspacing=\"0.2em\" fml-columnspacing=\"1em\" rowspacing=\"0\" columnspacing=\"0\" fml-fontgaps=\"row column\">"
            "<mtr><mtd style=\"padding: 0 0.5em 0.2em 0\"><mi>a</mi></mtd>"
            "<mtd style=\"padding: 0 0 0.2em 0.5em\"><mi>b</mi></mtd></mtr><mtr><mtd style=\"padding: 0.2em 0.5em 0 0\">"
            "<mi>c</mi></mtd><mtd style=\"padding: 0.2em 0 0 0.5em\"><mi>d</mi></mtd></mtr></mtable>");
}

TEST(MatrixMathML, AFullDashedFrameIsAFrameAttribute) {
  // Dashed lines as first and last entry and as first and last preamble mark close the frame on
  // four sides in one style, which a single attribute can express.
  auto m = Matrix(":;ab;cd;:", ":cc:");
  const std::u16string s = MathML(*m);
  EXPECT_NE(s.find(u" fml-frame=\"dashed\""), std::u16string::npos) << U8(s);
  // The frame must not be drawn a second time by an enclosure.
  EXPECT_EQ(s.find(u"menclose"), std::u16string::npos) << U8(s);
  // The frame lines are no inner lines: the one gap between the columns has none.
  EXPECT_NE(s.find(u" fml-columnlines=\"none\" fml-rowlines=\"none\""), std::u16string::npos) << U8(s);
}

TEST(MatrixMathML, APartialFrameIsAnEnclosure) {
  auto m = Matrix("ab", "|cc");
  const std::u16string s = MathML(*m);
  // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means the
  // text begins with this string. The line is carried by fml-notation and the border style, and
  // notation itself stays empty.
  EXPECT_EQ(s.rfind(u"<menclose notation=\"\" fml-notation=\"left\" fml-tablelines=\"solid none none none\" "
                    u"style=\"border-left: 0.06em solid\"><mtable",
                    0),
            0u)
      << U8(s);
  // This also rules out fml-frame, which contains the same characters.
  EXPECT_EQ(s.find(u"frame="), std::u16string::npos);
}

TEST(MatrixMathML, InnerLinesNameTheirGaps) {
  // Three columns and three rows have two gaps each. The dashed line is in the second column gap,
  // giving "none dashed"; the solid one is in the first row gap, giving "solid none".
  auto m = Matrix("abc;-;def;ghi", "cc:c");
  const std::u16string s = MathML(*m);
  EXPECT_NE(s.find(u" columnalign=\"center center center\" fml-columnlines=\"none dashed\""), std::u16string::npos)
      << U8(s);
  EXPECT_NE(s.find(u" fml-rowlines=\"solid none\""), std::u16string::npos) << U8(s);
}

TEST(MatrixMathML, RowSpacingFollowsExtraSpaces) {
  auto m = Matrix("a;b;c");
  // The extra space is added to the 0.2em default of the gap above row b: 0.3 + 0.2 = 0.5em. The
  // gap above c keeps 0.2em.
  m->RowEntry(1)->SetExtraSpace(Em(0.3));
  const std::u16string s = MathML(*m);
  EXPECT_NE(s.find(u" fml-rowspacing=\"0.5em 0.2em\""), std::u16string::npos) << U8(s);
}

TEST(MatrixMathML, DelimitersInBothFlavours) {
  // Just the left side is delimited, so the two flavours must also show how they write a missing
  // right delimiter.
  auto m = Matrix("a", "", MP::mpEdit, '(', 0);
  const std::u16string classic = MathML(*m);
  EXPECT_EQ(classic.rfind(u"<mrow ", 0), 0u);
  EXPECT_NE(classic.find(u"fence=\"true\" stretchy=\"true\">(</mo><mtable"), std::u16string::npos) << U8(classic);
  // The missing delimiter still gets an mo element, an empty one; the office flavour writes an
  // empty close attribute instead.
  EXPECT_NE(classic.find(u"stretchy=\"true\" symmetric=\"true\"></mo></mrow>"), std::u16string::npos) << U8(classic);
  const std::u16string office = MathML(*m, true);
  EXPECT_NE(office.find(u"<mfenced open=\"(\" close=\"\"><mtable"), std::u16string::npos) << U8(office);
}

// ---- OMML ----

// The run of a cell as the shared run writer makes it; with AAlign the alignment mark of an
// equation-array cell after the first.
std::string CellRun(char c, bool AAlign = false) {
  // The word properties come from the library's own function, called with the same arguments as in
  // OMML(), so these tests check where the runs and alignment marks stand, not how the font
  // properties are spelled.
  return std::string("<m:r><m:rPr>") + (AAlign ? "<m:aln m:val=\"1\"/>" : "") + "</m:rPr>" +
         U8(GetWordRunProperties(TOneCallOMML(), InitOMMLRunProperties(), false, u"Cambria Math", 24)) + "<m:t>" + c +
         "</m:t></m:r>";
}

TEST(MatrixOMML, OneColumnIsAnEquationArrayUntilALineComes) {
  // One column and no vertical line, which is what an equation array can hold.
  auto m = Matrix("a;b");
  EXPECT_EQ(U8(OMML(*m)),
            "<m:eqArr><m:eqArrPr><m:baseJc m:val=\"center\"/><m:rSpRule m:val=\"0\"/></m:eqArrPr>"
            "<m:e>" + CellRun('a') + "</m:e><m:e>" + CellRun('b') + "</m:e></m:eqArr>");
  // The definition goes in before the line, so the line stands to the right of the column. The
  // line turns the output into a matrix, although the expected text has no element for the line
  // itself.
  m->Columns().AddColumnDef(TAtomAlign::aaDefault, true);
  m->Columns().AddColumnLine(TMatrixLineStyle::mlsSolidLine);
  EXPECT_EQ(U8(OMML(*m)),
            "<m:m><m:mPr><m:baseJc m:val=\"center\"/><m:rSpRule m:val=\"0\"/><m:cGpRule m:val=\"0\"/><m:mcs>"
            "<m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs></m:mPr>"
            "<m:mr><m:e>" + CellRun('a') + "</m:e></m:mr><m:mr><m:e>" + CellRun('b') + "</m:e></m:mr></m:m>");
}

TEST(MatrixOMML, ZeroColumnGapsMakeAnAlignedEquationArray) {
  auto m = Matrix("ab;c_");
  // With shift and gap both at 0 the columns touch, so two columns can share one equation with an
  // alignment mark between them. The empty slot in the second row still writes a run with empty
  // text, to carry its mark.
  m->SetHorzShift(Em(0));
  m->SetHorzGap(Em(0));
  EXPECT_EQ(U8(OMML(*m)),
            "<m:eqArr><m:eqArrPr><m:baseJc m:val=\"center\"/><m:rSpRule m:val=\"0\"/></m:eqArrPr>"
            "<m:e>" + CellRun('a') + CellRun('b', true) + "</m:e><m:e>" + CellRun('c') +
                "<m:r><m:rPr><m:aln m:val=\"1\"/></m:rPr><m:t></m:t></m:r></m:e></m:eqArr>");
}

TEST(MatrixOMML, ColumnGroupsAndSurplusColumns) {
  auto m = Matrix("abcd", "llr");
  // The preamble covers three of the four columns and the fourth takes this default. Neighbours
  // with equal alignment are then grouped: l and l make a count of 2, r and the surplus right
  // column another 2.
  m->SetDefAlign(TAtomAlign::aaRight);
  const std::u16string s = OMML(*m);
  EXPECT_NE(s.find(u"<m:mcs><m:mc><m:mcPr><m:count m:val=\"2\"/><m:mcJc m:val=\"left\"/></m:mcPr></m:mc>"
                   u"<m:mc><m:mcPr><m:count m:val=\"2\"/><m:mcJc m:val=\"right\"/></m:mcPr></m:mc></m:mcs>"),
            std::u16string::npos)
      << U8(s);
}

// The columns are those the rows fill: a short row is made full with empty cells (a word joiner
// each, which office suites keep), and a preamble column that no row reaches is left out.
TEST(MatrixOMML, EveryRowFillsTheColumnsTheRowsUse) {
  // Six columns are defined but the longest row has two cells, so two column groups are expected,
  // one right and one left, each with a count of 1.
  auto m = Matrix("ab;c", "rlrlrl");
  const std::u16string s = OMML(*m);
  EXPECT_NE(s.find(u"<m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"right\"/></m:mcPr></m:mc>"
                   u"<m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"left\"/></m:mcPr></m:mc></m:mcs>"),
            std::u16string::npos)
      << U8(s);
  const std::string c = CellRun('c');
  // Searches up to the start of the filler run: the cell c is followed by a second cell in the
  // same row.
  EXPECT_NE(U8(s).find("<m:mr><m:e>" + c + "</m:e><m:e><m:r>"), std::string::npos) << U8(s);
  // The closing tags of the row and of the matrix are part of the search, which ties the word
  // joiner to the last cell of the short row.
  EXPECT_NE(U8(s).find("&#x2060;</m:t></m:r></m:e></m:mr></m:m>"), std::string::npos) << U8(s);
  EXPECT_TRUE(OMMLLoads(s));
}

// Structures that must hold one argument hold one even for a matrix without rows.
TEST(MatrixOMML, NoRowsStillOneRow) {
  // The empty notation adds no row, so the single empty element comes from the exporter.
  auto array = Matrix("");
  EXPECT_NE(OMML(*array).find(u"</m:eqArrPr><m:e></m:e></m:eqArr>"), std::u16string::npos) << U8(OMML(*array));
  // The column line calls for the matrix form here. Its one row gets a single empty cell, although
  // two columns are defined.
  auto lined = Matrix("", "c|c");
  EXPECT_NE(OMML(*lined).find(u"</m:mPr><m:mr><m:e></m:e></m:mr></m:m>"), std::u16string::npos) << U8(OMML(*lined));
}

struct TSpacingCase {
  const char* name;
  // Applied to the row shift and to the column gap of the same matrix.
  TTeXSize size;
  const char* rules;  // the spacing part of the matrix properties: both rules, then the values
};

class MatrixOMMLSpacing : public ::testing::TestWithParam<TSpacingCase> {};

// Point sizes are written in twentieths of a point for rows and columns alike; em sizes in
// half lines, with single, one and a half and double lines as rules of their own. The rules
// come before the values they need.
TEST_P(MatrixOMMLSpacing, RowAndColumnRules) {
  const TSpacingCase& c = GetParam();
  auto m = Matrix("ab;cd");
  // One size drives both directions, so a single expected string covers both rules. For example
  // 6pt gives 6 * 20 = 120 under rule 3, and 3em gives 3 / 0.5 = 6 half lines under rule 4.
  m->SetRowShift(c.size);
  m->SetHorzGap(c.size);
  const std::u16string s = OMML(*m);
  EXPECT_NE(s.find(Ws(c.rules)), std::u16string::npos) << U8(s);
}

// Where an expected text runs on to <m:mcs> straight after the rules, it also proves that no
// spacing value is written. The baseline multiple is checked for its row rule alone.
INSTANTIATE_TEST_SUITE_P(
    Table, MatrixOMMLSpacing,
    ::testing::Values(
        TSpacingCase{"Default", TTeXSize::Default(), "<m:rSpRule m:val=\"0\"/><m:cGpRule m:val=\"0\"/><m:mcs>"},
        TSpacingCase{"Points", Pt(6),
                     "<m:rSpRule m:val=\"3\"/><m:cGpRule m:val=\"3\"/><m:rSp m:val=\"120\"/><m:cGp m:val=\"120\"/>"
                     "<m:mcs>"},
        TSpacingCase{"OneEm", Em(1), "<m:rSpRule m:val=\"0\"/><m:cGpRule m:val=\"0\"/><m:mcs>"},
        TSpacingCase{"OneAndAHalfEm", Em(1.5), "<m:rSpRule m:val=\"1\"/><m:cGpRule m:val=\"1\"/><m:mcs>"},
        TSpacingCase{"ThreeEm", Em(3),
                     "<m:rSpRule m:val=\"4\"/><m:cGpRule m:val=\"4\"/><m:rSp m:val=\"6\"/><m:cGp m:val=\"6\"/><m:mcs>"},
        TSpacingCase{"BaselineMultiple", TTeXSize::GetEntity(2, TMathConst::mcBaseLineHeight),
                     "<m:rSpRule m:val=\"2\"/>"}),
    [](const ::testing::TestParamInfo<TSpacingCase>& info) { return std::string(info.param.name); });

TEST(MatrixOMML, DelimitersAndHiddenPlaceholders) {
  auto m = Matrix("ab", "", MP::mpEdit, '|', '|');
  // Hidden placeholders add the plcHide element; the plain matrices above are expected without it.
  m->SetShowPlaceholders(false);
  m->SetVAlign(TMatrixAlign::maTopRow);
  const std::u16string s = OMML(*m);
  // Matches at the start of the text, so the delimiter element must enclose the matrix and its
  // properties must come before the content.
  EXPECT_EQ(s.rfind(u"<m:d><m:dPr><m:begChr m:val=\"|\"/><m:endChr m:val=\"|\"/><m:grow m:val=\"1\"/>"
                    u"<m:shp m:val=\"match\"/></m:dPr><m:e><m:m><m:mPr><m:baseJc m:val=\"top\"/>"
                    u"<m:plcHide m:val=\"1\"/>",
                    0),
            0u)
      << U8(s);
}

TEST(MatrixOMML, ControlPropertiesUnlessLeftOut) {
  auto m = Matrix("a");
  // The last argument is false here, so the control properties stay in. Going past the OMML()
  // helper also skips its load check, which is why the test makes that check itself at the end.
  const std::u16string s = m->BaseToOMML(TOneCallOMML(), InitOMMLRunProperties(), u"Cambria Math", 24, false, false);
  EXPECT_NE(s.find(u"<m:ctrlPr><w:rPr><w:rFonts w:ascii=\"Cambria Math\""), std::u16string::npos) << U8(s);
  EXPECT_TRUE(OMMLLoads(s));
}

}  // namespace
}  // namespace formulant
