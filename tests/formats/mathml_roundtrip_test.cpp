// Atom trees written to MathML (both flavours), read back and written again give the same
// text: what the writers say, the reader understands.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>

#include "atoms/kinds/accent/accent.h"
#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/core/documents.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/toggle/toggle.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/text/text.h"
#include "formats/latex/latex_parser.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

using namespace mathml_test;
using Atom = std::unique_ptr<TMathAtom>;

Atom L(char16_t c) { return TMathAlphaAtom::CreateAtom(nullptr, c, TMathVariant::mvDefault); }
Atom N(const char16_t* digits) { return TMathNumberAtom::CreateAtom(nullptr, digits, TMathVariant::mvDefault); }
Atom Op(uint32_t c, TMathAtomClass cls = TMathAtomClass::macBin) { return TMathOperatorAtom::CreateAtom(nullptr, c, cls); }
Atom Char(uint32_t c) { return CreateAtomByChar(c); }
Atom Rel(uint32_t c) { return Op(c, TMathAtomClass::macRel); }

template <typename... T>
Atom R(T... items) {
  auto list = std::make_unique<TMathAtomList>(nullptr);
  (list->AddAtom(std::move(items)), ...);
  return list;
}

Atom Sub(Atom base, Atom sub) {
  base->AddSubscript(std::move(sub));
  return base;
}
Atom Sup(Atom base, Atom sup) {
  base->AddSuperscript(std::move(sup));
  return base;
}
Atom SubSup(Atom base, Atom sub, Atom sup) { return Sup(Sub(std::move(base), std::move(sub)), std::move(sup)); }

Atom Frac(Atom a, Atom b, TFractionType type = TFractionType::ftFraction) {
  auto f = TMathFracAtom::CreateAtom(nullptr, type);
  f->AddNominator(std::move(a));
  f->AddDenominator(std::move(b));
  return f;
}

Atom Sqrt(Atom a, Atom degree = nullptr) {
  auto r = std::make_unique<TMathSqrtAtom>(nullptr);
  r->AddValue(std::move(a));
  r->AddDegree(std::move(degree));
  return r;
}

Atom Fenced(uint32_t left, uint32_t right, Atom content) {
  auto f = std::make_unique<TMathFencedAtom>(nullptr);
  f->SetLeftDelimiter(left);
  f->SetRightDelimiter(right);
  f->SetSeparators({});
  f->AddAtom(std::move(content));
  return f;
}

Atom BigOp(uint32_t c, Atom sub, Atom sup) {
  Atom op = TMathBigOpAtom::CreateAtom(nullptr, c);
  if (sub) op->AddSubscript(std::move(sub));
  if (sup) op->AddSuperscript(std::move(sup));
  return op;
}

Atom Func(const char16_t* name, Atom sub = nullptr) {
  Atom f = TMathFuncOpAtom::CreateWithName(nullptr, name);
  if (sub) f->AddSubscript(std::move(sub));
  return f;
}

Atom Text(const char16_t* text) { return TMathTextAtom::CreateAtom(nullptr, text, {}, TMathVariant::mvDefault); }

Atom Matrix(int rows, int cols) {
  auto m = TMathMatrixAtom::CreateAtom(nullptr, 0, 0, false, TMatrixProducer::mpMathMLMTable);
  for (int r = 0; r < rows; ++r) {
    TMathMatrixRow* row = m->AddRow(TTeXSize::Default());
    for (int c = 0; c < cols; ++c) m->AddColumnToRow(row, L(static_cast<char16_t>(u'a' + r * cols + c)));
  }
  return m;
}

template <typename W>
Atom Wrap(std::unique_ptr<W> wrapper, Atom base) {
  wrapper->AddBase(std::move(base));
  return wrapper;
}

Atom Accent(uint32_t mark, Atom base) { return Wrap(TMathAccentAtom::CreateAtom(nullptr, mark), std::move(base)); }

Atom Set(Atom base, Atom over, Atom under) {
  auto set = std::make_unique<TMathSetAtom>(nullptr);
  set->AddBase(std::move(base));
  set->AddOver(std::move(over));
  set->AddUnder(std::move(under));
  return set;
}

