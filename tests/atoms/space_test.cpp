/*
 * Tests the space atom, whose behaviour follows from its type and one integer, the size. That
 * integer is a width in mu for mstCustom and an alignment index for forced and display breaks, so
 * the same number can mean different things. The tests run tables of type and size through storing
 * and reading, character codes, visibility, line breaking and simple properties. Others cover
 * damaged records, cloning, assignment from another kind and lookup by tag.
 */
#include "atoms/kinds/space/space.h"

#include <gtest/gtest.h>

#include "atoms/core/atom_registry.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "foundations/core/equation_properties.h"
#include "tests/support/atom_records.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::DefaultBaseData;
using T = TMathSpaceType;

TEST(SpaceAtom, NativeDataIsTheBaseThenCommandFlagTypeAndSize) {
  struct Case {
    T type;
    int32_t size;
    bool command;
    TBytes own;  // the kind's bytes after the base data
  };
  // The size takes the narrowest Integer that holds it, with its tag in front: 0x02 for one byte,
  // 0x03 for two, 0x04 for four. So -3 is 02 FD, 300 (0x012C) is 03 2C 01, and 100000 (0x000186A0)
  // is 04 A0 86 01 00. The first byte is the command flag, 0x09 for true and 0x08 for false.
  const Case cases[] = {
      // A new space: no command space, mstNormal, size 0 (Integer as vaInt8).
      {T::mstNormal, 0, false, Bytes({0x08, 0x00, 0x02, 0x00})},
      {T::mstFigure, 0, true, Bytes({0x09, 0x01, 0x02, 0x00})},
      {T::mstBreak, 2, true, Bytes({0x09, 0x04, 0x02, 0x02})},
      {T::mstCustom, -3, true, Bytes({0x09, 0x07, 0x02, 0xFD})},
      {T::mstCustom, 300, true, Bytes({0x09, 0x07, 0x03, 0x2C, 0x01})},
      {T::mstSoftBreak, 100000, false, Bytes({0x08, 0x06, 0x04, 0xA0, 0x86, 0x01, 0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    auto atom = TMathSpaceAtom::CreateAtom(nullptr, c.type, c.size, c.command);
    EXPECT_EQ(testing::StoreDataOf(*atom), Concat(DefaultBaseData(), c.own));
    auto loaded = testing::RoundTrip(*atom);
    // The cast gives null if the stored tag led to another class, and the assertion stops the test
    // before the pointer is used.
    auto* space = dynamic_cast<TMathSpaceAtom*>(loaded.get());
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->SpaceType(), c.type);
    EXPECT_EQ(space->Size(), c.size);
    EXPECT_EQ(space->CommandSpace(), c.command);
  }
  // The record: present flag, tag "spc", data.
  TMathSpaceAtom plain;
  // The tag is itself a stored string: 0x06, the length 3, then the letters. With the present flag
  // that makes six bytes ahead of the base data.
  EXPECT_EQ(testing::StoreRecord(&plain),
            Concat(Concat(Bytes({0x09, 0x06, 0x03, 's', 'p', 'c'}), DefaultBaseData()), Bytes({0x08, 0x00, 0x02, 0x00})));
}

TEST(SpaceAtom, NonDefaultBaseFieldsAndScriptsSurviveTheRoundTrip) {
  auto atom = TMathSpaceAtom::CreateAtom(nullptr, T::mstCustom, 18, true);
  testing::DecorateBase(*atom, TMathSpaceAtom::CreateAtom(nullptr, T::mstPunct, 0, true));
  auto loaded = testing::RoundTrip(*atom);
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->GetSubscript(), nullptr);
  // The original atom is still alive here, so a subscript left pointing at it instead of at the
  // loaded atom would show up as a different owner.
  EXPECT_EQ(loaded->GetSubscript()->GetOwner(), loaded.get());
  EXPECT_EQ(loaded->GetHyperlink(), u"https://example.org/\u00E9");
}

TEST(SpaceAtom, DamagedRecordsRaise) {
  // Size 300 needs a tag and two bytes, so the truncations also cut inside the number.
  auto atom = TMathSpaceAtom::CreateAtom(nullptr, T::mstCustom, 300, true);
  const TBytes record = testing::StoreRecord(atom.get());
  testing::ExpectEveryTruncationRaises(record);
  // The space type byte sits after the tag, the base data and the command flag.
  TBytes badType = record;
  // Six bytes of flag, string tag, length and letters, then the base data, then one byte for the
  // command flag.
  const size_t typeAt = 6 + DefaultBaseData().size() + 1;
  // Proves that the offset really hits the type byte (mstCustom is 7). Otherwise the next line
  // could damage some other field and the test would pass for the wrong reason.
  ASSERT_EQ(badType[typeAt], 7);
  badType[typeAt] = 8;
  EXPECT_TRUE(testing::ReadRaises(badType));
  // A string where the size Integer belongs.
  TBytes badSize(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(typeAt + 1));
  // 0x06 0x00 is a complete empty string, so the read has to fail on the kind of value and not
  // merely because the data ran out.
  badSize.insert(badSize.end(), {0x06, 0x00});
  EXPECT_TRUE(testing::ReadRaises(badSize));
}

TEST(SpaceAtom, CharacterCodeByKindAndWidth) {
  struct Case {
    T type;
    int32_t size;
    uint32_t code;
  };
  // With 18 mu to the em, 9 mu is the half-em space, 6 the third, 3 the sixth, and 4 stands for
  // the quarter, which is really 4.5. Widths without a matching character, such as 5 or -3, give
  // 0. A display break of size 3 also gives 0 and not 0x2006, because its size is no width.
  const Case cases[] = {
      {T::mstNormal, 0, 0x20},       {T::mstFigure, 0, 0x2007},     {T::mstPunct, 0, 0x2008},
      {T::mstCustom, 0, 0x200B},     {T::mstCustom, 1, 0x200A},     {T::mstCustom, 3, 0x2006},
      {T::mstCustom, 4, 0x2005},     {T::mstCustom, 6, 0x2004},     {T::mstCustom, 9, 0x2002},
      {T::mstCustom, 18, 0x2003},    {T::mstCustom, 5, 0},          {T::mstCustom, -3, 0},
      {T::mstAlignPoint, 0, 0},      {T::mstBreak, 0, 0},           {T::mstDisplayBreak, 3, 0},
      {T::mstSoftBreak, 0, 0},
  };
  for (const Case& c : cases) {
    auto atom = TMathSpaceAtom::CreateAtom(nullptr, c.type, c.size, true);
    EXPECT_EQ(atom->GetCharCode(), c.code) << static_cast<int>(c.type) << " " << c.size;
  }
}

TEST(SpaceAtom, ClassAndLeafAnswers) {
  TMathSpaceAtom atom;
  for (int side = 0; side < 3; ++side) EXPECT_EQ(atom.GetAtomClass(side), TMathAtomClass::macSpace);
  EXPECT_TRUE(atom.IsLeaf());
  EXPECT_TRUE(atom.IsWordPart());
  EXPECT_FALSE(atom.CanSplit());
  struct Case {
    T type;
    int32_t size;
    bool visible;
  };
  // A custom space counts as visible when its size is not zero, so -2 is visible and 0 is not.
  for (const Case& c : {Case{T::mstNormal, 0, true}, Case{T::mstFigure, 0, true}, Case{T::mstPunct, 0, true},
                        Case{T::mstCustom, -2, true}, Case{T::mstCustom, 0, false}, Case{T::mstAlignPoint, 0, false},
                        Case{T::mstBreak, 0, false}, Case{T::mstSoftBreak, 0, false}}) {
    EXPECT_EQ(TMathSpaceAtom::CreateAtom(nullptr, c.type, c.size, true)->IsVisibleSpace(), c.visible);
  }
}

TEST(SpaceAtom, ForcedAndDisplayBreaks) {
  TCustomEquationProperties onSpace;
  onSpace.SetAutoBreakStyles({TAutoBreakStyle::absBreakOnSpace});
  TCustomEquationProperties plain;
  plain.SetAutoBreakStyles({TAutoBreakStyle::absBreakOnBin, TAutoBreakStyle::absBreakOnRel});
  struct Case {
    T type;
    int32_t size;
    bool display;
    bool newLine;
    bool autoWithSpace;
    bool autoWithout;
  };
  // mstBreak starts a new line in both styles and is never offered as an automatic break.
  // mstDisplayBreak does the same in display style, but elsewhere becomes an automatic break that
  // needs no option. Ordinary spaces are break points only with absBreakOnSpace, and a custom
  // space only if its size is also positive.
  const Case cases[] = {
      {T::mstBreak, 2, true, true, false, false},
      {T::mstBreak, 2, false, true, false, false},
      {T::mstDisplayBreak, 1, true, true, false, false},
      {T::mstDisplayBreak, 1, false, false, true, true},
      {T::mstSoftBreak, 0, true, false, true, true},
      {T::mstAlignPoint, 0, false, false, false, false},
      {T::mstNormal, 0, false, false, true, false},
      {T::mstFigure, 0, false, false, true, false},
      {T::mstPunct, 0, false, false, true, false},
      {T::mstCustom, 3, false, false, true, false},
      {T::mstCustom, -3, false, false, false, false},
      {T::mstCustom, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " display " << c.display);
    auto atom = TMathSpaceAtom::CreateAtom(nullptr, c.type, c.size, true);
    atom->SetParentStyle(false);
    // The display cases use the cramped variant, so a check that knew only the plain display style
    // would fail.
    atom->SetStyle(c.display ? TMathStyle::msDisplayStyleCramped : TMathStyle::msTextStyle);
    // Both outputs start with values the test can tell apart from a result. The style must come
    // back as lbsNone even when the answer is false, whereas alignAt is checked only for a real
    // new line, where it equals the size.
    TLineBreakStyle style = TLineBreakStyle::lbsAuto;
    int32_t alignAt = -1;
    EXPECT_EQ(atom->IsNewLine(&plain, style, alignAt), c.newLine);
    EXPECT_EQ(style, TLineBreakStyle::lbsNone);
    if (c.newLine) {
      EXPECT_EQ(alignAt, c.size);
    }
    style = TLineBreakStyle::lbsAuto;
    EXPECT_EQ(atom->CanAutoBreak(&onSpace, style), c.autoWithSpace);
    EXPECT_EQ(style, TLineBreakStyle::lbsNone);
    EXPECT_EQ(atom->CanAutoBreak(&plain, style), c.autoWithout);
    // Null properties are accepted and give the same answer as a set without absBreakOnSpace.
    EXPECT_EQ(atom->CanAutoBreak(nullptr, style), c.autoWithout);
  }
}

TEST(SpaceAtom, SimplePropertiesByKind) {
  using P = TMathAtomSimpleProperty;
  struct Case {
    T type;
    int32_t size;
    bool alignAt, spaceSize, delimiterClass;
  };
  // One size field is offered under two names, mspBreakAlignAt for the two hard breaks and
  // mspSpaceSize for custom spaces. mspDelimiterClass depends on the current size as well: a
  // custom space of 0 has it, one of 5 does not.
  const Case cases[] = {
      {T::mstBreak, 0, true, false, false},         {T::mstDisplayBreak, 2, true, false, false},
      {T::mstSoftBreak, 0, false, false, false},    {T::mstCustom, 0, false, true, true},
      {T::mstCustom, 5, false, true, false},        {T::mstNormal, 0, false, false, false},
      {T::mstAlignPoint, 0, false, false, false},
  };
  for (const Case& c : cases) {
    auto atom = TMathSpaceAtom::CreateAtom(nullptr, c.type, c.size, true);
    EXPECT_EQ(atom->HasSimpleProperty(P::mspBreakAlignAt), c.alignAt);
    EXPECT_EQ(atom->HasSimpleProperty(P::mspSpaceSize), c.spaceSize);
    EXPECT_EQ(atom->HasSimpleProperty(P::mspDelimiterClass), c.delimiterClass);
    EXPECT_FALSE(atom->HasSimpleProperty(P::mspChar));
  }

  auto custom = TMathSpaceAtom::CreateAtom(nullptr, T::mstCustom, -5, true);
  TBytes value;
  custom->GetSimpleProperty(P::mspSpaceSize, 0, value);
  // The property is always a four-byte little-endian integer, here -5 in two's complement, unlike
  // the record with its varying width.
  EXPECT_EQ(value, Bytes({0xFB, 0xFF, 0xFF, 0xFF}));
  // Comes before the delimiter class is set, because only a custom space of size 0 has that
  // property.
  custom->SetSimpleProperty(P::mspSpaceSize, 0, Bytes({0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(custom->Size(), 0);
  custom->SetSimpleProperty(P::mspDelimiterClass, 0, Bytes({2}));
  EXPECT_EQ(custom->GetDelimiterClass(), TDelimiterClass::dcMiddle);
  custom->GetSimpleProperty(P::mspDelimiterClass, 0, value);
  EXPECT_EQ(value, Bytes({2}));
  // Class 4 is out of range and two bytes are too few for a size. Both calls must throw, and the
  // checks after them show that the earlier values, 0 and dcMiddle, remain.
  EXPECT_THROW(custom->SetSimpleProperty(P::mspDelimiterClass, 0, Bytes({4})), EMathDebugException);
  EXPECT_THROW(custom->SetSimpleProperty(P::mspSpaceSize, 0, Bytes({1, 2})), EMathDebugException);
  EXPECT_EQ(custom->Size(), 0);
  EXPECT_EQ(custom->GetDelimiterClass(), TDelimiterClass::dcMiddle);

  auto brk = TMathSpaceAtom::CreateAtom(nullptr, T::mstBreak, 0, true);
  brk->SetSimpleProperty(P::mspBreakAlignAt, 0, Bytes({0x07, 0x00, 0x00, 0x00}));
  EXPECT_EQ(brk->Size(), 7);
}

TEST(SpaceAtom, NormalizeMakesACommandSpaceAndCloneKeepsTheFields) {
  auto atom = TMathSpaceAtom::CreateAtom(nullptr, T::mstCustom, 0, false);
  atom->SetStretchDelimiter(TDelimiterClass::dcRight);
  // Runs before the cloning, so the clone is expected to carry the command flag that this call
  // turned on, not the false given at creation.
  atom->Normalize(false);
  EXPECT_TRUE(atom->CommandSpace());

  TMathSpaceAtom owner;
  // The atom on which CloneAtom is called becomes the clone's owner, and the argument is only the
  // source. As owner is declared first it is destroyed after the clone, so the clone's owner
  // pointer stays valid throughout.
  std::unique_ptr<TMathAtom> clone = owner.CloneAtom(atom.get());
  auto* copy = dynamic_cast<TMathSpaceAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetOwner(), &owner);
  EXPECT_EQ(copy->SpaceType(), T::mstCustom);
  EXPECT_EQ(copy->Size(), 0);
  EXPECT_TRUE(copy->CommandSpace());
  EXPECT_EQ(copy->GetDelimiterClass(), TDelimiterClass::dcRight);

  // Assigning from another kind copies only the base fields.
  auto number = TMathNumberAtom::CreateAtom(nullptr, u"1", TMathVariant::mvBold);
  // Gives the number an alignment of its own, so there is a base field whose arrival in the copy
  // can be seen.
  number->SetParentAlign(false);
  number->SetAlign(TAtomAlign::aaRight);
  copy->Assign(*number);
  EXPECT_EQ(copy->SpaceType(), T::mstCustom);
  EXPECT_EQ(copy->Align(), TAtomAlign::aaRight);
}

TEST(SpaceAtom, TheTagIsRegistered) {
  // Records carry the tag in lower case, so finding it as SPC also shows that the lookup ignores
  // case for this tag.
  TMathClass cls = FindAtomClassByTag(u"SPC");
  ASSERT_NE(cls, nullptr);
  EXPECT_NE(dynamic_cast<TMathSpaceAtom*>(cls->Create(nullptr).get()), nullptr);
}

}  // namespace
}  // namespace formulant
