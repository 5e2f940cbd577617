// The writers of the fenced, fraction and radical atoms: LaTeX in the three dialects, MathML
// in both flavours, OMML and plain text, including parts and delimiters that are missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "atoms/core/atom_export.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/radical/radical.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/support/test_kinds.h"
#include "tests/support/text.h"
#include "tests/support/xml_check.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

using testing::U8;

using TLeaf = testing::TTextLeaf;

// A one-string atom without a parent, used as the content of the parts. The leaf takes over the
// string, and the caller owns the leaf until it is added to another atom.
std::unique_ptr<TMathAtom> Leaf(std::u16string s) { return std::make_unique<TLeaf>(nullptr, std::move(s)); }

// ---- XML checks ----

using testing::kMathMLOpen;
using testing::kOMMLOpen;
using testing::Parses;
::testing::AssertionResult MathMLParses(const std::u16string& s) { return Parses(kMathMLOpen + s + u"</math>"); }
::testing::AssertionResult OMMLParses(const std::u16string& s) { return Parses(kOMMLOpen + s + u"</m:oMath>"); }

// Every MathML flavour and the OMML of the atom load as XML; the OMML is returned.
std::u16string CheckXml(const TMathAtom& a) {
  // Both ways of writing MathML run for both flavours, and the message names the flavour. A failed
  // expectation does not end the test, so one run shows all the broken forms.
  for (bool office : {false, true}) {
    EXPECT_TRUE(MathMLParses(a.ToMathML(false, office))) << "office " << office;
    EXPECT_TRUE(MathMLParses(AtomToMathMLGroup(&a, true, office))) << "office " << office;
  }
  std::u16string omml = a.ToOMML(nullptr, false, true, u"Cambria Math", 24);
  EXPECT_TRUE(OMMLParses(omml));
  return omml;
}

// ---- fenced ----

std::unique_ptr<TMathFencedAtom> Fence(std::vector<std::u16string> items, std::vector<uint32_t> seps = {u'|'},
                                       TDelimiterSizeType size = TDelimiterSizeType::dstNormal) {
  // The delimiters are not set here: the tests rely on the atom's own parentheses unless they
  // change them. A custom size needs a further call that says which size.
  auto f = std::make_unique<TMathFencedAtom>();
  for (auto& s : items) f->AddAtom(Leaf(s));
  f->SetSeparators(std::move(seps));
  f->SetDelimiterSize(size);
  return f;
}

// Outside the native dialect the fence is spelled out with its delimiters, and the whole is one
// brace group. Items and separators are set apart by blanks, so "a|b" in stretched form becomes
// {\left( {a} \middle| {b} \right)}.
TEST(FencedExport, LatexOtherDialects) {
  const auto stretch = TDelimiterSizeType::dstStretch;
  struct Case {
    const char* name;
    std::unique_ptr<TMathFencedAtom> fence;
    M mode;
    const char* expected;
  } cases[] = {
      {"stretched bar", Fence({u"a", u"b"}, {u'|'}, stretch), M::lcmClassic, "{\\left( {a} \\middle| {b} \\right)}"},
      {"stretched bar, MathJax", Fence({u"a", u"b"}, {u'|'}, stretch), M::lcmMathJax,
       "{\\left( {a} \\middle| {b} \\right)}"},
      // The comma is no delimiter character: the null delimiter stands before it.
      {"stretched comma", Fence({u"a", u"b"}, {u','}, stretch), M::lcmClassic, "{\\left( {a} \\middle., {b} \\right)}"},
      {"matched", Fence({u"a"}, {u'|'}, TDelimiterSizeType::dstMatch), M::lcmClassic, "{\\left( {a} \\right)}"},
      // A gap past the end of the separators takes the last one. Separators other than bars
      // are ordinary atoms, as the fence spaces them.
      {"separator per gap", Fence({u"a", u"b", u"c", u"d"}, {u',', u';'}), M::lcmClassic,
       "{( {a} \\mathord{,} {b} \\mathord{;} {c} \\mathord{;} {d} )}"},
      {"no items", Fence({}), M::lcmClassic, "{( )}"},
  };
  // The case name goes into the failure message, because the cases share one loop and the expected
  // texts look much alike.
  for (auto& c : cases) EXPECT_EQ(U8(BodyLatex(*c.fence, c.mode)), c.expected) << c.name;

  auto big = Fence({u"a", u"b"});
  // This call alone takes the fence out of its normal size. Although it names the left delimiter's
  // class, the separator and the right delimiter are enlarged too: \Bigl, \Bigm and \Bigr. The
  // native form says the size once, as \Big before \fenced.
  big->SetCustomSizeDelimiter(TOperatorSize::osLarge2, TTeXSize::Default(), TDelimiterClass::dcLeft);
  EXPECT_EQ(U8(BodyLatex(*big, M::lcmClassic)), "{\\Bigl( {a} \\Bigm| {b} \\Bigr)}");
  EXPECT_EQ(U8(BodyLatex(*big, M::lcmNative)), "\\Big\\fenced{a}{b} \\endfenced");

  // A named delimiter after a sizing command: "\left\langle", no blank needed.
  auto angle = Fence({u"a"}, {}, stretch);
  // U+27E8 and U+27E9 are the mathematical angle brackets, which LaTeX writes as commands rather
  // than as characters.
  angle->SetLeftDelimiter(0x27E8);
  angle->SetRightDelimiter(0x27E9);
  const std::string s = U8(BodyLatex(*angle, M::lcmClassic));
  // rfind from position 0 can match only at the start, so this is a prefix test; the tests below
  // use it in the same way. The second backslash shows that the delimiter's command follows \left
  // directly.
  EXPECT_EQ(s.rfind("{\\left\\", 0), 0u) << s;
  EXPECT_NE(s.find(" {a} \\right\\"), std::string::npos) << s;

  // The last argument asks for a group. This form has its outer braces already, so no second pair
  // may appear.
  EXPECT_EQ(U8(BodyLatex(*Fence({u"a"}), M::lcmClassic, true)), "{( {a} )}");
}

