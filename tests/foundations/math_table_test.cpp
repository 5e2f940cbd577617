/*
 * Checks the reader of a font's MATH, GSUB, OS/2 and character map data in three ways. First,
 * installed fonts are loaded and compared entry by entry with text dumps, which LoadDump parses
 * into plain structs that the parameterized fixture holds. Second, small tables are assembled byte
 * by byte with the helpers from font_bytes.h, wrapped by DataWithMath and passed to FillFromData,
 * so that single rules can be checked with known numbers. Third, cut, corrupted and hugely
 * expanding tables must be refused or read without leaving their bounds. The font-based tests need
 * those fonts to be installed.
 */
#include "foundations/fonts/math_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "foundations/text/unicode.h"
#include "platform/font_face.h"
#include "platform/font_library.h"
#include "tests/foundations/font_bytes.h"

namespace formulant {
namespace {

using namespace testing_font;

// ---------------------------------------------------------------------------------------
// The packaged fonts read the same as fontTools reads them (tests/data/*.mathdump).

struct DumpValue {
  // The uncorrected value in font design units; Device holds the pixel corrections keyed by pixels
  // per em.
  int Value = 0;
  std::map<int, int> Device;
};

struct DumpConstruction {
  std::vector<std::pair<int, int>> Variants;  // (advance, glyph) in record order
  // Kept apart from Parts because an assembly may be present and yet list no parts, in which case
  // the reader must report that it cannot assemble.
  bool HasAssembly = false;
  DumpValue Italic;
  // Each array holds glyph, start connector length, end connector length, full advance and flags,
  // in that order. ExpectConstructions relies on these positions.
  std::vector<std::array<int, 5>> Parts;
};

// One corner of one glyph. Heights split the vertical axis into bands and Kerns has a value for
// each band, so a well-formed table has one kern more than heights.
struct DumpKern {
  int Glyph;
  std::string Corner;
  std::vector<int> Heights, Kerns;
};

struct MathDump {
  std::string File;
  uint32_t Checksum = 0;
  int Em = 0;
  // Holds fsSelection, typographic ascender, descender and line gap, then win ascent and descent.
  // ConstantsAndLineMetrics unpacks the array by position, so the dump must keep this order.
  int OS2[6] = {};
  std::map<std::string, int> Numbers;
  // A vector and not a map, because the position of a constant is itself checked against ValueAt.
  std::vector<std::pair<std::string, DumpValue>> Constants;
  std::vector<std::pair<int, DumpValue>> Italics, Accents;
  std::vector<int> Extended;
  std::vector<DumpKern> Kerns;
  int MinOverlap = 0;
  std::map<int, DumpConstruction> Vert, Horz;
  std::map<int, std::vector<int>> Ssty, Dtls, Flac;
  // First and last code point of each range, both included.
  std::vector<std::pair<uint32_t, uint32_t>> Cmap32;
};

// Reads the rest of a line as a value followed by size:delta pairs. From "250 10:1 11:-1" it makes
// Value 250 and Device {10: 1, 11: -1}. A token without a colon ends the pairs.
DumpValue ParseValue(std::istringstream& in) {
  DumpValue v;
  in >> v.Value;
  std::string token;
  while (in >> token) {
    auto colon = token.find(':');
    if (colon == std::string::npos) break;
    v.Device[std::stoi(token.substr(0, colon))] = std::stoi(token.substr(colon + 1));
  }
  return v;
}

// The test data folder the test run names, else tests/data beside this file's folder.
std::string DataPath(const std::string& name) {
  if (const char* data = std::getenv("FORMULANT_TEST_DATA")) return (std::filesystem::path(data) / name).string();
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / name).string();
}

// Reads the dump line by line; the first word picks the branch that parses the rest, and a line
// with an unknown first word is skipped. Lines may come in any order, except that the vectors keep
// the order of the file.
MathDump LoadDump(const std::string& name) {
  MathDump d;
  std::ifstream file(DataPath(name));
  // An ASSERT cannot be used in a function that returns a value. With an unreadable file the dump
  // stays empty, and the fixture then stops when it compares the file name.
  EXPECT_TRUE(file.good()) << DataPath(name);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "file") {
      std::string word;
      in >> d.File >> word >> d.Checksum;
    } else if (kind == "em") {
      in >> d.Em;
    } else if (kind == "os2") {
      for (int& v : d.OS2) in >> v;
    } else if (kind == "number") {
      std::string n;
      int v;
      in >> n >> v;
      d.Numbers[n] = v;
    } else if (kind == "const") {
      std::string n;
      in >> n;
      d.Constants.emplace_back(n, ParseValue(in));
    } else if (kind == "italic" || kind == "accent") {
      int g;
      in >> g;
      (kind == "italic" ? d.Italics : d.Accents).emplace_back(g, ParseValue(in));
    } else if (kind == "extended") {
      int g;
      in >> g;
      d.Extended.push_back(g);
    } else if (kind == "kern") {
      DumpKern k;
      std::string word;
      in >> k.Glyph >> k.Corner >> word;
      // Numbers go to Heights until the word "kerns" redirects them. With "heights 100 300 kerns
      // 10 20 30" the first word is consumed above, two numbers become heights and three become
      // kerns.
      std::vector<int>* into = &k.Heights;
      while (in >> word) {
        if (word == "kerns") into = &k.Kerns;
        else into->push_back(std::stoi(word));
      }
      d.Kerns.push_back(k);
    } else if (kind == "minoverlap") {
      in >> d.MinOverlap;
    } else if (kind == "vertvariants" || kind == "horzvariants") {
      int g;
      in >> g;
      // The subscript creates the entry if it is missing, so the variants line and the assembly
      // line of one glyph fill the same record whichever comes first.
      auto& c = (kind[0] == 'v' ? d.Vert : d.Horz)[g];
      std::string rec;
      while (in >> rec) {
        auto colon = rec.find(':');
        c.Variants.emplace_back(std::stoi(rec.substr(0, colon)), std::stoi(rec.substr(colon + 1)));
      }
    } else if (kind == "vertassembly" || kind == "horzassembly") {
      int g;
      in >> g;
      auto& c = (kind[0] == 'v' ? d.Vert : d.Horz)[g];
      c.HasAssembly = true;
      c.Italic.Value = 0;
      std::string token;
      in >> c.Italic.Value;
      // Correction pairs for the italic value come before the word "parts". This loop consumes
      // that word too, so the next loop starts directly at the first part.
      while (in >> token && token != "parts") {
        auto colon = token.find(':');
        c.Italic.Device[std::stoi(token.substr(0, colon))] = std::stoi(token.substr(colon + 1));
      }
      while (in >> token) {
        std::array<int, 5> p{};
        // A part is one token with five comma-separated numbers, such as 50,0,100,600,0. The char
        // variable swallows each comma.
        std::istringstream fields(token);
        char comma;
        fields >> p[0] >> comma >> p[1] >> comma >> p[2] >> comma >> p[3] >> comma >> p[4];
        c.Parts.push_back(p);
      }
    } else if (kind == "ssty" || kind == "dtls" || kind == "flac") {
      int g, s;
      in >> g;
      // Alternates are kept in file order, since the position carries meaning: for ssty the first
      // is level 1 and the second level 2.
      auto& subs = (kind == "ssty" ? d.Ssty : kind == "dtls" ? d.Dtls : d.Flac)[g];
      while (in >> s) subs.push_back(s);
    } else if (kind == "cmap32") {
      uint32_t a, b;
      in >> a >> b;
      d.Cmap32.emplace_back(a, b);
    }
  }
  return d;
}

// Compares the design value and the whole set of corrections. A null correction table turns into
// an empty map, so it equals a dumped value without pairs, while an extra or a missing correction
// fails.
void ExpectValue(const TMathValue& actual, const DumpValue& expected, const std::string& what) {
  EXPECT_EQ(actual.Value(), expected.Value) << what;
  std::map<int, int> device;
  if (const TCorrectionTable* t = actual.CorrectionTable()) {
    for (auto [size, delta] : *t) device[size] = delta;
  }
  EXPECT_EQ(device, expected.Device) << what;
}

