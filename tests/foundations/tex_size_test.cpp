/*
 * Tests TeX sizes, which are a value with a unit, a multiple of a layout constant, a multiple of a
 * box measure, or the default. The kind decides which fields count, so the factories set the
 * others to neutral values and equality ignores them. Tables take such sizes through LaTeX text,
 * em values, simplification, conversion to another dialect and the byte stream, where damaged
 * input must raise an error and leave the target as it was. Two smaller tests check the layout
 * rectangle and the table of named constants.
 */
#include "foundations/units/tex_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundations/units/layout_data.h"
#include "foundations/units/math_const_table.h"
#include "foundations/text/math_error.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/unicode.h"
#include "tests/support/bytes.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using SD = TSizeDimension;
using MC = TMathConst;
using RS = TRelativeSize;

// 1157 didot points make 1238 TeX points, so one is about 1.07 points; at 10 points per em this is
// also the em value of 10 didot points.
constexpr double kDidot = 1238.0 / 1157.0;

constexpr auto& Hex = testing::Bytes;

// The factories return exact sizes, so tests that need an increment change the value type here, on
// a copy.
TTeXSize Increment(TTeXSize s) {
  s.ValueType = TMathValueType::mvtIncrement;
  return s;
}

constexpr auto& Text = testing::U8;

// The first field is the extent above the origin and comes back negated as the top, since y grows
// downwards; the second is the bottom. The third becomes the right edge, or the left one when it
// is negative. The fourth, 2 in the first check, has no effect on the rectangle.
TEST(LayoutData, AsRectSpansTheBoxAroundTheOrigin) {
  EXPECT_EQ((TLayoutData{10, 4, 30, 2}.AsRect()), (TRect{0, -10, 30, 4}));
  // Content that moves left extends the rectangle to the left of the origin.
  EXPECT_EQ((TLayoutData{10, 4, -30, 0}.AsRect()), (TRect{-30, -10, 0, 4}));
  EXPECT_EQ(TLayoutData::Empty().AsRect(), TRect{});
  // The most negative height has no negation; it saturates instead of overflowing.
  TLayoutData extreme{std::numeric_limits<int32_t>::min(), 0, 0, 0};
  // Negating -2147483648 would need 2147483648, one more than an int32_t can hold, so the top
  // stops at 2147483647.
  EXPECT_EQ(extreme.AsRect().Top, std::numeric_limits<int32_t>::max());
  EXPECT_TRUE((TLayoutData{1, 2, 3, 4}.IsEqual(TLayoutData{1, 2, 3, 4})));
  EXPECT_FALSE((TLayoutData{1, 2, 3, 4}.IsEqual(TLayoutData{1, 2, 3, 5})));
}

TEST(MathConstTable, NamesAndEmValues) {
  struct Case {
    MC c;
    const char* latex;
    double em2048;
  };
  const Case cases[] = {
      {MC::mcAccentBaseHeight, "\\accbaseheight", 976},
      {MC::mcSubScriptShiftDown, "\\subshftdown", 418},
      {MC::mcAxisHeight, "\\axisheight", 585},
      {MC::mcFractionDenominatorShiftDown, "\\fracdenomshftdown", 1030},
      {MC::mcRadicalKernAfterDegree, "\\radkernafter", -640},
      {MC::mcStretchStackGapBelowMin, "\\stretchstackgapbelowmin", 133},
      {MC::mcMatrixVerticalLineGapMin, "\\matrixvertlinegapmin", 1200.5},
      {MC::mcMatrixHorzBetweenLinesGapMin, "\\matrixhorzlinesgapmin", 133},
      {MC::mcBaseLineHeight, "\\baselineskip", 2401},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(MathConstToLatex(c.c)), c.latex);
    // The table gives values in 2048ths of an em. Dividing by a power of two is exact in binary
    // floating point, so the comparison needs no tolerance: -640 / 2048 is -0.3125.
    EXPECT_EQ(MathConstEm(c.c), c.em2048 / 2048) << c.latex;
  }
  EXPECT_EQ(MathConstEm(MC::mcRadicalKernAfterDegree), -0.3125);
  EXPECT_EQ(MathConstEm(MC::mcBaseLineHeight), 1.17236328125);
  EXPECT_EQ(MathConstEm(static_cast<MC>(51)), 0);
  // Every constant has a name; an ordinal past the last has none and no value.
  for (int i = 0; i < kMathConstCount; ++i) EXPECT_FALSE(MathConstName(static_cast<MC>(i)).empty()) << i;
  EXPECT_EQ(MathConstToLatex(static_cast<MC>(51)), u"");
  EXPECT_EQ(TTeXSize::GetEntityAsEm(static_cast<MC>(51)), 0);
}

