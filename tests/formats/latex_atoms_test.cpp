#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/matrix/matrix.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser.h"
#include "formats/latex/latex_parser_exception.h"
#include "formats/latex/user_macros.h"
#include "foundations/core/math_stream.h"
#include "latex_atom_dump.h"

namespace formulant {
namespace {

std::string Tree(std::u16string_view text, const TLatexReadOptions& options = {}) {
  return test::DumpAtom(ReadLatex(text, options).get());
}

// Pre-scripts on an empty group before their base, as MathJax LaTeX writes them, read as
// \prescript reads its arguments: a braced base or script of one atom is that atom. (Beside
// other items: the formula's own items are no group, see JoinPreScripts.)
TEST(LatexAtoms, PreScriptsOnAnEmptyGroupReadAsThePrescriptCommand) {
  const std::pair<std::u16string_view, std::u16string_view> same[] = {
      {uR"(y+{{}_{1}^{2} x})", uR"(y+\prescript{2}{1}{x})"},
      {uR"(y+{{}_{1}^{2} {x}})", uR"(y+\prescript{2}{1}{x})"},
      {uR"(y+{{}_{a}^{{}_{b}^{c} {d}} e})", uR"(y+\prescript{\prescript{c}{b}{d}}{a}{e})"},
      {uR"(y+{{}_{1} {\frac{a}{b}}})", uR"(y+\prescript{}{1}{\frac{a}{b}})"},
  };
  for (const auto& [written, command] : same) EXPECT_EQ(Tree(written), Tree(command)) << Utf16ToUtf8(written);
}

// What each command kind and environment builds. The dump (latex_atom_dump.h) gives the tag,
// the fields that matter, the children in braces and the atom's own look; enumerations are
// shown by ordinal.
TEST(LatexAtoms, GoldenTrees) {
  struct Case {
    std::u16string text;
    std::string tree;
  };
  const Case cases[] = {
      {uR"(x^2_3)", "lst[alp(x)^num(2)_num(3)]"},
      {uR"(^2)", "lst[lst[]^num(2)]"},
      {uR"(x{}y)", "lst[alp(x) lst[] alp(y)]"},
      {uR"(a-b)", "lst[alp(a) opp(U+2212,2) alp(b)]"},
      {uR"(12.5+x)", "lst[num(12.5) opp(+,2) alp(x)]"},
      {uR"(\left.x\right|)", "lst[spc(7,0){delim=1} alp(x) opp(|,5,d1){delim=3}]"},
      {uR"(\alpha\,\beta)", "lst[alp(U+03B1) spc(7,3) alp(U+03B2)]"},
      {uR"({\color{red}x}y)", "lst[lst[alp(x){color=255}] alp(y)]"},
      {uR"(\color{red}{x}y)", "lst[lst[alp(x)]{color=255} alp(y){color=255}]"},
      {uR"(\mathbb{R})", "lst[alp(R,6)]"},
      {uR"(\bf xy)", "lst[alp(x,3) alp(y,3)]"},
      {uR"(\sqrt[\uproot{3}n]{x})", "lst[sqr<0.2em,0em>{alp(x)|alp(n)}]"},
      {uR"(\root 3\of xy)", "lst[sqr{alp(x)|num(3)} alp(y)]"},
      {uR"(\buildrel def\over =)", "lst[set{lst[alp(d) alp(e) alp(f)]|opp(=,3)|-}]"},
      {uR"(a\choose b)", "lst[opp((,4,d1){delim=1} frc<3>{alp(a)|alp(b)} opp(),6,d1){delim=3}]"},
      {uR"(a\abovewithdelims..2pt b)", "lst[frc<0,2pt>{alp(a)|alp(b)}]"},
      {uR"(\commonfrac{0pt}{0}{a}{b})", "lst[frc<5>{alp(a)|alp(b)}]"},
      {uR"(\tfrac{1}{2})", "lst[frc<1>{num(1)|num(2)}]"},
      {uR"(\rule{1em}{2pt})", "lst[rul(1em,2pt,r0em)]"},
      {uR"(\Rule{1em}{2pt}{1pt})", "lst[rul(1em,2pt,d1pt)]"},
      {uR"(\kern2pt)", "lst[ker(2pt)]"},
      {uR"(\quad)", "lst[spc(7,18)]"},
      {uR"(\fenced[()n|]{a}{b}\endfenced)", "lst[fen((,),7,|)[alp(a) alp(b)]]"},
      {uR"(\toggle[2]{a}{b}\endtoggle)", "lst[tog<1>[alp(a) alp(b)]]"},
      {uR"(\limits)", "lst[]"},
      {uR"(\sum\limits_{i})", "lst[bop(U+2211){limits=2}_lst[alp(i)]]"},
      {uR"(\operatorname{foo}x)", "lst[fop(0,\"foo\") alp(x)]"},
      {uR"(\mathop{x})", "lst[scl<1>{alp(x)}]"},
      {uR"(\vphantom{x})", "lst[pht<1>{alp(x)}]"},
      {uR"(\smash[b]{x})", "lst[smh<2>{alp(x)}]"},
      {uR"(\raise{2pt}{x})", "lst[rla<0,2pt>{alp(x)}]"},
      {uR"(\underoverset{a}{b}{c})", "lst[set{alp(b)|alp(c)|alp(a)}]"},
      // An \underset whose base is an \overset alone, or back, is one set with both parts.
      {uR"(\underset{a}{\overset{b}{c}})", "lst[set{alp(b)|alp(c)|alp(a)}]"},
      {uR"(\overset{b}{ \underset{a}{c} })", "lst[set{alp(b)|alp(c)|alp(a)}]"},
      {uR"(\underset{a}{\underset{b}{c}})", "lst[set{-|set{-|alp(c)|alp(b)}|alp(a)}]"},
      {uR"(\underset{a}{\overset{b}{c}^2})", "lst[set{-|set{alp(b)|alp(c)|-}^num(2)|alp(a)}]"},
      {uR"(\xrightarrow[u]{o})", "lst[sst(U+2192){alp(o)|alp(u)}]"},
      {uR"(\stretchstack[x2190]{u}{o})", "lst[sst(U+2190){alp(o)|alp(u)}]"},
      {uR"(\mathchoice{a}{b}{c}{d})", "lst[chc{alp(a)|alp(b)|alp(c)|alp(d)}]"},
      {uR"(\prescript[a]{1}{2}{x})", "lst[alp(x){prealign}^^num(1)__num(2)]"},
      {uR"(\href{http://x}{y})", "lst[alp(y){href=http://x}]"},
      {uR"(\mathtip{x}{y})", "lst[alp(x){tipmath=alp(y)}]"},
      {uR"(\verb|a\{b|)", "lst[txt(\"a\\{b\",15)]"},
      {uR"(\hbox{a b})", "lst[txt(\"a b\",0)]"},
      {uR"(\paddedbox{1pt}{2pt}{3pt}{4pt}{5pt}{x})", "lst[rbx<1pt,2pt,3pt,4pt,5pt>{alp(x)}]"},
      {uR"(\big(x\big))", "lst[opp((,4,d3s1) alp(x) opp(),6,d3s1)]"},
      {uR"(\opsize{2em}(x)", "lst[opp((,4,d3s52em) alp(x)]"},
      {uR"(\nobreak+)", "lst[opp(+,2,b10)]"},
      {uR"(\\[2])", "lst[spc(4,2)]"},
      {uR"(\mathsize{12pt}x)", "lst[alp(x){size=13}]"},
      {uR"(\fontname{Arial}x)", "lst[alp(x){font=Arial}]"},
      {uR"(\alignleft x)", "lst[alp(x)]{align=1}"},
      {uR"(\placeholder)", "lst[plh(4)]"},
      {uR"(\code{x41})", "lst[alp(A)]"},
      {uR"(\binom{a}{b})", "lst[lst[opp((,4,d1){delim=1} frc<3>{alp(a)|alp(b)} opp(),6,d1){delim=3}]]"},
      {uR"(\pagecolor{yellow}x)", "lst[alp(x){bg=65535}]"},
      {uR"(\cramped x)", "lst[alp(x){style=1}]"},
      {uR"(\alignscripts x^2)", "lst[alp(x){alignscripts}^num(2){alignscripts}]"},
      {uR"(\begin{array}{c|l}a&b\\\hline c&d\end{array})", "lst[mat<11,00,a2,v1,sc0,strict>(c|l)[alp(a) & alp(b) ; -1 ; alp(c) & alp(d)]]"},
      {uR"(\begin{array}{*{2}{c}}a&b\end{array})", "lst[mat<11,00,a2,v1,sc0,strict>(cc)[alp(a) & alp(b)]]"},
      {uR"(\begin{darray}{cc}a&b\end{darray})", "lst[mat<12,00,a2,v1,sc0,strict>(cc)[alp(a) & alp(b)]]"},
      {uR"(\begin{subarray}{l}a\\b\end{subarray})", "lst[mat<29,00,a2,v1,sc2,strict>(l)[alp(a) ; alp(b)]]"},
      {uR"(\begin{pmatrix}1&2\end{pmatrix})", "lst[mat<23,(),a2,v1,sc0>[num(1) & num(2)]]"},
      {uR"(\begin{bmatrix}a\end{bmatrix})", "lst[mat<21,[],a2,v1,sc0>[alp(a)]]"},
      {uR"(\begin{Vmatrix}a\end{Vmatrix})", "lst[mat<25,U+2016U+2016,a2,v1,sc0>[alp(a)]]"},
      {uR"(\begin{smallmatrix}a\end{smallmatrix})", "lst[mat<28,00,a2,v1,sc2>[alp(a)]]"},
      {uR"(\begin{cases}a&b\\c\end{cases})", "lst[mat<26,{0,a1,v1,sc1,cases>[alp(a) & alp(b) ; alp(c)]]"},
      {uR"(\begin{dcases}a\end{dcases})", "lst[mat<27,{0,a1,v1,sc0,cases>[alp(a)]]"},
      {uR"(\begin{align}a&=b\\c&=d\end{align})", "lst[mat<16,00,a3,v1,sc0>(rlrlrlrlrlrl)[lst[alp(a) spc(7,5)] & lst[opp(=,3) alp(b)] ; lst[alp(c) spc(7,5)] & lst[opp(=,3) alp(d)]]]"},
      {uR"(\begin{alignat}{2}a&b&c&d\end{alignat})", "lst[mat<17,00,a3,v1,sc0>(rlrl)[alp(a) & alp(b) & alp(c) & alp(d)]]"},
      {uR"(\begin{alignedat}[t]{1}a&b\end{alignedat})", "lst[mat<17,00,a3,v0,sc0>(rl)[alp(a) & alp(b)]]"},
      // The vertical position of aligned and gathered is an option, not text of the first cell;
      // "align" takes none, and other bracketed text stays the body's.
      {uR"(\begin{aligned}[t]a&b\end{aligned})", "lst[mat<16,00,a3,v0,sc0>(rlrlrlrlrlrl)[alp(a) & alp(b)]]"},
      {uR"(\begin{aligned} [b] a&b\end{aligned})", "lst[mat<16,00,a3,v2,sc0>(rlrlrlrlrlrl)[alp(a) & alp(b)]]"},
      {uR"(\begin{gathered}[c]a\end{gathered})", "lst[mat<13,00,a2,v1,sc0>[alp(a)]]"},
      {uR"(\begin{gathered}[t]a\end{gathered})", "lst[mat<13,00,a2,v0,sc0>[alp(a)]]"},
      {uR"(\begin{aligned}[x]\end{aligned})", "lst[mat<16,00,a3,v1,sc0>(rlrlrlrlrlrl)[lst[opp([,4) alp(x) opp(],6)]]]"},
      {uR"(\begin{align}[t]\end{align})", "lst[mat<16,00,a3,v1,sc0>(rlrlrlrlrlrl)[lst[opp([,4) alp(t) opp(],6)]]]"},
      {uR"(\begin{subarray}[b]{c}a\end{subarray})", "lst[mat<29,00,a2,v2,sc2,strict>(c)[alp(a)]]"},
      // A point or a comma belongs to a number only before a digit.
      {uR"(a_1,a_2)", "lst[alp(a)_num(1) opp(,,7) alp(a)_num(2)]"},
      {uR"(1,5+3.14)", "lst[num(1,5) opp(+,2) num(3.14)]"},
      {uR"(f(1,2))", "lst[alp(f) opp((,4) num(1,2) opp(),6)]"},
      {uR"(f(1, 2))", "lst[alp(f) opp((,4) num(1) opp(,,7) num(2) opp(),6)]"},
      {uR"(x=1.)", "lst[alp(x) opp(=,3) num(1) opp(.,0)]"},
      {uR"(\begin{split}a&=b\end{split})", "lst[mat<15,00,a3,v1,sc0>(rl)[lst[alp(a) spc(7,5)] & lst[opp(=,3) alp(b)]]]"},
      {uR"(\begin{gather}a\\b\end{gather})", "lst[mat<13,00,a2,v1,sc0>[alp(a) ; alp(b)]]"},
      {uR"(\begin{eqnarray}a&=&b\end{eqnarray})", "lst[mat<14,00,a2,v1,sc0>(rcl)[alp(a) & opp(=,3) & alp(b)]]"},
      {uR"(\begin{multline}a\\\shoveright b\\c\end{multline})", "lst[mat<19,00,a2,v1,sc0>[R1:alp(a) ; R3:alp(b) ; R3:alp(c)]]"},
      {uR"(\begin{equation}x\end{equation})", "lst[alp(x)]"},
      {uR"(\begin{matrix}a\\\end{matrix})", "lst[mat<20,00,a2,v1,sc0>[alp(a)]]"},
      {uR"(\begin{matrix}\hdashline a\\b\hline\end{matrix})", "lst[mat<20,00,a2,v1,sc0>[-2 ; alp(a) ; alp(b) ; -1]]"},
      {uR"(\begin{matrix}a\\[1em]b\end{matrix})", "lst[mat<20,00,a2,v1,sc0>[alp(a) ; +1em alp(b)]]"},
      // An infix command in a matrix applies to its cell; an equation is one group.
      {uR"(\begin{array}{cc}a&b\over c\end{array})", "lst[mat<11,00,a2,v1,sc0,strict>(cc)[alp(a) & frc<0>{alp(b)|alp(c)}]]"},
      {uR"(\begin{matrix}\hline a\over b\\\hline c\choose d&e\end{matrix})",
       "lst[mat<20,00,a2,v1,sc0>[-1 ; frc<0>{alp(a)|alp(b)} ; -1 ; lst[opp((,4,d1){delim=1} frc<3>{alp(c)|alp(d)} "
       "opp(),6,d1){delim=3}] & alp(e)]]"},
      {uR"(\matrix{a\atop b&\root 3\of x})", "lst[mat<5,(),a2,v1,sc0>[frc<3>{alp(a)|alp(b)} & sqr{alp(x)|num(3)}]]"},
      {uR"(\begin{equation}a\over b\end{equation})", "lst[frc<0>{alp(a)|alp(b)}]"},
      {uR"(\matrix[||lb|c]{a&b})", "lst[mat<5,||,a1,v2,sc0>(|c)[alp(a) & alp(b)]]"},
      {uR"(\cases{a&b\cr c})", "lst[mat<10,{0,a1,v1,sc1,cases>[alp(a) & alp(b) ; alp(c)]]"},
      {uR"(\eqalign{a&=b})", "lst[mat<7,00,a3,v1,sc0>(rl)[alp(a) & lst[opp(=,3) alp(b)]]]"},
      {uR"(\pmatrix{a})", "lst[mat<9,(),a2,v1,sc0>[alp(a)]]"},
      {uR"(\boxed[lr]{x})", "lst[box<3>{alp(x)}]"},
      {uR"(\cancel{x})", "lst[box<64>{alp(x)}]"},
      {uR"(\overline{x})", "lst[bar<0>{alp(x)}]"},
      {uR"(\widehat{xy})", "lst[acc<U+0302,1>{lst[alp(x) alp(y)]}]"},
      {uR"(\mathaccent{x})", "lst[acc<U+0300,0>{alp(x)}]"},
      {uR"(\mleft(x\mright))", "lst[opp((,4,d2){delim=1} alp(x) opp(),6,d2){delim=3}]"},
      {uR"(\moveleft{1em}{x})", "lst[mov<1,1em>{alp(x)}]"},
      {uR"(\vcenter{x})", "lst[vct{alp(x)}]"},
      {uR"(\rlap{x})", "lst[ovl<0>{alp(x)}]"},
      {uR"(\tag{1}x)", "lst[alp(x)]"},
      {uR"(a\break b)", "lst[alp(a) spc(4,0) alp(b)]"},
      {uR"(\widehat{x}\nostretch)", "lst[acc<U+0302,2>{alp(x)}]"},
      {uR"(\statusline{s}{x})", "lst[alp(x){status=s}]"},
      {uR"(\hiddenplaceholder)", "lst[plh(1)]"},
      {uR"(\mathsf{ab})", "lst[lst[alp(a,11) alp(b,11)]]"},
      {uR"(\int_0^\infty e^{-x^2}dx)", "lst[bop(U+222B)^ord(U+221E)_num(0) alp(e)^lst[opp(U+2212,2) alp(x)^num(2)] alp(d) alp(x)]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    EXPECT_EQ(Tree(c.text), c.tree);
  }
}

// An apostrophe after a closing delimiter is a prime raised onto it, as TeX reads it (and as
// a superscript prime reads); elsewhere it stays a prime in the row.
TEST(LatexAtoms, ApostropheAfterAClosingDelimiterIsARaisedPrime) {
  struct Case {
    std::u16string text;
    std::u16string same;  // a text that reads to the same tree
  };
  const Case cases[] = {
      {u"(f g)'", uR"((f g)^\prime)"},
      {uR"(\left(a\right)')", uR"(\left(a\right)^\prime)"},
      {uR"(\left(a\right.')", uR"(\left(a\right.^\prime)"},
      {uR"([a,b]'_1)", uR"([a,b]_1^\prime)"},
      {uR"(\langle x\rangle')", uR"(\langle x\rangle^\prime)"},
      // More apostrophes make one multiple prime; a superscript after them joins them.
      {u"(f)''", u"(f)^\u2033"},
      {u"(f)'''", u"(f)^\u2034"},
      {u"(f)'^2", uR"((f)^{\prime 2})"},
      // Where the delimiter has a superscript already, or past three primes, the prime stands
      // in the row; so it does after a letter or an opening delimiter.
      {u"(f)^2'", uR"((f)^2\prime)"},
      {u"(f)''''", u"(f)^\u2034\u2032"},
      {u"f'", u"f\u2032"},
      {u"('", u"(\u2032"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    EXPECT_EQ(Tree(c.text), Tree(c.same));
  }
  EXPECT_EQ(Tree(u"(f)'"), "lst[opp((,4) alp(f) opp(),6)^opp(U+2032,0)]");
}

const TMathMatrixAtom& OnlyMatrix(const TMathAtomList& list) {
  const auto* matrix = list.Count() == 1 ? dynamic_cast<const TMathMatrixAtom*>(list.Item(0)) : nullptr;
  if (matrix == nullptr) throw std::runtime_error("not a single matrix");
  return *matrix;
}

std::string Size(const TTeXSize& size) { return Utf16ToUtf8(size.ToLatex()); }

// Spacing of the environments, and the matrix commands of a body.
TEST(LatexAtoms, MatrixSpacingAndSettings) {
  {
    auto list = ReadLatex(uR"(\begin{smallmatrix}a\end{smallmatrix})");
    const TMathMatrixAtom& m = OnlyMatrix(*list);
    EXPECT_EQ(Size(m.RowShift()), "0.2em");
    EXPECT_EQ(Size(m.RowGap()), "0.2em");
    EXPECT_EQ(Size(m.HorzShift()), "0.6em");
    EXPECT_EQ(Size(m.HorzGap()), "0.6em");
  }
  {
    auto list = ReadLatex(uR"(\begin{align}a&b\end{align})");
    const TMathMatrixAtom& m = OnlyMatrix(*list);
    EXPECT_TRUE(m.OddEvenColsSpacing());
    EXPECT_EQ(Size(m.OddHorzShift()), "0em");
    EXPECT_EQ(Size(m.EvenHorzGap()), "2em");
  }
  {
    auto list = ReadLatex(uR"(\begin{eqnarray}a\end{eqnarray})");
    const TMathMatrixAtom& m = OnlyMatrix(*list);
    EXPECT_FALSE(m.OddEvenColsSpacing());
    EXPECT_EQ(Size(m.HorzShift()), "5mu");
  }
  {
    auto list = ReadLatex(
        uR"(\begin{array}{c|c}\rowshift{1em}\colspacing{2pt}\scriptmatrix\hideplaceholders a&b\\)"
        uR"(\hlinex[red]{2pt}c&d\columnline[blue]{1}{3pt}\end{array})");
    const TMathMatrixAtom& m = OnlyMatrix(*list);
    EXPECT_EQ(Size(m.RowShift()), "1em");
    EXPECT_EQ(Size(m.HorzGap()), "2pt");
    EXPECT_EQ(m.StyleConversion(), TMatrixStyleConversion::mscScript);
    EXPECT_FALSE(m.ShowPlaceholders());
    ASSERT_EQ(m.RowEntryCount(), 3);
    const TMathMatrixLine* line = m.LineAt(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->LineType(), TMatrixLineStyle::mlsSolidLine);
    EXPECT_EQ(Size(line->LineThickness()), "2pt");
    EXPECT_FALSE(line->ParentLineColor());
    EXPECT_EQ(line->LineColor(), 0x0000FFu);  // red as 0x00BBGGRR
    const TColumnDef* rule = m.Columns().Item(1);
    ASSERT_NE(rule, nullptr);
    ASSERT_TRUE(rule->IsLine());
    EXPECT_EQ(Size(rule->LineThickness()), "3pt");
    EXPECT_EQ(rule->LineColor(), 0xFF0000u);  // blue
  }
  {
    // A row break's size, or its indent in base-line heights, becomes the next row's space.
    auto list = ReadLatex(uR"(\begin{matrix}a\\[2]b\\[3pt]c\end{matrix})");
    const TMathMatrixAtom& m = OnlyMatrix(*list);
    ASSERT_EQ(m.RowEntryCount(), 3);
    EXPECT_TRUE(m.RowEntry(0)->ExtraSpace().IsDefault());
    EXPECT_EQ(Size(m.RowEntry(1)->ExtraSpace()), "2\\baselineskip");
    EXPECT_EQ(Size(m.RowEntry(2)->ExtraSpace()), "3pt");
  }
}

TEST(LatexAtoms, ReaderOptions) {
  TLatexReadOptions plain;
  plain.ReplaceEntities = false;
  EXPECT_EQ(Tree(u"a-b'*", plain), "lst[alp(a) opp(-,2) alp(b) ord(') ord(*)]");
  EXPECT_EQ(Tree(u"a-b'*"), "lst[alp(a) opp(U+2212,2) alp(b) opp(U+2032,0) opp(U+2217,2)]");
  TLatexReadOptions tex;
  tex.TexStyleNumberParse = true;
  EXPECT_EQ(Tree(u"12.5", tex), "lst[num(1) num(2) opp(.,0) num(5)]");
  EXPECT_EQ(Tree(u"\\frac12", tex), "lst[frc<0>{num(1)|num(2)}]");
}

TEST(LatexAtoms, UserMacrosBuildTheirExpansion) {
  static const int32_t swap = RegisterTextMacro(u"latomswap", false, 2, uR"(\frac{#2}{#1})");
  ASSERT_GT(swap, 0);
  EXPECT_EQ(Tree(uR"(\latomswap{a}{b})"), "lst[frc<0>{alp(b)|alp(a)}]");
  // A macro's content is one group: settings inside it end with it.
  EXPECT_EQ(Tree(uR"(\textcolor{red}{x}y)"), "lst[alp(x){color=255} alp(y)]");
}

TEST(LatexAtoms, SurrogatePairIsOneSymbol) {
  // U+1D400 MATHEMATICAL BOLD CAPITAL A is a letter of the math alphabets.
  const std::u16string text = u"a\U0001D400b";
  auto list = ReadLatex(text);
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->Item(1)->GetCharCode(), 0x1D400u);
  // A lone surrogate becomes the replacement character, never half a pair.
  const std::u16string lone = std::u16string(u"a") + char16_t(0xD800) + u"b";
  EXPECT_EQ(Tree(lone), "lst[alp(a) ord(U+FFFD) alp(b)]");
}

std::u16string NestedScripts(int levels) {
  std::u16string s;
  for (int i = 0; i < levels; ++i) s += u"x^{";
  s += u"y";
  for (int i = 0; i < levels; ++i) s += u"}";
  return s;
}

// Every tree the reader builds is one the native stream reads back; a deeper one is refused
// at the innermost group. Scripts nested past what rows in scripts would let the stream store
// (as the MathML reader reads them) are read with each script the structure it holds.
TEST(LatexAtoms, NestingStaysWithinWhatTheStreamReads) {
  for (const int levels : {100, 200, 253}) {
    SCOPED_TRACE(levels);
    TMathDocument document;
    ReadLatexInto(NestedScripts(levels), document.List());
    TMathWriter writer;
    document.StoreData(writer);
    const TBytes bytes = writer.TakeBytes();
    TMathReader reader(bytes);
    TMathDocument loaded;
    loaded.LoadData(reader);
    EXPECT_EQ(test::DumpAtom(&loaded.List()), test::DumpAtom(&document.List()));
  }
  // Shallow scripts stay rows, as written.
  const std::unique_ptr<TMathAtomList> shallow = ReadLatex(NestedScripts(2));
  ASSERT_EQ(shallow->Count(), 1);
  EXPECT_NE(dynamic_cast<TMathAtomList*>(shallow->Item(0)->GetSuperscript()), nullptr);

  try {
    ReadLatex(NestedScripts(254));
    ADD_FAILURE() << "accepted";
  } catch (const EMathParserException& e) {
    EXPECT_EQ(e.ErrorId(), TMathErrorId::meNestedTooDeeply);
    EXPECT_EQ(e.Position(), 3 * 253 + 3);  // the brace of the innermost group
  }
}

// The commands that hang something on an atom (a tool tip, a link, a status line, a background)
// nested in each other's and in the usual shapes, as deep as the reader takes them and around
// that: a formula the reader accepts is stored and read back as it was, and one it refuses is
// refused as nested too deeply. A tool tip's formula is a level of the stream of its own.
TEST(LatexAtoms, WrappersNestAsDeepAsTheStreamStores) {
  struct TWrap {
    const char* Name;
    std::u16string_view Open, Close;
  };
  const TWrap wrappers[] = {
      {"tool tip formula", u"\\mathtip{a}{", u"}"},
      {"tool tip base", u"\\mathtip{", u"}{a}"},
      {"text tool tip", u"\\texttip{", u"}{t}"},
      {"link", u"\\href{u}{", u"}"},
      {"status line", u"\\statusline{s}{", u"}"},
      {"background", u"\\bbox[red]{", u"}"},
  };
  const TWrap shapes[] = {
      {"alone", u"", u""},
      {"in a group", u"{a", u"}"},
      {"in a superscript", u"x^{", u"}"},
      {"in a root", u"\\sqrt{", u"}"},
      {"in a tool tip formula", u"\\mathtip{b}{", u"}"},
  };
  // Whether the text reads, and then stores and reads back as it was; else the reader's message.
  struct TOutcome {
    bool Read = false;
    std::string Error;
  };
  auto readAndStore = [](const std::u16string& AText) {
    TOutcome outcome;
    TMathDocument document;
    try {
      ReadLatexInto(AText, document.List());
    } catch (const EMathParserException& e) {
      outcome.Error = e.what();
      return outcome;
    }
    outcome.Read = true;
    try {
      TMathWriter writer;
      document.StoreData(writer);
      const TBytes bytes = writer.TakeBytes();
      TMathReader reader(bytes);
      TMathDocument loaded;
      loaded.LoadData(reader);
      TMathWriter again;
      loaded.StoreData(again);
      EXPECT_TRUE(again.TakeBytes() == bytes) << "stored otherwise once read back";
    } catch (const EMathException& e) {
      ADD_FAILURE() << "read, but not stored and read back: " << Utf16ToUtf8(e.Message());
    }
    return outcome;
  };
  for (const TWrap& wrapper : wrappers) {
    for (const TWrap& shape : shapes) {
      SCOPED_TRACE(std::string(wrapper.Name) + " " + shape.Name);
      std::u16string open(wrapper.Open), close(shape.Close);
      open += shape.Open;
      close += wrapper.Close;
      auto text = [&](int ALevels) {
        std::u16string s;
        for (int i = 0; i < ALevels; ++i) s += open;
        s += u"x";
        for (int i = 0; i < ALevels; ++i) s += close;
        return s;
      };
      auto reads = [&](int ALevels) {
        try {
          ReadLatex(text(ALevels));
          return true;
        } catch (const EMathParserException&) {
          return false;
        }
      };
      int accepted = 1, refused = kMaxLatexNestingDepth + 1;
      ASSERT_TRUE(reads(accepted));
      ASSERT_FALSE(reads(refused));
      while (refused - accepted > 1) {
        const int middle = (accepted + refused) / 2;
        (reads(middle) ? accepted : refused) = middle;
      }
      for (int levels = std::max(1, accepted - 2); levels <= accepted + 2; ++levels) {
        SCOPED_TRACE(std::to_string(levels) + " levels");
        const TOutcome outcome = readAndStore(text(levels));
        EXPECT_EQ(outcome.Read, levels <= accepted);
        if (!outcome.Read) {
          EXPECT_EQ(outcome.Error, "Formula is nested too deeply");
        }
      }
    }
  }
}

struct ErrorCase {
  std::u16string text;
  std::string message;
  int32_t position;
  bool lexical;  // found by the lexical pass (and so by CheckSyntax)
};

// Malformed texts with the message and 1-based position the reader gives.
const ErrorCase kErrors[] = {
    // Found only while the atoms are built.
    {u"x^2^3", "The atom already has superscript", 5, false},
    {u"x_2_3", "The atom already has subscript", 5, false},
    {u"x^{a}_1^b", "The atom already has superscript", 9, false},
    {u"x^^2", "Atom required but \"^\" found", 3, false},
    {u"x_^2", "Atom required but \"^\" found", 3, false},
    {u"x^\\left(", "Atom required but extended delimiter function found", 3, false},
    {u"x^\\big(", "Atom required but extended delimiter function found", 3, false},
    {u"x^\\nobreak y", "Atom required but break properties function found", 3, false},
    {u"\\hline", "Matrix properties command can be used in a matrix or a case environment only", 1, false},
    {u"a\\rowshift{1em}", "Matrix properties command can be used in a matrix or a case environment only", 2, false},
    {u"{a}{b\\hline}", "Matrix properties command can be used in a matrix or a case environment only", 6, false},
    {u"\\begin{matrix}a\\end{matrix}\\columnline{1}{1pt}",
     "Matrix properties command can be used in a matrix or a case environment only", 28, false},
    {u"\\uproot{3}", "Commands for root shifts (\\leftroot, \\uproot) can be used in \\sqrt command option only", 1,
     false},
    {u"\\sqrt{\\uprootex{1pt}x}",
     "Commands for root shifts (\\leftroot, \\uproot) can be used in \\sqrt command option only", 7, false},
    // Infix commands: rewritten by the reader, left alone by CheckSyntax.
    {u"a\\over b\\over c", "Can be only one infix operator in group", 1, false},
    {u"\\root 3 x", "Command \\root requires \\of command after", 5, false},
    {u"x\\of y", "Command \\of allowed only after \\root command", 4, false},
    {u"\\buildrel a b", "Command \\buildrel requires \\over command after", 9, false},
    {u"\\begin{matrix}a&b\\over c\\over d\\end{matrix}", "Can be only one infix operator in group", 17, false},
    {u"\\begin{matrix}\\root 3&\\of x\\end{matrix}", "Command \\of allowed only after \\root command", 25, false},
    {u"a\\overwithdelims\\foo) b", "Invalid function \"foo\"", 2, false},
    // Found by the lexical pass.
    {u"x^{2", "\"}\" expected", 4, true},
    {u"\\frac{1}", "Invalid parameters count (1 found, 2 required) in function \"frac\"", 1, true},
    {u"\\frac12", "Invalid parameters count (1 found, 2 required) in function \"frac\"", 1, true},
    {u"\\nosuchcommand", "Invalid function \"nosuchcommand\"", 1, true},
    {u"\\color{x}{a}", "Invalid color \"x\"", 7, true},
    {u"\\begin{matrix}a", "End of environment \"matrix\" required", 14, true},
    {u"\\verb|ab", "End of \\verb command required", 6, true},
    {u"\\sqrt[3][4]{x}", "Only one option parameter is allowed", 9, true},
    {u"\\sqrt[3{x}", "\"]\" expected", 10, true},
    {u"\\begin{foo}", "Environment \"foo\" is not supported", 11, true},
    {u"\\end{matrix}", "Unexpected end of environment \"matrix\" found", 12, true},
    {u"\\kern2", "Invalid dimension format (<value><unit> or <value><\\const> required)", 6, true},
    {u"\\toggle{a}", "End of \\toggle command required", 10, true},
    {u"\\fenced{a}", "End of \\fenced command required", 10, true},
    {u"\\endtoggle", "Unexpected end of toggle found", 1, true},
    {u"\\endfenced", "Unexpected end of fenced found", 1, true},
    {u"\\code{xZZ}", "Invalid character code \"xZZ\"", 6, true},
    {u"\\code{xD800}", "Invalid character code \"xD800\"", 6, true},
    {u"\\frac\\sqrt{x}{y}", "Invalid function \"sqrt\"", 6, true},
    {u"\\boxed[lz]{x}", "Unexpected symbol \"z\" in parameter", 7, true},
    {u"\\begin{array}{lx}a\\end{array}", "Unexpected symbol \"x\" in parameter", 14, true},
    {u"\\uproot{a}", "Number required, but \"a\" found", 8, true},
    {u"\\fenced[{]{a}\\endfenced", "Unexpected symbol \"{\"", 9, true},
    {u"{a{b}", "\"}\" expected", 5, true},
    {u"x^{\\frac{1}}", "Invalid parameters count (1 found, 2 required) in function \"frac\"", 4, true},
};

TEST(LatexAtoms, ErrorMessagesAndPositions) {
  for (const ErrorCase& c : kErrors) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    try {
      ReadLatex(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const EMathParserException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      EXPECT_EQ(e.Position(), c.position);
    }
  }
}

TEST(LatexAtoms, CheckSyntaxAgreesWithTheReader) {
  for (const ErrorCase& c : kErrors) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    std::u16string error = u"stale";
    int32_t position = -7;
    const bool ok = CheckLatexSyntax(c.text, {}, error, position);
    if (c.lexical) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(Utf16ToUtf8(error), c.message);
      EXPECT_EQ(position, c.position);
    } else {
      // The atom pass and the infix rewriting are not part of the check.
      EXPECT_TRUE(ok);
      EXPECT_TRUE(error.empty());
      EXPECT_EQ(position, -7);
    }
  }
  std::u16string error;
  int32_t position = 0;
  EXPECT_TRUE(CheckLatexSyntax(u"", {}, error, position));
  EXPECT_TRUE(CheckLatexSyntax(u"x^{2}", {}, error, position));
}

// A \left ... \right pair is a level of nesting as a group is: nested as deep as the limit it
// reads, one level more is refused with the groups' message at the \left (or the brace) that
// goes beyond, by the reader and by the syntax check alike. A \left that opens a group or an
// argument shares that group's level, as a fence written "{\left( ... \right)}" is one level.
TEST(LatexAtoms, DelimiterPairsCountTowardTheNestingLimit) {
  constexpr int32_t kMax = kMaxLatexNestingDepth;
  auto repeat = [](std::u16string_view AText, int32_t ACount) {
    std::u16string s;
    for (int32_t i = 0; i < ACount; ++i) s += AText;
    return s;
  };
  // Checks that the text passes the nesting limit (APosition 0) or is refused as nested too
  // deeply at APosition. A text that passes is read to the end when it holds no group (a
  // group's atoms nest, and the tree has a limit of its own).
  auto expectRead = [](const std::u16string& AText, int32_t APosition) {
    std::u16string error;
    int32_t position = 0;
    const bool checked = CheckLatexSyntax(AText, {}, error, position);
    if (APosition == 0) {
      EXPECT_TRUE(checked) << Utf16ToUtf8(error);
      if (AText.find(u'{') == std::u16string::npos) {
        EXPECT_NO_THROW(ReadLatex(AText));
      }
      return;
    }
    try {
      ReadLatex(AText);
      ADD_FAILURE() << "accepted";
    } catch (const EMathParserException& e) {
      EXPECT_EQ(e.ErrorId(), TMathErrorId::meNestedTooDeeply);
      EXPECT_EQ(std::string(e.what()), "Formula is nested too deeply");
      EXPECT_EQ(e.Position(), APosition);
    }
    EXPECT_FALSE(checked);
    EXPECT_EQ(Utf16ToUtf8(error), "Formula is nested too deeply");
    EXPECT_EQ(position, APosition);
  };
  // `open` n times, "y", `close` n times: `fits` levels of it read; one more is refused at
  // `offset` (from 0) in the unit that goes beyond.
  struct Nested {
    const char* name;
    std::u16string open, close;
    int32_t fits, offset;
  };
  const Nested nested[] = {
      {"\\left", u"\\left(", u"\\right)", kMax, 0},
      {"\\left after an item", u"x\\left(", u"\\right)", kMax, 1},
      {"\\left with a \\middle", u"\\left(a\\middle|", u"\\right)", kMax, 0},
      {"\\mleft", u"\\mleft(", u"\\mright)", kMax, 0},
      {"a group opened by \\left", u"{\\left(", u"\\right)}", kMax, 0},
      {"an argument opened by \\left", u"\\sqrt{\\left(", u"\\right)}", kMax, 5},
      {"a group inside \\left", u"x\\left({", u"}\\right)", kMax / 2, 1},
      {"\\left opening a group inside \\left", u"\\left({", u"}\\right)", kMax - 1, 6},
  };
  for (const Nested& c : nested) {
    SCOPED_TRACE(c.name);
    auto text = [&](int32_t n) { return repeat(c.open, n) + u"y" + repeat(c.close, n); };
    const int32_t beyond = c.fits * static_cast<int32_t>(c.open.size()) + c.offset + 1;
    expectRead(text(c.fits), 0);
    expectRead(text(c.fits + 1), beyond);
    // Far deeper is refused at the same place.
    expectRead(text(c.fits * 40), beyond);
  }
  // A pair in the innermost group: it shares the group's level only where it opens it.
  struct Inside {
    const char* name;
    std::u16string text;
    int32_t position;
  };
  const std::u16string pair = u"\\left(x\\middle|y\\right)";
  const Inside inside[] = {
      {"opening the deepest group", repeat(u"{", kMax) + pair + repeat(u"}", kMax), 0},
      {"after an item of the deepest group", repeat(u"{", kMax) + u"a" + pair + repeat(u"}", kMax), kMax + 2},
      {"after an item one group up", repeat(u"{", kMax - 1) + u"a" + pair + repeat(u"}", kMax - 1), 0},
      {"after a closed pair of the deepest group",
       repeat(u"{", kMax) + pair + pair + repeat(u"}", kMax), kMax + 1 + static_cast<int32_t>(pair.size())},
      {"a group in the pair", repeat(u"{", kMax - 1) + u"a\\left({b}\\right)" + repeat(u"}", kMax - 1),
       kMax - 1 + 8},
      {"a right delimiter without a left one gives no level back",
       u"\\right)" + repeat(u"\\left(", kMax + 1), 7 + kMax * 6 + 1},
  };
  for (const Inside& c : inside) {
    SCOPED_TRACE(c.name);
    expectRead(c.text, c.position);
  }
}

TEST(LatexAtoms, CheckSyntaxCountsFromTheGroupOffsetAndKeepsTheGroup) {
  TParserGroup group(nullptr, 0);
  group.SetTexStyleNumberParse(true);
  std::u16string error;
  int32_t position = 0;
  EXPECT_FALSE(group.CheckSyntax(u"x^{2", 10, error, position));
  EXPECT_EQ(Utf16ToUtf8(error), "\"}\" expected");
  EXPECT_EQ(position, 14);
  // The group's own number option is used: "\frac12" has two arguments then.
  EXPECT_TRUE(group.CheckSyntax(u"\\frac12", 0, error, position));
  EXPECT_TRUE(group.Items().empty());
}

TEST(LatexAtoms, NonRaisingTwins) {
  TParserGroup group(nullptr, 0);
  std::u16string error;
  int32_t position = 0;
  EXPECT_TRUE(group.CheckStringExpression(u"()\\vert", 4, error, position));
  EXPECT_FALSE(group.CheckStringExpression(u"(]", 4, error, position));
  EXPECT_EQ(Utf16ToUtf8(error), "Unexpected symbol \"]\"");
  EXPECT_EQ(position, 6);
  EXPECT_FALSE(group.CheckStyleExpression(u"\\alpha\\frac", 0, error, position));
  EXPECT_EQ(Utf16ToUtf8(error), "This function \"frac\" cannot be used here");

  TParserFunction function(&group, 1);
  EXPECT_TRUE(function.TryAddDimension(u"2pt", 6, false, true, false, error, position));
  EXPECT_FALSE(function.TryAddDimension(u"2", 9, false, true, false, error, position));
  EXPECT_EQ(Utf16ToUtf8(error), "Invalid dimension format (<value><unit> or <value><\\const> required)");
  EXPECT_EQ(position, 9);
  ASSERT_EQ(function.Sizes().size(), 1u);
  EXPECT_EQ(Utf16ToUtf8(function.Sizes()[0].ToLatex()), "2pt");
  std::u16string text;
  EXPECT_FALSE(function.TryExpandMacroText(u"#0", text, error, position));
  EXPECT_EQ(Utf16ToUtf8(error), "Invalid macro \"#0\" definition");
  EXPECT_EQ(position, 1);

  // The infix check looks at a group read without rewriting.
  struct Case {
    std::u16string text;
    std::string message;
    int32_t position;
  };
  const Case infix[] = {
      {u"a\\over b", "", 0},
      {u"\\root 3\\of x", "", 0},
      {u"a\\over b\\over c", "Can be only one infix operator in group", 1},
      {u"\\root 3 x", "Command \\root requires \\of command after", 5},
      {u"\\root 3\\of x\\over y", "Can be only one infix operator in group", 1},
      {u"x\\of y", "Command \\of allowed only after \\root command", 4},
      {u"a\\overwithdelims\\foo) b", "Invalid function \"foo\"", 2},
      {u"a\\overwithdelims\\frac) b", "This function \"frac\" cannot be used here", 2},
  };
  for (const Case& c : infix) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    TParserGroup checked(nullptr, 0);
    checked.SetCheckOnly(true);
    TParserGroup::ParseExpression(c.text, &checked);
    std::u16string message = u"stale";
    int32_t at = -1;
    const bool ok = checked.ChecInfixOperations(message, at);
    EXPECT_EQ(ok, c.message.empty());
    EXPECT_EQ(Utf16ToUtf8(message), c.message);
    EXPECT_EQ(ok ? 0 : at, c.position);
    // The rewriting itself raises the same error.
    TParserGroup rewritten(nullptr, 0);
    std::string raised;
    int32_t raisedAt = 0;
    try {
      TParserGroup::ParseExpression(c.text, &rewritten);
    } catch (const EMathParserException& e) {
      raised = e.what();
      raisedAt = e.Position();
    }
    EXPECT_EQ(raised, c.message);
    EXPECT_EQ(raisedAt, c.position);
  }
}

}  // namespace
}  // namespace formulant
