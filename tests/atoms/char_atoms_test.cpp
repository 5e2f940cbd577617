/*
 * These tests cover the three character kinds: numbers, which hold a text, and ordinary symbols
 * and letters, which hold one code point. They check the native records byte by byte, then how a
 * number is split into single characters, how a stored variant turns into an effective one and a
 * drawn code point, and how properties, clones and base texts behave. Numbers and letters store a
 * variant, and an ordinary symbol only hands it on to its scripts. Many cases rely on the
 * difference between the stored variant, which may be left at its default, and the effective one
 * worked out from it. The last test fixes the order in which the leaf classes stand in the
 * registry.
 */
#include "atoms/kinds/char_atoms/char_atoms.h"

#include <gtest/gtest.h>

#include "atoms/core/atom_registry.h"
#include "atoms/list/math_list.h"
#include "tests/support/atom_records.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::DefaultBaseData;
using P = TMathAtomSimpleProperty;
using V = TMathVariant;

// ---- native records ----

TEST(CharAtoms, NativeDataOfEachKind) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMathAtom>()> make;
    TBytes own;
  };
  // A number writes its text and then one variant byte; "3.14" is 06, the length 04, four
  // characters and 03 for bold. The other two kinds write the code point as four bytes, low byte
  // first, so U+2202 becomes 02 22 00 00, and a letter adds its variant byte.
  const Case cases[] = {
      {"number 3.14 bold", [] { return TMathNumberAtom::CreateAtom(nullptr, u"3.14", V::mvBold); },
       Bytes({0x06, 0x04, '3', '.', '1', '4', 0x03})},
      {"empty number (an empty text is written in the wide form)", [] { return std::make_unique<TMathNumberAtom>(); },
       Bytes({0x12, 0x00, 0x00, 0x00, 0x00, 0x00})},
      {"ordinary partial", [] { return TMathOrdinaryAtom::CreateAtom(nullptr, 0x2202); }, Bytes({0x02, 0x22, 0x00, 0x00})},
      {"ordinary outside the BMP", [] { return TMathOrdinaryAtom::CreateAtom(nullptr, 0x1D400); },
       Bytes({0x00, 0xD4, 0x01, 0x00})},
      {"letter x bold", [] { return TMathAlphaAtom::CreateAtom(nullptr, 'x', V::mvBold); },
       Bytes({'x', 0x00, 0x00, 0x00, 0x03})},
      {"letter alpha default", [] { return TMathAlphaAtom::CreateAtom(nullptr, 0x03B1, V::mvDefault); },
       Bytes({0xB1, 0x03, 0x00, 0x00, 0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathAtom> atom = c.make();
    EXPECT_EQ(testing::StoreDataOf(*atom), Concat(DefaultBaseData(), c.own));
    testing::RoundTrip(*atom);
  }
  TMathAlphaAtom letter;
  // The record head is six bytes, with the tag starting at offset 3, so 'a' of "alp" is found
  // there. A letter's own data are five bytes: four for the code point and one for the variant.
  EXPECT_EQ(TBytes(testing::StoreRecord(&letter)).size(), 6 + DefaultBaseData().size() + 5);
  EXPECT_EQ(TBytes(testing::StoreRecord(&letter)).at(3), 'a');
}

TEST(CharAtoms, NonDefaultFieldsSurviveTheRoundTrip) {
  auto number = TMathNumberAtom::CreateAtom(nullptr, u"\u0663\U0001D7CE\u00B2", V::mvDefaultBold);
  // The letter passed in comes back as the subscript, so its variant shows that nested atoms are
  // written with their fields too.
  testing::DecorateBase(*number, TMathAlphaAtom::CreateAtom(nullptr, 'n', V::mvScript));
  auto loaded = testing::RoundTrip(*number);
  auto* n = dynamic_cast<TMathNumberAtom*>(loaded.get());
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Number(), u"\u0663\U0001D7CE\u00B2");
  EXPECT_EQ(n->StoredVariant(), V::mvDefaultBold);
  auto* sub = dynamic_cast<TMathAlphaAtom*>(n->GetSubscript());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->StoredVariant(), V::mvScript);

  // Texts may hold anything, an unpaired surrogate included.
  auto odd = TMathNumberAtom::CreateAtom(nullptr, std::u16string(1, char16_t(0xDC00)) + u"1", V::mvDefault);
  auto back = testing::RoundTrip(*odd);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(static_cast<TMathNumberAtom*>(back.get())->Number(), odd->Number());

  // U+10FFFF and 0 are the two ends of the code point range, and both must be accepted.
  auto ord = TMathOrdinaryAtom::CreateAtom(nullptr, 0x10FFFF);
  testing::DecorateBase(*ord, TMathOrdinaryAtom::CreateAtom(nullptr, 0));
  testing::RoundTrip(*ord);
}

