// Line breaking of the atom list: manual breaks and their styles, duplicated subtraction
// signs, automatic wrapping at the last break point that fits, the indent of continuation
// pieces, the stacking and alignment of lines, and align points.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"
#include "tests/atoms/list_test_kinds.h"

namespace formulant {
namespace {

using list_testing::ListFixture;
using list_testing::TListBoxAtom;
using LBS = TLineBreakStyle;

class LineBreaking : public ListFixture {
 protected:
  // The widths of the lines and their x offsets.
  std::vector<std::pair<int32_t, int32_t>> Lines(const TLines& ALines) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& line : ALines.Items()) out.emplace_back(line->LineLayout.Width, line->OffsetX);
    return out;
  }
  using Shape = std::vector<std::pair<int32_t, int32_t>>;
  const TLines& EditorLines() { return *list.GetListEditInfo()->Lines(); }
};

TEST_F(LineBreaking, PiecesOf40_50_60AtWidth100TakeTheLastBreakThatFits) {
  Add(40);
  AddBreak(10);
  Add(40);
  AddBreak(10);
  Add(50);
  const TLayoutData box = Layout(100, true);
  EXPECT_EQ(Lines(EditorLines()), (Shape{{90, 0}, {60, 0}}));
  EXPECT_EQ(box.Width, 90);
  // The second line starts with the break atom, under the first line.
  EXPECT_EQ(Pos(3).X, 0);
  EXPECT_GT(Pos(3).Y, 0);
  EXPECT_EQ(Pos(4).X, 10);
  EXPECT_EQ(list.GetListViewInfo()->LinesCount(), 2);
  EXPECT_TRUE(EditorLines().Line(1)->HaveOtherAtom);
  EXPECT_FALSE(EditorLines().Line(1)->ManualBreak);
}

TEST_F(LineBreaking, InfiniteWidthNeverWraps) {
  Add(40);
  AddBreak(10);
  Add(90);
  c.layout.EditProperties = nullptr;
  TLayoutData box;
  list.GetListViewInfo()->PrepareList(c.layout, true, TTeXSize::GetSize(50, TSizeDimension::sdPixel), box, ink);
  EXPECT_EQ(list.GetListViewInfo()->LinesCount(), 1);
  EXPECT_EQ(box.Width, 140);
}

// Rows written one character per item: a letter is a box 20 wide; "+" a break point 10 wide
// (the case's style); "(" and ")" a left and a right delimiter stretched to their content,
// "[" and "]" a fixed-size pair (matched, not stretched), all 10 wide; "/" a manual break;
// "~" a soft break space. Each case gives the lines the row wraps into at the limit.
TEST_F(LineBreaking, AutomaticWrappingNeverCutsAPairOfStretchedDelimiters) {
  struct Case {
    const char* name;
    const char* row;
    int32_t limit;
    LBS style;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"pair between two terms", "a+(b+c+d)+e", 60, LBS::lbsBefore, {"a", "+(b+c+d)", "+e"}},
      {"the pair alone overflows", "(a+b+c+d)", 60, LBS::lbsBefore, {"(a+b+c+d)"}},
      {"breaks after the sign", "a+(b+c+d)+e", 60, LBS::lbsAfter, {"a+", "(b+c+d)+", "e"}},
      {"nested pairs", "a+(b+(c+d)+e)+f", 80, LBS::lbsBefore, {"a", "+(b+(c+d)+e)", "+f"}},
      {"breaks between pairs", "(a+b)+(c+d)+(e+f)", 80, LBS::lbsBefore, {"(a+b)", "+(c+d)", "+(e+f)"}},
      {"fixed-size pair breaks inside", "[a+b+c+d]", 70, LBS::lbsBefore, {"[a+b", "+c+d]"}},
      // Pieces of 30 fit after the smart indent of 30.
      {"a left delimiter without its right one", "(a+b+c+d", 70, LBS::lbsBefore, {"(a+b", "+c", "+d"}},
      {"a manual break inside stays", "(a+b/c+d)", 200, LBS::lbsBefore, {"(a+b", "/c+d)"}},
      {"a soft break inside stays", "(a+b~c+d)", 60, LBS::lbsBefore, {"(a+b", "c+d)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearList();
    std::string letters;  // the character of each item
    for (const char* p = k.row; *p; ++p) {
      letters += *p;
      if (*p == '~') {
        list.AddAtom(TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstSoftBreak, 0, true));
        continue;
      }
      TListBoxAtom& atom = Add(std::isalpha(static_cast<unsigned char>(*p)) ? 20 : 10);
      switch (*p) {
        case '+':
          atom.AutoBreak = true;
          atom.Style = k.style;
          break;
        case '/': atom.NewLine = true; break;
        case '(':
        case '[':
          atom.SetStretchDelimiter(TDelimiterClass::dcLeft);
          if (*p == '(') atom.StretchKind = TStretchKind::skLeftDelimiter;
          break;
        case ')':
        case ']':
          atom.SetStretchDelimiter(TDelimiterClass::dcRight);
          if (*p == ')') atom.StretchKind = TStretchKind::skRightDelimiter;
          break;
        default: break;
      }
    }
    Layout(k.limit, true);
    std::vector<std::string> shown;
    for (const auto& line : EditorLines().Items()) {
      std::string text;
      for (const TAtomInfo& entry : line->LineAtoms) text += letters[list.IndexOf(entry.Atom)];
      shown.push_back(text);
    }
    EXPECT_EQ(shown, k.lines);
  }
}