TEST(TeXSize, Constructors) {
  TTeXSize e = TTeXSize::Empty();
  EXPECT_EQ(e.SizeType, TTexSizeType::sztDimension);
  EXPECT_EQ(e.Dimension, SD::sdEm);
  EXPECT_EQ(e.Value, 0);
  TTeXSize d = TTeXSize::Default();
  EXPECT_TRUE(d.IsDefault());
  EXPECT_EQ(d.Dimension, SD::sdEm);
  // The fields a kind does not use hold their neutral values.
  for (const TTeXSize& s : {TTeXSize::GetSize(2, SD::sdPoint), TTeXSize::GetEntity(2, MC::mcAxisHeight),
                            TTeXSize::GetRelative(2, RS::rsDepth), TTeXSize::Default()}) {
    EXPECT_EQ(s.ValueType, TMathValueType::mvtExact);
    if (s.SizeType != TTexSizeType::sztDimension) {
      EXPECT_EQ(s.Dimension, SD::sdEm);
    }
    if (s.SizeType != TTexSizeType::sztEntity) {
      EXPECT_EQ(s.SizeEntity, MC::mcBaseLineHeight);
    }
    if (s.SizeType != TTexSizeType::sztRelative) {
      EXPECT_EQ(s.RelativeEntity, RS::rsBase);
    }
  }
}

TEST(TeXSize, LatexText) {
  struct Case {
    TTeXSize size;
    const char* text;
  };
  // A plus sign appears on an increment with a positive value; zero and negative increments print
  // as exact sizes do, and the default prints as a word whatever its value type. 1e300 is cut to
  // 16384 so that the text can be read back.
  const Case cases[] = {
      {TTeXSize::Default(), "default"},
      {Increment(TTeXSize::Default()), "default"},
      {TTeXSize::GetSize(2.5, SD::sdPoint), "2.5pt"},
      {TTeXSize::GetEntity(1.5, MC::mcAxisHeight), "1.5\\axisheight"},
      {TTeXSize::GetRelative(0.5, RS::rsHeight), "0.5\\height"},
      {TTeXSize::GetRelative(2, RS::rsTotalHeight), "2\\totalheight"},
      {TTeXSize::GetRelative(1, RS::rsBase), "1\\basesize"},
      {Increment(TTeXSize::GetSize(3, SD::sdMu)), "+3mu"},
      {Increment(TTeXSize::GetSize(-3, SD::sdMu)), "-3mu"},
      {TTeXSize::GetSize(3, SD::sdMu), "3mu"},
      {Increment(TTeXSize::GetSize(0, SD::sdEx)), "0ex"},
      {Increment(TTeXSize::GetEntity(2, MC::mcBaseLineHeight)), "+2\\baselineskip"},
      {TTeXSize::GetSize(-0.25, SD::sdCicero), "-0.25cc"},
      {TTeXSize::GetSize(1e300, SD::sdEm), "16384em"},  // the largest the reader takes
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.size.ToLatex()), c.text);
  EXPECT_EQ(FormatSizeValue(true, 0.5), u"+0.5");
  EXPECT_EQ(FormatSizeValue(false, 0.5), u"0.5");
  EXPECT_EQ(FormatSizeValue(true, -0.5), u"-0.5");
  EXPECT_EQ(RelativeSizeToLatex(RS::rsWidth), u"\\width");
  EXPECT_EQ(RelativeSizeToLatex(RS::rsDepth), u"\\depth");
}