// The constants by the names fontTools gives them, through the table's accessors.
const std::map<std::string, const TMathValue& (TMathConstants::*)() const>& ConstantAccessors() {
  using C = TMathConstants;
  // Built once, on the first call. The keys must match the dump's spelling, which is not always
  // the accessor's: FractionDenomDisplayStyleGapMin leads to FractionDenomDisplayStyleGap.
  static const std::map<std::string, const TMathValue& (C::*)() const> accessors = {
      {"MathLeading", &C::MathLeading},
      {"AxisHeight", &C::AxisHeight},
      {"AccentBaseHeight", &C::AccentBaseHeight},
      {"FlattenedAccentBaseHeight", &C::FlattenedAccentBaseHeight},
      {"SubscriptShiftDown", &C::SubscriptShiftDown},
      {"SubscriptTopMax", &C::SubscriptTopMax},
      {"SubscriptBaselineDropMin", &C::SubscriptBaselineDropMin},
      {"SuperscriptShiftUp", &C::SuperscriptShiftUp},
      {"SuperscriptShiftUpCramped", &C::SuperscriptShiftUpCramped},
      {"SuperscriptBottomMin", &C::SuperscriptBottomMin},
      {"SuperscriptBaselineDropMax", &C::SuperscriptBaselineDropMax},
      {"SubSuperscriptGapMin", &C::SubSuperscriptGapMin},
      {"SuperscriptBottomMaxWithSubscript", &C::SuperscriptBottomMaxWithSubscript},
      {"SpaceAfterScript", &C::SpaceAfterScript},
      {"UpperLimitGapMin", &C::UpperLimitGapMin},
      {"UpperLimitBaselineRiseMin", &C::UpperLimitBaselineRiseMin},
      {"LowerLimitGapMin", &C::LowerLimitGapMin},
      {"LowerLimitBaselineDropMin", &C::LowerLimitBaselineDropMin},
      {"StackTopShiftUp", &C::StackTopShiftUp},
      {"StackTopDisplayStyleShiftUp", &C::StackTopDisplayStyleShiftUp},
      {"StackBottomShiftDown", &C::StackBottomShiftDown},
      {"StackBottomDisplayStyleShiftDown", &C::StackBottomDisplayStyleShiftDown},
      {"StackGapMin", &C::StackGapMin},
      {"StackDisplayStyleGapMin", &C::StackDisplayStyleGapMin},
      {"StretchStackTopShiftUp", &C::StretchStackTopShiftUp},
      {"StretchStackBottomShiftDown", &C::StretchStackBottomShiftDown},
      {"StretchStackGapAboveMin", &C::StretchStackGapAboveMin},
      {"StretchStackGapBelowMin", &C::StretchStackGapBelowMin},
      {"FractionNumeratorShiftUp", &C::FractionNumeratorShiftUp},
      {"FractionNumeratorDisplayStyleShiftUp", &C::FractionNumeratorDisplayStyleShiftUp},
      {"FractionDenominatorShiftDown", &C::FractionDenominatorShiftDown},
      {"FractionDenominatorDisplayStyleShiftDown", &C::FractionDenominatorDisplayStyleShiftDown},
      {"FractionNumeratorGapMin", &C::FractionNumeratorGapMin},
      {"FractionNumDisplayStyleGapMin", &C::FractionNumDisplayStyleGapMin},
      {"FractionRuleThickness", &C::FractionRuleThickness},
      {"FractionDenominatorGapMin", &C::FractionDenominatorGapMin},
      {"FractionDenomDisplayStyleGapMin", &C::FractionDenomDisplayStyleGap},
      {"SkewedFractionHorizontalGap", &C::SkewedFractionHorizontalGap},
      {"SkewedFractionVerticalGap", &C::SkewedFractionVerticalGap},
      {"OverbarVerticalGap", &C::OverbarVerticalGap},
      {"OverbarRuleThickness", &C::OverbarRuleThickness},
      {"OverbarExtraAscender", &C::OverbarExtraAscender},
      {"UnderbarVerticalGap", &C::UnderbarVerticalGap},
      {"UnderbarRuleThickness", &C::UnderbarRuleThickness},
      {"UnderbarExtraDescender", &C::UnderbarExtraDescender},
      {"RadicalVerticalGap", &C::RadicalVerticalGap},
      {"RadicalDisplayStyleVerticalGap", &C::RadicalDisplayStyleVerticalGap},
      {"RadicalRuleThickness", &C::RadicalRuleThickness},
      {"RadicalExtraAscender", &C::RadicalExtraAscender},
      {"RadicalKernBeforeDegree", &C::RadicalKernBeforeDegree},
      {"RadicalKernAfterDegree", &C::RadicalKernAfterDegree},
  };
  return accessors;
}

// The test parameter: the family to open and the dump that describes the very same font file.
struct PackagedFont {
  const char* Family;
  const char* Dump;
};

class PackagedFontTables : public ::testing::TestWithParam<PackagedFont> {
 protected:
  // Loads the dump and the font, and makes sure they belong together before anything is compared.
  // A failed ASSERT here keeps the test body from running, so the bodies may use face and table
  // without checking.
  void SetUp() override {
    dump = LoadDump(GetParam().Dump);
    face = platform::FontLibrary::Instance().OpenFamily(GetParam().Family);
    ASSERT_NE(face, nullptr) << GetParam().Family << " must be installed";
    std::string path = face->Path();
    ASSERT_EQ(path.substr(path.rfind('/') + 1), dump.File);
    auto head = face->LoadTable(platform::MakeTableTag('h', 'e', 'a', 'd'));
    ASSERT_GE(head.size(), 12u);
    // The four bytes at offset 8 of the head table hold the font's checksum adjustment, most
    // significant byte first. It tells apart two releases of a font that have the same file name.
    uint32_t checksum = (uint32_t(head[8]) << 24) | (uint32_t(head[9]) << 16) | (uint32_t(head[10]) << 8) | head[11];
    ASSERT_EQ(checksum, dump.Checksum) << "the installed font is not the file that was dumped";
    ASSERT_TRUE(table.FillFromFace(*face));
  }

  MathDump dump;
  std::shared_ptr<platform::FontFace> face;
  TMathTable table;
};

TEST_P(PackagedFontTables, ConstantsAndLineMetrics) {
  EXPECT_EQ(table.EmSize(), dump.Em);
  const TMathConstants& c = table.MathConsts();
  EXPECT_EQ(c.ScriptPercentScaleDown(), dump.Numbers["ScriptPercentScaleDown"]);
  EXPECT_EQ(c.ScriptScriptPercentScaleDown(), dump.Numbers["ScriptScriptPercentScaleDown"]);
  EXPECT_EQ(c.DelimitedSubFormulaMinHeight(), dump.Numbers["DelimitedSubFormulaMinHeight"]);
  EXPECT_EQ(c.DisplayOperatorMinHeight(), dump.Numbers["DisplayOperatorMinHeight"]);
  EXPECT_EQ(c.RadicalDegreeBottomRaisePercent(), dump.Numbers["RadicalDegreeBottomRaisePercent"]);
  ASSERT_EQ(dump.Constants.size(), 51u);
  for (size_t i = 0; i < dump.Constants.size(); ++i) {
    const auto& [name, expected] = dump.Constants[i];
    auto accessor = ConstantAccessors().find(name);
    ASSERT_NE(accessor, ConstantAccessors().end()) << name;
    // The same constant is read twice, through its named accessor and by its position in the dump.
    // An accessor bound to a neighbouring constant fails the first check, a shifted order the
    // second.
    ExpectValue((c.*(accessor->second))(), expected, name);
    ExpectValue(c.ValueAt(static_cast<int>(i)), expected, name + " by position");
  }
  // OS/2 line metrics: typographic when the font sets USE_TYPO_METRICS, else the win values.
  const auto& [fsSelection, typoAsc, typoDesc, typoGap, winAsc, winDesc] = dump.OS2;
  const TOS2FontMetrics& m = table.FontMetrics();
  if (fsSelection & 0x80) {
    EXPECT_EQ(m.Ascent, typoAsc);
    EXPECT_EQ(m.Descent, typoDesc);
    // The typographic descender is normally negative, so it is subtracted: 800 + 100 - (-200)
    // gives 1100. The win descent counts downwards as a positive number and is added in the other
    // branch.
    EXPECT_EQ(m.LineHeight, typoAsc + typoGap - typoDesc);
  } else {
    EXPECT_EQ(m.Ascent, winAsc);
    EXPECT_EQ(m.Descent, winDesc);
    EXPECT_EQ(m.LineHeight, winAsc + winDesc);
  }
  // The line gap comes from the typographic values in both cases, even when the win values supply
  // the rest.
  EXPECT_EQ(m.LineGap, typoGap);
}

