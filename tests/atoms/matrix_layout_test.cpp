// Layout, drawing, SVG and caret stops of the matrix atom, on cells of fixed size with the
// matrix constants and delimiters of Latin Modern Math.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/matrix/matrix_layout.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"
#include "foundations/writers/svg_writer.h"
#include "tests/atoms/layout_boxes.h"

namespace formulant {
namespace {

using testing_ink::InkCanvas;
using testing_layout::Box;
using testing_layout::LayoutRoot;
using testing_layout::TBoxAtom;

class MatrixLayout : public ::testing::Test {
 protected:
  InkCanvas c{400, 400};
  TMathSizeEx em = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
  int32_t K(TMathConst AConst) {
    return c.layout.GetMathConst(c.Manager(), AConst, TMathStyle::msDisplayStyle, TMathSize::msNormal, em);
  }
  // A matrix of rows of cells of one box each.
  static std::unique_ptr<TMathMatrixAtom> Make(const std::vector<std::vector<TLayoutData>>& ARows) {
    auto m = std::make_unique<TMathMatrixAtom>();
    for (const auto& cells : ARows) {
      TMathMatrixRow* row = m->AddRow(TTeXSize::Default());
      for (const TLayoutData& b : cells) m->AddColumnToRow(row, Box(b.Height, b.Depth, b.Width));
    }
    return m;
  }
  static TPoint Pos(TMathMatrixAtom& m, int32_t ARow, int32_t ACell) {
    return m.RowAt(ARow)->Cell(ACell)->GetViewInfo()->GetPosition();
  }
  static TMathMatrixViewInfo* View(TMathMatrixAtom& m) { return static_cast<TMathMatrixViewInfo*>(m.GetViewInfo()); }
};

TEST_F(MatrixLayout, TwoByTwoSpacingFromTheFontConstants) {
  const int32_t vs = K(TMathConst::mcMatrixVerticalShift);
  const int32_t vg = K(TMathConst::mcMatrixVerticalGapMin);
  const int32_t hs = K(TMathConst::mcMatrixHorzShift);
  const int32_t hg = K(TMathConst::mcMatrixHorzGapMin);
  const int32_t a = K(TMathConst::mcAxisHeight);
  ASSERT_GT(vs, 0);
  ASSERT_GT(hs, 0);
  struct Case {
    const char* Name;
    TLayoutData Cell;
    bool ShiftRules;  // the short rows keep the row shift; the tall ones need the gap
  } cases[] = {{"digits", {8, 2, 8, 0}, true}, {"tall and wide", {60, 30, 200, 0}, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    const TLayoutData b = k.Cell;
    auto m = Make({{b, b}, {b, b}});
    const TLayoutData L = LayoutRoot(*m, c.layout);
    const int32_t dy = std::max(vs, vg + b.Height + b.Depth);
    const int32_t dx = std::max(hs, b.Width + hg);
    EXPECT_EQ(dy == vs, k.ShiftRules);
    // (This font's column shift equals its column gap, so the gap always decides.)
    const TPoint p00 = Pos(*m, 0, 0);
    EXPECT_EQ(Pos(*m, 0, 1), (TPoint{p00.X + dx, p00.Y}));
    EXPECT_EQ(Pos(*m, 1, 0), (TPoint{p00.X, p00.Y + dy}));
    EXPECT_EQ(Pos(*m, 1, 1), (TPoint{p00.X + dx, p00.Y + dy}));
    EXPECT_EQ(p00.X, 0);
    // The middle of the content lies on the axis.
    const int32_t total = dy + b.Height + b.Depth;
    EXPECT_EQ(L, (TLayoutData{Div(total, 2) + a, total - (Div(total, 2) + a), dx + b.Width, 0}));
    EXPECT_EQ(p00.Y, -(L.Height - b.Height));
  }
}

TEST_F(MatrixLayout, VerticalAlignments) {
  const TLayoutData b{8, 2, 8, 0};
  const int32_t dy = std::max(K(TMathConst::mcMatrixVerticalShift), K(TMathConst::mcMatrixVerticalGapMin) + 10);
  const int32_t total = dy + 10;
  struct Case {
    TMatrixAlign Align;
    int32_t FirstBaseline;
    TLayoutData Box;
  } cases[] = {
      {TMatrixAlign::maTopRow, 0, {8, total - 8, 8, 0}},
      {TMatrixAlign::maBottomRow, -dy, {total - 2, 2, 8, 0}},
  };
  for (const Case& k : cases) {
    auto m = Make({{b}, {b}});
    m->SetVAlign(k.Align);
    EXPECT_EQ(LayoutRoot(*m, c.layout), k.Box);
    EXPECT_EQ(Pos(*m, 0, 0).Y, k.FirstBaseline);
  }
}

TEST_F(MatrixLayout, EmptyMatrixBox) {
  const int32_t a = K(TMathConst::mcAxisHeight);
  TMathMatrixAtom centred;
  EXPECT_EQ(LayoutRoot(centred, c.layout), (TLayoutData{a, -a, 0, 0}));
  TMathMatrixAtom top;
  top.SetVAlign(TMatrixAlign::maTopRow);
  EXPECT_EQ(LayoutRoot(top, c.layout), TLayoutData{});
  TMathMatrixAtom bottom;
  bottom.SetVAlign(TMatrixAlign::maBottomRow);
  EXPECT_EQ(LayoutRoot(bottom, c.layout), TLayoutData{});
}

TEST_F(MatrixLayout, ExtraSpaceAboveARow) {
  const TLayoutData b{8, 2, 8, 0};
  auto plain = Make({{b}, {b}});
  LayoutRoot(*plain, c.layout);
  auto spaced = Make({{b}, {b}});
  spaced->RowAt(1)->SetExtraSpace(TTeXSize::GetSize(1.0, TSizeDimension::sdEm));
  // Extra space above the first entry is never applied.
  spaced->RowAt(0)->SetExtraSpace(TTeXSize::GetSize(5.0, TSizeDimension::sdEm));
  LayoutRoot(*spaced, c.layout);
  const int32_t emPx =
      c.Manager()->GetPixelsPerEm(c.layout.SizeContext(TMathStyle::msDisplayStyle, TMathSize::msNormal, em));
  ASSERT_GT(emPx, 0);
  EXPECT_EQ(Pos(*spaced, 1, 0).Y - Pos(*spaced, 0, 0).Y, Pos(*plain, 1, 0).Y - Pos(*plain, 0, 0).Y + emPx);
}

TEST_F(MatrixLayout, CellsAlignInTheirColumns) {
  struct Case {
    TAtomAlign DefAlign, RowAlign;
    int32_t X;
  } cases[] = {
      // A cell whose alignment resolves to the default is centred, not put at the column's left.
      {TAtomAlign::aaDefault, TAtomAlign::aaDefault, 10},
      {TAtomAlign::aaCenter, TAtomAlign::aaDefault, 10},
      {TAtomAlign::aaLeft, TAtomAlign::aaDefault, 0},
      {TAtomAlign::aaRight, TAtomAlign::aaDefault, 20},
      {TAtomAlign::aaLeft, TAtomAlign::aaRight, 20},
  };
  for (const Case& k : cases) {
    auto m = Make({{{8, 2, 30, 0}}, {{8, 2, 10, 0}}});
    m->SetDefAlign(k.DefAlign);
    m->RowAt(1)->SetRowAlign(k.RowAlign);
    LayoutRoot(*m, c.layout);
    EXPECT_EQ(Pos(*m, 1, 0).X, k.X) << static_cast<int>(k.DefAlign) << " " << static_cast<int>(k.RowAlign);
    EXPECT_EQ(Pos(*m, 0, 0).X, 0);
  }
}

TEST_F(MatrixLayout, PreambleIsCompletedOrKept) {
  // Without a preamble the first layout appends undefined columns for the widest row.
  auto m = Make({{{8, 2, 8, 0}, {8, 2, 8, 0}}, {{8, 2, 8, 0}}});
  LayoutRoot(*m, c.layout);
  ASSERT_EQ(m->Columns().Count(), 2);
  EXPECT_FALSE(m->Columns().Item(0)->Defined());
  EXPECT_EQ(m->Columns().Item(1)->Index(), 1);

  // A strict preamble of three columns over rows of two lays out three; the third is empty.
  auto strict = Make({{{8, 2, 8, 0}, {8, 2, 8, 0}}});
  for (int i = 0; i < 3; ++i) strict->Columns().AddColumnDef(TAtomAlign::aaCenter, true);
  strict->SetStrickColsDefinition(true);
  const TLayoutData L = LayoutRoot(*strict, c.layout);
  const int32_t dx = std::max(K(TMathConst::mcMatrixHorzShift), 8 + K(TMathConst::mcMatrixHorzGapMin));
  EXPECT_EQ(L.Width, 2 * std::max(K(TMathConst::mcMatrixHorzShift), 8 + K(TMathConst::mcMatrixHorzGapMin)) + 0);
  EXPECT_EQ(Pos(*strict, 0, 1).X, dx);
  // Not strict and without lines, surplus columns are ignored.
  auto loose = Make({{{8, 2, 8, 0}, {8, 2, 8, 0}}});
  for (int i = 0; i < 3; ++i) loose->Columns().AddColumnDef(TAtomAlign::aaCenter, true);
  EXPECT_EQ(LayoutRoot(*loose, c.layout).Width, dx + 8);
}

TEST_F(MatrixLayout, LineSpans) {
  const TLayoutData b{8, 2, 12, 0};
  // Rows, then a horizontal line between them; a vertical line between the two columns.
  auto m = Make({{b, b}, {b, b}});
  m->AddLineByIndex(1, TMatrixLineStyle::mlsSolidLine, TTeXSize::Default());
  m->Columns().AddColumnDef(TAtomAlign::aaCenter, true);
  m->Columns().AddColumnLine(TMatrixLineStyle::mlsSolidLine);
  m->Columns().AddColumnDef(TAtomAlign::aaCenter, true);
  m->Columns().Renumber();
  m->SetLeftDelimiter('(');
  m->SetRightDelimiter(')');
  const TLayoutData L = LayoutRoot(*m, c.layout);
  const int32_t T = K(TMathConst::mcMatrixLineThickness);
  const int32_t rlg = K(TMathConst::mcMatrixVerticalLineGapMin);
  const int32_t hlg = K(TMathConst::mcMatrixHorzLineGapMin);
  ASSERT_GT(T, 0);
  TMathMatrixViewInfo* view = View(*m);
  ASSERT_NE(view->LeftDrawInfo(), nullptr);
  const int32_t lw = view->LeftDrawInfo()->GetLayout().Width;

  // The horizontal line spans the content between the delimiters, T rows ending one below
  // its baseline, RowLineGap + T below the first row's depth.
  const TRect h = m->RowEntry(1)->ViewInfo()->GetBoundsRect();
  const int32_t y0 = Pos(*m, 0, 0).Y;
  const int32_t yLine = y0 + rlg + T + 2;
  EXPECT_EQ(h.Top, yLine + 1 - T);
  EXPECT_EQ(h.Bottom, yLine + 1);
  EXPECT_EQ(h.Left, lw);
  // Columns: the line stands HorzLineGap after the first column; the second column starts
  // at least HorzShift after the first.
  const int32_t xLine = lw + 12 + hlg;
  const int32_t x1 = lw + std::max({K(TMathConst::mcMatrixHorzShift) - (12 + hlg), T + K(TMathConst::mcMatrixHorzGapMin) - hlg,
                                    T + hlg}) + 12 + hlg;
  EXPECT_EQ(Pos(*m, 2, 1).X, x1);
  EXPECT_EQ(h.Right, x1 + 12);
  TRect v;
  ASSERT_TRUE(m->Columns().Item(1)->ViewInfo()->GetRect(v));
  EXPECT_EQ(v.Left, xLine);
  EXPECT_EQ(v.Right, xLine + T);
  // The vertical line spans the content's height only, not the delimiters'.
  const int32_t top = y0 - 8;
  const int32_t bottom = Pos(*m, 2, 0).Y + 2;
  EXPECT_EQ(v.Top, top);
  EXPECT_EQ(v.Bottom, bottom);
  EXPECT_EQ(view->RightOffsetX(), x1 + 12);
  EXPECT_EQ(L.Width, x1 + 12 + view->RightDrawInfo()->GetLayout().Width);
  // A line between two rows keeps them at least RowShift apart.
  EXPECT_GE(Pos(*m, 2, 0).Y - y0, K(TMathConst::mcMatrixVerticalShift));

  // Drawn without the atoms' colours, the lines take the device's text colour.
  for (auto& cell : m->RowAt(0)->Columns()) static_cast<TBoxAtom*>(cell.get())->SetPaint(false);
  for (auto& cell : m->RowAt(2)->Columns()) static_cast<TBoxAtom*>(cell.get())->SetPaint(false);
  m->SetLineColorAsTextColor(false);
  m->SetOwnLineColor(0x0000FF);
  m->GetViewInfo()->Offset(20, 200);
  c.dc->SetTextColor(0x00FF00);
  m->GetViewInfo()->Draw(0, 0, c.layout, true, false, {}, false);
  const uint32_t px = c.image.Pixel(20 + xLine, 200 + (top + bottom) / 2);
  EXPECT_EQ(InkCanvas::Alpha(px), 255);
  EXPECT_EQ(px & 0xFFFFFF, 0x00FF00u & 0xFFFFFF) << std::hex << px;
  // In SVG the lines take their own colour.
  TMathStringList defs;
  const std::u16string svg = m->GetViewInfo()->AsSVG(0, 0, c.layout, defs);
  EXPECT_NE(svg.find(SvgVertLine({20 + xLine, 200 + top, 20 + xLine + T, 200 + bottom}, 0x0000FF,
                                 TMatrixLineStyle::mlsSolidLine)),
            std::u16string::npos);
}

TEST_F(MatrixLayout, DelimitersCoverTheContent) {
  const TLayoutData b{30, 10, 12, 0};
  auto m = Make({{b}, {b}, {b}});
  m->SetLeftDelimiter('[');
  m->SetRightDelimiter(']');
  const TLayoutData L = LayoutRoot(*m, c.layout);
  TMathMatrixViewInfo* view = View(*m);
  const TLayoutData d = view->LeftDrawInfo()->GetLayout();
  const int32_t top = Pos(*m, 0, 0).Y - 30;
  const int32_t bottom = Pos(*m, 2, 0).Y + 10;
  // Centred on the content: the delimiter's top and bottom lie as far outside it.
  const int32_t dTop = view->LeftOffsetY() - d.Height;
  const int32_t dBottom = view->LeftOffsetY() + d.Depth;
  EXPECT_LE(std::abs((top - dTop) - (dBottom - bottom)), 1);
  EXPECT_GE(d.Height + d.Depth, (bottom - top) * 9 / 10);
  EXPECT_EQ(L.Height, std::max(-top, -dTop));
  EXPECT_EQ(L.Depth, std::max(bottom, dBottom));
  EXPECT_EQ(Pos(*m, 0, 0).X, d.Width);
}

TEST_F(MatrixLayout, HugeSizesFromDamagedDataStayBounded) {
  // Sizes no page holds (as a damaged stream may carry) lay out without overflowing.
  const TLayoutData b{8, 2, 8, 0};
  auto m = Make({{b, b}, {b, b}, {b, b}});
  const TTeXSize huge = TTeXSize::GetSize(1e30, TSizeDimension::sdPoint);
  m->SetRowShift(huge);
  m->SetHorzShift(huge);
  m->SetLineThickness(huge);
  m->AddLine(TMatrixLineStyle::mlsSolidLine, huge);
  m->RowAt(1)->SetExtraSpace(huge);
  const TLayoutData L = LayoutRoot(*m, c.layout);
  EXPECT_GT(L.Height + int64_t{L.Depth}, 0);
  EXPECT_GT(L.Width, 0);
  EXPECT_LT(L.Width, 1000000);
}

TEST_F(MatrixLayout, CaretStopsAndRowMoves) {
  const TLayoutData b{8, 2, 10, 0};
  auto m = Make({{b, b}, {b, b}, {b, b}});
  m->AddLineByIndex(2, TMatrixLineStyle::mlsSolidLine, TTeXSize::Default());
  testing_layout::TQuietEditProperties edit;
  TEquationLayoutInfo layout = c.layout;
  layout.EditProperties = &edit;
  LayoutRoot(*m, layout, true);
  TCustomMathEditInfo* info = m->GetEditInfo();
  // Before the base, two stops per cell row by row, after the base.
  ASSERT_EQ(info->Stops(), 1 + 6 * 2);
  EXPECT_EQ(info->GetStopProperties(3).Atom, m->RowAt(0)->Cell(1));
  EXPECT_EQ(info->GetStopProperties(5).Atom, m->RowAt(1)->Cell(0));
  for (int32_t i = 0; i <= info->Stops(); ++i) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(i)), i) << i;

