/*
 * Lays out a matrix formula, draws it or writes it as SVG, and maps caret stops to its cells.
 * CalcBaseLayout does the main work: it stacks the rows and horizontal lines, sets columns and
 * vertical lines side by side, aligns the result vertically, adds the delimiters and finally
 * shifts each cell into place. Results live in view infos attached to rows and column definitions,
 * and drawing, bounds and hit testing read them from there. Offsets accumulate, so ResetOffsets
 * has to come between two layouts. When edit properties are present, layout also hands row
 * positions to the edit info, which uses them to find the row nearest a point.
 */
#include "atoms/kinds/matrix/matrix_layout.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cstdint>
#include <tuple>

#include "atoms/core/container_layout.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"
#include "foundations/writers/svg_writer.h"
#include "platform/device_context.h"

namespace formulant {

namespace {

// Without a device context there is no text colour to ask for, so the result falls back to 0.
TColor DeviceTextColor(const TEquationLayoutInfo& ALayoutInfo) {
  return ALayoutInfo.DC ? static_cast<TColor>(ALayoutInfo.DC->GetTextColor()) : 0;
}

// Returns null for a horizontal line entry, so callers use the result both as the type test and as
// the cast pointer.
TMathMatrixRow* AsRow(const std::unique_ptr<TMathMatrixBaseRow>& AEntry) {
  return AEntry->IsRow() ? static_cast<TMathMatrixRow*>(AEntry.get()) : nullptr;
}

// Where a cell of width AW goes in a column at AX of width AColumnW.
int32_t CellX(TAtomAlign AAlign, int32_t AX, int32_t AColumnW, int32_t AW) {
  // For a column at 100 of width 40 and a cell of width 30, left gives 100, right gives 110 and
  // centred gives 105.
  switch (AAlign) {
    case TAtomAlign::aaLeft:
      return AX;
    case TAtomAlign::aaRight:
      return AX + AColumnW - AW;
    default:
      // A cell whose alignment resolves to the default is centred like aaCenter.
      return AX + Div(AColumnW - AW, 2);
  }
}

}  // namespace

// ---- ownership hooks of the model ----

void TMatrixRowViewInfoDeleter::operator()(TMathMatrixBaseRowViewInfo* AInfo) const { delete AInfo; }

void TColumnViewInfoDeleter::operator()(TColumnViewInfo* AInfo) const { delete AInfo; }

TMathMatrixBaseRowViewInfo* TMathMatrixBaseRow::ViewInfo() {
  // The view info is created on first use and then kept by the row, so offsets and bounds stored
  // in it survive between calls. IsRow picks the class, and the static casts to
  // TMathMatrixLineViewInfo in CalcBaseLayout depend on this choice.
  if (!FViewInfo) {
    if (IsRow()) FViewInfo.reset(new TMathMatrixRowViewInfo(this));
    else FViewInfo.reset(new TMathMatrixLineViewInfo(this));
  }
  return FViewInfo.get();
}

TColumnViewInfo* TColumnDef::ViewInfo() {
  // Created on demand; the matrix code asks for it on line columns, so a plain column normally
  // goes without one.
  if (!FViewInfo) FViewInfo.reset(new TColumnViewInfo(this));
  return FViewInfo.get();
}

std::unique_ptr<TCustomMathViewInfo> TMathMatrixAtom::CreateViewInfo() {
  return std::make_unique<TMathMatrixViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathMatrixAtom::CreateEditInfo() {
  return std::make_unique<TMathMatrixEditInfo>(this);
}

// ---- row view info ----

void TMathMatrixRowViewInfo::ResetOffsets() {
  for (const auto& cell : Cells()->Columns())
    if (cell) cell->GetViewInfo()->ResetOffsets();
}

void TMathMatrixRowViewInfo::Offset(int32_t DX, int32_t DY) {
  // The row keeps no offset of its own. A move is passed straight to the cells, which is why
  // GetBoundsRect is rebuilt from them on each call.
  for (const auto& cell : Cells()->Columns()) container::OffsetPart(cell.get(), DX, DY);
}

TRect TMathMatrixRowViewInfo::GetBoundsRect() const {
  TRect result;
  for (const auto& cell : Cells()->Columns()) result = UniteBounds(result, container::PartBounds(cell.get()));
  return result;
}

bool TMathMatrixRowViewInfo::HitTest(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const {
  // The first cell that reports a hit wins, in column order, and AHitAtom is whatever that cell
  // stored. Empty cell slots are skipped.
  for (const auto& cell : Cells()->Columns())
    if (cell && cell->GetViewInfo()->HitTest(AX, AY, AHitAtom)) return true;
  return false;
}

void TMathMatrixRowViewInfo::AppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                       TMathStringList& ADefs, std::u16string& AText) {
  for (const auto& cell : Cells()->Columns())
    if (cell) cell->GetViewInfo()->AppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
}

void TMathMatrixRowViewInfo::Draw(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                  bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  for (const auto& cell : Cells()->Columns())
    if (cell) cell->GetViewInfo()->Draw(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
}

void TMathMatrixRowViewInfo::ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) {
  for (const auto& cell : Cells()->Columns())
    if (cell) cell->GetViewInfo()->ApplyMoves(ALayoutInfo);
}

// ---- line view info ----

void TMathMatrixLineViewInfo::SetVertBounds(int32_t ATop, int32_t ABottom) {
  // Top and bottom are relative to the line's own baseline. SetHorzBounds later moves the line to
  // its place through FOffsetY.
  FLineRect.Top = ATop;
  FLineRect.Bottom = ABottom;
}

void TMathMatrixLineViewInfo::SetHorzBounds(int32_t ADY, int32_t ALeft, int32_t AWidth) {
  // The vertical move is added, not assigned, so calling this again without ResetOffsets would
  // push the line down twice. The left and right edges are simply overwritten.
  FOffsetY += ADY;
  FLineRect.Left = ALeft;
  FLineRect.Right = ALeft + AWidth;
}

TColor TMathMatrixLineViewInfo::GetDrawColor() const {
  const auto* line = static_cast<const TMathMatrixLine*>(FRow);
  // The matrix colour is looked up at drawing time, so a line that follows its parent picks up a
  // changed matrix colour without a new layout.
  return line->ParentLineColor() ? line->Matrix()->GetEffectiveLineColor() : line->LineColor();
}

void TMathMatrixLineViewInfo::ResetOffsets() {
  FOffsetX = 0;
  FOffsetY = 0;
}

void TMathMatrixLineViewInfo::Offset(int32_t DX, int32_t DY) {
  FOffsetX += DX;
  FOffsetY += DY;
}

TRect TMathMatrixLineViewInfo::GetBoundsRect() const { return MoveRect(FLineRect, FOffsetX, FOffsetY); }

void TMathMatrixLineViewInfo::AppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo&, TMathStringList&,
                                        std::u16string& AText) {
  const auto* line = static_cast<const TMathMatrixLine*>(FRow);
  AText += SvgHorzLine(MoveRect(GetBoundsRect(), AX, AY), GetDrawColor(), line->LineType());
}

void TMathMatrixLineViewInfo::Draw(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool,
                                   bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  const TRect rect = GetBoundsRect();
  // The clip rectangle is compared before AX and AY are added, so it has to be in the same
  // coordinates as the layout offsets, not in those of the drawing target.
  if (AClip && !RectsOverlap(rect, AClipRect)) return;
  const auto* line = static_cast<const TMathMatrixLine*>(FRow);
  // With atom colours switched off, the line takes the text colour currently set on the device,
  // whatever colour the line or matrix defines.
  const TColor color = AUseAtomColor ? GetDrawColor() : DeviceTextColor(ALayoutInfo);
  ALayoutInfo.DrawHorzLine(MoveRect(rect, AX, AY), color, line->LineType());
}

void TMathMatrixLineViewInfo::Clear() {
  // Unlike ResetOffsets, this also drops the rectangle, so the line has no extent until the next
  // layout sets both pairs of bounds.
  FOffsetX = 0;
  FOffsetY = 0;
  FLineRect = {};
}

// ---- column view info ----

void TColumnViewInfo::SetHorzBounds(int32_t ALeft, int32_t ARight) {
  FLineRect.Left = ALeft;
  FLineRect.Right = ARight;
}

void TColumnViewInfo::SetVertBounds(int32_t ATop, int32_t ABottom) {
  FLineRect.Top = ATop;
  FLineRect.Bottom = ABottom;
}

void TColumnViewInfo::ResetOffsets() {
  FOffsetX = 0;
  FOffsetY = 0;
}

void TColumnViewInfo::Offset(int32_t DX, int32_t DY) {
  FOffsetX += DX;
  FOffsetY += DY;
}

bool TColumnViewInfo::GetRect(TRect& ARect) const {
  // A plain column has nothing to draw. Callers rely on the false result to skip it, and ARect is
  // emptied so that no old value is left in it.
  if (!FColumn->IsLine()) {
    ARect = {};
    return false;
  }
  ARect = MoveRect(FLineRect, FOffsetX, FOffsetY);
  return true;
}

TColor TColumnViewInfo::GetDrawColor() const {
  return FColumn->ParentLineColor() ? FColumn->Matrix()->GetEffectiveLineColor() : FColumn->LineColor();
}

void TColumnViewInfo::AppendSVG(int32_t AX, int32_t AY, bool, std::u16string& AText) const {
  TRect rect;
  if (!GetRect(rect)) return;
  AText += SvgVertLine(MoveRect(rect, AX, AY), GetDrawColor(), FColumn->LineStyle());
}

void TColumnViewInfo::Draw(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool AUseAtomColor,
                           const TRect& AClipRect, bool AClip) const {
  TRect rect;
  if (!GetRect(rect)) return;
  // As with horizontal lines, the clip test uses layout coordinates, before the drawing origin is
  // added.
  if (AClip && !RectsOverlap(rect, AClipRect)) return;
  const TColor color = AUseAtomColor ? GetDrawColor() : DeviceTextColor(ALayoutInfo);
  ALayoutInfo.DrawVertLine(MoveRect(rect, AX, AY), color, FColumn->LineStyle());
}

void TColumnViewInfo::Clear() {
  FLineRect = {};
  FOffsetX = 0;
  FOffsetY = 0;
}

// ---- matrix view info ----

TMathMatrixAtom* TMathMatrixViewInfo::Matrix() const { return static_cast<TMathMatrixAtom*>(FAtom); }

void TMathMatrixViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathViewInfo::Initialize(ALayoutInfo, AParams);
  FLeftDrawInfo.reset();
  FRightDrawInfo.reset();
  TMathMatrixAtom* matrix = Matrix();
  TEquationManager* manager = GetManager(ALayoutInfo);
  auto record = [&](uint32_t ACode) -> std::unique_ptr<TMathDrawInfo> {
    // A zero code means no delimiter on that side. The record stays null, and layout, drawing and
    // SVG output each test for that.
    if (ACode == 0) return nullptr;
    // The record is made at the base size here; CalcBaseLayout stretches it once the height of the
    // content is known. Initialize therefore has to run before the layout.
    return TMathDrawInfo::CreateInfoByChar(ACode, AParams.IsAccent, FAtom->GetStyle(), FAtom->GetAtomSize(),
                                           FAtom->GetAtomSizeEx(), ALayoutInfo, manager);
  };
  FLeftDrawInfo = record(matrix->LeftDelimiter());
  FRightDrawInfo = record(matrix->RightDelimiter());
}

