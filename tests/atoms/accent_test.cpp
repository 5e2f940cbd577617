/*
 * Checks how an accent atom classifies its character, passes style and limits on, and carries its
 * two own values, character and stretching, through properties, copies and the binary record. The
 * fixture registers the label class before each test, as labels serve as bases and scripts
 * throughout. Most checks set a value one way and read it back another, so a refused write can be
 * told from a half-done one. The record test relies on a fixed byte order: the base atom's part
 * first, then the accent's own bytes.
 */
#include "atoms/kinds/accent/accent.h"

#include <gtest/gtest.h>

#include "atoms/core/atom_registry.h"
#include "foundations/text/math_error.h"
#include "tests/support/atom_records.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::Label;
using testing::Labels;
using LP = TMathLimitsPosition;
using S = TMathStyle;
using SP = TMathAtomSimpleProperty;

class AccentAtom : public ::testing::Test {
 protected:
  // The framework calls this before each test, so registering the class has to bear being repeated
  // within one process.
  void SetUp() override { testing::RegisterLabelAtomClass(); }
};

TEST_F(AccentAtom, StartsWithoutAnAccentAndDefaultStretching) {
  TMathAtom owner;
  TMathAccentAtom accent(&owner);
  EXPECT_EQ(accent.GetOwner(), &owner);
  EXPECT_EQ(accent.GetClassTag(), u"acc");
  EXPECT_EQ(accent.Accent(), 0u);
  EXPECT_EQ(accent.Stretch(), TMathStretchType::mstDefault);
  EXPECT_EQ(accent.GetBase(), nullptr);
  // The owner passed in is a back pointer here, and the unique_ptr still deletes the atom. owner
  // is declared first and therefore outlives both accents that point to it.
  auto hat = TMathAccentAtom::CreateAtom(&owner, 0x0302);
  EXPECT_EQ(hat->Accent(), 0x0302u);
  EXPECT_EQ(hat->Stretch(), TMathStretchType::mstDefault);
  EXPECT_EQ(hat->GetOwner(), &owner);
  // The generic stretch setter of atoms reaches the accent.
  TMathAtom* generic = hat.get();
  generic->SetStretch(TMathStretchType::mstNoStretch);
  EXPECT_EQ(hat->Stretch(), TMathStretchType::mstNoStretch);
  // The atom reports its tag in lower case, so this lookup succeeds if tags are matched without
  // regard to case.
  TMathClass cls = FindAtomClassByTag(u"ACC");
  ASSERT_NE(cls, nullptr);
  EXPECT_NE(dynamic_cast<TMathAccentAtom*>(cls->Create(nullptr).get()), nullptr);
}

TEST_F(AccentAtom, BracketsAndUnderAccentsAreToldByTheCharacter) {
  struct Case {
    uint32_t accent;
    bool bracket, under;
  };
  // The two answers are independent: 0x0332 is under but no bracket, 0x23DE a bracket but not
  // under, 0x23DF both. 0x23E2 lies one past the last bracket listed, and 0 is the atom without an
  // accent.
  const Case cases[] = {
      {0x0302, false, false},  // hat
      {0x0303, false, false},  // tilde
      {0x0332, false, true},   // low line
      {0x0330, false, true},   // tilde below
      {0x23DE, true, false},   // over brace
      {0x23DF, true, true},    // under brace
      {0x23B4, true, false},   // over bracket
      {0x23B5, true, true},    // under bracket
      {0x23DC, true, false},   // over parenthesis
      {0x23E1, true, true},    // under tortoise-shell bracket
      {0x23E2, false, false},
      {0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accent);
    auto accent = TMathAccentAtom::CreateAtom(nullptr, c.accent);
    EXPECT_EQ(accent->IsHorzBracketAccent(), c.bracket);
    EXPECT_EQ(accent->IsUnderAccent(), c.under);
    // A bracket's scripts are over and under scripts, whatever the atom says.
    accent->SetLimits(LP::mlpAfter);
    EXPECT_EQ(accent->GetStaticLimitsPosition(), c.bracket ? LP::mlpOver : LP::mlpAfter);
  }
}