TEST_P(PackagedFontTables, GlyphInfo) {
  const TMathGlyphsInfo& info = table.GlyphInfo();
  // Equal sizes together with a successful find for each dumped glyph prove that both sides hold
  // the same glyphs. Without the size check, surplus entries in the table would go unnoticed.
  ASSERT_EQ(info.ItalicCorrection().ItalicCorrections().size(), dump.Italics.size());
  for (const auto& [glyph, expected] : dump.Italics) {
    auto it = info.ItalicCorrection().ItalicCorrections().find(static_cast<uint16_t>(glyph));
    ASSERT_NE(it, info.ItalicCorrection().ItalicCorrections().end()) << glyph;
    ExpectValue(it->second, expected, "italic of " + std::to_string(glyph));
  }
  ASSERT_EQ(info.TopAccent().TopAccentAttachment().size(), dump.Accents.size());
  for (const auto& [glyph, expected] : dump.Accents) {
    auto it = info.TopAccent().TopAccentAttachment().find(static_cast<uint16_t>(glyph));
    ASSERT_NE(it, info.TopAccent().TopAccentAttachment().end()) << glyph;
    ExpectValue(it->second, expected, "accent of " + std::to_string(glyph));
  }
  ASSERT_EQ(info.ExtendedShape().size(), dump.Extended.size());
  for (size_t i = 0; i < dump.Extended.size(); ++i) {
    EXPECT_EQ(info.ExtendedShape()[i], dump.Extended[i]);
    EXPECT_TRUE(info.IsExtendedShape(static_cast<uint16_t>(dump.Extended[i])));
  }
  // Kerning: every corner table fontTools reads, value by value.
  std::map<std::pair<int, std::string>, const DumpKern*> kerns;
  // The index stores pointers into dump.Kerns, so that vector must not change while the map is in
  // use.
  for (const DumpKern& k : dump.Kerns) kerns[{k.Glyph, k.Corner}] = &k;
  size_t corners = 0;
  for (const auto& [glyph, kernInfo] : info.KernInfo().KernInfo()) {
    const std::pair<const char*, const TMathKern*> tables[] = {{"TopRightMathKern", kernInfo->TopRightMathKern()},
                                                               {"TopLeftMathKern", kernInfo->TopLeftMathKern()},
                                                               {"BottomRightMathKern", kernInfo->BottomRightMathKern()},
                                                               {"BottomLeftMathKern", kernInfo->BottomLeftMathKern()}};
    for (auto [corner, kern] : tables) {
      // Absent corners and corners without heights are passed over and stay out of the count.
      if (!kern || kern->CorrectionHeights().empty()) continue;
      ++corners;
      auto it = kerns.find({glyph, corner});
      ASSERT_NE(it, kerns.end()) << glyph << " " << corner;
      ASSERT_EQ(kern->CorrectionHeights().size(), it->second->Heights.size());
      ASSERT_EQ(kern->KernValues().size(), it->second->Kerns.size());
      for (size_t i = 0; i < it->second->Heights.size(); ++i) {
        EXPECT_EQ(kern->CorrectionHeights()[i].Value(), it->second->Heights[i]);
      }
      for (size_t i = 0; i < it->second->Kerns.size(); ++i) {
        EXPECT_EQ(kern->KernValues()[i].Value(), it->second->Kerns[i]);
      }
    }
  }
  // The loop above starts from the table that was read, so it cannot notice a corner that the
  // reader lost. This count does.
  EXPECT_EQ(corners, dump.Kerns.size());
}

// Compares the constructions of one direction with the dump. The ASSERTs on sizes guard the
// indexed loops below; since an ASSERT returns from this helper alone, the caller goes on with the
// other direction.
void ExpectConstructions(const TMathVariants::TConstructions& actual, const std::map<int, DumpConstruction>& expected,
                         const char* direction) {
  ASSERT_EQ(actual.size(), expected.size()) << direction;
  for (const auto& [glyph, e] : expected) {
    auto it = actual.find(static_cast<uint16_t>(glyph));
    ASSERT_NE(it, actual.end()) << direction << " " << glyph;
    const TGlyphConstruction& c = *it->second;
    std::map<uint16_t, uint16_t> variants;  // a later record of the same advance replaces one before
    // Replays the records into a map keyed by advance, as the table holds them: records 800:41 and
    // 800:42 leave glyph 42 for advance 800.
    for (auto [advance, variant] : e.Variants) variants[static_cast<uint16_t>(advance)] = static_cast<uint16_t>(variant);
    EXPECT_EQ(c.Variants(), variants) << direction << " " << glyph;
    EXPECT_EQ(c.CanAssembly(), e.HasAssembly && !e.Parts.empty());
    ExpectValue(c.ItalicsCorrection(), e.Italic, "assembly italic");
    ASSERT_EQ(c.AssemblyParts().size(), e.Parts.size());
    for (size_t i = 0; i < e.Parts.size(); ++i) {
      const TGlyphAssemblyPart& p = c.AssemblyParts()[i];
      EXPECT_EQ(p.Glyph, e.Parts[i][0]);
      EXPECT_EQ(p.StartConnectorLength, e.Parts[i][1]);
      EXPECT_EQ(p.EndConnectorLength, e.Parts[i][2]);
      EXPECT_EQ(p.FullAdvance, e.Parts[i][3]);
      // Bit 0 of the part flags marks an extender, a piece that may be left out or repeated; the
      // other bits must not affect the result.
      EXPECT_EQ(p.CanSkipOrRepeat, (e.Parts[i][4] & 1) != 0);
    }
  }
}

TEST_P(PackagedFontTables, VariantsAndAssemblies) {
  EXPECT_EQ(table.Variants().MinConnectorOverlap(), dump.MinOverlap);
  ExpectConstructions(table.Variants().VertGlyphConstruction(), dump.Vert, "vertical");
  ExpectConstructions(table.Variants().HorzGlyphConstruction(), dump.Horz, "horizontal");
}

TEST_P(PackagedFontTables, Substitutions) {
  size_t sstyPairs = 0;
  for (const auto& [glyph, alternates] : dump.Ssty) {
    uint16_t one = 0, two = 0;
    const bool has1 = table.CanShapeSsty(static_cast<uint16_t>(glyph), one, 1);
    const bool has2 = table.CanShapeSsty(static_cast<uint16_t>(glyph), two, 2);
    // Both levels are tied to having at least two alternates. A glyph with a single alternate gets
    // neither level, not level 1 alone.
    EXPECT_EQ(has1, alternates.size() > 1) << glyph;
    EXPECT_EQ(has2, alternates.size() > 1) << glyph;
    if (alternates.size() > 1) {
      ++sstyPairs;
      EXPECT_EQ(one, alternates[0]);
      EXPECT_EQ(two, alternates[1]);
    }
  }
  EXPECT_EQ(table.Ssty1Substituion().Count(), sstyPairs);
  EXPECT_EQ(table.Ssty2Substituion().Count(), sstyPairs);
  // Shared check for the two features with one substitute per glyph. It compares the number of
  // mappings and then each target with the first dumped alternate.
  auto expectMap = [](const TSubstituionTable& t, const std::map<int, std::vector<int>>& e, const char* what) {
    EXPECT_EQ(t.Count(), e.size()) << what;
    for (const auto& [glyph, subs] : e) {
      uint16_t to = 0;
      EXPECT_TRUE(t.CanShape(static_cast<uint16_t>(glyph), to)) << what << " " << glyph;
      EXPECT_EQ(to, subs.at(0)) << what << " " << glyph;
    }
  };
  expectMap(table.DtlsSubstituion(), dump.Dtls, "dtls");
  expectMap(table.FlacSubstituion(), dump.Flac, "flac");
}