TEST(TeXSize, Equality) {
  struct Case {
    TTeXSize a, b;
    bool equal;
  };
  // An entity has no unit, so a stray unit in that field must not make two equal entities differ.
  // The value of a default size is just as irrelevant.
  TTeXSize entityWithOtherUnit = TTeXSize::GetEntity(1, MC::mcAxisHeight);
  entityWithOtherUnit.Dimension = SD::sdPixel;
  TTeXSize defaultWithValue = TTeXSize::Default();
  defaultWithValue.Value = 7;
  // Values are compared with a small tolerance: a difference of 1e-14 or 1e-13 passes as equal,
  // 1e-9 does not. Kind, unit and value type have to match as well, so a zero size is not the
  // default and 3mu is not +3mu.
  const Case cases[] = {
      {TTeXSize::Default(), defaultWithValue, true},
      {TTeXSize::GetSize(1, SD::sdPoint), TTeXSize::GetSize(1 + 1e-14, SD::sdPoint), true},
      {TTeXSize::GetSize(1, SD::sdPoint), TTeXSize::GetSize(1 + 1e-9, SD::sdPoint), false},
      {TTeXSize::GetSize(1, SD::sdPoint), TTeXSize::GetSize(1, SD::sdBigPoint), false},
      {TTeXSize::GetSize(0, SD::sdEm), TTeXSize::GetSize(1e-13, SD::sdEm), true},
      {TTeXSize::GetEntity(1, MC::mcAxisHeight), entityWithOtherUnit, true},
      {TTeXSize::GetEntity(1, MC::mcAxisHeight), TTeXSize::GetEntity(1, MC::mcBaseLineHeight), false},
      {TTeXSize::GetRelative(1, RS::rsHeight), TTeXSize::GetRelative(1, RS::rsTotalHeight), false},
      {TTeXSize::GetSize(1, SD::sdEm), TTeXSize::GetRelative(1, RS::rsBase), false},
      {TTeXSize::GetSize(0, SD::sdEm), TTeXSize::Default(), false},
      // An exact size and an increment of the same value differ.
      {TTeXSize::GetSize(3, SD::sdMu), Increment(TTeXSize::GetSize(3, SD::sdMu)), false},
      {Increment(TTeXSize::GetSize(3, SD::sdMu)), Increment(TTeXSize::GetSize(3, SD::sdMu)), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.IsEqual(c.b), c.equal) << Text(c.a.ToLatex()) << " / " << Text(c.b.ToLatex());
    EXPECT_EQ(c.b.IsEqual(c.a), c.equal) << Text(c.b.ToLatex()) << " / " << Text(c.a.ToLatex());
  }
}