TEST(CharAtoms, DamagedRecordsRaise) {
  const std::unique_ptr<TMathAtom> atoms[] = {
      TMathNumberAtom::CreateAtom(nullptr, u"42", V::mvMonospace),
      TMathOrdinaryAtom::CreateAtom(nullptr, 0x221E),
      TMathAlphaAtom::CreateAtom(nullptr, 'q', V::mvFraktur),
  };
  for (const auto& atom : atoms) testing::ExpectEveryTruncationRaises(testing::StoreRecord(atom.get()));

  // The kind's own data start after the six-byte head and the common data. For an ordinary symbol
  // and a letter this is the low byte of the code point.
  const size_t ownAt = 6 + DefaultBaseData().size();
  // The variant byte is the last one of a number and of a letter.
  for (size_t i : {size_t{0}, size_t{2}}) {
    TBytes bad = testing::StoreRecord(atoms[i].get());
    // Variants run up to 15, so 16 is the first value to be refused.
    bad.back() = 16;
    EXPECT_TRUE(testing::ReadRaises(bad));
  }
  // Code points: surrogates and values past U+10FFFF.
  for (size_t i : {size_t{1}, size_t{2}}) {
    // The first two values are the ends of the surrogate range, the third is the first one past
    // U+10FFFF, and the last has all bits set.
    for (uint32_t code : {0xD800u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
      TBytes bad = testing::StoreRecord(atoms[i].get());
      // The code point is patched in low byte first, as the record holds it: 0x110000 becomes 00
      // 00 11 00.
      for (int b = 0; b < 4; ++b) bad[ownAt + b] = static_cast<uint8_t>(code >> (8 * b));
      EXPECT_TRUE(testing::ReadRaises(bad)) << std::hex << code;
    }
  }
}

// ---- splitting ----

TEST(NumberAtom, SplitsIntoOneNumberPerCodePoint) {
  struct Case {
    std::u16string number;
    std::vector<std::u16string> parts;  // empty: cannot split
  };
  // Splitting goes by code point and not by UTF-16 unit. U+1D7CE followed by "1" is three units
  // but gives two parts, and U+1D7CF alone can't be split although it takes two units. A high
  // surrogate with no low one after it forms a part of its own.
  const Case cases[] = {
      {u"12.5", {u"1", u"2", u".", u"5"}},
      {u"\U0001D7CE1", {u"\U0001D7CE", u"1"}},
      {u"7", {}},
      {u"", {}},
      {u"\U0001D7CF", {}},
      {std::u16string(1, char16_t(0xD835)) + u"1", {std::u16string(1, char16_t(0xD835)), u"1"}},
  };
  for (const Case& c : cases) {
    auto number = TMathNumberAtom::CreateAtom(nullptr, c.number, V::mvBold);
    number->SetParentColor(false);
    number->SetColor(0x0000FF);
    number->SetTooltip(u"tip");
    number->AddSuperscript(TMathNumberAtom::CreateAtom(nullptr, u"2", V::mvDefault));
    EXPECT_EQ(number->CanSplit(), !c.parts.empty());
    TMathAtomArray atoms;
    // The array starts with a stray atom to show that SplitToArray replaces the contents. If the
    // number can't be split, the array ends up empty.
    atoms.push_back(TMathOrdinaryAtom::CreateAtom(nullptr, 'x'));
    number->SplitToArray(atoms);
    ASSERT_EQ(atoms.size(), c.parts.size());
    for (size_t i = 0; i < atoms.size(); ++i) {
      auto* digit = dynamic_cast<TMathNumberAtom*>(atoms[i].get());
      ASSERT_NE(digit, nullptr);
      EXPECT_EQ(digit->Number(), c.parts[i]);
      EXPECT_EQ(digit->StoredVariant(), V::mvBold);
      EXPECT_FALSE(digit->ParentColor());
      EXPECT_EQ(digit->Color(), 0x0000FF);
      EXPECT_EQ(digit->GetTooltip(), u"tip");
      // Each digit gets the variant, colour and tooltip of the number but no scripts, since a
      // copied exponent would apply to every digit.
      EXPECT_FALSE(digit->HaveScripts());
      EXPECT_EQ(digit->GetOwner(), nullptr);
    }
    // The split number itself is unchanged.
    EXPECT_EQ(number->Number(), c.number);
    EXPECT_NE(number->GetSuperscript(), nullptr);
  }
}

// Unlike SplitToArray, this empties the number of its scripts. The colour, style, link and scripts
// go to the list, and the digits keep only the variant for themselves.
TEST(NumberAtom, SplitToListMovesLookAndScriptsOntoTheList) {
  TMathAtom owner;
  auto number = TMathNumberAtom::CreateAtom(nullptr, u"12.5", V::mvDoubleStruck);
  number->SetParentColor(false);
  number->SetColor(0x00FF00);
  number->SetParentStyle(false);
  number->SetStyle(TMathStyle::msTextStyle);
  number->SetHyperlink(u"link");
  number->AddSuperscript(TMathNumberAtom::CreateAtom(nullptr, u"2", V::mvDefault));
  number->AddSubscript(TMathAlphaAtom::CreateAtom(nullptr, 'k', V::mvDefault));
  // The raw pointer is kept to prove that the very same script atom is moved and given a new
  // owner, not copied.
  TMathAtom* sup = number->GetSuperscript();

  std::unique_ptr<TMathAtom> split = number->SplitToList(&owner);
  auto* list = dynamic_cast<TMathAtomList*>(split.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetOwner(), &owner);
  EXPECT_EQ(list->GetSuperscript(), sup);
  EXPECT_EQ(sup->GetOwner(), list);
  EXPECT_NE(list->GetSubscript(), nullptr);
  EXPECT_FALSE(number->HaveScripts());
  EXPECT_FALSE(list->ParentColor());
  EXPECT_EQ(list->Color(), 0x00FF00);
  EXPECT_EQ(list->Style(), TMathStyle::msTextStyle);
  EXPECT_EQ(list->GetHyperlink(), u"link");

  const std::u16string digits[] = {u"1", u"2", u".", u"5"};
  ASSERT_EQ(list->Count(), 4);
  for (int32_t i = 0; i < list->Count(); ++i) {
    auto* digit = dynamic_cast<TMathNumberAtom*>(list->Item(i));
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->Number(), digits[i]);
    EXPECT_EQ(digit->StoredVariant(), V::mvDoubleStruck);
    EXPECT_FALSE(digit->HaveScripts());
    EXPECT_EQ(digit->GetOwner(), list);
    // The digits inherit what the list took over.
    EXPECT_TRUE(digit->ParentColor());
    // GetStyle gives the style in force, which the digit takes from the list. The link is found in
    // the same way, though the digit's own properties are empty.
    EXPECT_EQ(digit->GetStyle(), TMathStyle::msTextStyle);
    EXPECT_TRUE(digit->GetProperties().Empty());
    std::u16string link;
    EXPECT_TRUE(digit->IsHyperlink(link));
    EXPECT_EQ(link, u"link");
  }
  // With a single code point there is nothing to split, and the result is null, so a caller must
  // test it before use.
  EXPECT_EQ(TMathNumberAtom::CreateAtom(nullptr, u"7", V::mvDefault)->SplitToList(&owner), nullptr);
}