TEST_P(PackagedFontTables, CodePoints) {
  ASSERT_FALSE(dump.Cmap32.empty());
  for (auto [first, last] : dump.Cmap32) {
    // Tests both ends and the middle of each range. Writing the middle as first plus half the
    // length keeps the sum within the range.
    for (uint32_t cp : {first, last, first + (last - first) / 2}) EXPECT_TRUE(table.CodePoints().IsChar(cp)) << cp;
  }
  // fontTools merged consecutive code points, so a gap after a range is not covered.
  for (size_t i = 0; i + 1 < dump.Cmap32.size(); ++i) {
    const uint32_t after = dump.Cmap32[i].second + 1;
    if (after < dump.Cmap32[i + 1].first) {
      EXPECT_FALSE(table.CodePoints().IsChar(after)) << after;
    }
  }
  // Probes code points in high planes. Whether they should be covered is worked out from the dump
  // by a plain scan, so the check holds for fonts with and without such characters.
  for (uint32_t cp : {0x20000u, 0xE0001u, 0xF0000u, 0x10FFFFu}) {
    bool dumped = false;
    for (auto [first, last] : dump.Cmap32) dumped = dumped || (first <= cp && cp <= last);
    EXPECT_EQ(table.CodePoints().IsChar(cp), dumped) << cp;
  }
}

// Runs each TEST_P once per font. Test names may contain letters, digits and underscores but no
// spaces, so the name is cut to five characters, giving Latin and Asana; another font needs a
// different five-letter start.
INSTANTIATE_TEST_SUITE_P(Fonts, PackagedFontTables,
                         ::testing::Values(PackagedFont{"Latin Modern Math", "latinmodern-math.mathdump"},
                                           PackagedFont{"Asana Math", "asana-math.mathdump"}),
                         [](const auto& info) { return std::string(info.param.Family).substr(0, 5); });

TEST(MathTable, ExHeightOfLatinModern) {
  TMathTable table;
  // The family name is given in lower case, so this also checks that the font is found regardless
  // of case.
  ASSERT_TRUE(table.FillTable(u"latin modern math"));
  // "x" is 431 units high: 5.603 px at ten points on a 96 dpi screen, an ink box of 6 px.
  EXPECT_EQ(table.ExSize(), 450);  // MulDiv(1000, 6 * 72, 960)
  EXPECT_EQ(table.GlyphTolerance(), 110);
  // A failed fill must also wipe what the successful one left behind: the em size drops from 1000
  // to 0.
  EXPECT_FALSE(table.FillTable(u"No Such Family 0815"));
  EXPECT_EQ(table.EmSize(), 0);
}

TEST(MathTable, MathFontsOfTheSystem) {
  const auto fonts = TMathTable::EnumMathFonts();
  std::map<std::string, int> seen;
  for (const auto& f : fonts) {
    // Names are folded to lower case before counting, so the same family listed twice with
    // different capitals counts as a duplicate.
    std::string lower = Utf16ToUtf8(f);
    // The cast matters: std::tolower has undefined behaviour for negative values, which a signed
    // char gives for non-ASCII UTF-8 bytes.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    ++seen[lower];
  }
  for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
  for (const char* expected : {"latin modern math", "tex gyre termes math", "tex gyre pagella math",
                               "tex gyre bonum math", "tex gyre schola math", "tex gyre dejavu math", "stix math",
                               "asana math", "dejavu math tex gyre"}) {
    EXPECT_EQ(seen.count(expected), 1u) << expected;
  }
  // DejaVu Sans carries a MATH table with stretchy delimiters only: no math font.
  EXPECT_TRUE(platform::FontLibrary::Instance().HasMathTable("DejaVu Sans"));
  EXPECT_EQ(seen.count("dejavu sans"), 0u);
  EXPECT_FALSE(TMathTable::IsValidMathFont(u"DejaVu Sans"));
  EXPECT_FALSE(TMathTable::IsValidMathFont(u"Cambria Math"));
  EXPECT_FALSE(TMathTable::IsValidMathFont(u"DejaVu Sans Mono"));
  EXPECT_TRUE(TMathTable::IsValidMathFont(u"STIX MATH"));
  TMathTable table;
  EXPECT_FALSE(table.FillTable(u"DejaVu Sans"));
}

// ---------------------------------------------------------------------------------------
// Small tables built byte by byte.

TMathFontData DataWithMath(const std::vector<uint8_t>& math) {
  // With 1000 units per em the expected pixels are easy to work out: 250 units at 10 pixels per em
  // are 2.5 pixels.
  TMathFontData d;
  d.EmSize = 1000;
  d.Math = math;
  return d;
}

TEST(MathTable, DeviceTablesCorrectValuesAtTheirSizes) {
  MathTable m;
  // The arguments are the first size, the delta format and one delta for each following size, so
  // this table covers sizes 10 to 13.
  m.Constants[1] = Value(250, Device(10, 1, {1, -1, 0, -2}));  // AxisHeight, 2-bit deltas
  m.Constants[2] = Value(450, Device(12, 2, {7, -8, 3}));      // AccentBaseHeight, 4-bit
  m.Constants[3] = Value(600, Device(20, 3, {127, -128}));     // FlattenedAccentBaseHeight, 8-bit
  Blob variation;  // a variation index, not size deltas
  // In this form the third word, 0x8000, is the format and marks the table as something other than
  // size deltas. The reader must keep the value 100 and attach no corrections.
  variation.U16(1);
  variation.U16(2);
  variation.U16(0x8000);
  m.Constants[5] = Value(100, variation);
  Blob empty;  // end size below start size
  empty.U16(20);
  empty.U16(10);
  empty.U16(1);
  m.Constants[6] = Value(100, empty);
  TMathTable table;
  ASSERT_TRUE(table.FillFromData(DataWithMath(m.Build())));
  const TMathConstants& c = table.MathConsts();
  // The expected pixels are written as the rounded scaled value plus the delta. For
  // AccentBaseHeight, 450 units at 12 are 5.4, which rounds to 5, plus 7 gives 12; at 13 they are
  // 5.85, rounded to 6, minus 8 gives -2. Rounding comes first, then the correction.
  struct Case {
    // A reference into the table, so the table must not be filled again while the cases are in
    // use.
    const TMathValue& value;
    uint16_t ppem;
    int32_t expected;
  } cases[] = {
      {c.AxisHeight(), 10, 3 + 1},   // 2.5 rounds up
      {c.AxisHeight(), 11, 3 - 1},   // 2.75
      {c.AxisHeight(), 12, 3},       // 3.0, delta 0
      {c.AxisHeight(), 13, 3 - 2},   // 3.25
      {c.AxisHeight(), 14, 4},       // 3.5, past the device table
      {c.AxisHeight(), 9, 2},        // 2.25, before it
      {c.AccentBaseHeight(), 12, 5 + 7},
      {c.AccentBaseHeight(), 13, 6 - 8},
      {c.AccentBaseHeight(), 14, 6 + 3},
      {c.FlattenedAccentBaseHeight(), 20, 12 + 127},
      {c.FlattenedAccentBaseHeight(), 21, 13 - 128},
      {c.SubscriptTopMax(), 1, 0},
      {c.SubscriptBaselineDropMin(), 10, 1},
  };
  for (const Case& k : cases) EXPECT_EQ(k.value.GetValue(k.ppem), k.expected) << k.ppem;
  ASSERT_NE(c.AxisHeight().CorrectionTable(), nullptr);
  EXPECT_EQ(c.AxisHeight().CorrectionTable()->size(), 3u);  // only non-zero deltas
  // Values without usable corrections answer null rather than an empty table, so callers must test
  // the pointer.
  EXPECT_EQ(c.SubscriptTopMax().CorrectionTable(), nullptr);
  EXPECT_EQ(c.SubscriptBaselineDropMin().CorrectionTable(), nullptr);
  EXPECT_EQ(c.MathLeading().CorrectionTable(), nullptr);
  EXPECT_EQ(c.ScriptPercentScaleDown(), 70);
  EXPECT_EQ(c.ScriptScriptPercentScaleDown(), 50);
  EXPECT_EQ(c.DelimitedSubFormulaMinHeight(), 1300);
  EXPECT_EQ(c.DisplayOperatorMinHeight(), 1500);
  EXPECT_EQ(c.RadicalDegreeBottomRaisePercent(), 60);
}