// The native option lists left delimiter, right delimiter, class letter and separators in that
// order, and stops after the last one that differs from the default. A changed left bracket alone
// gives [\[], while a changed class must also write the default parentheses before it: [()b]. A
// missing delimiter or separator keeps its place as a dot.
TEST(FencedExport, LatexNative) {
  struct Case {
    const char* name;
    uint32_t left, right;
    TMathAtomClass cls;
    std::vector<uint32_t> seps;
    const char* expected;
  } cases[] = {
      {"defaults", u'(', u')', TMathAtomClass::macFence, {u'|'}, "\\fenced{a}{b} \\endfenced"},
      {"no separators", u'(', u')', TMathAtomClass::macFence, {}, "\\fenced{a}{b} \\endfenced"},
      // Natively the bracket is a command of its own.
      {"brackets", u'[', u']', TMathAtomClass::macFence, {u'|'}, "\\fenced[\\[\\]]{a}{b} \\endfenced"},
      {"left only differs", u'[', u')', TMathAtomClass::macFence, {u'|'}, "\\fenced[\\[]{a}{b} \\endfenced"},
      {"class", u'(', u')', TMathAtomClass::macBin, {u'|'}, "\\fenced[()b]{a}{b} \\endfenced"},
      {"separators", u'(', u')', TMathAtomClass::macFence, {u',', u';'}, "\\fenced[()f,;]{a}{b} \\endfenced"},
      {"missing delimiters and separator", 0, 0, TMathAtomClass::macPunct, {0},
       "\\fenced[..n.]{a}{b} \\endfenced"},
  };
  // Every row uses the same two items at normal size, so the differences in the output come from
  // the four values set here.
  for (auto& c : cases) {
    auto f = Fence({u"a", u"b"}, c.seps);
    f->SetLeftDelimiter(c.left);
    f->SetRightDelimiter(c.right);
    f->SetSeparatorClass(c.cls);
    EXPECT_EQ(U8(BodyLatex(*f, M::lcmNative)), c.expected) << c.name;
  }
  // Stretching and matching are written as a command in front of \fenced, outside its option.
  // Unlike the classic form, the native one has no braces of its own, so the group flag adds them.
  EXPECT_EQ(U8(BodyLatex(*Fence({u"a", u"b"}, {u'|'}, TDelimiterSizeType::dstStretch), M::lcmNative)),
            "\\stretchfenced\\fenced{a}{b} \\endfenced");
  EXPECT_EQ(U8(BodyLatex(*Fence({u"a"}, {u'|'}, TDelimiterSizeType::dstMatch), M::lcmNative, true)),
            "{\\matchfenced\\fenced{a} \\endfenced}");
}

