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

// The parts with `ARounds` copies of every extender. A round puts one copy of each extender
// right after the last non-extender part met before it in the font's order (at the front before
// any), the later extenders of a run first; so after every non-extender part (and at the front)
// stands its run of extenders, reversed, once per round.
std::vector<size_t> BuildSequence(const std::vector<TGlyphAssemblyPart>& parts, size_t ARounds) {
  std::vector<size_t> seq;
  std::vector<size_t> run;  // the extenders after the current anchor, in the font's order
  auto flush = [&]() {
    for (size_t r = 0; r < ARounds; ++r) seq.insert(seq.end(), run.rbegin(), run.rend());
    run.clear();
  };
  for (size_t p = 0; p < parts.size(); ++p) {
    if (parts[p].CanSkipOrRepeat) {
      run.push_back(p);
    } else {
      flush();
      seq.push_back(p);
    }
  }
  flush();
  return seq;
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

  size_t rounds = 0;
  std::vector<size_t> seq = BuildSequence(parts, rounds);
  Measure m = MeasureSequence(parts, seq, minOverlap);
  std::vector<int64_t> overlap;

  if (request < m.MinSize) {
    overlap = m.MaxOverlap;
  } else {
    // Rounds of extenders are added while the longest assembly falls short of the request; a
    // round that makes it too long at full overlap, or adds nothing, is taken back. From the
    // second round on every round adds the same length, so the rounds needed are counted
    // rather than tried one by one (which cost the square of the rounds).
    const size_t maxRounds = extenders > 0 && seq.size() <= kMaxAssemblyParts
                                 ? (kMaxAssemblyParts - seq.size()) / extenders  // a request beyond any page
                                 : 0;
    int64_t step = 0;     // what the last round added to the longest size
    int64_t minStep = 0;  // and to the shortest
    while (m.MaxSize < request && rounds < maxRounds) {
      size_t next = rounds + 1;
      if (rounds >= 2 && step > 0) {
        // The first round that reaches the request, or that is too long at full overlap.
        int64_t more = (request - m.MaxSize + step - 1) / step;
        if (minStep > 0) more = std::min(more, (request - m.MinSize) / minStep + 1);
        next = std::min(maxRounds, rounds + static_cast<size_t>(std::max<int64_t>(more, 1)));
      }
      std::vector<size_t> longer = BuildSequence(parts, next);
      Measure lm = MeasureSequence(parts, longer, minOverlap);
      const auto rounds64 = static_cast<int64_t>(next - rounds);
      const int64_t added = (lm.MaxSize - m.MaxSize) / rounds64;
      const int64_t minAdded = (lm.MinSize - m.MinSize) / rounds64;
      if (request < lm.MinSize || lm.MaxSize <= m.MaxSize) {
        // Too long at full overlap, or the extenders add nothing: keep one round fewer.
        if (next > rounds + 1 && lm.MaxSize > m.MaxSize) {
          seq = BuildSequence(parts, next - 1);
          m = MeasureSequence(parts, seq, minOverlap);
          rounds = next - 1;
        }
        break;
      }
      seq = std::move(longer);
      m = std::move(lm);
      rounds = next;
      step = added;
      minStep = minAdded;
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
