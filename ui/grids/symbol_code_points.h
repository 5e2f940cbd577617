// The code points a symbol grid shows in each of its modes: every character of the font, or
// one of the fixed lists (n-ary operators, delimiters, operators, minus signs, accents), each
// kept only where the font has the character. Also the Unicode blocks the font's ranges touch.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundations/fonts/math_table.h"

namespace formulant {

enum class TMathGridMode : uint8_t {
  mgmUndefine,
  mgmAll,
  mgmNAry,
  mgmDelimiters,
  mgmDelimitersEx,
  mgmOperators,
  mgmSubtract,
  mgmAccents,
  mgmOverAccents,
  mgmUnderAccents
};

// The three accent modes draw their marks moved by the math axis.
bool IsAccentGridMode(TMathGridMode AMode);

// The fixed list of a mode, in its order, before the font is asked (empty for mgmAll,
// mgmOperators and mgmUndefine). mgmAccents is the over-accent list followed by the
// under-accent list.
std::vector<uint32_t> FixedGridCodePoints(TMathGridMode AMode);

// What a grid in that mode shows with a font of those code points: every code point above 31
// of every range, range by range, for mgmAll; the operator table for mgmOperators; the fixed
// list otherwise; each only where the font has it. Ranges that are inverted or reach past the
// last code point are walked only as far as they are sound.
std::vector<uint32_t> GridCodePoints(TMathGridMode AMode, const TCPRangeList& AFont);

// The Unicode block numbers that the font's ranges overlap, in the order first met, each once.
std::vector<int> FontUnicodeBlocks(const TCPRangeList& AFont);

}  // namespace formulant
