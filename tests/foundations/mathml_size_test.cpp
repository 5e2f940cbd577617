/*
 * Checks MathML lengths against the TeX sizes they are made from and turned into, along with their
 * unit names, reduction to base units, sums and attribute text. The tests run through tables whose
 * rows pair an input with the result wanted, and several name a failing row by its own ToMathML or
 * ToLatex text, so a fault in those two also garbles the messages of other tests. MathML results
 * are compared by unit, value and value type, TeX results through their own IsEqual. The tests
 * share helpers but no changing state, so rows can be added or reordered freely.
 */
#include "foundations/units/mathml_size.h"

#include <gtest/gtest.h>

#include "foundations/text/unicode.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using U = TMathMLUnit;
using SD = TSizeDimension;
using MC = TMathConst;
using RS = TRelativeSize;
using VT = TMathValueType;

// Points in one didot point, about 1.07. The same ratio turns ciceros into picas, because a cicero
// is 12 didot points and a pica 12 points, so the twelves cancel.
constexpr double kDidot = 1238.0 / 1157.0;

constexpr auto& Text = testing::U8;

// A row that leaves out the type asks for an exact size, and since ExpectSize compares types, it
// also asserts that the result is not an increment.
TMathMLSize ML(double v, U u, VT t = VT::mvtExact) { return TMathMLSize::GetSize(v, u, t); }

// Unit and type must match outright. The value gets an absolute tolerance of 1e-12, because
// quotients such as 2.5 / 18 may differ in their last bits with the order of the arithmetic.
void ExpectSize(const TMathMLSize& got, const TMathMLSize& want, const std::string& what) {
  EXPECT_EQ(got.SizeUnit, want.SizeUnit) << what;
  EXPECT_NEAR(got.Value, want.Value, 1e-12) << what;
  EXPECT_EQ(got.ValueType, want.ValueType) << what;
}

