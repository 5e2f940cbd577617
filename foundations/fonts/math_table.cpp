/*
 * Loads a font's MATH, GSUB and OS/2 tables into one object and answers glyph substitution and
 * code point lookups from it. A family name leads to a face, the face to a bundle of raw bytes and
 * measurements, and the bundle to the parsed parts, so parsing itself never touches the platform.
 * Each fill starts from an empty state and returns to it when a reader throws on damaged data. The
 * static checks at the end parse only the header and constants, to judge a font without filling a
 * table.
 */
#include "foundations/fonts/math_table.h"

#include "foundations/units/math_round.h"
#include "foundations/fonts/math_table_readers.h"
#include "foundations/text/utf16.h"
#include "foundations/fonts/opentype_reader.h"
#include "foundations/text/unicode.h"
#include "platform/font_face.h"
#include "platform/font_library.h"
#include "platform/platform.h"

namespace formulant {

namespace {

constexpr uint32_t kMathTag = platform::MakeTableTag('M', 'A', 'T', 'H');
constexpr uint32_t kGsubTag = platform::MakeTableTag('G', 'S', 'U', 'B');
constexpr uint32_t kOS2Tag = platform::MakeTableTag('O', 'S', '/', '2');

// A table gives what math layout needs when it places scripts at all.
bool GivesScriptShifts(const TMathConstants& c) {
  return c.SuperscriptShiftUp().Value() > 0 || c.SubscriptShiftDown().Value() > 0;
}

}  // namespace

// ---- constants ----

TMathValue TMathConstants::*const TMathConstants::kValueOrder[kValueCount] = {
    &TMathConstants::FMathLeading,
    &TMathConstants::FAxisHeight,
    &TMathConstants::FAccentBaseHeight,
    &TMathConstants::FFlattenedAccentBaseHeight,
    &TMathConstants::FSubscriptShiftDown,
    &TMathConstants::FSubscriptTopMax,
    &TMathConstants::FSubscriptBaselineDropMin,
    &TMathConstants::FSuperscriptShiftUp,
    &TMathConstants::FSuperscriptShiftUpCramped,
    &TMathConstants::FSuperscriptBottomMin,
    &TMathConstants::FSuperscriptBaselineDropMax,
    &TMathConstants::FSubSuperscriptGapMin,
    &TMathConstants::FSuperscriptBottomMaxWithSubscript,
    &TMathConstants::FSpaceAfterScript,
    &TMathConstants::FUpperLimitGapMin,
    &TMathConstants::FUpperLimitBaselineRiseMin,
    &TMathConstants::FLowerLimitGapMin,
    &TMathConstants::FLowerLimitBaselineDropMin,
    &TMathConstants::FStackTopShiftUp,
    &TMathConstants::FStackTopDisplayStyleShiftUp,
    &TMathConstants::FStackBottomShiftDown,
    &TMathConstants::FStackBottomDisplayStyleShiftDown,
    &TMathConstants::FStackGapMin,
    &TMathConstants::FStackDisplayStyleGapMin,
    &TMathConstants::FStretchStackTopShiftUp,
    &TMathConstants::FStretchStackBottomShiftDown,
    &TMathConstants::FStretchStackGapAboveMin,
    &TMathConstants::FStretchStackGapBelowMin,
    &TMathConstants::FFractionNumeratorShiftUp,
    &TMathConstants::FFractionNumeratorDisplayStyleShiftUp,
    &TMathConstants::FFractionDenominatorShiftDown,
    &TMathConstants::FFractionDenominatorDisplayStyleShiftDown,
    &TMathConstants::FFractionNumeratorGapMin,
    &TMathConstants::FFractionNumDisplayStyleGapMin,
    &TMathConstants::FFractionRuleThickness,
    &TMathConstants::FFractionDenominatorGapMin,
    &TMathConstants::FFractionDenomDisplayStyleGap,
    &TMathConstants::FSkewedFractionHorizontalGap,
    &TMathConstants::FSkewedFractionVerticalGap,
    &TMathConstants::FOverbarVerticalGap,
    &TMathConstants::FOverbarRuleThickness,
    &TMathConstants::FOverbarExtraAscender,
    &TMathConstants::FUnderbarVerticalGap,
    &TMathConstants::FUnderbarRuleThickness,
    &TMathConstants::FUnderbarExtraDescender,
    &TMathConstants::FRadicalVerticalGap,
    &TMathConstants::FRadicalDisplayStyleVerticalGap,
    &TMathConstants::FRadicalRuleThickness,
    &TMathConstants::FRadicalExtraAscender,
    &TMathConstants::FRadicalKernBeforeDegree,
    &TMathConstants::FRadicalKernAfterDegree,
};

// Gives each value its owner and a zero, so constants that are never read still point to their
// table.
TMathConstants::TMathConstants(const TMathTable* owner) : FOwner(owner) {
  for (auto member : kValueOrder) this->*member = TMathValue(owner, 0);
}

// An index outside 0 to 50 yields a shared default value that has no owner, rather than reading
// past the array.
const TMathValue& TMathConstants::ValueAt(int index) const {
  static const TMathValue kNone;
  return index >= 0 && index < kValueCount ? this->*kValueOrder[index] : kNone;
}

// ---- substitutions and code points ----

bool TSubstituionTable::CanShape(uint16_t AGlyphId, uint16_t& ANewGlyphId) const {
  // On a miss ANewGlyphId is left as the caller set it, so only the result tells whether it is
  // meaningful.
  auto it = FMap.find(AGlyphId);
  if (it == FMap.end()) return false;
  ANewGlyphId = it->second;
  return true;
}

// Replaces glyphs in place in a single pass. A replacement is not looked up again, so with 5 -> 9
// and 9 -> 12 a glyph 5 ends as 9.
void TSubstituionTable::ShapeGlyphs(uint16_t* AGlyphs, int32_t AGlyphCount) const {
  if (!AGlyphs) return;
  for (int32_t i = 0; i < AGlyphCount; ++i) {
    auto it = FMap.find(AGlyphs[i]);
    if (it != FMap.end()) AGlyphs[i] = it->second;
  }
}

// A linear scan, because ranges are kept in the order they were added and may be unsorted or
// overlap.
bool TCPRangeList::IsChar(uint32_t AChar) const {
  for (const TCPRange& r : FRanges) {
    if (r.LoChar <= AChar && AChar <= r.HiChar) return true;
  }
  return false;
}

// ---- the table ----

TMathTable::TMathTable() { Reset(); }
TMathTable::~TMathTable() = default;

// Replaces every part with a new empty one, so references obtained earlier from the getters dangle
// after any fill. The parts hold this table's address as their owner. The glyph tolerance is not
// touched and survives a refill.
void TMathTable::Reset() {
  FEmSize = 0;
  FExSize = 0;
  FFontMetrics = {};
  FMathConsts = std::make_unique<TMathConstants>(this);
  FGlyphInfo = std::make_unique<TMathGlyphsInfo>(this);
  FVariants = std::make_unique<TMathVariants>(this);
  FFlacSubstituion = std::make_unique<TSubstituionTable>();
  FDtlsSubstituion = std::make_unique<TSubstituionTable>();
  FSsty1Substituion = std::make_unique<TSubstituionTable>();
  FSsty2Substituion = std::make_unique<TSubstituionTable>();
  FCodePoints = std::make_unique<TCPRangeList>();
}

// False does not always mean empty: a font without a MATH table, or without script shifts, keeps
// its sizes, metrics, substitutions and code points. Only a missing em square or damaged data
// leaves the table cleared.
bool TMathTable::FillFromData(const TMathFontData& data) {
  Reset();
  if (data.EmSize <= 0) return false;  // no em square: nothing can be scaled
  try {
    FillOrThrow(data);
  } catch (const EFontTableDamaged&) {
    // The reader may have thrown halfway, so the parts already filled are dropped too.
    Reset();
    return false;
  }
  return !data.Math.empty() && GivesScriptShifts(*FMathConsts);
}

void TMathTable::FillOrThrow(const TMathFontData& data) {
  FEmSize = data.EmSize;
  if (data.XBlackBoxHeight > 0 && data.ScreenPixelsPerInch > 0) {
    // Turns the pixel height at 10 points into design units: em * pixels * 72 / (ppi * 10). With
    // an em of 1000 and an x 6 pixels high at 96 ppi this is 1000 * 432 / 960 = 450. The products
    // are formed in 64 bits and clamped, so large inputs cannot overflow.
    FExSize = MulDiv(FEmSize, SaturateToInt32(int64_t{data.XBlackBoxHeight} * 72),
                     SaturateToInt32(int64_t{data.ScreenPixelsPerInch} * 10));
  } else {
    // Without a measured x the height is taken as 0.43 em, 430 for an em of 1000.
    FExSize = Round(FEmSize * 0.43);
  }
  // One counter for the whole font: the readers share it by pointer instead of each starting with
  // a full budget.
  size_t budget = TOpenTypeReader::kCoverageBudget;
  if (!data.Math.empty()) {
    TOpenTypeReader reader(data.Math, this, &budget);
    ReadMathTable(reader, *FMathConsts, *FGlyphInfo, *FVariants);
  }
  if (!data.Gsub.empty()) {
    TOpenTypeReader reader(data.Gsub, this, &budget);
    ReadGsubFeatures(reader, *FFlacSubstituion, *FDtlsSubstituion, *FSsty1Substituion, *FSsty2Substituion);
  }
  if (!data.OS2.empty()) {
    TOpenTypeReader reader(data.OS2, this, &budget);
    FFontMetrics = ReadOS2Metrics(reader);
  }
  // The character map as the platform lists it, in every plane; a range that is not one is
  // passed over, one that runs past the last code point is cut there.
  for (const TCPRange& r : data.UnicodeRanges) {
    if (r.LoChar <= r.HiChar && r.LoChar <= kMaxCodePoint)
      FCodePoints->Add(r.LoChar, std::min<uint32_t>(r.HiChar, kMaxCodePoint));
  }
}

// Collects everything from the face first and parses afterwards. An absent table arrives as empty
// bytes, which FillOrThrow skips.
bool TMathTable::FillFromFace(const platform::FontFace& face) {
  TMathFontData data;
  data.EmSize = face.UnitsPerEm();
  data.ScreenPixelsPerInch = platform::ScreenPixelsPerInch();
  // The ink height of "x" in a ten-point font on the screen.
  if (uint32_t x = face.GlyphIndex('x')) {
    platform::GlyphMetrics m;
    // Ten points at 96 ppi is 13.33, so the glyph is measured at 13 pixels. If the measurement
    // fails the height stays 0 and FillOrThrow uses its fallback.
    if (face.GetGlyphMetrics(x, MulDiv(10, data.ScreenPixelsPerInch, 72), m)) data.XBlackBoxHeight = m.BlackBoxY;
  }
  for (const auto& r : face.UnicodeRanges()) data.UnicodeRanges.push_back({r.First, r.Last});
  data.Math = face.LoadTable(kMathTag);
  data.Gsub = face.LoadTable(kGsubTag);
  data.OS2 = face.LoadTable(kOS2Tag);
  return FillFromData(data);
}

bool TMathTable::FillTable(const std::u16string& AFontName) {
  auto face = platform::FontLibrary::Instance().OpenFamily(Utf16ToUtf8(AFontName));
  if (!face) {
    // Clears the previous font's data, so a failed lookup cannot leave the old font in place.
    Reset();
    return false;
  }
  return FillFromFace(*face);
}

void TMathTable::ShapeSsty(uint16_t* AGlyphs, int32_t AGlyphCount, int32_t ALevel) const {
  if (ALevel == 1) FSsty1Substituion->ShapeGlyphs(AGlyphs, AGlyphCount);
  else if (ALevel == 2) FSsty2Substituion->ShapeGlyphs(AGlyphs, AGlyphCount);
}

bool TMathTable::CanShapeSsty(uint16_t AGlyphId, uint16_t& ANewGlyphId, int32_t ALevel) const {
  if (ALevel == 1) return FSsty1Substituion->CanShape(AGlyphId, ANewGlyphId);
  if (ALevel == 2) return FSsty2Substituion->CanShape(AGlyphId, ANewGlyphId);
  return false;
}

void TMathTable::ShapeDtls(uint16_t* AGlyphs, int32_t AGlyphCount) const {
  FDtlsSubstituion->ShapeGlyphs(AGlyphs, AGlyphCount);
}

bool TMathTable::CanShapeDtls(uint16_t AGlyphId, uint16_t& ANewGlyphId) const {
  return FDtlsSubstituion->CanShape(AGlyphId, ANewGlyphId);
}

// Runs the same header and constants readers as a full fill, but on a temporary object without an
// owner.
bool TMathTable::HasMathLayout(const std::vector<uint8_t>& mathTable) {
  if (mathTable.empty()) return false;
  try {
    // A zero budget is enough, since the constants contain no coverage tables.
    size_t budget = 0;
    TOpenTypeReader reader(mathTable, nullptr, &budget);
    TMathConstants constants(nullptr);
    reader.Require(0, 10);
    ReadMathConstants(reader, reader.Offset16(0, 4), constants);
    return GivesScriptShifts(constants);
  } catch (const EFontTableDamaged&) {
    return false;
  }
}

// Looks at less than FillTable does: damage in the glyph data, GSUB or OS/2 goes unseen here, so a
// name accepted here can still fail to fill.
bool TMathTable::IsValidMathFont(const std::u16string& AFontName) {
  auto& library = platform::FontLibrary::Instance();
  const std::string name = Utf16ToUtf8(AFontName);
  // Asked before opening the face, so families without the table are turned away early.
  if (!library.HasMathTable(name)) return false;
  auto face = library.OpenFamily(name);
  return face && face->UnitsPerEm() > 0 && HasMathLayout(face->LoadTable(kMathTag));
}

// Only filters: order and uniqueness are those of the library's list. Each candidate is opened and
// its MATH table loaded, so the cost grows with the number of such families.
std::vector<std::u16string> TMathTable::EnumMathFonts() {
  std::vector<std::u16string> result;
  for (const std::string& family : platform::FontLibrary::Instance().FamiliesWithMathTable()) {
    std::u16string name = Utf8ToUtf16(family);
    if (IsValidMathFont(name)) result.push_back(std::move(name));
  }
  return result;
}

}  // namespace formulant
