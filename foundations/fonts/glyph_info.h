// The shaped and measured forms of text in the math font: one character drawn as one glyph
// (TGlyphInfo), a text of one run drawn as several glyphs (TStringInfo), and a text of
// several script or font runs (TStringItemsInfo). The equation manager makes them (its glyph
// operations) and draws them; nothing here raises: every record carries a status and the
// text layer's result code.
//
// Positions are whole device pixels relative to the pen origin on the baseline, x to the
// right and y downwards (negative y is above the baseline).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundations/units/rect.h"
#include "platform/shaper.h"

namespace formulant {

// The run a glyph belongs to: script, direction and font (0 the manager's own font,
// otherwise a fallback font that had a character the math font lacks).
using TScriptAnalysis = platform::ScriptAnalysis;
// What shaping found out about a glyph: zero width, and the shaper's own placement.
using TScriptVisAttr = platform::GlyphAttributes;
// A glyph's offset from its pen position: du to the right, dv upwards.
using TGlyphOffset = platform::GlyphOffset;
// A run's A, B and C widths.
using TABC = platform::ABCWidths;
// A glyph's black box, its origin (the top-left ink corner from the pen, y up) and its cell
// increment, in pixels.
using TGlyphMetrics = platform::GlyphMetrics;

enum class TGlyphStatus : uint8_t {
  gsOK,
  gsNeedStringInfo,  // more than one glyph or run: measure it as a string
  gsNotSymbolInFont,
  gsErrorNoInit,
  gsErrorNoFontHandle,
  gsScriptItemizeError,
  gsScriptShapeError,
  gsScriptPlaceError,
  gsGetGlyphOutlineError,
};

enum class TStringStatus : uint8_t {
  ssOK,
  ssTooComplex,  // more than one run: measure it as string items
  ssErrorNoInit,
  ssErrorNoFontHandle,
  ssNotSymbolInFont,
  ssScriptShapeError,
  ssScriptPlaceError,
  ssGetGlyphOutlineError,
};

enum class TStringItemsStatus : uint8_t {
  sisOK,
  sisErrorNoInit,
  sisErrorNoFontHandle,
  sisNotSymbolInFont,
  sisScriptShapeError,
  sisScriptPlaceError,
  sisGetGlyphOutlineError,
};

// The result code of a failed outline query.
inline constexpr int32_t kGlyphOutlineErrorCode = -1;

struct TGlyphInfo {
  TGlyphStatus Status = TGlyphStatus::gsErrorNoInit;
  int32_t ErrorCode = 0;  // the failing text-layer code; -1 for a failed outline query
  uint16_t GlyphID = 0;
  TScriptAnalysis Analysis;
  TScriptVisAttr VisAttr;
  int32_t piAdvance = 0;
  TGlyphOffset gOffset;
  TABC ABC;
  TPoint BaselinePoint;      // where drawing starts: (0, 0) as measured
  TPoint NextBaselinePoint;  // the pen after the glyph: its cell increment
  TRect BlackboxRect;        // the inked pixels with the pen at (0, 0)
  int32_t ItalicCorrection = 0;
  int32_t TopAccent = 0;
  bool IsExtendedShape = false;
  bool IsVertStretch = false;  // the glyph has a vertical construction
  bool IsHorzStretch = false;  // the glyph has a horizontal construction
};

// One run of shaped glyphs: a string-items record's run, and the whole of a one-run string.
// The record owns its arrays, which hold GlyphsCount entries each.
struct TStringItemInfo {
  TScriptAnalysis Analysis;
  int32_t GlyphsCount = 0;
  std::vector<uint16_t> GlyphsID;
  std::vector<int32_t> piAdvances;
  std::vector<TGlyphOffset> gOffsets;
  TABC ABC;
  TPoint BaselinePoint;  // where the run starts, from the string's origin
  TPoint NextBaselinePoint;
  TRect BlackboxRect;
  int32_t ItalicCorrection = 0;

  // Frees the arrays (GlyphsCount becomes 0). Calling it again does nothing more.
  void Finalize();
};

// A text of one run: the run and how measuring it went.
struct TStringInfo : TStringItemInfo {
  TStringStatus Status = TStringStatus::ssErrorNoInit;
  int32_t ErrorCode = 0;
};

struct TStringItemsInfo {
  TStringItemsStatus Status = TStringItemsStatus::sisErrorNoInit;
  int32_t ErrorCode = 0;
  std::vector<TStringItemInfo> Items;  // the runs in text order
  TPoint BaselinePoint;
  TPoint NextBaselinePoint;
  TRect BlackboxRect;
  int32_t ItalicCorrection = 0;

  // Finalizes every run and empties Items.
  void Finalize();
  // The glyphs of all runs.
  int32_t GlyphsCount() const;
};

// The smallest rectangle holding both; an empty rectangle adds nothing.
TRect UnionRect(const TRect& a, const TRect& b);

// A code point as UTF-16 text; one that is no Unicode scalar value becomes U+FFFD.
std::u16string CodePointToText(uint32_t AChar);

}  // namespace formulant