TEST(TeXSize, ZeroAndOperatorSize) {
  EXPECT_FALSE(TTeXSize::Default().IsZero());
  EXPECT_TRUE(TTeXSize::GetSize(0, SD::sdPoint).IsZero());
  // The tolerance works on the magnitude, so a tiny negative value is zero too; together with the
  // next check it puts the limit between 1e-13 and 1e-11.
  EXPECT_TRUE(TTeXSize::GetEntity(-1e-13, MC::mcAxisHeight).IsZero());
  EXPECT_FALSE(TTeXSize::GetSize(1e-11, SD::sdPoint).IsZero());

  struct Case {
    TTeXSize size;
    TOperatorSize op;
  };
  // Besides 1em, four em ratios have an operator size of their own: 1.2, 138/85 (about 1.624),
  // 174/85 (about 2.047) and 21/8.5 (about 2.471). A value in between, such as 1.3em, is not
  // rounded to the nearest one, and the same number in another unit, such as 1.2pt, is custom.
  const Case cases[] = {
      {TTeXSize::GetSize(1, SD::sdEm), TOperatorSize::osNormal},
      {TTeXSize::GetSize(1.2, SD::sdEm), TOperatorSize::osLarge1},
      {TTeXSize::GetSize(138.0 / 85, SD::sdEm), TOperatorSize::osLarge2},
      {TTeXSize::GetSize(174.0 / 85, SD::sdEm), TOperatorSize::osLarge3},
      {TTeXSize::GetSize(21 / 8.5, SD::sdEm), TOperatorSize::osLarge4},
      {TTeXSize::GetSize(1.3, SD::sdEm), TOperatorSize::osCustom},
      {TTeXSize::GetSize(1.2, SD::sdPoint), TOperatorSize::osCustom},
      {TTeXSize::GetEntity(1, MC::mcAxisHeight), TOperatorSize::osCustom},
      {TTeXSize::Default(), TOperatorSize::osCustom},
  };
  for (const auto& c : cases) EXPECT_EQ(c.size.DetectOperatorSize(), c.op) << Text(c.size.ToLatex());
}

