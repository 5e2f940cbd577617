// Layout, drawing, hit testing and caret stops of the choice and toggle atoms: the current
// alternative alone outside an editor, every alternative between brackets in an editor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "atoms/kinds/choice/choice.h"
#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/choice/choice_layout.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/toggle/toggle.h"
#include "atoms/kinds/toggle/toggle_layout.h"
#include "foundations/fonts/equation_manager.h"
#include "tests/atoms/decoration_layout_util.h"

namespace formulant {
namespace {

using testing_layout::FixedBox;
using testing_layout::LayoutFixture;
using testing_layout::TFixedBoxAtom;

// Branch boxes: display, text, script, script-script.
constexpr TLayoutData kBranchBoxes[] = {{10, 4, 20, 0}, {8, 3, 16, 0}, {6, 2, 12, 0}, {4, 1, 8, 0}};

// Builds a choice from the boxes of kBranchBoxes in branch order 0 to 3. The four sizes all
// differ, so a measured box tells which branch was laid out. With AScriptScript false the fourth
// branch stays null.
std::unique_ptr<TMathChoiceAtom> Choice(bool AScriptScript = true) {
  auto choice = std::make_unique<TMathChoiceAtom>();
  const auto box = [](int i) { return FixedBox(kBranchBoxes[i].Height, kBranchBoxes[i].Depth, kBranchBoxes[i].Width); };
  choice->AddDisplay(box(0));
  choice->AddText(box(1));
  choice->AddScript(box(2));
  if (AScriptScript) choice->AddScriptScript(box(3));
  return choice;
}

// Takes the first ACount boxes of kBranchBoxes, so ACount must not exceed 4, the length of that
// table. With 0 the toggle is empty.
std::unique_ptr<TMathToggleAtom> Toggle(int ACount) {
  auto toggle = std::make_unique<TMathToggleAtom>();
  for (int i = 0; i < ACount; ++i) {
    toggle->AddAtom(FixedBox(kBranchBoxes[i].Height, kBranchBoxes[i].Depth, kBranchBoxes[i].Width));
  }
  return toggle;
}

class AlternativesLayout : public LayoutFixture {
 protected:
  // The gap of 3 mu in layout units. ExpectSideBySide puts it on both sides of each alternative
  // and takes the display style for it even when the atom itself is in text style.
  int32_t Mu(TMathStyle AStyle = TMathStyle::msDisplayStyle) {
    return c.Manager()->GetMuSpace(
        c.layout.SizeContext(AStyle, TMathSize::msNormal, TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm)), 3);
  }
  // A missing bracket or bar gives -1, so the checks for a width above 0 fail for it as they do
  // for an empty one.
  static int32_t WidthOf(const TMathDrawInfo* AInfo) { return AInfo ? AInfo->GetLayout().Width : -1; }

