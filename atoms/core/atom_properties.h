// The vocabulary of atom properties: the inheritable root properties, the per-kind simple
// properties, the extras (link, tool tip, status line), the record the editor merges over a
// selection, and the byte forms in which the editor reads and writes one property.
#pragma once

#include <cstdint>
#include <string>

#include "foundations/core/flag_set.h"
#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "foundations/text/math_error.h"
#include "foundations/units/math_size.h"
#include "foundations/core/math_stream.h"
#include "foundations/units/tex_size.h"

namespace formulant {

using TMathFontName = std::u16string;

// Which of an atom's link, text tool tip, formula tool tip and status line is in force.
// Stored as one byte, bit i for member i.
enum class TMathAtomProperty : uint8_t { mapHyperlink, mapTooltip, mapTooltipMath, mapStatusLine };
using TMathAtomProperties = TFlagSet<TMathAtomProperty, 4>;

enum class TMathAtomRootProperty : uint8_t {
  mrpStyle, mrpAlign, mrpColor, mrpHyperlinkColor, mrpBackground, mrpFontname, mrpSize,
  mrpHyperlink, mrpTooltip, mrtStatusLine,
};
using TMathAtomRootProperties = TFlagSet<TMathAtomRootProperty, 10>;
// The root properties of an atom's look: those of a flag and a value.
inline constexpr TMathAtomRootProperty kLookRootProperties[] = {
    TMathAtomRootProperty::mrpStyle,      TMathAtomRootProperty::mrpAlign,    TMathAtomRootProperty::mrpColor,
    TMathAtomRootProperty::mrpHyperlinkColor, TMathAtomRootProperty::mrpBackground, TMathAtomRootProperty::mrpFontname,
    TMathAtomRootProperty::mrpSize};

// Which half of a root property an operation touches.
enum class TRootPropertyPart : uint8_t { rppUseParent, rppValue };
using TRootPropertyParts = TFlagSet<TRootPropertyPart, 2>;

// The kind-specific properties the editor changes generically, as bytes.
enum class TMathAtomSimpleProperty : uint8_t {
  mspAlignScrips, mspSamePreAlign, mspLimits, mspChar, mspVariant, mspTextVariant,
  mspPlaceholderVisible, mspAtomClass, mspDelimiterProp, mspBreakProp, mspBreakAlignAt,
  mspDelimiterClass, mspStretch, mspSpaceSize, mspKernSize, mspTransparentSpacing,
  mspLeftDelimiter, mspRightDelimiter, mspSeparators, mspSeparatorClass, mspDelimiterSize,
  mspFractionType, mspRuleThick, mspSqrtShift, mspToggleSelected, mspRuleSize, mspRuleVisible,
  mspBarType, mspBoxedSides, mspLineColor, mspPhantomTypes, mspSmashType, mspOverlapType,
  mspRaiseProp, mspMoveProp, mspResizeProp, mspMatrixStyle, mspMatrixVAlign, mspMatrixDefAlign,
  mspMatrixCases, mspMatrixSpacing, mspMatrixLineProp, mspMatrixColumnAlign,
  mspMatrixColumnLineProp, mspMatrixRowExtraSpace, mspMatrixRowAlign, mspMatrixRowLineProp,
};
inline constexpr int kMathAtomSimplePropertyCount = 47;
static_assert(EnumCount(TMathAtomSimpleProperty::mspMatrixRowLineProp) == kMathAtomSimplePropertyCount);

// All root properties of one atom, or those common to a selection (ValidProperties says
// which of the seven value properties are common).
struct TMathAtomRootPropertiesInfo {
  TMathAtomRootProperties ValidProperties;
  bool ParentStyle = true;
  TMathStyle Style = TMathStyle::msDisplayStyle;
  bool ParentAlign = true;
  TAtomAlign Align = TAtomAlign::aaDefault;
  bool ParentColor = true;
  TColor Color = 0;
  bool ParentHyperlinkColor = true;
  TColor HyperlinkColor = 0;
  bool ParentBackground = true;
  TColor Background = clNone;
  bool ParentFontname = true;
  TMathFontName Fontname;
  bool DefaultSize = true;
  TMathSize AtomSize = TMathSize::msNormal;
  TMathSizeEx AtomSizeEx = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
};

// ---- byte forms of property values ----
// Values are written field by field, little-endian; padding bytes are zero. A byte array
// shorter than the value, or an ordinal past the enumeration, raises EMathDebugException.

TBytes ByteToBytes(uint8_t v);
uint8_t BytesToByte(const TBytes& bytes);

inline TBytes BoolToBytes(bool v) { return ByteToBytes(v ? 1 : 0); }
inline bool BytesToBool(const TBytes& bytes) { return BytesToByte(bytes) != 0; }

[[noreturn]] void RaiseInvalidPropertyValue();
// Raises EMathDebugException when the array holds fewer than `count` bytes.
void NeedBytes(const TBytes& bytes, size_t count);

template <typename E>
  requires std::is_enum_v<E>
TBytes EnumToBytes(E v) {
  return ByteToBytes(static_cast<uint8_t>(v));
}
template <typename E>
  requires std::is_enum_v<E>
E BytesToEnum(const TBytes& bytes, E last) {
  uint8_t v = BytesToByte(bytes);
  if (v > static_cast<uint8_t>(last)) RaiseInvalidPropertyValue();
  return static_cast<E>(v);
}

TBytes Int32ToBytes(int32_t v);
int32_t BytesToInt32(const TBytes& bytes);

// Fields of a packed byte image at a given offset; reading raises as NeedBytes and as
// RaiseInvalidPropertyValue for a short image or a byte no enumeration value has.
template <typename E>
  requires std::is_enum_v<E>
E EnumAt(const TBytes& bytes, size_t offset, E last) {
  NeedBytes(bytes, offset + 1);
  if (bytes[offset] > static_cast<uint8_t>(last)) RaiseInvalidPropertyValue();
  return static_cast<E>(bytes[offset]);
}
bool BoolAt(const TBytes& bytes, size_t offset);
int32_t Int32At(const TBytes& bytes, size_t offset);  // little-endian
void AppendInt32(TBytes& out, int32_t value);          // little-endian
inline TBytes ColorToBytes(TColor c) { return Int32ToBytes(c); }
inline TColor BytesToColor(const TBytes& bytes) { return BytesToInt32(bytes); }

// TMathSizeEx as its 16-byte record: the Double (8 bytes), the dimension byte, 7 zero bytes.
inline constexpr size_t kMathSizeExByteSize = 16;
void AppendMathSizeExBytes(TBytes& out, const TMathSizeEx& size);
TMathSizeEx ReadMathSizeExBytes(const TBytes& bytes, size_t offset);

// A named size and its custom value: the TMathSize byte, then the 16-byte TMathSizeEx.
inline constexpr size_t kMathSizeByteSize = 1 + kMathSizeExByteSize;
TBytes MathSizeToBytes(TMathSize size, const TMathSizeEx& sizeEx);
void BytesToMathSize(const TBytes& bytes, TMathSize& size, TMathSizeEx& sizeEx);

// TTeXSize as its 16-byte record: the Double (8 bytes), then one byte each of unit, constant,
// value type, base dimension and kind, then 3 zero bytes. Reading checks every byte and the
// value (finite).
inline constexpr size_t kTeXSizeByteSize = 16;
void AppendTeXSizeBytes(TBytes& out, const TTeXSize& size);
TTeXSize ReadTeXSizeBytes(const TBytes& bytes, size_t offset);

// Font names compared without regard to the case of ASCII letters.
bool SameFontName(std::u16string_view a, std::u16string_view b);

}  // namespace formulant
