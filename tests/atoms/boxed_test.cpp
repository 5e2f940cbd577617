/*
 * These tests pin down the box atom: its set of marks, its line colour, and the flag that makes
 * the line follow the text colour. The same three values are reached through the typed accessors,
 * through simple properties passed as byte strings, and through the native record, and the tests
 * check that these routes agree. Marks are packed as one bit each into two bytes, while the colour
 * and its flag influence each other when set. Refused values must leave the atom as it was.
 */
#include "atoms/kinds/boxed/boxed.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundations/text/math_error.h"
#include "tests/support/atom_records.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Char;
using testing::Concat;
using BS = TBoxedSide;
using SP = TMathAtomSimpleProperty;

class BoxedAtom : public ::testing::Test {
 protected:
  void SetUp() override { testing::RegisterTestAtomClasses(); }
};

// The default constructor gives the four sides, whereas CreateAtom takes exactly the set passed
// in. The class is looked up here as "Box", while the records further down are written with the
// tag "box".
TEST_F(BoxedAtom, StartsAsAFullBoxInTheTextColour) {
  TMathBoxedAtom boxed;
  EXPECT_EQ(boxed.Sides(), (TBoxedSides{BS::bsLeft, BS::bsRight, BS::bsTop, BS::bsBottom}));
  EXPECT_TRUE(boxed.LineColorAsTextColor());
  EXPECT_EQ(boxed.LineColor(), 0);
  auto strike = TMathBoxedAtom::CreateAtom(nullptr, {BS::bsStrikeH});
  EXPECT_EQ(strike->Sides(), TBoxedSides{BS::bsStrikeH});
  TMathClass cls = FindAtomClassByTag(u"Box");
  ASSERT_NE(cls, nullptr);
  EXPECT_NE(dynamic_cast<TMathBoxedAtom*>(cls->Create(nullptr).get()), nullptr);
}

TEST_F(BoxedAtom, TheLineColourStaysWithTheBox) {
  TMathBoxedAtom outer;
  outer.AddBase(std::make_unique<TMathBoxedAtom>());
  outer.AddSuperscript(std::make_unique<TMathBoxedAtom>());
  // Setting a colour also clears the follow-the-text flag, which no other call here touches.
  outer.SetLineColor(0x00FF00);
  EXPECT_FALSE(outer.LineColorAsTextColor());
  EXPECT_EQ(outer.LineColor(), 0x00FF00);
  EXPECT_FALSE(outer.GetLineColorAsTextColor());
  EXPECT_EQ(outer.GetLineColor(), 0x00FF00);
  // Neither the base nor the scripts take it.
  EXPECT_TRUE(static_cast<TMathBoxedAtom*>(outer.GetBase())->LineColorAsTextColor());
  EXPECT_TRUE(static_cast<TMathBoxedAtom*>(outer.GetSuperscript())->LineColorAsTextColor());
}

// Bit i of the little-endian pair stands for mark i. The four sides are bits 0 to 3, hence 0x0F;
// the bytes 01 10 read as 0x1001, so bit 0 is bsLeft and bit 12 is bsLongdiv. The refused 00 20 is
// 0x2000, which is bit 13.
TEST_F(BoxedAtom, SidesAreTwoLittleEndianBytes) {
  TMathBoxedAtom boxed;
  EXPECT_TRUE(boxed.HasSimpleProperty(SP::mspBoxedSides));
  EXPECT_TRUE(boxed.HasSimpleProperty(SP::mspLineColor));
  EXPECT_FALSE(boxed.HasSimpleProperty(SP::mspBarType));
  TBytes value;
  boxed.GetSimpleProperty(SP::mspBoxedSides, 0, value);
  EXPECT_EQ(value, Bytes({0x0F, 0x00}));
  boxed.SetSimpleProperty(SP::mspBoxedSides, 0, Bytes({0x01, 0x10}));  // bsLeft and bsLongdiv
  EXPECT_EQ(boxed.Sides(), (TBoxedSides{BS::bsLeft, BS::bsLongdiv}));
  boxed.GetSimpleProperty(SP::mspBoxedSides, 0, value);
  EXPECT_EQ(value, Bytes({0x01, 0x10}));
  // A mark past the thirteenth, or a short value, changes nothing.
  EXPECT_THROW(boxed.SetSimpleProperty(SP::mspBoxedSides, 0, Bytes({0x00, 0x20})), EMathDebugException);
  EXPECT_THROW(boxed.SetSimpleProperty(SP::mspBoxedSides, 0, Bytes({0x02})), EMathDebugException);
  EXPECT_EQ(boxed.Sides(), (TBoxedSides{BS::bsLeft, BS::bsLongdiv}));
}

