// MathKernInfo: the corner kern tables of each covered glyph.
#include <unordered_map>

#include "foundations/fonts/math_table_readers.h"

namespace formulant {

namespace {

// Reads one corner's kern table: a count, that many heights, then one more kern value than
// heights, since n heights bound n + 1 ranges. Offsets inside the value records count from the
// start of this table, so pos is passed along with each record.
std::shared_ptr<const TMathKern> ReadMathKern(TOpenTypeReader& reader, size_t pos) {
  auto kern = std::make_shared<TMathKern>(reader.Owner());
  uint16_t heights = reader.U16(pos);
  if (heights == 0) return kern;
  // Checks both arrays in one step before the loops; 2 heights need (2 * 2 + 1) * 4 = 20 bytes
  // after the count.
  reader.Require(pos + 2, (size_t{heights} * 2 + 1) * 4);
  for (size_t i = 0; i < heights; ++i) kern->CorrectionHeights().push_back(reader.ReadValue(pos + 2 + i * 4, pos));
  const size_t valuesPos = pos + 2 + size_t{heights} * 4;
  for (size_t i = 0; i <= heights; ++i) kern->KernValues().push_back(reader.ReadValue(valuesPos + i * 4, pos));
  return kern;
}

}  // namespace

void ReadMathKernInfo(TOpenTypeReader& reader, size_t pos, TMathKernInfo& kernInfo) {
  // Kern tables that several records point at are read once and shared.
  std::unordered_map<size_t, std::shared_ptr<const TMathKern>> read;
  auto kernAt = [&](size_t p) {
    auto it = read.find(p);
    if (it != read.end()) return it->second;
    return read.emplace(p, ReadMathKern(reader, p)).first->second;
  };
  // The order of the four offsets in a glyph's 8-byte record; a zero offset leaves that corner
  // unset.
  static constexpr TMathKernArea kOrder[] = {TMathKernArea::mkaTopRight, TMathKernArea::mkaTopLeft,
                                             TMathKernArea::mkaBottomRight, TMathKernArea::mkaBottomLeft};
  reader.ForEachCoveredRecord(pos, pos, 8, [&](uint16_t AGlyph, size_t ARecord) {
    auto info = std::make_unique<TGlyphKernInfo>(reader.Owner());
    for (size_t c = 0; c < 4; ++c) {
      if (size_t p = reader.Offset16(pos, ARecord + c * 2)) info->SetKern(kOrder[c], kernAt(p));
    }
    kernInfo.KernInfo().emplace(AGlyph, std::move(info));
  });
}

}  // namespace formulant
