// The word lists of the LaTeX writers that come per dialect or in long rows: named sizes,
// alphabet commands, function names and fraction commands. Indexed by the ordinal of the
// enumeration; an empty word means the dialect has none. Constant data for the whole program.
#pragma once

#include <string_view>

namespace formulant {

// A word in each dialect: native, classic, MathJax (the order of TLatexCompartibleMode).
struct TLatexDialectWords {
  std::u16string_view Words[3];
};

// TMathSize msTiny1 .. msHuge2 (msCustom is written from its size).
inline constexpr int kLatexMathSizeCount = 13;
extern const TLatexDialectWords LatexMathSizes[];

// TMathVariant: the command that takes the styled text as its argument. MathJax lacks four
// bold alphabets, written as two nested commands (the caller closes one more brace), and
// the two sans-serif italic alphabets, written as a token with a mathvariant option.
struct TLatexVariantCommand {
  std::u16string_view Command;     // every dialect but MathJax; empty for mvDefault
  std::u16string_view MathJax;     // MathJax command, or empty when MathJaxToken is set
  bool MathJaxNested;              // MathJax opens two groups
  std::u16string_view MathJaxToken;  // MathJax mathvariant value of the token form
};
inline constexpr int kLatexMathVariantCount = 16;
extern const TLatexVariantCommand LatexMathVariants[];

// TMathOperator: the native command and the one of standard LaTeX (classic and MathJax).
struct TLatexOperatorCommand {
  std::u16string_view Native;
  std::u16string_view Standard;
};
inline constexpr int kLatexMathOperatorCount = 47;
extern const TLatexOperatorCommand LatexMathOperators[];

// TFractionType.
inline constexpr int kLatexFractionTypeCount = 8;
extern const TLatexDialectWords LatexFractionTypes[];

}  // namespace formulant