// A missing delimiter is stored as code 0. Copied into the output as a character it would put a
// NUL into the text, which XML does not allow at all, so the search and the XML check both look
// for it.
TEST(FencedExport, MissingDelimitersWriteNoNullCharacter) {
  // Four sizes in three dialects make twelve combinations, because a delimiter is spelled
  // differently in each of them.
  for (auto size : {TDelimiterSizeType::dstNormal, TDelimiterSizeType::dstStretch, TDelimiterSizeType::dstMatch,
                    TDelimiterSizeType::dstCustomSize}) {
    for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax}) {
      auto f = Fence({u"a", u"b"}, {0}, size);
      f->SetLeftDelimiter(0);
      f->SetRightDelimiter(0);
      // The custom size type says only that a size of its own applies, so the size has to be given
      // as well.
      if (size == TDelimiterSizeType::dstCustomSize) f->SetCustomSize(TOperatorSize::osLarge1);
      const std::u16string s = BodyLatex(*f, mode);
      EXPECT_EQ(s.find(u'\0'), std::u16string::npos) << static_cast<int>(size) << " " << static_cast<int>(mode);
      EXPECT_EQ(f->ToText().find(u'\0'), std::u16string::npos);
      CheckXml(*f);
    }
  }
  auto normal = Fence({u"a", u"b"}, {0});
  normal->SetLeftDelimiter(0);
  normal->SetRightDelimiter(0);
  // At normal size a missing delimiter is simply left out, and its surrounding blanks stay: two of
  // them stand between {a} and {b}, where the separator would be.
  EXPECT_EQ(U8(BodyLatex(*normal, M::lcmClassic)), "{ {a}  {b} }");
  normal->SetDelimiterSize(TDelimiterSizeType::dstStretch);
  // \left, \middle and \right must be followed by a delimiter, so here the missing ones become a
  // dot, TeX's null delimiter.
  EXPECT_EQ(U8(BodyLatex(*normal, M::lcmClassic)), "{\\left. {a} \\middle. {b} \\right.}");
}

TEST(FencedExport, MathML) {
  auto f = Fence({u"a", u"b"}, {u'|'}, TDelimiterSizeType::dstStretch);
  // The attributes that all three operators share in the stretched case. They are kept in one
  // place so that the expected text shows what differs between them.
  const char* a = " stretchy=\"true\" symmetric=\"true\"";
  // The bar between ordinary items says the plain bar's space (none), as every bar that is no
  // relation does; the row says it is a fence, with the class of its separators and its size.
  EXPECT_EQ(U8(BodyMathML(*f, false, false, false)),
            std::string("<mrow fml-separatorclass=\"fence\" fml-fencesize=\"stretch\"><mo fence=\"true\" form=\"prefix\"") + a +
                                                         ">(</mo><mi>a</mi>" + "<mo separator=\"true\" form=\"infix\"" +
                                                         a + " lspace=\"0em\" rspace=\"0em\">|</mo><mi>b</mi>" +
                                                         "<mo fence=\"true\" form=\"postfix\"" + a + ">)</mo></mrow>");
  // The same atom is changed step by step from here on, so the right parenthesis is still the
  // default one. Missing delimiters keep their mo element but leave it empty, and the empty
  // separator carries no spacing attributes.
  f->SetDelimiterSize(TDelimiterSizeType::dstNormal);
  f->SetLeftDelimiter(0);
  f->SetSeparators({0});
  EXPECT_EQ(U8(BodyMathML(*f, false, false, false)),
            "<mrow fml-separatorclass=\"fence\" fml-fencesize=\"normal\"><mo fence=\"true\" form=\"prefix\" "
            "stretchy=\"false\"></mo><mi>a</mi>"
            "<mo separator=\"true\" form=\"infix\" stretchy=\"false\"></mo><mi>b</mi>"
            "<mo fence=\"true\" form=\"postfix\" stretchy=\"false\">)</mo></mrow>");
  f->SetDelimiterSize(TDelimiterSizeType::dstCustomSize);
  // osCustom refers to the explicit size of the next call. The 2em then appears as both minsize
  // and maxsize, which holds the delimiter to exactly that height.
  f->SetCustomSize(TOperatorSize::osCustom);
  f->SetCustomSizeEx(TTeXSize::GetSize(2, TSizeDimension::sdEm));
  EXPECT_NE(U8(BodyMathML(*f, false, false, false)).find(" stretchy=\"true\" minsize=\"2em\" maxsize=\"2em\">"),
            std::string::npos);

  // Office: one mfenced names the separators in one attribute; & and < are escaped. A size
  // other than stretching is said for our reader.
  auto o = Fence({u"a", u"b", u"c"}, {u',', u'<'});
  // The ampersand tests escaping in the open attribute, and the < among the separators tests it in
  // a list: ",<" becomes ",&lt;".
  o->SetLeftDelimiter(u'&');
  EXPECT_EQ(U8(BodyMathML(*o, false, true, false)),
            "<mfenced open=\"&amp;\" close=\")\" separators=\",&lt;\" fml-fencesize=\"normal\"><mi>a</mi><mi>b</mi><mi>c</mi></mfenced>");
  // With nothing set, the three attributes must still be written, as empty strings. An mfenced
  // without them falls back on parentheses and commas, which would bring back the delimiters the
  // formula lacks.
  o->SetLeftDelimiter(0);
  o->SetRightDelimiter(0);
  o->SetSeparators({});
  // The link goes with the true last argument of the next call, under which href is written on the
  // outermost element.
  o->SetHyperlink(u"http://x/");
  EXPECT_EQ(
      U8(BodyMathML(*o, false, true, true)),
      "<mfenced open=\"\" close=\"\" separators=\"\" fml-fencesize=\"normal\" href=\"http://x/\"><mi>a</mi><mi>b</mi><mi>c</mi></mfenced>");
  CheckXml(*o);
}

