/*
 * Checks what a kern atom stores, answers and copies, leaving its layout out. The size takes two
 * byte forms: in the stream it follows the base data as a kind byte plus what that kind needs, and
 * as a simple property it is a fixed 16-byte value. Both forms are compared byte for byte and read
 * back, then damaged in one way at a time to see that reading raises. The property test also
 * checks that a refused value leaves the old size in place.
 */
#include "atoms/kinds/kern/kern.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "atoms/core/atom_registry.h"
#include "tests/support/atom_records.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::DefaultBaseData;

TEST(KernAtom, NativeDataIsTheBaseThenTheSizeRecord) {
  struct Case {
    const char* name;
    TTeXSize size;
    TBytes own;
  };
  // After the kind byte come a type tag, the value as a little-endian Double and one byte for the
  // unit, constant or relative size. For -3 the Double is 0xC008000000000000, so its last two
  // bytes are 0x08, 0xC0. A default size is the kind byte alone.
  const Case cases[] = {
      {"new kern", TMathKernAtom().Size(), Bytes({0x00})},
      {"2pt", TTeXSize::GetSize(2, TSizeDimension::sdPoint),
       Bytes({0x01, 0x15, 0, 0, 0, 0, 0, 0, 0x00, 0x40, 0x00})},
      {"-3mu", TTeXSize::GetSize(-3, TSizeDimension::sdMu), Bytes({0x01, 0x15, 0, 0, 0, 0, 0, 0, 0x08, 0xC0, 0x0B})},
      {"1.5 axis height", TTeXSize::GetEntity(1.5, TMathConst::mcAxisHeight),
       Bytes({0x02, 0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0x0F})},
      {"0.5 height", TTeXSize::GetRelative(0.5, TRelativeSize::rsHeight),
       Bytes({0x03, 0x15, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0x02})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto atom = TMathKernAtom::CreateAtom(nullptr, c.size);
    EXPECT_EQ(testing::StoreDataOf(*atom), Concat(DefaultBaseData(), c.own));
    auto loaded = testing::RoundTrip(*atom);
    auto* kern = dynamic_cast<TMathKernAtom*>(loaded.get());
    ASSERT_NE(kern, nullptr);
    EXPECT_TRUE(kern->Size().IsEqual(c.size));
  }
  EXPECT_TRUE(TMathKernAtom().Size().IsDefault());
}

TEST(KernAtom, NonDefaultBaseFieldsSurviveTheRoundTrip) {
  auto atom = TMathKernAtom::CreateAtom(nullptr, TTeXSize::GetSize(-0.75, TSizeDimension::sdEm));
  testing::DecorateBase(*atom, TMathKernAtom::CreateAtom(nullptr, TTeXSize::GetSize(1, TSizeDimension::sdMu)));
  auto loaded = testing::RoundTrip(*atom);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetStyle(), TMathStyle::msScriptStyleCramped);
}

TEST(KernAtom, DamagedRecordsRaise) {
  auto atom = TMathKernAtom::CreateAtom(nullptr, TTeXSize::GetSize(-3, TSizeDimension::sdMu));
  const TBytes record = testing::StoreRecord(atom.get());
  testing::ExpectEveryTruncationRaises(record);
  // Six bytes precede the base data in a whole record, so the kern's own bytes start after both.
  // The next check stops the test if that no longer holds, before a patch can hit the wrong byte.
  const size_t kindAt = 6 + DefaultBaseData().size();
  ASSERT_EQ(record[kindAt], 0x01);
  struct Patch {
    const char* name;
    std::vector<std::pair<size_t, uint8_t>> bytes;  // offsets from the kind byte
  };
  // Offset 1 is the type tag, 2 to 9 the Double and 10 the unit. Bytes 8 and 9 are the top of the
  // Double: 0xFFFF has a full exponent and fraction bits, a NaN, while 0x7FF0 starts an infinity.
  const Patch patches[] = {
      {"kind past the last", {{0, 4}}},
      {"unit past the last", {{10, 13}}},
      {"an Integer where the Double belongs", {{1, 0x04}}},
      {"NaN", {{8, 0xFF}, {9, 0xFF}}},
      {"infinity", {{8, 0xF0}, {9, 0x7F}}},
  };
  for (const Patch& p : patches) {
    SCOPED_TRACE(p.name);
    TBytes bad = record;
    for (auto [offset, value] : p.bytes) bad[kindAt + offset] = value;
    EXPECT_TRUE(testing::ReadRaises(bad));
  }
}