  // The x of each alternative in edit view, from the brackets' and the bar's widths.
  void ExpectSideBySide(TMathAtom& AAtom, const std::vector<TMathAtom*>& AAlternatives,
                        const std::vector<int32_t>& AWidths) {
    // The cast is unchecked: AAtom has to be a choice or a toggle, already laid out in an editor.
    auto* view = static_cast<TMathAlternativesViewInfo*>(AAtom.GetViewInfo());
    ASSERT_TRUE(view->EditView());
    const int32_t mu = Mu();
    ASSERT_GT(mu, 0);
    const int32_t sep = WidthOf(view->SepDrawInfo());
    ASSERT_GT(WidthOf(view->StartDrawInfo()), 0) << "the font has the opening bracket";
    ASSERT_GT(sep, 0);
    // Walks from left to right as the layout does. With a bracket 5 wide, a gap of 2 and a bar of
    // 1, boxes of 20 and 16 stand at 7 and 32, the bar at 29 and the closing bracket at 50.
    int32_t x = WidthOf(view->StartDrawInfo()) + mu;
    std::vector<int32_t> seps;
    for (size_t i = 0; i < AAlternatives.size(); ++i) {
      // A missing branch has no view to ask but keeps its slot: it comes with width 0, and its
      // gaps and the bar before it still count.
      if (AAlternatives[i]) {
        EXPECT_EQ(AAlternatives[i]->GetViewInfo()->GetPosition().X, x) << i;
      }
      x += AWidths[i] + mu;
      if (i + 1 < AAlternatives.size()) {
        seps.push_back(x);
        x += sep + mu;
      }
    }
    EXPECT_EQ(view->StartOffsetX(), 0);
    EXPECT_EQ(view->SepOffsetX(), seps);
    // With no alternatives the loop does nothing, and the closing bracket stands one gap after the
    // opening one.
    EXPECT_EQ(view->EndOffsetX(), x);
    EXPECT_EQ(view->LayoutData().Width, x + WidthOf(view->EndDrawInfo()));
    EXPECT_EQ(view->LayoutData().ItalicCorrection, 0);
  }
};

TEST_F(AlternativesLayout, TheStylePicksTheBranchThatIsLaidOut) {
  struct Case {
    TMathStyle style;
    int branch;  // -1: none
    bool scriptScript;
  };
  // Cramped styles pick the same branch as plain ones. The last row has no script-script branch,
  // and the box is then empty instead of being borrowed from the script branch.
  const Case cases[] = {
      {TMathStyle::msDisplayStyle, 0, true},       {TMathStyle::msDisplayStyleCramped, 0, true},
      {TMathStyle::msTextStyle, 1, true},          {TMathStyle::msScriptStyleCramped, 2, true},
      {TMathStyle::msScriptScriptStyle, 3, true},  {TMathStyle::msScriptScriptStyleCramped, -1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.style));
    auto choice = Choice(k.scriptScript);
    choice->SetParentStyle(false);
    choice->SetStyle(k.style);
    const TLayoutData expected = k.branch < 0 ? TLayoutData::Empty() : kBranchBoxes[k.branch];
    EXPECT_EQ(Layout(*choice), expected);
    c.Clear();
    choice->GetViewInfo()->Draw(50, 60, c.layout, true, true, {}, false);
    if (k.branch < 0) {
      EXPECT_TRUE(c.Blank());
      continue;
    }
    // The drawing origin is the left end of the baseline. The display box of 10 over 4 and 20
    // wide, drawn at 50, 60, must ink x 50 to 70 and y 50 to 64.
    EXPECT_EQ(c.InkBox(), (TRect{50, 60 - expected.Height, 50 + expected.Width, 60 + expected.Depth}));
    TMathAtom* hit = nullptr;
    EXPECT_TRUE(choice->GetViewInfo()->HitTest(1, -1, hit));
    EXPECT_EQ(hit, choice->Branch(k.branch));
  }
}

TEST_F(AlternativesLayout, InsideASuperscriptTheScriptBranchIsShown) {
  TFixedBoxAtom base(10, 4, 20);
  auto choice = Choice();
  TMathChoiceAtom* raw = choice.get();
  base.AddSuperscript(std::move(choice));
  Layout(base);
  // No style is set here. The base stands in display style, its superscript gets the script style
  // from it, and that picks box 2.
  EXPECT_EQ(raw->GetViewInfo()->LayoutData(), kBranchBoxes[2]);
  // Outside an editor the branch sits at the choice's own origin, with no room left for brackets.
  EXPECT_EQ(raw->ScriptAtom()->GetViewInfo()->GetPosition(), raw->GetViewInfo()->GetPosition());
}

TEST_F(AlternativesLayout, AnEditorShowsEveryBranchBetweenBrackets) {
  for (bool scriptScript : {true, false}) {
    SCOPED_TRACE(scriptScript);
    auto choice = Choice(scriptScript);
    choice->SetParentStyle(false);
    choice->SetStyle(TMathStyle::msTextStyle);
    const TLayoutData box = Layout(*choice, Editor());
    std::vector<TMathAtom*> branches;
    std::vector<int32_t> widths;
    for (int i = 0; i < 4; ++i) {
      branches.push_back(choice->Branch(i));
      widths.push_back(choice->Branch(i) ? kBranchBoxes[i].Width : 0);
    }
    ExpectSideBySide(*choice, branches, widths);
    EXPECT_GE(box.Height, 10);
    EXPECT_GE(box.Depth, 4);

    // Every branch is drawn and hit where it stands.
    c.Clear();
    choice->GetViewInfo()->Draw(0, 60, Editor(), true, true, {}, false);
    const TRect ink = c.InkBox();
    EXPECT_LT(ink.Left, choice->DisplayAtom()->GetViewInfo()->GetPosition().X) << "the opening bracket";
    // The script box is 12 wide, so ink past X + 12 cannot come from it.
    EXPECT_GT(ink.Right, choice->ScriptAtom()->GetViewInfo()->GetPosition().X + 12) << "the closing bracket";
    const TPoint display = choice->DisplayAtom()->GetViewInfo()->GetPosition();
    TMathAtom* hit = nullptr;
    EXPECT_TRUE(choice->GetViewInfo()->HitTest(display.X + 1, -1, hit));
    EXPECT_EQ(hit, choice->DisplayAtom());

    // SVG still holds only the current branch.
    TMathStringList defs;
    // The text branch is the current one because the style was set to text above. Its x is the
    // place it has between the brackets, not 0.
    const TPoint text = choice->TextAtom()->GetViewInfo()->GetPosition();
    const std::string svg = "<box x=" + std::to_string(text.X) + " y=0/>";
    EXPECT_EQ(choice->GetViewInfo()->AsSVG(0, 0, Editor(), defs), std::u16string(svg.begin(), svg.end()));
  }
}

