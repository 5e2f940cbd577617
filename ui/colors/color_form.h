// The drop-down colour chooser: a borderless window of colour cells between a default button
// (and optionally a transparent one) and a "More Colors..." command. It opens below a
// rectangle, at a point or under a control, is driven by the mouse or the arrow keys, and
// frees itself when it closes; its opener reads the result in OnDestroy.
#pragma once

#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundations/core/event.h"
#include "foundations/core/math_color.h"
#include "ui/colors/color_chooser_source.h"

class QButtonGroup;

namespace formulant {

// One cell or command of the chooser.
class TVeColorButton : public QToolButton {
 public:
  explicit TVeColorButton(QWidget* AParent);
  // Caption, hint (shown only when not empty), the colour it stands for, pressed or not; a
  // real colour (neither clNone nor clDefault) is shown as a cell of AGlyphSize pixels.
  void SetProperties(const std::u16string& ACaption, const std::u16string& AHint, bool ASelected, TColor AColor,
                     int AGlyphSize);
  TColor SelectedColor() const { return FSelectedColor; }

 private:
  TColor FSelectedColor = clNone;
};

class TVeColorForm : public QWidget {
 public:
  // ASource answers the palette's questions; null takes DefaultColorChooserSource().
  explicit TVeColorForm(TColorChooserSource* ASource = nullptr, QWidget* AParent = nullptr);
  ~TVeColorForm() override;

  // Builds the buttons. AIsSelectedColor says that ASelectedColor is a real current colour:
  // only then is a matching button pressed and highlighted.
  void Init(const std::u16string& ADefaultCaption, const std::u16string& ATransparentCaption,
            bool AShowTransparentColor, bool AIsSelectedColor, TColor ADefaultColor, TColor ATransparentColor,
            TColor ASelectedColor);

  // Places and shows the form (not modal): at a point, below a rectangle (above it when there
  // is no room), or below a control's client rectangle.
  void Popup(QPoint APoint);
  void Popup(const QRect& ARect);
  void Popup(QWidget* AControl);

  bool IsSelected() const { return FIsSelected; }
  TColor SelectedColor() const { return FSelectedColor; }
  int SelectedColorIndex() const { return FSelectedColorIndex; }
  int Columns() const { return FColumns; }
  bool ShowTransparentColor() const { return FShowTransparentColor; }
  bool ShowMoreColors() const { return FShowMoreColors; }
  // Every button in keyboard order.
  const std::vector<TVeColorButton*>& ColorList() const { return FColorList; }

  // The pixels per inch that lengths are scaled by (96: unscaled; 0 reads the screen's).
  void SetPixelsPerInch(int AValue) { FPixelsPerInch = AValue; }
  int ScaleValue(int AValue) const;

  // Called at the start of the form's destruction, while the result can still be read.
  TEvent<TVeColorForm*> OnDestroy;
  // The work area of the monitor nearest to a point (none without a monitor); replaceable.
  std::function<std::optional<QRect>(QPoint)> WorkAreaAt;
  // A millisecond tick count, for the close timing; replaceable.
  std::function<int64_t()> TickCount;

 protected:
  void keyPressEvent(QKeyEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  TVeColorButton* AddButton(const std::u16string& ACaption, const std::u16string& AHint, bool ASelected,
                            TColor AColor, int AGlyphSize);
  void ButtonClicked(TVeColorButton* AButton);
  void MoreColors();
  void Highlight(int AIndex);
  void Deactivated();
  void ShowAt(QPoint ATopLeft);

  TColorChooserSource* FSource;
  QButtonGroup* FGroup;
  bool FIsSelected = false;
  TColor FSelectedColor = clNone;
  bool FShowTransparentColor = false;
  bool FShowMoreColors = false;
  int FColumns = 0;
  int FSelectedColorIndex = -1;
  int64_t FShowTime = 0;
  int FPixelsPerInch = 0;
  bool FInDialog = false;
  std::vector<TVeColorButton*> FColorList;
};

// The work area of the screen nearest to the point; none when there is no screen.
std::optional<QRect> NearestScreenWorkArea(QPoint APoint);

}  // namespace formulant