// An OMML delimiter object has a single separator character for all its gaps, so a list cannot be
// kept whole. The last of the two, the semicolon, is written.
TEST(FencedExport, OMMLAndText) {
  auto f = Fence({u"a", u"b", u"c", u"d"}, {u',', u';'});
  const std::u16string omml = CheckXml(*f);
  const std::string s = U8(omml);
  EXPECT_EQ(s.rfind("<m:d><m:dPr><m:begChr m:val=\"(\"/><m:sepChr m:val=\";\"/><m:endChr m:val=\")\"/>"
                    "<m:grow m:val=\"0\"/><m:ctrlPr>",
                    0),
            0u)
      << s;
  // The comma must not turn up in any value, which would mean that the first separator had been
  // written as well.
  EXPECT_EQ(s.find("m:val=\",\""), std::string::npos);
  EXPECT_NE(s.find("</m:dPr><m:e>"), std::string::npos);
  // Plain text keeps a separator for each gap. Three gaps with two separators give comma,
  // semicolon and the semicolon again, as the last one repeats.
  EXPECT_EQ(U8(f->ToText()), "(a,b;c;d)");

  // m:grow is 1 for stretching and for matching alike, so m:shp has to tell them apart: centered
  // here, match in the next step.
  f->SetDelimiterSize(TDelimiterSizeType::dstStretch);
  EXPECT_NE(U8(CheckXml(*f)).find("<m:grow m:val=\"1\"/><m:shp m:val=\"centered\"/><m:ctrlPr>"), std::string::npos);
  f->SetDelimiterSize(TDelimiterSizeType::dstMatch);
  EXPECT_NE(U8(CheckXml(*f)).find("<m:grow m:val=\"1\"/><m:shp m:val=\"match\"/><m:ctrlPr>"), std::string::npos);
  // Without control properties when the caller leaves them out.
  EXPECT_EQ(U8(f->BaseToOMML(TOneCallOMML(), InitOMMLRunProperties(), u"F", 24, false, true)).find("m:ctrlPr"),
            std::string::npos);

  auto g = Fence({u"a", u"b"}, {0});
  g->SetLeftDelimiter(0);
  // The missing left delimiter vanishes from the text, but the missing separator leaves a blank,
  // so the items do not run together.
  EXPECT_EQ(U8(g->ToText()), "a b)");
  // The empty values are needed: where begChr or sepChr is absent, OMML assumes an opening
  // parenthesis or a bar.
  EXPECT_NE(U8(CheckXml(*g)).find("<m:begChr m:val=\"\"/><m:sepChr m:val=\"\"/>"), std::string::npos);
}

// ---- fraction ----

std::unique_ptr<TMathFracAtom> Frac(TFractionType type, bool num = true, bool den = true) {
  // A part that is switched off is never added, so the fraction really lacks it rather than
  // holding an empty atom.
  auto f = TMathFracAtom::CreateAtom(nullptr, type);
  if (num) f->AddNominator(Leaf(u"a"));
  if (den) f->AddDenominator(Leaf(u"b"));
  return f;
}