TEST_F(LineBreaking, FirstPieceWiderThanTheLimitIsCutAtTheFirstBreak) {
  Add(120);
  AddBreak(10);
  Add(20);
  AddBreak(10);
  Add(20);
  Layout(100, true);
  EXPECT_EQ(Lines(EditorLines()), (Shape{{120, 0}, {60, 0}}));
}

TEST_F(LineBreaking, BreakStylesOfAutomaticBreaks) {
  struct Case {
    LBS style;
    Shape shape;
    int32_t breakLine;  // line of the break atom, -1 for none
  };
  for (const Case& k : {Case{LBS::lbsBefore, {{60, 0}, {70, 0}}, 1}, Case{LBS::lbsAfter, {{70, 0}, {60, 0}}, 0},
                        Case{LBS::lbsNone, {{60, 0}, {60, 0}}, -1}}) {
    ClearList();
    Add(60);
    AddBreak(10, k.style);
    Add(60);
    Layout(100, true);
    EXPECT_EQ(Lines(EditorLines()), k.shape) << static_cast<int>(k.style);
    int32_t entry = -1;
    EXPECT_EQ(EditorLines().FindLine(list.Item(1), entry), k.breakLine);
  }
}

TEST_F(LineBreaking, SmartIndentPutsPiecesUnderTheFirstBreakPoint) {
  Add(30);
  AddBreak(10);  // "="
  Add(40);
  AddBreak(10);
  Add(40);
  AddBreak(10);
  Add(40);
  Layout(100, true);
  // 30 | =40 | +40 | +40: the widest piece (50) fits after the indent of 30.
  EXPECT_EQ(Lines(EditorLines()), (Shape{{80, 0}, {50, 30}, {50, 30}}));
  EXPECT_EQ(Pos(4).X, 40);
  EXPECT_EQ(Pos(6).X, 40);
}

TEST_F(LineBreaking, ALongRowWrapsIntoEqualPieces) {
  // 20 | 10 20 | 10 20 | ... thirty pairs; pieces of two pairs fit after the indent of 20.
  Add(20);
  for (int i = 0; i < 30; ++i) {
    AddBreak(10);
    Add(20);
  }
  for (bool negative : {false, true}) {
    // A zero-width entry of negative width at the end takes the path that places whole pieces.
    if (negative) Add(-1).As(TMathAtomClass::macSpace);
    Layout(100, true);
    const TLines& lines = EditorLines();
    ASSERT_EQ(lines.Count(), 15);
    EXPECT_EQ(lines.Line(0)->LineLayout.Width, 80);
    for (int32_t i = 1; i < 15; ++i) {
      EXPECT_EQ(lines.Line(i)->LineLayout.Width, 60) << i;
      EXPECT_EQ(lines.Line(i)->OffsetX, 20) << i;
      EXPECT_EQ(lines.Line(i)->Count(), i == 14 && negative ? 5 : 4) << i;
    }
    EXPECT_EQ(Pos(60).X, 20 + 40);
  }
}

TEST_F(LineBreaking, SmartIndentFallsBackToNoneWhenAPieceWouldNotFit) {
  Add(30);
  AddBreak(10);
  Add(40);
  AddBreak(10);
  Add(70);  // piece of 80: 80 + 30 is not below 100
  Layout(100, true);
  EXPECT_EQ(Lines(EditorLines()), (Shape{{80, 0}, {80, 0}}));
}

