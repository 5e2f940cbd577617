// The tables math layout needs from one OpenType math font: the MATH table's constants,
// italic corrections, top-accent attachments, extended shapes, kerning and glyph
// constructions; the flac, dtls and ssty substitutions of GSUB; line metrics from OS/2; and
// the code points the font covers. Read once, then only read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundations/fonts/glyph_assembly.h"
#include "foundations/fonts/math_value.h"

namespace formulant {

namespace platform {
class FontFace;
}

class TMathTable;
class TMathConstants;
class TOpenTypeReader;
void ReadMathConstants(TOpenTypeReader& reader, size_t pos, TMathConstants& constants);

// Line metrics in design units.
struct TOS2FontMetrics {
  int32_t Ascent = 0;
  int32_t Descent = 0;
  int32_t LineGap = 0;
  int32_t LineHeight = 0;
};

// The MathConstants table, in the font's order.
class TMathConstants {
 public:
  explicit TMathConstants(const TMathTable* owner);
  const TMathTable* Owner() const { return FOwner; }

  int16_t ScriptPercentScaleDown() const { return FScriptPercentScaleDown; }
  int16_t ScriptScriptPercentScaleDown() const { return FScriptScriptPercentScaleDown; }
  uint16_t DelimitedSubFormulaMinHeight() const { return FDelimitedSubFormulaMinHeight; }
  uint16_t DisplayOperatorMinHeight() const { return FDisplayOperatorMinHeight; }
  const TMathValue& MathLeading() const { return FMathLeading; }
  const TMathValue& AxisHeight() const { return FAxisHeight; }
  const TMathValue& AccentBaseHeight() const { return FAccentBaseHeight; }
  const TMathValue& FlattenedAccentBaseHeight() const { return FFlattenedAccentBaseHeight; }
  const TMathValue& SubscriptShiftDown() const { return FSubscriptShiftDown; }
  const TMathValue& SubscriptTopMax() const { return FSubscriptTopMax; }
  const TMathValue& SubscriptBaselineDropMin() const { return FSubscriptBaselineDropMin; }
  const TMathValue& SuperscriptShiftUp() const { return FSuperscriptShiftUp; }
  const TMathValue& SuperscriptShiftUpCramped() const { return FSuperscriptShiftUpCramped; }
  const TMathValue& SuperscriptBottomMin() const { return FSuperscriptBottomMin; }
  const TMathValue& SuperscriptBaselineDropMax() const { return FSuperscriptBaselineDropMax; }
  const TMathValue& SubSuperscriptGapMin() const { return FSubSuperscriptGapMin; }
  const TMathValue& SuperscriptBottomMaxWithSubscript() const { return FSuperscriptBottomMaxWithSubscript; }
  const TMathValue& SpaceAfterScript() const { return FSpaceAfterScript; }
  const TMathValue& UpperLimitGapMin() const { return FUpperLimitGapMin; }
  const TMathValue& UpperLimitBaselineRiseMin() const { return FUpperLimitBaselineRiseMin; }
  const TMathValue& LowerLimitGapMin() const { return FLowerLimitGapMin; }
  const TMathValue& LowerLimitBaselineDropMin() const { return FLowerLimitBaselineDropMin; }
  const TMathValue& StackTopShiftUp() const { return FStackTopShiftUp; }
  const TMathValue& StackTopDisplayStyleShiftUp() const { return FStackTopDisplayStyleShiftUp; }
  const TMathValue& StackBottomShiftDown() const { return FStackBottomShiftDown; }
  const TMathValue& StackBottomDisplayStyleShiftDown() const { return FStackBottomDisplayStyleShiftDown; }
  const TMathValue& StackGapMin() const { return FStackGapMin; }
  const TMathValue& StackDisplayStyleGapMin() const { return FStackDisplayStyleGapMin; }
  const TMathValue& StretchStackTopShiftUp() const { return FStretchStackTopShiftUp; }
  const TMathValue& StretchStackBottomShiftDown() const { return FStretchStackBottomShiftDown; }
  const TMathValue& StretchStackGapAboveMin() const { return FStretchStackGapAboveMin; }
  const TMathValue& StretchStackGapBelowMin() const { return FStretchStackGapBelowMin; }
  const TMathValue& FractionNumeratorShiftUp() const { return FFractionNumeratorShiftUp; }
  const TMathValue& FractionNumeratorDisplayStyleShiftUp() const { return FFractionNumeratorDisplayStyleShiftUp; }
  const TMathValue& FractionDenominatorShiftDown() const { return FFractionDenominatorShiftDown; }
  const TMathValue& FractionDenominatorDisplayStyleShiftDown() const {
    return FFractionDenominatorDisplayStyleShiftDown;
  }
  const TMathValue& FractionNumeratorGapMin() const { return FFractionNumeratorGapMin; }
  const TMathValue& FractionNumDisplayStyleGapMin() const { return FFractionNumDisplayStyleGapMin; }
  const TMathValue& FractionRuleThickness() const { return FFractionRuleThickness; }
  const TMathValue& FractionDenominatorGapMin() const { return FFractionDenominatorGapMin; }
  const TMathValue& FractionDenomDisplayStyleGap() const { return FFractionDenomDisplayStyleGap; }
  const TMathValue& SkewedFractionHorizontalGap() const { return FSkewedFractionHorizontalGap; }
  const TMathValue& SkewedFractionVerticalGap() const { return FSkewedFractionVerticalGap; }
  const TMathValue& OverbarVerticalGap() const { return FOverbarVerticalGap; }
  const TMathValue& OverbarRuleThickness() const { return FOverbarRuleThickness; }
  const TMathValue& OverbarExtraAscender() const { return FOverbarExtraAscender; }
  const TMathValue& UnderbarVerticalGap() const { return FUnderbarVerticalGap; }
  const TMathValue& UnderbarRuleThickness() const { return FUnderbarRuleThickness; }
  const TMathValue& UnderbarExtraDescender() const { return FUnderbarExtraDescender; }
  const TMathValue& RadicalVerticalGap() const { return FRadicalVerticalGap; }
  const TMathValue& RadicalDisplayStyleVerticalGap() const { return FRadicalDisplayStyleVerticalGap; }
  const TMathValue& RadicalRuleThickness() const { return FRadicalRuleThickness; }
  const TMathValue& RadicalExtraAscender() const { return FRadicalExtraAscender; }
  const TMathValue& RadicalKernBeforeDegree() const { return FRadicalKernBeforeDegree; }
  const TMathValue& RadicalKernAfterDegree() const { return FRadicalKernAfterDegree; }
  int16_t RadicalDegreeBottomRaisePercent() const { return FRadicalDegreeBottomRaisePercent; }

