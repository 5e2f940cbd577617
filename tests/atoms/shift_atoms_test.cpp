/*
 * Pins down two byte forms of the raise/lower, move and resize-box atoms. The simple-property form
 * gives each size a fixed 16-byte record, while the stored form shrinks a default size to one kind
 * byte and gives other kinds eleven. Expected bytes are written out by hand, then the same bytes
 * are fed back through a setter or a reader to show that the fields return. Damaged input must be
 * refused in both forms, and a refused property must leave the atom as it was.
 */
#include "atoms/kinds/shift_atoms/shift_atoms.h"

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
using SP = TMathAtomSimpleProperty;

class ShiftAtoms : public testing::CharAtomLeakTest {};

TTeXSize Increment(double value, TSizeDimension unit) {
  TTeXSize size = TTeXSize::GetSize(value, unit);
  size.ValueType = TMathValueType::mvtIncrement;
  return size;
}

// Values are compared exactly, which works because 2.5, 1.5, 0.5 and -1 have exact binary forms
// and the 16-byte record holds the whole Double.
bool SameSize(const TTeXSize& a, const TTeXSize& b) {
  return a.Value == b.Value && a.Dimension == b.Dimension && a.SizeEntity == b.SizeEntity && a.ValueType == b.ValueType &&
         a.RelativeEntity == b.RelativeEntity && a.SizeType == b.SizeType;
}

// The 16-byte record of a default size: value 0, unit em (10), constant \baselineskip (50),
// exact, base size, kind default.
const TBytes kDefaultSizeBytes = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 10, 50, 0, 0, 0, 0, 0, 0});

// Two different byte patterns count as a default size here. A new raise atom gives zeros
// throughout, while move and resize give unit 10 and constant 50 at bytes 8 and 9. Both have kind
// 0 at byte 12. The leading byte is the type: 0 for stRaise, 1 for mtLeft.
TEST_F(ShiftAtoms, DefaultsAsTheirSimplePropertiesShowThem) {
  TBytes value;
  TMathRaiseLowerAtom raise;
  EXPECT_EQ(raise.ShiftType(), TShiftType::stRaise);
  EXPECT_TRUE(raise.Shift().IsDefault());
  raise.GetSimpleProperty(SP::mspRaiseProp, 0, value);
  EXPECT_EQ(value, TBytes(17, 0)) << "a default size whose every field is zero";

  TMathMoveCommandAtom move;
  EXPECT_EQ(move.MoveType(), TMoveType::mtLeft);
  move.GetSimpleProperty(SP::mspMoveProp, 0, value);
  EXPECT_EQ(value, Concat({Bytes({1}), kDefaultSizeBytes}));

  TMathResizeBoxAtom resize;
  resize.GetSimpleProperty(SP::mspResizeProp, 0, value);
  EXPECT_EQ(value, Concat({kDefaultSizeBytes, kDefaultSizeBytes, kDefaultSizeBytes, kDefaultSizeBytes, kDefaultSizeBytes}));
  EXPECT_EQ(value.size(), TMathResizeBoxAtom::kResizePropByteSize);
}

