// Row layout of the atom list: TeX's inter-atom spacing in text and script styles, italic
// correction, spaces between operands, the line's box, and the stretching of matched
// delimiters and big operators, on boxes of fixed size with the mu of Latin Modern Math.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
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

// Rows of delimiters, middles and big operators, written one character per item:
// "(" ")" a left and a right delimiter stretched to their content, "|" a stretched middle,
// "!" a stretched middle whose own box is taller than anything around it, "[" "]" a
// fixed-size pair (matched, not stretched), "S" a big operator that stretches to what follows
// it, a digit d an ordinary box d * 3 high and (d % 4) * 2 deep. A stretched box reaches
// StretchGrow beyond its target up and down, so an outer pair tells a stretched inner box
// from its target.
struct TStretchRow {
  std::vector<TDelimiterClass> Classes;
  std::vector<TStretchKind> Kinds;
  std::vector<TLayoutData> Boxes;
  std::vector<int32_t> Grows;
};

TStretchRow ParseStretchRow(const std::string& ARow) {
  TStretchRow row;
  for (size_t i = 0; i < ARow.size(); ++i) {
    const char ch = ARow[i];
    TDelimiterClass side = TDelimiterClass::dcNotDefine;
    TStretchKind kind = TStretchKind::skNone;
    TLayoutData box{10, 3, 5, 0};
    int32_t grow = 1 + static_cast<int32_t>(i % 3);
    switch (ch) {
      case '(': side = TDelimiterClass::dcLeft, kind = TStretchKind::skLeftDelimiter; break;
      case ')': side = TDelimiterClass::dcRight, kind = TStretchKind::skRightDelimiter; break;
      case '[': side = TDelimiterClass::dcLeft; break;
      case ']': side = TDelimiterClass::dcRight; break;
      case '|': side = TDelimiterClass::dcMiddle, kind = TStretchKind::skMiddleDelimiter; break;
      case '!':
        side = TDelimiterClass::dcMiddle, kind = TStretchKind::skMiddleDelimiter;
        box = {60, 25, 5, 0};
        break;
      case 'S': kind = TStretchKind::skBigOperator, box = {14, 6, 12, 0}; break;
      default: {
        const int32_t d = ch - '0';
        box = {d * 3, (d % 4) * 2, 20, 0};
        grow = 0;
        break;
      }
    }
    row.Classes.push_back(side);
    row.Kinds.push_back(kind);
    row.Boxes.push_back(box);
    row.Grows.push_back(grow);
  }
  return row;
}

// The stretching as the row layout documents it, done the slow way: the last left delimiter
// not yet taken, the first right one after it (or the end of the row), the content between
// (its middles stretched first, each growing the content), then the big operators from the
// last. Gives each item's target, or nothing for an item that does not stretch.
std::vector<std::optional<TLayoutData>> ReferenceTargets(TStretchRow ARow) {
  const int32_t n = static_cast<int32_t>(ARow.Classes.size());
  std::vector<std::optional<TLayoutData>> targets(ARow.Classes.size());
  auto stretch = [&](int32_t i, const TLayoutData& ATarget) {
    targets[i] = ATarget;
    ARow.Boxes[i] = {ATarget.Height + ARow.Grows[i], ATarget.Depth + ARow.Grows[i], ARow.Boxes[i].Width, 0};
    ARow.Kinds[i] = TStretchKind::skNone;
  };
  for (;;) {
    int32_t k = n - 1;
    while (k >= 0 && ARow.Classes[k] != TDelimiterClass::dcLeft) --k;
    if (k < 0) break;
    int32_t m = k + 1;
    while (m < n && ARow.Classes[m] != TDelimiterClass::dcRight) ++m;
    TLayoutData content;
    for (int32_t i = k + 1; i < m; ++i) {
      content.Height = std::max(content.Height, ARow.Boxes[i].Height);
      content.Depth = std::max(content.Depth, ARow.Boxes[i].Depth);
    }
    for (int32_t i = k + 1; i < m; ++i) {
      if (ARow.Kinds[i] != TStretchKind::skMiddleDelimiter) continue;
      stretch(i, content);
      content.Height = std::max(content.Height, ARow.Boxes[i].Height);
      content.Depth = std::max(content.Depth, ARow.Boxes[i].Depth);
    }
    for (int32_t i : {k, m}) {
      if (i == n) continue;
      ARow.Classes[i] = TDelimiterClass::dcNotDefine;
      if (ARow.Kinds[i] != TStretchKind::skNone) stretch(i, content);
    }
  }
  for (int32_t i = n - 1; i >= 0; --i)
    if (ARow.Kinds[i] == TStretchKind::skBigOperator) stretch(i, i + 1 < n ? ARow.Boxes[i + 1] : TLayoutData::Empty());
  return targets;
}

