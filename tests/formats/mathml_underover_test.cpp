// munder, mover and munderover into stretch stacks, bars, accents, limits and sets.
#include <gtest/gtest.h>

#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/function/function.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

using namespace mathml_test;

TEST(MathMLUnderOverTest, OneScriptChoosesTheAtomKind) {
  struct Case {
    const char* body;
    const char* tree;
  } cases[] = {
      // Content under or over an extensible arrow; a large operator is no arrow.
      {"<munder><mo>&#x2192;</mo><mtext>f</mtext></munder>", "sst2192(-;f)"},
      {"<mover><mo>&#x2192;</mo><mi>f</mi></mover>", "sst2192(f;-)"},
      {"<munder><mo largeop=\"true\">&#x2192;</mo><mtext>f</mtext></munder>", "→_f"},
      {"<munder><mo stretchy=\"false\">&#x2192;</mo><mtext>f</mtext></munder>", "set(→;-;f)"},
      // Bars, unless both the element and the operator ask for an accent. Without the
      // element's switch the operator decides, and the dictionary makes these accents.
      {"<munder accentunder=\"false\"><mi>x</mi><mo>_</mo></munder>", "underbar(x)"},
      {"<munder><mi>x</mi><mo accent=\"false\">&#x332;</mo></munder>", "underbar(x)"},
      {"<munder accentunder=\"true\"><mi>x</mi><mo accent=\"true\">_</mo></munder>", "acc0332(x)"},
      {"<munder><mi>x</mi><mo>_</mo></munder>", "acc0332(x)"},
      {"<mover accent=\"false\"><mi>x</mi><mo accent=\"false\">&#xAF;</mo></mover>", "overbar(x)"},
      {"<mover><mi>x</mi><mo accent=\"false\">&#x203E;</mo></mover>", "overbar(x)"},
      {"<mover accent=\"false\"><mi>x</mi><mo>&#x305;</mo></mover>", "overbar(x)"},
      {"<mover accent=\"true\"><mi>x</mi><mo accent=\"true\">&#xAF;</mo></mover>", "acc0305(x)"},
      // A bar character under the wrong side is no bar.
      {"<mover accent=\"false\"><mi>x</mi><mo>_</mo></mover>", "set(x;_;-)"},
      // Accents: the spacing form becomes its combining mark.
      {"<mover><mi>x</mi><mo>^</mo></mover>", "acc0302(x)"},
      {"<mover><mi>x</mi><mo>&#x302;</mo></mover>", "acc0302(x)"},
      {"<mover><mi>x</mi><mo accent=\"false\">^</mo></mover>", "set(x;^;-)"},
      {"<mover accent=\"false\"><mi>x</mi><mo>^</mo></mover>", "set(x;^;-)"},
      {"<mover><mi>x</mi><mo>&#x23DE;</mo></mover>", "acc23DE(x)"},
      {"<munder><mi>x</mi><mo>&#x23DF;</mo></munder>", "acc23DF(x)"},
      {"<munder><mi>x</mi><mo>~</mo></munder>", "acc0330(x)"},
      // An operator that is no accent is a script character: ASCII look-alikes mapped. With
      // its accent property left to the dictionary, any character with a combining form is
      // an accent.
      {"<mover><mi>x</mi><mo accent=\"false\">-</mo></mover>", "set(x;−;-)"},
      {"<munder><mi>x</mi><mo accent=\"false\">*</mo></munder>", "set(x;-;∗)"},
      {"<munder><mi>x</mi><mo>*</mo></munder>", "acc0359(x)"},
      {"<mover><mi>x</mi><mo>+</mo></mover>", "set(x;+;-)"},
      {"<mover><mi>x</mi><mi>y</mi></mover>", "set(x;y;-)"},
      {"<munder><mrow><mi>x</mi><mi>y</mi></mrow><mrow/></munder>", "set({x,y};-;{})"},
      // Limits of large operators and function names.
      {"<munder><mo>&#x2211;</mo><mi>i</mi></munder>", "∑_i"},
      {"<mover><mo>&#x222B;</mo><mn>1</mn></mover>", "∫^1"},
      {"<munder><mi>lim</mi><mrow><mi>n</mi><mo>&#x2192;</mo><mi>&#x221E;</mi></mrow></munder>", "lim_{n,→,∞}"},
      {"<munder><mi>lim</mi><mo>*</mo></munder>", "acc0359(lim)"},
      {"<munder><mi>lim</mi><mo accent=\"false\">*</mo></munder>", "lim_∗"},
      // A horizontal bracket carries the other part as its script.
      {"<munder><mover><mi>x</mi><mo>&#x23DE;</mo></mover><mi>n</mi></munder>", "acc23DE(x)_n"},
      {"<mover><munder><mi>x</mi><mo>&#x23DF;</mo></munder><mi>n</mi></mover>", "acc23DF(x)^n"},
      // Nested accents stay nested.
      {"<mover><mover><mi>x</mi><mo>^</mo></mover><mo>~</mo></mover>", "acc0303(acc0302(x))"},
      {"<munder accentunder=\"false\"><mover><mi>x</mi><mo>&#x2192;</mo></mover><mo>_</mo></munder>",
       "underbar(acc20D7(x))"},
      {"<munder><mover><mi>x</mi><mo>&#x2192;</mo></mover><mo>_</mo></munder>", "acc0332(acc20D7(x))"},
  };
  for (const Case& c : cases) {
    auto list = Math(c.body);
    EXPECT_EQ(Describe(list->Count() == 1 ? list->Item(0) : list.get()), c.tree) << c.body;
  }
}