TEST(NumberAtom, NormalisationSplitsNumbersInListsAndScripts) {
  TMathAtomList row;
  row.AddAtom(TMathNumberAtom::CreateAtom(nullptr, u"12.5", V::mvBold));
  auto scripted = TMathNumberAtom::CreateAtom(nullptr, u"34", V::mvDefault);
  scripted->AddSuperscript(TMathNumberAtom::CreateAtom(nullptr, u"10", V::mvDefault));
  row.AddAtom(std::move(scripted));
  // Five items are expected: four digits from "12.5" and one list for "34". The digits of "34"
  // can't be placed straight into the row, because the exponent belongs to both of them together.
  row.Normalize(false);
  // The plain number gives way to its digits; the one with a script becomes a list.
  ASSERT_EQ(row.Count(), 5);
  for (int32_t i = 0; i < 4; ++i) {
    auto* digit = dynamic_cast<TMathNumberAtom*>(row.Item(i));
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->Number().size(), 1u);
    EXPECT_EQ(digit->StoredVariant(), V::mvBold);
  }
  auto* sub = dynamic_cast<TMathAtomList*>(row.Item(4));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->Count(), 2);
  // The script "10" was split too.
  auto* sup = dynamic_cast<TMathAtomList*>(sub->GetSuperscript());
  ASSERT_NE(sup, nullptr);
  EXPECT_EQ(sup->Count(), 2);
}

