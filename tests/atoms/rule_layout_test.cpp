// Layout, drawing, SVG and caret stops of the rule atom.
#include "atoms/kinds/rule/rule_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "atoms/kinds/rule/rule.h"
#include "foundations/writers/svg_writer.h"
#include "tests/atoms/decoration_layout_util.h"

namespace formulant {
namespace {

using testing_layout::LayoutFixture;

TTeXSize Px(double v) { return TTeXSize::GetSize(v, TSizeDimension::sdPixel); }

// The third size is the raise of a normal rule or the depth of a rule given by height and depth,
// and which setter is called decides how the box is computed.
std::unique_ptr<TMathRuleAtom> Rule(bool normal, TTeXSize width, TTeXSize height, TTeXSize third) {
  auto rule = std::make_unique<TMathRuleAtom>();
  rule->SetWidth(width);
  rule->SetHeight(height);
  if (normal)
    rule->SetRaiseH(third);
  else
    rule->SetDepth(third);
  return rule;
}

using RuleLayout = LayoutFixture;

// The expected box lists height, depth and width first. For a normal rule a raise moves both
// edges: height 3 raised by 8 gives height 11 and depth -8, and lowered by 2 gives height 1 and
// depth 2. A negative height counts downwards, so -4 becomes depth 4.
TEST_F(RuleLayout, BoxesOfNormalRulesAndOfRulesByHeightAndDepth) {
  struct Case {
    const char* name;
    bool normal;
    double width, height, third;
    TLayoutData box;
  };
  const Case cases[] = {
      {"normal", true, 6, 9, 0, {9, 0, 6, 0}},
      {"negative height hangs below", true, 6, -4, 0, {0, 4, 6, 0}},
      {"raised", true, 6, 9, 2, {11, -2, 6, 0}},
      // Raised beyond its height the rule lies wholly above the baseline.
      {"raised beyond its height", true, 6, 3, 8, {11, -8, 6, 0}},
      {"lowered", true, 6, 3, -2, {1, 2, 6, 0}},
      {"height and depth", false, 5, 7, 3, {7, 3, 5, 0}},
      {"zero width strut", false, 0, 7, 3, {7, 3, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rule = Rule(c.normal, Px(c.width), Px(c.height), Px(c.third));
    EXPECT_EQ(Layout(*rule), c.box);
    auto* info = static_cast<TMathRuleViewInfo*>(rule->GetViewInfo());
    // Y grows downwards from the baseline at 0, so the top edge is the negated height. Offset then
    // moves this rectangle to the place of the atom.
    EXPECT_EQ(info->RuleRect(), (TRect{0, -c.box.Height, c.box.Width, c.box.Depth}));
    info->Offset(10, 50);
    if (c.box.Width > 0) {
      EXPECT_EQ(info->GetRect(), (TRect{10, 50 - c.box.Height, 10 + c.box.Width, 50 + c.box.Depth}));
    }
  }
  // A raised rule's rectangle is its bounds even where the box is inverted.
  auto raised = Rule(true, Px(6), Px(3), Px(8));
  // Height 3 raised by 8 spans -11 to -8. The bounds must not be stretched down to the baseline,
  // although the depth is negative.
  Layout(*raised);
  EXPECT_EQ(raised->GetViewInfo()->GetBoundsRect(), (TRect{0, -11, 6, -8}));
}

// The width is twice the axis height of the font. The default height and the relative depth both
// come out as 0 instead of failing.
TEST_F(RuleLayout, SizesMayBeFontConstantsAndDefaultsCountAsNothing) {
  auto rule = Rule(false, TTeXSize::GetEntity(2, TMathConst::mcAxisHeight), TTeXSize::Default(),
                   TTeXSize::GetRelative(1, TRelativeSize::rsHeight));
  const TLayoutData box = Layout(*rule);
  EXPECT_EQ(box, (TLayoutData{0, 0, 2 * AxisHeight(), 0}));
  // Without this check a font constant that resolved to 0 would let the comparison above pass.
  EXPECT_GT(box.Width, 0);
}

// The rectangle from -11 to -8, drawn at (20, 40), covers 29 to 32 vertically and 20 to 26 across,
// and the SVG output must use the same one. Colours hold red in the low byte, so 0x0000FF appears
// as the opaque red pixel 0xFFFF0000.
TEST_F(RuleLayout, AVisibleRuleFillsItsRectangle) {
  auto rule = Rule(true, Px(6), Px(3), Px(8));
  rule->SetColor(0x0000FF);
  rule->SetParentColor(false);
  Layout(*rule);
  c.Clear();
  rule->GetViewInfo()->Draw(20, 40, c.layout, false, true, {}, false);
  EXPECT_EQ(c.InkBox(), (TRect{20, 29, 26, 32}));
  EXPECT_EQ(c.image.Pixel(20, 29), 0xFFFF0000u);
  TMathStringList defs;
  EXPECT_EQ(rule->GetViewInfo()->AsSVG(20, 40, c.layout, defs), SvgFillRect({20, 29, 26, 32}, 0x0000FF));

  // Without the atom's colours: the text colour outside an editor, the selected-rule colour
  // inside one.
  c.Clear();
  c.dc->SetTextColor(0x00FF00);
  rule->GetViewInfo()->Draw(20, 40, c.layout, false, false, {}, false);
  EXPECT_EQ(c.image.Pixel(21, 30), 0xFF00FF00u);
  c.Clear();
  // The layout is repeated with the editor's context before drawing with it, so the view info
  // belongs to the context in use.
  Layout(*rule, Editor());
  rule->GetViewInfo()->Draw(20, 40, Editor(), false, false, {}, false);
  EXPECT_EQ(c.image.Pixel(21, 30), 0xFFFFFFFFu);
  c.dc->SetTextColor(0);
}

// A rule leaves no ink if it is invisible, if its width is not positive, or if height and depth
// add up to nothing, as -3 and 3 do. AsSVG must agree with Draw and return an empty string.
TEST_F(RuleLayout, InvisibleOrEmptyRulesDrawNothing) {
  struct Case {
    const char* name;
    bool visible;
    double width, height, depth;
  };
  const Case cases[] = {
      {"strut", false, 6, 7, 3}, {"no width", true, 0, 7, 3}, {"no height", true, 6, -3, 3}, {"negative width", true, -6, 7, 3}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    auto rule = Rule(false, Px(cs.width), Px(cs.height), Px(cs.depth));
    rule->SetVisible(cs.visible);
    const TLayoutData box = Layout(*rule);
    // Drawing nothing does not change the space taken: a strut keeps its width 6, and a width of
    // -6 stays negative in the box and pulls the following content back.
    EXPECT_EQ(box.Width, static_cast<int32_t>(cs.width));
    c.Clear();
    rule->GetViewInfo()->Draw(20, 40, c.layout, false, true, {}, false);
    EXPECT_TRUE(c.Blank());
    TMathStringList defs;
    EXPECT_EQ(rule->GetViewInfo()->AsSVG(20, 40, c.layout, defs), u"");
  }
}

// GetBaseStops gives the last stop number, so 1 means two stops: 0 before the rule and 1 after it.
TEST_F(RuleLayout, TheCaretStopsBeforeAndAfterTheRule) {
  auto rule = Rule(true, Px(6), Px(3), Px(0));
  Layout(*rule, Editor());
  TCustomMathEditInfo* edit = rule->GetEditInfo();
  EXPECT_EQ(edit->GetBaseStops(), 1);
  EXPECT_EQ(edit->GetBaseStopProperties(0).StopType, TStopType::stBeforeBase);
  EXPECT_EQ(edit->GetBaseStopProperties(1).StopType, TStopType::stAfterBase);
  // A number past the last stop is treated as the stop after the rule.
  EXPECT_EQ(edit->GetBaseStopProperties(7).StopType, TStopType::stAfterBase);
  EXPECT_EQ(edit->GetBaseStopValue({rule.get(), TStopType::stBeforeBase, 0}), 0);
  EXPECT_EQ(edit->GetBaseStopValue({rule.get(), TStopType::stAfterBase, 0}), 1);
  // Item stops do not occur in a rule but still map to a number: after an item counts as 1, before
  // an item as 0.
  EXPECT_EQ(edit->GetBaseStopValue({rule.get(), TStopType::stAfterItem, 0}), 1);
  EXPECT_EQ(edit->GetBaseStopValue({rule.get(), TStopType::stBeforeItem, 0}), 0);
  // A rule offers no point for aligning an accent-like atom above it and no kern at its corners.
  EXPECT_FALSE(rule->GetViewInfo()->GetTopAlignPoint().HasPoint);
  EXPECT_EQ(rule->GetViewInfo()->GetKernHeight(3, TMathKernArea::mkaTopRight, c.layout), 0);
}

}  // namespace
}  // namespace formulant
