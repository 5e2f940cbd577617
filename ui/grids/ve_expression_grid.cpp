/*
 * Parses catalogue LaTeX into atom lists, one per cell, and draws each list centred in its cell.
 * FillSymbols and FillExpressions rebuild FExpressions and the cell size, then ShapeForClient fits
 * the columns to the viewport width. An item is measured when it is first drawn and keeps that
 * layout, so a new font or size goes through RefillGrid, which replaces the items. Cells map to
 * FExpressions through IndexOf, where a negative index means a cell without an item. Tool tips
 * remember the item they were shown for, so that a mouse move off it can hide them.
 */
#include "ui/grids/ve_expression_grid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>

#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "catalogue/catalogue_members.h"
#include "editor/widgets/math_edit_control.h"
#include "formats/clipboard/clipboard_formats.h"
#include "formats/latex/latex_parser.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/fonts/math_table.h"
#include "foundations/units/tex_size.h"
#include "ui/grids/catalogue_hints.h"
#include "ui/grids/grid_metrics.h"

namespace formulant {

// ---- TExpressionInfo ----

TExpressionInfo::TExpressionInfo() = default;
// The destructor and the moves are defined here because the header only declares TMathAtomList,
// and unique_ptr needs the complete type to delete it.
TExpressionInfo::~TExpressionInfo() = default;
TExpressionInfo::TExpressionInfo(TExpressionInfo&&) noexcept = default;
TExpressionInfo& TExpressionInfo::operator=(TExpressionInfo&&) noexcept = default;

void TExpressionInfo::Init(std::u16string_view ACommand, TMathStringId AHint, std::u16string_view AParam) {
  Expression = ACommand;
  Hint = AHint;
  HintParam = AParam;
  InitList = false;
  try {
    List = ReadLatex(Expression, LatexReadOptions());
  } catch (const EMathParserException&) {
    // A null List is the sign of failure: both fill methods leave such an item out, so one
    // unreadable text does not stop the rest. Other exception types pass through.
    List.reset();
  }
}

void TExpressionInfo::InitSymbol(const TMathSymbolRecord& ARecord) { Init(ARecord.Command, ARecord.Hint, ARecord.Param); }

void TExpressionInfo::InitExpression(const TMathExpressionRecord& ARecord) {
  Init(ARecord.Command, ARecord.Hint, ARecord.Param);
}

std::u16string TExpressionInfo::HintText() const { return CatalogueHint(Hint, HintParam); }

// ---- TVeExpressionGrid ----

TVeExpressionGrid::TVeExpressionGrid(QWidget* AParent)
    : TMathDrawGrid(AParent), FEqProperties(std::make_unique<TEquationProperties>()) {
  FEqProperties->SetFontname(FMathFontname);
  FEqProperties->SetFontsizeDouble(FMathFontsizeDouble);
  viewport()->setMouseTracking(true);
}

TVeExpressionGrid::~TVeExpressionGrid() = default;

const TExpressionInfo* TVeExpressionGrid::ItemAt(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < ItemCount() ? &FExpressions[static_cast<size_t>(AIndex)] : nullptr;
}

const TExpressionInfo* TVeExpressionGrid::CurrentItem() const { return ItemAt(IndexOf(Col(), Row())); }

int32_t TVeExpressionGrid::ItemIndexAt(QPoint APoint) const {
  TGridCell cell;
  return CellAt(APoint, cell) ? IndexOf(cell.Col, cell.Row) : -1;
}

void TVeExpressionGrid::ResetItems() {
  // FHintIndex points into FExpressions, so it must not survive the clearing.
  FHintIndex = -1;
  FHintActive = false;
  FExpressions.clear();
}

void TVeExpressionGrid::ShapeForClient() {
  const int32_t cols = GridColumnCount(viewport()->width(), GridLineWidth(), FItemWidth);
  // Without items the grid still gets one row.
  SetGridShape(FItemWidth, FItemHeight, cols, std::max(1, GridRowCount(ItemCount(), cols)));
}

void TVeExpressionGrid::FillSymbols(TMathSymbolTypes ASymbolTypes) {
  ResetItems();
  FGridMode = TExprGridMode::egmSymbols;
  FSymbolTypes = ASymbolTypes;
  auto table = MathSymbolTable();
  for (int number : SymbolsOfTypes(MathSymbolGroupTable(), ASymbolTypes, FExcludeDuplicates,
                                   static_cast<int>(table.size()))) {
    TExpressionInfo info;
    // The numbers from SymbolsOfTypes start at 1, so number 1 is table[0].
    info.InitSymbol(table[static_cast<size_t>(number - 1)]);
    if (info.List) FExpressions.push_back(std::move(info));
  }
  FItemWidth = FItemHeight = CatalogueSymbolCellSize(FMathFontsizeDouble, PixelsPerInch());
  ShapeForClient();
}

void TVeExpressionGrid::FillExpressions(TMathExpressionTypes AExprTypes) {
  ResetItems();
  FGridMode = TExprGridMode::egmExpressions;
  FExprTypes = AExprTypes;
  auto table = MathExpressionTable();
  // The cell grows to the widest and the highest template, taken separately; starting at 1 keeps
  // the size above zero when no template is chosen.
  FItemWidth = FItemHeight = 1;
  for (size_t i : ExpressionsOfTypes(table, AExprTypes)) {
    // A template that does not read still counts for the cell size.
    const TGridCellSize size = ExpressionCellSize(table[i].Size, FMathFontsizeDouble, PixelsPerInch());
    FItemWidth = std::max(FItemWidth, size.Width);
    FItemHeight = std::max(FItemHeight, size.Height);
    TExpressionInfo info;
    info.InitExpression(table[i]);
    if (info.List) FExpressions.push_back(std::move(info));
  }
  ShapeForClient();
}

void TVeExpressionGrid::RefillGrid() {
  // The position is kept as a running index because refilling can change the column count. Row 2,
  // column 3 of 5 columns is index 13; with 4 columns afterwards it becomes column 1, row 3. The
  // cast makes the product 64 bits wide.
  const int64_t index = static_cast<int64_t>(Row()) * ColCount() + Col();
  setUpdatesEnabled(false);
  if (FGridMode == TExprGridMode::egmSymbols) FillSymbols(FSymbolTypes);
  else if (FGridMode == TExprGridMode::egmExpressions) FillExpressions(FExprTypes);
  SetCurrentCell(static_cast<int32_t>(index % ColCount()), static_cast<int32_t>(index / ColCount()));
  setUpdatesEnabled(true);
  viewport()->update();
}

void TVeExpressionGrid::ClientWidthChanged() {
  const int32_t oldCols = ColCount();
  const int32_t cols = GridColumnCount(viewport()->width(), GridLineWidth(), FItemWidth);
  if (cols == oldCols) return;
  // Worked out before ShapeForClient, while Col and Row still belong to the old column count.
  const TGridCell moved = MoveCellToColumns({Col(), Row()}, oldCols, cols);
  ShapeForClient();
  SetCurrentCell(moved.Col, moved.Row);
}

void TVeExpressionGrid::SetMathFontname(const TMathFontName& AName) {
  // A name that is not a valid math font is ignored and the current font stays.
  if (AName == FMathFontname || !TMathTable::IsValidMathFont(AName)) return;
  FMathFontname = AName;
  FEqProperties->SetFontname(AName);
  if (FGridMode != TExprGridMode::egmUndefine) RefillGrid();
}

void TVeExpressionGrid::SetMathFontsizeDouble(int32_t AValue) {
  // Clamping comes before the comparison, so a request for 5000 while the size is already 3200
  // returns without a refill.
  AValue = std::clamp(AValue, 1, 3200);
  if (AValue == FMathFontsizeDouble) return;
  FMathFontsizeDouble = AValue;
  FEqProperties->SetFontsizeDouble(AValue);
  if (FGridMode != TExprGridMode::egmUndefine) RefillGrid();
}

bool TVeExpressionGrid::CanSelectCell(int32_t ACol, int32_t ARow) const { return IndexOf(ACol, ARow) >= 0; }

bool TVeExpressionGrid::InsertCurrent() {
  const TExpressionInfo* item = CurrentItem();
  TMathEditControl* editor = FEditor.data();
  if (!item || !editor) return false;
  const bool inserted = editor->Model().InsertLatexExpression(item->Expression);
  // The focus moves even when the model refused the insertion, but only to an editor that is
  // enabled, visible and accepts focus.
  if (FFocusedEditor && editor->isEnabled() && editor->isVisible() && editor->focusPolicy() != Qt::NoFocus)
    editor->setFocus(Qt::OtherFocusReason);
  return inserted;
}

void TVeExpressionGrid::CellActivated() { InsertCurrent(); }

// Not a plain query: it also records the item the hint belongs to, which mouseMoveEvent compares
// with the item under the pointer.
std::u16string TVeExpressionGrid::HintAt(QPoint APoint) {
  const int32_t index = ItemIndexAt(APoint);
  if (index < 0) {
    FHintActive = false;
    return {};
  }
  FHintActive = true;
  FHintIndex = index;
  return FExpressions[static_cast<size_t>(index)].HintText();
}

bool TVeExpressionGrid::viewportEvent(QEvent* AEvent) {
  if (AEvent->type() != QEvent::ToolTip) return TMathDrawGrid::viewportEvent(AEvent);
  Guard([&] {
    auto* help = static_cast<QHelpEvent*>(AEvent);
    const std::u16string hint = HintAt(help->pos());
    if (hint.empty()) {
      QToolTip::hideText();
      // Ignoring the event marks it as not used, although the method still returns true for it.
      AEvent->ignore();
    } else {
      QToolTip::showText(help->globalPos(), QString::fromStdU16String(hint), viewport());
    }
  });
  return true;
}

void TVeExpressionGrid::mouseMoveEvent(QMouseEvent* AEvent) {
  Guard([&] {
    // Moving to a cell without an item gives -1, which differs from the remembered index too, so
    // the tip disappears there as well.
    if (FHintActive && ItemIndexAt(AEvent->position().toPoint()) != FHintIndex) {
      QToolTip::hideText();
      FHintActive = false;
    }
  });
  TMathDrawGrid::mouseMoveEvent(AEvent);
}

void TVeExpressionGrid::DrawCell(platform::DeviceContext& ADC, const platform::IntRect& AArea, int32_t ACol,
                                 int32_t ARow, bool ASelected) {
  const int32_t index = IndexOf(ACol, ARow);
  if (index < 0) {
    ADC.FillRect(AArea, static_cast<uint32_t>(ColorToRGB(clWindow)));
    return;
  }
  ADC.FillRect(AArea, static_cast<uint32_t>(ColorToRGB(ASelected ? FSelectedBackgroundColor : FBackgroundColor)));
  // Must come before list.SetColor below, which reads the text colour back from these shared
  // properties.
  FEqProperties->SetTextColor(ASelected ? FSelectedTextColor : FTextColor);
  TExpressionInfo& item = FExpressions[static_cast<size_t>(index)];
  if (!item.List) return;
  TEquationLayoutInfo info;
  info.DC = &ADC;
  info.PixelsPerInch = PixelsPerInch();
  info.Properties = FEqProperties.get();
  TMathAtomList& list = *item.List;
  // With the parent flags off, the list uses the style and colours set next. They are set on each
  // draw because the text colour depends on whether the cell is selected.
  list.SetParentStyle(false);
  list.SetParentColor(false);
  list.SetParentHyperlinkColor(false);
  list.SetParentBackground(false);
  list.SetStyle(FGridMode == TExprGridMode::egmSymbols ? TMathStyle::msTextStyle : TMathStyle::msDisplayStyle);
  list.SetColor(FEqProperties->GetTextColor());
  list.SetHyperlinkColor(FEqProperties->GetHyperlinkColor());
  list.SetBackground(FEqProperties->GetBackgroundColor());
  TMathListViewInfo* view = list.GetListViewInfo();
  if (!view) return;
  // Measuring happens once per item. The result stays valid because font and size changes build
  // new items with InitList false.
  if (!item.InitList) {
    TLayoutData box;
    TRect ink;
    view->PrepareList(info, true, TTeXSize::Empty(), box, ink);
    // The box grown to cover the ink.
    const TRect r = box.AsRect();
    // Coordinates are relative to the baseline, with negative values above it. A box of left 0,
    // top -10, right 20, bottom 4 and ink of -2, -12, 18, 3 give -2, -12, 20, 4: width 22, height
    // 12, depth 4.
    item.Rect = {std::min(r.Left, ink.Left), std::min(r.Top, ink.Top), std::max(r.Right, ink.Right),
                 std::max(r.Bottom, ink.Bottom)};
    item.Layout = box;
    item.Layout.Width = item.Rect.Right - item.Rect.Left;
    item.Layout.Height = -item.Rect.Top;
    item.Layout.Depth = item.Rect.Bottom;
    item.InitList = true;
  }
  const int32_t width = AArea.right - AArea.left;
  const int32_t height = AArea.bottom - AArea.top;
  // Subtracting Rect.Left puts the left edge of the ink, not the origin, at the centred place. In
  // a cell 40 wide starting at 0, width 22 and left -2 give 9 + 2 = 11. A formula wider than the
  // cell starts at the cell's left edge, so its beginning stays visible.
  const int32_t x = std::max(AArea.left, AArea.left + (width - item.Layout.Width) / 2) - item.Rect.Left;
  // DrawList takes the baseline, so the height is added to the centred top: in a cell 40 high
  // starting at 0, height 12 and depth 4 give 12 + 12 = 24.
  const int32_t y = std::max(AArea.top, AArea.top + (height - item.Layout.Height - item.Layout.Depth) / 2) +
                    item.Layout.Height;
  view->DrawList(x, y, info);
}

}  // namespace formulant
