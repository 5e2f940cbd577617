/*
 * Drives the special class, phantom, smash, vertical centre and overlap atoms through tables of
 * cases, one loop per table. A row holds a finished atom, the arguments for one or a lambda that
 * makes one, next to the answers it must give. Apart from the vertical centre, these kinds add one
 * value to the base atom, and that value reads as the same single byte through the property calls
 * and in the stored record: a phantom of width and depth is 5 in both. The last test stores one
 * byte past the range by hand, since the setters refuse to produce it.
 */
#include "atoms/kinds/class_atoms/class_atoms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/support/atom_records.h"
#include "tests/support/leak_check.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Char;
using testing::Concat;
using testing::TTestCharAtom;
using AC = TMathAtomClass;
using L = TMathLimitsPosition;
using SP = TMathAtomSimpleProperty;

class ClassAtoms : public testing::CharAtomLeakTest {};

// The class is set by hand, so a row can pair any code with any class, such as 'x' as an operator.
// The setter is called before the return because the result is seen only as a TMathAtom.
std::unique_ptr<TMathAtom> ClassChar(uint32_t code, AC cls) {
  auto atom = std::make_unique<TTestCharAtom>(nullptr, code);
  atom->SetAtomClassForTest(cls);
  return atom;
}

TEST_F(ClassAtoms, DefaultsAndTheClassEachKindShows) {
  // Around a binary sign: the special class shows its own class, phantom, smash and
  // overlap count as ordinary, the vertical centre as its base.
  struct Case {
    const char* name;
    std::unique_ptr<TMathBaseAtom> atom;
    AC shown;
  };
  Case cases[] = {
      {"special class", std::make_unique<TMathSpecialClassAtom>(), AC::macOrd},
      {"special class of Rel", TMathSpecialClassAtom::CreateAtom(nullptr, AC::macRel), AC::macRel},
      {"phantom", std::make_unique<TMathPhantomAtom>(), AC::macOrd},
      {"smash", std::make_unique<TMathSmashAtom>(), AC::macOrd},
      {"vertical centre", std::make_unique<TMathVCenterAtom>(), AC::macBin},
      {"overlap", std::make_unique<TMathOverlapAtom>(), AC::macOrd},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The base shows macBin, which differs from macOrd and macRel, so a kind that wrongly passed
    // its base's class through would fail. Only the vertical centre is expected to pass it on.
    c.atom->AddBase(ClassChar('+', AC::macBin));
    for (int side = 0; side < 3; ++side) EXPECT_EQ(c.atom->GetAtomClass(side), c.shown);
  }
  // These four read atoms that have no base, so they pin what the default constructors leave:
  // class Ord, no phantom types, a full smash and an overlap to the right.
  EXPECT_EQ(TMathSpecialClassAtom().AtomClass(), AC::macOrd);
  EXPECT_TRUE(TMathPhantomAtom().PhantomTypes().Empty());
  EXPECT_EQ(TMathSmashAtom().SmashType(), TSmashType::stFull);
  EXPECT_EQ(TMathOverlapAtom().OverlapType(), TOverlapType::otRight);
}

TEST_F(ClassAtoms, ASpecialClassOfOpPlacesLimitsAsAnOperator) {
  struct Case {
    AC cls;
    TMathStyle style;
    L own;
    L limits;
    // The static answer ignores the style. An Op with default limits in text style places them
    // after, yet its static position is still over, as in display style.
    L staticLimits;
  };
  // For an Op an explicit placement beats the style: mlpOver holds in text style and mlpAfter in
  // display style. For Bin and Ord the answer is mlpAfter in both columns, even where the row's
  // own value is mlpOver.
  const Case cases[] = {
      {AC::macOp, TMathStyle::msDisplayStyle, L::mlpDefault, L::mlpOver, L::mlpOver},
      {AC::macOp, TMathStyle::msDisplayStyleCramped, L::mlpDefault, L::mlpOver, L::mlpOver},
      {AC::macOp, TMathStyle::msTextStyle, L::mlpDefault, L::mlpAfter, L::mlpOver},
      {AC::macOp, TMathStyle::msTextStyle, L::mlpOver, L::mlpOver, L::mlpOver},
      {AC::macOp, TMathStyle::msDisplayStyle, L::mlpAfter, L::mlpAfter, L::mlpAfter},
      {AC::macBin, TMathStyle::msDisplayStyle, L::mlpOver, L::mlpAfter, L::mlpAfter},
      {AC::macOrd, TMathStyle::msDisplayStyle, L::mlpDefault, L::mlpAfter, L::mlpAfter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "class " << int(c.cls) << ", style " << int(c.style) << ", own " << int(c.own));
    auto atom = TMathSpecialClassAtom::CreateAtom(nullptr, c.cls);
    // The base's own answer must not leak through.
    auto base = ClassChar('x', AC::macOp);
    // The base is an operator with limits after, the opposite of what the first, second and fourth
    // rows expect, so a wrapper that asked its base would fail them.
    base->SetLimits(L::mlpAfter);
    atom->AddBase(std::move(base));
    atom->SetParentStyle(false);
    atom->SetStyle(c.style);
    atom->SetLimits(c.own);
    EXPECT_EQ(atom->GetLimitsPosition(), c.limits);
    EXPECT_EQ(atom->GetStaticLimitsPosition(), c.staticLimits);
  }
}

