// Accents in OMML as office suites draw them. An accent structure is drawn over its base by
// every suite, whatever its character; a suite knows only the common accents (grave, acute,
// hat, tilde, bars, breve, dots, ring, caron, the right arrow and harpoon) and draws any other
// character of an accent structure as an acute. Every accent must reach the suite as its own
// mark, on the side of the base we draw it.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"
#include "platform/xml_document.h"
#include "tests/formats/dictionary_formulas.h"
#include "tests/formats/latex_document.h"

namespace formulant {
namespace {

// The accent characters an office suite draws as themselves, as it was seen to read them.
constexpr uint32_t kSuiteAccentChars[] = {0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0305, 0x0306, 0x0307,
                                          0x0308, 0x030A, 0x030C, 0x20D1, 0x20D7, 0x20DB, 0x2192};

bool SuiteDrawsAccent(uint32_t ACode) {
  for (const uint32_t c : kSuiteAccentChars)
    if (c == ACode) return true;
  return false;
}

// A mark a suite draws: its character (a combining one as its spacing form) and its side.
struct TDrawnMark {
  uint32_t Char = 0;
  bool Below = false;
};

std::string HexOf(uint32_t ACode) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(ACode));
  return text;
}

uint32_t FirstChar(std::u16string_view AText) {
  size_t length = 0;
  return AText.empty() ? 0 : GetUCS4Char(AText, 0, length);
}

std::u16string_view PropertyValue(const platform::XmlNode& AStructure, std::u16string_view AProperties,
                                  std::u16string_view AName) {
  for (const platform::XmlNode* part : AStructure.ChildNodes())
    if (part->NodeName() == AProperties)
      for (const platform::XmlNode* p : part->ChildNodes())
        if (p->NodeName() == AName)
          if (const platform::XmlAttribute* value = p->FindAttributeByName(u"m:val")) return value->Value();
  return {};
}

std::u16string RunTextBelow(const platform::XmlNode& ANode) {
  if (ANode.NodeName() == u"m:t") return ANode.Text();
  std::u16string text;
  for (const platform::XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) text += RunTextBelow(*child);
  return text;
}

const platform::XmlNode* Part(const platform::XmlNode& AStructure, std::u16string_view AName) {
  for (const platform::XmlNode* part : AStructure.ChildNodes())
    if (part->NodeName() == AName) return part;
  return nullptr;
}

// The marks a suite draws over and under bases below ANode; AFaults receives each accent it
// draws otherwise than written.
void CollectMarks(const platform::XmlNode& ANode, std::vector<TDrawnMark>& AMarks, std::vector<std::string>& AFaults) {
  const std::u16string_view name = ANode.NodeName();
  if (name == u"m:acc") {
    std::u16string_view chr = PropertyValue(ANode, u"m:accPr", u"m:chr");
    const uint32_t c = chr.empty() ? 0x0302 : FirstChar(chr);
    if (!SuiteDrawsAccent(c))
      AFaults.push_back("an accent structure of U+" + HexOf(c) + ", drawn as an acute");
    else if (IsBelowCombiningMark(c))
      AFaults.push_back("an accent structure of a mark below, drawn above");
    else
      AMarks.push_back({CombiningToSpacingAccent(c), false});
  } else if (name == u"m:limLow" || name == u"m:limUpp") {
    if (const platform::XmlNode* lim = Part(ANode, u"m:lim"))
      AMarks.push_back({CombiningToSpacingAccent(FirstChar(RunTextBelow(*lim))), name == u"m:limLow"});
  } else if (name == u"m:groupChr") {
    const std::u16string_view chr = PropertyValue(ANode, u"m:groupChrPr", u"m:chr");
    AMarks.push_back({CombiningToSpacingAccent(chr.empty() ? 0x23DF : FirstChar(chr)),
                      PropertyValue(ANode, u"m:groupChrPr", u"m:pos") != u"top"});
  }
  for (const platform::XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) CollectMarks(*child, AMarks, AFaults);
}

std::u16string AccentOmml(std::u16string_view ALatex) {
  return test::DocumentOfLatex(ALatex)->AsOMML(false, true, u"Cambria Math", 24);
}

// The marks the OMML of ALatex draws; each structure a suite draws otherwise fails the test.
std::vector<TDrawnMark> MarksDrawn(const std::u16string& ALatex, const std::u16string& AOmml) {
  platform::XmlDocument doc;
  EXPECT_TRUE(doc.LoadFromString(AOmml)) << Utf16ToUtf8(AOmml);
  std::vector<TDrawnMark> marks;
  std::vector<std::string> faults;
  if (doc.DocumentElement() != nullptr) CollectMarks(*doc.DocumentElement(), marks, faults);
  for (const std::string& fault : faults) ADD_FAILURE() << Utf16ToUtf8(ALatex) << ": " << fault << "\n" << Utf16ToUtf8(AOmml);
  return marks;
}

// Every accent of the dictionary in every place ("#" marks the accent command): no accent
// structure a suite draws otherwise, and each use drawn as its mark on its side of the base.
TEST(OmmlAccents, EveryAccentIsDrawnAsItsMarkOnItsSide) {
  const char16_t* places[] = {
      u"#{a}", u"#{ab}", u"#{a}_{i}^{2}", u"x^{#{a}}", u"\\frac{#{a}}{2}", u"#{#{a}}", u"\\begin{matrix}#{a}&b\\end{matrix}",
  };
  size_t checked = 0;
  for (int i = 0; i < kMathAccentCount; ++i) {
    const TAccentRecord& accent = MathAccents[i];
    const std::u16string command = u"\\" + std::u16string(accent.Entity);
    const TDrawnMark wanted{CombiningToSpacingAccent(accent.Char), IsBelowCombiningMark(accent.Char)};
    for (const char16_t* place : places) {
      const std::u16string latex = testing::Filled(place, command);
      const auto uses = static_cast<size_t>(std::count(place, place + std::char_traits<char16_t>::length(place), u'#'));
      std::u16string omml;
      try {
        omml = AccentOmml(latex);
      } catch (const EMathException&) {
        continue;
      }
      ++checked;
      const std::vector<TDrawnMark> marks = MarksDrawn(latex, omml);
      size_t found = 0;
      for (const TDrawnMark& mark : marks) found += mark.Char == wanted.Char && mark.Below == wanted.Below;
      EXPECT_EQ(found, uses) << Utf16ToUtf8(latex) << " wants U+" << HexOf(wanted.Char)
                             << (wanted.Below ? " below" : " above") << "\n" << Utf16ToUtf8(omml);
    }
  }
  EXPECT_GT(checked, static_cast<size_t>(kMathAccentCount) * 5);
}

// Over the formulas of the whole dictionary: no accent structure a suite draws otherwise.
TEST(OmmlAccents, NoFormulaHoldsAnAccentSuitesDrawOtherwise) {
  size_t written = 0;
  for (const std::u16string& latex : testing::DictionaryFormulas()) {
    std::u16string omml;
    try {
      omml = AccentOmml(latex);
    } catch (const EMathException&) {
      continue;
    }
    ++written;
    MarksDrawn(latex, omml);
  }
  EXPECT_GT(written, 3000u);
}

}  // namespace
}  // namespace formulant
