// A keyboard shortcut as one 16-bit word: the virtual-key code in the low byte plus one bit
// each for Shift (0x2000), Ctrl (0x4000) and Alt (0x8000); 0 is no shortcut. This is the form
// the command bindings store; a widget layer maps its own key events to it.
#pragma once

#include <cstdint>

#include "foundations/core/flag_set.h"

namespace formulant {

using TShortCut = uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

// The modifier keys held with a key.
enum class TShiftStateMember : uint8_t { ssShift, ssAlt, ssCtrl };
using TShiftState = TFlagSet<TShiftStateMember, 3>;

// The virtual-key codes the default bindings name. Letters and digits are their upper-case
// ASCII codes ('A', '1').
namespace VirtualKey {
inline constexpr uint16_t Back = 0x08;
inline constexpr uint16_t Tab = 0x09;
inline constexpr uint16_t Return = 0x0D;
inline constexpr uint16_t Space = 0x20;
inline constexpr uint16_t Prior = 0x21;  // Page Up
inline constexpr uint16_t Next = 0x22;   // Page Down
inline constexpr uint16_t End = 0x23;
inline constexpr uint16_t Home = 0x24;
inline constexpr uint16_t Left = 0x25;
inline constexpr uint16_t Up = 0x26;
inline constexpr uint16_t Right = 0x27;
inline constexpr uint16_t Down = 0x28;
inline constexpr uint16_t Insert = 0x2D;
inline constexpr uint16_t Delete = 0x2E;
inline constexpr uint16_t F5 = 0x74;
inline constexpr uint16_t OemPeriod = 0xBE;
}  // namespace VirtualKey

// The shortcut of a key with modifiers; 0 for a key code that does not fit in one byte.
constexpr TShortCut ShortCut(uint16_t AKey, TShiftState AShift) {
  if (AKey > 0xFF) return scNone;
  TShortCut result = AKey;
  if (AShift.Contains(TShiftStateMember::ssShift)) result |= scShift;
  if (AShift.Contains(TShiftStateMember::ssCtrl)) result |= scCtrl;
  if (AShift.Contains(TShiftStateMember::ssAlt)) result |= scAlt;
  return result;
}

}  // namespace formulant