TEST_F(AccentAtom, StaticLimitsOfAnAccentAreTheBaseAtomsAnswer) {
  auto hat = TMathAccentAtom::CreateAtom(nullptr, 0x0302);
  // There is no base to ask yet, so the answer is mlpAfter. Adding the base changes it although
  // nothing is set on the hat itself.
  EXPECT_EQ(hat->GetStaticLimitsPosition(), LP::mlpAfter);
  auto base = Label(u"sum");
  base->SetClasses(TMathAtomClass::macOp, TMathAtomClass::macOp);
  base->SetLimits(LP::mlpOver);
  hat->AddBase(std::move(base));
  EXPECT_EQ(hat->GetStaticLimitsPosition(), LP::mlpOver);
  EXPECT_EQ(hat->GetAtomClass(0), TMathAtomClass::macOp);
}

TEST_F(AccentAtom, TheBaseIsCrampedAndScriptsAreNot) {
  struct Case {
    S accent, base, superscript;
  };
  // Cramping of the superscript follows the accent's own style, not the base: msTextStyle gives
  // msScriptStyle, msTextStyleCramped gives msScriptStyleCramped. In the last row the superscript
  // stays at script-script, the smallest style.
  const Case cases[] = {
      {S::msDisplayStyle, S::msDisplayStyleCramped, S::msScriptStyle},
      {S::msTextStyle, S::msTextStyleCramped, S::msScriptStyle},
      {S::msTextStyleCramped, S::msTextStyleCramped, S::msScriptStyleCramped},
      {S::msScriptStyle, S::msScriptStyleCramped, S::msScriptScriptStyle},
      {S::msScriptScriptStyle, S::msScriptScriptStyleCramped, S::msScriptScriptStyle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.accent));
    auto accent = TMathAccentAtom::CreateAtom(nullptr, 0x23DE);
    accent->SetParentStyle(false);
    accent->SetStyle(c.accent);
    accent->AddBase(Label(u"x"));
    accent->AddSuperscript(Label(u"s"));
    EXPECT_EQ(accent->GetBase()->GetStyle(), c.base);
    EXPECT_EQ(accent->GetSuperscript()->GetStyle(), c.superscript);
  }
}

TEST_F(AccentAtom, CharacterAndStretchingAreFourBytesAndOne) {
  TMathAccentAtom accent;
  EXPECT_TRUE(accent.HasSimpleProperty(SP::mspChar));
  EXPECT_TRUE(accent.HasSimpleProperty(SP::mspStretch));
  EXPECT_FALSE(accent.HasSimpleProperty(SP::mspBarType));
  // The character travels low byte first: DE 23 00 00 reads as 0x23DE.
  accent.SetSimpleProperty(SP::mspChar, 0, Bytes({0xDE, 0x23, 0, 0}));
  accent.SetSimpleProperty(SP::mspStretch, 0, Bytes({1}));
  EXPECT_EQ(accent.Accent(), 0x23DEu);
  EXPECT_EQ(accent.Stretch(), TMathStretchType::mstStretch);
  TBytes value;
  accent.GetSimpleProperty(SP::mspChar, 0, value);
  EXPECT_EQ(value, Bytes({0xDE, 0x23, 0, 0}));
  accent.GetSimpleProperty(SP::mspStretch, 0, value);
  EXPECT_EQ(value, Bytes({1}));
  // The first value reads as 0xDC00, a surrogate, the second as 0x110000, one past the last code
  // point, and the third is two bytes short.
  for (const TBytes& bad : {Bytes({0x00, 0xDC, 0, 0}), Bytes({0, 0, 0x11, 0}), Bytes({0x02, 0x03})})
    EXPECT_THROW(accent.SetSimpleProperty(SP::mspChar, 0, bad), EMathDebugException);
  for (const TBytes& bad : {Bytes({3}), TBytes{}})
    EXPECT_THROW(accent.SetSimpleProperty(SP::mspStretch, 0, bad), EMathDebugException);
  // Both values are still those set before the failing calls, so input has to be checked before
  // anything is stored.
  EXPECT_EQ(accent.Accent(), 0x23DEu);
  EXPECT_EQ(accent.Stretch(), TMathStretchType::mstStretch);
}

