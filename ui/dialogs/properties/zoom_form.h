// The zoom dialog: eight preset percentages and a custom one (10 to 800 percent) typed in a
// numeric edit, which is enabled only while "Custom" is checked and shows the preset's value
// otherwise.
#pragma once

#include <cstdint>
#include <span>

#include "localization/math_string_id.h"
#include "ui/dialogs/base_dialog.h"

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace formulant {

class TVeSpinEdit;

// A preset of the zoom dialog: its percentage and the id of its caption.
struct TZoomPreset {
  int32_t Zoom;
  TMathStringId Caption;
};
// The presets from the largest to the smallest.
std::span<const TZoomPreset> ZoomPresets();
// The range of a custom zoom.
inline constexpr int32_t kMinCustomZoom = 10;
inline constexpr int32_t kMaxCustomZoom = 800;

class TVeZoomForm : public TVeBaseMathForm {
 public:
  explicit TVeZoomForm(QWidget* AOwner = nullptr);
  ~TVeZoomForm() override;

  // The checked preset's percentage, else the custom one (kept in its range).
  int32_t Zoom() const;
  // Checks the preset of that percentage, or "Custom" for any other; the edit shows it.
  void SetZoom(int32_t AValue);

  void Localize() override;

  // The preset button of a percentage of ZoomPresets(); null for any other.
  QRadioButton* PresetButton(int32_t AZoom) const;
  QRadioButton* CustomButton() const { return FCustom; }
  TVeSpinEdit* ZoomEdit() const { return FZoomEdit; }

 private:
  // Enables the edit only for "Custom"; with a preset checked, the edit shows its value.
  void RadioClicked();

  QButtonGroup* FGroup;
  QRadioButton* FCustom;
  TVeSpinEdit* FZoomEdit;
  QLabel* FPercent;
};

}  // namespace formulant
