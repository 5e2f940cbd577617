/*
 * Checks the data side of a text atom with no layout involved: its byte record, its variant and
 * options, its properties, its caret stops and its cloning. The tests build atoms through
 * CreateAtom, act on them and read the result back through the atom's getters. Two pieces of state
 * run through them, the stored variant and the mtoUseVariant flag, which together with mtoLatex
 * decide what GetVariant answers. The byte tests compare against literals placed after
 * DefaultBaseData, so a change of the format has to be matched there.
 */
#include "atoms/kinds/text/text.h"

#include <gtest/gtest.h>

#include "atoms/core/atom_registry.h"
#include "tests/support/atom_records.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::DefaultBaseData;
using O = TMathTextOption;
using P = TMathAtomSimpleProperty;
using V = TMathVariant;

// The atom's own bytes are a lead byte, the length, the characters, one byte of options and one of
// variant. In the options byte mtoUseVariant counts 1 and mtoLatex 2, so both together give 0x03.
// The empty text takes another form: lead byte 0x12 and four zero bytes stand before the options
// and the variant.
TEST(TextAtom, NativeDataIsTheBaseThenTextOptionsAndVariant) {
  struct Case {
    const char* name;
    std::u16string text;
    TMathTextOptions options;
    V variant;
    TBytes own;
  };
  const Case cases[] = {
      {"plain", u"abc", {}, V::mvDefault, Bytes({0x06, 0x03, 'a', 'b', 'c', 0x00, 0x00})},
      {"verbatim", u"a|b", {O::mtoUseVariant}, V::mvMonospace, Bytes({0x06, 0x03, 'a', '|', 'b', 0x01, 0x0F})},
      {"LaTeX source", u"\\frac", {O::mtoLatex}, V::mvDefault,
       Bytes({0x06, 0x05, '\\', 'f', 'r', 'a', 'c', 0x02, 0x00})},
      {"both options", u"x", {O::mtoUseVariant, O::mtoLatex}, V::mvBold, Bytes({0x06, 0x01, 'x', 0x03, 0x03})},
      {"empty", u"", {}, V::mvDefault, Bytes({0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto atom = TMathTextAtom::CreateAtom(nullptr, c.text, c.options, c.variant);
    // The bytes are compared as well as the round trip, because a writer and a reader that changed
    // together would still agree with each other.
    EXPECT_EQ(testing::StoreDataOf(*atom), Concat(DefaultBaseData(), c.own));
    auto loaded = testing::RoundTrip(*atom);
    auto* text = dynamic_cast<TMathTextAtom*>(loaded.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), c.text);
    EXPECT_EQ(text->Options(), c.options);
    EXPECT_EQ(text->StoredVariant(), c.variant);
  }
}

// Each text strains the string format in its own way: letters outside ASCII, a surrogate pair, a
// lone high surrogate, 300 characters, which are more than one length byte can count, and a nul
// inside. The last one passes its length of 10 (3 + 1 + 6) because the constructor without a
// length would stop at the nul.
TEST(TextAtom, AnyTextAndNonDefaultBaseFieldsSurviveTheRoundTrip) {
  const std::u16string texts[] = {
      u"\u041F\u0440\u0438\u0432\u0435\u0442, \u4E16\u754C",
      u"\U0001F600 smile",
      std::u16string(1, char16_t(0xD800)),
      std::u16string(300, u'x'),
      std::u16string(u"nul\0inside", 10),
  };
  for (const std::u16string& t : texts) {
    auto atom = TMathTextAtom::CreateAtom(nullptr, t, {O::mtoUseVariant}, V::mvSansSerif);
    testing::DecorateBase(*atom, TMathTextAtom::CreateAtom(nullptr, u"sub", {}, V::mvDefault));
    auto loaded = testing::RoundTrip(*atom);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(static_cast<TMathTextAtom*>(loaded.get())->Text(), t);
  }
}

TEST(TextAtom, DamagedRecordsRaise) {
  auto atom = TMathTextAtom::CreateAtom(nullptr, u"ab", {O::mtoUseVariant}, V::mvBold);
  const TBytes record = testing::StoreRecord(atom.get());
  testing::ExpectEveryTruncationRaises(record);
  // The record ends with the options byte and then the variant byte, which puts the options at
  // size - 2. The values 0x04 and 0x80 set bits that belong to neither option.
  const size_t optionsAt = record.size() - 2;
  for (uint8_t options : {0x04, 0x80}) {
    TBytes bad = record;
    bad[optionsAt] = options;
    EXPECT_TRUE(testing::ReadRaises(bad)) << int(options);
  }
  TBytes bad = record;
  // 15 is accepted as mvMonospace elsewhere in these tests; 16 has to be refused.
  bad.back() = 16;
  EXPECT_TRUE(testing::ReadRaises(bad));
  // A string whose length runs past the end.
  TBytes longText(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(6 + DefaultBaseData().size()));
  // The cut keeps the six bytes in front of the base data and the base data itself. The string put
  // after them announces 0xFF, that is 255, characters and supplies one.
  longText.insert(longText.end(), {0x06, 0xFF, 'a'});
  EXPECT_TRUE(testing::ReadRaises(longText));
}

// SetVariant raises the flag for a real variant and lowers it for mvDefault. TrySetVariant on an
// unset text stores italic but leaves normal unstored, and with true it merges, so bold on italic
// gives mvBoldItalic. In these cases GetVariant answers mvNormal when the flag is off or the text
// is LaTeX source, whatever is stored, so the stored variant, the flag and the effective variant
// are checked separately.
TEST(TextAtom, VariantOperationsKeepTheUseVariantFlagInStep) {
  struct Case {
    const char* name;
    TMathTextOptions options;
    V stored;
    std::function<void(TMathTextAtom&)> act;
    V storedAfter;
    bool useVariant;
    V effective;
  };
  const Case cases[] = {
      {"set bold", {}, V::mvDefault, [](TMathTextAtom& a) { a.SetVariant(V::mvBold); }, V::mvBold, true, V::mvBold},
      {"set default clears", {O::mtoUseVariant}, V::mvBold, [](TMathTextAtom& a) { a.SetVariant(V::mvDefault); },
       V::mvDefault, false, V::mvNormal},
      {"try normal on an unset text", {}, V::mvDefault, [](TMathTextAtom& a) { a.TrySetVariant(V::mvNormal, false); },
       V::mvDefault, false, V::mvNormal},
      {"try italic on an unset text", {}, V::mvDefault, [](TMathTextAtom& a) { a.TrySetVariant(V::mvItalic, false); },
       V::mvItalic, true, V::mvItalic},
      {"try bold combined with italic", {O::mtoUseVariant}, V::mvItalic,
       [](TMathTextAtom& a) { a.TrySetVariant(V::mvBold, true); }, V::mvBoldItalic, true, V::mvBoldItalic},
      {"default bold", {O::mtoUseVariant}, V::mvDefaultBold, [](TMathTextAtom&) {}, V::mvDefaultBold, true, V::mvBold},
      {"a variant that does not apply", {}, V::mvFraktur, [](TMathTextAtom&) {}, V::mvFraktur, false, V::mvNormal},
      {"LaTeX source ignores SetVariant", {O::mtoLatex}, V::mvDefault,
       [](TMathTextAtom& a) { a.SetVariant(V::mvBold); }, V::mvDefault, false, V::mvNormal},
      {"LaTeX source ignores TrySetVariant", {O::mtoLatex, O::mtoUseVariant}, V::mvScript,
       [](TMathTextAtom& a) { a.TrySetVariant(V::mvBold, true); }, V::mvScript, true, V::mvNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto atom = TMathTextAtom::CreateAtom(nullptr, u"text", c.options, c.stored);
    c.act(*atom);
    EXPECT_EQ(atom->StoredVariant(), c.storedAfter);
    EXPECT_EQ(atom->Options().Contains(O::mtoUseVariant), c.useVariant);
    EXPECT_EQ(atom->GetVariant(), c.effective);
  }
  // The scripts are reached even when the text keeps its variant.
  auto latex = TMathTextAtom::CreateAtom(nullptr, u"x^2", {O::mtoLatex}, V::mvDefault);
  latex->AddSubscript(TMathTextAtom::CreateAtom(nullptr, u"i", {}, V::mvDefault));
  latex->SetVariant(V::mvBold);
  EXPECT_EQ(static_cast<TMathTextAtom*>(latex->GetSubscript())->StoredVariant(), V::mvBold);
}

// The value is the variant number followed by the flag: mvBoldScript in force reads as 9, 1.
TEST(TextAtom, TextVariantPropertyIsTwoBytes) {
  auto atom = TMathTextAtom::CreateAtom(nullptr, u"t", {O::mtoUseVariant}, V::mvBoldScript);
  EXPECT_TRUE(atom->HasSimpleProperty(P::mspTextVariant));
  EXPECT_FALSE(atom->HasSimpleProperty(P::mspVariant));
  TBytes value;
  atom->GetSimpleProperty(P::mspTextVariant, 0, value);
  EXPECT_EQ(value, Bytes({9, 1}));
  // Writing the property takes both bytes as given. Unlike SetVariant it can therefore store a
  // variant that is not in force: 15, 0 keeps mvMonospace while GetVariant answers mvNormal.
  atom->SetSimpleProperty(P::mspTextVariant, 0, Bytes({15, 0}));
  EXPECT_EQ(atom->StoredVariant(), V::mvMonospace);
  EXPECT_FALSE(atom->Options().Contains(O::mtoUseVariant));
  EXPECT_EQ(atom->GetVariant(), V::mvNormal);
  atom->SetSimpleProperty(P::mspTextVariant, 0, Bytes({15, 1}));
  EXPECT_TRUE(atom->Options().Contains(O::mtoUseVariant));
  EXPECT_EQ(atom->GetVariant(), V::mvMonospace);
  // A variant out of range or a value one byte short has to be refused before anything is written;
  // the checks below find the earlier 15, 1 intact.
  EXPECT_THROW(atom->SetSimpleProperty(P::mspTextVariant, 0, Bytes({16, 1})), EMathDebugException);
  EXPECT_THROW(atom->SetSimpleProperty(P::mspTextVariant, 0, Bytes({2})), EMathDebugException);
  EXPECT_EQ(atom->StoredVariant(), V::mvMonospace);
  EXPECT_TRUE(atom->Options().Contains(O::mtoUseVariant));

  auto latex = TMathTextAtom::CreateAtom(nullptr, u"\\alpha", {O::mtoLatex}, V::mvDefault);
  EXPECT_FALSE(latex->HasSimpleProperty(P::mspTextVariant));
  EXPECT_TRUE(latex->IsConvertLatex());
  EXPECT_FALSE(atom->IsConvertLatex());
}

TEST(TextAtom, ClassAnswersAndBaseText) {
  auto atom = TMathTextAtom::CreateAtom(nullptr, u"if", {}, V::mvDefault);
  for (int side = 0; side < 3; ++side) EXPECT_EQ(atom->GetAtomClass(side), TMathAtomClass::macOrd);
  EXPECT_TRUE(atom->IsLeaf());
  EXPECT_FALSE(atom->IsWordPart());
  EXPECT_FALSE(atom->CanSplit());
  EXPECT_EQ(atom->GetCharCode(), 0u);
  EXPECT_EQ(atom->GetBaseText(), u"if");
  atom->SetBaseText(u"otherwise");
  EXPECT_EQ(atom->Text(), u"otherwise");
}

// The count comes from the text alone, since no layout is done here. Even a lone low surrogate
// gets one stop, and only the empty text has none.
TEST(TextAtom, CaretStopsCountCodePointsWhateverTheGlyphs) {
  struct Case {
    std::u16string text;
    int32_t stops;
  };
  const Case cases[] = {
      {u"", 0},
      {u"ab", 2},
      {u"a\U0001D41B", 2},          // a surrogate pair counts once
      {u"e\u0301", 2},              // a combining mark has its own stop
      {u"\uFB01x", 2},              // a ligature character is one code point
      {std::u16string(1, char16_t(0xDC00)), 1},
  };
  for (const Case& c : cases) {
    auto atom = TMathTextAtom::CreateAtom(nullptr, c.text, {}, V::mvDefault);
    EXPECT_EQ(CountBaseTextStops(*atom), c.stops);
    // A variant turns letters into characters outside the BMP: the count stays.
    atom->SetVariant(V::mvBoldItalic);
    EXPECT_EQ(CountBaseTextStops(*atom), c.stops);
  }
}

TEST(TextAtom, CloneAndRegistration) {
  auto atom = TMathTextAtom::CreateAtom(nullptr, u"clone me", {O::mtoUseVariant}, V::mvDoubleStruck);
  // The owner is declared before the clone, so the clone, which points back to it, is destroyed
  // first.
  TMathTextAtom owner;
  std::unique_ptr<TMathAtom> clone = owner.CloneAtom(atom.get());
  auto* text = dynamic_cast<TMathTextAtom*>(clone.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), u"clone me");
  EXPECT_EQ(text->Options(), atom->Options());
  EXPECT_EQ(text->StoredVariant(), V::mvDoubleStruck);
  EXPECT_EQ(text->GetOwner(), &owner);
  EXPECT_NE(dynamic_cast<TMathTextAtom*>(FindAtomClassByTag(u"Txt")->Create(nullptr).get()), nullptr);
}

}  // namespace
}  // namespace formulant