// The stacks have commands of their own only natively. Elsewhere they become \genfrac with a 0pt
// rule, with dots in the places of the two delimiters. The last digit is the style: 0 display, 1
// text, 2 script, so the tiny stack ends in {2}{a}{b}.
TEST(FractionExport, LatexPerKindAndDialect) {
  using F = TFractionType;
  struct Case {
    F type;
    const char *native, *classic, *mathjax;
  } cases[] = {
      {F::ftFraction, "\\frac{a}{b}", "\\frac{a}{b}", "\\frac{a}{b}"},
      {F::ftTinyFraction, "\\tfrac{a}{b}", "\\tfrac{a}{b}", "\\tfrac{a}{b}"},
      {F::ftDisplayFraction, "\\dfrac{a}{b}", "\\dfrac{a}{b}", "\\dfrac{a}{b}"},
      {F::ftStack, "\\stack{a}{b}", "\\genfrac..{0pt}{1}{a}{b}", "\\genfrac..{0pt}{1}{a}{b}"},
      {F::ftTinyStack, "\\tstack{a}{b}", "\\genfrac..{0pt}{2}{a}{b}", "\\genfrac..{0pt}{2}{a}{b}"},
      {F::ftDisplayStack, "\\dstack{a}{b}", "\\genfrac..{0pt}{0}{a}{b}", "\\genfrac..{0pt}{0}{a}{b}"},
      {F::ftSkewedFraction, "\\sfrac{a}{b}", "\\sfrac{a}{b}", "\\sfrac{a}{b}"},
      {F::ftLinearFraction, "\\lfrac{a}{b}", "\\lfrac{a}{b}", "\\lfrac{a}{b}"},
  };
  for (auto& c : cases) {
    auto f = Frac(c.type);
    EXPECT_EQ(U8(BodyLatex(*f, M::lcmNative)), c.native) << static_cast<int>(c.type);
    EXPECT_EQ(U8(BodyLatex(*f, M::lcmClassic)), c.classic) << static_cast<int>(c.type);
    EXPECT_EQ(U8(BodyLatex(*f, M::lcmMathJax)), c.mathjax) << static_cast<int>(c.type);
    // The row form of a fraction is one group already.
    const std::string mathjax = c.mathjax;
    // An expected text that already starts with a brace is left alone, and any other gets one
    // pair: \frac{a}{b} becomes {\frac{a}{b}}.
    EXPECT_EQ(U8(BodyLatex(*f, M::lcmMathJax, true)), mathjax[0] == '{' ? mathjax : "{" + mathjax + "}");
  }

  // A rule of its own: \commonfrac natively, \genfrac elsewhere; stacks ignore it.
  auto thick = Frac(F::ftDisplayFraction);
  // A rule thickness cannot be said with \dfrac, so the kind moves into the style digit: a display
  // fraction with a 2pt rule ends in {2pt}{0}.
  thick->SetRuleThick(TTeXSize::GetSize(2, TSizeDimension::sdPoint));
  EXPECT_EQ(U8(BodyLatex(*thick, M::lcmNative)), "\\commonfrac{2pt}{0}{a}{b}");
  EXPECT_EQ(U8(BodyLatex(*thick, M::lcmClassic)), "\\genfrac..{2pt}{0}{a}{b}");
  EXPECT_EQ(U8(BodyLatex(*thick, M::lcmMathJax)), "\\genfrac..{2pt}{0}{a}{b}");
  // The 2pt rule is still set on the atom when its kind changes, yet the stack must write 0pt, or
  // a line would appear in it.
  thick->SetFractionType(F::ftStack);
  EXPECT_EQ(U8(BodyLatex(*thick, M::lcmClassic)), "\\genfrac..{0pt}{1}{a}{b}");
}

TEST(FractionExport, SkewedAddsItsPackageOnceInClassic) {
  auto a = Frac(TFractionType::ftSkewedFraction);
  auto b = Frac(TFractionType::ftSkewedFraction);
  // Both atoms write into the same two lists, as the atoms of one formula would. The second one
  // must not add the package again.
  TMathStringList defines, packages;
  a->ToLatex(false, M::lcmClassic, defines, packages);
  b->ToLatex(false, M::lcmClassic, defines, packages);
  // The check of the content makes sense only with exactly one entry, so the test stops here
  // otherwise.
  ASSERT_EQ(packages.Count(), 1u);
  EXPECT_TRUE(packages.Contains(u"xfrac"));
  EXPECT_TRUE(defines.Empty());

  // Fresh lists, since the first ones already hold xfrac. MathJax and the native dialect write the
  // same \sfrac but must ask for no package.
  TMathStringList d2, p2;
  a->ToLatex(false, M::lcmMathJax, d2, p2);
  a->ToLatex(false, M::lcmNative, d2, p2);
  EXPECT_TRUE(p2.Empty());
}

