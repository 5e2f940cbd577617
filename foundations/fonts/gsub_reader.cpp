// GSUB: the three features math layout applies by itself. The script and language lists are
// not consulted: the first feature record with the tag gives the lookups. Read here rather
// than asked of HarfBuzz: its per-glyph query answers alternate sets but no single
// substitutions (tests/foundations/gsub_harfbuzz_test.cpp compares the two).
#include <set>
#include <utility>

#include "foundations/fonts/math_table_readers.h"

namespace formulant {

namespace {

constexpr uint32_t Tag(char a, char b, char c, char d) {
  return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(b) << 16) | (static_cast<uint32_t>(c) << 8) |
         static_cast<uint32_t>(d);
}

constexpr uint16_t kSingleSubst = 1;
constexpr uint16_t kAlternateSubst = 3;
constexpr uint16_t kExtension = 7;

// SingleSubst formats 1 (a delta, wrapping at 16 bits) and 2 (a substitute per glyph).
void ReadSingleSubst(TOpenTypeReader& reader, size_t pos, TSubstituionTable& table) {
  uint16_t format = reader.U16(pos);
  if (format == 1) {
    size_t coveragePos = reader.Offset16(pos, pos + 2);
    uint16_t delta = reader.U16(pos + 4);
    auto glyphs = coveragePos ? reader.ReadCoverage(coveragePos) : nullptr;
    if (!glyphs) return;
    for (uint16_t g : *glyphs) table.Add(g, static_cast<uint16_t>(g + delta));
  } else if (format == 2) {
    reader.ForEachCoveredRecord(pos, pos + 2, 2, [&](uint16_t AGlyph, size_t ARecord) { table.Add(AGlyph, reader.U16(ARecord)); });
  }
}

// AlternateSubst format 1: the first alternate of a set is level 1, the second level 2; a set
// of fewer than two alternates gives neither.
void ReadAlternateSubst(TOpenTypeReader& reader, size_t pos, TSubstituionTable& level1, TSubstituionTable& level2) {
  if (reader.U16(pos) != 1) return;
  reader.ForEachCoveredRecord(pos, pos + 2, 2, [&](uint16_t AGlyph, size_t ARecord) {
    size_t setPos = reader.Offset16(pos, ARecord);
    if (!setPos) return;
    uint16_t alternates = reader.U16(setPos);
    reader.Require(setPos + 2, size_t{alternates} * 2);
    if (alternates > 1) {
      level1.Add(AGlyph, reader.U16(setPos + 2));
      level2.Add(AGlyph, reader.U16(setPos + 4));
    }
  });
}

}  // namespace

void ReadGsubFeatures(TOpenTypeReader& reader, TSubstituionTable& flac, TSubstituionTable& dtls,
                      TSubstituionTable& ssty1, TSubstituionTable& ssty2) {
  reader.Require(0, 10);
  size_t featureList = reader.Offset16(0, 6);
  size_t lookupList = reader.Offset16(0, 8);
  if (!featureList || !lookupList) return;
  const uint16_t featureCount = reader.U16(featureList);
  reader.Require(featureList + 2, size_t{featureCount} * 6);
  const uint16_t lookupCount = reader.U16(lookupList);
  reader.Require(lookupList + 2, size_t{lookupCount} * 2);

  auto readFeature = [&](uint32_t tag, uint16_t wantedType, auto&& readSubtable) {
    size_t feature = 0;
    for (size_t i = 0; i < featureCount; ++i) {
      const size_t record = featureList + 2 + i * 6;
      if (reader.U32(record) == tag) {
        feature = reader.Inside(featureList, reader.U16(record + 4));
        break;
      }
    }
    if (!feature) return;
    const uint16_t indexCount = reader.U16(feature + 2);
    reader.Require(feature + 4, size_t{indexCount} * 2);
    // A subtable that several lookups share gives the same mappings again: read it once.
    std::set<size_t> readSubtables;
    std::set<uint16_t> readLookups;
    for (size_t k = 0; k < indexCount; ++k) {
      const uint16_t index = reader.U16(feature + 4 + k * 2);
      if (index >= lookupCount || !readLookups.insert(index).second) continue;
      const size_t lookup = reader.Offset16(lookupList, lookupList + 2 + size_t{index} * 2);
      if (!lookup) continue;
      const uint16_t type = reader.U16(lookup);
      const uint16_t subtableCount = reader.U16(lookup + 4);
      reader.Require(lookup + 6, size_t{subtableCount} * 2);
      for (size_t s = 0; s < subtableCount; ++s) {
        size_t subtable = reader.Offset16(lookup, lookup + 6 + s * 2);
        if (!subtable) continue;
        uint16_t subtableType = type;
        if (type == kExtension) {
          if (reader.U16(subtable) != 1) continue;
          subtableType = reader.U16(subtable + 2);
          subtable = reader.Inside(subtable, reader.U32(subtable + 4));
        }
        if (subtableType != wantedType || !readSubtables.insert(subtable).second) continue;
        readSubtable(subtable);
      }
    }
  };

  readFeature(Tag('f', 'l', 'a', 'c'), kSingleSubst, [&](size_t p) { ReadSingleSubst(reader, p, flac); });
  readFeature(Tag('s', 's', 't', 'y'), kAlternateSubst, [&](size_t p) { ReadAlternateSubst(reader, p, ssty1, ssty2); });
  readFeature(Tag('d', 't', 'l', 's'), kSingleSubst, [&](size_t p) { ReadSingleSubst(reader, p, dtls); });
}

}  // namespace formulant
