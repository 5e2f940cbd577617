// The brackets-size dialog: how the delimiters of a fenced group are sized.
#pragma once

#include "editor/properties/property_records.h"
#include "ui/dialogs/base_dialog.h"

namespace formulant {

class TDelimSizeChoice;

class TVeOpSizeForm : public TVeBaseMathForm {
 public:
  explicit TVeOpSizeForm(QWidget* AOwner = nullptr);

  TDelimSizeRecord Size() const;
  void SetSize(const TDelimSizeRecord& AValue);

  void Localize() override;

  TDelimSizeChoice* SizeChoice() const { return FSize; }

 private:
  TDelimSizeChoice* FSize;
};

}  // namespace formulant
