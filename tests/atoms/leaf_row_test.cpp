// The leaf kinds inside a row laid out by the atom list, with Latin Modern Math: stretched
// delimiters around tall content, a negative kern, the last large operator of a row, and the
// align-point bar set by the row.
#include <gtest/gtest.h>

#include <memory>

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space_layout.h"
#include "leaf_layout_util.h"

namespace formulant {
namespace {

using testing_leaf::LeafCanvas;
using DC = TDelimiterClass;

// Fixture with one text-style list and the canvas it is laid out on. The list owns the atoms;
// tests keep plain pointers to them, which hold only while the atoms stay in the list.
class LeafRow : public ::testing::Test {
 protected:
  LeafRow() {
    list.SetParentStyle(false);
    list.SetStyle(TMathStyle::msTextStyle);
  }
  template <class T>
  T* Add(std::unique_ptr<T> atom) {
    // Taken before the move, which leaves the unique_ptr empty. Keeping the type T lets callers
    // use setters of the concrete kind.
    T* raw = atom.get();
    list.AddAtom(std::move(atom));
    return raw;
  }
  // Lays out the whole list and returns the row's box; the ink rectangle is dropped. A test that
  // changes the list calls this again before reading positions.
  TLayoutData Layout() {
    TLayoutData box;
    TRect ink;
    list.GetListViewInfo()->PrepareList(t.c.layout, true, TTeXSize::GetSize(0, TSizeDimension::sdPixel), box, ink);
    return box;
  }
  // Returns its argument so that it can wrap Add in one expression.
  static TMathOperatorAtom* Delimiter(TMathOperatorAtom* op, DC side) {
    op->SetStretchDelimiter(side);
    return op;
  }

  LeafCanvas t;
  TMathAtomList list;
};

TEST_F(LeafRow, StretchedDelimitersCoverTheContentBetweenThem) {
  auto* left = Delimiter(Add(TMathOperatorAtom::CreateAtom(nullptr, '(', TMathAtomClass::macOpen)), DC::dcLeft);
  // Tall content: a delimiter of fixed size 4 (about 40 pixels).
  auto tall = TMathOperatorAtom::CreateAtom(nullptr, '[', TMathAtomClass::macOrd);
  tall->SetCustomSizeDelimiter(TOperatorSize::osLarge4, TTeXSize::Empty(), DC::dcNotDefine);
  auto* content = Add(std::move(tall));
  auto* right = Delimiter(Add(TMathOperatorAtom::CreateAtom(nullptr, ')', TMathAtomClass::macClose)), DC::dcRight);
  Layout();
  const TLayoutData inner = content->GetViewInfo()->LayoutData();
  // Guards the loop below: with short content, delimiters that never stretched could pass too.
  ASSERT_GT(inner.Height + inner.Depth, 30);
  for (TMathOperatorAtom* d : {left, right}) {
    const TLayoutData box = d->GetViewInfo()->LayoutData();
    // Height and depth are compared separately, so a delimiter that is long enough but shifted off
    // the content fails. One pixel of shortfall is allowed: content 20 high accepts 19.
    EXPECT_GE(box.Height, inner.Height - 1);
    EXPECT_GE(box.Depth, inner.Depth - 1);
  }
}

TEST_F(LeafRow, ANegativeKernPullsTheNextAtomLeft) {
  auto* x = Add(TMathAlphaAtom::CreateAtom(nullptr, 'x', TMathVariant::mvDefault));
  auto* y = Add(TMathAlphaAtom::CreateAtom(nullptr, 'y', TMathVariant::mvDefault));
  Layout();
  // Copied as a number, since the second layout moves the same atom.
  const int32_t plain = y->GetViewInfo()->GetPosition().X;
  // Index 1 puts the kern between x and y. Its 3 mu are 3/18 of an em, so y should move left by a
  // sixth of an em.
  list.InsertAtom(1, TMathKernAtom::CreateAtom(nullptr, TTeXSize::GetSize(-3, TSizeDimension::sdMu)));
  Layout();
  EXPECT_EQ(y->GetViewInfo()->GetPosition().X, plain - t.Mu(3));
  EXPECT_EQ(x->GetViewInfo()->GetPosition().X, 0);
}

TEST_F(LeafRow, TheLastLargeOperatorOfARowKeepsItsSize) {
  auto sum = TMathBigOpAtom::CreateAtom(nullptr, 0x2211);
  sum->SetStretch(TMathStretchType::mstStretch);
  auto* op = Add(std::move(sum));
  Layout();
  // An empty target asks for twice the axis height, less than the glyph: nothing grows.
  auto* view = static_cast<TCustomMathAtomViewInfo*>(op->GetViewInfo());
  // The id follows the glyph order of the packaged font, so another font needs another number.
  EXPECT_EQ(view->DrawInfo()->GetGlyphId(), 3060);
  // Shows that the row did treat the atom as a stretching operator, so the unchanged glyph is a
  // result of sizing.
  EXPECT_EQ(op->GetViewInfo()->GetStretchKind(), TStretchKind::skBigOperator);
}

TEST_F(LeafRow, TheRowSetsTheAlignPointBarOverItsLine) {
  t.ShowOnly({TMathNonPrintingSymbol::mpsAlignPoint});
  Add(TMathAlphaAtom::CreateAtom(nullptr, 'x', TMathVariant::mvDefault));
  auto* align = Add(TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstAlignPoint, 0, true));
  auto* y = Add(TMathAlphaAtom::CreateAtom(nullptr, 'y', TMathVariant::mvDefault));
  const TLayoutData box = Layout();
  const TRect bar = static_cast<TMathSpaceViewInfo*>(align->GetViewInfo())->AlignMark();
  EXPECT_EQ(bar.Right - bar.Left, 1);
  // The bar is measured from the baseline with y growing downwards: a row 10 high and 3 deep gives
  // Top -10 and Bottom 3.
  EXPECT_EQ(bar.Top, -box.Height);
  EXPECT_EQ(bar.Bottom, box.Depth);
  // Bar.Left is relative to the align atom, so the atom's position is added to compare it with y
  // in row coordinates.
  EXPECT_EQ(align->GetViewInfo()->GetPosition().X + bar.Left, y->GetViewInfo()->GetPosition().X)
      << "at the start of what follows";
}

}  // namespace
}  // namespace formulant