void TMathMatrixViewInfo::Clear() {
  TCustomMathViewInfo::Clear();
  FLeftDrawInfo.reset();
  FRightDrawInfo.reset();
  FLeftOffsetX = 0;
  FLeftOffsetY = 0;
  FRightOffsetX = 0;
  FRightOffsetY = 0;
}

void TMathMatrixViewInfo::ResetOffsets() {
  TCustomMathViewInfo::ResetOffsets();
  FLeftOffsetX = 0;
  FLeftOffsetY = 0;
  FRightOffsetX = 0;
  FRightOffsetY = 0;
  TMathMatrixAtom* matrix = Matrix();
  // Cells and lines hold their own offsets, and layout adds to them. Skipping this step before a
  // new layout would leave the old shift in the new positions.
  for (const auto& entry : matrix->Rows()) entry->ViewInfo()->ResetOffsets();
  for (const auto& def : matrix->Columns().Items())
    if (def->IsLine()) def->ViewInfo()->ResetOffsets();
}

TRect TMathMatrixViewInfo::GetRect() const {
  TRect result = TCustomMathViewInfo::GetRect();
  TMathMatrixAtom* matrix = Matrix();
  // Cells and lines are united with the matrix's own rectangle, so content reaching outside the
  // computed box still counts towards the bounds.
  for (const auto& entry : matrix->Rows()) result = UniteBounds(result, entry->ViewInfo()->GetBoundsRect());
  for (const auto& def : matrix->Columns().Items()) {
    TRect rect;
    if (def->IsLine() && def->ViewInfo()->GetRect(rect)) result = UniteBounds(result, rect);
  }
  return result;
}

