#include "editor/widgets/paint_damage.h"

#include <algorithm>
#include <tuple>

namespace formulant {

using platform::IntRect;

namespace {

// Rows between two bands that are drawn again rather than keeping the bands apart.
constexpr int32_t kJoinedGap = 16;

auto Key(const IntRect& r) { return std::tuple(r.left, r.top, r.right, r.bottom); }

IntRect Inside(const IntRect& r, const IntRect& AArea) {
  return {std::max(r.left, AArea.left), std::max(r.top, AArea.top), std::min(r.right, AArea.right),
          std::min(r.bottom, AArea.bottom)};
}

bool IsEmpty(const IntRect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

void TPaintDamage::BeginFrame() { FCurrent.clear(); }

void TPaintDamage::Drawn(const IntRect& ADeviceBounds, uint64_t AFingerprint) {
  FCurrent.push_back({ADeviceBounds, AFingerprint});
}

std::vector<IntRect> TPaintDamage::EndFrame(const IntRect& AArea) {
  auto less = [](const TDrawn& a, const TDrawn& b) {
    return a.Fingerprint != b.Fingerprint ? a.Fingerprint < b.Fingerprint : Key(a.Bounds) < Key(b.Bounds);
  };
  std::sort(FCurrent.begin(), FCurrent.end(), less);
  std::vector<IntRect> changed;
  if (!FHaveLast) {
    changed.push_back(AArea);
  } else {
    // Both paints are sorted: what one has and the other lacks, counting repeats.
    auto last = FLast.begin();
    auto current = FCurrent.begin();
    while (last != FLast.end() || current != FCurrent.end()) {
      if (current == FCurrent.end() || (last != FLast.end() && less(*last, *current))) {
        changed.push_back((last++)->Bounds);
      } else if (last == FLast.end() || less(*current, *last)) {
        changed.push_back((current++)->Bounds);
      } else {
        ++last;
        ++current;
      }
    }
  }
  std::swap(FLast, FCurrent);
  FHaveLast = false;

  // Rows of pixels that share a change become one band as wide as all of them; bands a few
  // rows apart join, as each band costs a walk over the drawing.
  for (IntRect& r : changed) r = Inside(r, AArea);
  std::erase_if(changed, IsEmpty);
  std::sort(changed.begin(), changed.end(), [](const IntRect& a, const IntRect& b) { return a.top < b.top; });
  std::vector<IntRect> bands;
  for (const IntRect& r : changed) {
    if (!bands.empty() && r.top <= bands.back().bottom + kJoinedGap) {
      IntRect& band = bands.back();
      band = {std::min(band.left, r.left), band.top, std::max(band.right, r.right), std::max(band.bottom, r.bottom)};
    } else {
      bands.push_back(r);
    }
  }
  return bands;
}

}  // namespace formulant
