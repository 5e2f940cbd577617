// How the LaTeX reader reads each kind of command: whether it takes an option, a dimension
// right after its name (with which entities), and how many arguments; and the environments
// that \begin knows.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundations/core/math_base.h"
#include "foundations/tables/math_functions.h"

namespace formulant {

// Arguments read until the command's end marker (\endtoggle, \endfenced).
inline constexpr int32_t kUnboundedParamCount = -1;

// \operatorname, the operator command that takes its name as an argument.
constexpr bool IsOperatorNameCommand(int32_t operatorOrdinal) { return operatorOrdinal == 0; }
// \matrix and \case, the matrix commands that take an option string.
constexpr bool MatrixTakesOptionString(int32_t matrixOrdinal) { return matrixOrdinal == 0 || matrixOrdinal == 1; }
// \delimitedmatrix and \delimitedcases, the matrix commands that give the matrix of their third
// argument the delimiters of the first two (any character; none when empty or "."): the form the
// client dialects write a matrix in whose delimiters \left and \right do not take.
constexpr int32_t kDelimitedMatrixOrdinal = 6;
constexpr int32_t kDelimitedCasesOrdinal = 7;
constexpr bool IsDelimitedMatrixCommand(int32_t matrixOrdinal) {
  return matrixOrdinal == kDelimitedMatrixOrdinal || matrixOrdinal == kDelimitedCasesOrdinal;
}

// The commands of other dialects (kind mftEnclose), read as the native commands they stand
// for, by ordinal: MathJax's \enclose{notation}[attributes]{body}, \bbox[options]{body} and
// \mmlToken{element}[attributes]{text}; the definitions of classic LaTeX and MathJax,
// \newcommand{\name}[count]{body}, \definecolor{name}{model}{value} and
// \Newextarrow{\name}{spacing}{code}.
enum class TDialectCommand : int32_t { dkEnclose, dkBBox, dkMmlToken, dkNewCommand, dkDefineColor, dkNewExtArrow };
// The dialect commands whose option stands after their first argument.
constexpr bool DialectOptionFollowsFirstArgument(int32_t dialectOrdinal) {
  return dialectOrdinal == static_cast<int32_t>(TDialectCommand::dkEnclose) ||
         dialectOrdinal == static_cast<int32_t>(TDialectCommand::dkMmlToken) ||
         dialectOrdinal == static_cast<int32_t>(TDialectCommand::dkNewCommand);
}

struct TFunctionRules {
  bool HaveOptions = false;
  bool NeedDimension = false;
  bool AllowRelativeEntity = false;  // in the dimension
  bool AllowSizeEntity = false;      // in the dimension
  int32_t ParamCount = 0;            // or kUnboundedParamCount
};

struct TFunctionKindRules {
  TMathFunctionType Kind;
  TFunctionRules Rules;
};
// The rules of every kind, in kind order; kinds whose rules depend on the ordinal or on
// another table are completed by GetKindRules.
extern const TFunctionKindRules LatexFunctionKindRules[];

struct TTexEnvironmentName {
  std::u16string_view Name;
  TTexEnvironment Environment;
};
inline constexpr int kTexEnvironmentNameCount = 31;
extern const TTexEnvironmentName TexEnvironmentNames[];

// The rules of a kind and ordinal (built-in and user macros, ignored commands, \operatorname,
// \above and \abovewithdelims, \matrix and \case included).
TFunctionRules GetKindRules(TMathFunctionType kind, int32_t ordIndex);
// Looks a command name up: its kind, ordinal and rules.
TMathFunctionType GetFunctionRules(std::u16string_view name, TFunctionRules& rules, int32_t& ordIndex);
// The environment of a name (case-sensitive); teUnsupported for any other name.
TTexEnvironment FindTexEnvironment(std::u16string_view name);
// The option and argument count of \begin for an environment.
void GetEnvironmentRules(TTexEnvironment environment, TFunctionRules& rules);

}  // namespace formulant
