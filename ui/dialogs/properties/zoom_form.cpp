/*
 * Offers zoom percentages as radio buttons, with a spin edit for other values. A preset's group id
 * is its percentage and the custom button's id is 0, so the checked id tells Zoom whether to
 * return it or read the edit. Clicks and SetZoom both end in RadioClicked, which brings the edit
 * in line with the checked button.
 */
#include "ui/dialogs/properties/zoom_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "localization/math_string_names.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/spin_edit.h"
#include "view/event_guard.h"

namespace formulant {

namespace {

// The percentages double as button ids, so they must be distinct and above 0, the id of the custom
// button.
constexpr TZoomPreset kPresets[] = {
    {800, kStr800}, {400, kStr400}, {200, kStr200_8103}, {150, kStr150_8104}, {100, kStr100_8105}, {75, kStr75}, {50, kStr50_8107}, {25, kStr25},
};
constexpr int kCustomId = 0;  // the presets use their percentages
constexpr TMathStringId kCaptionId = kStrZoom;
constexpr TMathStringId kCustomCaptionId = kStrCustom_8109;
constexpr TMathStringId kPercentId = kStrPercent;
// The presets stand in columns of this many.
constexpr int kPresetsPerColumn = 4;


}  // namespace

std::span<const TZoomPreset> ZoomPresets() { return kPresets; }

TVeZoomForm::TVeZoomForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfZoom;
  auto* grid = new QGridLayout(ClientArea());
  grid->setContentsMargins(0, 0, 0, 0);
  FGroup = new QButtonGroup(this);
  for (size_t i = 0; i < std::size(kPresets); ++i) {
    auto* button = new QRadioButton(ClientArea());
    FGroup->addButton(button, kPresets[i].Zoom);
    // The presets fill the grid column by column: index 5, the 75 percent entry, goes to row 1 of
    // column 1.
    grid->addWidget(button, static_cast<int>(i) % kPresetsPerColumn, static_cast<int>(i) / kPresetsPerColumn);
  }
  FCustom = new QRadioButton(ClientArea());
  FGroup->addButton(FCustom, kCustomId);
  FZoomEdit = new TVeSpinEdit(ClientArea());
  FZoomEdit->SetValueType(TSpinValueType::svtInt);
  FZoomEdit->SetMinValue(kMinCustomZoom);
  FZoomEdit->SetMaxValue(kMaxCustomZoom);
  FZoomEdit->SetIncrement(1);
  FZoomEdit->SetLargeIncrement(10);
  FZoomEdit->SetEmpty(true);
  FPercent = new QLabel(ClientArea());
  FPercent->setBuddy(FZoomEdit);
  auto* custom = new QHBoxLayout();
  custom->addWidget(FCustom);
  custom->addWidget(FZoomEdit, 1);
  custom->addWidget(FPercent);
  grid->addLayout(custom, kPresetsPerColumn, 0, 1, 2);
  connect(FGroup, &QButtonGroup::idClicked, this, [this] { GuardEvent([this] { RadioClicked(); }); });
  FormCreate();
  SetZoom(100);
}

TVeZoomForm::~TVeZoomForm() = default;

void TVeZoomForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kCaptionId));
  for (const TZoomPreset& preset : kPresets) PresetButton(preset.Zoom)->setText(MathText(preset.Caption));
  FCustom->setText(MathText(kCustomCaptionId));
  FPercent->setText(MathText(kPercentId));
}

QRadioButton* TVeZoomForm::PresetButton(int32_t AZoom) const {
  // The table is searched first because the group also holds the custom button, which a plain
  // lookup would return for 0.
  for (const TZoomPreset& preset : kPresets)
    if (preset.Zoom == AZoom) return static_cast<QRadioButton*>(FGroup->button(AZoom));
  return nullptr;
}

int32_t TVeZoomForm::Zoom() const {
  const int id = FGroup->checkedId();
  if (id > 0) return id;
  return FZoomEdit->ValueAsInt();
}

void TVeZoomForm::SetZoom(int32_t AValue) {
  QRadioButton* preset = PresetButton(AValue);
  (preset ? preset : FCustom)->setChecked(true);
  // A value such as 130 checks the custom button and stays in the edit. RadioClicked is called
  // directly because setChecked does not emit idClicked.
  FZoomEdit->SetValue(AValue);
  RadioClicked();
}

void TVeZoomForm::RadioClicked() {
  const int id = FGroup->checkedId();
  FZoomEdit->setEnabled(id == kCustomId);
  // Switching to the custom button leaves the last preset's value in the edit as a starting point.
  if (id > 0) FZoomEdit->SetValue(id);
}

}  // namespace formulant
