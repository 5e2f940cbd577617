// Built-in macros, expanded by the LaTeX reader in place of the command; #1 to #9 stand
// for the arguments.
#include <iterator>

#include "foundations/tables/math_tables.h"

namespace formulant {

// The header's extern declaration gives this const array external linkage; without it the table
// would be private to this source file. A row's position is its index for GetMacroParamCount and
// GetMacroDefinition, so reordering rows changes what an index means. NumberOfParameters has to
// cover the highest # in the definition. Arguments may be used out of order: \cancelto{0}{x}
// becomes \boxed[a]{x}^{\raise.1em{0}}. Some definitions use other rows: \pmod{n} becomes
// \pod{\operatorname{mod}\kern 6mu n}, so editing \pod also changes \pmod, as \strut does \cfrac.
// The raw-string delimiter ~ lets a definition hold backslashes and parentheses unescaped.
constinit const TMacroRecord MathMacros[] = {
    {u"varinjlim", 0, uR"~(\underrightarrow{\lim})~"},
    {u"varprojlim", 0, uR"~(\underleftarrow{\lim})~"},
    {u"varliminf", 0, uR"~(\underline{\lim})~"},
    {u"varlimsup", 0, uR"~(\overline{\lim})~"},
    {u"Bbbk", 0, uR"~(\mathbb{k})~"},
    {u"C", 0, uR"~(\mathbb{C})~"},
    {u"cnums", 0, uR"~(\mathbb{C})~"},
    {u"Complex", 0, uR"~(\mathbb{C})~"},
    {u"H", 0, uR"~(\mathbb{H})~"},
    {u"N", 0, uR"~(\mathbb{N})~"},
    {u"natnums", 0, uR"~(\mathbb{N})~"},
    {u"Q", 0, uR"~(\mathbb{Q})~"},
    {u"R", 0, uR"~(\mathbb{R})~"},
    {u"reals", 0, uR"~(\mathbb{R})~"},
    {u"Reals", 0, uR"~(\mathbb{R})~"},
    {u"Z", 0, uR"~(\mathbb{Z})~"},
    {u"not", 0, uR"~(\rlap\xsol)~"},
    {u"mathstrut", 0, uR"~(\vphantom{(})~"},
    {u"vline", 0, uR"~(\smash{\big\lvert})~"},
    {u"strut", 0, uR"~(\rule[-.3\baselineskip]{0pt}{\baselineskip})~"},
    {u"idotsint", 0, uR"~(\mathop{\int\cdots\int})~"},
    {u"textcolor", 2, uR"~(\color{#1} #2)~"},
    {u"colorbox", 2, uR"~(\pagecolor{#1} {#2})~"},
    {u"fcolorbox", 3, uR"~(\linecolor{#1}\pagecolor{#2} \fbox{#3})~"},
    {u"LaTeX", 0, uR"~(L\kern-.325em\raise.21em{\scriptstyle{A}}\kern-.07emT\kern-.28em\lower.5exE\kern-.115emX)~"},
    {u"TeX", 0, uR"~(T\kern-.28em\lower.5exE\kern-.115emX)~"},
    {u"binom", 2, uR"~(\left(\stack{#1}{#2}\right))~"},
    {u"dbinom", 2, uR"~(\left(\dstack{#1}{#2}\right))~"},
    {u"tbinom", 2, uR"~(\left(\tstack{#1}{#2}\right))~"},
    {u"cfrac", 2, uR"~(\dfrac{\strut #1}{\strut #2})~"},
    {u"stackrel", 2, uR"~(\mathrel{\mathop{#2}\limits^{#1}})~"},
    {u"substack", 1, uR"~(\begin{subarray}{c}#1\end{subarray})~"},
    {u"cancelto", 2, uR"~(\boxed[a]{#2}^{\raise.1em{#1}})~"},
    {u"pmb", 1, uR"~(\rlap{#1}\kern0.8mu{#1})~"},
    {u"pod", 1, uR"~(\mathchoice{\kern18mu}{\kern8mu}{\kern8mu}{\kern8mu}(#1))~"},
    {u"mod", 1, uR"~(\mathchoice{\kern18mu}{\kern12mu}{\kern12mu}{\kern12mu}\operatorname{mod}\,\,#1)~"},
    {u"pmod", 1, uR"~(\pod{\operatorname{mod}\kern 6mu #1})~"},
    {u"bmod", 0, uR"~(\;\mathord{\operatorname{mod}}\;)~"},
    {u"sideset", 3, uR"~(\mathop{\mathop{\rlap{\phantom{#3}}}\nolimits#1\!\mathop{#3}\nolimits#2})~"},
    {u"vcentcolon", 0, uR"~(\vcenter{\mathrel{:}})~"},
    {u"Coloneqq", 0, uR"~(\mathrel{\vcenter\dblcolon\mkern-1.2mu=})~"},
    {u"colonEq", 0, uR"~(\mathrel{\vcentcolon\mkern-1.2mu\minus})~"},
    {u"ColonEq", 0, uR"~(\mathrel{\vcenter\dblcolon\mkern-1.2mu\minus})~"},
    {u"Eqqcolon", 0, uR"~(\mathrel{=\mkern-1.2mu\vcenter\dblcolon})~"},
    {u"Eqcolon", 0, uR"~(\mathrel{\minus\mkern-1.2mu\vcenter\dblcolon})~"},
    {u"colonapprox", 0, uR"~(\mathrel{\vcentcolon\mkern-1.2mu\approx})~"},
    {u"Colonapprox", 0, uR"~(\mathrel{\vcenter\dblcolon\mkern-1.2mu\approx})~"},
    {u"colonsim", 0, uR"~(\mathrel{\vcentcolon\mkern-1.2mu\sim})~"},
    {u"Colonsim", 0, uR"~(\mathrel{\vcenter\dblcolon\mkern-1.2mu\sim})~"},
    {u"sout", 1, uR"~(\boxed[h]{#1})~"},
    {u"genfrac", 6, uR"~(\left#1\commonfrac{#3}{#4}{#5}{#6}\right#2)~"},
};
// The header declares the array without a bound, so std::size works only here, where the
// initialiser fixes the length. The lookups see just the constant and use it to decide whether an
// index may be read.
static_assert(std::size(MathMacros) == kMathMacroCount);

}  // namespace formulant
