// The reading rules of every command kind: option, dimension after the name (relative and
// size entities allowed in it), number of arguments.
#include <iterator>

#include "formats/latex/latex_function_rules.h"

namespace formulant {

namespace {

using enum TMathFunctionType;

// Unless GetKindRules adds to it, a command with these rules is complete after its name, and a
// brace group behind it is left to the surrounding text.
constexpr TFunctionRules None{};
// The values fill TFunctionRules by position, so reordering its four bool fields would still
// compile here but change what the rows mean.
constexpr TFunctionRules Args(int32_t count) { return {false, false, false, false, count}; }
// Even with a count of 0 the reader goes on past blanks and comments to look for a bracket;
// anything else ends the command. With kUnboundedParamCount it takes arguments until the end
// marker, and raises if the text ends first.
constexpr TFunctionRules OptionArgs(int32_t count) { return {true, false, false, false, count}; }
// The dimension is read before the arguments: with a count of 1, \raise 2pt\hbox{$x$} gives the
// size 2pt, then the whole \hbox{$x$} as the one argument.
constexpr TFunctionRules Dimension(bool relative, bool sizeEntity, int32_t count) {
  return {false, true, relative, sizeEntity, count};
}

}  // namespace

// GetKindRules indexes this array by the kind's number without looking at Kind, so a row's place
// decides which commands get its rules. The extern declaration in the header gives the array
// external linkage, which constexpr alone would not.
constexpr TFunctionKindRules LatexFunctionKindRules[] = {
    {mftStyleChange, None},
    {mftSetTextStyle, None},
    {mftWriteStyle, Args(1)},
    {mftFontname, Args(1)},
    {mftMathSize, None},
    {mftMathSizeEx, Dimension(false, false, 0)},
    {mftColor, Args(1)},
    {mftPageColor, Args(1)},
    {mftLineColor, Args(1)},
    {mftAlign, None},
    {mftSciptsAlign, None},
    {mftEntity, None},
    {mftClassEntity, None},
    {mftPlaceholder, None},
    {mftClassEntities, Args(1)},
    {mftSizeEntity, None},
    {mftRelativeEntity, None},
    {mftCode, Args(1)},
    {mftLimitsPos, None},
    {mftStretch, None},
    {mftOperator, None},  // \operatorname takes one argument
    {mftSpace, None},
    {mftBreakSpace, OptionArgs(0)},
    {mftKern, Dimension(false, true, 0)},
    {mftRaiseLower, Dimension(true, true, 1)},
    {mftMove, Dimension(true, true, 1)},
    {mftDelimiter, None},
    {mftMarchDelimiter, None},
    {mftLargeDelimiter, None},
    {mftLargeDelimiterEx, Dimension(false, true, 0)},
    {mftBreakProp, OptionArgs(0)},
    {mftPreScript, OptionArgs(3)},
    {mftHRef, Args(2)},
    {mftStatusLine, Args(2)},
    {mftTooltip, Args(2)},
    {mftFrac, Args(2)},
    {mftInfixFunc, None},  // \above and \abovewithdelims read a dimension
    {mftCommonFrac, Args(4)},
    {mftSqrt, OptionArgs(1)},
    {mftSqrtShift, Args(1)},
    {mftSqrtShiftEx, Dimension(false, true, 0)},
    {mftBar, Args(1)},
    {mftBoxed, OptionArgs(1)},
    {mftCancel, Args(1)},
    {mftAccent, Args(1)},
    {mftMathAccent, OptionArgs(1)},
    {mftStretchStack, OptionArgs(1)},
    {mftStretchStackEx, OptionArgs(2)},
    {mftSet, Args(2)},
    {mftSetEx, Args(3)},
    {mftRule, OptionArgs(2)},
    {mftAdvRule, Args(3)},
    {mftPaddedBox, Args(6)},
    {mftPhantom, Args(1)},
    {mftSmash, OptionArgs(1)},
    {mftVCenter, Args(1)},
    {mftOverlap, Args(1)},
    {mftMatrix, Args(1)},  // \matrix and \case take an option
    {mftEnvBegin, Args(1)},
    {mftEnvEnd, Args(1)},
    {mftCaretReturn, OptionArgs(0)},
    {mftMatrixProps, Args(4)},
    {mftMatrixSpacing, Dimension(false, true, 0)},
    {mftMatrixStyle, None},
    {mftMatrixLine, None},
    {mftMatrixLineEx, OptionArgs(1)},
    {mftColumnLine, OptionArgs(2)},
    {mftMatrixShove, None},
    {mftMathChoice, Args(4)},
    {mftMatrixHolders, None},
    {mftToggle, OptionArgs(kUnboundedParamCount)},
    {mftEndToggle, None},
    {mftFenced, OptionArgs(kUnboundedParamCount)},
    {mftEndFenced, None},
    {mftMacros, None},      // the built-in macro's parameter count
    {mftUserMacros, None},  // the user macro's option and parameter count
    {mftVerb, Args(1)},
    {mftIgnored, None},  // the ignored-command table
    {mftUnknown, None},
};
// The header declares the array without a size, so the range check in GetKindRules relies on this
// equality to stay inside it.
static_assert(std::size(LatexFunctionKindRules) == kMathFunctionTypeCount);

namespace {
// Two swapped rows would keep the size right yet give both kinds the wrong rules; comparing each
// Kind with its index stops the build instead.
constexpr bool InKindOrder() {
  for (int i = 0; i < kMathFunctionTypeCount; ++i) {
    if (static_cast<int>(LatexFunctionKindRules[i].Kind) != i) return false;
  }
  return true;
}
static_assert(InKindOrder(), "one row per kind, in kind order");
}  // namespace

}  // namespace formulant
