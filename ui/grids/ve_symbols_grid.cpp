/*
 * Shows code points as glyphs of the math font and reports the chosen one. FillGrid collects the
 * code points for a mode, ShapeForClient lays them out row by row, and DrawCell fetches a glyph's
 * data when its cell is first painted. The choice is the current cell together with FNoSelection,
 * which hides that cell's character while it is set. Reports pass through DoCharChanged, and
 * refilling or reshaping blocks it so that passing states are not reported.
 */
#include "ui/grids/ve_symbols_grid.h"

#include <algorithm>

#include "foundations/fonts/equation_manager.h"
#include "foundations/fonts/math_table.h"

namespace formulant {

namespace {

// Blocks DoCharChanged for as long as it lives.
class TCharChangedBlock {
 public:
  // The old value is remembered rather than assumed false, so the end of an inner block leaves an
  // outer one in force.
  explicit TCharChangedBlock(bool& AFlag) : FFlag(AFlag), FOld(AFlag) { FFlag = true; }
  ~TCharChangedBlock() { FFlag = FOld; }
  TCharChangedBlock(const TCharChangedBlock&) = delete;
  TCharChangedBlock& operator=(const TCharChangedBlock&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};

}  // namespace

TVeSymbolsGrid::TVeSymbolsGrid(QWidget* AParent) : TMathDrawGrid(AParent) {
  FManager = GetEquationManager(FMathFontname);
}

TVeSymbolsGrid::~TVeSymbolsGrid() = default;

uint32_t TVeSymbolsGrid::SymbolAt(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < SymbolCount() ? FSymbols[static_cast<size_t>(AIndex)].Char : 0;
}

int32_t TVeSymbolsGrid::CellSize() const {
  return FMathMode == TMathGridMode::mgmNAry ? GlyphCellSizeNAry(FMathFontsizeDouble, PixelsPerInch())
                                             : GlyphCellSize(FMathFontsizeDouble, PixelsPerInch());
}

void TVeSymbolsGrid::ShapeForClient() {
  // An empty grid keeps a single cell, and IndexOf finds no symbol in it.
  if (FSymbols.empty()) {
    SetGridShape(CellSize(), CellSize(), 1, 1);
    return;
  }
  const int32_t cols = GridColumnCount(viewport()->width(), GridLineWidth(), CellSize());
  SetGridShape(CellSize(), CellSize(), cols, GridRowCount(SymbolCount(), cols));
}

void TVeSymbolsGrid::FillGrid(TMathGridMode AMode) {
  FSymbols.clear();
  FRanges.clear();
  FMathMode = AMode;
  if (IsAccentGridMode(AMode)) FAccentsMode = true;
  // Stands in when the font has no usable math table; it is static so that the pointer to it stays
  // valid.
  static const TCPRangeList kNoFont;
  const TCPRangeList* font = &kNoFont;
  if (FManager && FManager->CheckInit() && FManager->MathTable()) font = &FManager->MathTable()->CodePoints();
  for (uint32_t c : GridCodePoints(AMode, *font)) FSymbols.push_back({c, false, {}});
  if (AMode == TMathGridMode::mgmAll) FRanges = FontUnicodeBlocks(*font);
  ShapeForClient();
}

void TVeSymbolsGrid::RefillGrid() {
  // The character, not the cell, is carried over, since the new font can place it elsewhere or
  // lack it.
  const uint32_t old = SelectedChar();
  uint32_t now = 0;
  {
    TCharChangedBlock block(FDisableCharChanged);
    setUpdatesEnabled(false);
    FillGrid(FMathMode);
    SetSelectedChar(old);
    // The old character is gone, or none was chosen, so the first symbol is taken. FNoSelection is
    // cleared as SelectedChar returns 0 while it is set.
    if (SelectedChar() == 0 && !FSymbols.empty()) {
      SetNoSelection(false);
      SelectCell(0, 0);
    }
    now = SelectedChar();
    setUpdatesEnabled(true);
  }
  // Sent after the block has ended, so listeners get one report with the final character, and none
  // if it is unchanged.
  if (now != old) DoCharChanged(now);
  viewport()->update();
}

void TVeSymbolsGrid::ClientWidthChanged() {
  if (FSymbols.empty()) {
    SetGridShape(CellSize(), CellSize(), 1, 1);
    return;
  }
  const int32_t oldCols = ColCount();
  const int32_t cols = GridColumnCount(viewport()->width(), GridLineWidth(), CellSize());
  if (cols == oldCols) return;
  const TGridCell moved = MoveCellToColumns({Col(), Row()}, oldCols, cols);
  // The current cell moves with the new column count, but this is not reported as a choice.
  TCharChangedBlock block(FDisableCharChanged);
  SetGridShape(CellSize(), CellSize(), cols, GridRowCount(SymbolCount(), cols));
  SetCurrentCell(moved.Col, moved.Row);
}

uint32_t TVeSymbolsGrid::SelectedChar() const {
  if (FNoSelection) return 0;
  return SymbolAt(IndexOf(Col(), Row()));
}

void TVeSymbolsGrid::SetSelectedChar(uint32_t AChar) {
  // A code point of 0 ends the loop at once and leads to no selection. Otherwise index 13 with 5
  // columns is column 3, row 2.
  for (size_t i = 0; i < FSymbols.size() && AChar != 0; ++i) {
    if (FSymbols[i].Char != AChar) continue;
    const auto index = static_cast<int32_t>(i);
    SelectCell(index % ColCount(), index / ColCount());
    return;
  }
  SetNoSelection(true);
}

void TVeSymbolsGrid::SetNoSelection(bool AValue) {
  if (FNoSelection == AValue) return;
  FNoSelection = AValue;
  viewport()->update();
}

void TVeSymbolsGrid::SetUniRange(uint32_t ALoChar, uint32_t AHiChar) {
  const uint32_t selected = SelectedChar();
  // Both ends of the range belong to it.
  if (selected != 0 && selected >= ALoChar && selected <= AHiChar) return;
  for (size_t i = 0; i < FSymbols.size(); ++i) {
    if (FSymbols[i].Char < ALoChar || FSymbols[i].Char > AHiChar) continue;
    const auto index = static_cast<int32_t>(i);
    SelectCell(index % ColCount(), index / ColCount());
    return;
  }
  SetNoSelection(true);
}

void TVeSymbolsGrid::SetMathFontname(const TMathFontName& AName) {
  if (AName == FMathFontname || !TMathTable::IsValidMathFont(AName)) return;
  FMathFontname = AName;
  FManager = GetEquationManager(FMathFontname);
  if (FMathMode != TMathGridMode::mgmUndefine) RefillGrid();
}

void TVeSymbolsGrid::SetMathFontsizeDouble(int32_t AValue) {
  AValue = std::clamp(AValue, 1, 3200);
  if (AValue == FMathFontsizeDouble) return;
  FMathFontsizeDouble = AValue;
  // The stored glyph data was fetched for the old size, so DrawCell must fetch it again.
  for (TSymbolInfo& s : FSymbols) s.IsInfo = false;
  if (FMathMode != TMathGridMode::mgmUndefine) RefillGrid();
}

void TVeSymbolsGrid::DoCharChanged(uint32_t AChar) {
  if (!FDisableCharChanged) OnCharChanged(*this, AChar);
}

bool TVeSymbolsGrid::CanSelectCell(int32_t ACol, int32_t ARow) const { return IndexOf(ACol, ARow) >= 0; }

void TVeSymbolsGrid::CellSelected(int32_t ACol, int32_t ARow) {
  // Cleared before the report, so that a listener asking for SelectedChar does not get 0 because
  // of the flag.
  FNoSelection = false;
  DoCharChanged(SymbolAt(IndexOf(ACol, ARow)));
}

TMathSizeContext TVeSymbolsGrid::BaseContext() const { return {PixelsPerInch(), FMathFontsizeDouble}; }

void TVeSymbolsGrid::DrawCell(platform::DeviceContext& ADC, const platform::IntRect& AArea, int32_t ACol,
                              int32_t ARow, bool ASelected) {
  const int32_t index = IndexOf(ACol, ARow);
  if (index < 0) {
    ADC.FillRect(AArea, static_cast<uint32_t>(ColorToRGB(clWindow)));
    return;
  }
  // The grid still has a current cell while nothing is chosen, and it must then look like the
  // others.
  const bool selected = ASelected && !FNoSelection;
  ADC.FillRect(AArea, static_cast<uint32_t>(ColorToRGB(selected ? FSelectedBackgroundColor : FBackgroundColor)));
  if (!FManager) return;
  TSymbolInfo& symbol = FSymbols[static_cast<size_t>(index)];
  const TMathSizeContext base = BaseContext();
  if (!symbol.IsInfo) {
    symbol.Gi = FManager->GetGlyphInfoByUCS4Ex(base, symbol.Char);
    symbol.IsInfo = true;
  }
  const TGlyphInfo& gi = symbol.Gi;
  const int32_t width = AArea.right - AArea.left;
  const int32_t height = AArea.bottom - AArea.top;
  // Centres the advance width, not the ink: a cell 40 wide starting at 0 and an advance of 20 give
  // 10. A wider glyph starts at the cell's left edge.
  const int32_t x =
      std::max(AArea.left, AArea.left + (width + gi.BaselinePoint.X - gi.NextBaselinePoint.X) / 2);
  // The baseline lies a quarter of the height above the bottom, 10 in a cell 40 high.
  int32_t y = AArea.bottom - height / 4;
  if (FAccentsMode) {
    // Measured from the baseline, with y growing downwards. A glyph with top -20 and bottom -12
    // has down = -12, lies wholly above the baseline and is moved by the axis height towards the
    // middle; one with top 3 has up = -3 and is moved the other way.
    const int32_t up = gi.NextBaselinePoint.Y - gi.BlackboxRect.Top;
    const int32_t down = gi.BlackboxRect.Bottom - gi.NextBaselinePoint.Y;
    if (down < 0) y += FManager->GetAxisHeight(base);
    else if (up < 0) y -= FManager->GetAxisHeight(base);
  }
  const uint32_t old = ADC.SetTextColor(static_cast<uint32_t>(ColorToRGB(selected ? FSelectedTextColor : FTextColor)));
  FManager->DrawGlyphInfoEx(&ADC, base, x, y, {AArea.left, AArea.top, AArea.right, AArea.bottom}, gi);
  ADC.SetTextColor(old);
}

}  // namespace formulant