TEST(MathTable, CoverageFormats) {
  MathTable m;
  // Coverage position i belongs to record i. Glyphs 5 and 9 take the two italic values and glyph
  // 7, third in the list, has no record left. The arguments are italics, accents, extended shapes
  // and kerning.
  m.GlyphInfoTable = GlyphInfo(
      // Format 1, and fewer records than covered glyphs: the last glyph gets nothing.
      GlyphValues(Coverage1({5, 9, 7}), {Value(11), Value(22, Device(16, 3, {-3}))}),
      // Format 2: two ranges expand to 10, 11, 12, 20.
      GlyphValues(Coverage2({{10, 12}, {20, 20}}), {Value(100), Value(110), Value(120), Value(200)}),
      // An unknown format: no extended shapes, and the font is still read.
      [] {
        Blob b;
        b.U16(3);
        b.U16(0);
        return b;
      }(),
      std::nullopt);
  TMathTable table;
  ASSERT_TRUE(table.FillFromData(DataWithMath(m.Build())));
  const auto& italics = table.GlyphInfo().ItalicCorrection().ItalicCorrections();
  ASSERT_EQ(italics.size(), 2u);
  EXPECT_EQ(italics.at(5).Value(), 11);
  EXPECT_EQ(italics.at(9).Value(), 22);
  EXPECT_EQ(italics.at(9).GetValue(16), -3);  // 0.352 px rounds to 0, then the delta
  EXPECT_EQ(italics.count(7), 0u);
  const auto& accents = table.GlyphInfo().TopAccent().TopAccentAttachment();
  ASSERT_EQ(accents.size(), 4u);
  EXPECT_EQ(accents.at(10).Value(), 100);
  EXPECT_EQ(accents.at(11).Value(), 110);
  EXPECT_EQ(accents.at(12).Value(), 120);
  EXPECT_EQ(accents.at(20).Value(), 200);
  EXPECT_TRUE(table.GlyphInfo().ExtendedShape().empty());
}

TEST(MathTable, ExtendedShapesInCoverageOrder) {
  MathTable m;
  m.GlyphInfoTable = GlyphInfo(std::nullopt, std::nullopt, Coverage2({{30, 32}, {40, 41}}), std::nullopt);
  TMathTable table;
  ASSERT_TRUE(table.FillFromData(DataWithMath(m.Build())));
  // The ranges 30 to 32 and 40 to 41 are expanded into single glyphs and joined in order. Glyph
  // 33, in the gap, must not be found.
  EXPECT_EQ(table.GlyphInfo().ExtendedShape(), (std::vector<uint16_t>{30, 31, 32, 40, 41}));
  EXPECT_TRUE(table.GlyphInfo().IsExtendedShape(41));
  EXPECT_FALSE(table.GlyphInfo().IsExtendedShape(33));
}

TEST(MathTable, KernTables) {
  MathTable m;
  // Glyph 30: top-right kern, bottom-left kern; glyph 31: no corner tables but a record.
  m.GlyphInfoTable = GlyphInfo(
      std::nullopt, std::nullopt, std::nullopt,
      KernInfo(Coverage1({30, 31}), {{MathKern({100, 300}, {10, 20, 30}), std::nullopt, std::nullopt,
                                      MathKern({-50}, {-5, Value(7, Device(20, 3, {2}))})},
                                     {std::nullopt, std::nullopt, std::nullopt, MathKern({}, {})}}));
  TMathTable table;
  ASSERT_TRUE(table.FillFromData(DataWithMath(m.Build())));
  const TGlyphKernInfo* k30 = table.GlyphInfo().KernInfo().Find(30);
  ASSERT_NE(k30, nullptr);
  ASSERT_NE(k30->TopRightMathKern(), nullptr);
  EXPECT_EQ(k30->TopLeftMathKern(), nullptr);
  EXPECT_EQ(k30->BottomRightMathKern(), nullptr);
  ASSERT_NE(k30->BottomLeftMathKern(), nullptr);
  EXPECT_EQ(k30->TopRightMathKern()->CorrectionHeights().size(), 2u);
  EXPECT_EQ(k30->TopRightMathKern()->KernValues().size(), 3u);
  // At 1000 px per em pixels equal design units.
  EXPECT_EQ(k30->GetKern(TMathKernArea::mkaTopRight, 99, 1000), 10);
  EXPECT_EQ(k30->GetKern(TMathKernArea::mkaTopRight, 100, 1000), 20);
  EXPECT_EQ(k30->GetKern(TMathKernArea::mkaTopLeft, 100, 1000), 0);
  // At 20 pixels per em the height of -50 units is -1 pixel. Position 0 lies above it and picks
  // the second kern, 7 units or 0.14 pixels, which rounds to 0 before its correction of 2 is
  // added.
  EXPECT_EQ(k30->GetKern(TMathKernArea::mkaBottomLeft, 0, 20), 0 + 2);  // 0.14 px and the device delta
  EXPECT_EQ(k30->GetKern(TMathKernArea::mkaBottomLeft, -2, 20), 0);     // -0.1 px below the height
  const TGlyphKernInfo* k31 = table.GlyphInfo().KernInfo().Find(31);
  ASSERT_NE(k31, nullptr);
  ASSERT_NE(k31->BottomLeftMathKern(), nullptr);
  // A corner table with no heights exists as an object, unlike the null corners of glyph 30, and
  // must still give a kern of 0.
  EXPECT_TRUE(k31->BottomLeftMathKern()->CorrectionHeights().empty());
  EXPECT_EQ(k31->GetKern(TMathKernArea::mkaBottomLeft, 0, 1000), 0);
  EXPECT_EQ(table.GlyphInfo().KernInfo().Find(32), nullptr);
}

TEST(MathTable, VariantsAndAssembliesAreRead) {
  MathTable m;
  Construction paren;
  paren.Variants = {{40, 500}, {41, 800}, {42, 800}, {43, 1200}};  // 41 and 42 share an advance
  paren.Parts = std::vector<Part>{{50, 0, 100, 600, false}, {51, 100, 100, 300, true}, {52, 100, 0, 600, false}};
  paren.Italic = Value(15, Device(18, 2, {-1}));
  Construction arrow;
  arrow.Variants = {{60, 900}};
  m.VariantsTable = MathVariants(33, Coverage1({40}), Coverage2({{60, 60}}), {paren}, {arrow});
  TMathTable table;
  ASSERT_TRUE(table.FillFromData(DataWithMath(m.Build())));
  const TMathVariants& v = table.Variants();
  EXPECT_EQ(v.MinConnectorOverlap(), 33);
  // The second argument picks the direction: true searches the vertical constructions, false the
  // horizontal ones. Glyph 40 is covered vertically, so the horizontal search must give null.
  const TGlyphConstruction* c = v.Find(40, true);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(v.Find(40, false), nullptr);
  EXPECT_EQ(c->Variants(), (std::map<uint16_t, uint16_t>{{500, 40}, {800, 42}, {1200, 43}}));
  ASSERT_EQ(c->AssemblyParts().size(), 3u);
  EXPECT_EQ(c->AssemblyParts()[1].Glyph, 51);
  EXPECT_TRUE(c->AssemblyParts()[1].CanSkipOrRepeat);
  EXPECT_FALSE(c->AssemblyParts()[2].CanSkipOrRepeat);
  EXPECT_EQ(c->AssemblyParts()[2].StartConnectorLength, 100);
  EXPECT_EQ(c->ItalicsCorrection().Value(), 15);
  EXPECT_EQ(c->ItalicsCorrection().GetValue(18), -1);  // 0.27 px rounds to 0, then the delta
  const TGlyphConstruction* h = v.Find(60, false);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->CanAssembly());
  // A construction without an assembly has no italic correction of its own and reports 0.
  EXPECT_EQ(h->ItalicsCorrection().Value(), 0);

  // A horizontal coverage of an unknown format maps no horizontal construction...
  Blob unknown;
  unknown.U16(3);
  m.VariantsTable = MathVariants(33, Coverage1({40}), unknown, {paren}, {arrow});
  ASSERT_TRUE(table.FillFromData(DataWithMath(m.Build())));
  EXPECT_NE(table.Variants().Find(40, true), nullptr);
  EXPECT_TRUE(table.Variants().HorzGlyphConstruction().empty());
  // ...and a vertical one ends the table: neither direction.
  m.VariantsTable = MathVariants(33, unknown, Coverage1({60}), {paren}, {arrow});
  ASSERT_TRUE(table.FillFromData(DataWithMath(m.Build())));
  EXPECT_TRUE(table.Variants().VertGlyphConstruction().empty());
  EXPECT_TRUE(table.Variants().HorzGlyphConstruction().empty());
  // The overlap is still read, so an unreadable vertical coverage empties the constructions
  // without making the font invalid.
  EXPECT_EQ(table.Variants().MinConnectorOverlap(), 33);
}