TEST_F(AlternativesLayout, BracketsStretchAroundTheTallestBranch) {
  auto small = Choice();
  Layout(*small, Editor());
  auto* plain = static_cast<TMathAlternativesViewInfo*>(small->GetViewInfo());
  // These are plain pointers taken from small's view, so small has to stay alive and must not be
  // laid out again before they are compared.
  const TMathDrawInfo* before[] = {plain->StartDrawInfo(), plain->SepDrawInfo(), plain->EndDrawInfo()};
  ASSERT_TRUE(plain->SepDrawInfo()->CanVertStretch()) << "the font has taller bars";

  auto tall = Choice();
  // The script branch is not current in display style, yet its 40 over 30 must decide the size:
  // the brackets have to measure all branches, not just the one in use.
  tall->AddScript(FixedBox(40, 30, 12));
  const TLayoutData box = Layout(*tall, Editor());
  auto* view = static_cast<TMathAlternativesViewInfo*>(tall->GetViewInfo());
  const TMathDrawInfo* after[] = {view->StartDrawInfo(), view->SepDrawInfo(), view->EndDrawInfo()};
  for (int i = 0; i < 3; ++i) {
    // What the font can stretch grows; a bracket without taller forms keeps its size.
    if (before[i]->CanVertStretch())
      EXPECT_GT(after[i]->GetHeight(), before[i]->GetHeight()) << i;
    else
      EXPECT_EQ(after[i]->GetHeight(), before[i]->GetHeight()) << i;
  }
  EXPECT_GE(box.Height, 40);
  EXPECT_GE(box.Depth, 30);
  // The bar is centred on the axis: as far above it as below.
  const TLayoutData bar = view->SepDrawInfo()->GetLayout();
  // Height and depth count from the baseline, so the axis is taken off one and added to the other.
  // With an axis at 5, a bar of 45 over 35 gives 40 on both sides. The 2 units leave room for
  // rounding.
  EXPECT_NEAR(bar.Height - AxisHeight(), bar.Depth + AxisHeight(), 2);
}

TEST_F(AlternativesLayout, ChoiceStopsWalkThePresentBranches) {
  using ST = TStopType;
  for (bool scriptScript : {true, false}) {
    SCOPED_TRACE(scriptScript);
    auto choice = Choice(scriptScript);
    Layout(*choice, Editor());
    TCustomMathEditInfo* info = choice->GetEditInfo();
    const int32_t branches = scriptScript ? 4 : 3;
    // Stops() is the number of the last stop, not a count: four branches give stops 0 to 9, three
    // give 0 to 7. A missing branch takes no numbers.
    EXPECT_EQ(info->Stops(), 1 + 2 * branches);
    EXPECT_EQ(info->GetStopProperties(0).Atom, choice.get());
    EXPECT_EQ(info->GetStopProperties(0).StopType, ST::stBeforeBase);
    // Branch b takes the numbers 1 + 2 * b and 2 + 2 * b, so branch 2 has 5 and 6.
    for (int b = 0; b < branches; ++b) {
      EXPECT_EQ(info->GetStopProperties(1 + 2 * b).Atom, choice->Branch(b));
      EXPECT_EQ(info->GetStopProperties(1 + 2 * b).StopType, ST::stBeforeBase);
      EXPECT_EQ(info->GetStopProperties(2 + 2 * b).StopType, ST::stAfterBase);
    }
    EXPECT_EQ(info->GetStopProperties(info->Stops()).Atom, choice.get());
    EXPECT_EQ(info->GetStopProperties(info->Stops()).StopType, ST::stAfterBase);
    // Turning a number into a stop and back must return the same number, both ends included. This
    // fails if two numbers describe the same stop.
    for (int32_t n = 0; n <= info->Stops(); ++n) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(n)), n) << n;
  }
}

TEST_F(AlternativesLayout, TheNearestStopReachesIntoTheBranches) {
  auto choice = Choice();
  choice->AddSubscript(FixedBox(5, 1, 6));
  Layout(*choice, Editor());
  TCustomMathEditInfo* info = choice->GetEditInfo();
  const int32_t textX = choice->TextAtom()->GetViewInfo()->GetPosition().X;
  for (bool deep : {true, false}) {
    TStopProperties stop;
    int32_t distance = -1;
    // The point is one unit right of the text box's left edge, so the stop in front of that box is
    // nearest, at distance 1.
    info->GetNearestStop(textX + 1, 0, stop, distance, true, true, deep);
    EXPECT_EQ(stop.Atom, choice->TextAtom()) << deep;
    EXPECT_EQ(distance, 1);
    // Deep, the box's own first stop; otherwise the branch's before-item stop.
    EXPECT_EQ(stop.StopType, TStopType::stBeforeItem);
  }
}