Atom Stack(uint32_t arrow, Atom over, Atom under) {
  auto stack = TMathStretchStackAtom::CreateAtom(nullptr, arrow);
  stack->AddOver(std::move(over));
  stack->AddUnder(std::move(under));
  return stack;
}

Atom Pre(Atom base, Atom sub, Atom sup) {
  base->AddPreSubscript(std::move(sub));
  base->AddPreSuperscript(std::move(sup));
  return base;
}

TTeXSize Pt(double value) { return TTeXSize::GetSize(value, TSizeDimension::sdPoint); }

struct Formula {
  const char* name;
  std::function<Atom()> build;
  // The first text written is a fixed point. Otherwise the reader builds another tree (a
  // fenced atom comes back as its delimiter operators) and only the second text must be one.
  bool exact = true;
};

const Formula kFormulas[] = {
    {"letters", [] { return R(L(u'x'), Op(u'+'), L(u'y')); }},
    {"number", [] { return R(N(u"3.14"), Op(0x00D7), L(u'r')); }},
    {"relation", [] { return R(L(u'a'), Rel(u'='), L(u'b'), Rel(0x2264), L(u'c')); }},
    {"superscript", [] { return R(Sup(L(u'x'), N(u"2")), Op(u'+'), Sup(L(u'y'), N(u"2"))); }},
    {"subsup", [] { return R(SubSup(L(u'x'), L(u'i'), N(u"2"))); }},
    {"nested scripts", [] { return R(Sup(Sub(L(u'x'), L(u'i')), Sup(L(u'e'), L(u'k')))); }},
    {"fraction", [] { return R(Frac(L(u'a'), R(L(u'b'), Op(u'+'), L(u'c')))); }},
    {"stack", [] { return R(Frac(L(u'n'), L(u'k'), TFractionType::ftStack)); }},
    {"square root", [] { return R(Sqrt(R(L(u'x'), Op(u'+'), N(u"1")))); }},
    {"fence", [] { return R(Fenced(u'(', u')', R(L(u'a'), Op(u'+'), L(u'b')))); }, false},
    {"integral", [] { return R(BigOp(0x222B, N(u"0"), N(u"1")), L(u'f')); }},
    {"function", [] { return R(Func(u"sin"), L(u'x')); }},
    {"root", [] { return R(Sqrt(L(u'x'), N(u"3"))); }},
    {"sum", [] { return R(BigOp(0x2211, R(L(u'i'), Rel(u'='), N(u"1")), L(u'n')), Sub(L(u'a'), L(u'i'))); }},
    {"limit", [] { return R(Func(u"lim", R(L(u'n'), Rel(0x2192), Char(0x221E))), L(u'a')); }},
    {"hat", [] { return R(Accent(0x0302, L(u'x'))); }},
    {"under accent", [] { return R(Accent(0x0332, R(L(u'x'), L(u'y')))); }},
    {"brace", [] { return R(Sub(Accent(0x23DF, R(L(u'a'), Op(u'+'), L(u'b'))), L(u'n'))); }},
    {"nested accents", [] { return R(Accent(0x0303, Accent(0x0302, L(u'x')))); }},
    {"set", [] { return R(Set(L(u'x'), L(u'a'), L(u'b'))); }},
    {"stack", [] { return R(Stack(0x2192, L(u'f'), nullptr), Stack(0x21D2, L(u'a'), L(u'b'))); }},
    {"prescripts", [] { return R(Pre(L(u'C'), N(u"1"), N(u"2")), Sub(L(u'x'), L(u'i'))); }},
    {"phantom", [] { return R(Wrap(TMathPhantomAtom::CreateAtom(nullptr, {}), L(u'x')), L(u'y')); }},
    {"vphantom",
     [] { return R(Wrap(TMathPhantomAtom::CreateAtom(nullptr, {TPhantomType::ptWidth}), L(u'x')), L(u'y')); }},
    {"smash", [] { return R(Wrap(TMathSmashAtom::CreateAtom(nullptr, TSmashType::stDepth), L(u'g'))); }},
    {"overlap", [] { return R(Wrap(TMathOverlapAtom::CreateAtom(nullptr, TOverlapType::otCenter), L(u'x'))); }},
    {"move", [] { return R(Wrap(TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtLeft, Pt(3)), L(u'x'))); }},
    {"raise", [] { return R(Wrap(TMathRaiseLowerAtom::CreateAtom(nullptr, TShiftType::stRaise, Pt(5)), L(u'x'))); }},
    {"resize",
     [] {
       return R(Wrap(TMathResizeBoxAtom::CreateAtom(nullptr, Pt(10), Pt(2), TTeXSize::Default(), Pt(1), Pt(0.5)),
                     L(u'x')));
     }},
    {"text", [] { return R(L(u'x'), Text(u"if"), L(u'y')); }},
    {"matrix", [] { return R(Matrix(2, 2)); }},
    {"wide matrix", [] { return R(Matrix(3, 3)); }},
};