TEST(FractionExport, MathML) {
  using F = TFractionType;
  // The text and display kinds say whether they stand in display style, and no script level:
  // in a script they are drawn at its size.
  const std::string text = "<mstyle displaystyle=\"false\">";
  const std::string display = "<mstyle displaystyle=\"true\">";
  // The style wrapper and the missing rule are independent of each other: the tiny stack has both,
  // with mstyle outside and linethickness 0 on the mfrac inside. The linear fraction needs no
  // mfrac and is a row with a slash.
  struct Case {
    F type;
    std::string expected;
  } cases[] = {
      {F::ftFraction, "<mfrac><mi>a</mi><mi>b</mi></mfrac>"},
      {F::ftTinyFraction, text + "<mfrac><mi>a</mi><mi>b</mi></mfrac></mstyle>"},
      {F::ftDisplayFraction, display + "<mfrac><mi>a</mi><mi>b</mi></mfrac></mstyle>"},
      {F::ftStack, "<mfrac linethickness=\"0\"><mi>a</mi><mi>b</mi></mfrac>"},
      {F::ftTinyStack, text + "<mfrac linethickness=\"0\"><mi>a</mi><mi>b</mi></mfrac></mstyle>"},
      {F::ftSkewedFraction, "<mfrac bevelled=\"true\"><mi>a</mi><mi>b</mi></mfrac>"},
      {F::ftLinearFraction, "<mrow><mi>a</mi><mo>/</mo><mi>b</mi></mrow>"},
  };
  for (auto& c : cases) {
    auto f = Frac(c.type);
    EXPECT_EQ(U8(BodyMathML(*f, false, false, false)), c.expected) << static_cast<int>(c.type);
    CheckXml(*f);
  }

  // A set rule: in points, or relative to the font's rule; part alignments; the link.
  auto f = Frac(F::ftFraction);
  f->SetRuleThick(TTeXSize::GetSize(2, TSizeDimension::sdPoint));
  // Each part first stops taking its alignment from its parent, then gets its own. The two sides
  // differ, so swapped numalign and denomalign values would show.
  f->Nominator()->SetParentAlign(false);
  f->Nominator()->SetAlign(TAtomAlign::aaLeft);
  f->Denominator()->SetParentAlign(false);
  f->Denominator()->SetAlign(TAtomAlign::aaRight);
  f->SetHyperlink(u"#n");
  EXPECT_EQ(U8(BodyMathML(*f, false, false, true)),
            "<mfrac linethickness=\"2pt\" numalign=\"left\" denomalign=\"right\" href=\"#n\">"
            "<mi>a</mi><mi>b</mi></mfrac>");
  // A rule given as a multiple of the font's own fraction rule is written without a unit. In
  // linethickness a bare 2 means twice the default thickness, while 2pt is absolute.
  f->SetRuleThick(TTeXSize::GetEntity(2, TMathConst::mcFractionRuleThickness));
  EXPECT_NE(U8(BodyMathML(*f, false, false, false)).find("<mfrac linethickness=\"2\" "), std::string::npos);
  CheckXml(*f);
}

// The small and the display kinds have no type of their own in OMML. They keep bar or noBar, and
// the size is said in the arguments as a step of -1 or +1.
TEST(FractionExport, OMMLAndText) {
  using F = TFractionType;
  struct Case {
    F type;
    const char *kind, *arg;
  } cases[] = {
      {F::ftFraction, "bar", ""},
      {F::ftTinyFraction, "bar", "<m:argPr><m:argSz m:val=\"-1\"/></m:argPr>"},
      {F::ftDisplayStack, "noBar", "<m:argPr><m:argSz m:val=\"+1\"/></m:argPr>"},
      {F::ftSkewedFraction, "skw", ""},
      {F::ftLinearFraction, "lin", ""},
  };
  for (auto& c : cases) {
    auto f = Frac(c.type);
    const std::string s = U8(CheckXml(*f));
    EXPECT_EQ(s.rfind(std::string("<m:f><m:fPr><m:type m:val=\"") + c.kind + "\"/><m:ctrlPr>", 0), 0u) << s;
    // The run must follow the size step directly, or directly the opening tag for kinds without a
    // step. The denominator has to carry the same step as the numerator.
    EXPECT_NE(s.find(std::string("</m:fPr><m:num>") + c.arg + "<m:r>"), std::string::npos) << s;
    EXPECT_NE(s.find(std::string("<m:den>") + c.arg + "<m:r>"), std::string::npos) << s;
  }
  // A part with a style of its own carries no step from the fraction.
  auto tiny = Frac(F::ftTinyFraction);
  // The numerator gives up the inherited style and takes script style. The step of -1 must then be
  // gone from it, while the denominator, which was not touched, still has it.
  tiny->Nominator()->SetParentStyle(false);
  tiny->Nominator()->SetStyle(TMathStyle::msScriptStyle);
  const std::string s = U8(CheckXml(*tiny));
  EXPECT_EQ(s.find("<m:num><m:argPr><m:argSz m:val=\"-1\""), std::string::npos) << s;
  EXPECT_NE(s.find("<m:den><m:argPr><m:argSz m:val=\"-1\""), std::string::npos) << s;

  // The text form is just the two parts in a row, without a slash or brackets.
  EXPECT_EQ(U8(Frac(F::ftFraction)->ToText()), "ab");
}