// ---- GSUB ----

// A GSUB table with the given features; each feature lists lookup indices; lookups are
// (type, subtables).
struct Gsub {
  // A tag may occur more than once and a feature may name the same lookup repeatedly; both are
  // written out as given.
  std::vector<std::pair<const char*, std::vector<uint16_t>>> Features;
  std::vector<std::pair<uint16_t, std::vector<Blob>>> Lookups;

  // Each offset is first written as 0 and its position remembered, then the linking call fills it
  // in once the target is placed. The feature list is placed before the lookup list, so the last
  // lookup ends the table; the tests that patch bytes counted from the end depend on that.
  std::vector<uint8_t> Build() const {
    Blob t;
    t.U32(0x00010000);
    t.U16(0);  // script list: not consulted
    size_t featureAt = t.U16(0);
    size_t lookupAt = t.U16(0);
    Blob fl;
    fl.U16(static_cast<uint16_t>(Features.size()));
    // The tag and offset records form one unbroken array, so they are all written before the first
    // feature body is placed behind them. The lookup offsets below need the same two passes.
    std::vector<size_t> offs;
    for (const auto& f : Features) {
      fl.Tag(f.first);
      offs.push_back(fl.U16(0));
    }
    for (size_t i = 0; i < Features.size(); ++i) {
      Blob feature;
      feature.U16(0);
      feature.U16(static_cast<uint16_t>(Features[i].second.size()));
      for (uint16_t index : Features[i].second) feature.U16(index);
      fl.Link16(offs[i], 0, feature);
    }
    t.Link16(featureAt, 0, fl);
    Blob ll;
    ll.U16(static_cast<uint16_t>(Lookups.size()));
    std::vector<size_t> lookupOffs;
    for (size_t i = 0; i < Lookups.size(); ++i) lookupOffs.push_back(ll.U16(0));
    for (size_t i = 0; i < Lookups.size(); ++i) {
      Blob lookup;
      lookup.U16(Lookups[i].first);
      lookup.U16(0);
      lookup.U16(static_cast<uint16_t>(Lookups[i].second.size()));
      // Offsets to subtables count from the start of their own lookup, so the subtables are linked
      // into the lookup before it is linked into the list.
      std::vector<size_t> subs;
      for (size_t s = 0; s < Lookups[i].second.size(); ++s) subs.push_back(lookup.U16(0));
      for (size_t s = 0; s < Lookups[i].second.size(); ++s) lookup.Link16(subs[s], 0, Lookups[i].second[s]);
      ll.Link16(lookupOffs[i], 0, lookup);
    }
    t.Link16(lookupAt, 0, ll);
    return t.b;
  }
};

// Single substitution, format 1: the substitute is the covered glyph number plus a signed delta,
// with no list of targets.
Blob SingleSubst1(const Blob& coverage, int16_t delta) {
  Blob s;
  s.U16(1);
  size_t cov = s.U16(0);
  s.I16(delta);
  s.Link16(cov, 0, coverage);
  return s;
}

// Single substitution, format 2: the i-th substitute belongs to the i-th covered glyph. The
// coverage is placed after the substitutes, which the damaged-table test relies on when it counts
// bytes from the end.
Blob SingleSubst2(const Blob& coverage, std::initializer_list<uint16_t> substitutes) {
  Blob s;
  s.U16(2);
  size_t cov = s.U16(0);
  s.U16(static_cast<uint16_t>(substitutes.size()));
  for (uint16_t g : substitutes) s.U16(g);
  s.Link16(cov, 0, coverage);
  return s;
}

// Alternate substitution: each covered glyph has its own set of choices, found by its coverage
// position, so sets must follow the order of the coverage.
Blob AlternateSubst(const Blob& coverage, const std::vector<std::vector<uint16_t>>& sets) {
  Blob s;
  s.U16(1);
  size_t cov = s.U16(0);
  s.U16(static_cast<uint16_t>(sets.size()));
  std::vector<size_t> offs;
  for (size_t i = 0; i < sets.size(); ++i) offs.push_back(s.U16(0));
  s.Link16(cov, 0, coverage);
  for (size_t i = 0; i < sets.size(); ++i) {
    Blob set;
    set.U16(static_cast<uint16_t>(sets[i].size()));
    for (uint16_t g : sets[i]) set.U16(g);
    s.Link16(offs[i], 0, set);
  }
  return s;
}

// Wraps a subtable of the given type behind a 32-bit offset. The enclosing lookup has type 7, and
// the reader must take the real type from here.
Blob Extension(uint16_t type, const Blob& subtable) {
  Blob e;
  e.U16(1);
  e.U16(type);
  size_t at = e.U32(0);
  e.Link32(at, 0, subtable);
  return e;
}

TEST(MathTable, GsubFeatures) {
  Gsub g;
  // flac appears twice, and its first record names lookup 1 twice. Lookup 1 maps 0xFFFF to 1,
  // because adding 2 wraps at 16 bits, and 100 to 102; its second subtable then adds 101 to 901
  // but comes too late to change 100.
  g.Features = {{"liga", {0}}, {"flac", {1, 1}}, {"ssty", {2}}, {"dtls", {3}}, {"flac", {0}}};
  g.Lookups = {
      {1, {SingleSubst1(Coverage1({1, 2}), 500)}},  // only reachable through liga and the second flac
      {1, {SingleSubst1(Coverage1({0xFFFF, 100}), 2), SingleSubst2(Coverage1({100, 101}), {900, 901})}},
      {3, {AlternateSubst(Coverage1({10, 11, 12}), {{110, 210}, {111}, {112, 212, 312}})}},
      {7, {Extension(1, SingleSubst2(Coverage2({{20, 21}}), {120, 121})), Extension(3, Blob{})}},
  };
  TMathFontData data = DataWithMath(MathTable().Build());
  data.Gsub = g.Build();
  TMathTable table;
  ASSERT_TRUE(table.FillFromData(data));
  uint16_t to = 0;
  // flac: the first feature record only; a delta wraps at 16 bits; the first mapping stays.
  EXPECT_TRUE(table.FlacSubstituion().CanShape(0xFFFF, to));
  EXPECT_EQ(to, 1);
  EXPECT_TRUE(table.FlacSubstituion().CanShape(100, to));
  EXPECT_EQ(to, 102);
  EXPECT_TRUE(table.FlacSubstituion().CanShape(101, to));
  EXPECT_EQ(to, 901);
  // Glyph 1 is covered by lookup 0 alone, which the second flac record names, so finding it would
  // mean that both records were merged.
  EXPECT_FALSE(table.FlacSubstituion().CanShape(1, to));
  EXPECT_EQ(table.FlacSubstituion().Count(), 3u);
  // ssty: levels 1 and 2 from sets of two or more alternates.
  struct SstyCase {
    uint16_t glyph;
    int level;
    bool found;
    uint16_t to;
  } cases[] = {{10, 1, true, 110}, {10, 2, true, 210}, {11, 1, false, 0}, {11, 2, false, 0}, {12, 1, true, 112},
               {12, 2, true, 212}, {10, 0, false, 0},  {10, 3, false, 0},  {13, 1, false, 0}};
  for (const SstyCase& c : cases) {
    uint16_t out = 7;
    EXPECT_EQ(table.CanShapeSsty(c.glyph, out, c.level), c.found) << c.glyph << " level " << c.level;
    if (c.found) {
      EXPECT_EQ(out, c.to);
    }
  }
  // The run is changed in place. Glyph 11 has a single alternate and glyph 13 is not covered, so
  // both stay; level 3 in the next call does not exist and changes nothing.
  std::vector<uint16_t> run = {10, 11, 12, 13};
  table.ShapeSsty(run.data(), 4, 2);
  EXPECT_EQ(run, (std::vector<uint16_t>{210, 11, 212, 13}));
  table.ShapeSsty(run.data(), 4, 3);
  EXPECT_EQ(run, (std::vector<uint16_t>{210, 11, 212, 13}));
  // dtls: through an extension lookup.
  EXPECT_TRUE(table.CanShapeDtls(21, to));
  EXPECT_EQ(to, 121);
  std::vector<uint16_t> dotless = {20, 5, 21};
  table.ShapeDtls(dotless.data(), 3);
  EXPECT_EQ(dotless, (std::vector<uint16_t>{120, 5, 121}));
  // A count of zero and a null run must both be accepted; the test passes if the calls return.
  table.ShapeDtls(dotless.data(), 0);
  table.ShapeDtls(nullptr, 3);
}

