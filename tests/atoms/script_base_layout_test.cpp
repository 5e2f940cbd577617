// Scripts on characters and on boxes, with Latin Modern Math: exponents and subscripts of
// letters, of a parenthesis and of a fence at natural size keep the font's shifts and stand at
// one height along a row; fractions, stretched fences and lists are boxes whose scripts are
// dropped from the box's top and bottom.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/list/math_list.h"
#include "tests/atoms/layout_boxes.h"

namespace formulant {
namespace {

using testing_ink::InkCanvas;
using testing_layout::Box;
using testing_layout::LayoutRoot;

constexpr int32_t kThirtyPoints = 60;

class ScriptBase : public ::testing::Test {
 protected:
  InkCanvas c{400, 200, kThirtyPoints};
  TMathAtomList row;
  std::vector<TMathAtom*> scripts;

  int32_t K(TMathConst AConst) {
    return c.layout.GetMathConst(c.Manager(), AConst, TMathStyle::msTextStyle, TMathSize::msNormal,
                                 TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  }
  // Adds the atom to the row with a digit as its superscript (or subscript).
  TMathAtom* Scripted(std::unique_ptr<TMathAtom> ABase, bool ASub = false) {
    TMathAtom* base = ABase.get();
    auto digit = CreateAtomByChar('2');
    scripts.push_back(digit.get());
    if (ASub)
      base->AddSubscript(std::move(digit));
    else
      base->AddSuperscript(std::move(digit));
    row.AddAtom(std::move(ABase));
    return base;
  }
  void Plain(char16_t AChar) { row.AddAtom(CreateAtomByChar(AChar)); }
  void Layout() {
    row.SetParentStyle(false);
    row.SetStyle(TMathStyle::msTextStyle);
    LayoutRoot(row, c.layout);
  }
  // The baseline of a script relative to its base's baseline.
  static int32_t Raise(TMathAtom* AScript) {
    return AScript->GetOwner()->GetViewInfo()->GetPosition().Y - AScript->GetViewInfo()->GetPosition().Y;
  }
};

std::unique_ptr<TMathAtom> AtomByChar(char16_t AChar) { return CreateAtomByChar(AChar); }

TEST_F(ScriptBase, ExponentsOfLettersStandAtOneHeight) {
  // a^2+b^2=c^2: the taller b must not lift its exponent above the others.
  Scripted(AtomByChar('a'));
  Plain('+');
  TMathAtom* b = Scripted(AtomByChar('b'));
  Plain('=');
  Scripted(AtomByChar('c'));
  Plain('+');
  Scripted(AtomByChar('f'));
  Plain('+');
  Scripted(AtomByChar('x'));
  Layout();
  ASSERT_GT(b->GetViewInfo()->BaseLayoutData().Height - K(TMathConst::mcSuperScriptBaselineDropMax),
            K(TMathConst::mcSuperScriptShiftUp))
      << "the drop from b's top would raise its exponent";
  for (TMathAtom* s : scripts) EXPECT_EQ(Raise(s), Raise(scripts[0]));
  EXPECT_GE(Raise(scripts[0]), K(TMathConst::mcSuperScriptShiftUp));
}

TEST_F(ScriptBase, SubscriptsOfLettersStandAtOneDepth) {
  // f_2+x_2: f's descender must not push its subscript lower than x's.
  TMathAtom* f = Scripted(AtomByChar('f'), true);
  Plain('+');
  Scripted(AtomByChar('x'), true);
  Plain('+');
  Scripted(AtomByChar('y'), true);
  Layout();
  ASSERT_GT(f->GetViewInfo()->BaseLayoutData().Depth + K(TMathConst::mcSubScriptBaselineDropMin),
            K(TMathConst::mcSubScriptShiftDown))
      << "the drop from f's bottom would lower its subscript";
  for (TMathAtom* s : scripts) EXPECT_EQ(Raise(s), Raise(scripts[0]));
}

TEST_F(ScriptBase, ParenthesesAtNaturalSizeAreCharacters) {
  // (a+b)^2 written with operators, and as a fence of delimiters at their natural size.
  Scripted(AtomByChar('a'));
  Plain('(');
  Plain('a');
  Plain('+');
  Plain('b');
  Scripted(CreateAtomByChar(')'));
  auto fence = std::make_unique<TMathFencedAtom>();
  auto inner = std::make_unique<TMathAtomList>();
  for (char16_t ch : std::u16string_view(u"a+b")) inner->AddAtom(CreateAtomByChar(ch));
  ASSERT_TRUE(fence->AddAtom(std::move(inner)));
  Scripted(std::move(fence));
  Layout();
  for (TMathAtom* s : scripts) EXPECT_EQ(Raise(s), Raise(scripts[0]));
}

TEST_F(ScriptBase, BoxedBasesKeepTheDrop) {
  // \frac ab^2, a fence stretched around a fraction and a group: the exponent hangs from the
  // box's top.
  auto fraction = [] {
    auto f = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftFraction);
    f->AddNominator(CreateAtomByChar('a'));
    f->AddDenominator(CreateAtomByChar('b'));
    return f;
  };
  Scripted(AtomByChar('a'));
  TMathAtom* frac = Scripted(fraction());
  auto fence = std::make_unique<TMathFencedAtom>();
  fence->SetDelimiterSize(TDelimiterSizeType::dstStretch);
  ASSERT_TRUE(fence->AddAtom(fraction()));
  TMathAtom* stretched = Scripted(std::move(fence));
  auto group = std::make_unique<TMathAtomList>();
  group->AddAtom(Box(100, 0, 20));
  TMathAtom* tall = Scripted(std::move(group));
  Layout();
  const int32_t drop = K(TMathConst::mcSuperScriptBaselineDropMax);
  for (TMathAtom* base : {frac, stretched, tall}) {
    const int32_t H = base->GetViewInfo()->BaseLayoutData().Height;
    TMathAtom* script = base->GetSuperscript();
    ASSERT_GT(H - drop, K(TMathConst::mcSuperScriptShiftUp));
    EXPECT_EQ(Raise(script), H - drop);
    EXPECT_GT(Raise(script), Raise(scripts[0]));
  }
}

}  // namespace
}  // namespace formulant