// A document holding what a MathML text reads as.
std::unique_ptr<TMathDocument> ReadBack(const std::u16string& text) {
  platform::XmlDocument xml;
  EXPECT_TRUE(TMathMLParser::LoadDocument(xml, text)) << Utf16ToUtf8(text);
  TMathMLParser parser;
  parser.ParseDocument(&xml);
  std::unique_ptr<TMathAtomList> list = parser.ExtractList();
  auto doc = std::make_unique<TMathDocument>();
  // The whole list: what the math element says lands on it.
  doc->List().Assign(*list);
  return doc;
}

TEST(MathMLRoundTripTest, WrittenFormulasReadBackTheSame) {
  for (const Formula& formula : kFormulas) {
    for (bool office : {false, true}) {
      TMathDocument doc;
      Atom built = formula.build();
      doc.List().AddAtoms(static_cast<TMathAtomList*>(built.get())->ExtractAllAtoms(false, false));
      std::u16string first = doc.AsMathML(false, office, false);
      if (!formula.exact) first = ReadBack(first)->AsMathML(false, office, false);
      std::unique_ptr<TMathDocument> again = ReadBack(first);
      EXPECT_EQ(Utf16ToUtf8(again->AsMathML(false, office, false)), Utf16ToUtf8(first))
          << formula.name << (office ? " (office)" : "");
    }
  }
}

// Formulas as a user types them, read by the LaTeX reader. Not exact: the reader builds
// another tree the first time (a matrix with delimiters comes back as its delimiter
// operators or an mfenced with the default separator, grouped delimiters as a fenced atom,
// and token text loses its outer white space), so the second text written must be the
// fixed point.
const struct {
  const char16_t* latex;
  bool exact;
} kLatexFormulas[] = {
    {u"x^2+y^2=z^2", true},
    {u"a_{ij}b^{k}_{l}", true},
    {u"\\frac{a+b}{c-d}", true},
    {u"\\sqrt{x+1}", true},
    {u"\\sqrt[3]{x}", true},
    {u"\\sum_{i=1}^{n} a_i", true},
    {u"\\int_0^1 f(x)\\,dx", false},
    {u"\\lim_{n\\to\\infty} \\frac{1}{n}", true},
    {u"\\sin x + \\cos y", true},
    {u"\\hat{x} \\tilde{y} \\vec{v}", true},
    {u"\\overbrace{a+b}^{n}", true},
    {u"\\underbrace{a+b}_{k}", true},
    {u"\\overset{!}{=}", true},
    {u"\\xrightarrow[b]{a}", true},
    {u"\\alpha\\beta\\gamma", true},
    {u"\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}", false},
    {u"\\begin{array}{c|c} a & b \\\\ \\hline c & d \\end{array}", true},
    {u"\\phantom{x} y", true},
    {u"\\mathrlap{x} y", true},
    {u"\\text{if } x > 0", false},
    {u"x \\le y \\ne z", true},
    {u"{}^{14}_{6}C", true},
    {u"e^{i\\pi}+1=0", true},
};