TEST(MathTable, LineMetricsFromOS2) {
  // Builds an OS/2 table with zeros up to offset 62 and known values in the fields that follow.
  // The numbers in the comments are byte offsets, so a field added or dropped in between shifts
  // all the later ones.
  auto os2 = [](uint16_t fsSelection) {
    Blob b;
    while (b.Here() < 62) b.U16(0);
    b.U16(fsSelection);      // 62
    b.U16(0);                // 64 first char
    b.U16(0);                // 66 last char
    b.I16(800);              // 68 typo ascender
    b.I16(-200);             // 70 typo descender
    b.I16(100);              // 72 typo line gap
    b.U16(1100);             // 74 win ascent
    b.U16(400);              // 76 win descent
    while (b.Here() < 96) b.U16(0);
    return b.b;
  };
  TMathFontData data = DataWithMath(MathTable().Build());
  // 0x80 is the bit that selects the typographic metrics. The 0x40 bit is set here and in the
  // second half alike, so it must not influence the choice.
  data.OS2 = os2(0x80 | 0x40);
  TMathTable table;
  ASSERT_TRUE(table.FillFromData(data));
  EXPECT_EQ(table.FontMetrics().Ascent, 800);
  EXPECT_EQ(table.FontMetrics().Descent, -200);
  EXPECT_EQ(table.FontMetrics().LineGap, 100);
  // 800 + 100 + 200 from the typographic fields; without the bit, the win fields below give 1100 +
  // 400 = 1500.
  EXPECT_EQ(table.FontMetrics().LineHeight, 1100);
  data.OS2 = os2(0x40);
  ASSERT_TRUE(table.FillFromData(data));
  EXPECT_EQ(table.FontMetrics().Ascent, 1100);
  EXPECT_EQ(table.FontMetrics().Descent, 400);
  EXPECT_EQ(table.FontMetrics().LineGap, 100);
  EXPECT_EQ(table.FontMetrics().LineHeight, 1500);
}

TEST(MathTable, CodePointsFromThePlatformsCharacterMap) {
  TMathFontData data = DataWithMath(MathTable().Build());
  // Ranges in every plane, one crossing out of the BMP; a reversed range and one past the
  // last code point are not ranges of a character map.
  data.UnicodeRanges = {{0x20, 0x7E},       {0xFFF0, 0x1000F}, {0x1D400, 0x1D433},
                        {0x20000, 0x2000F}, {0x300, 0x200},    {0x110000, 0x110010}};
  TMathTable table;
  ASSERT_TRUE(table.FillFromData(data));
  const TCPRangeList& cp = table.CodePoints();
  struct Case {
    uint32_t cp;
    bool covered;
  } cases[] = {{0x20, true},     {0x7E, true},     {0x7F, false},    {0xFFF5, true},   {0xFFFF, true},
               {0x10005, true},  {0x1000F, true},  {0x10010, false}, {0x1D400, true},  {0x1D433, true},
               {0x1D434, false}, {0x20000, true},  {0x2000F, true},  {0x20010, false}, {0x250, false},
               {0x110005, false}, {0x1F, false}};
  for (const Case& c : cases) EXPECT_EQ(cp.IsChar(c.cp), c.covered) << std::hex << c.cp;
  // A list that was never filled covers nothing.
  EXPECT_FALSE(TCPRangeList().IsChar(0x41));
}

TEST(MathTable, ExHeightAndEmSquare) {
  // With ink, the result is em * xHeight * 72 / (dpi * 10), the measured pixels at ten points
  // turned back into design units: 2048 * 504 / 960 is 1075.2, so 1075. Without ink it is 0.43 of
  // the em, rounded.
  struct Case {
    int32_t em, xHeight, dpi, exSize;
  } cases[] = {
      {1000, 6, 96, 450},   // MulDiv(1000, 6 * 72, 960)
      {2048, 7, 96, 1075},  // 1075.2
      {1000, 0, 96, 430},   // no ink: 0.43 em
      {1001, 0, 96, 430},   // 430.43
      {1500, 0, 96, 645},
      {50, 0, 96, 22},      // 21.5 rounds to even
  };
  for (const Case& c : cases) {
    TMathFontData data = DataWithMath(MathTable().Build());
    data.EmSize = c.em;
    data.XBlackBoxHeight = c.xHeight;
    data.ScreenPixelsPerInch = c.dpi;
    TMathTable table;
    ASSERT_TRUE(table.FillFromData(data));
    EXPECT_EQ(table.EmSize(), c.em);
    EXPECT_EQ(table.ExSize(), c.exSize) << c.em << " " << c.xHeight;
  }
  TMathFontData none = DataWithMath(MathTable().Build());
  // An em size of 0 cannot be used for scaling, so the font is refused even though its MATH table
  // is good.
  none.EmSize = 0;
  TMathTable table;
  EXPECT_FALSE(table.FillFromData(none));
  EXPECT_EQ(table.EmSize(), 0);
}

TEST(MathTable, FontsThatAreNoMathFonts) {
  // No MATH table: false, but the other tables are still read.
  TMathFontData data;
  data.EmSize = 1000;
  data.UnicodeRanges = {{0x41, 0x5A}};
  TMathTable table;
  // False means no math font here, not a damaged one: code points and the ex size remain usable,
  // whereas a damaged table clears everything.
  EXPECT_FALSE(table.FillFromData(data));
  EXPECT_TRUE(table.CodePoints().IsChar(0x41));
  EXPECT_EQ(table.ExSize(), 430);
  // A MATH table without script shifts (stretchy delimiters for a text font).
  MathTable delimitersOnly;
  // All 51 constants are zero except the axis height, so the table is well formed but has no
  // script shifts. HasMathLayout must give the same verdict from the bytes alone.
  delimitersOnly.Constants = std::vector<Value>(51, Value(0));
  delimitersOnly.Constants[1] = Value(250);
  EXPECT_FALSE(table.FillFromData(DataWithMath(delimitersOnly.Build())));
  EXPECT_FALSE(TMathTable::HasMathLayout(delimitersOnly.Build()));
  EXPECT_TRUE(TMathTable::HasMathLayout(MathTable().Build()));
  EXPECT_FALSE(TMathTable::HasMathLayout({}));
}

// ---- damaged tables ----