// The base size has no name of its own: its text is empty, so that a multiple of it is written as
// a bare number, as 1.5 is in AttributeText.
TEST(MathMLSize, UnitTexts) {
  struct Case {
    U unit;
    const char* text;
  };
  const Case cases[] = {
      {U::mmuPoint, "pt"},          {U::mmuPixel, "px"},
      {U::mmuPercent, "%"},         {U::mmuBaseSize, ""},
      {U::mmuWidth, "width"},       {U::mmuPHeight, "%height"},
      {U::mmuPWidth, "%width"},     {U::mmu1MuSpace, "veryverythinmathspace"},
      {U::mmu3MuSpace, "thinmathspace"}, {U::mmu7MuSpace, "veryverythickmathspace"},
      {U::mmuNeg1MuSpace, "negativeveryverythinmathspace"},
      {U::mmuNeg4MuSpace, "negativemediummathspace"},
      {U::mmuNeg7MuSpace, "negativeveryverythickmathspace"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(MathMLUnitToStr(c.unit)), c.text);
  // A number cast straight to the enumeration must give empty text. That is also the text of
  // mmuBaseSize, so an empty result alone does not tell the two apart.
  EXPECT_EQ(MathMLUnitToStr(static_cast<U>(30)), u"");
}

TEST(MathMLSize, FromTeXSize) {
  // Increments are made by changing the type after the size is built. Both must come out as
  // increments still, whether the unit stays em or -3mu becomes one negative named space.
  TTeXSize inc = TTeXSize::GetSize(2, SD::sdEm);
  inc.ValueType = VT::mvtIncrement;
  TTeXSize negInc = TTeXSize::GetSize(-3, SD::sdMu);
  negInc.ValueType = VT::mvtIncrement;
  // haveBase and base decide the result for entities: only an entity equal to a base that is
  // present becomes a multiple of the base size. Without a base, or with a different one, it is
  // converted to em through GetEntityAsEm.
  struct Case {
    TTeXSize size;
    bool haveBase;
    MC base;
    TMathMLSize want;
  };
  // Whole mu counts that have a named space become one of that space, so 3mu is 1 thinmathspace.
  // Other counts, such as 2.5 and 8, become em at 18mu to the em. Scaled points are divided by
  // 65536, which makes 131072sp 2pt, while big points keep their number as points. Height and
  // total height both end in mmuHeight.
  const Case cases[] = {
      {TTeXSize::Default(), false, MC::mcAxisHeight, ML(1, U::mmuBaseSize)},
      {TTeXSize::GetSize(12, SD::sdPoint), false, MC::mcAxisHeight, ML(12, U::mmuPoint)},
      {TTeXSize::GetSize(12, SD::sdBigPoint), false, MC::mcAxisHeight, ML(12, U::mmuPoint)},
      {TTeXSize::GetSize(2, SD::sdPica), false, MC::mcAxisHeight, ML(2, U::mmuPica)},
      {TTeXSize::GetSize(2, SD::sdCentimeter), false, MC::mcAxisHeight, ML(2, U::mmuCentimeter)},
      {TTeXSize::GetSize(2, SD::sdPixel), false, MC::mcAxisHeight, ML(2, U::mmuPixel)},
      {TTeXSize::GetSize(2, SD::sdEx), false, MC::mcAxisHeight, ML(2, U::mmuEx)},
      {TTeXSize::GetSize(1, SD::sdDidotPoint), false, MC::mcAxisHeight, ML(kDidot, U::mmuPoint)},
      {TTeXSize::GetSize(1, SD::sdCicero), false, MC::mcAxisHeight, ML(kDidot, U::mmuPica)},
      {TTeXSize::GetSize(131072, SD::sdScaledPoint), false, MC::mcAxisHeight, ML(2, U::mmuPoint)},
      {TTeXSize::GetSize(3, SD::sdMu), false, MC::mcAxisHeight, ML(1, U::mmu3MuSpace)},
      {TTeXSize::GetSize(7, SD::sdMu), false, MC::mcAxisHeight, ML(1, U::mmu7MuSpace)},
      {TTeXSize::GetSize(-1, SD::sdMu), false, MC::mcAxisHeight, ML(1, U::mmuNeg1MuSpace)},
      {TTeXSize::GetSize(2.5, SD::sdMu), false, MC::mcAxisHeight, ML(2.5 / 18, U::mmuEm)},
      {TTeXSize::GetSize(8, SD::sdMu), false, MC::mcAxisHeight, ML(8.0 / 18, U::mmuEm)},
      {negInc, false, MC::mcAxisHeight, ML(1, U::mmuNeg3MuSpace, VT::mvtIncrement)},
      {inc, false, MC::mcAxisHeight, ML(2, U::mmuEm, VT::mvtIncrement)},
      {TTeXSize::GetEntity(2, MC::mcAxisHeight), true, MC::mcAxisHeight, ML(2, U::mmuBaseSize)},
      {TTeXSize::GetEntity(2, MC::mcAxisHeight), false, MC::mcAxisHeight, ML(2 * TTeXSize::GetEntityAsEm(MC::mcAxisHeight), U::mmuEm)},
      {TTeXSize::GetEntity(2, MC::mcAxisHeight), true, MC::mcBaseLineHeight, ML(2 * TTeXSize::GetEntityAsEm(MC::mcAxisHeight), U::mmuEm)},
      {TTeXSize::GetRelative(0.5, RS::rsBase), false, MC::mcAxisHeight, ML(0.5, U::mmuBaseSize)},
      {TTeXSize::GetRelative(0.5, RS::rsWidth), false, MC::mcAxisHeight, ML(0.5, U::mmuWidth)},
      {TTeXSize::GetRelative(0.5, RS::rsHeight), false, MC::mcAxisHeight, ML(0.5, U::mmuHeight)},
      {TTeXSize::GetRelative(0.5, RS::rsTotalHeight), false, MC::mcAxisHeight, ML(0.5, U::mmuHeight)},
      {TTeXSize::GetRelative(0.5, RS::rsDepth), false, MC::mcAxisHeight, ML(0.5, U::mmuDepth)},
  };
  for (const auto& c : cases)
    ExpectSize(TMathMLSize::FromTeXSize(c.size, c.haveBase, c.base), c.want, Text(c.size.ToLatex()));
}

// Unlike FromTeXSize, this conversion gives 3mu as 3/18 em, a plain length with no named space.
TEST(MathMLSize, FromSizeExNeverNamesASpace) {
  ExpectSize(TMathMLSize::FromSizeEx({3, SD::sdMu}), ML(3.0 / 18, U::mmuEm), "3mu");
  ExpectSize(TMathMLSize::FromSizeEx({12, SD::sdBigPoint}), ML(12, U::mmuPoint), "12bp");
  ExpectSize(TMathMLSize::FromSizeEx({1, SD::sdCicero}), ML(kDidot, U::mmuPica), "1cc");
  ExpectSize(TMathMLSize::FromSizeEx({1.5, SD::sdInch}), ML(1.5, U::mmuInch), "1.5in");
}

TEST(MathMLSize, BaseType) {
  struct Case {
    TMathMLSize in, out;
  };
  // Absolute units reduce to points, with a pixel counted as one point; ex and the named spaces
  // reduce to em. A named space multiplies its count by its signed mu width first: 2 of the -5mu
  // space are -10mu, or -10/18 em. Percentages, heights and base sizes depend on something outside
  // the size and stay as they are.
  const Case cases[] = {
      {ML(1, U::mmuPica), ML(12, U::mmuPoint)},
      {ML(1, U::mmuInch), ML(72, U::mmuPoint)},
      {ML(2.54, U::mmuCentimeter), ML(72, U::mmuPoint)},
      {ML(25.4, U::mmuMillimeter), ML(72, U::mmuPoint)},
      {ML(5, U::mmuPixel), ML(5, U::mmuPoint)},
      {ML(1, U::mmuEx), ML(0.43, U::mmuEm)},
      {ML(1, U::mmu3MuSpace), ML(3.0 / 18, U::mmuEm)},
      {ML(2, U::mmuNeg5MuSpace), ML(-10.0 / 18, U::mmuEm)},
      {ML(7, U::mmuPoint), ML(7, U::mmuPoint)},
      {ML(7, U::mmuEm), ML(7, U::mmuEm)},
      {ML(50, U::mmuPercent), ML(50, U::mmuPercent)},
      {ML(2, U::mmuHeight), ML(2, U::mmuHeight)},
      {ML(2, U::mmuBaseSize), ML(2, U::mmuBaseSize)},
  };
  for (const auto& c : cases) {
    // The conversion works in place, so it runs on a copy; the untouched input still names the row
    // in the message.
    TMathMLSize s = c.in;
    s.ConvertToBaseType();
    ExpectSize(s, c.out, Text(c.in.ToMathML(true)));
  }
}

TEST(MathMLSize, SumSizes) {
  struct Case {
    TMathMLSize a, b, sum;
  };
  // Points meeting em are turned into em at 10pt to the em, so 10pt + 1em is 2em. Absolute units
  // add up in points: a pica and an inch are 12 + 72 = 84pt. A percentage or height beside a real
  // length contributes nothing, yet two percentages add up to a percentage.
  const Case cases[] = {
      {ML(10, U::mmuPoint), ML(1, U::mmuEm), ML(2, U::mmuEm)},
      {ML(1, U::mmuInch), ML(72, U::mmuPoint), ML(144, U::mmuPoint)},
      {ML(50, U::mmuPercent), ML(1, U::mmuEm), ML(1, U::mmuEm)},
      {ML(2, U::mmuEm), ML(3, U::mmuEm), ML(5, U::mmuEm)},
      {ML(1, U::mmuPica), ML(1, U::mmuInch), ML(84, U::mmuPoint)},
      {ML(50, U::mmuPercent), ML(25, U::mmuPercent), ML(75, U::mmuPercent)},
      {ML(1, U::mmu3MuSpace), ML(1, U::mmuEm), ML(1 + 3.0 / 18, U::mmuEm)},
      {ML(1, U::mmuEx), ML(1, U::mmuHeight), ML(0.43, U::mmuEm)},
      // The sum is exact whatever the operands were.
      {ML(1, U::mmuEm, VT::mvtIncrement), ML(1, U::mmuEm, VT::mvtIncrement), ML(2, U::mmuEm)},
  };
  for (const auto& c : cases)
    ExpectSize(TMathMLSize::SumSizes(c.a, c.b), c.sum, Text(c.a.ToMathML(true) + u" + " + c.b.ToMathML(true)));
}

TEST(MathMLSize, ToTeXSize) {
  // The flags matter for percentages and base sizes, and they rank in this order: mpadded gives a
  // size relative to the base, then haveBase a multiple of the base entity, then baseEm a number
  // of em. A percentage with none of them becomes 0em.
  struct Case {
    TMathMLSize size;
    bool mpadded, haveBase, baseEm;
    TTeXSize want;
  };
  const MC base = MC::mcAxisHeight;
  // Percentages are divided by 100 on the way, so 50% becomes 0.5. The millimeter row sets all
  // three flags to show that an absolute unit ignores them.
  const Case cases[] = {
      {ML(2, U::mmuPoint), false, false, false, TTeXSize::GetSize(2, SD::sdPoint)},
      {ML(2, U::mmuMillimeter), true, true, true, TTeXSize::GetSize(2, SD::sdMillimeter)},
      {ML(2, U::mmuPixel), false, false, false, TTeXSize::GetSize(2, SD::sdPixel)},
      {ML(50, U::mmuPercent), true, true, true, TTeXSize::GetRelative(0.5, RS::rsBase)},
      {ML(50, U::mmuPercent), false, true, true, TTeXSize::GetEntity(0.5, base)},
      {ML(50, U::mmuPercent), false, false, true, TTeXSize::GetSize(0.5, SD::sdEm)},
      {ML(50, U::mmuPercent), false, false, false, TTeXSize::GetSize(0, SD::sdEm)},
      {ML(1.5, U::mmuBaseSize), true, false, false, TTeXSize::GetRelative(1.5, RS::rsBase)},
      {ML(1.5, U::mmuBaseSize), false, true, false, TTeXSize::GetEntity(1.5, base)},
      {ML(1.5, U::mmuBaseSize), false, false, true, TTeXSize::GetSize(1.5, SD::sdEm)},
      {ML(2, U::mmuHeight), false, false, false, TTeXSize::GetRelative(2, RS::rsHeight)},
      {ML(2, U::mmuDepth), false, false, false, TTeXSize::GetRelative(2, RS::rsDepth)},
      {ML(2, U::mmuWidth), false, false, false, TTeXSize::GetRelative(2, RS::rsWidth)},
      {ML(50, U::mmuPHeight), false, false, false, TTeXSize::GetRelative(0.5, RS::rsHeight)},
      {ML(50, U::mmuPDepth), false, false, false, TTeXSize::GetRelative(0.5, RS::rsDepth)},
      {ML(50, U::mmuPWidth), false, false, false, TTeXSize::GetRelative(0.5, RS::rsWidth)},
      {ML(1, U::mmu4MuSpace), false, false, false, TTeXSize::GetSize(4, SD::sdMu)},
      {ML(2, U::mmuNeg6MuSpace), false, false, false, TTeXSize::GetSize(-12, SD::sdMu)},
  };
  for (const auto& c : cases) {
    TTeXSize got = c.size.ToTeXSize(c.mpadded, c.haveBase, c.baseEm, base);
    EXPECT_TRUE(got.IsEqual(c.want)) << Text(c.size.ToMathML(true)) << " gave " << Text(got.ToLatex());
  }
  // The increment is checked through its LaTeX text, where the explicit plus sign shows that the
  // type survived the conversion.
  TTeXSize inc = ML(2, U::mmuEm, VT::mvtIncrement).ToTeXSize(true, false, false, base);
  EXPECT_EQ(Text(inc.ToLatex()), "+2em");
}

TEST(MathMLSize, ToMathSizeEx) {
  struct Case {
    TMathMLSize size;
    TMathSizeEx want;
  };
  // With no flags to consult, base sizes and percentages are simply taken as em, 150% being 1.5em.
  // Sizes tied to a height or width give 1em whatever their number, as the rows with 3 and 30
  // show. Named spaces are multiplied out in mu: 2 of the 5mu space make 10mu.
  const Case cases[] = {
      {ML(2, U::mmuPica), {2, SD::sdPica}},
      {ML(2, U::mmuEx), {2, SD::sdEx}},
      {ML(1.5, U::mmuBaseSize), {1.5, SD::sdEm}},
      {ML(150, U::mmuPercent), {1.5, SD::sdEm}},
      {ML(3, U::mmuHeight), {1, SD::sdEm}},
      {ML(30, U::mmuPWidth), {1, SD::sdEm}},
      {ML(2, U::mmu5MuSpace), {10, SD::sdMu}},
      {ML(1, U::mmuNeg2MuSpace), {-2, SD::sdMu}},
  };
  for (const auto& c : cases) {
    TMathSizeEx got = c.size.ToMathSizeEx();
    EXPECT_TRUE(got.IsEqual(c.want)) << Text(c.size.ToMathML(true)) << " gave " << Text(got.ToLatex());
  }
}

TEST(MathMLSize, AttributeText) {
  struct Case {
    TMathMLSize size;
    bool padded;
    const char* text;
  };
  // The padded form writes the count before a named space even when it is 1, and puts a plus sign
  // before a positive increment. The other form drops both, but keeps a count such as 2. A
  // negative increment already carries its minus and gets no second sign.
  const Case cases[] = {
      {ML(1, U::mmu3MuSpace), false, "thinmathspace"},
      {ML(1, U::mmu3MuSpace), true, "1thinmathspace"},
      {ML(2, U::mmu3MuSpace), false, "2thinmathspace"},
      {ML(1, U::mmuNeg5MuSpace), false, "negativethickmathspace"},
      {ML(1, U::mmuEm), false, "1em"},
      {ML(2, U::mmuEm, VT::mvtIncrement), true, "+2em"},
      {ML(2, U::mmuEm, VT::mvtIncrement), false, "2em"},
      {ML(-2, U::mmuEm, VT::mvtIncrement), true, "-2em"},
      {ML(2, U::mmuEm), true, "2em"},
      {ML(1.5, U::mmuBaseSize), false, "1.5"},
      {ML(50, U::mmuPercent), false, "50%"},
      {ML(25, U::mmuPHeight), true, "25%height"},
      {ML(0.5, U::mmuDepth), false, "0.5depth"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.size.ToMathML(c.padded)), c.text);

  // The TeX forms of the Part's examples.
  TTeXSize threeMu = TTeXSize::GetSize(3, SD::sdMu);
  // Joins both steps: 3mu first becomes one thin space, and only the flag given to ToMathML then
  // decides whether its 1 is written.
  EXPECT_EQ(TMathMLSize::FromTeXSize(threeMu, false, MC::mcAxisHeight).ToMathML(false), u"thinmathspace");
  EXPECT_EQ(TMathMLSize::FromTeXSize(threeMu, false, MC::mcAxisHeight).ToMathML(true), u"1thinmathspace");
}

}  // namespace
}  // namespace formulant