TEST_F(AlternativesLayout, ATogglesShowsItsCurrentAlternative) {
  auto toggle = Toggle(3);
  // The fourth round expects 0 again, so Toggle goes from the last alternative back to the first.
  // The selection is 1 when the loop ends.
  for (int shown : {0, 1, 2, 0}) {
    EXPECT_EQ(toggle->CurrentSelection(), shown);
    EXPECT_EQ(Layout(*toggle), kBranchBoxes[shown]);
    toggle->Toggle();
  }
  // Alternatives removed under the selection: nothing is shown.
  toggle->SetSelection(2);
  // Items 0 and 1 remain while the selection was set to 2, so the layout has to compare it with
  // the number of items before taking one.
  std::unique_ptr<TMathAtom> removed = toggle->RemoveAtom(2);
  EXPECT_EQ(Layout(*toggle), TLayoutData::Empty());
  c.Clear();
  toggle->GetViewInfo()->Draw(50, 60, c.layout, true, true, {}, false);
  EXPECT_TRUE(c.Blank());
}

TEST_F(AlternativesLayout, AnEditorShowsEveryAlternativeBetweenQuillBrackets) {
  for (int count : {3, 1, 0}) {
    SCOPED_TRACE(count);
    auto toggle = Toggle(count);
    Layout(*toggle, Editor());
    std::vector<TMathAtom*> items;
    std::vector<int32_t> widths;
    for (int i = 0; i < count; ++i) {
      items.push_back(toggle->Item(i));
      widths.push_back(kBranchBoxes[i].Width);
    }
    ExpectSideBySide(*toggle, items, widths);
    EXPECT_EQ(static_cast<int>(static_cast<TMathAlternativesViewInfo*>(toggle->GetViewInfo())->SepOffsetX().size()),
              std::max(count - 1, 0));
    // Stops: before, two per alternative, after.
    TCustomMathEditInfo* info = toggle->GetEditInfo();
    // An empty toggle still has two stops, 0 and 1, one before and one after it.
    EXPECT_EQ(info->Stops(), 1 + 2 * count);
    for (int32_t n = 0; n <= info->Stops(); ++n) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(n)), n) << n;
  }
}

// A choice of letters in a row laid out from the list's entry point in an editor: every
// branch is shown, and the row numbers the choice's stops among its own.
TEST_F(AlternativesLayout, AChoiceInARowInAnEditor) {
  TMathAtomList row;
  row.AddAtom(CreateAtomByChar('a'));
  auto choice = std::make_unique<TMathChoiceAtom>();
  choice->AddDisplay(CreateAtomByChar('d'));
  choice->AddText(CreateAtomByChar('t'));
  choice->AddScript(CreateAtomByChar('s'));
  choice->AddScriptScript(CreateAtomByChar('u'));
  TMathChoiceAtom* raw = choice.get();
  row.AddAtom(std::move(choice));

  auto* view = static_cast<TMathListViewInfo*>(row.GetViewInfo());
  TLayoutData box;
  TRect ink;
  view->PrepareList(Editor(), true, TTeXSize::Default(), box, ink);
  auto* choiceView = static_cast<TMathAlternativesViewInfo*>(raw->GetViewInfo());
  EXPECT_TRUE(choiceView->EditView());
  EXPECT_GT(box.Width, choiceView->LayoutData().Width);
  for (int i = 1; i < 4; ++i)
    EXPECT_GT(raw->Branch(i)->GetViewInfo()->GetPosition().X, raw->Branch(i - 1)->GetViewInfo()->GetPosition().X);
  // Every stop of the choice is one of the row's and maps back to its number.
  TCustomMathEditInfo* rowInfo = row.GetEditInfo();
  EXPECT_GE(rowInfo->Stops(), raw->GetEditInfo()->Stops());
  for (int32_t n = 0; n <= rowInfo->Stops(); ++n)
    EXPECT_EQ(rowInfo->GetStopValue(rowInfo->GetStopProperties(n)), n) << n;

  // Outside the editor the same row shows only the display branch.
  view->PrepareList(Outside(), true, TTeXSize::Default(), box, ink);
  // choiceView is the object from the editor layout, so the second pass must set its flag and box
  // anew and leave nothing of the brackets behind.
  EXPECT_FALSE(choiceView->EditView());
  EXPECT_EQ(choiceView->LayoutData(), raw->DisplayAtom()->GetViewInfo()->LayoutData());
}

}  // namespace
}  // namespace formulant
