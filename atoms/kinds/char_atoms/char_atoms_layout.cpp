// Drawing records and caret stops of the number, ordinary and letter kinds, and the layout
// helpers that every kind drawn from characters shares.
#include <algorithm>

#include "atoms/kinds/char_atoms/char_atoms_layout.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/units/math_round.h"

namespace formulant {

// ---- shared layout helpers ----

std::unique_ptr<TMathDrawInfo> CreateAtomDrawInfoByChar(const TCustomMathViewInfo& AView,
                                                        const TEquationLayoutInfo& ALayoutInfo, uint32_t AChar,
                                                        bool AShapeDtls) {
  // Needs a view info that has an atom: style and both sizes are read from that atom, while the
  // manager is the one the view info gives for this layout.
  const TMathAtom* atom = AView.GetAtom();
  return TMathDrawInfo::CreateInfoByChar(AChar, AShapeDtls, atom->GetStyle(), atom->GetAtomSize(),
                                         atom->GetAtomSizeEx(), ALayoutInfo, AView.GetManager(ALayoutInfo));
}

std::unique_ptr<TMathDrawInfo> CreateAtomDrawInfoByString(const TCustomMathViewInfo& AView,
                                                          const TEquationLayoutInfo& ALayoutInfo,
                                                          std::u16string_view AText, bool AShapeDtls) {
  const TMathAtom* atom = AView.GetAtom();
  return TMathDrawInfo::CreateInfoByString(AText, AShapeDtls, atom->GetStyle(), atom->GetAtomSize(),
                                           atom->GetAtomSizeEx(), ALayoutInfo, AView.GetManager(ALayoutInfo));
}

namespace {
// Far beyond any page, and small enough that twice it and its half stay in range.
constexpr int64_t kMaxStretchSize = int64_t{1} << 24;

// A negative size becomes 0, and the upper limit of 2^24 is what makes the narrowing cast
// lossless.
int32_t ClampStretch(int64_t ASize) { return static_cast<int32_t>(std::clamp<int64_t>(ASize, 0, kMaxStretchSize)); }
}  // namespace

int32_t SymmetricStretchSize(int32_t AAbove, int32_t ABelow, int32_t AAxis) {
  // The axis lies AAxis above the baseline, so the lower half gains that distance and the upper
  // half loses it. With 30 above, 10 below and the axis at 5, the halves are 25 and 15, giving 50.
  // Widening each operand first keeps the sums and the doubling in 64 bits.
  return ClampStretch(2 * std::max(int64_t{ABelow} + AAxis, int64_t{AAbove} - AAxis));
}

int32_t StretchTotal(int32_t AHeight, int32_t ADepth) { return ClampStretch(int64_t{AHeight} + ADepth); }

// Takes an inclusive range of code points and hands the base class a range of glyphs. Both ends
// use the same rounding, so neighbouring ranges neither share a glyph nor skip one: with 3
// characters in 2 glyphs, character 0 draws nothing, character 1 glyph 0 and character 2 glyph 1.
void TCustomMathCharRunViewInfo::PartialDrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                                 bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect,
                                                 bool AClip, int32_t AFrom, int32_t ATo) {
  if (!FDrawInfo) return;
  const int64_t count = CountCodePoints(FAtom->GetBaseText());
  const int64_t glyphs = FDrawInfo->GlyphsCount();
  // Equal counts need no mapping, and an empty text must stay out because count is the divisor
  // below.
  if (count > 0 && glyphs != count) {
    // Characters [AFrom, ATo] become glyphs [from * g / n, (to + 1) * g / n - 1].
    const int64_t from = std::clamp<int64_t>(AFrom, 0, count);
    AFrom = static_cast<int32_t>(from * glyphs / count);
    // A negative ATo is no character index and goes on to the base class unchanged.
    if (ATo >= 0) {
      const int64_t end = std::clamp<int64_t>(int64_t{ATo} + 1, 0, count);
      ATo = static_cast<int32_t>(end * glyphs / count - 1);
      // The range covers no whole glyph. Going on could pass a computed -1, which would look like
      // a negative ATo given by the caller.
      if (ATo < AFrom) return;
    }
  }
  TCustomMathAtomViewInfo::PartialDrawBase(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip,
                                           AFrom, ATo);
}