TEST(MathTable, DamagedTablesMakeTheFontInvalid) {
  // Each helper puts a single broken piece into an otherwise valid table, so a refusal can be
  // traced to that piece.
  auto withVariants = [](Blob variants) {
    MathTable m;
    m.VariantsTable = std::move(variants);
    return m.Build();
  };
  auto withGlyphInfo = [](Blob info) {
    MathTable m;
    m.GlyphInfoTable = std::move(info);
    return m.Build();
  };
  std::vector<uint8_t> good = MathTable().Build();
  struct Case {
    const char* what;
    std::vector<uint8_t> math, gsub, os2;
  };
  std::vector<Case> cases;
  {
    auto b = good;
    b.resize(100);
    cases.push_back({"constants cut short", b, {}, {}});
  }
  // The bytes are version 1.0 and a constants offset of 10, which already points past the six
  // bytes present.
  cases.push_back({"header only", {0, 1, 0, 0, 0, 10}, {}, {}});
  {
    auto b = good;
    // Byte 6 is the high byte of the glyph info offset, so the offset becomes at least 0xFF00.
    b[6] = 0xFF;  // glyph info offset past the end
    cases.push_back({"glyph info outside", b, {}, {}});
  }
  {
    MathTable m;
    m.Constants[1] = Value(250, Device(10, 3, {1, 2, 3}));
    auto b = m.Build();
    b.resize(b.size() - 1);  // the device table's last word is cut
    cases.push_back({"device table cut", b, {}, {}});
  }
  {
    Blob cov;
    cov.U16(1);
    cov.U16(5000);  // five thousand glyphs in a few bytes
    cov.U16(1);
    cases.push_back({"coverage count past the end",
                     withGlyphInfo(GlyphInfo(GlyphValues(cov, {Value(1)}), std::nullopt, std::nullopt, std::nullopt)),
                     {}, {}});
  }
  {
    cases.push_back({"coverage range backwards",
                     withGlyphInfo(GlyphInfo(std::nullopt, std::nullopt, Coverage2({{20, 10}}), std::nullopt)),
                     {}, {}});
  }
  {
    Blob kern;
    kern.U16(400);  // four hundred heights, none there
    kern.U16(0);
    cases.push_back(
        {"kern heights past the end",
         withGlyphInfo(GlyphInfo(std::nullopt, std::nullopt, std::nullopt,
                                 KernInfo(Coverage1({3}), {{kern, std::nullopt, std::nullopt, std::nullopt}}))),
         {}, {}});
  }
  {
    Blob v = MathVariants(10, Coverage1({40}), std::nullopt, {Construction{{{41, 500}}, std::nullopt, 0}}, {});
    v.b.resize(v.b.size() - 2);  // the variant record is cut
    cases.push_back({"variant record cut", withVariants(v), {}, {}});
  }
  {
    Blob v = MathVariants(10, std::nullopt, std::nullopt, {}, {});
    // The word at offset 6 is the number of vertical constructions, after the overlap and the two
    // coverage offsets.
    v.Set16(6, 3);  // three vertical constructions, no offsets for them
    cases.push_back({"construction offsets missing", withVariants(v), {}, {}});
  }
  {
    Construction c;
    c.Parts = std::vector<Part>{{1, 0, 0, 100, false}};
    Blob v = MathVariants(10, Coverage1({40}), std::nullopt, {c}, {});
    v.b.resize(v.b.size() - 4);
    cases.push_back({"assembly part cut", withVariants(v), {}, {}});
  }
  {
    Gsub g;
    g.Features = {{"flac", {0}}};
    g.Lookups = {{1, {SingleSubst2(Coverage1({1}), {2})}}};
    auto b = g.Build();
    // The table ends with a 6-byte coverage and one 2-byte substitute, so the 2-byte count starts
    // ten bytes from the end. Setting its high byte turns 1 into 0x4001, or 16385 substitutes.
    b[b.size() - 10] = 0x40;  // the substitute count, just before the last substitute and the coverage
    cases.push_back({"gsub substitutes past the end", good, b, {}});
  }
  {
    Gsub g;
    g.Features = {{"dtls", {0}}};
    g.Lookups = {{7, {Extension(1, SingleSubst1(Coverage1({1}), 1))}}};
    auto b = g.Build();
    // The wrapped subtable takes 12 bytes and the 4-byte offset sits just before it. The byte
    // changed is the second of that offset, which turns 8 into 0x7F0008.
    b[b.size() - 15] = 0x7F;  // the 32-bit extension offset
    cases.push_back({"gsub extension outside", good, b, {}});
  }
  {
    // Seventy bytes end right after the typographic ascender, so the other line metrics are
    // missing.
    std::vector<uint8_t> os2(70, 0);
    cases.push_back({"OS/2 cut short", good, {}, os2});
  }

  for (const Case& c : cases) {
    TMathFontData data;
    data.EmSize = 1000;
    data.Math = c.math;
    data.Gsub = c.gsub;
    data.OS2 = c.os2;
    // A valid range is supplied so that the IsChar check below can tell a cleared table from one
    // that kept its character map.
    data.UnicodeRanges = {{0x41, 0x5A}};
    TMathTable table;
    EXPECT_FALSE(table.FillFromData(data)) << c.what;
    // Nothing of a damaged font is kept.
    EXPECT_EQ(table.EmSize(), 0) << c.what;
    EXPECT_FALSE(table.CodePoints().IsChar(0x41)) << c.what;
    EXPECT_EQ(table.MathConsts().SuperscriptShiftUp().Value(), 0) << c.what;
  }
}

TEST(MathTable, TablesThatWouldExpandWithoutEndFinishAtOnce) {
  // Coverage ranges of every glyph id, again and again, in a few hundred bytes.
  Blob cov;
  // A hundred ranges of 65536 glyphs would expand to 6,553,600 entries from about 600 bytes. The
  // reader must refuse the font instead of building that list.
  cov.U16(2);
  cov.U16(100);
  for (int i = 0; i < 100; ++i) {
    cov.U16(0);
    cov.U16(0xFFFF);
    cov.U16(0);
  }
  MathTable m;
  m.GlyphInfoTable = GlyphInfo(std::nullopt, std::nullopt, cov, std::nullopt);
  TMathTable table;
  EXPECT_FALSE(table.FillFromData(DataWithMath(m.Build())));

  // One feature listing the same lookup thousands of times, with thousands of subtable
  // offsets that all point at one subtable covering every glyph.
  Blob lookup;
  lookup.U16(1);
  lookup.U16(0);
  lookup.U16(4000);
  // Each offset is 6 + 8000 = 8006: the three header words plus the 4000 offsets, which is where
  // the single subtable is appended.
  for (int i = 0; i < 4000; ++i) lookup.U16(static_cast<uint16_t>(6 + 4000 * 2));
  lookup.Append(SingleSubst1(Coverage2({{0, 0xFFFF}}), 1));
  Gsub g;
  // 4000 mentions of a lookup with 4000 subtable offsets make 16 million visits, each covering
  // 65536 glyphs, if repeats are not cut short. The font is still valid, so it has to be accepted.
  g.Features = {{"flac", std::vector<uint16_t>(4000, 0)}};
  g.Lookups = {{1, {}}};
  auto gsub = g.Build();
  // Replace the empty lookup with the large one: it is the last thing in the table.
  const size_t lookupPos = gsub.size() - 6;
  gsub.resize(lookupPos);
  gsub.insert(gsub.end(), lookup.b.begin(), lookup.b.end());
  TMathFontData data = DataWithMath(MathTable().Build());
  data.Gsub = gsub;
  ASSERT_TRUE(table.FillFromData(data));
  // One mapping for each 16-bit glyph number, however often the subtable is visited. The last
  // glyph, 0xFFFF, plus a delta of 1 wraps to 0.
  EXPECT_EQ(table.FlacSubstituion().Count(), 65536u);
  uint16_t to = 0;
  EXPECT_TRUE(table.FlacSubstituion().CanShape(0xFFFF, to));
  EXPECT_EQ(to, 0);
}

TEST(MathTable, CutAndCorruptedRealTablesNeverReadOutside) {
  auto face = platform::FontLibrary::Instance().OpenFamily("Asana Math");
  ASSERT_NE(face, nullptr);
  TMathFontData full;
  full.EmSize = face->UnitsPerEm();
  full.Math = face->LoadTable(platform::MakeTableTag('M', 'A', 'T', 'H'));
  full.Gsub = face->LoadTable(platform::MakeTableTag('G', 'S', 'U', 'B'));
  full.OS2 = face->LoadTable(platform::MakeTableTag('O', 'S', '/', '2'));
  TMathTable table;
  // The uncut tables must load first; otherwise the rounds below would exercise nothing but the
  // refusal of a bad font.
  ASSERT_TRUE(table.FillFromData(full));
  // Cut each table at many lengths: the sanitizers catch any read past the end.
  std::vector<uint8_t> TMathFontData::*tables[] = {&TMathFontData::Math, &TMathFontData::Gsub, &TMathFontData::OS2};
  int accepted = 0;
  for (auto member : tables) {
    const size_t size = (full.*member).size();
    // The step spreads the cuts over the whole table, about a hundred for a large one. The lower
    // limit of 1 keeps the loop moving for a table shorter than 97 bytes, where the division gives
    // 0.
    for (size_t cut = 0; cut < size; cut += std::max<size_t>(1, size / 97)) {
      // Each cut starts from a fresh copy, so one table is shortened while the other two stay
      // whole.
      TMathFontData data = full;
      (data.*member).resize(cut);
      if (table.FillFromData(data)) ++accepted;
    }
  }
  // Cuts within the part of a table nobody reads still give a usable font.
  EXPECT_GT(accepted, 0);
  // Overwrite random bytes of the MATH and GSUB tables.
  std::mt19937 random(20240607);
  for (int round = 0; round < 300; ++round) {
    TMathFontData data = full;
    // Odd rounds damage MATH and even rounds GSUB, 150 each. The table must not be empty, because
    // the position is taken modulo its size.
    auto& bytes = round % 2 ? data.Math : data.Gsub;
    for (int i = 0; i < 8; ++i) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
    // The result is ignored, since random bytes may leave a valid font or a broken one. What
    // counts is that the call returns without reading outside its data.
    table.FillFromData(data);
  }
}

}  // namespace
}  // namespace formulant
