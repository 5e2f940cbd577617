// The constant tables that tie LaTeX names, code points and dialects together: named
// symbols, symbols with a fixed atom class, accents, extensible arrows, built-in macros,
// ignored commands, the accent maps, the grid symbols, delimiters, big operators, the
// character classes and the Unicode blocks. Each table is data in a source file of its own;
// the lookups over them are in math_symbol_lookup.h, the command dictionary in
// math_functions.h. Every table is constant-initialised and lives for the whole program.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundations/writers/latex_dialect.h"
#include "foundations/core/math_base.h"

namespace formulant {

// The dialect sets the tables use: N native, C classic, J MathJax.
namespace latex_support {
inline constexpr TLatexCompartibleModes N{TLatexCompartibleMode::lcmNative};
inline constexpr TLatexCompartibleModes NC{TLatexCompartibleMode::lcmNative, TLatexCompartibleMode::lcmClassic};
inline constexpr TLatexCompartibleModes NJ{TLatexCompartibleMode::lcmNative, TLatexCompartibleMode::lcmMathJax};
inline constexpr TLatexCompartibleModes NCJ{TLatexCompartibleMode::lcmNative, TLatexCompartibleMode::lcmClassic,
                                            TLatexCompartibleMode::lcmMathJax};
}  // namespace latex_support

// A named symbol (also the row type of the extensible arrows).
struct TEntityRecord {
  std::u16string_view Entity;  // command name without the backslash
  uint32_t Char;
  std::u16string_view Package;  // classic-LaTeX package defining the name, or empty
  TLatexCompartibleModes Supports;
};

// A name that stands for a character with a fixed atom class.
struct TClassEntityRecord {
  std::u16string_view Entity;
  uint32_t Char;
  TMathAtomClass AtomClass;
  TLatexCompartibleModes Supports;
};

// An accent command; Char is a combining mark.
struct TAccentRecord {
  std::u16string_view Entity;
  uint32_t Char;
  TMathStretchType Stretch;
  std::u16string_view Package;
  TLatexCompartibleModes Supports;
};

// A built-in macro; Definition is LaTeX with #1 .. #9 for the parameters.
struct TMacroRecord {
  std::u16string_view Name;
  int32_t NumberOfParameters;
  std::u16string_view Definition;
};

// A command the reader skips together with its optional and mandatory arguments.
struct TIgnoredFunction {
  std::u16string_view Name;
  bool HaveOptions;
  int32_t NumberOfParameters;
};

struct TCombiningToSpacing {
  uint32_t Combining;
  uint32_t Spacing;
};

struct TSpacingToCombining {
  uint32_t Spacing;
  uint32_t Above;  // 0 when there is none
  uint32_t Below;  // 0 when there is none
};

// A character and the one character it composes into with U+0338 COMBINING LONG SOLIDUS
// OVERLAY ("=" gives U+2260).
struct TNegatedChar {
  uint32_t Base;
  uint32_t Negated;
};

// An inclusive range of code points.
struct TCodePointRange {
  uint32_t First;
  uint32_t Last;
};

struct TCharClassRange {
  uint32_t First;
  uint32_t Last;
  TMathAtomClass AtomClass;
};

inline constexpr int kMathEntityCount = 1669;
inline constexpr int kMathClassEntityCount = 14;
inline constexpr int kMathAccentCount = 106;
inline constexpr int kMathStretchArrowCount = 37;
inline constexpr int kMathMacroCount = 57;
inline constexpr int kMathIgnoredFunctionCount = 8;
inline constexpr int kMathCombiningToSpacingCount = 55;
inline constexpr int kMathSpacingToCombiningCount = 64;
inline constexpr int kMathNegatedCharCount = 44;
inline constexpr int kMathSymbolCharCount = 1138;
inline constexpr int kMathDelimiterCharCount = 28;
inline constexpr int kMathBigOperatorCharCount = 25;
inline constexpr int kMathAboveMarkRangeCount = 33;
inline constexpr int kMathBelowMarkRangeCount = 26;
inline constexpr int kMathCharClassRangeCount = 181;  // 932 code points
inline constexpr int kUnicodeBlockCount = 308;

// The bounds are checked against the data where each table is defined.
extern const TEntityRecord MathEntities[];
extern const TClassEntityRecord MathClassEntities[];
extern const TAccentRecord MathAccents[];
extern const TEntityRecord MathStretchArrows[];
extern const TMacroRecord MathMacros[];
extern const TIgnoredFunction MathIgnoredFunctions[];
extern const TCombiningToSpacing MathCombiningToSpacing[];
extern const TSpacingToCombining MathSpacingToCombining[];
extern const TNegatedChar MathNegatedChars[];  // ascending by Base
extern const uint32_t MathSymbolChars[];
extern const uint32_t MathDelimiterChars[];
extern const uint32_t MathBigOperatorChars[];
extern const TCodePointRange MathAboveMarkRanges[];
extern const TCodePointRange MathBelowMarkRanges[];
extern const TCharClassRange MathCharClassRanges[];  // ascending, disjoint
extern const TCodePointRange UnicodeBlocks[];        // ascending, disjoint

}  // namespace formulant