TEST(MathMLUnderOverTest, TwoScripts) {
  struct Case {
    const char* body;
    const char* tree;
  } cases[] = {
      {"<munderover><mo>&#x2211;</mo><mrow><mi>i</mi><mo>=</mo><mn>1</mn></mrow><mi>n</mi></munderover>",
       "∑_{i,=,1}^n"},
      // A large operator takes both parts as limits whatever they hold.
      {"<munderover><mo>&#x2211;</mo><mo>_</mo><mo>^</mo></munderover>", "∑__^^"},
      {"<munderover><mo>&#x2194;</mo><mi>a</mi><mi>b</mi></munderover>", "sst2194(b;a)"},
      {"<munderover><mi>x</mi><mo>_</mo><mo>^</mo></munderover>", "acc0332(acc0302(x))"},
      {"<munderover><mi>x</mi><mo>&#x23DF;</mo><mi>n</mi></munderover>", "acc23DF(x)^n"},
      {"<munderover><mi>x</mi><mi>n</mi><mo>&#x23DE;</mo></munderover>", "acc23DE(x)_n"},
      {"<munderover><mover><mi>x</mi><mo>&#x23DE;</mo></mover><mi>a</mi><mi>b</mi></munderover>", "acc23DE(x)_a^b"},
      {"<munderover><mi>x</mi><mi>a</mi><mi>b</mi></munderover>", "set(x;b;a)"},
      {"<munderover><mi>x</mi><mi>a</mi><mo>^</mo></munderover>", "set(acc0302(x);-;a)"},
      {"<munderover><mi>x</mi><mo>~</mo><mi>b</mi></munderover>", "set(acc0330(x);b;-)"},
      {"<munderover accent=\"false\"><mi>x</mi><mo>~</mo><mo>^</mo></munderover>", "set(acc0330(x);^;-)"},
      {"<munderover accent=\"false\" accentunder=\"false\"><mi>x</mi><mo>-</mo><mo>^</mo></munderover>",
       "set(x;^;−)"},
      {"<munderover><mi>x</mi><mo>+</mo><mi>b</mi></munderover>", "set(x;b;+)"},
  };
  for (const Case& c : cases) {
    auto list = Math(c.body);
    EXPECT_EQ(Describe(list->Count() == 1 ? list->Item(0) : list.get()), c.tree) << c.body;
  }
}

