#include "foundations/fonts/glyph_assembly.h"

#include <algorithm>
#include <cstdlib>

#include "foundations/units/math_round.h"
#include "foundations/fonts/math_table.h"

namespace formulant {

// ---- kerning ----

int32_t TMathKern::GetKernForHeight(int32_t AHeight, uint16_t ppem) const {
  const size_t n = FCorrectionHeights.size();
  if (n == 0 || FKernValues.size() != n + 1) return 0;
  if (AHeight < FCorrectionHeights[0].GetValue(ppem)) return FKernValues[0].GetValue(ppem);
  for (size_t i = 0; i + 1 < n; ++i) {
    if (FCorrectionHeights[i].GetValue(ppem) <= AHeight && AHeight < FCorrectionHeights[i + 1].GetValue(ppem)) {
      return FKernValues[i + 1].GetValue(ppem);
    }
  }
  return FKernValues[n].GetValue(ppem);
}

int32_t TGlyphKernInfo::GetKern(TMathKernArea AArea, int32_t AHeight, uint16_t ppem) const {
  const TMathKern* kern = nullptr;
  switch (AArea) {
    case TMathKernArea::mkaTopLeft: kern = FTopLeftMathKern.get(); break;
    case TMathKernArea::mkaTopRight: kern = FTopRightMathKern.get(); break;
    case TMathKernArea::mkaBottomLeft: kern = FBottomLeftMathKern.get(); break;
    case TMathKernArea::mkaBottomRight: kern = FBottomRightMathKern.get(); break;
  }
  return kern ? kern->GetKernForHeight(AHeight, ppem) : 0;
}

void TGlyphKernInfo::SetKern(TMathKernArea AArea, std::shared_ptr<const TMathKern> kern) {
  switch (AArea) {
    case TMathKernArea::mkaTopLeft: FTopLeftMathKern = std::move(kern); break;
    case TMathKernArea::mkaTopRight: FTopRightMathKern = std::move(kern); break;
    case TMathKernArea::mkaBottomLeft: FBottomLeftMathKern = std::move(kern); break;
    case TMathKernArea::mkaBottomRight: FBottomRightMathKern = std::move(kern); break;
  }
}

const TGlyphKernInfo* TMathKernInfo::Find(uint16_t glyph) const {
  auto it = FKernInfo.find(glyph);
  return it == FKernInfo.end() ? nullptr : it->second.get();
}

const TGlyphConstruction* TMathVariants::Find(uint16_t glyph, bool vertical) const {
  const TConstructions& c = vertical ? FVertGlyphConstruction : FHorzGlyphConstruction;
  auto it = c.find(glyph);
  return it == c.end() ? nullptr : it->second.get();
}

// ---- variant searches ----

int32_t TGlyphConstruction::EmSize() const { return FOwner ? FOwner->EmSize() : 0; }
int32_t TGlyphConstruction::GlyphTolerance() const { return FOwner ? FOwner->GlyphTolerance() : 110; }
int32_t TGlyphConstruction::MinConnectorOverlap() const {
  return FOwner ? FOwner->Variants().MinConnectorOverlap() : 0;
}

uint16_t TGlyphConstruction::GetMinGlyph(int32_t ADesignSize) const {
  if (ADesignSize >= 0xFFFF) return 0;
  auto it = ADesignSize < 0 ? FVariants.begin() : FVariants.upper_bound(static_cast<uint16_t>(ADesignSize));
  return it == FVariants.end() ? 0 : it->second;
}

uint16_t TGlyphConstruction::GetGlyphBySize(int32_t ASize, int32_t ppem, int32_t& RealSize,
                                            bool& NeedAssembly) const {
  RealSize = 0;
  NeedAssembly = true;
  const int32_t em = EmSize();
  const int32_t limit = MulDiv(ASize, GlyphTolerance(), 100);
  bool chosen = false;
  bool fitting = false;
  uint16_t glyph = 0;
  int32_t size = 0;
  int64_t distance = 0;
  for (const auto& [advance, variant] : FVariants) {
    const int32_t b = MulDiv(advance, ppem, em);
    if (b < limit) {
      const int64_t d = std::llabs(static_cast<int64_t>(ASize) - b);
      if (!fitting || d < distance) {
        fitting = chosen = true;
        glyph = variant;
        size = b;
        distance = d;
      }
    } else {
      NeedAssembly = false;
      if (!fitting && (!chosen || b < size)) {
        chosen = true;
        glyph = variant;
        size = b;
      }
    }
  }
  if (chosen) RealSize = size;
  return glyph;
}

uint16_t TGlyphConstruction::GetGlyphByMinSize(int32_t AMinSize, int32_t ppem, int32_t& RealSize,
                                               bool& NeedAssembly) const {
  RealSize = 0;
  NeedAssembly = true;
  const int32_t em = EmSize();
  uint16_t glyph = 0;
  for (const auto& [advance, variant] : FVariants) {
    const int32_t b = MulDiv(advance, ppem, em);
    if (b >= AMinSize && (NeedAssembly || b < RealSize)) {
      NeedAssembly = false;
      glyph = variant;
      RealSize = b;
    }
  }
  return glyph;
}

uint16_t TGlyphConstruction::GetGlyphExact(int32_t ASize, int32_t ppem) const {
  const int32_t em = EmSize();
  for (const auto& [advance, variant] : FVariants) {
    if (MulDiv(advance, ppem, em) == ASize) return variant;
  }
  return 0;
}

// ---- assembly ----

namespace {

struct Measure {
  int64_t Total = 0;
  std::vector<int64_t> MaxOverlap;  // per junction
  int64_t MinSize = 0;
  int64_t MaxSize = 0;
};

Measure MeasureSequence(const std::vector<TGlyphAssemblyPart>& parts, const std::vector<size_t>& seq,
                        int64_t minConnectorOverlap) {
  Measure m;
  for (size_t i : seq) m.Total += parts[i].FullAdvance;
  int64_t overlaps = 0;
  for (size_t j = 0; j + 1 < seq.size(); ++j) {
    int64_t o = std::min(parts[seq[j]].EndConnectorLength, parts[seq[j + 1]].StartConnectorLength);
    m.MaxOverlap.push_back(o);
    overlaps += o;
  }
  m.MinSize = m.Total - overlaps;
  m.MaxSize = seq.empty() ? 0 : m.Total - static_cast<int64_t>(seq.size() - 1) * minConnectorOverlap;
  return m;
}

// One more copy of every extender: each goes right after the last non-extender part met
// before it in the font's order (at the front before any).
void AddExtenders(const std::vector<TGlyphAssemblyPart>& parts, std::vector<size_t>& seq) {
  std::ptrdiff_t anchor = -1;
  for (size_t p = 0; p < parts.size(); ++p) {
    if (parts[p].CanSkipOrRepeat) {
      seq.insert(seq.begin() + (anchor + 1), p);
    } else {
      anchor = std::find(seq.begin(), seq.end(), p) - seq.begin();
    }
  }
}

// Takes back one copy of every extender: its first occurrence.
void RemoveExtenders(const std::vector<TGlyphAssemblyPart>& parts, std::vector<size_t>& seq) {
  for (size_t p = 0; p < parts.size(); ++p) {
    if (!parts[p].CanSkipOrRepeat) continue;
    auto it = std::find(seq.begin(), seq.end(), p);
    if (it != seq.end()) seq.erase(it);
  }
}

}  // namespace

std::vector<TGlyphAssemblyPosition> TGlyphConstruction::GetAssembly(int32_t ADesignSize, int32_t& ASize) const {
  std::vector<TGlyphAssemblyPosition> result;
  if (FAssemblyParts.empty()) return result;
  const auto& parts = FAssemblyParts;
  const int64_t minOverlap = MinConnectorOverlap();
  const int64_t request = ADesignSize;
  const size_t extenders =
      static_cast<size_t>(std::count_if(parts.begin(), parts.end(), [](const auto& p) { return p.CanSkipOrRepeat; }));

  std::vector<size_t> seq;
  for (size_t p = 0; p < parts.size(); ++p) {
    if (!parts[p].CanSkipOrRepeat) seq.push_back(p);
  }
  Measure m = MeasureSequence(parts, seq, minOverlap);
  std::vector<int64_t> overlap;

  if (request < m.MinSize) {
    overlap = m.MaxOverlap;
  } else {
    while (m.MaxSize < request && extenders > 0) {
      if (seq.size() + extenders > kMaxAssemblyParts) break;  // a request beyond any page
      const int64_t before = m.MaxSize;
      AddExtenders(parts, seq);
      m = MeasureSequence(parts, seq, minOverlap);
      if (request < m.MinSize || m.MaxSize <= before) {
        // Too long at full overlap, or the extenders add nothing: take the copies back.
        RemoveExtenders(parts, seq);
        m = MeasureSequence(parts, seq, minOverlap);
        break;
      }
    }
    // Spread the overlap the request needs over the junctions, none below the font's
    // minimum and none above what its connectors allow.
    const size_t junctions = m.MaxOverlap.size();
    overlap.assign(junctions, 0);
    std::vector<bool> fixed(junctions, false);
    const int64_t needed = m.Total - request;
    int64_t even = junctions > 0 ? std::max(minOverlap, needed / static_cast<int64_t>(junctions)) : 0;
    for (;;) {
      bool fixedNow = false;
      int64_t free = 0;
      for (size_t j = 0; j < junctions; ++j) {
        if (fixed[j]) continue;
        if (m.MaxOverlap[j] == 0) {
          overlap[j] = 0;
        } else if (m.MaxOverlap[j] < even) {
          overlap[j] = m.MaxOverlap[j];
          fixed[j] = true;
          fixedNow = true;
        } else {
          overlap[j] = even;
          ++free;
        }
      }
      int64_t sum = 0;
      int64_t fixedSum = 0;
      for (size_t j = 0; j < junctions; ++j) {
        sum += overlap[j];
        if (fixed[j]) fixedSum += overlap[j];
      }
      if (!fixedNow || sum == needed || free == 0) break;
      even = std::max(minOverlap, (needed - fixedSum) / free);
    }
  }

  if (seq.empty()) {
    ASize = 0;
    return result;
  }
  result.reserve(seq.size());
  int64_t offset = 0;
  for (size_t i = 0; i < seq.size(); ++i) {
    if (i > 0) offset += parts[seq[i - 1]].FullAdvance - overlap[i - 1];
    result.push_back({parts[seq[i]].Glyph, SaturateToInt32(offset), 0});
  }
  ASize = SaturateToInt32(offset + parts[seq.back()].FullAdvance);
  return result;
}

}  // namespace formulant
