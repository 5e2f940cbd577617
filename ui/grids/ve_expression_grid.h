// Quillet's grid of small formulas from the catalogue: the symbols of chosen categories or the
// templates of chosen expression categories, each laid out with the grid's own equation
// properties, with its hint as tool tip; a double click or Enter inserts the current one into
// the editor control.
#pragma once

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/math_symbols.h"
#include "foundations/core/equation_properties.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/layout_data.h"
#include "foundations/units/rect.h"
#include "ui/grids/math_draw_grid.h"

namespace formulant {

class TMathAtomList;
class TMathEditControl;

struct TExpressionInfo {
  TExpressionInfo();
  ~TExpressionInfo();
  TExpressionInfo(TExpressionInfo&&) noexcept;
  TExpressionInfo& operator=(TExpressionInfo&&) noexcept;

  // Takes the record's texts and reads the LaTeX; a text that does not read leaves List null.
  void InitSymbol(const TMathSymbolRecord& ARecord);
  void InitExpression(const TMathExpressionRecord& ARecord);
  std::u16string HintText() const;

  std::u16string Expression;
  TMathStringId Hint = 1;
  std::u16string HintParam;
  bool InitList = false;
  std::unique_ptr<TMathAtomList> List;
  TLayoutData Layout;
  TRect Rect;

 private:
  void Init(std::u16string_view ACommand, TMathStringId AHint, std::u16string_view AParam);
};

enum class TExprGridMode : uint8_t { egmUndefine, egmSymbols, egmExpressions };

class TVeExpressionGrid : public TMathDrawGrid {
 public:
  explicit TVeExpressionGrid(QWidget* AParent = nullptr);
  ~TVeExpressionGrid() override;

  void FillSymbols(TMathSymbolTypes ASymbolTypes);
  void FillExpressions(TMathExpressionTypes AExprTypes);
  void RefillGrid();
  TExprGridMode GridMode() const { return FGridMode; }
  int32_t ItemCount() const { return static_cast<int32_t>(FExpressions.size()); }
  const TExpressionInfo* ItemAt(int32_t AIndex) const;
  // The item of the current cell; null on a cell beyond the items.
  const TExpressionInfo* CurrentItem() const;
  // The item under a viewport point; -1 for none.
  int32_t ItemIndexAt(QPoint APoint) const;

  bool ExcludeDuplicates() const { return FExcludeDuplicates; }
  void SetExcludeDuplicates(bool AValue) { FExcludeDuplicates = AValue; }
  TMathEditControl* Editor() const { return FEditor.data(); }
  void SetEditor(TMathEditControl* AEditor) { FEditor = AEditor; }
  bool FocusedEditor() const { return FFocusedEditor; }
  void SetFocusedEditor(bool AValue) { FFocusedEditor = AValue; }

  const TMathFontName& MathFontname() const { return FMathFontname; }
  void SetMathFontname(const TMathFontName& AName);
  int32_t MathFontsizeDouble() const { return FMathFontsizeDouble; }
  void SetMathFontsizeDouble(int32_t AValue);

  // Inserts the current item into the editor (what a double click and Enter do); false
  // without an editor or an item, or when the editor refused it.
  bool InsertCurrent();
  // The hint shown at a viewport point; empty where no item is.
  std::u16string HintAt(QPoint APoint);
  bool HintActive() const { return FHintActive; }
  int32_t HintIndex() const { return FHintIndex; }

  void AdjustGridSize(int32_t AWidth, int32_t AHeight) { TMathDrawGrid::AdjustGridSize(AWidth, AHeight, ItemCount()); }

 protected:
  bool CanSelectCell(int32_t ACol, int32_t ARow) const override;
  void DrawCell(platform::DeviceContext& ADC, const platform::IntRect& AArea, int32_t ACol, int32_t ARow,
                bool ASelected) override;
  void CellActivated() override;
  void ClientWidthChanged() override;
  bool viewportEvent(QEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;

 private:
  int32_t IndexOf(int32_t ACol, int32_t ARow) const { return ItemIndex(ACol, ARow, ItemCount()); }
  void ShapeForClient();
  void ResetItems();

  int32_t FHintIndex = -1;
  bool FHintActive = false;
  std::unique_ptr<TEquationProperties> FEqProperties;
  TMathFontName FMathFontname = kDefaultMathFontName;
  int32_t FMathFontsizeDouble = 24;
  TExprGridMode FGridMode = TExprGridMode::egmUndefine;
  bool FExcludeDuplicates = true;
  TMathSymbolTypes FSymbolTypes;
  TMathExpressionTypes FExprTypes;
  std::vector<TExpressionInfo> FExpressions;
  int32_t FItemWidth = 1;
  int32_t FItemHeight = 1;
  QPointer<TMathEditControl> FEditor;
  bool FFocusedEditor = true;
};

}  // namespace formulant