TEST_F(LineBreaking, FixedIndentAndRightAlignedPieces) {
  c.properties.SetAutoWrapType(TAutoWrapType::awtFixedIndent);
  c.properties.SetIndent(TTeXSize::GetSize(25, TSizeDimension::sdPixel));
  Add(60);
  AddBreak(10);
  Add(40);
  TLayoutData box = Layout(100, true);
  EXPECT_EQ(Lines(EditorLines()), (Shape{{60, 0}, {50, 25}}));
  EXPECT_EQ(box.Width, 75);  // a wrapped piece counts with its indent
  c.properties.SetAutoWrapType(TAutoWrapType::awtRightAlign);
  box = Layout(100, true);
  EXPECT_EQ(Lines(EditorLines()), (Shape{{60, 0}, {50, 10}}));  // right end at min(box, W) = 60
  EXPECT_EQ(box.Width, 60);
}

TEST_F(LineBreaking, ManualBreakAtTheEndMakesNoEmptyLine) {
  Add(20);
  TListBoxAtom& br = Add(0);
  br.NewLine = true;
  br.Style = LBS::lbsNone;
  Layout();
  EXPECT_EQ(list.GetListViewInfo()->LinesCount(), 1);
  Add(20);
  Layout();
  EXPECT_EQ(list.GetListViewInfo()->LinesCount(), 2);
  // A break that starts its line, at the end: the last line holds it.
  TListBoxAtom& br2 = Add(0);
  br2.NewLine = true;
  br2.Style = LBS::lbsBefore;
  Layout();
  EXPECT_EQ(list.GetListViewInfo()->LinesCount(), 3);
}

TEST_F(LineBreaking, BreaksDisabledKeepOneLine) {
  Add(20);
  Add(0).NewLine = true;
  Add(20);
  c.properties.SetEnableBreaks(false);
  Layout();
  EXPECT_EQ(list.GetListViewInfo()->LinesCount(), 1);
  c.properties.SetEnableBreaks(true);
  const TLayoutData box = Layout();
  EXPECT_EQ(list.GetListViewInfo()->LinesCount(), 2);
  EXPECT_EQ(box.Width, 20);
}

TEST_F(LineBreaking, LinesStackByLineShiftOrByTheirBoxesAndGap) {
  Add(20, 10, 3);
  Add(0).NewLine = true;
  Add(20, 12, 4);
  c.properties.SetLineShift(TTeXSize::GetSize(40, TSizeDimension::sdPixel));
  TLayoutData box = Layout();
  EXPECT_EQ(Pos(2).Y, 40);
  EXPECT_EQ(box.Depth, 44);
  EXPECT_EQ(box.Height, 10);
  c.properties.SetLineShift(TTeXSize::GetSize(5, TSizeDimension::sdPixel));
  c.properties.SetLineGap(TTeXSize::GetSize(2, TSizeDimension::sdPixel));
  box = Layout();
  EXPECT_EQ(Pos(2).Y, 3 + 12 + 2);
}

TEST_F(LineBreaking, BreakAlignCentresAndRightAlignsManualLines) {
  Add(80);
  Add(0).NewLine = true;
  Add(40);
  c.properties.SetBreakAlign(TAtomAlign::aaCenter);
  Layout(0, true);
  EXPECT_EQ(Lines(EditorLines()), (Shape{{80, 0}, {40, 20}}));
  EXPECT_EQ(Pos(2).X, 20);
  c.properties.SetBreakAlign(TAtomAlign::aaRight);
  Layout(0, true);
  EXPECT_EQ(Pos(2).X, 40);
}

TEST_F(LineBreaking, LinesStartUnderTheNumberedBreakAlignOperator) {
  Add(30);
  Add(10).BreakAlign = true;
  Add(30);
  Add(10).BreakAlign = true;
  TListBoxAtom& br = Add(0);
  br.NewLine = true;
  br.AlignAt = 2;
  Add(20);
  const TLayoutData box = Layout(0, true);
  EXPECT_EQ(EditorLines().Line(1)->OffsetX, 70);
  EXPECT_EQ(EditorLines().Line(1)->BreakAlignAtom, list.Item(4));
  EXPECT_EQ(Pos(5).X, 70);
  // A line moved by break alignment does not widen the box.
  EXPECT_EQ(box.Width, 80);
}

// Operators of the pack: a minus that breaks by duplication.
class SubtractionBreaks : public LineBreaking {
 protected:
  TMathOperatorAtom* minus = nullptr;
  void SetUp() override {
    Add(20);
    auto op = TMathOperatorAtom::CreateAtom(nullptr, 0x2212, TMathAtomClass::macBin);
    op->SetBreakProp(TLineBreakType::lbtNewLine, LBS::lbsDuplicate, 0);
    minus = op.get();
    list.AddAtom(std::move(op));
    Add(20);
  }
  // The character of each entry of each line, 'x' for a box, with '*' after a clone.
  std::string Shape() {
    std::string s;
    for (const auto& line : list.GetListEditInfo()->Lines()->Items()) {
      s += '[';
      for (const TAtomInfo& e : line->LineAtoms) {
        const uint32_t code = e.Atom->GetCharCode();
        s += code == 0x2212 ? '-' : code == 0 ? 'x' : static_cast<char>(code);
        if (e.IsClone) s += '*';
      }
      s += ']';
    }
    return s;
  }
};

