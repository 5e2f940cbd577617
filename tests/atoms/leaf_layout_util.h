// Layout of single leaf atoms on an ink canvas with Latin Modern Math, for the layout tests
// of the leaf kinds. Font values quoted in the tests are what fontTools reads from the
// packaged font (tests/data/latinmodern-math.mathdump, hmtx, cmap and glyph bounds), in
// design units of 1000 per em.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/units/math_round.h"
#include "tests/support/edit_properties.h"
#include "tests/support/ink_canvas.h"

namespace formulant::testing_leaf {

using testing_ink::InkCanvas;
using S = TMathStyle;
inline const TMathSizeEx kEm{1, TSizeDimension::sdEm};

inline std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// Editor display options that show placeholders, with plain fields.
class TestEditProperties : public testing::TTestEditProperties {
 public:
  TestEditProperties() {
    ShowPlaceholder = true;
    ClassicSelectionColor = 0;
    ClassicSelectionRuleColor = 0;
    ModernSelectionColor = 0;
  }
};

// A canvas, and the layout steps of one atom laid out on its own as a root.
class LeafCanvas {
 public:
  explicit LeafCanvas(int32_t fontsizeDouble = testing_ink::kTwelvePoints, int w = 240, int h = 240)
      : c(w, h, fontsizeDouble) {}

  // Pixels of a design-unit value at the canvas's size in text style, halves to even.
  int32_t Px(int32_t units) const {
    return Round(static_cast<double>(units) * Ppem() / 1000.0);
  }
  int32_t Ppem() const {
    return c.Manager()->GetPixelsPerEm(
        {testing_ink::kPpi, c.properties.GetFontsizeDouble(), S::msTextStyle, TMathSize::msNormal, kEm});
  }
  int32_t Const(TMathConst k, S style = S::msTextStyle) const {
    return c.layout.GetMathConst(c.Manager(), k, style, TMathSize::msNormal, kEm);
  }

  // Sets the atom's own style and lays it out alone.
  TLayoutData Layout(TMathAtom& atom, S style = S::msTextStyle) {
    atom.SetParentStyle(false);
    atom.SetStyle(style);
    atom.InitViewInfo(c.layout, {});
    atom.GetViewInfo()->ResetOffsets();
    return atom.GetViewInfo()->CalcLayout(c.layout, {0, false});
  }
  // Counts the caret stops of the laid-out atom.
  TCustomMathEditInfo* Stops(TMathAtom& atom) {
    atom.InitEditInfo(c.layout);
    return atom.GetEditInfo();
  }
  int32_t Mu(int32_t mu) const { return MulDiv(Ppem(), mu, 18); }
  // Non-printing symbols shown (all of them unless given).
  void ShowMarks(TMathSpaceDrawStyle style = TMathSpaceDrawStyle::msdsOpenBox) {
    c.properties.SetShowNonPrintingSymbols(true);
    c.properties.SetSpaceDrawStyle(style);
  }
  void ShowOnly(TMathNonPrintingSymbols symbols) {
    c.properties.SetShowNonPrintingSymbols(true);
    c.properties.SetVisibleNonPrintingSymbols(symbols);
  }

  // Draws the laid-out atom with its origin at (x, y), in black.
  void Draw(TMathAtom& atom, int x, int y) {
    c.dc->SetTextColor(0);
    atom.GetViewInfo()->Draw(x, y, c.layout, true, false, {}, false);
  }
  std::string Svg(TMathAtom& atom, TMathStringList& defs, int x = 0, int y = 0) {
    return Utf8(atom.GetViewInfo()->AsSVG(x, y, c.layout, defs));
  }

  InkCanvas c;
};

}  // namespace formulant::testing_leaf
