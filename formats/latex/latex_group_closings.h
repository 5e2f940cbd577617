// The closing braces that earlier scans of one LaTeX text found, shared by all the pieces cut
// from that text: the reader scans a group for its end once, and the groups nested in it learn
// their ends from that same scan instead of scanning their part of the text again, level by
// level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundations/core/pool_allocator.h"

namespace formulant {

class TGroupClosings {
 public:
  // The closing brace of the group whose text begins at `start`, when a scan that saw the text
  // up to `viewEnd` or further found it before `viewEnd`; nullptr otherwise. A scan stopping
  // sooner takes every step a longer one takes up to that brace, so it finds the same one.
  const char16_t* Find(const char16_t* start, const char16_t* viewEnd) const {
    if (FCount == 0) return nullptr;
    const TEntry& entry = FEntries[SlotOf(start)];
    if (entry.Start == nullptr || viewEnd > entry.ViewEnd || entry.Close >= viewEnd) return nullptr;
    return entry.Close;
  }
  // Records the closing brace of the group beginning at `start`, found by a scan of the text
  // up to `viewEnd`.
  void Add(const char16_t* start, const char16_t* close, const char16_t* viewEnd) {
    if ((FCount + 1) * 2 > FEntries.size()) Grow();
    TEntry& entry = FEntries[SlotOf(start)];
    if (entry.Start == nullptr) ++FCount;
    entry = TEntry{start, close, viewEnd};
  }

 private:
  // Open addressing over the start pointers, at most half full: one block for all entries.
  struct TEntry {
    const char16_t* Start = nullptr;  // nullptr: a free slot
    const char16_t* Close = nullptr;
    const char16_t* ViewEnd = nullptr;
  };
  // The slot of `start`, or the free slot where it would go.
  size_t SlotOf(const char16_t* start) const {
    const size_t mask = FEntries.size() - 1;
    size_t k = (reinterpret_cast<uintptr_t>(start) / sizeof(char16_t) * 0x9E3779B97F4A7C15ull >> 32) & mask;
    while (FEntries[k].Start != nullptr && FEntries[k].Start != start) k = (k + 1) & mask;
    return k;
  }
  void Grow() {
    std::vector<TEntry, TPoolAllocator<TEntry>> old = std::move(FEntries);
    FEntries.assign(old.empty() ? 16 : old.size() * 2, TEntry{});
    for (const TEntry& entry : old)
      if (entry.Start != nullptr) FEntries[SlotOf(entry.Start)] = entry;
  }

  // On the pool's allocator: the table of a usual formula fits one of its blocks.
  std::vector<TEntry, TPoolAllocator<TEntry>> FEntries;
  size_t FCount = 0;
};

}  // namespace formulant