TEST_F(ShiftAtoms, SimplePropertiesCarryTypeAndSizes) {
  // 2.5 pt (0x4004000000000000), unit pt (0), constant \baselineskip, increment.
  const TTeXSize size = Increment(2.5, TSizeDimension::sdPoint);
  // The Double is little-endian, so 0x04 0x40 come last of its eight bytes. Then come unit 0,
  // constant 50, value type 1 (increment), base dimension 0 and kind 1.
  const TBytes sizeBytes = Bytes({0, 0, 0, 0, 0, 0, 0x04, 0x40, 0, 50, 1, 0, 1, 0, 0, 0});

  auto raise = TMathRaiseLowerAtom::CreateAtom(nullptr, TShiftType::stLower, size);
  TBytes value;
  raise->GetSimpleProperty(SP::mspRaiseProp, 0, value);
  EXPECT_EQ(value, Concat({Bytes({1}), sizeBytes}));
  // Starts from the defaults, stRaise and a default size, so both later checks fail unless the
  // setter really wrote the type and the size.
  TMathRaiseLowerAtom raise2;
  raise2.SetSimpleProperty(SP::mspRaiseProp, 0, value);
  EXPECT_EQ(raise2.ShiftType(), TShiftType::stLower);
  EXPECT_TRUE(SameSize(raise2.Shift(), size));

  auto move = TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtDown, size);
  move->GetSimpleProperty(SP::mspMoveProp, 0, value);
  EXPECT_EQ(value, Concat({Bytes({3}), sizeBytes}));
  TMathMoveCommandAtom move2;
  move2.SetSimpleProperty(SP::mspMoveProp, 0, value);
  EXPECT_EQ(move2.MoveType(), TMoveType::mtDown);
  EXPECT_TRUE(SameSize(move2.MoveSize(), size));

  const TTeXSize entity = TTeXSize::GetEntity(1.5, TMathConst::mcAxisHeight);
  const TTeXSize relative = TTeXSize::GetRelative(0.5, TRelativeSize::rsHeight);
  // The five sizes follow one another in argument order: width at byte 0, height at 16, depth at
  // 32, left space at 48 and vertical offset at 64.
  auto resize = TMathResizeBoxAtom::CreateAtom(nullptr, size, entity, relative, TTeXSize::Default(),
                                               TTeXSize::GetSize(-1, TSizeDimension::sdMu));
  resize->GetSimpleProperty(SP::mspResizeProp, 0, value);
  ASSERT_EQ(value.size(), 80u);
  EXPECT_EQ(TBytes(value.begin(), value.begin() + 16), sizeBytes);
  EXPECT_EQ(TBytes(value.begin() + 48, value.begin() + 64), kDefaultSizeBytes);
  // Height: kind entity (2) at byte 12, constant \axisheight (15) at byte 9.
  EXPECT_EQ(value[16 + 9], 15);
  EXPECT_EQ(value[16 + 12], 2);
  // Depth: base dimension height (2) at byte 11, kind relative (3).
  EXPECT_EQ(value[32 + 11], 2);
  EXPECT_EQ(value[32 + 12], 3);
  TMathResizeBoxAtom resize2;
  resize2.SetSimpleProperty(SP::mspResizeProp, 0, value);
  EXPECT_TRUE(SameSize(resize2.Width(), size));
  EXPECT_TRUE(SameSize(resize2.Height(), entity));
  EXPECT_TRUE(SameSize(resize2.Depth(), relative));
  EXPECT_TRUE(resize2.LSpace().IsDefault());
  EXPECT_TRUE(SameSize(resize2.VOffset(), TTeXSize::GetSize(-1, TSizeDimension::sdMu)));

  // Short or damaged values change nothing.
  struct Bad {
    SP property;
    TBytes bytes;
  };
  // Byte 64 + 12 is the kind of the fifth size, one past relative (3). The four sizes before it
  // are valid and differ from the defaults in part, so a setter that assigned fields while still
  // reading would be caught by the before/after comparison.
  TBytes badKind = value;
  badKind[64 + 12] = 4;
  // The width's other six bytes are already zero, so F0 7F at bytes 6 and 7 turn 2.5 into
  // 0x7FF0000000000000, positive infinity.
  TBytes notFinite = value;
  notFinite[7] = 0x7F;
  notFinite[6] = 0xF0;
  const Bad bads[] = {
      {SP::mspRaiseProp, Bytes({0})},
      {SP::mspRaiseProp, Concat({Bytes({2}), sizeBytes})},
      {SP::mspMoveProp, Concat({Bytes({4}), sizeBytes})},
      {SP::mspResizeProp, TBytes(value.begin(), value.begin() + 79)},
      {SP::mspResizeProp, badKind},
      {SP::mspResizeProp, notFinite},
  };
  for (const Bad& b : bads) {
    SCOPED_TRACE(::testing::Message() << "property " << int(b.property) << ", " << b.bytes.size() << " bytes");
    TMathRaiseLowerAtom r;
    TMathMoveCommandAtom m;
    TMathResizeBoxAtom z;
    // The casts give the three unrelated pointer types one common type, which the conditional
    // operator needs. A property that is neither raise nor move goes to the resize box.
    TMathAtom* target = b.property == SP::mspRaiseProp ? static_cast<TMathAtom*>(&r)
                        : b.property == SP::mspMoveProp ? static_cast<TMathAtom*>(&m)
                                                        : static_cast<TMathAtom*>(&z);
    TBytes before;
    target->GetSimpleProperty(b.property, 0, before);
    EXPECT_THROW(target->SetSimpleProperty(b.property, 0, b.bytes), EMathDebugException);
    TBytes after;
    target->GetSimpleProperty(b.property, 0, after);
    EXPECT_EQ(after, before);
  }
  EXPECT_FALSE(TMathResizeBoxAtom().HasSimpleProperty(SP::mspRaiseProp));
  EXPECT_TRUE(TMathResizeBoxAtom().HasSimpleProperty(SP::mspResizeProp));
}

