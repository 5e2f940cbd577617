// The special characters the symbol dialog offers besides the font's own: dashes, quotation
// marks, the typographic spaces and the line breaks, each with the character its list shows
// (0 for the blank ones), the number of its name and the atom it inserts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "localization/math_string_id.h"

namespace formulant {

class TMathAtom;

enum class TSpecialCharacterType : uint8_t {
  sctEnDash, sctEmDash, sctEnSpace, sctEmSpace, sctThreePerEmSpace, sctFourPerEmSpace, sctSixPerEmSpace,
  sctHairSpace, sctFigureSpace, sctPunctSpace, sctZeroSpace, sctAlignPoint, sctBreak, sctDisplayBreak,
  sctSoftBreak, sctLeftSingleQuota, sctRightSingleQuota, sctLeftDoubleQuota, sctRightDoubleQuota,
};

constexpr int kSpecialCharacterCount = 19;

struct TSpecialCharacterInfo {
  TSpecialCharacterType Type;
  uint32_t Shown;        // the character drawn in the list; 0 for a blank
  TMathStringId NameId;  // its name in the string table
};

// The entries in list order.
const std::array<TSpecialCharacterInfo, kSpecialCharacterCount>& SpecialCharacters();
const TSpecialCharacterInfo& SpecialCharacterInfo(TSpecialCharacterType AType);

// A new atom without owner for the entry: the typed character's atom for the dashes and
// quotation marks, a command space of the entry's kind and width otherwise.
[[nodiscard]] std::unique_ptr<TMathAtom> CreateSpecialCharacterAtom(TSpecialCharacterType AType);

}  // namespace formulant