TEST_F(SubtractionBreaks, ThreeSubtractionStyles) {
  struct Case {
    TSubtractBreakStyle style;
    const char* shape;
  };
  for (const Case& k : {Case{TSubtractBreakStyle::sbsPlusBefore, "[x+*][-x]"},
                        Case{TSubtractBreakStyle::sbsPlusAfter, "[x-][+*x]"},
                        Case{TSubtractBreakStyle::sbsDuplicate, "[x-][-*x]"}}) {
    c.properties.SetSubtractBreakStyle(k.style);
    Layout(0, true);
    EXPECT_EQ(Shape(), k.shape) << static_cast<int>(k.style);
    const auto& clones = list.GetListViewInfo()->Clones();
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(clones[0]->GetOwner(), minus);
    EXPECT_TRUE(EditorLines().Line(1)->HaveOtherAtom);
  }
  // The operator itself keeps its character.
  EXPECT_EQ(minus->GetCharCode(), 0x2212u);
}

TEST_F(LineBreaking, SpaceAtAnAutomaticBreakBelongsToNoLine) {
  Add(60);
  TListBoxAtom& space = AddBreak(15, LBS::lbsNone);
  space.As(TMathAtomClass::macSpace);
  Add(60);
  const TLayoutData box = Layout(100, true);
  EXPECT_EQ(Lines(EditorLines()), (Shape{{60, 0}, {60, 0}}));
  EXPECT_EQ(box.Width, 60);
}

TEST_F(LineBreaking, LinesWithoutAlignPointHaveNone) {
  Add(20);
  Add(0).NewLine = true;
  Add(20);
  auto lines = RawLines();
  int32_t offset = -1;
  EXPECT_FALSE(lines->Line(0)->HaveAlignPoint(offset));
  EXPECT_FALSE(lines->Line(1)->SetAlignPoint());
}

TEST_F(LineBreaking, FillWidthsByStyle) {
  // [a 30][b 10][c 40]: b a break point of each style.
  struct Case {
    LBS style;
    std::vector<int32_t> widths;
    int32_t firstIndent;
  };
  for (const Case& k : {Case{LBS::lbsBefore, {30, 50}, 30}, Case{LBS::lbsAfter, {40, 40}, 40},
                        Case{LBS::lbsDuplicate, {40, 50}, 30}, Case{LBS::lbsNone, {30, 40}, 40}}) {
    ClearList();
    Add(30);
    AddBreak(10, k.style);
    Add(40);
    auto lines = RawLines();
    int32_t indent = -1;
    EXPECT_EQ(lines->Line(0)->FillWidths(&c.properties, indent), k.widths) << static_cast<int>(k.style);
    EXPECT_EQ(indent, k.firstIndent);
  }
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

class AlignPoints : public list_testing::ListFixture {
 protected:
  void SetUp() override {
    Add(30);
    list.AddAtom(TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstAlignPoint, 0, true));
    Add(7).As(TMathAtomClass::macSpace);
    Add(20);
  }
};

TEST_F(AlignPoints, LineAndViewInfoFindWhereTheAlignedContentBegins) {
  auto lines = RawLines();
  int32_t offset = -1;
  ASSERT_TRUE(lines->Line(0)->HaveAlignPoint(offset));
  EXPECT_EQ(offset, 37);  // after the align point and the space that follows it
  Layout();
  offset = -1;
  ASSERT_TRUE(list.GetListViewInfo()->HaveAlignPoint(offset));
  EXPECT_EQ(offset, 37);
}

TEST_F(AlignPoints, ANestedAlignPointIsFoundThroughTheItem) {
  // The row moves into a sub-list that follows a box 15 wide.
  TMathAtomArray atoms = list.ExtractAllAtoms(false, false);
  auto nested = std::make_unique<TMathAtomList>();
  nested->AddAtoms(std::move(atoms));
  Add(15);
  list.AddAtom(std::move(nested));
  auto lines = RawLines();
  int32_t offset = -1;
  // The item's answer (its own layout, not yet moved) plus the item's shift.
  ASSERT_TRUE(lines->Line(0)->HaveAlignPoint(offset));
  EXPECT_EQ(offset, 15 + 37);
  EXPECT_TRUE(lines->Line(0)->SetAlignPoint());
}

}  // namespace
}  // namespace formulant