// ---- variants and character codes ----

TEST(NumberAtom, EffectiveVariantAndCharacterCode) {
  struct Case {
    std::u16string number;
    V stored;
    V effective;
    uint32_t code;
  };
  // For a number the default variant resolves to normal and the default bold to bold. The code is
  // then the digit's place in the styled block: bold digits start at U+1D7CE, so "7" gives
  // U+1D7D5, and double-struck ones at U+1D7D8, which gives U+1D7DF. A digit that is already a
  // styled code point is kept.
  const Case cases[] = {
      {u"7", V::mvDefault, V::mvNormal, '7'},
      {u"7", V::mvDefaultBold, V::mvBold, 0x1D7D5},
      {u"7", V::mvBold, V::mvBold, 0x1D7D5},
      {u"7", V::mvDoubleStruck, V::mvDoubleStruck, 0x1D7DF},
      {u"", V::mvDefault, V::mvNormal, 0},
      // A number of several code points stands for no single character.
      {u"12", V::mvDefault, V::mvNormal, 0},
      {u"\U0001D7CE", V::mvDefault, V::mvNormal, 0x1D7CE},
  };
  for (const Case& c : cases) {
    auto atom = TMathNumberAtom::CreateAtom(nullptr, c.number, c.stored);
    EXPECT_EQ(atom->GetVariant(), c.effective);
    EXPECT_EQ(atom->GetDefVariant(), V::mvNormal);
    EXPECT_EQ(atom->GetCharCode(), c.code) << std::hex << c.code;
  }
}

TEST(AlphaAtom, EffectiveVariantFollowsTheLettersDefault) {
  struct Case {
    uint32_t letter;
    V stored;
    V def;
    V effective;
    uint32_t code;
  };
  // The default depends on the letter: Latin and small Greek ones are italic, while capital Greek
  // ones and digits are upright. So the default bold makes x bold italic but Alpha only bold.
  // Italic x is U+1D44E plus 23, or U+1D465. Italic h is the exception at U+210E, since Unicode
  // leaves its place in the italic block unassigned.
  const Case cases[] = {
      {'x', V::mvDefault, V::mvItalic, V::mvItalic, 0x1D465},
      {'h', V::mvDefault, V::mvItalic, V::mvItalic, 0x210E},
      {'x', V::mvDefaultBold, V::mvItalic, V::mvBoldItalic, 0x1D499},
      {'x', V::mvNormal, V::mvItalic, V::mvNormal, 'x'},
      {0x0391, V::mvDefault, V::mvNormal, V::mvNormal, 0x0391},
      {0x0391, V::mvDefaultBold, V::mvNormal, V::mvBold, 0x1D6A8},
      {0x03B1, V::mvDefault, V::mvItalic, V::mvItalic, 0x1D6FC},
      {0x03D5, V::mvDefault, V::mvItalic, V::mvItalic, 0x1D719},
      {'1', V::mvDefault, V::mvNormal, V::mvNormal, '1'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.letter << " " << static_cast<int>(c.stored));
    auto atom = TMathAlphaAtom::CreateAtom(nullptr, c.letter, c.stored);
    EXPECT_EQ(atom->GetDefVariant(), c.def);
    EXPECT_EQ(atom->GetVariant(), c.effective);
    EXPECT_EQ(atom->GetCharCode(), c.code);
  }
}

