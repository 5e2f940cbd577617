/*
 * Checks the binary stream format, from single values up to block headers, and the helpers that
 * copy raw memory into byte arrays. TMathWriter puts a type byte before integers, strings,
 * booleans and doubles, and TMathReader uses it to choose how to read on; enumerations, sets and
 * block headers are stored bare, so both sides must agree on their order. Tests compare exact
 * bytes first and then read them back, which keeps stored data readable. Damaged input has to end
 * in EMathReadException, with the position never past the end.
 */
#include "foundations/core/math_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "foundations/core/math_base.h"
#include "foundations/units/math_size.h"
#include "tests/support/bytes.h"

namespace formulant {
namespace {

constexpr auto& Hex = testing::Bytes;

// An integer takes the smallest signed size that holds it, behind the type byte 2, 3 or 4 for one,
// two or four bytes, lowest byte first.
TEST(MathStream, IntegersTakeTheShortestForm) {
  struct Case {
    int32_t v;
    TBytes bytes;
  };
  // Values lie on both sides of each limit. 127 fits one byte and 128 does not, as the byte is
  // signed, so it becomes 80 00. 40000 is 0x9C40, above 32767, and takes four bytes: 40 9C 00 00.
  const Case cases[] = {
      {0, Hex({0x02, 0x00})},
      {127, Hex({0x02, 0x7F})},
      {-128, Hex({0x02, 0x80})},
      {128, Hex({0x03, 0x80, 0x00})},
      {-129, Hex({0x03, 0x7F, 0xFF})},
      {32767, Hex({0x03, 0xFF, 0x7F})},
      {40000, Hex({0x04, 0x40, 0x9C, 0x00, 0x00})},
      {INT32_MIN, Hex({0x04, 0x00, 0x00, 0x00, 0x80})},
  };
  for (const auto& c : cases) {
    TMathWriter w;
    w.WriteInteger(c.v);
    EXPECT_EQ(w.Bytes(), c.bytes) << c.v;
    // The size function must foretell exactly what the writer produces, here and for strings
    // below.
    EXPECT_EQ(SizeOfWriterInteger(c.v), c.bytes.size()) << c.v;
    TMathReader r(w.Bytes());
    EXPECT_EQ(r.ReadInteger(), c.v);
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(MathStream, StringsChooseTheirForm) {
  struct Case {
    std::u16string s;
    TBytes bytes;
  };
  std::u16string longAscii(300, u'x');
  // The length has four bytes, lowest first: 300 is 0x012C, so 2C 01 00 00.
  TBytes longBytes = Hex({0x0C, 0x2C, 0x01, 0x00, 0x00});
  longBytes.insert(longBytes.end(), 300, 'x');
  std::u16string max255(255, u'y');
  // 255 is the longest text whose length fits the single byte of the short form.
  TBytes max255Bytes = Hex({0x06, 0xFF});
  max255Bytes.insert(max255Bytes.end(), 255, 'y');
  const Case cases[] = {
      {u"abc", Hex({0x06, 0x03, 0x61, 0x62, 0x63})},
      {u"a\u00E9", Hex({0x14, 0x03, 0x00, 0x00, 0x00, 0x61, 0xC3, 0xA9})},
      {u"\u00E9", Hex({0x12, 0x01, 0x00, 0x00, 0x00, 0xE9, 0x00})},
      {u"\u4E00\u4E01\u4E02", Hex({0x12, 0x03, 0x00, 0x00, 0x00, 0x00, 0x4E, 0x01, 0x4E, 0x02, 0x4E})},
      {u"", Hex({0x12, 0x00, 0x00, 0x00, 0x00})},
      {max255, max255Bytes},
      {longAscii, longBytes},
      // A surrogate pair: 4 UTF-8 bytes for 2 units, so the UTF-16 form.
      {u"\U0001D400", Hex({0x12, 0x02, 0x00, 0x00, 0x00, 0x35, 0xD8, 0x00, 0xDC})},
      // A lone surrogate among ASCII has no UTF-8 form: kept as UTF-16 so it survives.
      {std::u16string(u"abcdef") + char16_t(0xD800), Hex({0x12, 0x07, 0x00, 0x00, 0x00, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e',
                                                         0, 'f', 0, 0x00, 0xD8})},
  };
  for (const auto& c : cases) {
    TMathWriter w;
    w.WriteString(c.s);
    EXPECT_EQ(w.Bytes(), c.bytes) << c.s.size();
    EXPECT_EQ(SizeOfWriterString(c.s), c.bytes.size());
    TMathReader r(w.Bytes());
    EXPECT_EQ(r.ReadString(), c.s);
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(MathStream, BooleansDoublesRawFieldsAndSizes) {
  TMathWriter w;
  w.WriteBoolean(true);
  w.WriteBoolean(false);
  w.WriteDouble(1.5);
  w.WriteEnum(TFractionType::ftSkewedFraction);
  w.WriteSet(TBoxedSides{TBoxedSide::bsLeft, TBoxedSide::bsLongdiv});
  TMathSizeEx size{2.5, TSizeDimension::sdMu};
  size.StoreData(w);
  // 1.5 is 0x3FF8000000000000, stored lowest byte first behind 0x15. The enumeration is the bare
  // byte 6. In the set, bsLeft is bit 0 of the first byte and bsLongdiv is bit 12, so 0x10 in the
  // second. The size is a double followed by one byte for its unit.
  EXPECT_EQ(w.Bytes(), Hex({0x09, 0x08, 0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 6, 0x01, 0x10, 0x15, 0, 0, 0, 0, 0, 0, 4,
                            0x40, 11}));
  // 2 + 9 + 1 + 2 + 10 = 24 bytes: a boolean is its type byte alone, a double has 8 bytes after
  // it.
  EXPECT_EQ(w.Position(), 2 * SizeOfWriterBoolean() + SizeOfWriterDouble() + 1 + 2 + TMathSizeEx::SizeOfData());

  TMathReader r(w.Bytes());
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_EQ(r.ReadDouble(), 1.5);
  EXPECT_EQ(r.ReadEnum(TFractionType::ftLinearFraction), TFractionType::ftSkewedFraction);
  // The 13 is the number of possible members; it makes the set two bytes long. A wrong number
  // would shift everything read after it, as a set has no type byte.
  auto sides = r.ReadSet<TBoxedSide, 13>();
  EXPECT_TRUE(sides.Contains(TBoxedSide::bsLongdiv));
  EXPECT_FALSE(sides.Contains(TBoxedSide::bsRight));
  TMathSizeEx back;
  back.LoadData(r);
  EXPECT_TRUE(back.IsEqual(size));
  EXPECT_TRUE(r.AtEnd());
}

// The writer uses the short form for ASCII only, but the reader must also take bytes above 0x7F in
// it. They are read through a code page, where 0xE9 is U+00E9 and 0x80 is the euro sign, not as
// UTF-8.
TEST(MathStream, StoredAnsiStringsReadInTheirCodePage) {
  TBytes bytes = Hex({0x06, 0x02, 0xE9, 0x80});
  TMathReader r(bytes);
  EXPECT_EQ(r.ReadString(), u"\u00E9\u20AC");
}

TEST(MathStream, BlockHeader) {
  TMathWriter w;
  // Create fills in the version itself. The header is eight bytes without type bytes: 04 00 for
  // the block type, 00 01 for version 256, and 78 00 00 00 for the size 120.
  TMathBlockRecord::Create(TMathBlockType::mbtSingleContent, 120).Write(w);
  EXPECT_EQ(w.Bytes(), Hex({0x04, 0x00, 0x00, 0x01, 0x78, 0x00, 0x00, 0x00}));
  TMathReader r(w.Bytes());
  auto b = TMathBlockRecord::Read(r);
  EXPECT_EQ(b.BlockType, TMathBlockType::mbtSingleContent);
  EXPECT_EQ(b.Version, 256);
  EXPECT_EQ(b.Size, 120);
}

TEST(MathStream, DamagedValuesRaiseReadErrors) {
  struct Case {
    const char* what;
    TBytes bytes;
    int kind;  // 0 integer, 1 string, 2 boolean, 3 double, 4 enum
  };
  // Lengths must be held against the bytes that are left before they are used. The UTF-16 count
  // 0x80000000 is the sharpest case: doubled to a byte count in 32 bits it would wrap to 0 and
  // seem to fit. The odd tail promises two units, four bytes, and has three.
  const Case cases[] = {
      {"boolean where an integer is due", Hex({0x08}), 0},
      {"truncated int16", Hex({0x03, 0x01}), 0},
      {"truncated int32", Hex({0x04, 0x01, 0x02, 0x03}), 0},
      {"empty", Hex({}), 0},
      {"short string longer than the rest", Hex({0x06, 0x05, 0x61}), 1},
      {"long string length past the end", Hex({0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 0x61}), 1},
      {"utf-16 count past the end", Hex({0x12, 0x00, 0x00, 0x00, 0x80, 0x61, 0x00}), 1},
      {"utf-16 odd tail", Hex({0x12, 0x02, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62}), 1},
      {"utf-8 count past the end", Hex({0x14, 0x10, 0x00, 0x00, 0x00, 0x61}), 1},
      {"integer where a string is due", Hex({0x02, 0x01}), 1},
      {"integer where a boolean is due", Hex({0x02, 0x01}), 2},
      {"truncated double", Hex({0x15, 0, 0, 0}), 3},
      {"integer where a double is due", Hex({0x02, 0x01}), 3},
      {"enumeration out of range", Hex({0x08}), 4},
  };
  for (const auto& c : cases) {
    TMathReader r(c.bytes);
    try {
      switch (c.kind) {
        case 0: r.ReadInteger(); break;
        case 1: r.ReadString(); break;
        case 2: r.ReadBoolean(); break;
        case 3: r.ReadDouble(); break;
        default: r.ReadEnum(TFractionType::ftLinearFraction); break;
      }
      // Only reached when the damaged value was accepted.
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const EMathReadException& e) {
      EXPECT_EQ(e.Message(), u"The specified stream has an invalid header.") << c.what;
    }
  }
}

TEST(MathStream, RandomAndDamagedStreamsNeverReadOutside) {
  // A stream of many values, then damaged copies of it and pure noise, read value by value.
  TMathWriter w;
  // Integers run from -20000 to 18883, with -60 at i = 20 as the one that fits a single byte.
  // Strings alternate between ASCII of growing length and mixed text in UTF-16 form.
  for (int i = 0; i < 40; ++i) {
    w.WriteInteger(i * 997 - 20000);
    w.WriteString(i % 3 ? std::u16string(static_cast<size_t>(i), u'q') : std::u16string(u"\u00E9\u4E00x"));
    w.WriteDouble(i / 7.0);
    w.WriteBoolean(i % 2);
  }
  const TBytes good = w.Bytes();
  // A fixed seed gives the same damage in each run, so a failure can be repeated.
  std::mt19937 rng(20261213);
  int failures = 0;
  for (int round = 0; round < 3000; ++round) {
    TBytes bytes = good;
    if (round % 3 == 0) {
      // Cuts the stream at a random place; the + 1 lets the full length occur as well.
      bytes.resize(rng() % (good.size() + 1));
    } else if (round % 3 == 1) {
      for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
    } else {
      bytes.resize(rng() % 64);
      // Values stay below 0x16, the range that holds the type bytes used in these tests. Unlimited
      // noise would mostly stop at the first byte.
      for (auto& b : bytes) b = static_cast<uint8_t>(rng() % 0x16);
    }
    TMathReader r(bytes);
    try {
      while (!r.AtEnd()) {
        switch (r.NextValue()) {
          case TStreamValueType::vaTrue:
          case TStreamValueType::vaFalse: r.ReadBoolean(); break;
          case TStreamValueType::vaDouble: r.ReadDouble(); break;
          case TStreamValueType::vaInt8:
          case TStreamValueType::vaInt16:
          case TStreamValueType::vaInt32: r.ReadInteger(); break;
          // Unknown type bytes land here too, and ReadString has to refuse them with a read error.
          default: r.ReadString(); break;
        }
        ASSERT_LE(r.Position(), bytes.size());
      }
    } catch (const EMathReadException&) {
      ++failures;
    }
  }
  // Single rounds may well succeed, for a cut can fall between two values. Over all rounds some
  // damage must have been noticed.
  EXPECT_GT(failures, 0);
}

TEST(ByteArrays, CopiesAndTheirErrors) {
  EXPECT_TRUE(SameBytes({}, {}));
  EXPECT_FALSE(SameBytes(Hex({1}), Hex({1, 2})));
  EXPECT_TRUE(SameBytes(Hex({1, 2}), Hex({1, 2})));
  EXPECT_EQ(TextToBytes(u"A\u4E00"), Hex({0x41, 0x00, 0x00, 0x4E}));
  EXPECT_EQ(BytesToText(TextToBytes(u"A\u4E00")), u"A\u4E00");
  EXPECT_EQ(BytesToText({}), u"");

  int32_t a = 0x01020304;
  uint16_t b = 0xA0B0;
  // Joins the memory of both values, a first, into 4 + 2 bytes. The expected order is that of a
  // little-endian machine.
  TBytes both = WriteToBytes2(&a, &b, 4, 2);
  EXPECT_EQ(both, Hex({4, 3, 2, 1, 0xB0, 0xA0}));
  int32_t a2 = 0;
  uint16_t b2 = 0;
  ReadFromBytes2(both, &a2, &b2, 4, 2);
  EXPECT_EQ(a2, a);
  EXPECT_EQ(b2, b);
  EXPECT_EQ(WriteToBytes(&b, 2), Hex({0xB0, 0xA0}));

  struct Case {
    const char* expected;
    std::function<void()> call;
  };
  // With counts 0 and 2 the total is wrong as well, yet the message names Count1, so each count is
  // checked before the sum. 4 + 4 against the 6 bytes present gives the bytes count error: the
  // array must be used up exactly.
  const Case cases[] = {
      {"Invalid WriteToBytes Count", [&] { WriteToBytes(&a, 0); }},
      {"Invalid WriteToBytes2 Count1", [&] { WriteToBytes2(&a, &b, 0, 2); }},
      {"Invalid WriteToBytes2 Count2", [&] { WriteToBytes2(&a, &b, 4, 0); }},
      {"Invalid ReadFromBytes", [&] { ReadFromBytes(Hex({1}), &a2, 4); }},
      {"Invalid ReadFromBytes", [&] { ReadFromBytes(both, &a2, -1); }},
      {"Invalid ReadFromBytes2 bytes count", [&] { ReadFromBytes2(both, &a2, &b2, 4, 4); }},
      {"Invalid ReadFromBytes2 Count1", [&] { ReadFromBytes2(both, &a2, &b2, 0, 2); }},
      {"Invalid ReadFromBytes2 Count2", [&] { ReadFromBytes2(both, &a2, &b2, 4, 0); }},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.expected << ": no exception";
    } catch (const EMathDebugException& e) {
      // The exact text shows which of the checks raised the error, not merely that one did.
      EXPECT_STREQ(e.what(), c.expected);
    }
  }
}

}  // namespace
}  // namespace formulant
