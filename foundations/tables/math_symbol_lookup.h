// Lookups over the symbol tables of math_tables.h: the name of a code point in a LaTeX
// dialect, rows by index, the accent maps, character sets and Unicode blocks.
//
// A lookup by code point answers with the first table row (in table order) that has the
// code point and, where a dialect is asked, whose dialects include it; a dialect value other
// than the three never matches. Lookups that take a package list add, in the classic
// dialect only, the matched row's package unless the list holds it already; the list may be
// null. Names are views of the constant tables and stay valid for the whole program.
// Indexes are built once on first use; nothing here changes afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundations/writers/latex_dialect.h"
#include "foundations/text/string_list.h"
#include "foundations/core/math_base.h"

namespace formulant {

// Named symbols. U+0020 is always " " (the control space); empty when no row fits.
std::u16string_view CharToEntityName(uint32_t code, TLatexCompartibleMode mode, TMathStringList* packages = nullptr);
// The code point of an entity row; 0 outside the table.
uint32_t GetEntityChar(int index);

// The name of a code point with a fixed atom class; empty when no row fits.
std::u16string_view CharToClassEntityName(uint32_t code, TMathAtomClass atomClass, TLatexCompartibleMode mode);
// The code point and class of a class-entity row; 0 outside the table (the class unchanged).
uint32_t GetClassEntity(int index, TMathAtomClass& atomClass);

// Accents: the first row of the combining mark in the dialect, whatever its stretch kind.
std::u16string_view CharToAccentName(uint32_t code, TLatexCompartibleMode mode, TMathStringList* packages = nullptr);
// The first row of the combining mark with that stretch kind in the dialect.
std::u16string_view CharToStretchAccentName(uint32_t code, TMathStretchType stretch, TLatexCompartibleMode mode,
                                            TMathStringList* packages = nullptr);
// The combining mark or stretch kind of an accent row; 0 (mstDefault) outside the table.
uint32_t GetAccentChar(int index);
TMathStretchType GetAccentStretch(int index);

// The spacing form of a combining mark; 0 for 0; the code point itself when it has none.
uint32_t CombiningToSpacingAccent(uint32_t code);
// The combining mark above (or below) for a spacing accent or arrow; 0 when there is none.
uint32_t SpacingToCombiningAccent(uint32_t code, bool above);
bool IsAboveCombiningMark(uint32_t code);
bool IsBelowCombiningMark(uint32_t code);
// A vertical bar: the single or double one, or their relation forms U+2223 and U+2225.
bool IsVerticalBarChar(uint32_t code);
// The one character that the character and U+0338 COMBINING LONG SOLIDUS OVERLAY compose into
// (U+2260 for "="); 0 when they compose into none.
uint32_t NegatedChar(uint32_t code);
// The horizontal brackets, parentheses, braces and tortoise-shell brackets (U+23B4-U+23B5,
// U+23DC-U+23E1).
bool IsHorzBracketChar(uint32_t code);

// Extensible arrows: the first row of the code point in the dialect; empty when none.
std::u16string_view CharToStretchArrowName(uint32_t code, TLatexCompartibleMode mode,
                                           TMathStringList* packages = nullptr);
// The first row's name whatever the dialect; otherwise "xarrow" followed by the code point in
// base 26 with the digits a..z (a name the classic writer defines in its preamble).
std::u16string GetStretchArrowName(uint32_t code);
// The code point of an arrow row; 0 outside the table.
uint32_t GetStretchArrowChar(int index);
bool IsStretchArrowChar(uint32_t code);

// Built-in macros: 0 or empty outside the table.
int32_t GetMacroParamCount(int index);
std::u16string_view GetMacroDefinition(int index);
// How an ignored command is read; false, with false and 0, outside the table.
bool GetIgnoredFunction(int index, bool& haveOptions, int32_t& numberOfParameters);

// Character sets.
bool IsBigOperatorChar(uint32_t code);
bool IsDelimiterChar(uint32_t code);  // may follow \left and its kin
bool IsSymbolChar(uint32_t code);     // offered in the symbol grids
int GetSymbolCharCount();
// The grid symbol at an index; 0 outside 0 .. GetSymbolCharCount() - 1.
uint32_t GetSymbolChar(int index);

// Unicode blocks.
int GetUnicodeBlockCount();
// The index of the block holding the code point; -1 in the gaps between blocks.
int FindUnicodeBlock(uint32_t code);
// The range of a block; false (and both 0) outside the table.
bool GetUnicodeBlockRange(int index, uint32_t& first, uint32_t& last);

}  // namespace formulant
