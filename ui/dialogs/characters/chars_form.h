// The characters dialog: an ordered list of characters (the break and subtract characters of
// the equation properties), edited with a character picker and the list buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "foundations/core/equation_properties.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/grids/symbol_code_points.h"

namespace formulant {

class TCharListPanel;

class TVeCharsForm : public TVeBaseMathForm {
 public:
  explicit TVeCharsForm(QWidget* AOwner = nullptr);
  ~TVeCharsForm() override;

  // The characters are drawn with the font; the picker offers those of the mode.
  void Init(const TMathFontName& AFontname, TMathGridMode AMode);

  std::vector<uint32_t> CharArr() const;
  // The list takes the characters; the picker shows the last one.
  void SetCharArr(const std::vector<uint32_t>& AValue);

  void Localize() override;

  TCharListPanel& Panel() const { return *FPanel; }

 private:
  TCharListPanel* FPanel;
};

}  // namespace formulant
