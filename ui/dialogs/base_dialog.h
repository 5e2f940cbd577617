// The base of every property dialog: the dialog font from the control panel, the OK,
// Cancel and Help buttons at the bottom right (Help only when the panel enables it, and it
// then asks the panel's help hook with the dialog's identity), re-labelling when the
// language changes, scaling by the screen's resolution and the symbol-grid font.
//
// A dialog builds its controls into ClientArea() in its constructor and calls FormCreate()
// at the end of it. OK first corrects the text of every spin and size edit in the dialog,
// as leaving them would, so that the getters read what the edits show.
#pragma once

#include <QDialog>

#include <string>

#include "localization/math_localize.h"
#include "ui/panel/math_dialog_form.h"

class QPushButton;

namespace formulant {

class TMathAtom;

class TVeBaseMathForm : public QDialog, public IMathLocalize {
 public:
  explicit TVeBaseMathForm(QWidget* AOwner = nullptr);
  ~TVeBaseMathForm() override;

  TMathDialogForm FormId() const { return FFormId; }

  // The button captions; a dialog's override calls it first, then sets its own texts.
  void Localize() override;

  // A length of the 96-dpi design scaled to the dialog's resolution.
  int ScaleValue(int AValue) const;
  float ScaleValueFloat(float AValue) const;
  // The resolution ScaleValue uses; 0 (the default) is the screen's.
  void SetPixelsPerInch(int AValue) { FPixelsPerInch = AValue; }
  int PixelsPerInch() const;

  // The math font of a symbol grid: the atom's font when there is an atom and the panel says
  // so, otherwise the panel's grid font.
  static std::u16string GetGridFontname(const TMathAtom* AAtom, const std::u16string& ADefaultFontname);

  QWidget* ClientArea() const { return FClientArea; }
  QPushButton* OkButton() const { return FOk; }
  QPushButton* CancelButton() const { return FCancel; }
  QPushButton* HelpButton() const { return FHelp; }

  void accept() override;

 protected:
  // The panel's font, the texts, and the Help button shown or hidden.
  void FormCreate();
  TMathDialogForm FFormId = TMathDialogForm::mdfBase;

 private:
  QWidget* FClientArea;
  QPushButton* FOk;
  QPushButton* FCancel;
  QPushButton* FHelp;
  int FPixelsPerInch = 0;
  TMathLocalizeRegistration FRegistration{this};
};

}  // namespace formulant
