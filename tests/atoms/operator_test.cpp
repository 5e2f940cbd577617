/*
 * Builds operator atoms with CreateAtom and their setters, then compares what they store, answer
 * and export with values worked out by hand. Enum numbers are checked in two layouts: the stream
 * record, which leaves out parts the sizing does not need, and the byte form of simple properties,
 * which has fixed lengths. Stream records are compared, loaded back, cut short and patched; the
 * other tests cover layout class, line breaks, property writes and cloning. Each test makes its
 * own atoms, so their order does not matter.
 */
#include "atoms/kinds/operator/operator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "atoms/core/atom_registry.h"
#include "foundations/core/equation_properties.h"
#include "tests/support/atom_records.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::DefaultBaseData;
using C = TMathAtomClass;
using DC = TDelimiterClass;
using P = TMathAtomSimpleProperty;

// The base data with a delimiter class (its byte follows AlignScripts, SamePreAlign, Limits).
TBytes BaseDataWithDelimiter(DC d) {
  TBytes data = DefaultBaseData();
  // The side is part of the base data, so it shows up here, while the sizing is among the
  // operator's own bytes.
  data[9] = static_cast<uint8_t>(d);
  return data;
}

// The own bytes are the character in four bytes, lowest first, then class, sizing, break type,
// break style and a tagged align-at Integer. Custom sizing inserts a custom-size byte after the
// sizing, and osCustom adds a size record after that. For '+' the class is 2, and the final 02 00
// is a one-byte Integer holding 0.
TEST(OperatorAtom, NativeDataOfEachSizing) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMathOperatorAtom>()> make;
    DC delimiter;
    TBytes own;
  };
  const Case cases[] = {
      {"plus", [] { return TMathOperatorAtom::CreateAtom(nullptr, '+', C::macBin); }, DC::dcNotDefine,
       Bytes({'+', 0, 0, 0, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00})},
      {"stretched left parenthesis",
       [] {
         auto a = TMathOperatorAtom::CreateAtom(nullptr, '(', C::macOpen);
         a->SetStretchDelimiter(DC::dcLeft);
         return a;
       },
       DC::dcLeft, Bytes({'(', 0, 0, 0, 0x04, 0x01, 0x00, 0x00, 0x02, 0x00})},
      {"matched middle bar",
       [] {
         auto a = TMathOperatorAtom::CreateAtom(nullptr, '|', C::macOrd);
         a->SetMatchDelimiter(DC::dcMiddle);
         return a;
       },
       DC::dcMiddle, Bytes({'|', 0, 0, 0, 0x00, 0x02, 0x00, 0x00, 0x02, 0x00})},
      {"\\Big right bracket",
       [] {
         auto a = TMathOperatorAtom::CreateAtom(nullptr, ']', C::macClose);
         // The 9pt is not written: for osLarge2 the stream has just size byte 2 after sizing 3,
         // and the break bytes follow at once.
         a->SetCustomSizeDelimiter(TOperatorSize::osLarge2, TTeXSize::GetSize(9, TSizeDimension::sdPoint), DC::dcRight);
         return a;
       },
       DC::dcRight, Bytes({']', 0, 0, 0, 0x06, 0x03, 0x02, 0x00, 0x00, 0x02, 0x00})},
      {"custom 2.5pt",
       [] {
         auto a = TMathOperatorAtom::CreateAtom(nullptr, 0x27E8, C::macOpen);
         // osCustom is 5 and brings the size record along. In it, the eight bytes ending in 04 40
         // are the little-endian double 0x4004000000000000, which is 2.5.
         a->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(2.5, TSizeDimension::sdPoint), DC::dcLeft);
         return a;
       },
       DC::dcLeft,
       Bytes({0xE8, 0x27, 0, 0, 0x04, 0x03, 0x05, 0x01, 0x15, 0, 0, 0, 0, 0, 0, 0x04, 0x40, 0x00, 0x00, 0x00, 0x02,
              0x00})},
      {"forced break before, align at 3",
       [] {
         auto a = TMathOperatorAtom::CreateAtom(nullptr, '=', C::macRel);
         a->SetBreakProp(TLineBreakType::lbtNewLine, TLineBreakStyle::lbsBefore, 3);
         return a;
       },
       DC::dcNotDefine, Bytes({'=', 0, 0, 0, 0x03, 0x00, 0x02, 0x01, 0x02, 0x03})},
      {"soft break, align at 1000",
       [] {
         auto a = TMathOperatorAtom::CreateAtom(nullptr, 0x2212, C::macBin);
         // 1000 is 0x3E8, too large for one byte, so the Integer has tag 03 and two bytes, E8 03.
         // lbsNone is stored as 4, so a zero style byte means another style.
         a->SetBreakProp(TLineBreakType::lbtSoftBreak, TLineBreakStyle::lbsNone, 1000);
         return a;
       },
       DC::dcNotDefine, Bytes({0x12, 0x22, 0, 0, 0x02, 0x00, 0x03, 0x04, 0x03, 0xE8, 0x03})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto atom = c.make();
    // Comparing bytes first pins the format itself; a round trip alone would also pass if writer
    // and reader shared the same mistake.
    EXPECT_EQ(testing::StoreDataOf(*atom), Concat(BaseDataWithDelimiter(c.delimiter), c.own));
    auto loaded = testing::RoundTrip(*atom);
    auto* op = dynamic_cast<TMathOperatorAtom*>(loaded.get());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->OpOperator(), atom->OpOperator());
    EXPECT_EQ(op->OperatorClass(), atom->OperatorClass());
    EXPECT_EQ(op->DelimiterSize(), atom->DelimiterSize());
    EXPECT_EQ(op->GetDelimiterClass(), c.delimiter);
    EXPECT_EQ(op->BreakType(), atom->BreakType());
    EXPECT_EQ(op->BreakStyle(), atom->BreakStyle());
    EXPECT_EQ(op->BreakAlignAt(), atom->BreakAlignAt());
    if (atom->DelimiterSize() == TDelimiterSizeType::dstCustomSize) {
      EXPECT_EQ(op->CustomSize(), atom->CustomSize());
    }
    if (atom->CustomSize() == TOperatorSize::osCustom) {
      EXPECT_TRUE(op->CustomSizeEx().IsEqual(atom->CustomSizeEx()));
    }
  }
}

