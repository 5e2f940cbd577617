// The colour dialog behind the "More Colors..." command: an abstract dialog that tests
// replace with scripted answers, and the standard one over Qt's own (non-native) dialog.
#pragma once

#include "foundations/core/math_color.h"

class QWidget;

namespace formulant {

class TCustomColorDialog {
 public:
  virtual ~TCustomColorDialog() = default;
  // Runs the dialog modally over AParent (may be null); true when a colour was chosen.
  virtual bool Execute(QWidget* AParent) = 0;
  virtual TColor GetColor() const = 0;
  virtual void SetColor(TColor AValue) = 0;
};

class TStandardColorDialog : public TCustomColorDialog {
 public:
  bool Execute(QWidget* AParent) override;
  TColor GetColor() const override { return FColor; }
  void SetColor(TColor AValue) override { FColor = AValue; }

 private:
  TColor FColor = clBlack;
};

}  // namespace formulant
