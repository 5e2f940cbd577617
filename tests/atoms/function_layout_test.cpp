// Named functions and large operators laid out with Latin Modern Math: DisplayOperatorMinHeight
// is 1300 units; the sum U+2211 (glyph 3060, 1001 units tall) has the variant 3074 (1401
// units, bounds -450 .. 950); the integral U+222B (glyph 3049, 1112 units) the variant 3063
// (2223 units); AxisHeight is 250 units. Advances of the upright letters: s 394, i 278, n 556.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "atoms/core/atom_registry.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/function/function.h"
#include "tests/atoms/big_op_atoms.h"
#include "leaf_layout_util.h"

namespace formulant {
namespace {

using testing_leaf::LeafCanvas;
using testing_leaf::S;
using StretchType = TMathStretchType;

TMathDrawInfo* Record(TMathAtom& atom) {
  return static_cast<TCustomMathAtomViewInfo*>(atom.GetViewInfo())->DrawInfo();
}

using testing::BigOp;

TEST(BigOpLayout, DisplayStylesTakeTheVariantThatReachesTheMinimumHeight) {
  struct Case {
    uint32_t ch;
    S style;
    uint16_t glyph;
  };
  const Case cases[] = {
      {0x2211, S::msDisplayStyle, 3074}, {0x2211, S::msDisplayStyleCramped, 3074}, {0x2211, S::msTextStyle, 3060},
      {0x2211, S::msTextStyleCramped, 3060}, {0x222B, S::msDisplayStyle, 3063}, {0x222B, S::msTextStyle, 3049},
  };
  LeafCanvas t;
  const int32_t minHeight = t.Px(1300);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.style) * 100000 + c.ch);
    auto op = BigOp(c.ch);
    const TLayoutData box = t.Layout(*op, c.style);
    EXPECT_EQ(Record(*op)->GetGlyphId(), c.glyph);
    if (c.style == S::msDisplayStyle || c.style == S::msDisplayStyleCramped)
      EXPECT_GE(box.Height + box.Depth, minHeight - 1);
    else
      EXPECT_LT(box.Height + box.Depth, minHeight);
  }
  // The sum's display variant measures -450 .. 950 units.
  auto sum = BigOp(0x2211);
  const TLayoutData box = t.Layout(*sum, S::msDisplayStyle);
  EXPECT_NEAR(box.Height, t.Px(950), 1);
  EXPECT_NEAR(box.Depth, t.Px(450), 1);
}

TEST(BigOpLayout, StretchKindByStyleAndSetting) {
  struct Case {
    uint32_t ch;
    StretchType stretch;
    S style;
    TStretchKind kind;
  };
  using K = TStretchKind;
  const Case cases[] = {
      {0x2211, StretchType::mstDefault, S::msDisplayStyle, K::skBigOperator},
      {0x2211, StretchType::mstDefault, S::msTextStyle, K::skNone},
      {0x2211, StretchType::mstStretch, S::msTextStyle, K::skBigOperator},
      {0x2211, StretchType::mstNoStretch, S::msDisplayStyle, K::skNone},
      {'+', StretchType::mstStretch, S::msTextStyle, K::skNone},  // no vertical construction
  };
  LeafCanvas t;
  for (const Case& c : cases) {
    auto op = BigOp(c.ch, c.stretch);
    t.Layout(*op, c.style);
    EXPECT_EQ(op->GetViewInfo()->GetStretchKind(), c.kind) << c.ch << " " << int(c.stretch) << " " << int(c.style);
  }
}

