/*
 * Pins down the table that maps three-letter class tags to atom factories, then the helpers that
 * free atom arrays, compare code arrays and classify spaces. Lookup by tag yields a pointer to a
 * table entry, and that entry's factory builds an atom carrying the same tag. The table is shared
 * by the tests in the process, so those that need the test kinds register them first, and sizes
 * are compared with a count taken beforehand, not with a fixed number.
 */
#include "atoms/core/atom_registry.h"

#include <gtest/gtest.h>

#include "atoms/core/atom_array.h"
#include "atoms/core/math_atom.h"
#include "foundations/text/math_error.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Char;

TEST(AtomRegistry, TheBaseClassComesFirstAndTagsMatchWithoutCase) {
  const auto& classes = GetAtomClasses();
  ASSERT_FALSE(classes.empty());
  EXPECT_EQ(classes.front().Tag, u"atm");
  for (const char16_t* tag : {u"atm", u"ATM", u"Atm"}) {
    TMathClass cls = FindAtomClassByTag(tag);
    ASSERT_NE(cls, nullptr);
    // Comparing addresses shows that a lookup returns the table's own entry and not an equal copy,
    // whatever the case of the letters.
    EXPECT_EQ(cls, &classes.front());
    std::unique_ptr<TMathAtom> atom = cls->Create(nullptr);
    EXPECT_EQ(atom->GetClassTag(), u"atm");
  }
  // Lengths two and four bracket the valid three, and the last tag starts with a Cyrillic letter
  // that only looks like a Latin "a".
  for (const char16_t* tag : {u"xyz", u"", u"at", u"atmx", u"\u0430tm"}) EXPECT_EQ(FindAtomClassByTag(tag), nullptr);
}

TEST(AtomRegistry, EveryRegisteredFactoryCreatesItsOwnTag) {
  testing::RegisterTestAtomClasses();
  TMathAtom owner;
  for (const TMathClassInfo& cls : GetAtomClasses()) {
    SCOPED_TRACE(std::string(cls.Tag.begin(), cls.Tag.end()));
    std::unique_ptr<TMathAtom> atom = cls.Create(&owner);
    EXPECT_EQ(atom->GetClassTag(), cls.Tag);
    EXPECT_EQ(atom->GetOwner(), &owner);
    // Finding the very same entry by its tag also rules out an earlier entry with that tag hiding
    // this one.
    EXPECT_EQ(FindAtomClassByTag(cls.Tag), &cls);
  }
}

// Kind checks tell tags apart by their characters: a copy of a tag held elsewhere is the same
// tag, and every two registered tags differ, whether they share the first characters or not.
TEST(AtomRegistry, ClassTagsAreToldApartByTheirCharacters) {
  testing::RegisterTestAtomClasses();
  const auto& classes = GetAtomClasses();
  for (const TMathClassInfo& a : classes) {
    // The copy has its own storage, so a comparison of pointers instead of characters would fail
    // below.
    const std::u16string copy(a.Tag);
    SCOPED_TRACE(std::string(copy.begin(), copy.end()));
    EXPECT_TRUE(SameClassTag(a.Tag, a.Tag));
    EXPECT_TRUE(SameClassTag(copy, a.Tag));
    EXPECT_TRUE(SameClassTag(a.Tag, copy));
    // For "atm" this compares "at" with "atm": a matching prefix is not enough.
    EXPECT_FALSE(SameClassTag(std::u16string_view(copy).substr(0, 2), a.Tag));
    EXPECT_FALSE(SameClassTag(copy + u"x", a.Tag));
    EXPECT_FALSE(SameClassTag(u"", a.Tag));
    for (const TMathClassInfo& b : classes) {
      if (&a != &b) {
        EXPECT_FALSE(SameClassTag(copy, b.Tag)) << std::string(b.Tag.begin(), b.Tag.end());
      }
    }
  }
  // Evaluated at compile time, so the comparison has to stay constexpr.
  static_assert(SameClassTag(u"opp", u"opp") && !SameClassTag(u"opp", u"opq") && !SameClassTag(u"op", u"opp"));
}