void TMathMatrixViewInfo::MoveContent(int32_t DX, int32_t DY) {
  TMathMatrixAtom* matrix = Matrix();
  // The delimiters are left out on purpose of this loop: drawing adds FOffsetX and FOffsetY to
  // their offsets, whereas rows and lines are drawn from their own offsets alone and must be moved
  // here.
  for (const auto& entry : matrix->Rows()) entry->ViewInfo()->Offset(DX, DY);
  for (const auto& def : matrix->Columns().Items())
    if (def->IsLine()) def->ViewInfo()->Offset(DX, DY);
}

void TMathMatrixViewInfo::ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) {
  TCustomMathViewInfo::ApplyMoves(ALayoutInfo);
  for (const auto& entry : Matrix()->Rows()) entry->ViewInfo()->ApplyMoves(ALayoutInfo);
}

TLayoutData TMathMatrixViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  TMathMatrixAtom* matrix = Matrix();
  TEquationManager* manager = GetManager(ALayoutInfo);
  const TMathStyle cellStyle = matrix->GetCellStyle();
  const TMathSize size = FAtom->GetAtomSize();
  const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
  // A spacing size in pixels at the cell style; the default kind stands for its constant.
  auto px = [&](const TTeXSize& ASize, TMathConst AConst) {
    if (ASize.IsDefault()) return ALayoutInfo.GetMathConst(manager, AConst, cellStyle, size, sizeEx);
    return container::ClampLength(ASize.Size(ALayoutInfo, manager, cellStyle, size, sizeEx));
  };
  // Differs from px in its fallback: a default size yields the value passed in, such as the
  // matrix's line thickness for a line without its own, instead of a font constant.
  auto ownPx = [&](const TTeXSize& ASize, int32_t ADefault) {
    return ASize.IsDefault() ? ADefault
                             : container::ClampLength(ASize.Size(ALayoutInfo, manager, cellStyle, size, sizeEx));
  };
  const int32_t rowShift = px(matrix->RowShift(), TMathConst::mcMatrixVerticalShift);
  const int32_t rowGap = px(matrix->RowGap(), TMathConst::mcMatrixVerticalGapMin);
  const int32_t rowLineGap = px(matrix->RowLineGap(), TMathConst::mcMatrixVerticalLineGapMin);
  const int32_t rowBetweenLinesGap = px(matrix->RowBetweenLinesGap(), TMathConst::mcMatrixVerticalBetweenLinesGapMin);
  const int32_t horzLineGap = px(matrix->HorzLineGap(), TMathConst::mcMatrixHorzLineGapMin);
  const int32_t horzBetweenLinesGap = px(matrix->HorzBetweenLinesGap(), TMathConst::mcMatrixHorzBetweenLinesGapMin);
  const int32_t lineThickness = px(matrix->LineThickness(), TMathConst::mcMatrixLineThickness);
  const bool oddEven = matrix->OddEvenColsSpacing();
  // Either the common pair or the odd and even pairs are read, never both. The unused ones are set
  // to 0 and are not consulted in the horizontal pass.
  const int32_t horzShift = oddEven ? 0 : px(matrix->HorzShift(), TMathConst::mcMatrixHorzShift);
  const int32_t horzGap = oddEven ? 0 : px(matrix->HorzGap(), TMathConst::mcMatrixHorzGapMin);
  const int32_t oddShift = oddEven ? px(matrix->OddHorzShift(), TMathConst::mcMatrixHorzShift) : 0;
  const int32_t oddGap = oddEven ? px(matrix->OddHorzGap(), TMathConst::mcMatrixHorzGapMin) : 0;
  const int32_t evenShift = oddEven ? px(matrix->EvenHorzShift(), TMathConst::mcMatrixHorzShift) : 0;
  const int32_t evenGap = oddEven ? px(matrix->EvenHorzGap(), TMathConst::mcMatrixHorzGapMin) : 0;
  const int32_t A = GetMathConst(ALayoutInfo, TMathConst::mcAxisHeight);
  // Row positions are recorded only for editing. Without them GetNearestStop keeps to the
  // inherited search.
  std::unique_ptr<TMathMatrixLinesInfo> lines;
  if (ALayoutInfo.EditProperties) lines = std::make_unique<TMathMatrixLinesInfo>();

  // ---- vertical pass ----
  const auto& entries = matrix->Rows();
  const int32_t n = static_cast<int32_t>(entries.size());
  // Y holds baselines measured downwards from the first entry, which sits at 0; the vertical
  // alignment step shifts them later.
  std::vector<int32_t> Y(n, 0);
  std::vector<std::vector<TLayoutData>> boxes(n);
  // P is the depth of the previous entry. S and G are what remains of the row shift and row gap
  // after the lines passed since the last row. C is the largest cell count of a row, topH the
  // height of the first entry and botD the depth of the last.
  int32_t P = 0, S = 0, G = 0, C = 0, topH = 0, botD = 0;
  bool afterRow = true;
  for (int32_t i = 0; i < n; ++i) {
    const auto& entry = entries[i];
    int32_t H = 0, D = 0;
    if (TMathMatrixRow* row = AsRow(entry)) {
      const auto& cells = row->Columns();
      boxes[i].resize(cells.size());
      bool first = true;
      for (size_t k = 0; k < cells.size(); ++k) {
        if (!cells[k]) continue;
        // The boxes are kept because the column widths and the final placement need them again.
        boxes[i][k] = cells[k]->GetViewInfo()->CalcLayout(ALayoutInfo, {AWidth.MaxWidth, true});
        // The first cell sets the values directly instead of being compared with 0, so negative
        // ones survive: depths of -2 and -3 give -2, not 0.
        H = first ? boxes[i][k].Height : std::max(H, boxes[i][k].Height);
        D = first ? boxes[i][k].Depth : std::max(D, boxes[i][k].Depth);
        first = false;
      }
      if (i > 0) {
        // Between two rows the baselines are at least rowShift apart, and more if the gap demands
        // it. With shift 20, gap 4, previous depth 3 and height 8, the step is max(20, 15) = 20; a
        // height of 15 makes it 22.
        int32_t step = afterRow ? std::max(rowShift, rowGap + H + P)
                                : std::max({S, rowLineGap + H + P, G + H + P});
        if (!afterRow) S = G = 0;
        // Extra space is added after the maximum is taken, so it widens the distance even where
        // the row shift already leaves room. On the first entry it has no effect.
        if (!entry->ExtraSpace().IsDefault()) step += ownPx(entry->ExtraSpace(), 0);
        // The sum is formed in 64 bits and then saturated, so extreme sizes stop at the int32
        // limits instead of overflowing.
        Y[i] = SaturateToInt32(int64_t{Y[i - 1]} + step);
      }
      P = D;
      afterRow = true;
      C = std::max(C, row->CellCount());
    } else {
      const auto* line = static_cast<const TMathMatrixLine*>(entry.get());
      const int32_t T = ownPx(line->LineThickness(), lineThickness);
      H = T;
      D = 0;
      // The line covers T pixels ending one below its baseline: a thickness of 3 gives -2 to 1.
      static_cast<TMathMatrixLineViewInfo*>(entry->ViewInfo())->SetVertBounds(1 - T, 1);
      if (i > 0) {
        int32_t h = 0;
        if (afterRow) {
          S = rowShift;
          G = rowGap;
          h = rowLineGap + T + P;
        } else {
          h = rowBetweenLinesGap + T + P;
        }
        // The line uses up part of the distance due between the rows around it. With row shift 20,
        // row gap 4, line gap 2, depth 3 and thickness 1, h is 6, leaving S = 14 and G = 2. A next
        // row of height 8 then steps max(14, 10, 10) = 14 and lands at 20, just where it would be
        // without the line.
        S -= h;
        G += T + P - h;
        if (!entry->ExtraSpace().IsDefault()) h += ownPx(entry->ExtraSpace(), 0);
        Y[i] = SaturateToInt32(int64_t{Y[i - 1]} + h);
      }
      P = 0;
      afterRow = false;
    }
    // One item is stored per entry, horizontal lines included, so an index into Items is also an
    // index into Rows(). The offset is the one before vertical alignment.
    if (lines) lines->Items.push_back({Y[i], entry->IsRow() ? H : 0, entry->IsRow() ? D : 0});
    if (i == 0) topH = H;
    if (i == n - 1) botD = D;
  }
  const int32_t total = n > 0 ? SaturateToInt32(int64_t{Y[n - 1]} + topH + botD) : 0;

  // ---- preamble completion ----
  TMathMatrixColumns& columns = matrix->Columns();
  // Missing column definitions are added to the model itself, so a layout can lengthen the
  // matrix's column list. Lines do not take up cells, hence the target of L + C.
  const int32_t L = columns.GetLinesCount();
  while (columns.Count() < L + C) columns.AddColumnDef(matrix->DefAlign(), false);
  // Definitions beyond the widest row count as empty columns if the matrix asks for it or has
  // vertical lines; otherwise the horizontal pass stops before them.
  if (columns.Count() > L + C && (matrix->StrickColsDefinition() || L > 0)) C = columns.Count() - L;

  // ---- column widths ----
  std::vector<int32_t> W(C, 0);
  for (int32_t i = 0; i < n; ++i)
    for (size_t k = 0; k < boxes[i].size() && static_cast<int32_t>(k) < C; ++k) W[k] = std::max(W[k], boxes[i][k].Width);

  // ---- horizontal pass ----
  std::vector<int32_t> X(C, 0);
  // Each column's alignment, the matrix's default where the column says aaDefault.
  std::vector<TAtomAlign> columnAlign(C, matrix->DefAlign());
  // Collected here because the vertical extent of these lines is known only after vertical
  // alignment, and their left shift only after the left delimiter.
  std::vector<TColumnViewInfo*> vertLines;
  // x is the left edge of the current item and PW the width of the previous one. Sx and Gx count
  // the distance and the gap already covered since the last column, and R is the rightmost edge
  // reached.
  int32_t x = 0, PW = 0, Sx = 0, Gx = 0, R = 0, k = 0;
  bool afterColumn = true;
  const int32_t used = std::min(columns.Count(), L + C);
  for (int32_t j = 0; j < used; ++j) {
    TColumnDef* def = columns.Item(j);
    if (def->IsLine()) {
      const int32_t T = ownPx(def->LineThickness(), lineThickness);
      TColumnViewInfo* view = def->ViewInfo();
      vertLines.push_back(view);
      if (j > 0) {
        int32_t g = 0;
        if (afterColumn) {
          Sx = 0;
          Gx = 0;
          g = PW + horzLineGap;
        } else {
          g = PW + horzBetweenLinesGap;
        }
        // With a column of width 30, a line gap of 3, shift 50 and gap 10, the line goes to x =
        // 33, leaving Sx = 33 and Gx = 3. For thickness 1 the next column steps max(17, 8, 4) = 17
        // and starts at 50, as it would without the line.
        Sx += g;
        Gx += g - PW;
        x = SaturateToInt32(int64_t{x} + g);
      }
      view->SetHorzBounds(x, x + T);
      R = std::max(R, x + T);
      PW = T;
      afterColumn = false;
      continue;
    }
    if (k >= C) continue;
    // Columns count from zero here, so the first column takes the even settings and the second the
    // odd ones. The spacing applies in front of the column.
    const bool odd = k % 2 == 1;
    const int32_t shift = oddEven ? (odd ? oddShift : evenShift) : horzShift;
    const int32_t gap = oddEven ? (odd ? oddGap : evenGap) : horzGap;
    if (j > 0) {
      int32_t c = 0;
      if (afterColumn) {
        c = std::max(shift, PW + gap);
      } else {
        c = std::max({shift - Sx, PW + gap - Gx, PW + horzLineGap});
        Sx = 0;
        Gx = 0;
      }
      x = SaturateToInt32(int64_t{x} + c);
    }
    X[k] = x;
    if (def->Align() != TAtomAlign::aaDefault) columnAlign[k] = def->Align();
    R = std::max(R, X[k] + W[k]);
    PW = W[k];
    afterColumn = true;
    ++k;
  }

  // ---- vertical alignment ----
  int32_t s = 0;
  TLayoutData box;
  switch (matrix->VAlign()) {
    case TMatrixAlign::maTopRow:
      s = 0;
      box.Height = topH;
      box.Depth = total - box.Height;
      break;
    case TMatrixAlign::maBottomRow:
      s = n > 0 ? Y[n - 1] : 0;
      box.Depth = botD;
      box.Height = total - box.Depth;
      break;
    default:
      // The middle of the content on the math axis.
      s = Div(total, 2) + A - topH;
      box.Height = s + topH;
      box.Depth = total - box.Height;
      break;
  }
  for (int32_t& y : Y) y -= s;
  // The stored items keep their unshifted offsets, so readers have to subtract this value, as
  // GetNearestStop does.
  if (lines) lines->FShift = s;
  for (TColumnViewInfo* view : vertLines) view->SetVertBounds(-box.Height, box.Depth);
  // The height of the content alone is saved before a delimiter can enlarge box.Height; both
  // delimiters are centred against it, and the right one would otherwise depend on the left.
  const int32_t H0 = box.Height;

  // ---- delimiters ----
  int32_t LS = 0;
  const int32_t CW = R;
  int32_t Wt = R;
  auto placeDelimiter = [&](std::unique_ptr<TMathDrawInfo>& ARecord, int32_t& AOffsetY) {
    VertStretchDrawInfo(total, Div(total, 2) - A, FAtom->GetStyle(), size, sizeEx, ALayoutInfo, manager, ARecord,
                        TVertStretchFit::vsfEnclose);
    const TLayoutData d = ARecord->GetLayout();
    // Centred on the content.
    const int32_t m = Div(total - d.Height - d.Depth, 2);
    // For content of height 25 and depth 15 and a delimiter of height 30 and depth 14, m is -2 and
    // the offset 3. The delimiter then spans -27 to 17, two beyond the content at each end, and
    // the box grows to match.
    AOffsetY = d.Height + m - H0;
    box.Height = std::max(box.Height, d.Height - AOffsetY);
    box.Depth = std::max(box.Depth, d.Depth + AOffsetY);
    return d.Width;
  };
  if (FLeftDrawInfo) {
    FLeftOffsetX = 0;
    const int32_t wd = placeDelimiter(FLeftDrawInfo, FLeftOffsetY);
    // The content was laid out from 0, so everything moves right by the delimiter's width: column
    // positions here, vertical lines below, and horizontal lines through LS.
    for (int32_t& cx : X) cx += wd;
    for (TColumnViewInfo* view : vertLines) view->Offset(wd, 0);
    LS = wd;
    Wt += wd;
  }
  if (FRightDrawInfo) {
    FRightOffsetX = Wt;
    Wt += placeDelimiter(FRightDrawInfo, FRightOffsetY);
  }
  box.Width = Wt;
  box.ItalicCorrection = 0;

  // ---- placement ----
  for (int32_t i = 0; i < n; ++i) {
    const auto& entry = entries[i];
    if (TMathMatrixRow* row = AsRow(entry)) {
      const auto& cells = row->Columns();
      for (int32_t c = 0; c < static_cast<int32_t>(cells.size()) && c < C; ++c) {
        TMathAtom* cell = cells[c].get();
        if (!cell) continue;
        // The row's alignment goes first, then the cell's own, then that of the column.
        TAtomAlign align = row->RowAlign();
        if (align == TAtomAlign::aaDefault) align = cell->GetAlign();
        if (align == TAtomAlign::aaDefault) align = columnAlign[c];
        cell->GetViewInfo()->Offset(CellX(align, X[c], W[c], boxes[i][c].Width), Y[i]);
      }
    } else {
      // Horizontal lines run across the content without the delimiters, from LS over the width CW.
      static_cast<TMathMatrixLineViewInfo*>(entry->ViewInfo())->SetHorzBounds(Y[i], LS, CW);
    }
  }
  // Ownership of the records passes to the edit info, replacing nothing in the view info.
  if (lines) static_cast<TMathMatrixEditInfo*>(FAtom->GetEditInfo())->SetLines(std::move(lines));
  return box;
}

void TMathMatrixViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                        TMathStringList& ADefs, std::u16string& AText) {
  TEquationManager* manager = GetManager(ALayoutInfo);
  auto path = [&](TMathDrawInfo* ARecord, int32_t AOffsetX, int32_t AOffsetY) {
    if (!ARecord) return;
    // Delimiter offsets are relative to the matrix, so its own offset is added here; rows and
    // lines below already include it.
    AppendFilledRecord(*ARecord, AX + FOffsetX + AOffsetX, AY + FOffsetY + AOffsetY, ALayoutInfo, manager,
                       FAtom->GetColor(), AText);
  };
  path(FLeftDrawInfo.get(), FLeftOffsetX, FLeftOffsetY);
  path(FRightDrawInfo.get(), FRightOffsetX, FRightOffsetY);
  TMathMatrixAtom* matrix = Matrix();
  for (const auto& entry : matrix->Rows()) entry->ViewInfo()->AppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  for (const auto& def : matrix->Columns().Items())
    if (def->IsLine()) def->ViewInfo()->AppendSVG(AX, AY, true, AText);
}

void TMathMatrixViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                   bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  TEquationManager* manager = GetManager(ALayoutInfo);
  for (auto [record, ox, oy] : {std::tuple{FLeftDrawInfo.get(), FLeftOffsetX, FLeftOffsetY},
                                std::tuple{FRightDrawInfo.get(), FRightOffsetX, FRightOffsetY}}) {
    if (record)
      record->Draw(AX + FOffsetX + ox, AY + FOffsetY + oy, FAtom->GetStyle(), FAtom->GetAtomSize(),
                   FAtom->GetAtomSizeEx(), ALayoutInfo, manager);
  }
  TMathMatrixAtom* matrix = Matrix();
  for (const auto& entry : matrix->Rows())
    entry->ViewInfo()->Draw(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  for (const auto& def : matrix->Columns().Items())
    if (def->IsLine()) def->ViewInfo()->Draw(AX, AY, ALayoutInfo, AUseAtomColor, AClipRect, AClip);
}