TEST_F(ShiftAtoms, RecordsAreTheTypeByteAndTheSizesAfterTheBase) {
  // A default size is its kind byte; any other kind, the kind byte, a tagged Double and the
  // byte of its unit, constant or base dimension.
  const TBytes defaultSize = Bytes({0});
  // Kind 1, the Double's tag 0x15, 2.0 as eight little-endian bytes, then unit 0 for points:
  // eleven bytes in all.
  const TBytes twoPoints = Bytes({1, 0x15, 0, 0, 0, 0, 0, 0, 0, 0x40, 0});
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMathBaseAtom>()> make;
    TBytes tail;
  };
  const Case cases[] = {
      {"raise by default", [] { return std::make_unique<TMathRaiseLowerAtom>(); }, Concat({Bytes({0}), defaultSize})},
      {"lower by 2pt",
       [] {
         return TMathRaiseLowerAtom::CreateAtom(nullptr, TShiftType::stLower, TTeXSize::GetSize(2, TSizeDimension::sdPoint));
       },
       Concat({Bytes({1}), twoPoints})},
      {"move up by 2pt",
       [] { return TMathMoveCommandAtom::CreateAtom(nullptr, TMoveType::mtUp, TTeXSize::GetSize(2, TSizeDimension::sdPoint)); },
       Concat({Bytes({2}), twoPoints})},
      {"resize with defaults", [] { return std::make_unique<TMathResizeBoxAtom>(); },
       Concat({defaultSize, defaultSize, defaultSize, defaultSize, defaultSize})},
      {"resize with +2pt width",
       [] {
         // The expected tail starts with the same twoPoints as an exact 2pt, because the stored
         // form has no byte for the value type. An increment therefore can't be told from an exact
         // size in the record, unlike in the simple property, where byte 10 carries it.
         auto atom = std::make_unique<TMathResizeBoxAtom>();
         atom->SetWidth(Increment(2, TSizeDimension::sdPoint));
         return atom;
       },
       Concat({twoPoints, defaultSize, defaultSize, defaultSize, defaultSize})},
      {"resize with every kind",
       [] {
         return TMathResizeBoxAtom::CreateAtom(nullptr, TTeXSize::GetSize(2, TSizeDimension::sdPoint), TTeXSize::Default(),
                                               TTeXSize::GetEntity(2, TMathConst::mcAxisHeight),
                                               TTeXSize::GetRelative(2, TRelativeSize::rsTotalHeight),
                                               TTeXSize::GetSize(2, TSizeDimension::sdPoint));
       },
       Concat({twoPoints, defaultSize, Bytes({2, 0x15, 0, 0, 0, 0, 0, 0, 0, 0x40, 15}),
               Bytes({3, 0x15, 0, 0, 0, 0, 0, 0, 0, 0x40, 4}), twoPoints})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathBaseAtom> atom = c.make();
    atom->AddBase(Char('b'));
    // The base is stored as a full record of its own between the shared base data and the kind's
    // tail, so its expected bytes are built from the base atom itself.
    const TBytes base = testing::Record(u"xch", testing::StoreDataOf(*atom->GetBase()));
    const TBytes data = testing::StoreDataOf(*atom);
    EXPECT_EQ(data, Concat({testing::kDefaultBaseData, base, c.tail}));
    // The size is exactly what is written (a resize box has no type byte).
    EXPECT_EQ(atom->SizeOfData(), data.size());
    std::unique_ptr<TMathAtom> copy = testing::RoundTrip(*atom);
    ASSERT_NE(copy, nullptr);
    TBytes before, after;
    // Compares the clone with the original, not with the copy read back. The simple property is
    // the stricter measure, since it also shows the value type that the record drops.
    for (SP p : {SP::mspRaiseProp, SP::mspMoveProp, SP::mspResizeProp}) {
      if (!atom->HasSimpleProperty(p)) continue;
      atom->GetSimpleProperty(p, 0, before);
      TMathAtom::CloneWithoutOwner(atom.get())->GetSimpleProperty(p, 0, after);
      EXPECT_EQ(after, before) << "a clone has the same fields";
    }
    testing::ExpectDamageIsAReadError(testing::Store(atom.get()));
  }
}

TEST_F(ShiftAtoms, ADamagedSizeIsAReadError) {
  // The 0x08 stands where a base atom's record would begin and says that there is none, so the
  // kind's own bytes follow at once.
  const TBytes head = Concat({testing::kDefaultBaseData, Bytes({0x08})});
  struct Case {
    const char* name;
    TBytes record;
  };
  // Each tail is sound up to one fault. In the resize case four default sizes are read before kind
  // 4 turns up as the fifth. In the next, the record ends right after the Double, where the unit
  // byte is due. In the last, tag 0x02 announces a one-byte Integer, which must not be taken in
  // place of a Double.
  const Case cases[] = {
      {"shift type past lower", testing::Record(u"rla", Concat({head, Bytes({2, 0})}))},
      {"move type past down", testing::Record(u"mov", Concat({head, Bytes({4, 0})}))},
      {"size kind past relative", testing::Record(u"rbx", Concat({head, Bytes({0, 0, 0, 0, 4})}))},
      {"size without its unit", testing::Record(u"rla", Concat({head, Bytes({0, 1, 0x15, 0, 0, 0, 0, 0, 0, 0, 0x40})}))},
      {"size value not a Double", testing::Record(u"mov", Concat({head, Bytes({0, 1, 0x02, 5, 0})}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(testing::ReadError(c.record), u"(no error)");
  }
}

}  // namespace
}  // namespace formulant
