// Rows of the pack's own letters, operators and spaces laid out with Latin Modern Math: the
// glue around binary and relation signs, its absence in script styles, and a formula that
// wraps before a sign.
#include <gtest/gtest.h>

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"
#include "tests/atoms/list_test_kinds.h"

namespace formulant {
namespace {

class FontRow : public list_testing::ListFixture {
 protected:
  FontRow() { c.properties.SetFontsizeDouble(48); }
  void Letter(uint32_t ch) { list.AddAtom(TMathAlphaAtom::CreateAtom(nullptr, ch, TMathVariant::mvDefault)); }
  void Sign(uint32_t ch, TMathAtomClass cls) { list.AddAtom(TMathOperatorAtom::CreateAtom(nullptr, ch, cls)); }
  int32_t Width(int32_t i) { return list.Item(i)->GetViewInfo()->LayoutData().Width; }
};

TEST_F(FontRow, BinaryAndRelationSignsGetTheirGlueInTextStyleOnly) {
  SetStyle(TMathStyle::msTextStyle);
  Letter('a');
  Sign('+', TMathAtomClass::macBin);
  Letter('b');
  Sign('=', TMathAtomClass::macRel);
  Letter('c');
  Layout();
  ASSERT_GT(Width(0), 0);
  ASSERT_GT(Width(1), 0);
  // The letters are italic: their italic correction does not come before an upright sign
  // unless the letter's box carries one.
  const int32_t ic = list.Item(0)->GetViewInfo()->LayoutData().ItalicCorrection;
  EXPECT_EQ(Pos(1).X, Width(0) + ic + Mu(4));
  EXPECT_EQ(Pos(2).X, Pos(1).X + Width(1) + Mu(4));
  const int32_t ic2 = list.Item(2)->GetViewInfo()->LayoutData().ItalicCorrection;
  EXPECT_EQ(Pos(3).X, Pos(2).X + Width(2) + ic2 + Mu(5));
  EXPECT_EQ(Pos(4).X, Pos(3).X + Width(3) + Mu(5));

  SetStyle(TMathStyle::msScriptStyle);
  Layout();
  const int32_t sic = list.Item(0)->GetViewInfo()->LayoutData().ItalicCorrection;
  EXPECT_EQ(Pos(1).X, Width(0) + sic);
  EXPECT_EQ(Pos(2).X, Pos(1).X + Width(1));
}

TEST_F(FontRow, WrapsBeforeASignWithinTheWidth) {
  for (int i = 0; i < 6; ++i) {
    if (i > 0) Sign('+', TMathAtomClass::macBin);
    Letter('x');
  }
  const TLayoutData one = Layout();
  const TLayoutData wrapped = Layout(one.Width * 2 / 3, true);
  const TLines& lines = *list.GetListEditInfo()->Lines();
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_LE(lines.Line(0)->LineLayout.Width, one.Width * 2 / 3);
  // The second line begins with a plus sign (breaks fall before the sign by default).
  EXPECT_EQ(lines.Line(1)->LineAtoms[0].Atom->GetCharCode(), uint32_t{'+'});
  EXPECT_GT(wrapped.Depth, one.Depth);
  EXPECT_LT(wrapped.Width, one.Width);
}

}  // namespace
}  // namespace formulant