  // The 51 MathValueRecords in the font's order (MathLeading first, RadicalKernAfterDegree last).
  static constexpr int kValueCount = 51;
  const TMathValue& ValueAt(int index) const;

 private:
  friend void ReadMathConstants(TOpenTypeReader& reader, size_t pos, TMathConstants& constants);

  const TMathTable* FOwner;
  int16_t FScriptPercentScaleDown = 0;
  int16_t FScriptScriptPercentScaleDown = 0;
  uint16_t FDelimitedSubFormulaMinHeight = 0;
  uint16_t FDisplayOperatorMinHeight = 0;
  TMathValue FMathLeading, FAxisHeight, FAccentBaseHeight, FFlattenedAccentBaseHeight, FSubscriptShiftDown,
      FSubscriptTopMax, FSubscriptBaselineDropMin, FSuperscriptShiftUp, FSuperscriptShiftUpCramped,
      FSuperscriptBottomMin, FSuperscriptBaselineDropMax, FSubSuperscriptGapMin, FSuperscriptBottomMaxWithSubscript,
      FSpaceAfterScript, FUpperLimitGapMin, FUpperLimitBaselineRiseMin, FLowerLimitGapMin,
      FLowerLimitBaselineDropMin, FStackTopShiftUp, FStackTopDisplayStyleShiftUp, FStackBottomShiftDown,
      FStackBottomDisplayStyleShiftDown, FStackGapMin, FStackDisplayStyleGapMin, FStretchStackTopShiftUp,
      FStretchStackBottomShiftDown, FStretchStackGapAboveMin, FStretchStackGapBelowMin, FFractionNumeratorShiftUp,
      FFractionNumeratorDisplayStyleShiftUp, FFractionDenominatorShiftDown, FFractionDenominatorDisplayStyleShiftDown,
      FFractionNumeratorGapMin, FFractionNumDisplayStyleGapMin, FFractionRuleThickness, FFractionDenominatorGapMin,
      FFractionDenomDisplayStyleGap, FSkewedFractionHorizontalGap, FSkewedFractionVerticalGap, FOverbarVerticalGap,
      FOverbarRuleThickness, FOverbarExtraAscender, FUnderbarVerticalGap, FUnderbarRuleThickness,
      FUnderbarExtraDescender, FRadicalVerticalGap, FRadicalDisplayStyleVerticalGap, FRadicalRuleThickness,
      FRadicalExtraAscender, FRadicalKernBeforeDegree, FRadicalKernAfterDegree;
  int16_t FRadicalDegreeBottomRaisePercent = 0;

