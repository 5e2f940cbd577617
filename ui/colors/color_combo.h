// The colour combo box of the dialogs: a swatch of the chosen colour with its name and a
// drop-down button that opens the drop-down colour chooser below it (above when there is no
// room), by a left click, the Down key or F4.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "foundations/core/event.h"
#include "foundations/core/math_color.h"
#include "ui/colors/color_chooser_source.h"

namespace formulant {

class TVeColorForm;

class TVeColorCombo : public QWidget {
 public:
  // ASource names colours and fills the chooser; null takes DefaultColorChooserSource().
  explicit TVeColorCombo(QWidget* AParent = nullptr, TColorChooserSource* ASource = nullptr);
  ~TVeColorCombo() override;

  TColor SelectedColor() const { return FSelectedColor; }
  // Stores the colour and clears Empty.
  void SetSelectedColor(TColor AValue);
  TColor DefaultColor() const { return FDefaultColor; }
  void SetDefaultColor(TColor AValue);
  TColor TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TColor AValue);
  bool Empty() const { return FEmpty; }
  void SetEmpty(bool AValue);
  bool ShowTransparentColor() const { return FShowTransparentColor; }
  void SetShowTransparentColor(bool AValue);
  bool ShowDefaultName() const { return FShowDefaultName; }
  void SetShowDefaultName(bool AValue);
  bool ShowTransparentName() const { return FShowTransparentName; }
  void SetShowTransparentName(bool AValue);
  bool ShowColorName() const { return FShowColorName; }
  void SetShowColorName(bool AValue);
  const std::u16string& DefaultCaption() const { return FDefaultCaption; }
  void SetDefaultCaption(const std::u16string& AValue);
  const std::u16string& TransparentCaption() const { return FTransparentCaption; }
  void SetTransparentCaption(const std::u16string& AValue);

  // The text drawn over the swatch; empty when none is drawn.
  std::u16string CaptionText() const;
  // The colour of that text: the one of clWindow and clWindowText farther from the swatch.
  TColor CaptionColor() const;
  // Where the swatch and the caption are drawn (the caption centred, cut with an ellipsis
  // when longer).
  QRect CaptionRect() const;

  // Wide enough for the default caption, the transparent one when offered, and the current
  // caption.
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

  // Opens the chooser, or closes the open one.
  void DropDown();
  TVeColorForm* PopupForm() const { return FPopupForm; }

  // Raised when a colour is chosen in the chooser.
  TEvent<> OnSelectedColorChange;
  // Replaces the screen's work areas for the chooser this combo opens (tests).
  std::function<std::optional<QRect>(QPoint)> WorkAreaAt;

 protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void enterEvent(QEnterEvent* AEvent) override;
  void leaveEvent(QEvent* AEvent) override;
  void focusInEvent(QFocusEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;

 private:
  void PopupDestroyed(TVeColorForm* AForm);
  void AdjustHeight();
  void Paint();
  // A change of what is shown may change the room the caption needs.
  void Repaint(bool AChanged) {
    if (!AChanged) return;
    updateGeometry();
    update();
  }
  int ButtonWidth() const;
  int TextWidth(const std::u16string& AText) const;

  TColorChooserSource* FSource;
  TVeColorForm* FPopupForm = nullptr;
  TConnection FPopupDestroyed;
  TColor FDefaultColor = clDefault;
  TColor FTransparentColor = clNone;
  bool FHotTrack = false;
  bool FPressed = false;
  bool FEmpty = false;
  TColor FSelectedColor = clDefault;
  bool FShowTransparentColor = false;
  std::u16string FDefaultCaption;
  std::u16string FTransparentCaption;
  bool FShowDefaultName = true;
  bool FShowTransparentName = false;
  bool FShowColorName = true;
};

}  // namespace formulant
