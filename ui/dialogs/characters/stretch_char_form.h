// The stretch-character dialog: the operator of an n-ary atom or the mark of an accent,
// picked in a grid of the math font's characters, and whether it stretches.
#pragma once

#include <cstdint>
#include <string>

#include "foundations/core/equation_properties.h"
#include "foundations/core/math_base.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/grids/symbol_code_points.h"

class QComboBox;
class QLabel;

namespace formulant {

class TCharGridPanel;
class TVeSymbolsGrid;

class TVeStretchCharForm : public TVeBaseMathForm {
 public:
  explicit TVeStretchCharForm(QWidget* AOwner = nullptr);
  ~TVeStretchCharForm() override;

  void Init(const TMathAtom* AAtom, const TMathFontName& ADefFontname, const std::u16string& ACaption,
            TMathGridMode AGridMode);

  uint32_t Char() const;
  void SetChar(uint32_t AValue);
  // mstDefault when nothing is chosen.
  TMathStretchType Stretch() const;
  void SetStretch(TMathStretchType AValue);

  void Localize() override;

  TVeSymbolsGrid* Grid() const;
  QLabel* InfoLabel() const;
  QComboBox* StretchBox() const { return FStretch; }

 private:
  TCharGridPanel* FChars;
  QLabel* FStretchLabel;
  QComboBox* FStretch;
};

}  // namespace formulant
