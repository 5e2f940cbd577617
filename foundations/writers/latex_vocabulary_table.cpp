// Word lists of the LaTeX writers, in the order of their enumerations.
#include "foundations/writers/latex_vocabulary_table.h"

#include <iterator>

namespace formulant {

// Columns: native, classic, MathJax.
constinit const TLatexDialectWords LatexMathSizes[] = {
    {{u"\\tiny", u"\\tiny", u"\\tiny"}},                        // msTiny1
    {{u"\\scriptscriptsize", u"\\tiny", u"\\Tiny"}},            // msFontScriptScript
    {{u"\\Tiny", u"\\scriptsize", u"\\Tiny"}},                  // msTiny2
    {{u"\\scriptsize", u"\\scriptsize", u"\\scriptsize"}},      // msScript
    {{u"\\scriptfontsize", u"\\scriptsize", u"\\scriptsize"}},  // msFontScript
    {{u"\\small", u"\\small", u"\\small"}},                     // msSmall
    {{u"\\footnotesize", u"\\footnotesize", u"\\small"}},       // msFootnote
    {{u"\\normalsize", u"\\normalsize", u"\\normalsize"}},      // msNormal
    {{u"\\large", u"\\large", u"\\large"}},                     // msLarge1
    {{u"\\Large", u"\\Large", u"\\Large"}},                     // msLarge2
    {{u"\\LARGE", u"\\LARGE", u"\\LARGE"}},                     // msLarge3
    {{u"\\huge", u"\\huge", u"\\huge"}},                        // msHuge1
    {{u"\\Huge", u"\\Huge", u"\\Huge"}},                        // msHuge2
};
// The header declares the array without a bound, so readers compare ordinals with
// kLatexMathSizeCount and then index with no further check. This ties that count to the 13 rows
// here: one row fewer with the count unchanged would let ordinal 12 read past the end. It does not
// see two rows swapped, so the order has to be kept by hand.
static_assert(std::size(LatexMathSizes) == kLatexMathSizeCount);

// Columns: Command, MathJax, MathJaxNested, MathJaxToken. The flag has to be true exactly where
// the MathJax word already holds an opening brace: for mvBoldItalic the caller's "{x}" gives
// "\mathit{\boldsymbol{x}", and the flag is what tells it to add the last "}". A row with a token
// leaves the MathJax word empty, since MathVariantToLatex looks at the token first and then never
// reads that word.
constinit const TLatexVariantCommand LatexMathVariants[] = {
    {u"", u"", false, u""},                                                  // mvDefault
    {u"\\boldsymbol", u"\\boldsymbol", false, u""},                          // mvDefaultBold
    {u"\\mathrm", u"\\mathrm", false, u""},                                  // mvNormal
    {u"\\mathbf", u"\\mathbf", false, u""},                                  // mvBold
    {u"\\mathit", u"\\mathit", false, u""},                                  // mvItalic
    {u"\\mathbfit", u"\\mathit{\\boldsymbol", true, u""},                    // mvBoldItalic
    {u"\\mathbb", u"\\mathbb", false, u""},                                  // mvDoubleStruck
    {u"\\mathbffrak", u"\\mathfrak{\\boldsymbol", true, u""},                // mvBoldFraktur
    {u"\\mathscr", u"\\mathscr", false, u""},                                // mvScript
    {u"\\mathbfscr", u"\\mathscr{\\boldsymbol", true, u""},                  // mvBoldScript
    {u"\\mathfrak", u"\\mathfrak", false, u""},                              // mvFraktur
    {u"\\mathsf", u"\\mathsf", false, u""},                                  // mvSansSerif
    {u"\\mathbfsf", u"\\mathsf{\\boldsymbol", true, u""},                    // mvBoldSansSerif
    {u"\\mathsfit", u"", false, u"sans-serif-italic"},                       // mvSansSerifItalic
    {u"\\mathbfsfit", u"", false, u"sans-serif-bold-italic"},                // mvSansSerifBoldItalic
    {u"\\mathtt", u"\\mathtt", false, u""},                                  // mvMonospace
};
// MathVariantToLatex and MathVariantToLatexPlain both rely on this count as their one bound before
// they take a row, so a new alphabet needs its row and the count changed together.
static_assert(std::size(LatexMathVariants) == kLatexMathVariantCount);

// Rows are found by position alone, so a function inserted in the middle must stand at the same
// place in TMathOperator, or each later function gets its neighbour's name. The first row is a
// bare command that still needs its argument, while an entry such as "\operatorname{tg}" is
// complete and takes no name after it. Where standard LaTeX has the command itself, both columns
// hold the same word.
constinit const TLatexOperatorCommand LatexMathOperators[] = {
    {u"\\operatorname", u"\\operatorname"},  // moUserDefined
    {u"\\arccos", u"\\arccos"},
    {u"\\arcsin", u"\\arcsin"},
    {u"\\arctan", u"\\arctan"},
    {u"\\arg", u"\\arg"},
    {u"\\argmin", u"\\operatorname{arg min}"},
    {u"\\argmax", u"\\operatorname{arg max}"},
    {u"\\cos", u"\\cos"},
    {u"\\cosh", u"\\cosh"},
    {u"\\cot", u"\\cot"},
    {u"\\coth", u"\\coth"},
    {u"\\csc", u"\\csc"},
    {u"\\deg", u"\\deg"},
    {u"\\det", u"\\det"},
    {u"\\dim", u"\\dim"},
    {u"\\exp", u"\\exp"},
    {u"\\gcd", u"\\gcd"},
    {u"\\hom", u"\\hom"},
    {u"\\inf", u"\\inf"},
    {u"\\ker", u"\\ker"},
    {u"\\lg", u"\\lg"},
    {u"\\lim", u"\\lim"},
    {u"\\liminf", u"\\liminf"},
    {u"\\limsup", u"\\limsup"},
    {u"\\injlim", u"\\injlim"},
    {u"\\projlim", u"\\projlim"},
    {u"\\ln", u"\\ln"},
    {u"\\log", u"\\log"},
    {u"\\max", u"\\max"},
    {u"\\min", u"\\min"},
    {u"\\Pr", u"\\Pr"},
    {u"\\sec", u"\\sec"},
    {u"\\sin", u"\\sin"},
    {u"\\sinh", u"\\sinh"},
    {u"\\sup", u"\\sup"},
    {u"\\tan", u"\\tan"},
    {u"\\tanh", u"\\tanh"},
    {u"\\tg", u"\\operatorname{tg}"},
    {u"\\ctg", u"\\operatorname{ctg}"},
    {u"\\sh", u"\\operatorname{sh}"},
    {u"\\ch", u"\\operatorname{ch}"},
    {u"\\th", u"\\operatorname{th}"},
    {u"\\cth", u"\\operatorname{cth}"},
    {u"\\cosec", u"\\operatorname{cosec}"},
    {u"\\arctg", u"\\operatorname{arctg}"},
    {u"\\arcctg", u"\\operatorname{arcctg}"},
    {u"\\cotg", u"\\operatorname{cotg}"},
};
// Catches a row added or dropped without the count, which in a list this long is easy to miss by
// eye. MathOperatorToLatex accepts ordinals 0 to 46 on the strength of it.
static_assert(std::size(LatexMathOperators) == kLatexMathOperatorCount);

// Columns: native, classic, MathJax.
constinit const TLatexDialectWords LatexFractionTypes[] = {
    {{u"\\frac", u"\\frac", u"\\frac"}},     // ftFraction
    {{u"\\tfrac", u"\\tfrac", u"\\tfrac"}},  // ftTinyFraction
    {{u"\\dfrac", u"\\dfrac", u"\\dfrac"}},  // ftDisplayFraction
    {{u"\\stack", u"", u""}},                // ftStack
    {{u"\\tstack", u"", u""}},               // ftTinyStack
    {{u"\\dstack", u"", u""}},               // ftDisplayStack
    {{u"\\sfrac", u"\\sfrac", u""}},         // ftSkewedFraction
    {{u"\\lfrac", u"", u""}},                // ftLinearFraction
};
// Fraction types without a command in a dialect still have a row with empty words, because leaving
// the row out would shift the types after it. FractionTypeToLatex passes such an empty word on as
// its result, so ftStack gives "\stack" natively and an empty string in the other two dialects.
static_assert(std::size(LatexFractionTypes) == kLatexFractionTypeCount);

}  // namespace formulant
