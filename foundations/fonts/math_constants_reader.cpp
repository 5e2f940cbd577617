// The MATH table header and its MathConstants.
#include "foundations/fonts/math_table_readers.h"

namespace formulant {

void ReadMathTable(TOpenTypeReader& reader, TMathConstants& constants, TMathGlyphsInfo& glyphInfo,
                   TMathVariants& variants) {
  // version (ignored), then the offsets of MathConstants, MathGlyphInfo and MathVariants.
  reader.Require(0, 10);
  ReadMathConstants(reader, reader.Offset16(0, 4), constants);
  if (size_t glyphInfoPos = reader.Offset16(0, 6)) ReadMathGlyphInfo(reader, glyphInfoPos, glyphInfo);
  if (size_t variantsPos = reader.Offset16(0, 8)) ReadMathVariants(reader, variantsPos, variants);
}

void ReadMathConstants(TOpenTypeReader& reader, size_t pos, TMathConstants& constants) {
  // Two percents, two heights, 51 value records, one percent.
  reader.Require(pos, 8 + TMathConstants::kValueCount * 4 + 2);
  constants.FScriptPercentScaleDown = reader.I16(pos);
  constants.FScriptScriptPercentScaleDown = reader.I16(pos + 2);
  constants.FDelimitedSubFormulaMinHeight = reader.U16(pos + 4);
  constants.FDisplayOperatorMinHeight = reader.U16(pos + 6);
  for (int i = 0; i < TMathConstants::kValueCount; ++i) {
    constants.*TMathConstants::kValueOrder[i] = reader.ReadValue(pos + 8 + static_cast<size_t>(i) * 4, pos);
  }
  constants.FRadicalDegreeBottomRaisePercent = reader.I16(pos + 8 + TMathConstants::kValueCount * 4);
}

}  // namespace formulant