// SetCustomSizeDelimiter takes over the size value just for osCustom. The second call changes the
// custom size and the side but ignores its 7pt, so the 3em from the first call is still there.
TEST(OperatorAtom, AFixedSizeOtherThanCustomKeepsTheOldCustomValue) {
  auto atom = TMathOperatorAtom::CreateAtom(nullptr, '(', C::macOpen);
  atom->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(3, TSizeDimension::sdEm), DC::dcLeft);
  atom->SetCustomSizeDelimiter(TOperatorSize::osLarge2, TTeXSize::GetSize(7, TSizeDimension::sdPoint), DC::dcRight);
  EXPECT_EQ(atom->CustomSize(), TOperatorSize::osLarge2);
  EXPECT_TRUE(atom->CustomSizeEx().IsEqual(TTeXSize::GetSize(3, TSizeDimension::sdEm)));
  EXPECT_EQ(atom->GetDelimiterClass(), DC::dcRight);
  // No size record in the stream: 8 fixed bytes, the custom-size byte and a one-byte Integer.
  EXPECT_EQ(atom->SizeOfData(), DefaultBaseData().size() + 8 + 1 + 2);
  testing::RoundTrip(*atom);
}

TEST(OperatorAtom, NonDefaultBaseFieldsSurviveTheRoundTrip) {
  auto atom = TMathOperatorAtom::CreateAtom(nullptr, 0x2211, C::macOp);
  atom->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetEntity(2, TMathConst::mcAxisHeight), DC::dcMiddle);
  atom->SetBreakProp(TLineBreakType::lbtNoBreak, TLineBreakStyle::lbsDuplicate, -70000);
  testing::DecorateBase(*atom, TMathOperatorAtom::CreateAtom(nullptr, ',', C::macPunct));
  testing::RoundTrip(*atom);
}