TEST(AtomRegistry, RegistrationIsOpenButGuarded) {
  testing::RegisterTestAtomClasses();
  const size_t count = GetAtomClasses().size();
  // The same tag and factory again: nothing changes.
  TMathClass again = RegisterAtomClass(u"XCH", &CreateAtomOfKind<testing::TTestCharAtom>);
  EXPECT_EQ(again, FindAtomClassByTag(u"xch"));
  EXPECT_EQ(GetAtomClasses().size(), count);
  // Another factory under a known tag, or a malformed tag, is a programming fault.
  EXPECT_THROW(RegisterAtomClass(u"atm", &CreateAtomOfKind<testing::TTestCharAtom>), EMathDebugException);
  // Too short, then a digit among the letters, then a null factory: each is refused on its own.
  EXPECT_THROW(RegisterAtomClass(u"ab", &CreateAtomOfKind<TMathAtom>), EMathDebugException);
  EXPECT_THROW(RegisterAtomClass(u"a1b", &CreateAtomOfKind<TMathAtom>), EMathDebugException);
  EXPECT_THROW(RegisterAtomClass(u"qqq", nullptr), EMathDebugException);
  // A refused registration must leave no half-made entry behind.
  EXPECT_EQ(GetAtomClasses().size(), count);
}

// ---- atom arrays and code points ----

TEST(AtomArrays, FreeAtomArrayFreesEveryAtom) {
  // The counter is static and may not start at zero, so the checks use differences from this
  // value.
  const int live = testing::TTestCharAtom::LiveCount;
  TMathAtomArray atoms;
  atoms.push_back(Char('a'));
  atoms.push_back(nullptr);
  atoms.push_back(Char('b'));
  atoms.front()->GetViewInfo();
  FreeAtomsInfos(atoms);
  EXPECT_FALSE(atoms.front()->HasViewInfo());
  // Freeing the infos keeps the atoms: two are alive, and the null slot between them counts for
  // nothing.
  EXPECT_EQ(testing::TTestCharAtom::LiveCount, live + 2);
  FreeAtomArray(atoms);
  EXPECT_TRUE(atoms.empty());
  EXPECT_EQ(testing::TTestCharAtom::LiveCount, live);

  TMathAtom a;
  a.AddSubscript(Char('s'));
  a.GetSubscript()->GetEditInfo();
  // The atom lives on the stack, so only its infos may be freed. The walk must reach its subscript
  // and skip the null.
  TMathAtom* refs[] = {&a, nullptr};
  FreeAtomsInfos(refs);
  EXPECT_FALSE(a.GetSubscript()->HasEditInfo());
}

TEST(AtomArrays, CodeArraysCompareByLengthAndElements) {
  struct Case {
    TCodeArray a, b;
    bool equal;
  };
  const Case cases[] = {
      {{}, {}, true},
      {{'(', ')'}, {'(', ')'}, true},
      {{'('}, {'(', ')'}, false},
      {{'(', ']'}, {'(', ')'}, false},
      {{0x1D400}, {0x1D400}, true},
  };
  for (const Case& c : cases) {
    // Both orders are tried because a shorter array that is a prefix of the other could pass in
    // one direction only.
    EXPECT_EQ(IsEqualCodeArrays(c.a, c.b), c.equal);
    EXPECT_EQ(IsEqualCodeArrays(c.b, c.a), c.equal);
  }
}

TEST(AtomArrays, SpacesAndZeroWidthCharacters) {
  const uint32_t yes[] = {0x09, 0x0A, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x2005, 0x200A, 0x2028, 0x2029,
                          0x202F, 0x205F, 0x3000, 0x180E, 0x200B, 0x200C, 0x200D, 0x2060, 0x2061, 0x2062, 0x2063};
  const uint32_t no[] = {'a', 0x00, 0x08, 0x0E, 0x1F, 0x21, 0x7F, 0xA1, 0xAD, 0x200E, 0x2064, 0xFEFF, 0x3001,
                         0x1D400, 0x110000};
  for (uint32_t c : yes) {
    EXPECT_TRUE(IsSpaceOrZeroWidthCode(c)) << std::hex << c;
    EXPECT_TRUE(IsSpaceOrZeroWidthChar(static_cast<char16_t>(c))) << std::hex << c;
  }
  // Only the 32-bit form is tried here, as 0x1D400 and 0x110000 do not fit a char16_t.
  for (uint32_t c : no) EXPECT_FALSE(IsSpaceOrZeroWidthCode(c)) << std::hex << c;
  EXPECT_FALSE(IsSpaceOrZeroWidthChar(u'a'));
  EXPECT_FALSE(IsSpaceOrZeroWidthChar(0xD800));
}

}  // namespace
}  // namespace formulant
