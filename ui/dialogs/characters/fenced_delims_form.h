// The fenced-delimiters dialog: the left and right delimiters of a fenced group (either may
// be "No Character") and its ordered list of separators.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundations/core/equation_properties.h"
#include "ui/dialogs/base_dialog.h"

class QComboBox;
class QLabel;

namespace formulant {

class TCharListPanel;
class TSymbolsComboHelper;

class TVeFencedDelimsForm : public TVeBaseMathForm {
 public:
  explicit TVeFencedDelimsForm(QWidget* AOwner = nullptr);
  ~TVeFencedDelimsForm() override;

  void Init(const TMathAtom* AAtom, const TMathFontName& ADefFontname);

  void SetFencedDelims(uint32_t ALeftDelimiter, uint32_t ARightDelimiter, const std::vector<uint32_t>& ASeparators);
  // 0 for "No Character".
  void GetFencedDelims(uint32_t& ALeftDelimiter, uint32_t& ARightDelimiter, std::vector<uint32_t>& ASeparators) const;

  void Localize() override;

  QComboBox* LeftBox() const { return FLeft; }
  QComboBox* RightBox() const { return FRight; }
  TCharListPanel& Panel() const { return *FPanel; }

 private:
  QLabel* FLeftLabel;
  QComboBox* FLeft;
  QLabel* FRightLabel;
  QComboBox* FRight;
  TCharListPanel* FPanel;
  std::unique_ptr<TSymbolsComboHelper> FLeftHelper;
  std::unique_ptr<TSymbolsComboHelper> FRightHelper;
};

}  // namespace formulant
