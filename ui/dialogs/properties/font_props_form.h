// The font-properties dialog: the root properties of the selected atoms (font, size, style
// and the colours of text, links and background), each of which may be left unspecified
// (the atoms disagree, or the user keeps it as it is), inherited from the parent, or set.
#pragma once

#include <cstdint>
#include <span>

#include "atoms/core/atom_properties.h"
#include "localization/math_string_id.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/properties/color_rows.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace formulant {

class TSizeEditRelabeler;
class TVeColorCombo;
class TVeDimensionEdit;
class TVeSimpleCombo;

// An entry of the fixed-size list: its caption and size.
struct TFixedFontSize {
  TMathStringId Caption;
  TMathSize Size;
};
std::span<const TFixedFontSize> FixedFontSizes();

class TVeFontPropsForm : public TVeBaseMathForm {
 public:
  enum class TSizeChoice : uint8_t { scDefault, scFixed, scCustom };
  enum class TStyleChoice : uint8_t { stParent, stDisplay, stText, stScript, stScriptScript };

  explicit TVeFontPropsForm(QWidget* AOwner = nullptr);
  ~TVeFontPropsForm() override;

  // What the controls say; a property whose control says nothing is not in ValidProperties.
  TMathAtomRootPropertiesInfo GetInfo() const;
  // Shows the valid properties; the controls of the others say nothing.
  void SetInfo(const TMathAtomRootPropertiesInfo& AInfo);

  void Localize() override;

  TVeSimpleCombo* FontBox() const { return FFont; }
  QRadioButton* SizeButton(TSizeChoice AChoice) const;
  QComboBox* FixedSizeBox() const { return FFixedSize; }
  TVeDimensionEdit* CustomSizeEdit() const { return FCustomSize; }
  QRadioButton* StyleButton(TStyleChoice AChoice) const;
  QCheckBox* CrampedBox() const { return FCramped; }
  TVeColorCombo* FontColorCombo() const { return FColors.Font(); }
  TVeColorCombo* HyperlinkColorCombo() const { return FColors.Hyperlink(); }
  TVeColorCombo* BackgroundCombo() const { return FColors.Background(); }

 private:
  // Fills the fixed-size list in the current language, keeping the selected size.
  void FillFixedSizes();
  // Enables each size's box with its choice and the cramped box with a concrete style.
  void UpdateEnabled();

  QLabel* FFontLabel;
  TVeSimpleCombo* FFont;
  QGroupBox* FSizeGroup;
  QButtonGroup* FSizeChoices;
  QComboBox* FFixedSize;
  TVeDimensionEdit* FCustomSize;
  QGroupBox* FStyleGroup;
  QButtonGroup* FStyleChoices;
  QCheckBox* FCramped;
  TColorRows FColors;
  TSizeEditRelabeler* FRelabeler;
};

}  // namespace formulant
