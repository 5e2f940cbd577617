// Quillet's grid of single code points drawn as glyphs of the math font: every character of
// the font, or one of the fixed lists of symbol_code_points.h. The chosen character is
// reported through OnCharChanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundations/core/equation_properties.h"
#include "foundations/core/event.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/fonts/glyph_info.h"
#include "ui/grids/math_draw_grid.h"
#include "ui/grids/symbol_code_points.h"

namespace formulant {

class TEquationManager;

struct TSymbolInfo {
  uint32_t Char = 0;
  bool IsInfo = false;  // Gi is filled
  TGlyphInfo Gi;
};

class TVeSymbolsGrid : public TMathDrawGrid {
 public:
  explicit TVeSymbolsGrid(QWidget* AParent = nullptr);
  ~TVeSymbolsGrid() override;

  void FillGrid(TMathGridMode AMode);
  void RefillGrid();
  TMathGridMode MathMode() const { return FMathMode; }
  bool AccentsMode() const { return FAccentsMode; }
  int32_t SymbolCount() const { return static_cast<int32_t>(FSymbols.size()); }
  uint32_t SymbolAt(int32_t AIndex) const;
  // The Unicode blocks of the font in mgmAll (empty in the other modes).
  const std::vector<int>& Ranges() const { return FRanges; }

  // 0 with NoSelection or when the current cell holds no symbol.
  uint32_t SelectedChar() const;
  // The first cell of that code point becomes current; without one NoSelection is set.
  void SetSelectedChar(uint32_t AChar);
  bool NoSelection() const { return FNoSelection; }
  void SetNoSelection(bool AValue);
  // Keeps a selected character inside the range; else the range's first symbol is chosen.
  void SetUniRange(uint32_t ALoChar, uint32_t AHiChar);

  const TMathFontName& MathFontname() const { return FMathFontname; }
  void SetMathFontname(const TMathFontName& AName);
  int32_t MathFontsizeDouble() const { return FMathFontsizeDouble; }
  void SetMathFontsizeDouble(int32_t AValue);

  // Sizes the grid to whole cells for a wished outer size.
  void AdjustGridSize(int32_t AWidth, int32_t AHeight) { TMathDrawGrid::AdjustGridSize(AWidth, AHeight, SymbolCount()); }

  TEvent<TVeSymbolsGrid&, uint32_t> OnCharChanged;

 protected:
  virtual void DoCharChanged(uint32_t AChar);

  bool CanSelectCell(int32_t ACol, int32_t ARow) const override;
  void CellSelected(int32_t ACol, int32_t ARow) override;
  void DrawCell(platform::DeviceContext& ADC, const platform::IntRect& AArea, int32_t ACol, int32_t ARow,
                bool ASelected) override;
  void ClientWidthChanged() override;

 private:
  int32_t IndexOf(int32_t ACol, int32_t ARow) const { return ItemIndex(ACol, ARow, SymbolCount()); }
  int32_t CellSize() const;
  void ShapeForClient();
  TMathSizeContext BaseContext() const;

  bool FNoSelection = false;
  TMathFontName FMathFontname = kDefaultMathFontName;
  int32_t FMathFontsizeDouble = 36;
  TEquationManager* FManager = nullptr;
  TMathGridMode FMathMode = TMathGridMode::mgmUndefine;
  bool FAccentsMode = false;
  std::vector<TSymbolInfo> FSymbols;
  std::vector<int> FRanges;
  bool FDisableCharChanged = false;
};

}  // namespace formulant