  // Up from the third row (entry 3, after the line) reaches the same column in the second.
  TStopProperties stop;
  const int32_t x = Pos(*m, 3, 1).X + 9;
  ASSERT_TRUE(info->GetChildStopVert(true, x, stop, m->RowAt(3)->Cell(1), 0));
  EXPECT_TRUE(stop.IsEqual({m->RowAt(1)->Cell(1), TStopType::stAfterItem, 0}));
  ASSERT_TRUE(info->GetChildStopVert(false, x, stop, m->RowAt(1)->Cell(1), 0));
  EXPECT_EQ(stop.Atom, m->RowAt(3)->Cell(1));
  // Nothing above the first row: the base decides (no scripts, no move).
  EXPECT_FALSE(info->GetChildStopVert(true, x, stop, m->RowAt(0)->Cell(1), 0));

  // The line infos give every entry's baseline before the alignment shift.
  auto* matrixInfo = static_cast<TMathMatrixEditInfo*>(info);
  int32_t shift = 0;
  TMathMatrixLineInfo line;
  ASSERT_TRUE(matrixInfo->TryGetLineInfo(3, shift, line));
  EXPECT_EQ(line.Offset - shift, Pos(*m, 3, 0).Y);
  EXPECT_EQ(line.Height, 8);
  EXPECT_EQ(line.Depth, 2);
  ASSERT_TRUE(matrixInfo->TryGetLineInfo(2, shift, line));
  EXPECT_EQ(line.Height, 0) << "a line has no height of its own";
  EXPECT_FALSE(matrixInfo->TryGetLineInfo(4, shift, line));
  // The nearest stop to a point in the last row is one of its cells.
  int32_t distance = 0;
  info->GetNearestStop(Pos(*m, 3, 1).X + 1, Pos(*m, 3, 1).Y, stop, distance, true, true, true);
  EXPECT_TRUE(stop.IsEqual({m->RowAt(3)->Cell(1), TStopType::stBeforeItem, 0}));
  EXPECT_EQ(distance, 1);
  info->GetNearestStop(9, Pos(*m, 0, 0).Y, stop, distance, true, true, true);
  EXPECT_TRUE(stop.IsEqual({m->RowAt(0)->Cell(0), TStopType::stAfterItem, 0}));

  // Rows removed before the stops are counted again: the numbers only reach live cells.
  ASSERT_TRUE(m->DeleteRow(0));
  for (int32_t i = 1; i < 2 * 4 + 1; ++i) {
    const TStopProperties s = info->GetStopProperties(i);
    EXPECT_TRUE(s.Atom == m.get() || m->IsCell(s.Atom)) << i;
  }
  info->UpdateAllStopProperties(nullptr);
  ASSERT_EQ(info->Stops(), 1 + 4 * 2);
  EXPECT_EQ(info->GetStopProperties(1).Atom, m->RowAt(0)->Cell(0));
  for (int32_t i = 0; i <= info->Stops(); ++i) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(i)), i) << i;
}

}  // namespace
}  // namespace formulant