// Fills a list with the row's items.
void AddStretchRow(TMathAtomList& AList, const TStretchRow& ARow) {
  for (size_t i = 0; i < ARow.Classes.size(); ++i) {
    auto atom = std::make_unique<TListBoxAtom>();
    atom->Box = ARow.Boxes[i];
    atom->StretchKind = ARow.Kinds[i];
    atom->StretchGrow = ARow.Grows[i];
    atom->SetStretchDelimiter(ARow.Classes[i]);
    AList.AddAtom(std::move(atom));
  }
}

// Each item of the laid-out list stretched once to the reference's target, or never.
void ExpectReferenceStretching(const TMathAtomList& AList, const TStretchRow& ARow) {
  const std::vector<std::optional<TLayoutData>> expected = ReferenceTargets(ARow);
  ASSERT_EQ(static_cast<size_t>(AList.Count()), expected.size());
  for (int32_t i = 0; i < AList.Count(); ++i) {
    auto* info = static_cast<TListBoxAtom*>(AList.Item(i))->Info();
    EXPECT_EQ(info->Stretches, expected[i] ? 1 : 0) << "item " << i;
    if (expected[i]) {
      EXPECT_EQ(info->StretchTarget, *expected[i]) << "item " << i;
    }
  }
}

TEST_F(RowLayout, DelimiterPairsMatchAsTheSlowScanMatchesThem) {
  struct Case {
    const char* name;
    const char* row;
  };
  const Case cases[] = {
      {"one pair", "(4)"},
      {"pairs side by side", "(4)(7)(2)"},
      {"nested pairs", "((4)6)"},
      {"nested three deep with items between", "(1(2(9)3)1)"},
      {"a left delimiter without its right one", "(47"},
      {"two left delimiters without right ones", "(4(7"},
      {"an open pair around a closed one", "(1(8)2"},
      {"a right delimiter without a left one", "4)(5)"},
      {"a right delimiter too many", "(5))6"},
      {"a middle", "(4|7)"},
      {"middles grow the content for the next", "(4!|7)"},
      {"middles at two levels", "((4|5)|3)"},
      {"middles outside every pair", "|4(5)|"},
      {"a middle after an extra right delimiter", "(5)|)|"},
      {"a middle of an open pair", "(4|9"},
      {"a big operator in a pair", "(S4)"},
      {"a big operator before a pair", "S(9)"},
      {"a big operator last in a pair", "(4S)"},
      {"big operators around nested pairs", "(S(S(9)))S"},
      {"a fixed pair around a stretched one", "[1(9)2]"},
      {"a stretched pair around a fixed one", "([9]1)"},
      {"a fixed left with a stretched right", "[4)"},
      {"deep nesting with middles and operators", "((((S|(9)|3)1)!)2)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearList();
    const TStretchRow row = ParseStretchRow(k.row);
    AddStretchRow(list, row);
    Layout();
    ExpectReferenceStretching(list, row);
  }
}

TEST_F(RowLayout, DelimiterPairsOfRandomRowsMatchTheSlowScan) {
  std::mt19937 random(20261215);
  const std::string alphabet = "((()))|!S[]123456789";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 40);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int i = length(random); i > 0; --i) text += alphabet[pick(random)];
    SCOPED_TRACE(text);
    ClearList();
    const TStretchRow row = ParseStretchRow(text);
    AddStretchRow(list, row);
    Layout();
    ExpectReferenceStretching(list, row);
  }
}

TEST_F(RowLayout, DelimiterPairsInAScriptStretchWithinTheScript) {
  // The script's row is matched on its own: its right delimiters close nothing outside it,
  // and the pair around the scripted atom covers the script.
  const TStretchRow outer = ParseStretchRow("(4)");
  const TStretchRow inner = ParseStretchRow("2)(8|(3)");
  AddStretchRow(list, outer);
  auto script = std::make_unique<TMathAtomList>();
  AddStretchRow(*script, inner);
  TMathAtomList* scriptList = script.get();
  Box(1).AddSubscript(std::move(script));
  Layout();
  ExpectReferenceStretching(*scriptList, inner);
  const TLayoutData scripted = Box(1).GetViewInfo()->LayoutData();
  EXPECT_GT(scripted.Depth, outer.Boxes[1].Depth);
  EXPECT_EQ(Box(0).Info()->StretchTarget, (TLayoutData{scripted.Height, scripted.Depth, 0, 0}));
  EXPECT_EQ(Box(2).Info()->StretchTarget, Box(0).Info()->StretchTarget);
}

}  // namespace
}  // namespace formulant