TEST_F(AccentAtom, CopiesTakeTheAccentTheStretchingAndTheBase) {
  auto accent = TMathAccentAtom::CreateAtom(nullptr, 0x0303);
  accent->SetStretch(TMathStretchType::mstStretch);
  accent->AddBase(Label(u"x"));
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(accent.get());
  auto* copy = dynamic_cast<TMathAccentAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Accent(), 0x0303u);
  EXPECT_EQ(copy->Stretch(), TMathStretchType::mstStretch);
  EXPECT_EQ(Labels({copy->GetBase()}), u"x");
  // The base is copied along and must point to the copy, or it would refer to an atom that may be
  // gone.
  EXPECT_EQ(copy->GetBase()->GetOwner(), copy);
  TMathAtom plain;
  // A plain atom has no accent to give, so assigning from it must leave 0x0303 in place rather
  // than reset it to 0.
  copy->Assign(plain);
  EXPECT_EQ(copy->Accent(), 0x0303u);
}

TEST_F(AccentAtom, RecordIsTheBaseAtomsPartTheAccentAndTheStretching) {
  auto accent = TMathAccentAtom::CreateAtom(nullptr, 0x0302);
  accent->SetStretch(TMathStretchType::mstNoStretch);
  const TBytes expected = Concat({testing::RecordHead("acc"), testing::kDefaultAtomData,
                                  Bytes({0x08, 0x02, 0x03, 0x00, 0x00, 0x02})});
  EXPECT_EQ(testing::StoreRecord(accent.get()), expected);
  EXPECT_EQ(accent->SizeOfData(), 18u + 1 + 5);
  std::unique_ptr<TMathAtom> atom = testing::LoadRecord(expected);
  auto* back = dynamic_cast<TMathAccentAtom*>(atom.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Accent(), 0x0302u);
  EXPECT_EQ(back->Stretch(), TMathStretchType::mstNoStretch);
  EXPECT_EQ(back->GetBase(), nullptr);

  // This is the low byte of the character, five bytes from the end. at + 1 and at + 2 are its
  // second and third bytes, and at + 4 is the stretching.
  const size_t at = expected.size() - 5;
  testing::ExpectDamageRaises(expected, at + 1, 0xD8);  // U+D802: a surrogate
  testing::ExpectDamageRaises(expected, at + 2, 0x11);  // past U+10FFFF
  testing::ExpectDamageRaises(expected, at + 4, 0x03);  // stretching past the last

  for (uint32_t code : {0u, 0x0332u, 0x23DFu, 0x10FFFFu}) {
    SCOPED_TRACE(code);
    auto a = TMathAccentAtom::CreateAtom(nullptr, code);
    a->SetStretch(TMathStretchType::mstStretch);
    a->AddBase(Label(u"b"));
    a->AddSuperscript(Label(u"s"));
    std::unique_ptr<TMathAtom> copy = testing::ExpectRecordRoundTrip(*a);
    auto* c = dynamic_cast<TMathAccentAtom*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Accent(), code);
    EXPECT_EQ(c->Stretch(), TMathStretchType::mstStretch);
    EXPECT_EQ(Labels({c->GetBase(), c->GetSuperscript()}), u"b s");
    testing::ExpectEveryCutRaises(testing::StoreRecord(a.get()));
  }
}

}  // namespace
}  // namespace formulant