// An unset variant takes what is asked, and one already set keeps its value unless combining is
// allowed, as when bold and italic give bold italic. A letter stays unset if asked for what is
// already its default. A number has no such exception and stores normal even though it would look
// the same.
TEST(CharAtoms, TrySetVariantRules) {
  struct Case {
    const char* name;
    bool alpha;  // else a number
    V stored;
    V asked;
    bool combine;
    V result;
  };
  const Case cases[] = {
      {"letter x asked italic stays unset", true, V::mvDefault, V::mvItalic, false, V::mvDefault},
      {"letter x asked bold", true, V::mvDefault, V::mvBold, false, V::mvBold},
      {"letter bold combined with italic", true, V::mvBold, V::mvItalic, true, V::mvBoldItalic},
      {"letter bold, no combining", true, V::mvBold, V::mvItalic, false, V::mvBold},
      {"letter default bold combined with italic", true, V::mvDefaultBold, V::mvItalic, true, V::mvBoldItalic},
      {"number takes what it is asked", false, V::mvDefault, V::mvNormal, false, V::mvNormal},
      {"number takes italic", false, V::mvDefault, V::mvItalic, true, V::mvItalic},
      {"number fraktur combined with bold", false, V::mvFraktur, V::mvBold, true, V::mvBoldFraktur},
      {"number set variant stays", false, V::mvFraktur, V::mvBold, false, V::mvFraktur},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathAtom> atom;
    if (c.alpha)
      atom = TMathAlphaAtom::CreateAtom(nullptr, 'x', c.stored);
    else
      atom = TMathNumberAtom::CreateAtom(nullptr, u"1", c.stored);
    // The scripts are asked too.
    atom->AddSuperscript(TMathAlphaAtom::CreateAtom(nullptr, 'y', V::mvDefault));
    atom->TrySetVariant(c.asked, c.combine);
    // The property gives the stored variant, not the effective one; otherwise the unset x would
    // read as italic here.
    TBytes value;
    atom->GetSimpleProperty(P::mspVariant, 0, value);
    EXPECT_EQ(value, Bytes({static_cast<int>(c.result)}));
    auto* sup = static_cast<TMathAlphaAtom*>(atom->GetSuperscript());
    // The script y starts unset and is a letter whose default is italic, so asking for italic
    // leaves it unset and any other variant is stored. This holds whatever the atom above it
    // decided for itself.
    EXPECT_EQ(sup->StoredVariant(), c.asked == V::mvItalic ? V::mvDefault : c.asked);
  }
}

TEST(CharAtoms, SetVariantStoresItAndReachesTheScripts) {
  auto number = TMathNumberAtom::CreateAtom(nullptr, u"1", V::mvBold);
  number->AddSubscript(TMathAlphaAtom::CreateAtom(nullptr, 'i', V::mvDefault));
  // SetVariant overwrites without the checks of TrySetVariant, so a bold number can be put back to
  // the default.
  number->SetVariant(V::mvDefault);
  EXPECT_EQ(number->StoredVariant(), V::mvDefault);
  number->SetVariant(V::mvSansSerif);
  EXPECT_EQ(number->StoredVariant(), V::mvSansSerif);
  EXPECT_EQ(static_cast<TMathAlphaAtom*>(number->GetSubscript())->StoredVariant(), V::mvSansSerif);

  // The ordinary symbol has no variant of its own but passes it on.
  auto ord = TMathOrdinaryAtom::CreateAtom(nullptr, 0x221E);
  ord->AddSubscript(TMathAlphaAtom::CreateAtom(nullptr, 'i', V::mvDefault));
  ord->SetVariant(V::mvBold);
  // The subscript was made bold by the line before, and combining italic with that gives the bold
  // italic expected below. The symbol itself still reports the default and an unchanged code
  // point.
  ord->TrySetVariant(V::mvItalic, true);
  EXPECT_EQ(ord->GetVariant(), V::mvDefault);
  EXPECT_EQ(ord->GetCharCode(), 0x221Eu);
  EXPECT_EQ(static_cast<TMathAlphaAtom*>(ord->GetSubscript())->StoredVariant(), V::mvBoldItalic);
  EXPECT_FALSE(ord->HasSimpleProperty(P::mspVariant));
}

