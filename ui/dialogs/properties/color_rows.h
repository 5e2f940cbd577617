// The three colours of the property dialogs (text, links, background): a label and a colour
// combo each, one under the other in a form layout.
#pragma once

#include "localization/math_string_id.h"

class QFormLayout;
class QLabel;
class QWidget;

namespace formulant {

class TVeColorCombo;

class TColorRows {
 public:
  // The labels and combos belong to AParent; the layout is for the caller to place.
  explicit TColorRows(QWidget* AParent);

  QFormLayout* Layout() const { return FLayout; }
  TVeColorCombo* Font() const { return FFont; }
  TVeColorCombo* Hyperlink() const { return FHyperlink; }
  TVeColorCombo* Background() const { return FBackground; }

  // The labels' captions.
  void SetCaptions(TMathStringId AFont, TMathStringId AHyperlink, TMathStringId ABackground);

 private:
  QFormLayout* FLayout;
  QLabel* FFontLabel;
  QLabel* FHyperlinkLabel;
  QLabel* FBackgroundLabel;
  TVeColorCombo* FFont;
  TVeColorCombo* FHyperlink;
  TVeColorCombo* FBackground;
};

}  // namespace formulant
