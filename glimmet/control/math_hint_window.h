// The tool-tip window of the display control: a small frameless window under the mouse that
// shows either an atom's tool-tip formula, laid out with the control's equation properties at
// the tool-tip font size, or an atom's tool-tip text (always as plain text). A formula wider
// than the window may be is broken into lines at that width.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "glimmet/core/math_equation.h"
#include "view/cairo_canvas.h"

namespace formulant {

// What a formula tool tip shows.
struct TMathTooltipData {
  const TMathAtom* Atom = nullptr;                // the tool-tip formula, owned by the formula
  const TEquationProperties* Properties = nullptr;  // the control's, not owned
  int32_t FontsizeDouble = 16;                    // half points
  // In the style of the formula it explains: a display formula's tip shows its fractions and
  // limits at full size, as the window does.
  bool DisplayInline = true;
};

class TMathHintWindow : public QWidget {
 public:
  // The frame and the blank around a formula: 3 pixels left and right, 2 above and below
  // (the one-pixel frame included), so that the frame never covers the formula's edge.
  static constexpr int kFormulaLeft = 3;
  static constexpr int kFormulaTop = 2;
  static constexpr int kFormulaMarginX = 2 * kFormulaLeft;
  static constexpr int kFormulaMarginY = 2 * kFormulaTop;

  explicit TMathHintWindow(QWidget* AParent = nullptr);
  ~TMathHintWindow() override;

  // Lays the formula out for AMaxWidth pixels at ADpi and gives the window's size: the
  // formula's box plus the margins, its width limited to AMaxWidth.
  QSize CalcHintRect(int AMaxWidth, const TMathTooltipData& AData, int32_t ADpi);
  // The size of a text tip of at most AMaxWidth pixels.
  QSize CalcTextRect(int AMaxWidth, const std::u16string& AText);

  // Shows the formula or the text with the top-left corner at AGlobal.
  void ShowFormula(QPoint AGlobal, int AMaxWidth, const TMathTooltipData& AData, int32_t ADpi);
  void ShowText(QPoint AGlobal, int AMaxWidth, const std::u16string& AText);

  // The formula shown last (nullptr for a text tip); its properties tell how it was laid out.
  const TMathEquation* Equation() const { return FEquation.get(); }
  const QString& TipText() const { return FText; }

 protected:
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  void ShowAt(QPoint AGlobal, QSize ASize);

  std::unique_ptr<TMathEquation> FEquation;
  QString FText;
  int32_t FDpi = 96;
  TCairoCanvas FCanvas;
};

}  // namespace formulant