TEST(FractionExport, MissingPartsAreEmptyArguments) {
  // The three ways of lacking a part are combined with kinds 0 to 7 and three dialects, which
  // makes 72 LaTeX texts.
  for (auto [num, den] : {std::pair{false, true}, std::pair{true, false}, std::pair{false, false}}) {
    for (int k = 0; k <= 7; ++k) {
      auto f = Frac(static_cast<TFractionType>(k), num, den);
      // With a rule set, the kinds that can show it take their longer form, so missing parts are
      // tested in \commonfrac and \genfrac too.
      f->SetRuleThick(TTeXSize::GetSize(1, TSizeDimension::sdPoint));
      for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax}) {
        const std::string s = U8(BodyLatex(*f, mode));
        // The empty braces must stay. Without them the command would take whatever follows the
        // fraction as its argument.
        EXPECT_NE(s.find("{}"), std::string::npos) << k << " " << s;
      }
      const std::u16string omml = CheckXml(*f);
      if (!num) {
        // An absent part is still written as an element with nothing in it, so numerator and
        // denominator keep their places.
        EXPECT_NE(U8(omml).find("<m:num></m:num>"), std::string::npos);
      }
      if (!den) {
        EXPECT_NE(U8(omml).find("<m:den></m:den>"), std::string::npos);
      }
      const std::string mml = U8(BodyMathML(*f, false, false, false));
      // mfrac needs exactly two children and tells them apart by position, so an empty row stands
      // in for the part that is absent.
      EXPECT_NE(mml.find("<mrow></mrow>"), std::string::npos) << mml;
    }
  }
  // One kind compared in full, to show on which side the empty argument stands: first for a
  // missing numerator.
  auto f = Frac(TFractionType::ftFraction, false, true);
  EXPECT_EQ(U8(BodyLatex(*f, M::lcmClassic)), "\\frac{}{b}");
  EXPECT_EQ(U8(BodyMathML(*f, false, false, false)), "<mfrac><mrow></mrow><mi>b</mi></mfrac>");
  EXPECT_EQ(U8(f->ToText()), "b");
}

// ---- radical ----

std::unique_ptr<TMathSqrtAtom> Root(bool degree, bool value = true) {
  // Either part can be left out. A root without a degree is a square root, and a root without a
  // value has an empty radicand.
  auto r = std::make_unique<TMathSqrtAtom>();
  if (value) r->AddValue(Leaf(u"x"));
  if (degree) r->AddDegree(Leaf(u"3"));
  return r;
}

TEST(RadicalExport, Latex) {
  auto sq = Root(false);
  for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax}) EXPECT_EQ(U8(BodyLatex(*sq, mode)), "\\sqrt{x}");
  // The root has no braces of its own, so asking for a group adds a pair.
  EXPECT_EQ(U8(BodyLatex(*sq, M::lcmNative, true)), "{\\sqrt{x}}");

  // Shifts of 0 em leave the degree where it stands by default: no shift is written (a degree
  // read without shifts has them), in any dialect.
  auto r = Root(true);
  for (M mode : {M::lcmNative, M::lcmClassic, M::lcmMathJax}) EXPECT_EQ(U8(BodyLatex(*r, mode)), "\\sqrt[{3}]{x}");
  // The shift goes inside the option, before the degree, and the degree keeps its own braces, so
  // the command cannot swallow it.
  r->SetUpShift(TTeXSize::GetSize(0.5, TSizeDimension::sdEm));
  EXPECT_EQ(U8(BodyLatex(*r, M::lcmNative)), "\\sqrt[\\uprootex{0.5em}{3}]{x}");
  r->SetUpShift(TTeXSize::GetSize(0, TSizeDimension::sdEm));
  // The whole number 15 and the size 1em are the same shift in two spellings: \leftroot takes the
  // number, the native \leftrootex takes the size.
  r->SetLeftShiftInt(15);
  r->SetUpShift(TTeXSize::Default());
  EXPECT_EQ(U8(BodyLatex(*r, M::lcmMathJax)), "\\sqrt[\\leftroot{15}{3}]{x}");
  EXPECT_EQ(U8(BodyLatex(*r, M::lcmNative)), "\\sqrt[\\leftrootex{1em}{3}]{x}");
  // With both shifts back at their default, the option holds nothing but the degree again.
  r->SetLeftShift(TTeXSize::Default());
  EXPECT_EQ(U8(BodyLatex(*r, M::lcmClassic)), "\\sqrt[{3}]{x}");

  // A missing radicand is an empty group.
  EXPECT_EQ(U8(BodyLatex(*Root(false, false), M::lcmClassic)), "\\sqrt{}");
  // Even with a degree present, the empty braces of the radicand are written, as \sqrt would
  // otherwise take the next symbol.
  EXPECT_EQ(U8(BodyLatex(*Root(true, false), M::lcmNative)), "\\sqrt[{3}]{}");
}

