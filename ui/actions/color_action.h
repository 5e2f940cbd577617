// The base of the colour commands: the colour is chosen through the drop-down palette, the
// control panel's colour dialog, or not at all (the stored colour is applied at once).
// clDefault stands for the colour inherited from the parent.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundations/core/math_color.h"
#include "ui/actions/math_action.h"
#include "ui/panel/color_choosers.h"

namespace formulant {

enum class TMathColorUserInterface : uint8_t { cuiAdvanced, cuiColorDialog, cuiNone };

class TCustomMathColorAction : public TCustomMathAction {
 public:
  explicit TCustomMathColorAction(QObject* AOwner = nullptr);
  ~TCustomMathColorAction() override;

  TColor Color() const { return FColor; }
  void SetColor(TColor AColor) { FColor = AColor; }
  TColor DefaultColor = clDefault;
  TColor TransparentColor = clNone;
  TMathColorUserInterface UserInterface = TMathColorUserInterface::cuiAdvanced;
  bool ShowTransparentColor = false;
  std::u16string DefaultColorCaption = u"Parent Color";
  std::u16string TransparentColorCaption = u"Transparent";
  TEvent<TCustomMathColorAction& /*ASender*/> OnShowVeColorForm;
  TEvent<TCustomMathColorAction& /*ASender*/> OnHideVeColorForm;

  // Also takes the captions of the inherited and the transparent colour.
  void Localize() override;
  // A second trigger while the palette is open closes it without a colour.
  void ExecuteTarget(QObject* ATarget) override;
  bool PaletteOpen() const { return FPopup != nullptr; }
  // The control served by the open palette or dialog.
  TMathEditControl* MathControl() const;

  // Applies the chosen colour (clDefault: inherit).
  virtual void ApplyColorToControl(TMathEditControl* AControl, TColor AColor) = 0;
  // The colour of the selection (clDefault when inherited); AHasColor false and AColor the
  // default colour when the selection has no common colour.
  virtual void GetCurrentColor(TMathEditControl* AControl, bool& AHasColor, TColor& AColor) = 0;

 private:
  void OpenPalette(TMathEditControl* AControl);
  void RunColorDialog(TMathEditControl* AControl);
  void PaletteClosed(bool ASelected, TColor AColor);

  TColor FColor = clDefault;
  QPointer<TMathEditControl> FMathControl;
  std::unique_ptr<IMathColorPopup> FPopup;
  // A palette that reported its closing, destroyed once control is back in the event loop.
  std::unique_ptr<IMathColorPopup> FClosedPopup;
  // This action hearing the open palette and the closed one.
  TConnection FPopupClosed, FClosedPopupClosed;
};

}  // namespace formulant
