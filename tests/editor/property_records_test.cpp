// The byte images of the packed property records: their sizes, where each field lies, that
// the bytes without meaning are zero (so equal values always give equal bytes), and that
// reading gives back what was written and refuses what no record can hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/rule/rule.h"
#include "editor/properties/property_records.h"
#include "editor/properties/property_values.h"
#include "foundations/text/math_error.h"

namespace formulant {
namespace {

// Sizes that differ in every byte that carries meaning, so that a field at the wrong offset
// shows.
TTeXSize Size(int AIndex) {
  // The index sets all three parts: Size(2) is 3.25 in the dimension of ordinal 2 and exact,
  // Size(3) is 4.25 in ordinal 3 and an increment. Size(1) and Size(5) share dimension and value
  // type, so the numbers 2.25 and 6.25 alone tell them apart when fields are swapped.
  TTeXSize size = TTeXSize::GetSize(1.25 + AIndex, static_cast<TSizeDimension>(AIndex % 4));
  size.ValueType = AIndex % 2 ? TMathValueType::mvtIncrement : TMathValueType::mvtExact;
  return size;
}

// A field: its offset and the bytes it must hold there.
struct Field {
  std::string Name;
  size_t Offset;
  TBytes Bytes;
};

Field ByteField(std::string AName, size_t AOffset, uint8_t AValue) { return {std::move(AName), AOffset, {AValue}}; }
// The expected bytes come from TeXSizeBytes itself, so the cases check where a record puts a size,
// not how the size is laid out inside its own bytes.
Field SizeField(std::string AName, size_t AOffset, const TTeXSize& ASize) {
  return {std::move(AName), AOffset, TeXSizeBytes(ASize)};
}

// Hides the record's type behind two functions, so that one loop can check all the records. The
// size and the offsets are written out as numbers instead of being asked from the record, so a
// change of layout fails here.
struct RecordCase {
  std::string Name;
  size_t Size;
  std::function<TBytes()> Image;
  // The image read back and written again.
  std::function<TBytes(const TBytes&)> RoundTrip;
  // In order of offset and without holes up to Size: the layout test walks them with a running end
  // and fails on a gap, an overlap or a field left out.
  std::vector<Field> Fields;
};

// Each lambda copies its record, so an image can still be made after the block that filled the
// record has ended. The record must hold its final values before the lambda is created.
std::vector<RecordCase> Cases() {
  std::vector<RecordCase> cases;
  {
    // Three one-byte enumerations and one size of 16 bytes: 1 + 1 + 1 + 16 = 19. The expected
    // bytes are the ordinals of the enumerators, so renumbering an enumeration breaks the case
    // too.
    TDelimPropRecord r;
    r.DelimiterClass = TDelimiterClass::dcMiddle;
    r.DelimiterSize = TDelimiterSizeType::dstCustomSize;
    r.CustomSize = TOperatorSize::osLarge3;
    r.CustomSizeEx = Size(1);
    cases.push_back({"TDelimPropRecord", 19, [r] { return r.ToBytes(); },
                     [](const TBytes& b) { return TDelimPropRecord::FromBytes(b).ToBytes(); },
                     {ByteField("DelimiterClass", 0, 2), ByteField("DelimiterSize", 1, 3), ByteField("CustomSize", 2, 3),
                      SizeField("CustomSizeEx", 3, r.CustomSizeEx)}});
  }
  {
    TDelimSizeRecord r{TDelimiterSizeType::dstMatch, TOperatorSize::osCustom, Size(2)};
    cases.push_back({"TDelimSizeRecord", 18, [r] { return r.ToBytes(); },
                     [](const TBytes& b) { return TDelimSizeRecord::FromBytes(b).ToBytes(); },
                     {ByteField("DelimiterSize", 0, 2), ByteField("CustomSize", 1, 5),
                      SizeField("CustomSizeEx", 2, r.CustomSizeEx)}});
  }
  {
    // Four different bytes in the number show its byte order: 0x01020304 must be stored low byte
    // first, as 04 03 02 01.
    TBreakPropRecord r{TLineBreakType::lbtNewLine, TLineBreakStyle::lbsDuplicate, 0x01020304};
    cases.push_back({"TBreakPropRecord", 6, [r] { return r.ToBytes(); },
                     [](const TBytes& b) { return TBreakPropRecord::FromBytes(b).ToBytes(); },
                     {ByteField("BreakType", 0, 2), ByteField("BreakStyle", 1, 3),
                      {"BreakAlignAt", 2, {0x04, 0x03, 0x02, 0x01}}}});
  }
  {
    TRuleSizeRecord r{false, Size(1), Size(2), Size(3), Size(4)};
    cases.push_back({"TRuleSizeRecord", 65, [r] { return r.ToBytes(); },
                     [](const TBytes& b) { return TRuleSizeRecord::FromBytes(b).ToBytes(); },
                     {ByteField("NormalRule", 0, 0), SizeField("Width", 1, r.Width), SizeField("Height", 17, r.Height),
                      SizeField("RaiseH", 33, r.RaiseH), SizeField("Depth", 49, r.Depth)}});
  }
  {
    TResizePropRecord r{Size(1), Size(2), Size(3), Size(4), Size(5)};
    cases.push_back({"TResizePropRecord", 80, [r] { return r.ToBytes(); },
                     [](const TBytes& b) { return TResizePropRecord::FromBytes(b).ToBytes(); },
                     {SizeField("Width", 0, r.Width), SizeField("Height", 16, r.Height), SizeField("Depth", 32, r.Depth),
                      SizeField("LSpace", 48, r.LSpace), SizeField("VOffset", 64, r.VOffset)}});
  }
  {
    TMatrixSpacingRecord r;
    r.OddEvenColsSpacing = true;
    // The pointers and the names are parallel lists in byte order, so a new size must go to the
    // same place in both, and the loop's count must rise with them.
    TTeXSize* sizes[] = {&r.RowShift, &r.RowGap, &r.HorzShift, &r.HorzGap, &r.RowLineGap, &r.RowBetweenLinesGap,
                         &r.HorzLineGap, &r.HorzBetweenLinesGap, &r.OddHorzShift, &r.OddHorzGap, &r.EvenHorzShift,
                         &r.EvenHorzGap};
    const char* names[] = {"RowShift", "RowGap", "HorzShift", "HorzGap", "RowLineGap", "RowBetweenLinesGap",
                           "HorzLineGap", "HorzBetweenLinesGap", "OddHorzShift", "OddHorzGap", "EvenHorzShift",
                           "EvenHorzGap"};
    std::vector<Field> fields{ByteField("OddEvenColsSpacing", 0, 1)};
    for (int i = 0; i < 12; ++i) {
      *sizes[i] = Size(i);
      // After the flag byte, size i starts at 1 + 16 * i: RowShift at 1, EvenHorzGap (i = 11) at
      // 177, which ends at 193, the record's size.
      fields.push_back(SizeField(names[i], 1 + 16 * static_cast<size_t>(i), *sizes[i]));
    }
    // The copy of r is taken here, after the loop wrote through the pointers; captured earlier, it
    // would keep the default sizes.
    cases.push_back({"TMatrixSpacingRecord", 193, [r] { return r.ToBytes(); },
                     [](const TBytes& b) { return TMatrixSpacingRecord::FromBytes(b).ToBytes(); }, fields});
  }
  {
    TMatrixLineRecord r{Size(3), false, 0x00A0B0C0};
    cases.push_back({"TMatrixLineRecord", 21, [r] { return r.ToBytes(); },
                     [](const TBytes& b) { return TMatrixLineRecord::FromBytes(b).ToBytes(); },
                     {SizeField("LineThickness", 0, r.LineThickness), ByteField("ParentLineColor", 16, 0),
                      {"LineColor", 17, {0xC0, 0xB0, 0xA0, 0x00}}}});
  }
  {
    TMatrixLinePropRecord r{TMatrixLineStyle::mlsDotLine, Size(2), true, 0x11223344};
    cases.push_back({"TMatrixLinePropRecord", 22, [r] { return r.ToBytes(); },
                     [](const TBytes& b) { return TMatrixLinePropRecord::FromBytes(b).ToBytes(); },
                     {ByteField("LineStyle", 0, 3), SizeField("LineThickness", 1, r.LineThickness),
                      ByteField("ParentLineColor", 17, 1), {"LineColor", 18, {0x44, 0x33, 0x22, 0x11}}}});
  }
  return cases;
}

TEST(PropertyRecords, EveryFieldLiesAtItsOffsetAndTheRecordHasItsSize) {
  for (const RecordCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const TBytes image = c.Image();
    ASSERT_EQ(image.size(), c.Size);
    size_t covered = 0;
    for (const Field& f : c.Fields) {
      SCOPED_TRACE(f.Name);
      // Guards the iterator arithmetic below: a field reaching past the image would otherwise be
      // read out of bounds.
      ASSERT_LE(f.Offset + f.Bytes.size(), image.size());
      EXPECT_EQ(TBytes(image.begin() + static_cast<std::ptrdiff_t>(f.Offset),
                       image.begin() + static_cast<std::ptrdiff_t>(f.Offset + f.Bytes.size())),
                f.Bytes);
      EXPECT_EQ(f.Offset, covered) << "fields follow one another without gaps";
      covered = f.Offset + f.Bytes.size();
    }
    EXPECT_EQ(covered, c.Size);
    EXPECT_EQ(c.RoundTrip(image), image);
  }
}

TEST(PropertyRecords, ShorterArraysAndBytesNoFieldHoldsAreRefused) {
  for (const RecordCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    TBytes image = c.Image();
    image.pop_back();
    EXPECT_THROW(c.RoundTrip(image), EMathDebugException);
  }
  // A default record gives the image to start from and a single byte of it is changed, so that a
  // refusal points at that byte.
  TBytes delim = TDelimPropRecord{}.ToBytes();
  delim[0] = 4;  // one past dcRight
  EXPECT_THROW(TDelimPropRecord::FromBytes(delim), EMathDebugException);
  TBytes sizing = TDelimSizeRecord{}.ToBytes();
  sizing[1] = 6;  // one past osCustom
  EXPECT_THROW(TDelimSizeRecord::FromBytes(sizing), EMathDebugException);
  TBytes breaking = TBreakPropRecord{}.ToBytes();
  breaking[1] = 5;  // one past lbsNone
  EXPECT_THROW(TBreakPropRecord::FromBytes(breaking), EMathDebugException);
}

// Every size record ends in three bytes without meaning; they are zero, so two records of
// equal values compare equal byte for byte whatever they were built from.
TEST(PropertyRecords, BytesWithoutMeaningAreZero) {
  for (const RecordCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const TBytes image = c.Image();
    for (const Field& f : c.Fields) {
      // Size fields are recognised by their length; the one-byte fields and the four-byte numbers
      // are passed over.
      if (f.Bytes.size() != kTeXSizeByteSize) continue;
      SCOPED_TRACE(f.Name);
      for (size_t k = 13; k < 16; ++k) EXPECT_EQ(image[f.Offset + k], 0) << "byte " << k;
    }
  }
  // A root size: the named size, the Double, the dimension, then seven bytes without meaning.
  const TBytes rootSize = MathSizeToBytes(TMathSize::msCustom, TMathSizeEx::GetSizeEx(1.5, TSizeDimension::sdPoint));
  ASSERT_EQ(rootSize.size(), 17u);
  for (size_t k = 10; k < 17; ++k) EXPECT_EQ(rootSize[k], 0) << "root size byte " << k;
  // Garbage in the unused bytes of an image read back is not carried into the next image.
  TBytes dirty = TResizePropRecord{Size(1), Size(2), Size(3), Size(4), Size(5)}.ToBytes();
  // Bytes 13 to 15 of each of the five sizes: the start runs through 13, 29, 45, 61 and 77, and
  // the last write goes to byte 79 of 80.
  for (size_t at = 13; at < dirty.size(); at += 16)
    for (size_t k = 0; k < 3; ++k) dirty[at + k] = 0xEE;
  const TBytes clean = TResizePropRecord::FromBytes(dirty).ToBytes();
  // The outer parentheses are needed because the preprocessor would otherwise split the braced
  // list at its commas into further macro arguments.
  EXPECT_EQ(clean, (TResizePropRecord{Size(1), Size(2), Size(3), Size(4), Size(5)}.ToBytes()));
}

}  // namespace
}  // namespace formulant