  static TMathValue TMathConstants::*const kValueOrder[kValueCount];
};

// Glyph id -> value, for italic corrections and top-accent attachments.
using TGlyphValues = std::unordered_map<uint16_t, TMathValue>;

class TMathItalicCorrection {
 public:
  explicit TMathItalicCorrection(const TMathTable* owner) : FOwner(owner) {}
  const TMathTable* Owner() const { return FOwner; }
  const TGlyphValues& ItalicCorrections() const { return FItalicCorrections; }
  TGlyphValues& ItalicCorrections() { return FItalicCorrections; }

 private:
  const TMathTable* FOwner;
  TGlyphValues FItalicCorrections;
};

class TMathTopAccentAttachment {
 public:
  explicit TMathTopAccentAttachment(const TMathTable* owner) : FOwner(owner) {}
  const TMathTable* Owner() const { return FOwner; }
  const TGlyphValues& TopAccentAttachment() const { return FTopAccentAttachment; }
  TGlyphValues& TopAccentAttachment() { return FTopAccentAttachment; }

 private:
  const TMathTable* FOwner;
  TGlyphValues FTopAccentAttachment;
};

class TMathGlyphsInfo {
 public:
  explicit TMathGlyphsInfo(const TMathTable* owner)
      : FOwner(owner), FItalicCorrection(owner), FTopAccent(owner), FKernInfo(owner) {}
  const TMathTable* Owner() const { return FOwner; }
  const TMathItalicCorrection& ItalicCorrection() const { return FItalicCorrection; }
  const TMathTopAccentAttachment& TopAccent() const { return FTopAccent; }
  // Glyphs of the extended-shape coverage, in coverage order.
  const std::vector<uint16_t>& ExtendedShape() const { return FExtendedShape; }
  const TMathKernInfo& KernInfo() const { return FKernInfo; }
  TMathItalicCorrection& ItalicCorrection() { return FItalicCorrection; }
  TMathTopAccentAttachment& TopAccent() { return FTopAccent; }
  TMathKernInfo& KernInfo() { return FKernInfo; }

  bool IsExtendedShape(uint16_t glyph) const { return FExtendedShapeSet.count(glyph) != 0; }
  void AddExtendedShape(uint16_t glyph) {
    FExtendedShape.push_back(glyph);
    FExtendedShapeSet.insert(glyph);
  }

 private:
  const TMathTable* FOwner;
  TMathItalicCorrection FItalicCorrection;
  TMathTopAccentAttachment FTopAccent;
  std::vector<uint16_t> FExtendedShape;
  std::unordered_set<uint16_t> FExtendedShapeSet;
  TMathKernInfo FKernInfo;
};

// Glyph id -> replacement glyph id for one GSUB feature. The first mapping the font gives a
// glyph is kept.
class TSubstituionTable {
 public:
  bool CanShape(uint16_t AGlyphId, uint16_t& ANewGlyphId) const;
  void ShapeGlyphs(uint16_t* AGlyphs, int32_t AGlyphCount) const;
  void Add(uint16_t glyph, uint16_t replacement) { FMap.emplace(glyph, replacement); }
  size_t Count() const { return FMap.size(); }
  const std::unordered_map<uint16_t, uint16_t>& Items() const { return FMap; }

 private:
  std::unordered_map<uint16_t, uint16_t> FMap;
};

struct TCPRange {
  uint32_t LoChar = 0;
  uint32_t HiChar = 0;
};

// The code points a font covers, as inclusive ranges in the order they were added.
class TCPRangeList {
 public:
  bool IsChar(uint32_t AChar) const;
  void Add(uint32_t lo, uint32_t hi) { FRanges.push_back({lo, hi}); }
  const std::vector<TCPRange>& Ranges() const { return FRanges; }
  void Clear() { FRanges.clear(); }

