/*
 * Checks the conversions between TColor values and the colour texts of LaTeX and MathML, in both
 * directions, and the name tables they draw on. Table sizes and end rows are pinned first, since
 * the expected names depend on them. Writing tests run a colour through ColorToLatex,
 * ColorToMathML or ColorToHex; reading tests feed text to LatexToColor or MathMLToColor and look
 * at both the returned flag and the output colour. The classic LaTeX dialect has a second output,
 * a preamble list of colour definitions that the caller owns and passes along from call to call.
 */
#include "foundations/tables/math_color_names.h"

#include <gtest/gtest.h>

#include <string>

#include "foundations/tables/math_color_names_table.h"
#include "foundations/text/unicode.h"

namespace formulant {
namespace {

using enum TLatexCompartibleMode;

// Colours below are written RRGGBB, as in every colour text.
constexpr TColor Rgb(uint32_t rrggbb) {
  // TColor keeps red in its lowest byte, the reverse of the RRGGBB notation, so the parts are
  // split here. 0xFAA21A gives red 0xFA, green 0xA2 (the cast drops the rest of 0xFAA2) and blue
  // 0x1A, which makes the TColor 0x1AA2FA.
  return RGBColor(static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>(rrggbb >> 8), static_cast<uint8_t>(rrggbb));
}

TEST(MathColorNames, TablesHoldEveryRow) {
  auto base = LatexBaseColorNames();
  auto dvips = LatexDvipsColorNames();
  // The sizes are asserted, not just expected: front() and back() below have no defined result on
  // an empty table.
  ASSERT_EQ(base.size(), 24u);
  ASSERT_EQ(dvips.size(), 68u);
  ASSERT_EQ(MathMLColorNames().size(), 16u);
  EXPECT_EQ(std::u16string(base.front().Name), u"aqua");
  EXPECT_TRUE(base.front().NotClassic);
  EXPECT_EQ(std::u16string(base.back().Name), u"yellow");
  EXPECT_EQ(std::u16string(dvips.front().Name), u"Apricot");
  EXPECT_EQ(dvips.front().RGB, 0xFBB982u);
  EXPECT_EQ(std::u16string(dvips.back().Name), u"YellowOrange");
  EXPECT_EQ(dvips.back().RGB, 0xFAA21Au);
  // Rows without the NotClassic mark are the ones the classic dialect may use by name. With 24
  // rows and 8 of them classic, 16 must carry the mark.
  int classic = 0;
  for (const auto& row : base) classic += row.NotClassic ? 0 : 1;
  EXPECT_EQ(classic, 8);  // black blue cyan green magenta red white yellow
}

TEST(MathColorNames, ColorToLatex) {
  struct Case {
    TColor Color;
    bool AllowTransparent;
    TLatexCompartibleMode Mode;
    std::u16string Expected;
  };
  // The same colour is tried in several modes because the usable names differ. 0x00FFFF is "aqua"
  // in the native and MathJax dialects, but that row is marked NotClassic, so the classic one
  // falls to "cyan". 0x00FF00 has no classic name at all and gets the generated "Color00FF00",
  // where the other dialects would write a name or a "#" form.
  const Case cases[] = {
      {clDefault, false, lcmNative, u"default"},
      {clNone, true, lcmNative, u"transparent"},
      {clNone, false, lcmNative, u"white"},
      {Rgb(0x00FFFF), false, lcmNative, u"aqua"},
      {Rgb(0x00FFFF), false, lcmMathJax, u"aqua"},
      {Rgb(0x00FFFF), false, lcmClassic, u"cyan"},
      {Rgb(0xFF00FF), false, lcmNative, u"fuchsia"},
      {Rgb(0xFF00FF), false, lcmClassic, u"magenta"},
      {Rgb(0x008000), false, lcmNative, u"green"},
      {Rgb(0x008000), false, lcmClassic, u"green"},
      {Rgb(0x008000), false, lcmMathJax, u"green"},
      {Rgb(0x00FF00), false, lcmNative, u"lime"},
      {Rgb(0x00FF00), false, lcmClassic, u"Color00FF00"},
      {Rgb(0x123456), false, lcmClassic, u"Color123456"},
      {Rgb(0x123456), false, lcmMathJax, u"#123456"},
      {Rgb(0x123456), false, lcmNative, u"#123456"},
      {Rgb(0xABCDEF), false, lcmNative, u"#ABCDEF"},
      {Rgb(0xFFFFFF), false, lcmNative, u"white"},  // never the dvipsnames "White"
      {Rgb(0xED1B23), false, lcmClassic, u"Red"},
      {Rgb(0xFAA21A), false, lcmMathJax, u"YellowOrange"},
      {Rgb(0x808080), false, lcmNative, u"gray"},
      {Rgb(0x808080), false, lcmClassic, u"Color808080"},
      {clWindowText, false, lcmNative, u"black"},    // system colours resolve first
      {clHighlight, false, lcmMathJax, u"#0078D7"},
  };
  for (const auto& c : cases) {
    // A fresh list for each case makes the count below speak of this one call.
    TMathStringList preamble;
    EXPECT_EQ(ColorToLatex(c.Color, c.AllowTransparent, c.Mode, &preamble), c.Expected)
        << std::hex << c.Color << " mode " << static_cast<int>(c.Mode);
    // Among these cases only generated names start with "Color", and only they need a definition.
    // Named colours and "#" forms must leave the list empty.
    EXPECT_EQ(preamble.Count(), c.Expected.starts_with(u"Color") ? 1u : 0u);
  }
  // Outside the native dialect the two special values are plain colour values.
  EXPECT_EQ(ColorToLatex(clDefault, false, lcmClassic, nullptr), u"black");
  EXPECT_EQ(ColorToLatex(clDefault, false, lcmMathJax, nullptr), u"black");
}

// Uses one list across several calls, as a writer of a whole formula would, to check that a
// repeated colour does not repeat its definition.
TEST(MathColorNames, ClassicDefinitionAddedOnce) {
  TMathStringList preamble;
  EXPECT_EQ(ColorToLatex(Rgb(0x123456), false, lcmClassic, &preamble), u"Color123456");
  EXPECT_EQ(ColorToLatex(Rgb(0x123456), false, lcmClassic, &preamble), u"Color123456");
  ASSERT_EQ(preamble.Count(), 1u);
  EXPECT_EQ(preamble[0], u"\\definecolor{Color123456}{HTML}{123456}");
  // The returned name is ignored; the call is made for its effect on the list. "Color00FF00" sorts
  // before "Color123456", so the new entry lands at index 0 and moves the older one to 1.
  ColorToLatex(Rgb(0x00FF00), false, lcmClassic, &preamble);
  ASSERT_EQ(preamble.Count(), 2u);
  EXPECT_EQ(preamble[0], u"\\definecolor{Color00FF00}{HTML}{00FF00}");  // kept sorted
  // Without a list the name is still given.
  EXPECT_EQ(ColorToLatex(Rgb(0x654321), false, lcmClassic, nullptr), u"Color654321");
}

// Every dvipsnames row whose colour no earlier row has taken is written back by name.
TEST(MathColorNames, DvipsNamesRoundTrip) {
  for (const auto& row : LatexDvipsColorNames()) {
    std::u16string name = row.Name;
    TColor c = 0;
    // The row's exact spelling is looked up, as case matters for these names: "Red" is 0xED1B23
    // while "red" is 0xFF0000.
    ASSERT_TRUE(LatexToColor(name, false, c)) << Utf16ToUtf8(name);
    EXPECT_EQ(c, Rgb(row.RGB));
    // 0xFFFFFF is written as the base name "white", so this row cannot come back under its own
    // spelling. The skip stands after the reading checks, which still cover it.
    if (name == u"White") continue;
    // These names are available in all three dialects and need no definition, so a null preamble
    // is enough even in classic mode.
    for (auto mode : {lcmNative, lcmClassic, lcmMathJax})
      EXPECT_EQ(ColorToLatex(c, false, mode, nullptr), name) << Utf16ToUtf8(name);
  }
}

TEST(MathColorNames, LatexToColor) {
  struct Case {
    std::u16string Text;
    bool AllowTransparent;
    bool Ok;
    TColor Expected;
  };
  // A dvips name must match in exact case and then wins over a base name; base names match in any
  // case. So "Gray" gives 0x949698 and "gray" 0x808080, "RED" falls through to the base red, and
  // "yelloworange" matches neither table and fails. "transparent" is accepted only when the caller
  // allows it.
  const Case cases[] = {
      {u"#FAA21A", false, true, Rgb(0xFAA21A)},
      {u"#faa21a", false, true, Rgb(0xFAA21A)},
      {u"#12345G", false, false, 0},
      {u"#1234", false, false, 0},
      {u"default", false, true, clDefault},
      {u"DeFault", false, true, clDefault},
      {u"transparent", true, true, clNone},
      {u"Transparent", true, true, clNone},
      {u"transparent", false, false, 0},
      {u"YellowOrange", false, true, Rgb(0xFAA21A)},
      {u"yelloworange", false, false, 0},
      {u"Red", false, true, Rgb(0xED1B23)},
      {u"red", false, true, Rgb(0xFF0000)},
      {u"RED", false, true, Rgb(0xFF0000)},
      {u"Gray", false, true, Rgb(0x949698)},
      {u"gray", false, true, Rgb(0x808080)},
      {u"Cyan", false, true, Rgb(0x00AEEF)},
      {u"cyan", false, true, Rgb(0x00FFFF)},
      {u"aqua", false, true, Rgb(0x00FFFF)},
      {u"LightGray", false, true, Rgb(0xD3D3D3)},
      {u"", false, false, 0},
      {u"nocolor", false, false, 0},
  };
  for (const auto& c : cases) {
    // The start value is a marker that no case expects. A failed conversion must return false and
    // also leave the caller's colour as it was, which the second check below sees.
    TColor color = 0x0BADBAD;
    EXPECT_EQ(LatexToColor(c.Text, c.AllowTransparent, color), c.Ok) << Utf16ToUtf8(c.Text);
    EXPECT_EQ(color, c.Ok ? c.Expected : 0x0BADBAD) << Utf16ToUtf8(c.Text);
  }
}

TEST(MathColorNames, ColorToMathMLAndHex) {
  struct Case {
    TColor Color;
    bool AllowTransparent;
    std::u16string MathML;
    std::u16string Hex;
  };
  // ColorToHex takes no transparency flag, so clNone is "FFFFFF" in both of its rows while the
  // MathML text changes with the flag. clDefault has no colour of its own and comes out black, and
  // system colours are resolved before a name is sought. Hex digits are written in upper case.
  const Case cases[] = {
      {clNone, true, u"transparent", u"FFFFFF"},
      {clNone, false, u"white", u"FFFFFF"},
      {Rgb(0x008080), false, u"teal", u"008080"},
      {Rgb(0x00FFFF), false, u"aqua", u"00FFFF"},
      {Rgb(0xFF00FF), false, u"fuchsia", u"FF00FF"},
      {Rgb(0xC0C0C0), false, u"silver", u"C0C0C0"},
      {Rgb(0xA52A2A), false, u"#A52A2A", u"A52A2A"},
      {Rgb(0x123456), false, u"#123456", u"123456"},
      {Rgb(0xabcdef), true, u"#ABCDEF", u"ABCDEF"},
      {clDefault, false, u"black", u"000000"},
      {clWindow, false, u"white", u"FFFFFF"},
      {clHighlight, false, u"#0078D7", u"0078D7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToMathML(c.Color, c.AllowTransparent), c.MathML) << std::hex << c.Color;
    EXPECT_EQ(ColorToHex(c.Color), c.Hex) << std::hex << c.Color;
  }
}

TEST(MathColorNames, MathMLToColor) {
  struct Case {
    std::u16string Text;
    bool AllowTransparent;
    bool Ok;
    TColor Expected;
  };
  // In the three-digit form each digit is doubled: "#F0A" becomes FF, 00, AA. Only three or six
  // digits will do, so "#12345" and a bare "#" fail. Names match in any case, but only those of
  // the 16-row table, which leaves "darkgray" out.
  const Case cases[] = {
      {u"#F0A", false, true, Rgb(0xFF00AA)},
      {u"#f0a", false, true, Rgb(0xFF00AA)},
      {u"#123456", false, true, Rgb(0x123456)},
      {u"Teal", false, true, Rgb(0x008080)},
      {u"FUCHSIA", false, true, Rgb(0xFF00FF)},
      {u"darkgray", false, false, 0},
      {u"transparent", true, true, clNone},
      {u"transparent", false, false, 0},
      {u"#12345", false, false, 0},
      {u"#GGG", false, false, 0},
      {u"#", false, false, 0},
      {u"", false, false, 0},
  };
  for (const auto& c : cases) {
    // As in the LaTeX reading test, a refused text must not touch the output.
    TColor color = 0x0BADBAD;
    EXPECT_EQ(MathMLToColor(c.Text, c.AllowTransparent, color), c.Ok) << Utf16ToUtf8(c.Text);
    EXPECT_EQ(color, c.Ok ? c.Expected : 0x0BADBAD) << Utf16ToUtf8(c.Text);
  }
}

}  // namespace
}  // namespace formulant