TEST(MathMLUnderOverTest, AccentStretching) {
  struct Case {
    const char* attributes;
    TMathStretchType stretch;
  } cases[] = {
      {"", TMathStretchType::mstDefault},
      {" stretchy=\"true\"", TMathStretchType::mstStretch},
      {" stretchy=\"false\"", TMathStretchType::mstNoStretch},
  };
  for (const Case& c : cases) {
    auto atom = One(std::string("<mover><mi>x</mi><mo accent=\"true\"") + c.attributes + ">~</mo></mover>");
    auto* accent = dynamic_cast<TMathAccentAtom*>(atom.get());
    ASSERT_NE(accent, nullptr) << c.attributes;
    EXPECT_EQ(accent->Accent(), 0x0303u);
    EXPECT_EQ(accent->Stretch(), c.stretch) << c.attributes;
  }
  // The stretching of an enclosing mstyle reaches the operator.
  auto styled = One("<mstyle stretchy=\"false\"><munder><mi>x</mi><mo>~</mo></munder></mstyle>");
  EXPECT_EQ(dynamic_cast<TMathAccentAtom*>(styled.get())->Stretch(), TMathStretchType::mstNoStretch);
}

TEST(MathMLUnderOverTest, LimitsPlacement) {
  struct Case {
    const char* body;
    TMathLimitsPosition limits;
  } cases[] = {
      {"<munder><mo>&#x2211;</mo><mi>i</mi></munder>", TMathLimitsPosition::mlpDefault},
      {"<munder><mo movablelimits=\"false\">&#x2211;</mo><mi>i</mi></munder>", TMathLimitsPosition::mlpOver},
      {"<munderover><mo>&#x222B;</mo><mn>0</mn><mn>1</mn></munderover>", TMathLimitsPosition::mlpOver},
      {"<munderover><mo movablelimits=\"true\">&#x222B;</mo><mn>0</mn><mn>1</mn></munderover>",
       TMathLimitsPosition::mlpDefault},
      {"<munder><mi>lim</mi><mi>n</mi></munder>", TMathLimitsPosition::mlpOver},
  };
  for (const Case& c : cases) {
    auto atom = One(c.body);
    ASSERT_NE(dynamic_cast<TMathFunctionAtom*>(atom.get()), nullptr) << c.body;
    EXPECT_EQ(atom->Limits(), c.limits) << c.body;
  }
  // A base with scripts of its own keeps them: the limits go to a list around it.
  auto wrapped = One("<munder><msub><mo>&#x2211;</mo><mi>k</mi></msub><mi>i</mi></munder>");
  EXPECT_EQ(Describe(wrapped.get()), "{∑_k}_i");
}

TEST(MathMLUnderOverTest, AlignAndAttributes) {
  auto set = One("<munder align=\"left\" mathcolor=\"red\"><mi>x</mi><mi>y</mi></munder>");
  auto* atom = dynamic_cast<TMathSetAtom*>(set.get());
  ASSERT_NE(atom, nullptr);
  EXPECT_FALSE(atom->GetUnder()->ParentAlign());
  EXPECT_EQ(atom->GetUnder()->Align(), TAtomAlign::aaLeft);
  EXPECT_TRUE(atom->GetBase()->ParentAlign());
  EXPECT_EQ(atom->Color(), 0x0000FFu);
  // A script character does not take the attributes of its mo.
  auto plain = One("<mover><mi>x</mi><mo mathcolor=\"red\" accent=\"false\">+</mo></mover>");
  EXPECT_TRUE(static_cast<TMathSetAtom*>(plain.get())->GetOver()->ParentColor());
}

TEST(MathMLUnderOverTest, Errors) {
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {
      {"<munder><mi>x</mi><mi>a</mi><mi>b</mi></munder>",
       "Incorrect number of children (required: 2, found: 3) for <munder/> tag"},
      {"<mover><mi>x</mi></mover>", "Incorrect number of children (required: 2, found: 1) for <mover/> tag"},
      {"<munderover><mi>x</mi><mi>a</mi></munderover>",
       "Incorrect number of children (required: 3, found: 2) for <munderover/> tag"},
      {"<munder><foo/><mi>a</mi></munder>", "Unknown MathML tag \"foo\""},
      {"<munderover><mi>x</mi><mi>a</mi><bar/></munderover>", "Unknown MathML tag \"bar\""},
      {"<mover align=\"middle\"><mi>x</mi><mi>a</mi></mover>", "Invalid attribute align value \"middle\""},
  };
  for (const Case& c : cases) EXPECT_EQ(BodyError(c.body), c.message) << c.body;
}

}  // namespace
}  // namespace formulant