TEST(OperatorAtom, DamagedRecordsRaise) {
  auto atom = TMathOperatorAtom::CreateAtom(nullptr, '(', C::macOpen);
  // The patch offsets below rely on this sizing: the size record fills own bytes 7 to 17, which
  // puts the break type at 18, the style at 19 and the Integer's tag at 20.
  atom->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(2.5, TSizeDimension::sdPoint), DC::dcLeft);
  atom->SetBreakProp(TLineBreakType::lbtSoftBreak, TLineBreakStyle::lbsAfter, 300);
  const TBytes record = testing::StoreRecord(atom.get());
  testing::ExpectEveryTruncationRaises(record);
  // Six bytes come before the base data, so this is where the operator's own bytes begin; patch
  // offset 0 is the character's lowest byte.
  const size_t at = 6 + DefaultBaseData().size();
  struct Patch {
    const char* name;
    std::vector<std::pair<size_t, uint8_t>> bytes;
  };
  // The enum patches are one past the last accepted number: class ends at 9, sizing at 3, custom
  // size at 5, break type at 3 and break style at 4. The surrogate patch makes U+DC00, and 0x11 in
  // byte 2 turns '(' into 0x110028.
  const Patch patches[] = {
      {"surrogate", {{0, 0x00}, {1, 0xDC}}},
      {"past U+10FFFF", {{2, 0x11}}},
      {"class", {{4, 10}}},
      {"sizing", {{5, 4}}},
      {"custom size", {{6, 6}}},
      {"size kind", {{7, 4}}},
      {"break type", {{18, 4}}},
      {"break style", {{19, 5}}},
      {"a String where the align-at Integer belongs", {{20, 0x06}}},
  };
  for (const Patch& p : patches) {
    SCOPED_TRACE(p.name);
    TBytes bad = record;
    for (auto [offset, value] : p.bytes) bad[at + offset] = value;
    EXPECT_TRUE(testing::ReadRaises(bad));
  }
}

// Normal sizing answers with the stored class. Otherwise the side decides: left gives macOpen,
// middle macRel, right macClose, and dcNotDefine falls back to the stored class. No side yields
// macPunct, so a fallback is easy to tell apart.
TEST(OperatorAtom, ClassBySizingAndSide) {
  struct Case {
    TDelimiterSizeType sizing;
    DC side;
    C expected;
  };
  const Case cases[] = {
      {TDelimiterSizeType::dstNormal, DC::dcLeft, C::macPunct},     {TDelimiterSizeType::dstNormal, DC::dcMiddle, C::macPunct},
      {TDelimiterSizeType::dstStretch, DC::dcLeft, C::macOpen},     {TDelimiterSizeType::dstStretch, DC::dcMiddle, C::macRel},
      {TDelimiterSizeType::dstMatch, DC::dcRight, C::macClose},     {TDelimiterSizeType::dstCustomSize, DC::dcMiddle, C::macRel},
      {TDelimiterSizeType::dstStretch, DC::dcNotDefine, C::macPunct},
  };
  for (const Case& c : cases) {
    auto atom = TMathOperatorAtom::CreateAtom(nullptr, ',', C::macPunct);
    atom->SetDelimiterSize(c.sizing);
    // This call sets the side but also switches the sizing to dstStretch, so the next line puts
    // the case's sizing back. Without that, the dstNormal rows would answer macOpen and macRel.
    atom->SetStretchDelimiter(c.side);
    atom->SetDelimiterSize(c.sizing);
    for (int side = 0; side < 3; ++side) EXPECT_EQ(atom->GetAtomClass(side), c.expected);
  }
  auto op = TMathOperatorAtom::CreateAtom(nullptr, 0x222B, C::macOp);
  EXPECT_TRUE(op->IsOpClass());
  EXPECT_TRUE(op->IsLeaf());
  EXPECT_FALSE(op->IsWordPart());
  EXPECT_TRUE(op->IsBreakAlignOperator());
  EXPECT_EQ(op->GetCharCode(), 0x222Bu);
  EXPECT_FALSE(TMathOperatorAtom::CreateAtom(nullptr, '+', C::macBin)->IsOpClass());
}

