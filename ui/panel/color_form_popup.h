// The standard colour choosers of the program, put behind what the actions ask of them: the
// drop-down theme palette (TVeColorForm) as the actions' drop-down palette, answering its
// questions from the current control panel, and the standard dialog and theme palette as the
// panel's makers.
#pragma once

#include <QPointer>

#include <memory>

#include "ui/colors/color_chooser_source.h"
#include "ui/colors/color_form.h"
#include "ui/panel/color_choosers.h"

namespace formulant {

class TMathControlPanel;

// The colour questions of a chooser answered by the current control panel (its events, its
// palette and its dialog).
class TPanelColorSource : public TColorChooserSource {
 public:
  void GetPaletteProperties(int& ARows, int& AColumns, bool& AShowMoreColors) override;
  TColor GetColorProperties(int ARow, int AColumn, std::u16string& AColorHint) override;
  std::u16string GetColorName(TColor AColor) override;
  bool ExecuteColorDialog(TColor& AColor, QWidget* AParent) override;
};

// The drop-down palette over a TVeColorForm. The form closes itself (on a choice, Escape or
// losing the focus) and frees itself; its closing is reported once through OnClosed.
class TColorFormPopup : public IMathColorPopup {
 public:
  explicit TColorFormPopup(QWidget* AOwner) : FOwner(AOwner) {}
  ~TColorFormPopup() override;

  void Init(const TMathColorPopupInit& AInit) override { FInit = AInit; }
  void Popup(const QRect& AScreenRect) override;
  void Popup(const QPoint& AScreenPoint) override;
  void Close() override;

  // The open form, null before Popup and after it closed.
  TVeColorForm* Form() const { return FForm.data(); }

 private:
  TVeColorForm* MakeForm();

  QPointer<QWidget> FOwner;
  TMathColorPopupInit FInit;
  QPointer<TVeColorForm> FForm;
  TConnection FFormDestroyed;
  TPanelColorSource FSource;
};

std::unique_ptr<IMathColorPopup> MakeColorFormPopup(QWidget* AOwner);
std::unique_ptr<TCustomColorDialog> MakeStandardColorDialog();
std::unique_ptr<TCustomColorPalette> MakeThemeColorPalette();

// Gives a panel the program's choosers again: the standard colour dialog, the theme palette
// and the drop-down theme palette (every panel starts with them).
void InstallStandardColorChoosers(TMathControlPanel& APanel);

}  // namespace formulant