TEST(MathMLRoundTripTest, LatexFormulasReadBackTheSame) {
  for (const auto& formula : kLatexFormulas) {
    const std::string name = Utf16ToUtf8(formula.latex);
    std::unique_ptr<TMathAtomList> list;
    try {
      list = ReadLatex(formula.latex);
    } catch (const EMathException& e) {
      ADD_FAILURE() << name << ": " << Utf16ToUtf8(e.Message());
      continue;
    }
    for (bool office : {false, true}) {
      TMathDocument doc;
      doc.List().AddAtoms(list->ExtractAllAtoms(false, false));
      std::u16string first = doc.AsMathML(false, office, false);
      list->AddAtoms(doc.List().ExtractAllAtoms(false, false));
      if (!formula.exact) first = ReadBack(first)->AsMathML(false, office, false);
      std::unique_ptr<TMathDocument> again = ReadBack(first);
      EXPECT_EQ(Utf16ToUtf8(again->AsMathML(false, office, false)), Utf16ToUtf8(first))
          << name << (office ? " (office)" : "");
    }
  }
}

// The benchmark corpus of formulas, one LaTeX text a line; empty when it is not found from
// the working directory or the source tree.
std::vector<std::string> CorpusLines() {
  namespace fs = std::filesystem;
  std::vector<fs::path> starts = {fs::current_path(), fs::absolute(fs::path(__FILE__)).parent_path()};
  for (fs::path dir : starts) {
    for (int up = 0; up < 8 && !dir.empty(); ++up, dir = dir.parent_path()) {
      std::ifstream in(dir / "bench" / "data" / "corpus.tex");
      if (!in) continue;
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
      return lines;
    }
  }
  return {};
}

// Why a corpus formula may take one reading more: the writers say these things in a way
// the reader cannot give back unchanged. Empty when the first text must come back exactly.
std::string WhyNotExact(const std::string& latex, const std::u16string& first) {
  const std::string text = Utf16ToUtf8(first);
  // The list's grouped delimiters write open, separators, close; the fenced atom they come
  // back as writes open, close, separators. Both orders are the writers' own.
  for (size_t at = text.find("<mfenced open=\""); at != std::string::npos; at = text.find("<mfenced open=\"", at + 1)) {
    const size_t value = text.find('"', at + 15);
    if (value != std::string::npos && text.compare(value + 1, 12, " separators=") == 0) return "grouped delimiters";
  }
  // Token text is white-space collapsed when read: outer spaces of a text are gone.
  for (const char* space : {"<mtext> ", " </mtext>"})
    if (text.find(space) != std::string::npos) return "text with outer spaces";
  // A set atom over a function or big operator comes back as the function's limits, which
  // is how under and over parts of a function base are read.
  // Size reaches the tokens only: a group's size and the size of its token become one.
  // The classic fenced atom is a plain row of fence and separator operators, read as one.
  // Aligned tables: a cell that is a list of one item written as a row comes back as that
  // item (a row of one child is the child), and the column alignments, lines and gaps the
  // environment defines past its last cell are read only for columns that have cells.
  // An empty mi reads as nothing: the office flavour writes every placeholder so.
  if (text.find("<mi></mi>") != std::string::npos) return "empty token";
  static const struct {
    const char* latex;
    const char* why;
  } kExcused[] = {
      {"\\underset", "limits"},
      {"\\underoverset", "limits"},
      {"\\mathsize", "token size"},
      {"\\fenced", "classic fenced row"},
      {"align", "aligned table"},
      {"split", "aligned table"},
  };
  for (const auto& excused : kExcused)
    if (latex.find(excused.latex) != std::string::npos) return excused.why;
  return {};
}

TEST(MathMLRoundTripTest, CorpusReadsBackAtOnce) {
  const std::vector<std::string> lines = CorpusLines();
  if (lines.empty()) GTEST_SKIP() << "bench/data/corpus.tex not found";
  size_t formulas = 0, excused = 0;
  for (const std::string& line : lines) {
    std::unique_ptr<TMathAtomList> list;
    try {
      list = ReadLatex(U16(line));
    } catch (const EMathException&) {
      continue;  // the LaTeX reader's business
    }
    ++formulas;
    for (bool office : {false, true}) {
      TMathDocument doc;
      doc.List().AddAtoms(list->ExtractAllAtoms(false, false));
      const std::u16string first = doc.AsMathML(false, office, false);
      list->AddAtoms(doc.List().ExtractAllAtoms(false, false));
      const std::u16string second = ReadBack(first)->AsMathML(false, office, false);
      if (WhyNotExact(line, first).empty()) {
        EXPECT_EQ(Utf16ToUtf8(second), Utf16ToUtf8(first)) << line << (office ? " (office)" : "");
        continue;
      }
      ++excused;
      // Whatever the first reading changed, the text it gives reads back to itself.
      EXPECT_EQ(Utf16ToUtf8(ReadBack(second)->AsMathML(false, office, false)), Utf16ToUtf8(second))
          << line << (office ? " (office)" : "");
    }
  }
  EXPECT_GT(formulas, lines.size() * 9 / 10);
  EXPECT_LT(excused, formulas) << excused << " texts excused of " << 2 * formulas;
}