bool TMathMatrixViewInfo::HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const {
  // Cells are tried before the matrix itself, so a point inside a cell finds the innermost content
  // and not the matrix.
  for (const auto& entry : Matrix()->Rows())
    if (entry->ViewInfo()->HitTest(AX, AY, AHitAtom)) return true;
  return TCustomMathViewInfo::HitTestBase(AX, AY, AHitAtom);
}

// ---- edit info ----

TMathMatrixAtom* TMathMatrixEditInfo::Matrix() const { return static_cast<TMathMatrixAtom*>(FAtom); }

void TMathMatrixEditInfo::Clear() {
  TMathContainerEditInfo::Clear();
  FLines.reset();
  FCellStops.clear();
  FCellStopIndex.clear();
}

int32_t TMathMatrixEditInfo::CalcBaseStops(bool, const TCustomEquationProperties*) {
  FCellStops.clear();
  FCellStopIndex.clear();
  // Stop 0 is the place before the matrix, so cells start at 1. Two cells with spans 3 and 2 start
  // at 1 and 4, and the result is 6. Entries are added in reading order, which keeps Start
  // ascending for the binary search in GetBaseStopProperties.
  int32_t stops = 1;
  const auto& entries = Matrix()->Rows();
  for (int32_t r = 0; r < static_cast<int32_t>(entries.size()); ++r) {
    TMathMatrixRow* row = AsRow(entries[r]);
    if (!row) continue;
    for (int32_t k = 0; k < row->CellCount(); ++k) {
      TMathAtom* cell = row->Cell(k);
      if (!cell) continue;
      const int32_t span = cell->GetEditInfo()->Span();
      FCellStopIndex[cell] = FCellStops.size();
      FCellStops.push_back({r, k, cell, stops, span});
      stops += span;
    }
  }
  return stops;
}

