// Error identities, their message patterns, the text hook and the pack's exception family.
#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace formulant {

enum class TMathErrorId : uint8_t {
  meMatrixCommandOusideMatrix,
  meInvalidFunction,
  meNoOptionsInFunction,
  meIllegalFunction,
  meInvalidCode,
  meInvalidColor,
  meBraceDoNotClose,
  meBrace2DoNotClose,
  meInvalidChar,
  meOnlyOneOptionAllowed,
  meInvalidParameters,
  meAlreadyHaveSuperscript,
  meAlreadyHaveSubscript,
  meAtomRequired,
  meAtomRequiredDelimFound,
  meAtomRequiredBreakPropFound,
  meInvalidDimensionFormat,
  meDelimiterDoNotFound,
  meEnvEndNotFound,
  meEnvEndFound,
  meEnvUnsupported,
  meInvalidCharInParam,
  meNumberRequired,
  mePositiveNumberRequired,
  meRootShiftOusideRoot,
  meVerbEndDoNotFound,
  meOfCommandForRootNotFound,
  meOfFuncWithoutRoot,
  meOverForBuildRelNotFound,
  meOnlyOneInfixInGroup,
  meInvalidMacroDefinition,
  meAlreadyRegisterFunction,
  meEndToggleFound,
  meEndToggleDoNotFound,
  meEndFencedFound,
  meEndFencedDoNotFound,
  meInvalidHeader,
  meInvalidAtomClass,
  meMathMLChildrensInTokenTag,
  meMathMLInvalidRoot,
  meMathMLInvalidChildrensCount,
  meMathMLInvalidColor,
  meMathMLInvalidAttrValue,
  meMathMLPreScriptsDuplicate,
  meMathMLUnknownTag,
  meMathMLEmpty,
  meOMMLInvalidRoot,
  // Limits of the readers: formulas nested deeper, or macros expanding larger, than the pack handles.
  meNestedTooDeeply,
  meMacroExpansionTooLarge,
};

inline constexpr int kMathErrorIdCount = 49;

// The hook through which a localised program supplies message patterns.
using TMathErrorTextHook = void (*)(TMathErrorId id, std::u16string& text);

TMathErrorTextHook GetMathErrorTextHook();
void SetMathErrorTextHook(TMathErrorTextHook hook);

// The built-in English pattern; an identity beyond the table leaves `text` unchanged.
void GetDefaultMathErrorText(TMathErrorId id, std::u16string& text);
// The hook's text when a hook is installed (even if empty), else the built-in pattern.
void GetMathErrorText(TMathErrorId id, std::u16string& text);
std::u16string MathErrorText(TMathErrorId id);

// One argument of a message pattern.
using TFormatArg = std::variant<std::u16string, int64_t>;

// Formats a pattern with %s, %d, %u, %x, %% and the optional index, flag, width and precision
// forms ("%0:s", "%-5d", "%.3s"; a number's precision is its least count of digits, "%.4x").
// Arguments that run out or do not match leave the placeholder's text or the argument's own
// text; never throws on a bad pattern.
std::u16string FormatMathMessage(std::u16string_view pattern, std::initializer_list<TFormatArg> args);
// The same formatting for patterns whose arguments the program itself supplies: a malformed
// placeholder, a placeholder without an argument or with an argument of the other kind (a
// number for %s, a string for %d, %u or %x), and an argument that no placeholder uses raise
// EMathException naming the fault and the pattern.
std::u16string FormatMathMessageChecked(std::u16string_view pattern, std::initializer_list<TFormatArg> args);

// The root of the pack's exceptions: a UTF-16 message, what() gives it as UTF-8.
class EMathException : public std::exception {
 public:
  explicit EMathException(std::u16string message);
  EMathException(TMathErrorId id, std::initializer_list<TFormatArg> args = {});
  const std::u16string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FUtf8.c_str(); }

 private:
  std::u16string FMessage;
  std::string FUtf8;
};

// Internal consistency failures (fixed English texts).
class EMathDebugException : public EMathException {
 public:
  using EMathException::EMathException;
};

// A damaged or foreign native stream.
class EMathReadException : public EMathException {
 public:
  using EMathException::EMathException;
};

// The editing layer's refusals (fixed English texts).
class EMathEditException : public EMathException {
 public:
  using EMathException::EMathException;
};

}  // namespace formulant
