// The readers of the font tables behind TMathTable, one per table or subtable. Each reads
// through a TOpenTypeReader over its table's bytes and raises EFontTableDamaged on bytes
// that reach outside the table.
#pragma once

#include <cstddef>

#include "foundations/fonts/math_table.h"
#include "foundations/fonts/opentype_reader.h"

namespace formulant {

// MATH: the header and everything below it.
void ReadMathTable(TOpenTypeReader& reader, TMathConstants& constants, TMathGlyphsInfo& glyphInfo,
                   TMathVariants& variants);
// The MathConstants table at `pos`.
void ReadMathConstants(TOpenTypeReader& reader, size_t pos, TMathConstants& constants);
// The MathGlyphInfo table at `pos`: italic corrections, top accents, extended shapes, kerning.
void ReadMathGlyphInfo(TOpenTypeReader& reader, size_t pos, TMathGlyphsInfo& glyphInfo);
// The MathKernInfo table at `pos`.
void ReadMathKernInfo(TOpenTypeReader& reader, size_t pos, TMathKernInfo& kernInfo);
// The MathVariants table at `pos`.
void ReadMathVariants(TOpenTypeReader& reader, size_t pos, TMathVariants& variants);

// GSUB: the flac and dtls single substitutions and the ssty alternates of levels 1 and 2.
void ReadGsubFeatures(TOpenTypeReader& reader, TSubstituionTable& flac, TSubstituionTable& dtls,
                      TSubstituionTable& ssty1, TSubstituionTable& ssty2);

// OS/2: ascent, descent, line gap and line height.
TOS2FontMetrics ReadOS2Metrics(TOpenTypeReader& reader);

}  // namespace formulant