// With lbtAuto a break needs a binary operator or a listed break character. lbtSoftBreak allows
// one even at a comma, and lbtNoBreak forbids one even at a binary '*'. lbtNewLine is reported by
// IsNewLine, and CanAutoBreak then answers false. Style and align-at are written whatever the
// answer.
TEST(OperatorAtom, BreakAnswers) {
  TCustomEquationProperties props;
  props.Init();  // break characters U+2212, "+" and "="
  props.SetAutoBreakStyles({TAutoBreakStyle::absBreakOnBin, TAutoBreakStyle::absBreakOnChar});
  struct Case {
    uint32_t ch;
    C cls;
    TLineBreakType type;
    bool newLine;
    bool autoBreak;
  };
  const Case cases[] = {
      {'*', C::macBin, TLineBreakType::lbtAuto, false, true},       // binary class
      {'<', C::macRel, TLineBreakType::lbtAuto, false, false},      // relations are not asked for
      {'=', C::macRel, TLineBreakType::lbtAuto, false, true},       // a break character
      {',', C::macPunct, TLineBreakType::lbtAuto, false, false},
      {',', C::macPunct, TLineBreakType::lbtSoftBreak, false, true},
      {'*', C::macBin, TLineBreakType::lbtNoBreak, false, false},
      {'*', C::macBin, TLineBreakType::lbtNewLine, true, false},
  };
  for (const Case& c : cases) {
    auto atom = TMathOperatorAtom::CreateAtom(nullptr, c.ch, c.cls);
    atom->SetBreakProp(c.type, TLineBreakStyle::lbsAfter, 4);
    TLineBreakStyle style = TLineBreakStyle::lbsNone;
    int32_t alignAt = 0;
    EXPECT_EQ(atom->IsNewLine(&props, style, alignAt), c.newLine) << char(c.ch);
    EXPECT_EQ(style, TLineBreakStyle::lbsAfter);
    EXPECT_EQ(alignAt, 4);
    // Reset, or the style left by IsNewLine would hide a CanAutoBreak that wrote nothing.
    style = TLineBreakStyle::lbsNone;
    EXPECT_EQ(atom->CanAutoBreak(&props, style), c.autoBreak) << char(c.ch);
    EXPECT_EQ(style, TLineBreakStyle::lbsAfter);
    // With no properties there are no break styles or characters to consult, so a soft break is
    // the one case still allowed.
    EXPECT_EQ(atom->CanAutoBreak(nullptr, style), c.type == TLineBreakType::lbtSoftBreak);
  }
}

