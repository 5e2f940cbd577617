// Drawing, SVG and hit testing of the atom list: items and clones of break operators hit,
// the ink drawn where the items are, and the editor's selection of items over two lines.
#include <gtest/gtest.h>

#include "tests/atoms/list_test_kinds.h"

namespace formulant {
namespace {

using list_testing::ListFixture;
using list_testing::TListBoxAtom;

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kOpaqueBlue = 0xFF0000FF;

class ListDrawing : public ListFixture {
 protected:
  TMathAtom* Hit(int32_t x, int32_t y) {
    TMathAtom* atom = nullptr;
    return list.GetListViewInfo()->HitTest(x, y, atom) ? atom : nullptr;
  }
};

TEST_F(ListDrawing, HitTestingFindsItemsAndTheListBetweenThem) {
  SetStyle(TMathStyle::msTextStyle);
  Add(20);
  Add(10).As(TMathAtomClass::macRel);
  Add(20);
  Layout();
  const int32_t glue = Mu(5);
  ASSERT_GT(glue, 1);
  EXPECT_EQ(Hit(5, -5), list.Item(0));
  EXPECT_EQ(Hit(20 + glue + 2, 2), list.Item(1));
  EXPECT_EQ(Hit(20 + glue / 2, -5), &list);  // in the glue: the list itself
  EXPECT_EQ(Hit(19, -10), list.Item(0));
  EXPECT_EQ(Hit(5, 3), nullptr);  // the bottom edge is outside
  EXPECT_EQ(Hit(-1, 0), nullptr);
}

TEST_F(ListDrawing, ClickingAClonedBreakOperatorHitsItsSource) {
  Add(20);
  TListBoxAtom& op = Add(10);
  op.NewLine = true;
  op.Style = TLineBreakStyle::lbsDuplicate;
  Add(20);
  c.properties.SetLineShift(TTeXSize::GetSize(30, TSizeDimension::sdPixel));
  Layout();
  ASSERT_EQ(list.GetListViewInfo()->Clones().size(), 1u);
  EXPECT_EQ(Pos(2), (TPoint{10, 30}));
  EXPECT_EQ(Hit(5, 28), &op);   // the clone at the start of the second line
  EXPECT_EQ(Hit(25, -2), &op);  // the operator itself at the end of the first
  // The clone belongs to the list's bounds.
  EXPECT_EQ(list.GetListViewInfo()->GetRect(), (TRect{0, -10, 30, 33}));
}

TEST_F(ListDrawing, DrawsItemsAtThePointGivenAndClipsWholeItems) {
  Add(20);
  Add(30, 12, 4);
  Layout();
  list.GetListViewInfo()->DrawList(10, 50, c.layout);
  EXPECT_EQ(c.InkBox(), (TRect{10, 38, 60, 54}));
  EXPECT_EQ(c.image.Pixel(15, 45), kOpaqueBlack);
  c.Clear();
  // A clip rectangle in layout coordinates that meets only the second item.
  list.GetListViewInfo()->DrawListClipped(10, 50, c.layout, TRect{25, -5, 26, -4});
  EXPECT_EQ(c.InkBox(), (TRect{30, 38, 60, 54}));
}

TEST_F(ListDrawing, ListSVGHoldsItemsAndClones) {
  Add(20);
  TListBoxAtom& op = Add(10);
  op.NewLine = true;
  op.Style = TLineBreakStyle::lbsDuplicate;
  Layout();  // a duplicated break at the end: its clone starts a second line
  EXPECT_EQ(list.GetListViewInfo()->LinesCount(), 2);
  TMathStringList defs;
  const std::u16string svg = list.GetListViewInfo()->ListAsSVG(3, 20, c.layout, defs);
  EXPECT_NE(svg.find(u"<rect x=\"3\" y=\"10\" width=\"20\""), std::u16string::npos);
  EXPECT_NE(svg.find(u"<rect x=\"23\" y=\"10\" width=\"10\""), std::u16string::npos);
  EXPECT_TRUE(defs.Empty());
}

// A group with scripts takes the room after its scripts, as an atom with scripts does: the
// background of the group, or of a group around it, meets the next item's without a seam. So
// does the background of an atom with scripts, in the same place.
TEST_F(ListDrawing, BackgroundOfAGroupWithScriptsReachesTheNextItem) {
  constexpr TColor kGreen = 0x00FF00;
  constexpr uint32_t kOpaqueGreen = 0xFF00FF00;
  enum class TBase { Atom, Group, GroupInGroup };
  for (const TBase kind : {TBase::Atom, TBase::Group, TBase::GroupInGroup}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ClearList();
    c.Clear();
    auto script = std::make_unique<TListBoxAtom>();
    script->Box = {6, 2, 8, 0};
    std::unique_ptr<TMathAtom> item;
    if (kind == TBase::Atom) {
      auto base = std::make_unique<TListBoxAtom>();
      base->AddSuperscript(std::move(script));
      item = std::move(base);
    } else {
      auto group = std::make_unique<TMathAtomList>();
      group->AddAtom(std::make_unique<TListBoxAtom>());
      group->AddSuperscript(std::move(script));
      item = std::move(group);
    }
    if (kind == TBase::GroupInGroup) {
      auto outer = std::make_unique<TMathAtomList>();
      outer->AddAtom(std::move(item));
      item = std::move(outer);
    }
    item->SetParentBackground(false);
    item->SetBackground(kGreen);
    list.AddAtom(std::move(item));
    TListBoxAtom& next = Add(20);
    next.SetParentBackground(false);
    next.SetBackground(kGreen);
    Layout();
    const int32_t x0 = 10, y0 = 60;
    list.GetListViewInfo()->DrawList(x0, y0, c.layout);
    const TRect first = list.Item(0)->GetViewInfo()->GetBoundsRect();
    const int32_t nextLeft = Pos(1).X;
    // The font puts room after the script.
    const TMathAtom* scripted = kind == TBase::GroupInGroup ? static_cast<TMathAtomList*>(list.Item(0))->Item(0)
                                                            : list.Item(0);
    ASSERT_GT(nextLeft, scripted->GetSuperscript()->GetViewInfo()->GetBoundsRect().Right);
    // Under the raised script, right of the base: the background there, up to the next item.
    for (int32_t x = 21; x < nextLeft; ++x) EXPECT_EQ(c.image.Pixel(x0 + x, y0 + 1), kOpaqueGreen) << x;
    EXPECT_EQ(first.Right, nextLeft);
  }
}

// a(20, tall) b(20, tall) | br(10) c(20, short) d(20): items 1 to 3 selected.
class ListSelection : public ListDrawing {
 protected:
  void SetUp() override {
    Add(20, 20, 3);
    Add(20, 20, 3);
    TListBoxAtom& br = Add(10);
    br.NewLine = true;
    Add(20, 4, 3);
    Add(20);
    c.properties.SetLineShift(TTeXSize::GetSize(40, TSizeDimension::sdPixel));
    edit.Selection = TSelectionProperties::Create(&list, TSelectionType::stItemsInList, 1, 3);
  }
  void Draw() {
    c.Clear();
    Layout(0, true);
    list.GetListViewInfo()->DrawList(kX, kY, c.layout);
  }
  static constexpr int32_t kX = 10, kY = 40;
};

TEST_F(ListSelection, ClassicSelectionFillsOneRectanglePerLine) {
  Draw();
  EXPECT_EQ(c.image.Pixel(kX + 5, kY - 5), kOpaqueBlack);   // a: not selected
  EXPECT_EQ(c.image.Pixel(kX + 25, kY - 5), kOpaqueWhite);  // b: selected, in the selection text colour
  EXPECT_EQ(c.image.Pixel(kX + 39, kY - 19), kOpaqueWhite);
  EXPECT_EQ(c.image.Pixel(kX + 41, kY - 5), 0u);            // past b: the line's end
  // Second line: from its start to c's right end, over the line's height (10, the break's).
  const int32_t y2 = kY + 40;
  EXPECT_EQ(c.image.Pixel(kX + 5, y2 - 5), kOpaqueWhite);   // the break, selected
  EXPECT_EQ(c.image.Pixel(kX + 15, y2 - 8), kOpaqueBlue);   // above c: selection fill only
  EXPECT_EQ(c.image.Pixel(kX + 35, y2 - 5), kOpaqueBlack);  // d: not selected
  EXPECT_EQ(c.image.Pixel(kX + 15, y2 - 12), 0u);           // above the line
  EXPECT_EQ(c.image.Pixel(kX + 5, kY + 10), 0u);            // between the lines
}

TEST_F(ListSelection, ZeroLinesGapJoinsTheRectangles) {
  edit.ZeroLinesGap = true;
  Draw();
  EXPECT_EQ(c.image.Pixel(kX + 5, kY + 10), kOpaqueBlue);
  EXPECT_EQ(c.image.Pixel(kX + 25, kY + 10), kOpaqueBlue);
}

TEST_F(ListSelection, ModernSelectionPaintsOverTheItems) {
  edit.Style = TMathSelectionStyle::mssModern;
  Draw();
  EXPECT_EQ(c.image.Pixel(kX + 5, kY - 5), kOpaqueBlack);
  EXPECT_EQ(c.image.Pixel(kX + 25, kY - 5), 0xFFFF0000);  // red fill at full opacity over b
}

TEST_F(ListSelection, SelectionOutsideTheListDrawsNone) {
  edit.Selection = TSelectionProperties::Create(&list, TSelectionType::stItemsInList, 1, 9);
  Draw();
  EXPECT_EQ(c.image.Pixel(kX + 25, kY - 5), kOpaqueBlack);
  EXPECT_EQ(c.image.Pixel(kX + 15, kY + 32), 0u);
}

}  // namespace
}  // namespace formulant