// What our writer marks on the elements comes back on the atoms.
TEST(MathMLRoundTripTest, WriterMarksReadBack) {
  // The class of an operator.
  auto list = Math("<mrow><mi>f</mi><mo fml-texclass=\"punct\">:</mo><mi>X</mi></mrow>");
  ASSERT_EQ(list->Count(), 3);
  auto* op = dynamic_cast<TMathOperatorAtom*>(list->Item(1));
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->OperatorClass(), TMathAtomClass::macPunct);
  // An unknown class name changes nothing.
  auto plain = One("<mo fml-texclass=\"nonsense\">+</mo>");
  ASSERT_NE(dynamic_cast<TMathOperatorAtom*>(plain.get()), nullptr);
  EXPECT_EQ(static_cast<TMathOperatorAtom*>(plain.get())->OperatorClass(), TMathAtomClass::macBin);
  // A class row becomes its class atom, a vcenter row the centring atom.
  auto special = One("<mrow fml-texclass=\"rel\"><mo>~</mo></mrow>");
  auto* classAtom = dynamic_cast<TMathSpecialClassAtom*>(special.get());
  ASSERT_NE(classAtom, nullptr);
  EXPECT_EQ(classAtom->AtomClass(), TMathAtomClass::macRel);
  EXPECT_NE(classAtom->GetBase(), nullptr);
  auto centred = One("<mrow fml-texclass=\"vcenter\"><mi>x</mi></mrow>");
  EXPECT_NE(dynamic_cast<TMathVCenterAtom*>(centred.get()), nullptr);
}

