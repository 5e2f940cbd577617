// cmap: code points beyond the Basic Multilingual Plane from the 32-bit subtables, whatever
// platform and encoding they are listed under. The platform reports the Basic Multilingual
// Plane itself.
#include <algorithm>
#include <set>

#include "foundations/fonts/math_table_readers.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

constexpr uint32_t kLastBmp = 0xFFFF;

// A range that reaches beyond the Basic Multilingual Plane is added whole, also when it
// starts inside it.
void AddRange(TCPRangeList& codePoints, uint64_t first, uint64_t last) {
  if (last <= kLastBmp || first > kMaxCodePoint || last < first) return;
  codePoints.Add(static_cast<uint32_t>(first), static_cast<uint32_t>(std::min<uint64_t>(last, kMaxCodePoint)));
}

}  // namespace

void ReadCmapRanges(TOpenTypeReader& reader, TCPRangeList& codePoints) {
  const uint16_t count = reader.U16(2);
  reader.Require(4, size_t{count} * 8);
  std::set<size_t> examined;
  for (size_t i = 0; i < count; ++i) {
    const size_t subtable = reader.Inside(0, reader.U32(4 + i * 8 + 4));
    if (!examined.insert(subtable).second) continue;
    const uint16_t format = reader.U16(subtable);
    if (format == 10) {
      const uint32_t start = reader.U32(subtable + 12);
      const uint32_t chars = reader.U32(subtable + 16);
      if (chars > 0) AddRange(codePoints, start, uint64_t{start} + chars - 1);
    } else if (format == 12 || format == 13) {
      const uint32_t groups = reader.U32(subtable + 12);
      if (groups > reader.Size() / 12) throw EFontTableDamaged();
      reader.Require(subtable + 16, size_t{groups} * 12);
      for (size_t g = 0; g < groups; ++g) {
        const size_t group = subtable + 16 + g * 12;
        AddRange(codePoints, reader.U32(group), reader.U32(group + 4));
      }
    }
  }
}

}  // namespace formulant