TEST(RadicalExport, MathML) {
  auto sq = Root(false);
  EXPECT_EQ(U8(BodyMathML(*sq, false, false, false)), "<msqrt><mi>x</mi></msqrt>");
  sq->SetHyperlink(u"#r");
  // The Office flavour writes the same msqrt; the link is added as an attribute and needs no extra
  // element.
  EXPECT_EQ(U8(BodyMathML(*sq, false, true, true)), "<msqrt href=\"#r\"><mi>x</mi></msqrt>");
  CheckXml(*sq);

  auto r = Root(true);
  // The left shift becomes extra width. The upward one appears twice, because voffset only moves
  // the content and height must grow by the same 0.5em for the box to enclose it.
  r->SetLeftShift(TTeXSize::GetSize(1, TSizeDimension::sdEm));
  r->SetUpShift(TTeXSize::GetSize(0.5, TSizeDimension::sdEm));
  EXPECT_EQ(
      U8(BodyMathML(*r, false, false, false)),
      "<mroot><mi>x</mi><mpadded width=\"+1em\" voffset=\"+0.5em\" height=\"+0.5em\"><mi>3</mi></mpadded></mroot>");
  CheckXml(*r);
  // Dropping one shift removes just its own attribute; the mpadded stays as long as the other is
  // there.
  r->SetLeftShift(TTeXSize::Default());
  EXPECT_EQ(U8(BodyMathML(*r, false, false, false)),
            "<mroot><mi>x</mi><mpadded voffset=\"+0.5em\" height=\"+0.5em\"><mi>3</mi></mpadded></mroot>");
  r->SetUpShift(TTeXSize::Default());
  // Without any shift the wrapper goes too. In mroot the radicand stands before the degree, the
  // reverse of the LaTeX order.
  EXPECT_EQ(U8(BodyMathML(*r, false, false, false)), "<mroot><mi>x</mi><mi>3</mi></mroot>");

  auto bare = Root(true, false);
  // Both shifts are set to their default so that the degree is expected bare, with no mpadded
  // around it. The empty row keeps it in second place, where mroot looks for the index.
  bare->SetLeftShift(TTeXSize::Default());
  bare->SetUpShift(TTeXSize::Default());
  EXPECT_EQ(U8(BodyMathML(*bare, false, false, false)), "<mroot><mrow></mrow><mi>3</mi></mroot>");
  EXPECT_EQ(U8(BodyMathML(*Root(false, false), false, false, false)), "<msqrt><mrow></mrow></msqrt>");
  CheckXml(*bare);
}

TEST(RadicalExport, OMMLAndText) {
  const std::string sq = U8(CheckXml(*Root(false)));
  EXPECT_EQ(sq.rfind("<m:rad><m:radPr><m:degHide m:val=\"1\"/><m:ctrlPr>", 0), 0u) << sq;
  // Without a degree the degree argument is still there, empty and hidden.
  EXPECT_NE(sq.find("</m:ctrlPr></m:radPr><m:deg/><m:e><m:r>"), std::string::npos) << sq;
  // The search is for the opening tag, which the self-closed m:deg/ does not match, so this shows
  // that the hidden degree has no content.
  EXPECT_EQ(sq.find("<m:deg>"), std::string::npos);

  const std::string r = U8(CheckXml(*Root(true)));
  // With a degree, degHide is left out altogether, so the control properties come first.
  EXPECT_EQ(r.rfind("<m:rad><m:radPr><m:ctrlPr>", 0), 0u) << r;
  EXPECT_NE(r.find("</m:radPr><m:deg><m:r>"), std::string::npos) << r;
  EXPECT_NE(r.find("</m:deg><m:e><m:r>"), std::string::npos) << r;

  const std::string bare = U8(CheckXml(*Root(true, false)));
  // The missing radicand is written as an opening and a closing tag, unlike the hidden degree,
  // which is self-closed.
  EXPECT_NE(bare.find("<m:e></m:e></m:rad>"), std::string::npos) << bare;
  // The true last argument leaves out the control properties; the rest of the root is still
  // written.
  EXPECT_EQ(U8(Root(true, false)->BaseToOMML(TOneCallOMML(), InitOMMLRunProperties(), u"F", 24, false, true))
                .find("m:ctrlPr"),
            std::string::npos);

  // The degree comes before the radicand and no root sign is written, so a cube root of x reads
  // 3x. A missing part adds nothing.
  EXPECT_EQ(U8(Root(true)->ToText()), "3x");
  EXPECT_EQ(U8(Root(false)->ToText()), "x");
  EXPECT_EQ(U8(Root(true, false)->ToText()), "3");
}

}  // namespace
}  // namespace formulant