bool TMathMatrixEditInfo::IsCurrent(const TCellStops& AEntry) const {
  // The table may be older than the matrix. The remembered pointer is only compared with the cell
  // now at that position, so this check must come before entry.Cell is dereferenced.
  const TMathMatrixRow* row = Matrix()->RowAt(AEntry.Row);
  return row && row->Cell(AEntry.Column) == AEntry.Cell;
}

TStopProperties TMathMatrixEditInfo::GetBaseStopProperties(int32_t AValue) {
  if (AValue <= 0) return {FAtom, TStopType::stBeforeBase, 0};
  // The last cell whose range starts at or before AValue.
  auto it = std::upper_bound(FCellStops.begin(), FCellStops.end(), AValue,
                             [](int32_t v, const TCellStops& e) { return v < e.Start; });
  if (it != FCellStops.begin()) {
    const TCellStops& entry = *std::prev(it);
    // With starts 1 and 4 and spans 3 and 2, stop 3 becomes stop 2 of the first cell and stop 4
    // becomes stop 0 of the second. Values past the last range go to the inherited method.
    if (AValue < entry.Start + entry.Span && IsCurrent(entry))
      return entry.Cell->GetEditInfo()->GetStopProperties(AValue - entry.Start);
  }
  return TMathContainerEditInfo::GetBaseStopProperties(AValue);
}

