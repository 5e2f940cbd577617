// What changed on screen between two paints of the same view. Each paint is first taken
// note of (the device context reports every fill and stroke with the pixels it may touch
// and a fingerprint of how it draws them); an operation found in one paint but not in the
// other damages its pixels. The damage comes back as a few horizontal bands (close ones
// joined), so that a change inside a line repaints that line and not the window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/device_context.h"

namespace formulant {

class TPaintDamage final : public platform::DrawRecorder {
 public:
  // Starts taking note of a paint.
  void BeginFrame();
  void Drawn(const platform::IntRect& ADeviceBounds, uint64_t AFingerprint) override;
  // Ends the paint begun last: the parts of AArea that differ from the paint before, as
  // bands that do not overlap, top to bottom; all of AArea when there was no paint before.
  // The paint is kept for the next comparison once the image shows it (Painted).
  std::vector<platform::IntRect> EndFrame(const platform::IntRect& AArea);
  void Painted() { FHaveLast = true; }
  // The image no longer shows the last paint: the next one is drawn whole.
  void Forget() { FHaveLast = false; }

 private:
  struct TDrawn {
    platform::IntRect Bounds;
    uint64_t Fingerprint = 0;
  };

  std::vector<TDrawn> FLast;
  std::vector<TDrawn> FCurrent;
  bool FHaveLast = false;
};

}  // namespace formulant