TEST(TeXSize, AsEm) {
  // 96 pixels per inch, 10 points per em, half an em per ex.
  struct Case {
    TTeXSize size;
    double em;
  };
  // Absolute units work out as their length in points over the 10 points per em: 1in is 72.27pt,
  // hence 7.227em, and 96px at 96 per inch is that same inch. 18mu make one em, so 9mu give 0.5. A
  // relative size gives 0, since GetAsEm is handed no box to measure against.
  const Case cases[] = {
      {TTeXSize::GetSize(1.5, SD::sdEm), 1.5},
      {TTeXSize::GetSize(2, SD::sdEx), 1},
      {TTeXSize::GetSize(9, SD::sdMu), 0.5},
      {TTeXSize::GetSize(10, SD::sdPoint), 1},
      {TTeXSize::GetSize(1, SD::sdPica), 1.2},
      {TTeXSize::GetSize(1, SD::sdInch), 7.227},
      {TTeXSize::GetSize(10, SD::sdBigPoint), 1.00375},
      {TTeXSize::GetSize(2.54, SD::sdCentimeter), 7.227},
      {TTeXSize::GetSize(10, SD::sdMillimeter), 2.8452755905511811023 },
      {TTeXSize::GetSize(10, SD::sdDidotPoint), kDidot},
      {TTeXSize::GetSize(10, SD::sdCicero), 12 * kDidot},
      {TTeXSize::GetSize(655360, SD::sdScaledPoint), 1},
      {TTeXSize::GetSize(96, SD::sdPixel), 7.227},
      {TTeXSize::GetEntity(2, MC::mcAxisHeight), 2 * TTeXSize::GetEntityAsEm(MC::mcAxisHeight)},
      {TTeXSize::Default(), 0},
      {TTeXSize::GetRelative(3, RS::rsWidth), 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.size.GetAsEm(96, 10, 0.5), c.em, 1e-12) << Text(c.size.ToLatex());
  // No resolution, or no points per em: the units that need them count as nothing.
  EXPECT_EQ(TTeXSize::GetSize(96, SD::sdPixel).GetAsEm(0, 10, 0.5), 0);
  EXPECT_EQ(TTeXSize::GetSize(10, SD::sdPoint).GetAsEm(96, 0, 0.5), 0);
  EXPECT_EQ(TTeXSize::GetSize(1, SD::sdEm).GetAsEm(0, 0, 0.5), 1);
}

TEST(TeXSize, Simplify) {
  struct Case {
    TTeXSize in, out;
  };
  // Absolute units other than pixels end up in points, while ex and mu end up in em. No font or
  // resolution is passed in, so 1ex takes a fixed 0.43em, unlike GetAsEm where the caller gives
  // the ex size, and pixels stay pixels. 1cc is 12dd, so 1157cc give 12 * 1238 = 14856pt.
  const Case cases[] = {
      {TTeXSize::GetSize(1, SD::sdPica), TTeXSize::GetSize(12, SD::sdPoint)},
      {TTeXSize::GetSize(1, SD::sdInch), TTeXSize::GetSize(72.27, SD::sdPoint)},
      {TTeXSize::GetSize(1, SD::sdBigPoint), TTeXSize::GetSize(1.00375, SD::sdPoint)},
      {TTeXSize::GetSize(2.54, SD::sdCentimeter), TTeXSize::GetSize(72.27, SD::sdPoint)},
      {TTeXSize::GetSize(25.4, SD::sdMillimeter), TTeXSize::GetSize(72.27, SD::sdPoint)},
      {TTeXSize::GetSize(1157, SD::sdDidotPoint), TTeXSize::GetSize(1238, SD::sdPoint)},
      {TTeXSize::GetSize(1157, SD::sdCicero), TTeXSize::GetSize(12 * 1238, SD::sdPoint)},
      {TTeXSize::GetSize(65536, SD::sdScaledPoint), TTeXSize::GetSize(1, SD::sdPoint)},
      {TTeXSize::GetSize(1, SD::sdEx), TTeXSize::GetSize(0.43, SD::sdEm)},
      {TTeXSize::GetSize(9, SD::sdMu), TTeXSize::GetSize(0.5, SD::sdEm)},
      {TTeXSize::GetSize(3, SD::sdPixel), TTeXSize::GetSize(3, SD::sdPixel)},
      {TTeXSize::GetSize(3, SD::sdPoint), TTeXSize::GetSize(3, SD::sdPoint)},
      {TTeXSize::GetEntity(3, MC::mcAxisHeight), TTeXSize::GetEntity(3, MC::mcAxisHeight)},
      {TTeXSize::GetRelative(3, RS::rsWidth), TTeXSize::GetRelative(3, RS::rsWidth)},
  };
  for (const auto& c : cases) {
    TTeXSize s = c.in;
    s.Simplify();
    EXPECT_TRUE(s.IsEqual(c.out)) << Text(c.in.ToLatex()) << " gave " << Text(s.ToLatex());
  }
}

TTeXSize TwiceTheAxisHeightInEm() {
  return TTeXSize::GetSize(2 * TTeXSize::GetEntityAsEm(TMathConst::mcAxisHeight), TSizeDimension::sdEm);
}

TEST(TeXSize, ConvertToDialect) {
  using M = TLatexCompartibleMode;
  struct Case {
    M mode;
    TTeXSize in, out;
  };
  // The native rows come back unchanged. Classic keeps the base line height as a constant but
  // writes the axis height in em, and turns 3px into 3bp with the number unchanged. MathJax writes
  // the base line height in em too, moves bp, dd and sp to points and cc to picas, 1cc being
  // 1238/1157 = 1.07000864 pica, and keeps px and mu. In both, a default or relative size becomes
  // 0em.
  const Case cases[] = {
      {M::lcmNative, TTeXSize::GetEntity(2, MC::mcAxisHeight), TTeXSize::GetEntity(2, MC::mcAxisHeight)},
      {M::lcmNative, TTeXSize::Default(), TTeXSize::Default()},
      {M::lcmNative, TTeXSize::GetSize(3, SD::sdPixel), TTeXSize::GetSize(3, SD::sdPixel)},
      {M::lcmClassic, TTeXSize::Default(), TTeXSize::GetSize(0, SD::sdEm)},
      {M::lcmClassic, TTeXSize::GetEntity(1, MC::mcBaseLineHeight), TTeXSize::GetEntity(1, MC::mcBaseLineHeight)},
      {M::lcmClassic, TTeXSize::GetEntity(2, MC::mcAxisHeight), TwiceTheAxisHeightInEm()},
      {M::lcmClassic, TTeXSize::GetSize(3, SD::sdPixel), TTeXSize::GetSize(3, SD::sdBigPoint)},
      {M::lcmClassic, TTeXSize::GetSize(3, SD::sdDidotPoint), TTeXSize::GetSize(3, SD::sdDidotPoint)},
      {M::lcmClassic, TTeXSize::GetRelative(0.5, RS::rsHeight), TTeXSize::GetSize(0, SD::sdEm)},
      // A big point is 72.27/72 of a TeX point.
      {M::lcmMathJax, TTeXSize::GetSize(12, SD::sdBigPoint), TTeXSize::GetSize(12.045, SD::sdPoint)},
      {M::lcmMathJax, TTeXSize::GetSize(1, SD::sdCicero), TTeXSize::GetSize(1.0700086430423509076, SD::sdPica)},
      {M::lcmMathJax, TTeXSize::GetSize(1157, SD::sdDidotPoint), TTeXSize::GetSize(1238, SD::sdPoint)},
      {M::lcmMathJax, TTeXSize::GetSize(131072, SD::sdScaledPoint), TTeXSize::GetSize(2, SD::sdPoint)},
      {M::lcmMathJax, TTeXSize::GetSize(3, SD::sdPixel), TTeXSize::GetSize(3, SD::sdPixel)},
      {M::lcmMathJax, TTeXSize::GetSize(3, SD::sdMu), TTeXSize::GetSize(3, SD::sdMu)},
      {M::lcmMathJax, TTeXSize::GetEntity(1, MC::mcBaseLineHeight),
       TTeXSize::GetSize(TTeXSize::GetEntityAsEm(MC::mcBaseLineHeight), SD::sdEm)},
      {M::lcmMathJax, TTeXSize::Default(), TTeXSize::GetSize(0, SD::sdEm)},
      {M::lcmMathJax, TTeXSize::GetRelative(2, RS::rsWidth), TTeXSize::GetSize(0, SD::sdEm)},
  };
  for (const auto& c : cases) {
    TTeXSize s = c.in;
    s.ConvertTo(c.mode);
    EXPECT_TRUE(s.IsEqual(c.out)) << static_cast<int>(c.mode) << ": " << Text(c.in.ToLatex()) << " gave "
                                  << Text(s.ToLatex());
  }
  // The value type survives the conversion.
  TTeXSize inc = Increment(TTeXSize::GetEntity(2, MC::mcAxisHeight));
  inc.ConvertTo(M::lcmMathJax);
  EXPECT_EQ(Text(inc.ToLatex()), "+" + Text(TwiceTheAxisHeightInEm().ToLatex()));
}

TEST(TeXSize, StreamBytes) {
  struct Case {
    TTeXSize size;
    TBytes bytes;
  };
  // A record is a kind byte, the value as WriteDouble writes it, and one byte for the unit,
  // constant or base measure. A default size is the kind byte alone. The value type is not stored.
  const Case cases[] = {
      {TTeXSize::Default(), Hex({0x00})},
      {TTeXSize::GetSize(2.5, SD::sdPoint), Hex({0x01, 0x15, 0, 0, 0, 0, 0, 0, 0x04, 0x40, 0x00})},
      {TTeXSize::GetSize(-2, SD::sdPixel), Hex({0x01, 0x15, 0, 0, 0, 0, 0, 0, 0x00, 0xC0, 0x0C})},
      {TTeXSize::GetEntity(2, MC::mcAxisHeight), Hex({0x02, 0x15, 0, 0, 0, 0, 0, 0, 0x00, 0x40, 0x0F})},
      {TTeXSize::GetRelative(0.5, RS::rsTotalHeight), Hex({0x03, 0x15, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0x04})},
  };
  for (const auto& c : cases) {
    TMathWriter w;
    c.size.StoreData(w);
    EXPECT_EQ(w.Bytes(), c.bytes) << Text(c.size.ToLatex());
    // SizeOfData has to agree with what StoreData really wrote: 1 byte for the default, 11 for the
    // other rows.
    EXPECT_EQ(static_cast<size_t>(c.size.SizeOfData()), w.Bytes().size());
    // The target starts as a size that matches none of the rows, so a field that counts and was
    // not loaded would show in IsEqual.
    TTeXSize back = TTeXSize::GetSize(9, SD::sdCicero);
    TMathReader r(w.Bytes());
    back.LoadData(r);
    // Reading must use up exactly what was written, or whatever follows in a longer stream would
    // be read from the wrong place.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(back.IsEqual(c.size)) << Text(back.ToLatex());
  }
}

TEST(TeXSize, ReadingKeepsWhatIsNotStored) {
  TMathWriter w;
  TTeXSize::GetEntity(2, MC::mcAxisHeight).StoreData(w);
  // The starting size is an increment in pixels, and an entity record carries neither fact, so the
  // checks below can tell kept fields from loaded ones.
  TTeXSize s = Increment(TTeXSize::GetSize(1, SD::sdPixel));
  TMathReader r(w.Bytes());
  s.LoadData(r);
  EXPECT_EQ(s.SizeType, TTexSizeType::sztEntity);
  EXPECT_EQ(s.SizeEntity, MC::mcAxisHeight);
  EXPECT_EQ(s.ValueType, TMathValueType::mvtIncrement);
  EXPECT_EQ(s.Dimension, SD::sdPixel);

  // A default size carries no value: the old one stays.
  const TBytes defaultBytes = Hex({0x00});
  TMathReader r2(defaultBytes);
  TTeXSize d = TTeXSize::GetSize(4, SD::sdPoint);
  d.LoadData(r2);
  EXPECT_TRUE(d.IsDefault());
  // IsEqual ignores the value of a default size, so the field is checked directly.
  EXPECT_EQ(d.Value, 4);
}

TEST(TeXSize, DamagedStreamRaisesAndChangesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Builds a complete record from a chosen kind, value and unit byte, so that the one bad part is
  // the reason for the error.
  auto withDouble = [](uint8_t kind, double v, uint8_t unit) {
    TMathWriter w;
    w.WriteUInt8(kind);
    w.WriteDouble(v);
    w.WriteUInt8(unit);
    return w.TakeBytes();
  };
  // StreamBytes shows px stored as 12 and the total height as 4, so the 13 and the 5 in the range
  // rows are the first numbers past those limits.
  const TBytes cases[] = {
      {},                                // nothing at all
      Hex({0x04}),                       // no such kind
      Hex({0xFF}),                       // no such kind
      Hex({0x01, 0x15, 0, 0}),           // ends inside the value
      Hex({0x01, 0x02, 0x05, 0x00}),     // an Integer where a Double belongs
      withDouble(1, 1, 13),              // unit past px
      withDouble(2, 1, 51),              // constant past the last
      withDouble(3, 1, 5),               // base dimension past the total height
      withDouble(1, nan, 0),             // not a number
      withDouble(2, inf, 15),            // infinite
      withDouble(3, -inf, 0),            // infinite
      Hex({0x01, 0x15, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}),  // unit byte missing
  };
  for (const auto& bytes : cases) {
    TTeXSize s = TTeXSize::GetSize(7, SD::sdCicero);
    TMathReader r(bytes);
    try {
      s.LoadData(r);
      ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
    } catch (const EMathReadException& e) {
      EXPECT_EQ(e.Message(), MathErrorText(TMathErrorId::meInvalidHeader));
    }
    // LoadData has to read and check the whole record before it changes the size: even the row
    // that lacks just its last byte must leave 7cc as it was.
    EXPECT_TRUE(s.IsEqual(TTeXSize::GetSize(7, SD::sdCicero)));
  }
}

}  // namespace
}  // namespace formulant
