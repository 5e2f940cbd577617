// The size edit of the dialogs: the text form of a size ("1.5 pt", "0.5 <axh>", "2 [h]",
// "Default") under the kinds it allows, stepped with keys, wheel and the up-down pair, and
// the "..." button (or Ctrl+Enter, Alt+Down) that opens the size dialog.
//
// Value reads the size with its number kept in the limits of its kind, so a dialog that
// reads it when OK is pressed with the focus still in the edit never gets a number out of
// range; text that does not read gives a zero size in the default unit.
#pragma once

#include "foundations/units/math_size.h"
#include "ui/dialogs/dimension_text.h"
#include "ui/dialogs/step_edit.h"

namespace formulant {

class TVeDimensionEdit : public TStepEdit {
 public:
  explicit TVeDimensionEdit(QWidget* AParent = nullptr);

  TDimensionAllowModes Allowed() const { return FRules.Allowed; }
  void SetAllowed(TDimensionAllowModes AValue) { FRules.Allowed = AValue; }
  TSizeDimension DefaultDimension() const { return FRules.DefaultDimension; }
  void SetDefaultDimension(TSizeDimension AValue) { FRules.DefaultDimension = AValue; }
  const std::u16string& DialogCaption() const { return FDialogCaption; }
  void SetDialogCaption(const std::u16string& AValue) { FDialogCaption = AValue; }
  void SetDecimalSeparator(char16_t AValue) { FRules.DecimalSeparator = AValue; }
  const TDimensionTextRules& Rules() const { return FRules; }

  TTeXSize Value() const;
  void SetValue(const TTeXSize& AValue);
  // A fixed size's number and unit; 0 in the default unit for any other text.
  TMathSizeEx ValueEx() const;
  void SetValueEx(const TMathSizeEx& AValue);
  bool Empty() const;
  // True clears the text; false writes a zero size into an empty text.
  void SetEmpty(bool AValue);

  // Opens the size dialog on the edit's size and takes its size on OK; nothing unless
  // editing is allowed.
  void OpenDialog();
  QToolButton* DialogButton() const { return FButton; }

  // Text that does not read becomes a zero size in the default unit; a number beyond the
  // limits of its kind is brought into them.
  void CheckInput() override;

 protected:
  void DoStep(TStepDirection ADirection) override;
  void keyPressEvent(QKeyEvent* AEvent) override;

 private:
  std::u16string Text() const { return text().toStdU16String(); }

  TDimensionTextRules FRules;
  std::u16string FDialogCaption = u"Size";
  QToolButton* FButton;
};

}  // namespace formulant