TEST_F(ClassAtoms, ASpecialClassOfBinOrRelIsABreakAlignOperator) {
  struct Case {
    AC cls;
    bool withBase;
    // Read only when withBase is set. It swaps the plain letter for a nested special class of Rel,
    // which aligns by itself.
    bool baseAligns;
    bool result;
  };
  // Two routes lead to true: the atom is Bin or Rel and has a base, or its base aligns. The last
  // row takes the second route, as Ord around a Rel aligns although Ord around 'x' does not.
  const Case cases[] = {
      {AC::macBin, true, false, true},  {AC::macRel, true, false, true},   {AC::macBin, false, false, false},
      {AC::macOrd, true, false, false}, {AC::macPunct, true, false, false}, {AC::macOrd, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "class " << int(c.cls) << (c.withBase ? " with base" : "")
                                      << (c.baseAligns ? " that aligns" : ""));
    auto atom = TMathSpecialClassAtom::CreateAtom(nullptr, c.cls);
    if (c.withBase) {
      if (c.baseAligns) {
        auto inner = TMathSpecialClassAtom::CreateAtom(nullptr, AC::macRel);
        // The inner atom needs a base too: the third row shows that a special class does not align
        // by its class alone when it has none.
        inner->AddBase(Char('='));
        atom->AddBase(std::move(inner));
      } else {
        atom->AddBase(Char('x'));
      }
    }
    EXPECT_EQ(atom->IsBreakAlignOperator(), c.result);
  }
}

TEST_F(ClassAtoms, EachFieldIsAOneByteSimpleProperty) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMathAtom>()> make;
    SP property;
    // The byte that the value given in make must read as, for example 7 for macPunct and 1 for
    // stHeight.
    TBytes before;
    TBytes set;
    std::function<void(const TMathAtom&)> check;
    // The first byte past the range. For the phantom it is a bit set: ptHeight reads 2 and width
    // with depth reads 5, so three bits are in use, 7 is the largest value and 8 is refused.
    TBytes invalid;
  };
  const Case cases[] = {
      {"special class", [] { return TMathSpecialClassAtom::CreateAtom(nullptr, AC::macPunct); }, SP::mspAtomClass,
       Bytes({7}), Bytes({9}),
       [](const TMathAtom& a) { EXPECT_EQ(static_cast<const TMathSpecialClassAtom&>(a).AtomClass(), AC::macSpace); },
       Bytes({10})},
      {"phantom", [] { return TMathPhantomAtom::CreateAtom(nullptr, {TPhantomType::ptHeight}); }, SP::mspPhantomTypes,
       Bytes({2}), Bytes({5}),
       [](const TMathAtom& a) {
         // The cast holds because check is only handed what the same row's make built. The
         // parentheses round the expected set keep its comma from splitting the macro's arguments.
         EXPECT_EQ(static_cast<const TMathPhantomAtom&>(a).PhantomTypes(),
                   (TPhantomTypes{TPhantomType::ptWidth, TPhantomType::ptDepth}));
       },
       Bytes({8})},
      {"smash", [] { return TMathSmashAtom::CreateAtom(nullptr, TSmashType::stHeight); }, SP::mspSmashType, Bytes({1}),
       Bytes({2}), [](const TMathAtom& a) { EXPECT_EQ(static_cast<const TMathSmashAtom&>(a).SmashType(), TSmashType::stDepth); },
       Bytes({3})},
      {"overlap", [] { return TMathOverlapAtom::CreateAtom(nullptr, TOverlapType::otCenter); }, SP::mspOverlapType,
       Bytes({1}), Bytes({2}),
       [](const TMathAtom& a) { EXPECT_EQ(static_cast<const TMathOverlapAtom&>(a).OverlapType(), TOverlapType::otLeft); },
       Bytes({3})},
  };
  const SP kindProperties[] = {SP::mspAtomClass, SP::mspPhantomTypes, SP::mspSmashType, SP::mspOverlapType};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathAtom> atom = c.make();
    // A kind must claim its own property and deny the other three, so a mixed-up property number
    // shows here rather than as a wrong value later.
    for (SP p : kindProperties) EXPECT_EQ(atom->HasSimpleProperty(p), p == c.property);
    TBytes value;
    atom->GetSimpleProperty(c.property, 0, value);
    EXPECT_EQ(value, c.before);
    atom->SetSimpleProperty(c.property, 0, c.set);
    c.check(*atom);
    atom->GetSimpleProperty(c.property, 0, value);
    EXPECT_EQ(value, c.set);
    // Both a byte out of range and an empty value must throw. The check after them shows that a
    // refused call leaves the field as it was, for instance still macSpace after the 10.
    EXPECT_THROW(atom->SetSimpleProperty(c.property, 0, c.invalid), EMathDebugException);
    EXPECT_THROW(atom->SetSimpleProperty(c.property, 0, TBytes{}), EMathDebugException);
    c.check(*atom);
    // The properties of the base still answer.
    atom->AddSuperscript(Char('s'));
    EXPECT_TRUE(atom->HasSimpleProperty(SP::mspAlignScrips));
    atom->SetSimpleProperty(SP::mspAlignScrips, 0, Bytes({1}));
    EXPECT_TRUE(atom->AlignScripts());
  }
  TMathVCenterAtom centre;
  // The vertical centre has no field of its own, so it must deny all four.
  for (SP p : kindProperties) EXPECT_FALSE(centre.HasSimpleProperty(p));
}

