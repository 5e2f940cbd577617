// The six keymaps of the editor's keymap input modes: for each printable ASCII key, "!" (33)
// to "~" (126), a code point (Greek, Symbol, SymbolEx), a short text (Chem) or a LaTeX
// template whose \rootplaceholder takes the selection (Accent, Template). The tables are
// generated from scripts/gen/data/keymap_*.tsv (keymaps_table.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace formulant {

inline constexpr int32_t kKeyMapFirstKey = 33;
inline constexpr int32_t kKeyMapLastKey = 126;
inline constexpr int32_t kKeyMapSize = kKeyMapLastKey - kKeyMapFirstKey + 1;

struct TMathCharKeyMapEntry {
  int32_t Key;
  uint32_t Value;
};

struct TMathStringKeyMapEntry {
  int32_t Key;
  std::u16string_view Value;
};

// Each holds one entry per key of 33 .. 126, in ascending order.
std::span<const TMathCharKeyMapEntry> GreekKeyMap();
std::span<const TMathCharKeyMapEntry> SymbolKeyMap();
std::span<const TMathCharKeyMapEntry> SymbolExKeyMap();
std::span<const TMathStringKeyMapEntry> ChemKeyMap();
std::span<const TMathStringKeyMapEntry> AccentKeyMap();
std::span<const TMathStringKeyMapEntry> TemplateKeyMap();

// The value of the entry whose key is AKey (a typed character's code), none when no entry has it.
std::optional<uint32_t> FindKeyMapValue(std::span<const TMathCharKeyMapEntry> AMap, uint32_t AKey);
std::optional<std::u16string_view> FindKeyMapValue(std::span<const TMathStringKeyMapEntry> AMap, uint32_t AKey);

}  // namespace formulant
