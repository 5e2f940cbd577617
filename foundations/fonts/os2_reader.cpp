// OS/2: the line metrics, from the typographic values when the font asks for them.
#include "foundations/fonts/math_table_readers.h"

namespace formulant {

TOS2FontMetrics ReadOS2Metrics(TOpenTypeReader& reader) {
  constexpr uint16_t kUseTypoMetrics = 1 << 7;
  TOS2FontMetrics m;
  // All fields are read before the choice, so a table shorter than 78 bytes raises in either case.
  const uint16_t fsSelection = reader.U16(62);
  const int16_t typoAscender = reader.I16(68);
  const int16_t typoDescender = reader.I16(70);
  const int16_t typoLineGap = reader.I16(72);
  const uint16_t winAscent = reader.U16(74);
  const uint16_t winDescent = reader.U16(76);
  if (fsSelection & kUseTypoMetrics) {
    m.Ascent = typoAscender;
    m.Descent = typoDescender;
    m.LineGap = typoLineGap;
    // A descender below the baseline is negative here, hence the subtraction: 800, -200 and a gap
    // of 90 give 1090.
    m.LineHeight = m.Ascent + m.LineGap - m.Descent;
  } else {
    m.Ascent = winAscent;
    m.Descent = winDescent;
    m.LineGap = typoLineGap;
    // The line gap is reported but not counted in this height.
    m.LineHeight = winAscent + winDescent;
  }
  return m;
}

}  // namespace formulant