TEST_F(ClassAtoms, TheFieldIsOneRawByteAfterTheBaseRecord) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMathBaseAtom>()> make;
    TBytes tail;  // what follows the base record
    std::function<void(const TMathAtom&)> check;
  };
  const Case cases[] = {
      {"special class", [] { return TMathSpecialClassAtom::CreateAtom(nullptr, AC::macInner); }, Bytes({8}),
       [](const TMathAtom& a) { EXPECT_EQ(static_cast<const TMathSpecialClassAtom&>(a).AtomClass(), AC::macInner); }},
      {"phantom", [] { return TMathPhantomAtom::CreateAtom(nullptr, {TPhantomType::ptWidth, TPhantomType::ptDepth}); },
       Bytes({5}),
       [](const TMathAtom& a) {
         EXPECT_EQ(static_cast<const TMathPhantomAtom&>(a).PhantomTypes(),
                   (TPhantomTypes{TPhantomType::ptWidth, TPhantomType::ptDepth}));
       }},
      {"smash", [] { return TMathSmashAtom::CreateAtom(nullptr, TSmashType::stDepth); }, Bytes({2}),
       [](const TMathAtom& a) { EXPECT_EQ(static_cast<const TMathSmashAtom&>(a).SmashType(), TSmashType::stDepth); }},
      {"vertical centre", [] { return std::make_unique<TMathVCenterAtom>(); }, Bytes({}), [](const TMathAtom&) {}},
      {"overlap", [] { return TMathOverlapAtom::CreateAtom(nullptr, TOverlapType::otLeft); }, Bytes({2}),
       [](const TMathAtom& a) { EXPECT_EQ(static_cast<const TMathOverlapAtom&>(a).OverlapType(), TOverlapType::otLeft); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathBaseAtom> atom = c.make();
    atom->AddBase(Char('b'));
    const TBytes base = testing::Record(u"xch", testing::StoreDataOf(*atom->GetBase()));
    // The order is fixed: the base atom's data, the record of the base under its own tag, then the
    // field. The vertical centre has an empty tail, so its data ends with the base's record.
    EXPECT_EQ(testing::StoreDataOf(*atom), Concat({testing::kDefaultBaseData, base, c.tail}));
    std::unique_ptr<TMathAtom> copy = testing::RoundTrip(*atom);
    ASSERT_NE(copy, nullptr);
    c.check(*copy);
    // Cloning is checked apart from storing, since a field could survive one and be lost in the
    // other.
    c.check(*TMathAtom::CloneWithoutOwner(atom.get()));
    ASSERT_NE(static_cast<TMathBaseAtom*>(copy.get())->GetBase(), nullptr);
    EXPECT_EQ(static_cast<TMathBaseAtom*>(copy.get())->GetBase()->GetCharCode(), uint32_t{'b'});
    testing::ExpectDamageIsAReadError(testing::Store(atom.get()));
  }
}

TEST_F(ClassAtoms, AnOrdinalPastTheEnumerationIsDamage) {
  struct Case {
    std::u16string_view tag;
    int byte;
  };
  const Case cases[] = {{u"scl", 10}, {u"pht", 8}, {u"smh", 3}, {u"ovl", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "byte " << c.byte);
    // The good record differs from the bad one in its last byte alone, 0 against 3 for a smash.
    // That it loads proves the later error comes from the ordinal and not from the way the record
    // was put together.
    const TBytes good = testing::Record(c.tag, Concat({testing::kDefaultBaseData, Bytes({0x08, 0})}));
    EXPECT_NE(testing::Load(good), nullptr);
    const TBytes bad = testing::Record(c.tag, Concat({testing::kDefaultBaseData, Bytes({0x08, c.byte})}));
    EXPECT_NE(testing::ReadError(bad), u"(no error)");
  }
}

}  // namespace
}  // namespace formulant
