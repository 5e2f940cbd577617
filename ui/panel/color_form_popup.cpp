// The program's colour choosers behind the actions' interfaces.
#include "ui/panel/color_form_popup.h"

#include "ui/colors/color_form.h"
#include "ui/panel/control_panel.h"

namespace formulant {

void TPanelColorSource::GetPaletteProperties(int& ARows, int& AColumns, bool& AShowMoreColors) {
  CurrentControlPanel().GetPaletteProperties(nullptr, ARows, AColumns, AShowMoreColors);
}

TColor TPanelColorSource::GetColorProperties(int ARow, int AColumn, std::u16string& AColorHint) {
  // This value comes back unchanged when the panel has neither a handler nor a palette to set it.
  TColor color = clNone;
  CurrentControlPanel().GetColorProperties(nullptr, ARow, AColumn, color, AColorHint);
  return color;
}

std::u16string TPanelColorSource::GetColorName(TColor AColor) {
  std::u16string name;
  // A false answer may still have left text in the name, so it is emptied and the chooser gets an
  // empty string for a colour without a name.
  if (!CurrentControlPanel().GetColorName(nullptr, AColor, name)) name.clear();
  return name;
}

// The parent widget is not passed on; for the null sender the panel runs its dialog over the
// active window.
bool TPanelColorSource::ExecuteColorDialog(TColor& AColor, QWidget*) {
  return CurrentControlPanel().ExecuteColorDialog(nullptr, AColor);
}

TColorFormPopup::~TColorFormPopup() {
  if (!FForm) return;
  FFormDestroyed.Disconnect();  // the owner goes first: nobody is told any more
  delete FForm.data();
}

// Settings are read from FInit when a form is made. While one is open it is reused, so an Init
// call in between takes effect with the next form.
TVeColorForm* TColorFormPopup::MakeForm() {
  if (FForm) return FForm.data();
  FForm = new TVeColorForm(&FSource, FOwner.data());
  FForm->Init(FInit.DefaultColorCaption, FInit.TransparentColorCaption, FInit.ShowTransparentColor,
              FInit.HasCurrentColor, FInit.DefaultColor, FInit.TransparentColor, FInit.CurrentColor);
  FFormDestroyed = FForm->OnDestroy.Connect([this](TVeColorForm* AForm) {
    const bool selected = AForm->IsSelected();
    const TColor color = AForm->SelectedColor();
    // Cleared after the choice is copied out and before the report, so that a handler calling
    // Popup again gets a new form, not the one being destroyed.
    FForm = nullptr;
    OnClosed(selected, color);  // the owner may disconnect, or drop this popup, meanwhile
  });
  return FForm.data();
}

void TColorFormPopup::Popup(const QRect& AScreenRect) { MakeForm()->Popup(AScreenRect); }

void TColorFormPopup::Popup(const QPoint& AScreenPoint) { MakeForm()->Popup(AScreenPoint); }

void TColorFormPopup::Close() {
  if (FForm) FForm->close();
}

std::unique_ptr<IMathColorPopup> MakeColorFormPopup(QWidget* AOwner) {
  return std::make_unique<TColorFormPopup>(AOwner);
}

std::unique_ptr<TCustomColorDialog> MakeStandardColorDialog() { return std::make_unique<TStandardColorDialog>(); }

std::unique_ptr<TCustomColorPalette> MakeThemeColorPalette() { return std::make_unique<TMSWord2007ColorPalette>(); }

void InstallStandardColorChoosers(TMathControlPanel& APanel) {
  // Setting the maker that the panel already has keeps the dialog it has made.
  APanel.SetColorDialogClass(&MakeStandardColorDialog);
  APanel.SetColorPaletteClass(&MakeThemeColorPalette);
  APanel.ColorPopupClass = &MakeColorFormPopup;
}

}  // namespace formulant