// A function and its argument written as one row stand in the enclosing row, as in the tree.
TEST(MathMLRoundTripTest, FunctionRowsJoinTheirRow) {
  const struct {
    const char* body;
    const char* tree;
  } kCases[] = {
      {"<mrow><mi>a</mi><mrow><mi>sin</mi><mo>&#x2061;</mo><mrow><mi>x</mi></mrow></mrow></mrow>", "{a,sin,x}"},
      {"<mrow><mi>a</mi><mrow><msub><mo largeop=\"true\">&#x222E;</mo><mi>C</mi></msub><mrow><mi>F</mi></mrow>"
       "</mrow></mrow>",
       "{a,\xE2\x88\xAE_C,F}"},
      // Not the writer's form: kept as a row of its own.
      {"<mrow><mi>a</mi><mrow><mi>sin</mi><mrow><mi>x</mi></mrow></mrow></mrow>", "{a,{sin,x}}"},
      {"<mrow><mi>a</mi><mrow><mi>sin</mi><mo>&#x2061;</mo><mi>x</mi></mrow></mrow>", "{a,{sin,x}}"},
      {"<mrow><mi>a</mi><mrow mathcolor=\"red\"><mi>sin</mi><mo>&#x2061;</mo><mrow><mi>x</mi></mrow></mrow></mrow>",
       "{a,{sin,x}}"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Describe(Math(c.body).get()), c.tree) << c.body;
}

// More of what our writers put on elements, read back into the atoms they came from.
TEST(MathMLRoundTripTest, WrittenDetailsReadBack) {
  // A single coloured row under math stays an item of the document's list.
  auto coloured = Math("<mstyle mathcolor=\"blue\"><mrow><mi>a</mi><mi>b</mi></mrow></mstyle>");
  ASSERT_EQ(coloured->Count(), 1);
  EXPECT_FALSE(coloured->Item(0)->ParentColor());
  EXPECT_TRUE(coloured->ParentColor());
  // A plain row still is the document's list.
  EXPECT_EQ(Math("<mrow><mi>a</mi><mi>b</mi></mrow>")->Count(), 2);

  // Our big operator without movablelimits keeps limits over it; a foreign one follows the
  // dictionary.
  auto fixed = One("<munder><mo fml-texclass=\"op\" largeop=\"true\">&#x2211;</mo><mi>i</mi></munder>");
  EXPECT_EQ(fixed->Limits(), TMathLimitsPosition::mlpOver);
  auto movable = One("<munder><mo largeop=\"true\">&#x2211;</mo><mi>i</mi></munder>");
  EXPECT_EQ(movable->Limits(), TMathLimitsPosition::mlpDefault);
  auto after = One("<msub><mo fml-texclass=\"op\" largeop=\"true\">&#x2211;</mo><mi>i</mi></msub>");
  EXPECT_EQ(after->Limits(), TMathLimitsPosition::mlpAfter);

  // An operator-class row under munder takes the under part as its limit.
  auto mathop = One("<munder><mrow fml-texclass=\"op\"><mi>R</mi><mi>s</mi></mrow><mi>z</mi></munder>");
  EXPECT_NE(dynamic_cast<TMathSpecialClassAtom*>(mathop.get()), nullptr);
  EXPECT_NE(mathop->GetSubscript(), nullptr);

  // A slash our writer marked is an operator of the row; a bare one a linear fraction.
  EXPECT_EQ(Math("<mrow><mn>1</mn><mo fml-texclass=\"ord\">/</mo><mi>p</mi></mrow>")->Count(), 3);
  auto linear = One("<mrow><mn>1</mn><mo>/</mo><mi>p</mi></mrow>");
  EXPECT_NE(dynamic_cast<TMathFracAtom*>(linear.get()), nullptr);

  // A space with a box and a background is a visible rule (normal without a depth); the
  // background was its colour, not a background.
  const struct {
    const char* body;
    bool visible, normal, ownColor;
  } kRules[] = {
      {"<mspace width=\"1em\" height=\"1pt\" mathbackground=\"black\"/>", true, true, false},
      {"<mspace width=\"2pt\" height=\"1em\" depth=\"0.5em\" mathbackground=\"red\"/>", true, false, true},
      {"<mspace width=\"2pt\" height=\"1em\" depth=\"0.5em\"/>", false, false, false},
  };
  for (const auto& c : kRules) {
    auto atom = One(c.body);
    auto* rule = dynamic_cast<TMathRuleAtom*>(atom.get());
    ASSERT_NE(rule, nullptr) << c.body;
    EXPECT_EQ(rule->Visible(), c.visible) << c.body;
    EXPECT_EQ(rule->NormalRule(), c.normal) << c.body;
    EXPECT_TRUE(rule->ParentBackground()) << c.body;
    EXPECT_EQ(!rule->ParentColor(), c.ownColor) << c.body;
  }

  // Our placeholder square is a placeholder; the same character in another variant a symbol.
  EXPECT_NE(dynamic_cast<TMathPlaceholderAtom*>(One("<mi mathvariant=\"normal\">&#x2B1A;</mi>").get()), nullptr);
  EXPECT_EQ(dynamic_cast<TMathPlaceholderAtom*>(One("<mi>&#x2B1A;</mi>").get()), nullptr);

  // Our raised rule: the padded box that moves it with its box is the rule's raise.
  auto raised = One(
      "<mpadded voffset=\"-0.5em\" height=\"-0.5em\" depth=\"+0.5em\"><mspace width=\"0pt\" height=\"1em\" "
      "mathbackground=\"black\"/></mpadded>");
  auto* raisedRule = dynamic_cast<TMathRuleAtom*>(raised.get());
  ASSERT_NE(raisedRule, nullptr);
  EXPECT_FALSE(raisedRule->RaiseH().IsZero());
  // The same box around an invisible strut, or with another depth, stays a padded box.
  EXPECT_EQ(dynamic_cast<TMathRuleAtom*>(
                One("<mpadded voffset=\"-0.5em\" height=\"-0.5em\" depth=\"+0.4em\"><mspace width=\"0pt\" "
                    "height=\"1em\" mathbackground=\"black\"/></mpadded>")
                    .get()),
            nullptr);

  // An empty stretchy fence with a form is the missing delimiter on that side.
  auto nullFences = Math(
      "<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\"></mo><mi>b</mi>"
      "<mo fence=\"true\" form=\"postfix\" stretchy=\"true\"></mo><mo></mo></mrow>");
  ASSERT_EQ(nullFences->Count(), 4);
  EXPECT_EQ(nullFences->Item(0)->GetDelimiterClass(), TDelimiterClass::dcLeft);
  EXPECT_EQ(nullFences->Item(2)->GetDelimiterClass(), TDelimiterClass::dcRight);
  EXPECT_EQ(nullFences->Item(3)->GetDelimiterClass(), TDelimiterClass::dcNotDefine);

  // A table between our fence operators, or in our mfenced, is a matrix with delimiters; a
  // row not marked inner keeps its operators.
  const char* kTable = "<mtable><mtr><mtd><mi>a</mi></mtd></mtr></mtable>";
  const struct {
    std::string body;
    uint32_t left, right;
  } kTables[] = {
      {std::string("<mrow fml-texclass=\"inner\"><mo fml-texclass=\"open\" fence=\"true\" stretchy=\"true\">[</mo>") +
           kTable + "<mo fml-texclass=\"close\" fence=\"true\" stretchy=\"true\" symmetric=\"true\"></mo></mrow>",
       u'[', 0},
      {std::string("<mrow fml-texclass=\"inner\"><mfenced open=\"(\" close=\")\">") + kTable + "</mfenced></mrow>",
       u'(', u')'},
  };
  for (const auto& c : kTables) {
    auto atom = One(c.body);
    auto* matrix = dynamic_cast<TMathMatrixAtom*>(atom.get());
    ASSERT_NE(matrix, nullptr) << c.body;
    EXPECT_EQ(matrix->LeftDelimiter(), c.left) << c.body;
    EXPECT_EQ(matrix->RightDelimiter(), c.right) << c.body;
  }
  EXPECT_EQ(Math(std::string("<mrow><mo>[</mo>") + kTable + "<mo>]</mo></mrow>")->Count(), 3);

  // Our sized operator without a form has no side; a foreign one takes its place in the row.
  const char* sized = "<mrow><mo%s stretchy=\"true\" minsize=\"2em\" maxsize=\"2em\">[</mo><mi>x</mi></mrow>";
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, sized, " fml-texclass=\"open\"");
  EXPECT_EQ(Math(buffer)->Item(0)->GetDelimiterClass(), TDelimiterClass::dcNotDefine);
  std::snprintf(buffer, sizeof buffer, sized, "");
  EXPECT_EQ(Math(buffer)->Item(0)->GetDelimiterClass(), TDelimiterClass::dcLeft);
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

// Spaces a MathML reader would trim or collapse inside a token element are written as
// no-break spaces, read back as such and written the same again; the LaTeX writers put them
// as ties.
TEST(MathMLRoundTripTest, TextSpacesSurviveReadersThatTrim) {
  struct Case {
    const char16_t* latex;
    const char* mtext;
  };
  const Case cases[] = {
      {uR"(\text{ of })", "<mtext>&#xA0;of&#xA0;</mtext>"},
      {uR"(\text{a  b})", "<mtext>a&#xA0;&#xA0;b</mtext>"},
      {uR"(\text{a b})", "<mtext>a b</mtext>"},
      {uR"(\text{ })", "<mtext>&#xA0;</mtext>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    TMathDocument doc;
    ReadLatexInto(c.latex, doc.List());
    for (bool office : {false, true}) {
      const std::u16string first = doc.AsMathML(false, office, false);
      EXPECT_NE(Utf16ToUtf8(first).find(c.mtext), std::string::npos) << Utf16ToUtf8(first);
      const std::unique_ptr<TMathDocument> again = ReadBack(first);
      EXPECT_EQ(Utf16ToUtf8(again->AsMathML(false, office, false)), Utf16ToUtf8(first));
    }
  }
  TMathDocument doc;
  ReadLatexInto(uR"(\text{ of })", doc.List());
  const std::u16string tied = ReadBack(doc.AsMathML(false, false, false))->AsLatex(TLatexCompartibleMode::lcmNative, false);
  EXPECT_NE(Utf16ToUtf8(tied).find("\\text{~of~}"), std::string::npos) << Utf16ToUtf8(tied);
}

}  // namespace
}  // namespace formulant
