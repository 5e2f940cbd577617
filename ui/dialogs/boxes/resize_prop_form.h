// The resize-box dialog: the width, height and depth a box claims (each exact, an increment on
// the box's own, relative to it, or the default) and how far its content is shifted.
#pragma once

#include <array>

#include "editor/properties/property_records.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/dimension_row.h"

class QGroupBox;

namespace formulant {

class TVeResizePropForm : public TVeBaseMathForm {
 public:
  enum class TField : uint8_t { deWidth, deHeight, deDepth, deLSpace, deVOffset };
  static constexpr int kFieldCount = 5;

  explicit TVeResizePropForm(QWidget* AOwner = nullptr);

  void SetResizeProp(const TResizePropRecord& AValue);
  TResizePropRecord GetResizeProp() const;

  void Localize() override;

  TVeDimensionEdit* Edit(TField AField) const { return FRows[static_cast<size_t>(AField)].Edit; }

 private:
  QGroupBox* FSizes;
  QGroupBox* FShifts;
  std::array<TDimensionRow, kFieldCount> FRows;
};

}  // namespace formulant