// The value is five bytes, the flag followed by the colour with its low byte first. Part 0 applies
// both, part 1 the flag alone and part 2 the colour alone. Turning the flag off by part 1 ignores
// the colour in the value: the line freezes at the text colour if it followed it until then, and
// otherwise keeps its own.
TEST_F(BoxedAtom, LineColourPartsSetFlagColourOrBoth) {
  const TBytes ownRed = Bytes({0, 0xFF, 0, 0, 0});     // own colour $0000FF
  const TBytes textBlue = Bytes({1, 0, 0, 0xFF, 0});   // follow the text; colour $FF0000
  struct Case {
    const char* name;
    bool startAsText;
    TBytes value;
    int part;
    bool asText;
    TColor color;
  };
  // The atom's text colour is $123456; an atom with its own colour starts with $00AA00.
  const Case cases[] = {
      {"both", true, ownRed, 0, false, 0x0000FF},
      {"both back to the text", false, textBlue, 0, true, 0xFF0000},
      {"flag off: the text colour becomes the line colour", true, ownRed, 1, false, 0x123456},
      {"flag off again keeps the own colour", false, ownRed, 1, false, 0x00AA00},
      {"flag on keeps the colour", false, textBlue, 1, true, 0x00AA00},
      {"colour only", true, ownRed, 2, true, 0x0000FF},
      {"another part changes nothing", false, textBlue, 3, false, 0x00AA00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMathBoxedAtom boxed;
    boxed.SetColor(0x123456);
    boxed.SetParentColor(false);
    // This one call sets up both starting conditions, the cleared flag and the colour $00AA00.
    if (!c.startAsText) boxed.SetLineColor(0x00AA00);
    boxed.SetSimpleProperty(SP::mspLineColor, c.part, c.value);
    EXPECT_EQ(boxed.LineColorAsTextColor(), c.asText);
    EXPECT_EQ(boxed.LineColor(), c.color);
    TBytes value;
    boxed.GetSimpleProperty(SP::mspLineColor, 0, value);
    // Reading part 0 gives all five bytes whatever part was written. For the colour $123456 with
    // the flag off they are 00 56 34 12 00.
    EXPECT_EQ(value, Concat({Bytes({c.asText ? 1 : 0}), Bytes({c.color & 0xFF, (c.color >> 8) & 0xFF,
                                                                (c.color >> 16) & 0xFF, 0})}));
  }
  TMathBoxedAtom boxed;
  // Four bytes are too short even for part 2, which uses the colour only, and the atom keeps its
  // defaults.
  EXPECT_THROW(boxed.SetSimpleProperty(SP::mspLineColor, 2, Bytes({0, 1, 2, 3})), EMathDebugException);
  EXPECT_TRUE(boxed.LineColorAsTextColor());
  EXPECT_EQ(boxed.LineColor(), 0);
}

TEST_F(BoxedAtom, CopiesTakeTheMarksAndTheLineColour) {
  auto boxed = TMathBoxedAtom::CreateAtom(nullptr, {BS::bsCircle, BS::bsArrowBLTR});
  boxed->SetLineColor(0x0000FF);
  boxed->AddBase(Char('c'));
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(boxed.get());
  auto* copy = dynamic_cast<TMathBoxedAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Sides(), (TBoxedSides{BS::bsCircle, BS::bsArrowBLTR}));
  EXPECT_FALSE(copy->LineColorAsTextColor());
  EXPECT_EQ(copy->LineColor(), 0x0000FF);
  EXPECT_EQ(copy->GetBase()->GetCharCode(), uint32_t{'c'});
}

// The box's own fields follow its base: two bytes of marks, then 0x09 if the line follows the text
// or 0x08 if it doesn't. Only after 0x08 come four bytes of colour. Long division with a vertical
// strike is bits 12 and 4, so 0x1010.
TEST_F(BoxedAtom, TheRecordHoldsTheMarksTheFlagAndAnOwnColour) {
  struct Case {
    const char* name;
    TBoxedSides sides;
    bool ownColor;
    TBytes tail;
  };
  const Case cases[] = {
      {"box in the text colour", kBoxSides, false, Bytes({0x0F, 0x00, 0x09})},
      {"long division, own colour", {BS::bsLongdiv, BS::bsStrikeV}, true,
       Bytes({0x10, 0x10, 0x08, 0x56, 0x34, 0x12, 0x00})},
      {"no marks", {}, false, Bytes({0x00, 0x00, 0x09})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto boxed = TMathBoxedAtom::CreateAtom(nullptr, c.sides);
    if (c.ownColor) boxed->SetLineColor(0x123456);
    boxed->AddBase(Char('b'));
    const TBytes base = testing::Record(u"xch", testing::StoreDataOf(*boxed->GetBase()));
    EXPECT_EQ(testing::StoreDataOf(*boxed), Concat({testing::kDefaultBaseData, base, c.tail}));
    std::unique_ptr<TMathAtom> copy = testing::RoundTrip(*boxed);
    auto* back = dynamic_cast<TMathBoxedAtom*>(copy.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Sides(), c.sides);
    EXPECT_EQ(back->LineColorAsTextColor(), !c.ownColor);
    // A box that follows the text stores no colour, so it reads back as 0.
    EXPECT_EQ(back->LineColor(), c.ownColor ? 0x123456 : 0);
    testing::ExpectDamageIsAReadError(testing::Store(boxed.get()));
  }
  // A mark past the thirteenth is damage.
  const TBytes good = testing::Record(u"box", Concat({testing::kDefaultBaseData, Bytes({0x08, 0xFF, 0x1F, 0x09})}));
  EXPECT_NE(testing::Load(good), nullptr);
  // Here 0x08 stands where the base record would be. The marks FF 1F fill bits 0 to 12, and FF 3F
  // adds bit 13, for which there is no mark.
  const TBytes bad = testing::Record(u"box", Concat({testing::kDefaultBaseData, Bytes({0x08, 0xFF, 0x3F, 0x09})}));
  EXPECT_NE(testing::ReadError(bad), u"(no error)");
}

}  // namespace
}  // namespace formulant
