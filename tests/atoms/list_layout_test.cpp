// Row layout of the atom list: TeX's inter-atom spacing in text and script styles, italic
// correction, spaces between operands, the line's box, and the stretching of matched
// delimiters and big operators, on boxes of fixed size with the mu of Latin Modern Math.
#include <gtest/gtest.h>

#include <vector>

#include "tests/atoms/list_test_kinds.h"

namespace formulant {
namespace {

using list_testing::ListFixture;
using list_testing::TListBoxAtom;
using C = TMathAtomClass;

// TeX's spacing table (The TeXbook, chapter 18) with the fence class spaced like an opening
// one except after an inner atom: mu, negative for a space that applies only outside the
// script styles. Rows left, columns right: Ord Op Bin Rel Open Fence Close Punct Inner.
constexpr int kTeXSpacing[9][9] = {
    {0, 3, -4, -5, 0, 0, 0, 0, -3},      {3, 3, 0, -5, 0, 0, 0, 0, -3},       {-4, -4, 0, 0, -4, -4, 0, 0, -4},
    {-5, -5, 0, 0, -5, -5, 0, 0, -5},    {0, 0, 0, 0, 0, 0, 0, 0, 0},          {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, -4, -5, 0, 0, 0, 0, -3},      {-3, -3, 0, -3, -3, -3, -3, -3, -3}, {-3, 3, -4, -5, -3, 0, 0, -3, -3},
};

// At 24 points 3, 4 and 5 mu are different numbers of pixels.
class RowLayout : public ListFixture {
 protected:
  RowLayout() { c.properties.SetFontsizeDouble(48); }
};

TEST_F(RowLayout, FontGivesDistinctMuSpaces) {
  // The table cases tell 3, 4 and 5 mu apart only when the font makes them different.
  EXPECT_LT(Mu(3), Mu(4));
  EXPECT_LT(Mu(4), Mu(5));
  EXPECT_LT(Mu(3, TMathStyle::msScriptStyle), Mu(3));
}

TEST_F(RowLayout, SpacingTableInTextAndScriptStyle) {
  for (TMathStyle style : {TMathStyle::msTextStyle, TMathStyle::msScriptStyle, TMathStyle::msDisplayStyleCramped}) {
    const bool script = style == TMathStyle::msScriptStyle;
    for (int l = 0; l < 9; ++l) {
      for (int r = 0; r < 9; ++r) {
        ClearList();
        SetStyle(style);
        Add(20).As(static_cast<C>(l));
        Add(20).As(static_cast<C>(r));
        const TLayoutData box = Layout();
        // The table itself; in a row of two a binary atom has no operand on one side and is
        // spaced as an ordinary one, and a bare fence character is an ordinary symbol.
        const int tableEntry = kTeXSpacing[l][r];
        const int tableMu = tableEntry < 0 ? (script ? 0 : -tableEntry) : tableEntry;
        EXPECT_EQ(InterAtomSpaceMu(static_cast<C>(l), static_cast<C>(r), style), tableMu);
        auto spaced = [](int k) {
          return k == static_cast<int>(C::macBin) || k == static_cast<int>(C::macFence) ? 0 : k;
        };
        const int entry = kTeXSpacing[spaced(l)][spaced(r)];
        const int mu = entry < 0 ? (script ? 0 : -entry) : entry;
        const int32_t glue = mu == 0 ? 0 : Mu(mu, style);
        EXPECT_EQ(Pos(1).X, 20 + glue) << "left " << l << " right " << r << " style " << static_cast<int>(style);
        EXPECT_EQ(box.Width, 40 + glue);
      }
    }
  }
}

TEST_F(RowLayout, BinaryAtomsWithoutTwoOperandsAreSpacedAsOrdinary) {
  // Classes by letter: o Ord, O Op, b Bin, r Rel, ( Open, ) Close, p Punct, f Fence, _ a space
  // of 7 pixels. gaps: the mu between each non-space atom and the next.
  struct Case {
    const char* name;
    const char* row;
    std::vector<int> gaps;
  };
  const Case cases[] = {
      {"-a", "bo", {0}},
      {"a=-b", "orbo", {5, 5, 0}},
      {"a+-b", "obbo", {4, 4, 0}},
      {"a\\times-b", "obbo", {4, 4, 0}},
      {"(-a)", "(bo)", {0, 0, 0}},
      {"a-b", "obo", {4, 4}},
      {"-", "b", {}},
      {"a-", "ob", {0}},
      {"a-=b", "obro", {0, 5, 5}},
      {"a,-b", "opbo", {0, 3, 0}},
      {"\\sum-a", "Obo", {3, 0}},
      {"(a-)", "(ob)", {0, 0, 0}},
      {"a=\\,-b", "or_bo", {5, 5, 0}},
      {"-+a", "bbo", {4, 4}},
      // A bare "|" is an ordinary symbol: the relation and the binary atom after it are spaced.
      {"|x|=1", "fofro", {0, 0, 5, 5}},
      {"|x|-1", "fofbo", {0, 0, 4, 4}},
      {"|-x|", "fbof", {4, 4, 0}},
      {"=|x|", "rfof", {5, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearList();
    SetStyle(TMathStyle::msTextStyle);
    std::vector<TListBoxAtom*> atoms;
    std::vector<int32_t> spaceBefore;  // the width of the spaces before each non-space atom
    int32_t spaces = 0, pending = 0;
    for (const char* p = k.row; *p; ++p) {
      TListBoxAtom& atom = Add(20);
      switch (*p) {
        case 'O': atom.As(C::macOp); break;
        case 'b': atom.As(C::macBin); break;
        case 'r': atom.As(C::macRel); break;
        case '(': atom.As(C::macOpen); break;
        case ')': atom.As(C::macClose); break;
        case 'p': atom.As(C::macPunct); break;
        case 'f': atom.As(C::macFence); break;
        case '_':
          atom.As(C::macSpace);
          atom.Box.Width = 7;
          pending += 7;
          continue;
        default: break;
      }
      atoms.push_back(&atom);
      spaceBefore.push_back(pending);
      spaces += pending;
      pending = 0;
    }
    const TLayoutData box = Layout();
    ASSERT_EQ(atoms.size(), k.gaps.size() + 1);
    int32_t glue = 0;
    for (size_t i = 0; i + 1 < atoms.size(); ++i) {
      const int32_t expected = k.gaps[i] == 0 ? 0 : Mu(k.gaps[i]);
      const int32_t gap = atoms[i + 1]->GetViewInfo()->GetPosition().X - atoms[i]->GetViewInfo()->GetPosition().X -
                          20 - spaceBefore[i + 1];
      EXPECT_EQ(gap, expected) << "after atom " << i;
      glue += expected;
    }
    EXPECT_EQ(box.Width, 20 * static_cast<int32_t>(atoms.size()) + spaces + glue);
    // The stored classes are kept.
    for (TListBoxAtom* atom : atoms) EXPECT_EQ(atom->GetAtomClass(0), atom->Class);
  }
}

TEST_F(RowLayout, GlueUsesTheEdgeClassesAndTheSmallerStyle) {
  SetStyle(TMathStyle::msTextStyle);
  TListBoxAtom& a = Add(20);
  a.Right = C::macRel;  // a relation at its right edge only
  TListBoxAtom& b = Add(20);
  b.Class = C::macRel;  // a relation as a whole but ordinary at its left edge
  Add(20);
  Layout();
  EXPECT_EQ(Pos(1).X, 20 + Mu(5));
  EXPECT_EQ(Pos(2).X, Pos(1).X + 20);
  // The larger style of the two decides: a script-style neighbour removes the starred glue.
  b.SetParentStyle(false);
  b.SetStyle(TMathStyle::msScriptStyle);
  Layout();
  EXPECT_EQ(Pos(1).X, 20);
}

TEST_F(RowLayout, ItalicCorrectionBeforeAnUprightAtom) {
  struct Case {
    TMathVariant left, right;
    int32_t extra;
  };
  for (const Case& k : {Case{TMathVariant::mvItalic, TMathVariant::mvNormal, 4},
                        Case{TMathVariant::mvItalic, TMathVariant::mvItalic, 0},
                        Case{TMathVariant::mvNormal, TMathVariant::mvNormal, 0}}) {
    ClearList();
    TListBoxAtom& f = Add(20);
    f.Box.ItalicCorrection = 4;
    f.Variant = k.left;
    Add(10).Variant = k.right;
    const TLayoutData box = Layout();
    EXPECT_EQ(Pos(1).X, 20 + k.extra);
    EXPECT_EQ(box.ItalicCorrection, 0);  // that of the last entry
  }
}

TEST_F(RowLayout, SpacesComeBeforeTheGlueAndDoNotRaiseTheLine) {
  SetStyle(TMathStyle::msTextStyle);
  Add(20);
  Add(5, 40, 20).As(C::macSpace);
  Add(10).As(C::macBin);
  Add(20);
  Add(7, 50, 30).As(C::macSpace);  // trailing space
  const TLayoutData box = Layout();
  EXPECT_EQ(Pos(1).X, 20);
  EXPECT_EQ(Pos(2).X, 25 + Mu(4));
  EXPECT_EQ(Pos(3).X, 35 + 2 * Mu(4));
  EXPECT_EQ(Pos(4).X, 55 + 2 * Mu(4));
  EXPECT_EQ(box.Width, 62 + 2 * Mu(4));
  EXPECT_EQ(box.Height, 10);
  EXPECT_EQ(box.Depth, 3);
}

TEST_F(RowLayout, SpaceAtTheStartCountsForHeightButGetsNoGlue) {
  SetStyle(TMathStyle::msTextStyle);
  Add(6, 30, 9).As(C::macSpace);
  Add(10).As(C::macRel);
  Add(20);
  const TLayoutData box = Layout();
  EXPECT_EQ(Pos(1).X, 6);
  EXPECT_EQ(Pos(2).X, 16 + Mu(5));
  EXPECT_EQ(box.Height, 30);
  EXPECT_EQ(box.Depth, 9);
}

TEST_F(RowLayout, NegativeWidthAtTheEndDoesNotShrinkTheBox) {
  Add(20);
  Add(-8).As(C::macSpace);
  EXPECT_EQ(Layout().Width, 20);
}

TEST_F(RowLayout, EmptyListAndSingleItem) {
  EXPECT_EQ(Layout(), TLayoutData::Empty());
  EXPECT_EQ(list.GetListViewInfo()->LinesCount(), 0);
  TListBoxAtom& a = Add(20, 12, 5);
  a.Box.ItalicCorrection = 2;
  EXPECT_EQ(Layout(), (TLayoutData{12, 5, 20, 2}));
  EXPECT_EQ(list.GetListViewInfo()->LinesCount(), 1);
}

TEST_F(RowLayout, ItemsAreMovedAndTheListFollowsItsFirstItem) {
  Add(20);
  Add(30);
  Layout();
  TMathListViewInfo* view = list.GetListViewInfo();
  EXPECT_EQ(view->GetPosition(), (TPoint{0, 0}));
  view->Offset(7, 11);
  EXPECT_EQ(Pos(0), (TPoint{7, 11}));
  EXPECT_EQ(Pos(1), (TPoint{27, 11}));
  EXPECT_EQ(view->GetPosition(), (TPoint{7, 11}));
  EXPECT_EQ(view->GetRect(), (TRect{7, 1, 57, 14}));
  EXPECT_EQ(view->OffsetX(), 0);  // the list keeps no position of its own
}

TEST_F(RowLayout, DelimitersStretchToWhatTheyEncloseWithTheMiddleFirst) {
  TListBoxAtom& open = Add(5);
  open.StretchKind = TStretchKind::skLeftDelimiter;
  open.SetStretchDelimiter(TDelimiterClass::dcLeft);
  Add(20, 25, 9);
  TListBoxAtom& middle = Add(3);
  middle.StretchKind = TStretchKind::skMiddleDelimiter;
  middle.StretchGrow = 2;
  Add(20, 14, 12);
  TListBoxAtom& close = Add(5);
  close.StretchKind = TStretchKind::skRightDelimiter;
  close.SetStretchDelimiter(TDelimiterClass::dcRight);
  const TLayoutData box = Layout();
  EXPECT_EQ(middle.Info()->StretchTarget, (TLayoutData{25, 12, 0, 0}));
  // The stretched middle reaches 2 further each way, and the pair covers it.
  EXPECT_EQ(open.Info()->StretchTarget, (TLayoutData{27, 14, 0, 0}));
  EXPECT_EQ(close.Info()->StretchTarget, (TLayoutData{27, 14, 0, 0}));
  EXPECT_EQ(box.Height, 27);
  EXPECT_EQ(box.Depth, 14);
  EXPECT_EQ(open.Info()->Stretches, 1);
}

TEST_F(RowLayout, NestedPairsStretchFromTheInsideOut) {
  auto delimiter = [&](TDelimiterClass AClass) -> TListBoxAtom& {
    TListBoxAtom& d = Add(4);
    d.StretchKind = AClass == TDelimiterClass::dcLeft ? TStretchKind::skLeftDelimiter : TStretchKind::skRightDelimiter;
    d.StretchGrow = 3;
    d.SetStretchDelimiter(AClass);
    return d;
  };
  TListBoxAtom& outer = delimiter(TDelimiterClass::dcLeft);
  TListBoxAtom& inner = delimiter(TDelimiterClass::dcLeft);
  Add(10, 20, 5);
  delimiter(TDelimiterClass::dcRight);
  Add(10, 8, 2);
  delimiter(TDelimiterClass::dcRight);
  Layout();
  EXPECT_EQ(inner.Info()->StretchTarget, (TLayoutData{20, 5, 0, 0}));
  EXPECT_EQ(outer.Info()->StretchTarget, (TLayoutData{23, 8, 0, 0}));
}

TEST_F(RowLayout, AnUnclosedLeftDelimiterSpansToTheEnd) {
  TListBoxAtom& open = Add(5);
  open.StretchKind = TStretchKind::skLeftDelimiter;
  open.SetStretchDelimiter(TDelimiterClass::dcLeft);
  Add(20, 18, 6);
  Add(20, 11, 9);
  Layout();
  EXPECT_EQ(open.Info()->StretchTarget, (TLayoutData{18, 9, 0, 0}));
}

TEST_F(RowLayout, BigOperatorsStretchToWhatFollows) {
  TListBoxAtom& sum = Add(12);
  sum.StretchKind = TStretchKind::skBigOperator;
  Add(20, 30, 11);
  TListBoxAtom& last = Add(12);
  last.StretchKind = TStretchKind::skBigOperator;
  Layout();
  EXPECT_EQ(sum.Info()->StretchTarget, (TLayoutData{30, 11, 20, 0}));
  EXPECT_EQ(last.Info()->StretchTarget, TLayoutData::Empty());
}

}  // namespace
}  // namespace formulant
