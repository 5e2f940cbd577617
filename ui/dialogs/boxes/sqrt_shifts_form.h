// The radical-degree shifts dialog: how far the degree of a root moves left and up.
#pragma once

#include "foundations/units/tex_size.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/dimension_row.h"

namespace formulant {

class TVeSqrtShiftsForm : public TVeBaseMathForm {
 public:
  explicit TVeSqrtShiftsForm(QWidget* AOwner = nullptr);

  void SetShifts(const TTeXSize& ALeftShift, const TTeXSize& AUpShift);
  void GetShifts(TTeXSize& ALeftShift, TTeXSize& AUpShift) const;

  void Localize() override;

  TVeDimensionEdit* LeftShiftEdit() const { return FLeft.Edit; }
  TVeDimensionEdit* UpShiftEdit() const { return FUp.Edit; }

 private:
  TDimensionRow FLeft;
  TDimensionRow FUp;
};

}  // namespace formulant