TEST(BigOpLayout, StretchingCoversTheTargetAboutTheAxis) {
  LeafCanvas t;
  const int32_t a = t.Const(TMathConst::mcAxisHeight);
  struct Case {
    const char* name;
    uint32_t ch;
    StretchType stretch;
    S style;
    TLayoutData target;
    uint16_t glyph;  // 0: an assembly
    bool covers;     // the font has a variant or assembly of that size
  };
  const Case cases[] = {
      // 2 * max(5 + 4, 15 - 4) = 22 pixels: the sum's variant of 1401 units.
      {"text sum", 0x2211, StretchType::mstStretch, S::msTextStyle, {15, 5, 10, 0}, 3074, true},
      // 44 pixels: the integral's largest variant (2223 units, 36 pixels), centred.
      {"text integral", 0x222B, StretchType::mstStretch, S::msTextStyle, {26, 18, 10, 0}, 3063, false},
      // Beyond the display variant's 21 pixels: stretched again from the base glyph.
      {"display integral", 0x222B, StretchType::mstDefault, S::msDisplayStyle, {26, 18, 10, 0}, 3063, false},
      // A character with an assembly grows as far as asked.
      {"parenthesis", '(', StretchType::mstStretch, S::msTextStyle, {40, 30, 10, 0}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto op = BigOp(c.ch, c.stretch);
    t.Layout(*op, c.style);
    const TLayoutData box = op->GetViewInfo()->Stretch(t.c.layout, c.target, {0, true});
    EXPECT_EQ(box, op->GetViewInfo()->LayoutData());
    EXPECT_EQ(Record(*op)->GetGlyphId(), c.glyph);
    if (!c.glyph) {
      EXPECT_NE(dynamic_cast<TAssemblyDrawInfo*>(Record(*op)), nullptr);
    }
    if (c.covers) {
      EXPECT_GE(box.Height, c.target.Height - 1);
      EXPECT_GE(box.Depth, c.target.Depth - 1);
    }
    EXPECT_LE(std::abs((box.Height - a) - (box.Depth + a)), 2);
  }
  // Beyond the largest variant, and without an assembly, the sum stays at its largest.
  auto sum = BigOp(0x2211, StretchType::mstStretch);
  t.Layout(*sum, S::msTextStyle);
  sum->GetViewInfo()->Stretch(t.c.layout, {80, 80, 10, 0}, {0, false});
  EXPECT_EQ(Record(*sum)->GetGlyphId(), 3074);
}

TEST(BigOpLayout, ADisplayVariantTallEnoughIsKept) {
  LeafCanvas t;
  // A short target, and the empty target of the last operator of a row (2 axis heights).
  for (const TLayoutData& target : {TLayoutData{10, 5, 10, 0}, TLayoutData{}}) {
    auto op = BigOp(0x2211);
    const TLayoutData before = t.Layout(*op, S::msDisplayStyle);
    EXPECT_EQ(op->GetViewInfo()->Stretch(t.c.layout, target, {0, false}), before);
    EXPECT_EQ(Record(*op)->GetGlyphId(), 3074);
  }
  // Without stretching, nothing changes even for a tall target.
  auto fixed = BigOp(0x2211, StretchType::mstNoStretch);
  const TLayoutData before = t.Layout(*fixed, S::msTextStyle);
  EXPECT_EQ(fixed->GetViewInfo()->Stretch(t.c.layout, {80, 80, 10, 0}, {0, false}), before);
}

TEST(FunctionLayout, LimitsGoUnderInDisplayStyleAndBesideOtherwise) {
  LeafCanvas t;
  struct Case {
    S style;
    TMathLimitsPosition limits;
    bool under;
  };
  const Case cases[] = {{S::msDisplayStyle, TMathLimitsPosition::mlpDefault, true},
                        {S::msTextStyle, TMathLimitsPosition::mlpDefault, false},
                        {S::msDisplayStyle, TMathLimitsPosition::mlpAfter, false},
                        {S::msTextStyle, TMathLimitsPosition::mlpOver, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.style) * 10 + int(c.limits));
    auto lim = TMathFuncOpAtom::CreateAtom(nullptr, TMathOperator::moLim, u"");
    lim->SetLimits(c.limits);
    lim->AddSubscript(TMathAlphaAtom::CreateAtom(nullptr, 'n', TMathVariant::mvDefault));
    const TLayoutData box = t.Layout(*lim, c.style);
    const TLayoutData base = lim->GetViewInfo()->BaseLayoutData();
    const TCustomMathViewInfo* sub = lim->GetSubscript()->GetViewInfo();
    if (c.under) {
      EXPECT_LT(sub->OffsetX() + sub->LayoutData().Width, base.Width + 1) << "within the name's width";
      EXPECT_GE(sub->OffsetY() - sub->LayoutData().Height, base.Depth) << "below the name";
      EXPECT_EQ(box.Width, base.Width);
    } else {
      EXPECT_GE(sub->OffsetX(), base.Width - 1) << "after the name";
      EXPECT_GT(box.Width, base.Width);
    }
  }
}