// Counts code points, the unit in which GetInsideStopShift takes its index, so a surrogate pair is
// one step.
int32_t TCustomMathCharRunEditInfo::CountInsideStops(bool, const TCustomEquationProperties*) {
  return CountCodePoints(FAtom->GetBaseText());
}

// The offset grows from 0 at the left edge to the full width at the last index; without a drawing
// record it is 0.
int32_t TCustomMathCharRunEditInfo::GetInsideStopShift(int32_t AIndex) {
  auto* view = dynamic_cast<TCustomMathAtomViewInfo*>(FAtom->GetViewInfo());
  TMathDrawInfo* info = view ? view->DrawInfo() : nullptr;
  if (!info || AIndex <= 0) return 0;
  const int32_t count = CountCodePoints(FAtom->GetBaseText());
  const int32_t width = info->GetLayout().Width;
  // Also catches an empty text and a single character, so the division below has a count of at
  // least 2.
  if (AIndex >= count) return width;
  // One glyph per code point: the pen position of the glyph; otherwise (ligatures, composed
  // marks) the run's width shared evenly.
  if (info->GlyphsCount() == count && count > 1) return info->GetShift(AIndex);
  // For a width of 30 and 3 characters in one ligature, index 1 gives 10 and index 2 gives 20.
  return MulDiv(width, AIndex, count);
}

// ---- number, ordinary, letter ----

std::unique_ptr<TCustomMathViewInfo> TMathNumberAtom::CreateViewInfo() {
  return std::make_unique<TMathNumberViewInfo>(this);
}
std::unique_ptr<TCustomMathEditInfo> TMathNumberAtom::CreateEditInfo() {
  return std::make_unique<TMathNumberEditInfo>(this);
}
std::unique_ptr<TCustomMathViewInfo> TMathOrdinaryAtom::CreateViewInfo() {
  return std::make_unique<TOrdMathViewInfo>(this);
}
std::unique_ptr<TCustomMathEditInfo> TMathOrdinaryAtom::CreateEditInfo() {
  return std::make_unique<TOrdMathEditInfo>(this);
}
std::unique_ptr<TCustomMathViewInfo> TMathAlphaAtom::CreateViewInfo() {
  return std::make_unique<TMathAlphaViewInfo>(this);
}
std::unique_ptr<TCustomMathEditInfo> TMathAlphaAtom::CreateEditInfo() {
  return std::make_unique<TMathAlphaEditInfo>(this);
}

void TMathNumberViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
  // The unchecked cast relies on CreateViewInfo, which makes this view info for a number atom
  // only.
  const auto* atom = static_cast<const TMathNumberAtom*>(FAtom);
  // Bold "12" turns into four UTF-16 units but still two code points, so the range and caret code
  // can compare glyphs with the unstyled base text.
  FDrawInfo = CreateAtomDrawInfoByString(*this, ALayoutInfo, ApplyMathVariantToText(atom->Number(), atom->GetVariant()),
                                         AParams.IsAccent);
}

void TOrdMathViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
  const auto* atom = static_cast<const TMathOrdinaryAtom*>(FAtom);
  // An ordinary symbol has no variant, so its code point is drawn as stored.
  FDrawInfo = CreateAtomDrawInfoByChar(*this, ALayoutInfo, atom->Value(), AParams.IsAccent);
}

void TMathAlphaViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
  const auto* atom = static_cast<const TMathAlphaAtom*>(FAtom);
  // GetCharCode, unlike Value, has the effective variant applied; with the base letter alone the
  // alphabet would be lost on screen.
  FDrawInfo = CreateAtomDrawInfoByChar(*this, ALayoutInfo, atom->GetCharCode(), AParams.IsAccent);
}

}  // namespace formulant