TEST(KernAtom, ClassAnswers) {
  TMathKernAtom atom;
  for (int side = 0; side < 3; ++side) EXPECT_EQ(atom.GetAtomClass(side), TMathAtomClass::macSpace);
  EXPECT_TRUE(atom.IsLeaf());
  EXPECT_TRUE(atom.IsWordPart());
  EXPECT_EQ(atom.GetCharCode(), 0u);
  EXPECT_FALSE(atom.IsBreakAlignOperator());
}

TEST(KernAtom, TheKernSizePropertyIsTheWholeSizeRecord) {
  using P = TMathAtomSimpleProperty;
  auto atom = TMathKernAtom::CreateAtom(nullptr, TTeXSize::GetSize(2, TSizeDimension::sdPoint));
  EXPECT_TRUE(atom->HasSimpleProperty(P::mspKernSize));
  EXPECT_FALSE(atom->HasSimpleProperty(P::mspSpaceSize));
  TBytes value;
  atom->GetSimpleProperty(P::mspKernSize, 0, value);
  // Value 2.0, unit pt, constant \baselineskip (unused), exact, base size, kind dimension,
  // three zero bytes.
  EXPECT_EQ(value, Bytes({0, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0x32, 0x00, 0x00, 0x01, 0, 0, 0}));

  TTeXSize increment = TTeXSize::GetEntity(-1.5, TMathConst::mcAxisHeight);
  increment.ValueType = TMathValueType::mvtIncrement;
  TBytes bytes;
  AppendTeXSizeBytes(bytes, increment);
  ASSERT_EQ(bytes.size(), 16u);
  atom->SetSimpleProperty(P::mspKernSize, 0, bytes);
  EXPECT_TRUE(atom->Size().IsEqual(increment));
  EXPECT_EQ(atom->Size().ValueType, TMathValueType::mvtIncrement);
  // The vector still holds the earlier 16 bytes, so the getter has to replace its contents;
  // appending would fail the comparison.
  atom->GetSimpleProperty(P::mspKernSize, 0, value);
  EXPECT_EQ(value, bytes);

  // Damaged values raise and leave the size alone.
  struct Bad {
    const char* name;
    std::vector<std::pair<size_t, uint8_t>> bytes;
  };
  const Bad bads[] = {
      {"unit", {{8, 13}}},           {"constant", {{9, 51}}},
      {"value type", {{10, 2}}},     {"base dimension", {{11, 5}}},
      {"kind", {{12, 4}}},           {"infinite value", {{0, 0}, {1, 0}, {6, 0xF0}, {7, 0x7F}}},
  };
  for (const Bad& b : bads) {
    SCOPED_TRACE(b.name);
    TBytes bad = bytes;
    for (auto [offset, value] : b.bytes) bad[offset] = value;
    EXPECT_THROW(atom->SetSimpleProperty(P::mspKernSize, 0, bad), EMathDebugException);
    // The setter has to finish checking before it touches the size, so the same increment is still
    // there after every refused value.
    EXPECT_TRUE(atom->Size().IsEqual(increment));
  }
  EXPECT_THROW(atom->SetSimpleProperty(P::mspKernSize, 0, TBytes(bytes.begin(), bytes.begin() + 15)),
               EMathDebugException);
}

TEST(KernAtom, CloneAndRegistration) {
  auto atom = TMathKernAtom::CreateAtom(nullptr, TTeXSize::GetSize(-3, TSizeDimension::sdMu));
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(atom.get());
  auto* kern = dynamic_cast<TMathKernAtom*>(clone.get());
  ASSERT_NE(kern, nullptr);
  EXPECT_TRUE(kern->Size().IsEqual(atom->Size()));
  TMathClass cls = FindAtomClassByTag(u"ker");
  ASSERT_NE(cls, nullptr);
  EXPECT_NE(dynamic_cast<TMathKernAtom*>(cls->Create(nullptr).get()), nullptr);
}

}  // namespace
}  // namespace formulant