TEST(FunctionLayout, TheNameIsOneStringWithItsVariant) {
  LeafCanvas t(150);  // 100 pixels per em
  struct Case {
    TMathOperator op;
    std::u16string user;
    TMathVariant variant;
    int32_t glyphs;
    int32_t width;  // -1: not checked
  };
  const Case cases[] = {
      {TMathOperator::moSin, u"", TMathVariant::mvDefault, 3, t.Px(394) + t.Px(278) + t.Px(556)},
      // The two words of arg min joined by U+00A0 (332 units).
      {TMathOperator::moArgMin, u"", TMathVariant::mvDefault, 7,
       t.Px(500) + t.Px(392) + t.Px(500) + t.Px(332) + t.Px(833) + t.Px(278) + t.Px(556)},
      {TMathOperator::moUserDefined, u"xs", TMathVariant::mvDefault, 2, t.Px(528) + t.Px(394)},
      {TMathOperator::moSin, u"", TMathVariant::mvBold, 3, -1},
  };
  for (const Case& c : cases) {
    auto f = TMathFuncOpAtom::CreateAtom(nullptr, c.op, c.user);
    f->SetVariant(c.variant);
    const TLayoutData box = t.Layout(*f);
    EXPECT_EQ(Record(*f)->GlyphsCount(), c.glyphs);
    if (c.width >= 0) {
      EXPECT_NEAR(box.Width, c.width, 1);
    }
  }
  // Bold sin is drawn from other glyphs than plain sin.
  auto plain = TMathFuncOpAtom::CreateAtom(nullptr, TMathOperator::moSin, u"");
  auto bold = TMathFuncOpAtom::CreateAtom(nullptr, TMathOperator::moSin, u"");
  bold->SetVariant(TMathVariant::mvBold);
  EXPECT_NE(t.Layout(*plain).Width, t.Layout(*bold).Width);
}

TEST(FunctionLayout, CaretStopsBetweenTheLettersOfTheName) {
  LeafCanvas t;
  struct Case {
    TMathOperator op;
    std::u16string user;
    int32_t baseStops;
    int32_t glyphs;
  };
  // A name with a combining accent shapes to 2 glyphs (e and the accent compose) and still
  // counts its 3 code points, as it does without a layout.
  const Case cases[] = {{TMathOperator::moSin, u"", 3, 3},
                        {TMathOperator::moArgMin, u"", 7, 7},
                        {TMathOperator::moUserDefined, u"e\u0301x", 3, 2},
                        {TMathOperator::moUserDefined, u"\U0001D400b", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baseStops);
    auto f = TMathFuncOpAtom::CreateAtom(nullptr, c.op, c.user);
    const int32_t width = t.Layout(*f).Width;
    EXPECT_EQ(Record(*f)->GlyphsCount(), c.glyphs);
    TCustomMathEditInfo* info = t.Stops(*f);
    EXPECT_TRUE(info->HasInsideStops());
    EXPECT_EQ(info->GetBaseStops(), c.baseStops);
    EXPECT_EQ(info->Stops(), c.baseStops + 2);
    EXPECT_TRUE(info->AfterItemStopInclude());
    // The same count after an edit, before the next layout.
    info->UpdateStopProperties(false, &t.c.properties);
    EXPECT_EQ(info->GetBaseStops(), c.baseStops);
    // The stops run from the left edge to the right edge, never backwards.
    int32_t previous = info->GetStopX(TStopType::stBeforeBase, 0);
    EXPECT_EQ(previous, 0);
    for (int32_t i = 1; i < c.baseStops; ++i) {
      const int32_t x = info->GetStopX(TStopType::stInsideBase, i);
      EXPECT_GT(x, previous) << i;
      previous = x;
    }
    EXPECT_LT(previous, width);
    EXPECT_EQ(info->GetStopX(TStopType::stAfterBase, 0), width);
  }
}

TEST(FunctionLayout, LargeOperatorsAndBareFunctionAtomsAreSimpleLeaves) {
  LeafCanvas t;
  auto sum = BigOp(0x2211);
  t.Layout(*sum);
  EXPECT_FALSE(t.Stops(*sum)->HasInsideStops());
  EXPECT_EQ(t.Stops(*sum)->Stops(), 1);
  // A stream may name the bare "fun" class: it lays out as an empty leaf.
  RegisterAtomClasses();
  TMathClass cls = FindAtomClassByTag(u"FUN");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TMathAtom> fun = cls->Create(nullptr);
  ASSERT_NE(fun, nullptr);
  EXPECT_EQ(t.Layout(*fun), TLayoutData{});
  EXPECT_EQ(t.Stops(*fun)->Stops(), 1);
}

}  // namespace
}  // namespace formulant