// ---- simple properties ----

TEST(CharAtoms, CharacterAndVariantProperties) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMathAtom>()> make;
    bool hasChar;
    bool hasVariant;
    TBytes charBytes;
  };
  // A number offers the character property only if its text is a single UTF-16 unit, so both "55"
  // and U+1D7CE say no. Reading it works all the same and gives the first code point, '5' for
  // "55".
  const Case cases[] = {
      {"one-digit number", [] { return TMathNumberAtom::CreateAtom(nullptr, u"5", V::mvDefault); }, true, true,
       Bytes({'5', 0, 0, 0})},
      {"two-digit number", [] { return TMathNumberAtom::CreateAtom(nullptr, u"55", V::mvDefault); }, false, true,
       Bytes({'5', 0, 0, 0})},
      {"number outside the BMP", [] { return TMathNumberAtom::CreateAtom(nullptr, u"\U0001D7CE", V::mvDefault); },
       false, true, Bytes({0xCE, 0xD7, 0x01, 0})},
      {"ordinary", [] { return TMathOrdinaryAtom::CreateAtom(nullptr, 0x2205); }, true, false,
       Bytes({0x05, 0x22, 0, 0})},
      {"letter", [] { return TMathAlphaAtom::CreateAtom(nullptr, 0x03C9, V::mvBold); }, true, true,
       Bytes({0xC9, 0x03, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathAtom> atom = c.make();
    EXPECT_EQ(atom->HasSimpleProperty(P::mspChar), c.hasChar);
    EXPECT_EQ(atom->HasSimpleProperty(P::mspVariant), c.hasVariant);
    EXPECT_FALSE(atom->HasSimpleProperty(P::mspTextVariant));
    TBytes value;
    atom->GetSimpleProperty(P::mspChar, 0, value);
    EXPECT_EQ(value, c.charBytes);

    // A character outside the BMP is taken whole; surrogates are refused.
    atom->SetSimpleProperty(P::mspChar, 0, Bytes({0x00, 0xD4, 0x01, 0x00}));
    atom->GetSimpleProperty(P::mspChar, 0, value);
    EXPECT_EQ(value, Bytes({0x00, 0xD4, 0x01, 0x00}));
    // The three refused values are a surrogate, 0x110000 and a value of one byte instead of four.
    // The read that follows shows that none of them changed the character.
    EXPECT_THROW(atom->SetSimpleProperty(P::mspChar, 0, Bytes({0x00, 0xD8, 0x00, 0x00})), EMathDebugException);
    EXPECT_THROW(atom->SetSimpleProperty(P::mspChar, 0, Bytes({0x00, 0x00, 0x11, 0x00})), EMathDebugException);
    EXPECT_THROW(atom->SetSimpleProperty(P::mspChar, 0, Bytes({0x41})), EMathDebugException);
    atom->GetSimpleProperty(P::mspChar, 0, value);
    EXPECT_EQ(value, Bytes({0x00, 0xD4, 0x01, 0x00}));

    if (c.hasVariant) {
      // 15 is the highest variant accepted, and 16 must raise, the same limit as in the records.
      atom->SetSimpleProperty(P::mspVariant, 0, Bytes({15}));
      atom->GetSimpleProperty(P::mspVariant, 0, value);
      EXPECT_EQ(value, Bytes({15}));
      EXPECT_THROW(atom->SetSimpleProperty(P::mspVariant, 0, Bytes({16})), EMathDebugException);
    }
  }
  auto number = TMathNumberAtom::CreateAtom(nullptr, u"12", V::mvDefault);
  // Writing the character replaces the whole text of a number, not just its first digit.
  number->SetSimpleProperty(P::mspChar, 0, Bytes({'9', 0, 0, 0}));
  EXPECT_EQ(number->Number(), u"9");
}

TEST(CharAtoms, ClassAnswersAndBaseText) {
  const std::unique_ptr<TMathAtom> atoms[] = {
      TMathNumberAtom::CreateAtom(nullptr, u"12", V::mvDefault),
      TMathOrdinaryAtom::CreateAtom(nullptr, '!'),
      TMathAlphaAtom::CreateAtom(nullptr, 'x', V::mvDefault),
  };
  for (const auto& atom : atoms) {
    for (int side = 0; side < 3; ++side) EXPECT_EQ(atom->GetAtomClass(side), TMathAtomClass::macOrd);
    EXPECT_TRUE(atom->IsLeaf());
    EXPECT_TRUE(atom->IsWordPart());
    EXPECT_FALSE(atom->IsOpClass());
  }
  // Only the number has a base text that can be read and replaced; the two kinds holding a code
  // point answer with an empty string.
  EXPECT_EQ(atoms[0]->GetBaseText(), u"12");
  atoms[0]->SetBaseText(u"345");
  EXPECT_EQ(static_cast<TMathNumberAtom*>(atoms[0].get())->Number(), u"345");
  EXPECT_EQ(atoms[1]->GetBaseText(), u"");
  EXPECT_EQ(atoms[2]->GetBaseText(), u"");
}

TEST(CharAtoms, ClonesKeepTheirFields) {
  TMathAtom owner;
  auto letter = TMathAlphaAtom::CreateAtom(nullptr, 0x03B2, V::mvBoldItalic);
  letter->AddSuperscript(TMathNumberAtom::CreateAtom(nullptr, u"2", V::mvDefault));
  std::unique_ptr<TMathAtom> clone = owner.CloneAtom(letter.get());
  auto* copy = dynamic_cast<TMathAlphaAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Value(), 0x03B2u);
  EXPECT_EQ(copy->StoredVariant(), V::mvBoldItalic);
  ASSERT_NE(copy->GetSuperscript(), nullptr);
  // The script must be a different object with the same content. If the clone shared it, two atoms
  // would own the same script.
  EXPECT_NE(copy->GetSuperscript(), letter->GetSuperscript());
  EXPECT_EQ(static_cast<TMathNumberAtom*>(copy->GetSuperscript())->Number(), u"2");

  // This factory takes a code point and builds the text from it, so a value outside the BMP
  // becomes a surrogate pair.
  auto number = TMathNumberAtom::CreateAtomChar(nullptr, 0x1D7CE, V::mvMonospace);
  EXPECT_EQ(number->Number(), u"\U0001D7CE");
  auto numberCopy = TMathAtom::CloneWithoutOwner(number.get());
  EXPECT_EQ(static_cast<TMathNumberAtom*>(numberCopy.get())->Number(), u"\U0001D7CE");
  EXPECT_EQ(static_cast<TMathNumberAtom*>(numberCopy.get())->StoredVariant(), V::mvMonospace);

  auto ord = TMathOrdinaryAtom::CreateAtom(nullptr, 0x2200);
  // The clone is a temporary that lives to the end of the full expression, so the pointer taken
  // from it is valid for this comparison only.
  EXPECT_EQ(static_cast<TMathOrdinaryAtom*>(TMathAtom::CloneWithoutOwner(ord.get()).get())->Value(), 0x2200u);
}

// The stream looks tags up in the order of the class table; the leaf kinds hold their places
// in it.
TEST(LeafAtoms, TagsAreRegisteredInTableOrder) {
  const auto& classes = GetAtomClasses();
  const std::u16string_view order[] = {u"atm", u"num", u"ord", u"alp", u"plh", u"opp", u"fun",
                                       u"fop", u"bop", u"txt", u"spc", u"ker", u"lst"};
  // The table may be longer than this list, and only its first thirteen places are fixed. The
  // check must stop the test, because the loop below indexes the table without a bound of its own.
  ASSERT_GE(classes.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(classes[i].Tag, order[i]) << i;
}

}  // namespace
}  // namespace formulant
