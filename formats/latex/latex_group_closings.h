// The closing braces that earlier scans of one LaTeX text found, shared by all the pieces cut
// from that text: the reader scans a group for its end once, and the groups nested in it learn
// their ends from that same scan instead of scanning their part of the text again, level by
// level.
#pragma once

#include <unordered_map>

namespace formulant {

class TGroupClosings {
 public:
  // The closing brace of the group whose text begins at `start`, when a scan that saw the text
  // up to `viewEnd` or further found it before `viewEnd`; nullptr otherwise. A scan stopping
  // sooner takes every step a longer one takes up to that brace, so it finds the same one.
  const char16_t* Find(const char16_t* start, const char16_t* viewEnd) const {
    const auto it = FEntries.find(start);
    if (it == FEntries.end() || viewEnd > it->second.ViewEnd || it->second.Close >= viewEnd) return nullptr;
    return it->second.Close;
  }
  // Records the closing brace of the group beginning at `start`, found by a scan of the text
  // up to `viewEnd`.
  void Add(const char16_t* start, const char16_t* close, const char16_t* viewEnd) {
    FEntries.insert_or_assign(start, TEntry{close, viewEnd});
  }

 private:
  struct TEntry {
    const char16_t* Close;
    const char16_t* ViewEnd;
  };
  std::unordered_map<const char16_t*, TEntry> FEntries;
};

}  // namespace formulant