int32_t TMathMatrixEditInfo::GetBaseStopValue(const TStopProperties& AStop) {
  // This is the reverse of GetBaseStopProperties: the stop before the matrix is 0, and a stop
  // inside a cell is that cell's start plus its own value.
  if (AStop.Atom == FAtom && AStop.StartBase()) return 0;
  // The cell that holds the stop is the matrix's child on the way up from the stop's atom.
  const TMathAtom* child = AStop.Atom;
  while (child && child->GetOwner() != FAtom) child = child->GetOwner();
  if (child) {
    auto found = FCellStopIndex.find(child);
    if (found != FCellStopIndex.end() && found->second < FCellStops.size()) {
      const TCellStops& entry = FCellStops[found->second];
      if (IsCurrent(entry)) return entry.Start + entry.Cell->GetEditInfo()->GetStopValue(AStop);
    }
  }
  return TMathContainerEditInfo::GetBaseStopValue(AStop);
}

void TMathMatrixEditInfo::GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance,
                                         bool AIncludeAfterItem, bool AWithScripts, bool AIntoChildren) {
  TCustomMathEditInfo::GetNearestStop(AX, AY, AStop, ADistance, AIncludeAfterItem, AWithScripts, AIntoChildren);
  if (!FLines) return;
  const auto& entries = Matrix()->Rows();
  // The rows may have changed since the layout that recorded the items, so the loop stays within
  // the shorter of the two lists.
  const int32_t count = std::min(static_cast<int32_t>(entries.size()), static_cast<int32_t>(FLines->Items.size()));
  const int32_t base = FAtom->GetViewInfo()->OffsetY() - FLines->FShift;
  TMathMatrixRow* chosen = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    TMathMatrixRow* row = AsRow(entries[i]);
    if (!row) continue;
    chosen = row;
    const TMathMatrixLineInfo& info = FLines->Items[i];
    // Takes the first row whose lower edge is at or below AY. A point above the matrix gives the
    // first row, and one below it leaves the last row chosen. The sum is done in 64 bits because
    // AY and the offsets can be near the int32 limits.
    if (int64_t{info.Offset} + info.Depth + base >= AY) break;
  }
  if (!chosen) return;
  for (const auto& cell : chosen->Columns())
    container::TakeNearerStop(cell.get(), AX, AY, true, true, true, AStop, ADistance);
}

