/*
 * Finds a key's value by binary search, with one template serving both entry types, and relies on
 * the tables being in ascending key order.
 */
#include "editor/keymaps/keymaps.h"

#include <algorithm>

namespace formulant {

namespace {

template <typename TEntry>
const TEntry* FindEntry(std::span<const TEntry> AMap, uint32_t AKey) {
  // Tested before the cast, which would make 0x80000021 negative. Small keys need no test: 32
  // lands on the entry of 33 and fails the equality check.
  if (AKey > static_cast<uint32_t>(kKeyMapLastKey)) return nullptr;
  const auto key = static_cast<int32_t>(AKey);
  const auto found = std::lower_bound(AMap.begin(), AMap.end(), key,
                                      [](const TEntry& AEntry, int32_t AValue) { return AEntry.Key < AValue; });
  return found != AMap.end() && found->Key == key ? &*found : nullptr;
}

}  // namespace

std::optional<uint32_t> FindKeyMapValue(std::span<const TMathCharKeyMapEntry> AMap, uint32_t AKey) {
  if (const TMathCharKeyMapEntry* entry = FindEntry(AMap, AKey)) return entry->Value;
  return std::nullopt;
}

std::optional<std::u16string_view> FindKeyMapValue(std::span<const TMathStringKeyMapEntry> AMap, uint32_t AKey) {
  if (const TMathStringKeyMapEntry* entry = FindEntry(AMap, AKey)) return entry->Value;
  return std::nullopt;
}

}  // namespace formulant