 private:
  std::vector<TCPRange> FRanges;
};

// What a font gives the table reader: its em square, the ink height of "x" at ten points
// on the screen, the ranges of code points its character map lists (every plane) and the
// bytes of three tables (empty when absent).
struct TMathFontData {
  int32_t EmSize = 0;
  int32_t ScreenPixelsPerInch = 96;
  int32_t XBlackBoxHeight = 0;  // pixels at 10 pt; 0 when the font has no "x" or it is empty
  std::vector<TCPRange> UnicodeRanges;
  std::vector<uint8_t> Math, Gsub, OS2;
};

class TMathTable {
 public:
  TMathTable();
  ~TMathTable();
  TMathTable(const TMathTable&) = delete;
  TMathTable& operator=(const TMathTable&) = delete;

  // Reads every table of the installed family of that name (exact family match, no
  // substitution). True when the font is a usable math font: it has a MATH table with the
  // script shifts, a valid em square, and no table it reads is damaged. A damaged font
  // leaves the table empty.
  bool FillTable(const std::u16string& AFontName);
  bool FillFromFace(const platform::FontFace& face);
  bool FillFromData(const TMathFontData& data);

  int32_t EmSize() const { return FEmSize; }
  int32_t ExSize() const { return FExSize; }
  const TOS2FontMetrics& FontMetrics() const { return FFontMetrics; }
  int32_t GlyphTolerance() const { return FGlyphTolerance; }
  void SetGlyphTolerance(int32_t v) { FGlyphTolerance = v; }
  const TMathConstants& MathConsts() const { return *FMathConsts; }
  const TMathGlyphsInfo& GlyphInfo() const { return *FGlyphInfo; }
  const TMathVariants& Variants() const { return *FVariants; }
  const TSubstituionTable& FlacSubstituion() const { return *FFlacSubstituion; }
  const TSubstituionTable& DtlsSubstituion() const { return *FDtlsSubstituion; }
  const TSubstituionTable& Ssty1Substituion() const { return *FSsty1Substituion; }
  const TSubstituionTable& Ssty2Substituion() const { return *FSsty2Substituion; }
  const TCPRangeList& CodePoints() const { return *FCodePoints; }

  // Script-style alternates of level 1 or 2; other levels change nothing.
  void ShapeSsty(uint16_t* AGlyphs, int32_t AGlyphCount, int32_t ALevel) const;
  bool CanShapeSsty(uint16_t AGlyphId, uint16_t& ANewGlyphId, int32_t ALevel) const;
  void ShapeDtls(uint16_t* AGlyphs, int32_t AGlyphCount) const;
  bool CanShapeDtls(uint16_t AGlyphId, uint16_t& ANewGlyphId) const;

  // Installed families that are usable math fonts, each once, sorted ignoring case.
  static std::vector<std::u16string> EnumMathFonts();
  // Whether the installed family of that name (exact match ignoring case) is a usable math
  // font: a MATH table whose header and constants read and give the script shifts, and a
  // valid em square.
  static bool IsValidMathFont(const std::u16string& AFontName);
  // Whether MATH table bytes start with readable constants that give the script shifts
  // (a text font that carries only stretchy delimiters in its MATH table does not).
  static bool HasMathLayout(const std::vector<uint8_t>& mathTable);

 private:
  void Reset();
  void FillOrThrow(const TMathFontData& data);

  int32_t FEmSize = 0;
  int32_t FExSize = 0;
  TOS2FontMetrics FFontMetrics;
  int32_t FGlyphTolerance = 110;
  std::unique_ptr<TMathConstants> FMathConsts;
  std::unique_ptr<TMathGlyphsInfo> FGlyphInfo;
  std::unique_ptr<TMathVariants> FVariants;
  std::unique_ptr<TSubstituionTable> FFlacSubstituion;
  std::unique_ptr<TSubstituionTable> FDtlsSubstituion;
  std::unique_ptr<TSubstituionTable> FSsty1Substituion;
  std::unique_ptr<TSubstituionTable> FSsty2Substituion;
  std::unique_ptr<TCPRangeList> FCodePoints;
};

}  // namespace formulant