bool TMathMatrixEditInfo::GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild,
                                           int32_t AY) {
  const auto& entries = Matrix()->Rows();
  const int32_t count = static_cast<int32_t>(entries.size());
  for (int32_t i = 0; i < count; ++i) {
    TMathMatrixRow* row = AsRow(entries[i]);
    const int32_t column = row && AChild ? row->IndexOfCell(AChild) : -1;
    if (column < 0) continue;
    TMathMatrixRow* target = AUp ? Matrix()->GetPrevRow(i) : Matrix()->GetNextRow(i);
    TMathAtom* cell = target ? target->Cell(column) : nullptr;
    // The child's row has been found but has no neighbour with a cell in this column, so searching
    // on is pointless and the inherited method decides.
    if (!cell) break;
    int32_t distance = 0;
    // Moving up enters the cell from far below and moving down from far above. In a nested matrix
    // this makes GetNearestStop pick its last or first row respectively.
    cell->GetEditInfo()->GetNearestStop(AX, AUp ? INT32_MAX : INT32_MIN + 1, AStop, distance, true, true, true);
    return true;
  }
  return TCustomMathEditInfo::GetChildStopVert(AUp, AX, AStop, AChild, AY);
}

bool TMathMatrixEditInfo::TryGetLineInfo(int32_t ALineIndex, int32_t& AShift, TMathMatrixLineInfo& ALineInfo) const {
  // On failure both output arguments stay untouched. On success the offset is still unshifted: an
  // Offset of 20 with a shift of 15 means a baseline 5 below that of the matrix.
  if (!FLines || ALineIndex < 0 || ALineIndex >= static_cast<int32_t>(FLines->Items.size())) return false;
  AShift = FLines->FShift;
  ALineInfo = FLines->Items[ALineIndex];
  return true;
}

}  // namespace formulant
