// The delimiter dialog: one delimiter of a matrix or fenced group, picked in a grid of the
// math font's delimiters.
#pragma once

#include <cstdint>

#include "foundations/core/equation_properties.h"
#include "ui/dialogs/base_dialog.h"

class QLabel;

namespace formulant {

class TCharGridPanel;
class TVeSymbolsGrid;

class TVeDelimiterForm : public TVeBaseMathForm {
 public:
  explicit TVeDelimiterForm(QWidget* AOwner = nullptr);
  ~TVeDelimiterForm() override;

  void Init(const TMathAtom* AAtom, const TMathFontName& ADefFontname);

  uint32_t Delimiter() const;
  void SetDelimiter(uint32_t AValue);

  void Localize() override;

  TVeSymbolsGrid* Grid() const;
  QLabel* InfoLabel() const;

 private:
  TCharGridPanel* FChars;
};

}  // namespace formulant
