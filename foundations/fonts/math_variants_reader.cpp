// MathVariants: the variants and assemblies of stretchy glyphs.
#include <unordered_map>

#include "foundations/fonts/math_table_readers.h"

namespace formulant {

namespace {

std::shared_ptr<const TGlyphConstruction> ReadConstruction(TOpenTypeReader& reader, size_t pos) {
  auto construction = std::make_shared<TGlyphConstruction>(reader.Owner());
  // The assembly offset counts from the start of this construction; 0 means the glyph has no
  // assembly.
  size_t assemblyPos = reader.Offset16(pos, pos);
  uint16_t variantCount = reader.U16(pos + 2);
  // Each record is a glyph followed by its advance, 4 bytes in all. Checking them as one block
  // raises on a truncated table before any variant is stored.
  reader.Require(pos + 4, size_t{variantCount} * 4);
  for (size_t i = 0; i < variantCount; ++i) {
    const size_t record = pos + 4 + i * 4;
    // A later variant of the same advance replaces the one before.
    construction->Variants()[reader.U16(record + 2)] = reader.U16(record);
  }
  if (assemblyPos) {
    // The assembly starts with a 4-byte value record, whose device offset counts from the assembly
    // itself, then the part count; the 10-byte parts follow at 6.
    construction->SetItalicsCorrection(reader.ReadValue(assemblyPos, assemblyPos));
    uint16_t partCount = reader.U16(assemblyPos + 4);
    reader.Require(assemblyPos + 6, size_t{partCount} * 10);
    auto& parts = construction->AssemblyParts();
    parts.reserve(partCount);
    for (size_t i = 0; i < partCount; ++i) {
      const size_t p = assemblyPos + 6 + i * 10;
      TGlyphAssemblyPart part;
      part.Glyph = reader.U16(p);
      part.StartConnectorLength = reader.U16(p + 2);
      part.EndConnectorLength = reader.U16(p + 4);
      part.FullAdvance = reader.U16(p + 6);
      // Only the lowest flag bit is looked at; the others are ignored.
      part.CanSkipOrRepeat = (reader.U16(p + 8) & 1) != 0;
      parts.push_back(part);
    }
  }
  return construction;
}

}  // namespace

// Fills the variants as it reads, so an exception can leave them partly filled.
void ReadMathVariants(TOpenTypeReader& reader, size_t pos, TMathVariants& variants) {
  reader.Require(pos, 10);
  variants.SetMinConnectorOverlap(reader.U16(pos));
  size_t vertCoveragePos = reader.Offset16(pos, pos + 2);
  size_t horzCoveragePos = reader.Offset16(pos, pos + 4);
  uint16_t vertCount = reader.U16(pos + 6);
  uint16_t horzCount = reader.U16(pos + 8);
  reader.Require(pos + 10, (size_t{vertCount} + horzCount) * 2);

  // Keyed by position in the table, so glyphs whose offsets agree share one construction, even
  // across the two directions.
  std::unordered_map<size_t, std::shared_ptr<const TGlyphConstruction>> read;
  auto constructionAt = [&](size_t index) {
    // One offset array serves both directions, vertical entries first: with 3 vertical entries,
    // the first horizontal one has index 3 and lies at pos + 16.
    size_t p = reader.Offset16(pos, pos + 10 + index * 2);
    if (!p) return std::shared_ptr<const TGlyphConstruction>();  // no construction given
    auto it = read.find(p);
    if (it != read.end()) return it->second;
    return read.emplace(p, ReadConstruction(reader, p)).first->second;
  };
  // A vertical coverage the reader does not know ends the table: neither direction is read.
  auto vert = vertCoveragePos ? reader.ReadCoverage(vertCoveragePos) : nullptr;
  if (!vert) return;
  // The coverage and the count may disagree in length; the shorter one bounds the loop, so no
  // glyph takes an entry of the other direction.
  for (size_t i = 0; i < std::min(vert->size(), size_t{vertCount}); ++i) {
    if (auto c = constructionAt(i)) variants.VertGlyphConstruction().emplace((*vert)[i], std::move(c));
  }
  auto horz = horzCoveragePos ? reader.ReadCoverage(horzCoveragePos) : nullptr;
  if (!horz) return;
  for (size_t i = 0; i < std::min(horz->size(), size_t{horzCount}); ++i) {
    if (auto c = constructionAt(size_t{vertCount} + i)) variants.HorzGlyphConstruction().emplace((*horz)[i], std::move(c));
  }
}

}  // namespace formulant
