// Reading the bytes of one OpenType table. Fonts are outside input: every read is checked
// against the table's end, and anything that points outside it, or that would expand into
// more data than a font can sensibly hold, raises EFontTableDamaged. The table readers let
// it pass up to TMathTable, which then drops the font.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundations/fonts/math_value.h"

namespace formulant {

class TMathTable;

// A table reaches outside itself or is otherwise unreadable. Never leaves the font readers.
class EFontTableDamaged : public std::exception {
 public:
  const char* what() const noexcept override { return "damaged font table"; }
};

using TGlyphList = std::vector<uint16_t>;

class TOpenTypeReader {
 public:
  // Glyph entries that coverage tables may expand to, over all tables of one font.
  static constexpr size_t kCoverageBudget = size_t{1} << 22;

  TOpenTypeReader(std::span<const uint8_t> data, const TMathTable* owner, size_t* coverageBudget)
      : FData(data), FOwner(owner), FBudget(coverageBudget) {}

  size_t Size() const { return FData.size(); }
  const TMathTable* Owner() const { return FOwner; }

  // Raises unless `count` bytes from `pos` lie inside the table.
  void Require(size_t pos, size_t count) const {
    if (pos > FData.size() || count > FData.size() - pos) throw EFontTableDamaged();
  }
  uint8_t U8(size_t pos) const {
    Require(pos, 1);
    return FData[pos];
  }
  uint16_t U16(size_t pos) const {
    Require(pos, 2);
    return static_cast<uint16_t>((FData[pos] << 8) | FData[pos + 1]);
  }
  int16_t I16(size_t pos) const { return static_cast<int16_t>(U16(pos)); }
  uint32_t U32(size_t pos) const {
    Require(pos, 4);
    return (static_cast<uint32_t>(FData[pos]) << 24) | (static_cast<uint32_t>(FData[pos + 1]) << 16) |
           (static_cast<uint32_t>(FData[pos + 2]) << 8) | FData[pos + 3];
  }
  // `base` plus a 16-bit offset read at `pos`, checked to stay inside the table; 0 stays 0.
  size_t Offset16(size_t base, size_t pos) const {
    uint16_t off = U16(pos);
    if (off == 0) return 0;
    return Inside(base, off);
  }
  // `base + off`, raising when that is past the end of the table.
  size_t Inside(size_t base, size_t off) const {
    if (base > FData.size() || off > FData.size() - base) throw EFontTableDamaged();
    return base + off;
  }

  // A MathValueRecord at `pos`; its device offset is relative to `tableStart`.
  TMathValue ReadValue(size_t pos, size_t tableStart);
  // The device corrections of the Device table at `pos`; none for other delta formats or
  // an empty size range.
  std::shared_ptr<const TCorrectionTable> ReadDevice(size_t pos);
  // The glyphs of the coverage table at `pos` in coverage order; null for a format other
  // than 1 and 2.
  std::shared_ptr<const TGlyphList> ReadCoverage(size_t pos);
  // A coverage-indexed array, the layout many subtables share: the coverage's offset (from
  // `base`) at `coverageAt`, the record count after it, then the records of `recordSize`
  // bytes. AEach(glyph, record position) for each covered glyph that has a record; raises
  // when the records run past the table, whether or not there is a coverage.
  template <typename TEach>
  void ForEachCoveredRecord(size_t base, size_t coverageAt, size_t recordSize, TEach&& AEach) {
    const size_t coveragePos = Offset16(base, coverageAt);
    const uint16_t count = U16(coverageAt + 2);
    const size_t records = coverageAt + 4;
    Require(records, size_t{count} * recordSize);
    if (!coveragePos) return;
    auto glyphs = ReadCoverage(coveragePos);
    if (!glyphs) return;
    const size_t n = std::min(glyphs->size(), size_t{count});
    for (size_t i = 0; i < n; ++i) AEach((*glyphs)[i], records + i * recordSize);
  }

 private:
  std::span<const uint8_t> FData;
  const TMathTable* FOwner;
  size_t* FBudget;
  // Subtables that several records share are read once and shared.
  std::unordered_map<size_t, std::shared_ptr<const TCorrectionTable>> FDevices;
  std::unordered_map<size_t, std::shared_ptr<const TGlyphList>> FCoverages;
};

}  // namespace formulant
