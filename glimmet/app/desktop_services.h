// The modal dialogs of Glimmet's main window: a colour dialog and an error box. The program
// uses the Qt forms; tests plug in scripted answers.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace formulant {

class TDesktopServices {
 public:
  virtual ~TDesktopServices() = default;
  // True with the chosen colour in AColor (which starts as the current one) on OK.
  virtual bool ChooseColor(QWidget* AParent, QColor& AColor) = 0;
  // An error box; the text is shown as plain text.
  virtual void ShowError(QWidget* AParent, const QString& ACaption, const QString& AText) = 0;
};

class TQtDesktopServices : public TDesktopServices {
 public:
  bool ChooseColor(QWidget* AParent, QColor& AColor) override;
  void ShowError(QWidget* AParent, const QString& ACaption, const QString& AText) override;
};

}  // namespace formulant