TEST(OperatorAtom, SimplePropertiesInByteForm) {
  auto atom = TMathOperatorAtom::CreateAtom(nullptr, '[', C::macOpen);
  for (P p : {P::mspChar, P::mspAtomClass, P::mspDelimiterProp, P::mspBreakProp, P::mspBreakAlignAt})
    EXPECT_TRUE(atom->HasSimpleProperty(p));
  EXPECT_FALSE(atom->HasSimpleProperty(P::mspVariant));
  EXPECT_FALSE(atom->HasSimpleProperty(P::mspDelimiterClass));

  atom->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(2, TSizeDimension::sdPoint), DC::dcLeft);
  atom->SetBreakProp(TLineBreakType::lbtNewLine, TLineBreakStyle::lbsDuplicate, -2);
  TBytes value;
  atom->GetSimpleProperty(P::mspChar, 0, value);
  EXPECT_EQ(value, Bytes({'[', 0, 0, 0}));
  atom->GetSimpleProperty(P::mspAtomClass, 0, value);
  EXPECT_EQ(value, Bytes({4}));
  atom->GetSimpleProperty(P::mspDelimiterProp, 0, value);
  // Side 1, sizing 3 and custom size 5 come first, then the double 2.0 (0x4000000000000000) and
  // its unit, 0 for points. The whole record is 19 bytes.
  EXPECT_EQ(value, Bytes({1, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0x32, 0x00, 0x00, 0x01, 0, 0, 0}));
  atom->GetSimpleProperty(P::mspBreakProp, 0, value);
  EXPECT_EQ(value, Bytes({2, 3, 0xFE, 0xFF, 0xFF, 0xFF}));
  atom->GetSimpleProperty(P::mspBreakAlignAt, 0, value);
  EXPECT_EQ(value, Bytes({0xFE, 0xFF, 0xFF, 0xFF}));

  // Setting the delimiter record writes all four values, the unused custom size included.
  atom->SetSimpleProperty(P::mspDelimiterProp, 0,
                          Bytes({3, 1, 2, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x0A, 0x0F, 0x00, 0x00, 0x01, 0, 0, 0}));
  EXPECT_EQ(atom->GetDelimiterClass(), DC::dcRight);
  EXPECT_EQ(atom->DelimiterSize(), TDelimiterSizeType::dstStretch);
  EXPECT_EQ(atom->CustomSize(), TOperatorSize::osLarge2);
  // The double ending in F0 3F is 1.0 and unit 0x0A is em. Unlike SetCustomSizeDelimiter, this
  // write takes the size value although the custom size is not osCustom.
  EXPECT_TRUE(atom->CustomSizeEx().IsEqual(TTeXSize::GetSize(1, TSizeDimension::sdEm)));
  atom->SetSimpleProperty(P::mspBreakProp, 0, Bytes({1, 4, 7, 0, 0, 0}));
  EXPECT_EQ(atom->BreakType(), TLineBreakType::lbtNoBreak);
  EXPECT_EQ(atom->BreakStyle(), TLineBreakStyle::lbsNone);
  EXPECT_EQ(atom->BreakAlignAt(), 7);
  atom->SetSimpleProperty(P::mspAtomClass, 0, Bytes({9}));
  EXPECT_EQ(atom->OperatorClass(), C::macSpace);
  atom->SetSimpleProperty(P::mspChar, 0, Bytes({0x1E, 0xFF, 0x01, 0x00}));
  EXPECT_EQ(atom->OpOperator(), 0x1FF1Eu);

  // Damaged values raise and change nothing.
  struct Bad {
    P property;
    TBytes value;
  };
  const Bad bads[] = {
      {P::mspAtomClass, Bytes({10})},
      {P::mspDelimiterProp, Bytes({4, 1, 2, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x0A, 0x0F, 0, 0, 1, 0, 0, 0})},
      {P::mspDelimiterProp, Bytes({1, 4, 2, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x0A, 0x0F, 0, 0, 1, 0, 0, 0})},
      {P::mspDelimiterProp, Bytes({1, 1, 6, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x0A, 0x0F, 0, 0, 1, 0, 0, 0})},
      {P::mspDelimiterProp, Bytes({1, 1, 2, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x0D, 0x0F, 0, 0, 1, 0, 0, 0})},
      {P::mspDelimiterProp, Bytes({1, 1, 2, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x0A, 0x0F, 0, 0, 1, 0, 0})},
      {P::mspBreakProp, Bytes({4, 0, 0, 0, 0, 0})},
      {P::mspBreakProp, Bytes({0, 5, 0, 0, 0, 0})},
      {P::mspBreakProp, Bytes({0, 0, 0, 0, 0})},
      {P::mspChar, Bytes({0xFF, 0xDF, 0, 0})},
  };
  for (const Bad& b : bads) {
    EXPECT_THROW(atom->SetSimpleProperty(b.property, 0, b.value), EMathDebugException);
  }
  // The damaged records also hold valid fields that differ from the atom's, such as side 1 against
  // dcRight or align-at 0 against 7. A setter that wrote fields before checking the whole value
  // would be caught here.
  EXPECT_EQ(atom->GetDelimiterClass(), DC::dcRight);
  EXPECT_EQ(atom->DelimiterSize(), TDelimiterSizeType::dstStretch);
  EXPECT_EQ(atom->CustomSize(), TOperatorSize::osLarge2);
  EXPECT_EQ(atom->BreakType(), TLineBreakType::lbtNoBreak);
  EXPECT_EQ(atom->BreakAlignAt(), 7);
  EXPECT_EQ(atom->OperatorClass(), C::macSpace);
  EXPECT_EQ(atom->OpOperator(), 0x1FF1Eu);
}

TEST(OperatorAtom, CloneCopiesAllEightFields) {
  auto atom = TMathOperatorAtom::CreateAtom(nullptr, 0x2016, C::macFence);
  atom->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(4, TSizeDimension::sdMu), DC::dcMiddle);
  atom->SetBreakProp(TLineBreakType::lbtSoftBreak, TLineBreakStyle::lbsBefore, 2);
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(atom.get());
  auto* op = dynamic_cast<TMathOperatorAtom*>(clone.get());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(testing::StoreDataOf(*op), testing::StoreDataOf(*atom));
  TBytes a, b;
  op->GetSimpleProperty(P::mspDelimiterProp, 0, a);
  atom->GetSimpleProperty(P::mspDelimiterProp, 0, b);
  EXPECT_EQ(a, b);
  // The created atom is a temporary that lives until the full expression ends, long enough for the
  // cast on its raw pointer.
  EXPECT_NE(dynamic_cast<TMathOperatorAtom*>(FindAtomClassByTag(u"opp")->Create(nullptr).get()), nullptr);
}

}  // namespace
}  // namespace formulant
