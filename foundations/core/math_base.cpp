/*
 * Moves styles between script levels and scales lengths for enlarged operators. A negative level
 * step leads to smaller script, so ShiftMathStyle(a, toDisplay, GetScriptLevelDelta(a, b)) lands
 * on the script level of b.
 */
#include "foundations/core/math_base.h"

#include "foundations/units/math_round.h"

namespace formulant {

int8_t GetScriptLevelDelta(TMathStyle a, TMathStyle b) {
  return static_cast<int8_t>(ScriptLevel(a) - ScriptLevel(b));
}

TMathStyle ShiftMathStyle(TMathStyle style, bool toDisplay, int8_t delta) {
  if (delta == 0) return style;
  const int cramp = IsCramped(style) ? 1 : 0;
  // A cramped style directly follows its plain one, so adding 1 restores the crampedness after the
  // plain style is picked.
  auto make = [cramp](TMathStyle plain) { return static_cast<TMathStyle>(static_cast<int>(plain) + cramp); };
  const TMathStyle top = toDisplay ? TMathStyle::msDisplayStyle : TMathStyle::msTextStyle;
  switch (ScriptLevel(style)) {
    case 0:
      if (delta == -1) return make(TMathStyle::msScriptStyle);
      if (delta == -2) return make(TMathStyle::msScriptScriptStyle);
      return style;
    case 1:
      // Level 1 has one neighbour on either side, so a larger step ends there too.
      return delta < 0 ? make(TMathStyle::msScriptScriptStyle) : make(top);
    default:
      if (delta == 1) return make(TMathStyle::msScriptStyle);
      if (delta == 2) return make(top);
      return style;
  }
}

// A value of 85 becomes 138 at osLarge2 and 210 at osLarge4, since 42/17 equals 210/85.
int32_t ScaleByOperatorSize(TOperatorSize size, int32_t value) {
  switch (size) {
    case TOperatorSize::osLarge1: return MulDiv(value, 6, 5);
    case TOperatorSize::osLarge2: return MulDiv(value, 138, 85);
    case TOperatorSize::osLarge3: return MulDiv(value, 174, 85);
    case TOperatorSize::osLarge4: return MulDiv(value, 42, 17);
    default: return value;
  }
}

double GetOperatorSizeFactor(TOperatorSize size) {
  switch (size) {
    case TOperatorSize::osLarge1: return 6.0 / 5;
    case TOperatorSize::osLarge2: return 138.0 / 85;
    case TOperatorSize::osLarge3: return 174.0 / 85;
    case TOperatorSize::osLarge4: return 42.0 / 17;
    default: return 1;
  }
}

}  // namespace formulant
