// Colours: 32-bit values in 00BBGGRR order, two special values, and the system colours
// (high byte FF, low byte the index) that are resolved to RGB before they are written.
#pragma once

#include <cstdint>

namespace formulant {

using TColor = int32_t;

inline constexpr TColor clDefault = 0x20000000;  // the inherited or default colour
inline constexpr TColor clNone = 0x1FFFFFFF;     // no colour ("transparent" where allowed)
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours, as stored: FF000000 plus the index.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clGrayText = clSystemColor | 17;

// A plain colour from its red, green and blue parts.
constexpr TColor RGBColor(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (b << 16); }
constexpr uint8_t GetRValue(TColor c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GetGValue(TColor c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t GetBValue(TColor c) { return static_cast<uint8_t>(c >> 16); }

// The colour as 00BBGGRR: system colours resolved (a light desktop theme), other values
// with their high byte cleared.
TColor ColorToRGB(TColor c);

}  // namespace formulant
