// What the actions and the control panel ask of the colour choosers: the colour dialog, the
// colour palette (its cells, hints and names) and the drop-down palette that an action opens
// under its button. The choosers themselves live elsewhere; the control panel holds a maker
// of each and creates the objects on first use.
#pragma once

#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>
#include <string>

#include "foundations/core/math_color.h"

class QWidget;

namespace formulant {

class IMathColorDialog {
 public:
  virtual ~IMathColorDialog() = default;
  virtual void SetColor(TColor AColor) = 0;
  virtual TColor GetColor() const = 0;
  // Runs modally over the parent; true when a colour was chosen.
  virtual bool Execute(QWidget* AParent) = 0;
};

class IMathColorPalette {
 public:
  virtual ~IMathColorPalette() = default;
  virtual void GetProperties(int32_t& ARows, int32_t& AColumns, bool& AShowMoreColors) const = 0;
  // The colour of a cell; the hint is filled with its name.
  virtual TColor GetColor(int32_t ARow, int32_t AColumn, std::u16string& AHint) const = 0;
  // The name of a colour, empty when the palette has none for it.
  virtual std::u16string GetColorName(TColor AColor) const = 0;
};

// What the drop-down palette shows when it opens.
struct TMathColorPopupInit {
  std::u16string DefaultColorCaption;
  std::u16string TransparentColorCaption;
  bool ShowTransparentColor = false;
  bool HasCurrentColor = false;
  TColor DefaultColor = clDefault;
  TColor TransparentColor = clNone;
  TColor CurrentColor = clDefault;
};

// The drop-down palette: opened once, it reports exactly once that it closed, with or without
// a chosen colour; its owner destroys it after that report (never from inside it).
class IMathColorPopup {
 public:
  virtual ~IMathColorPopup() = default;
  virtual void Init(const TMathColorPopupInit& AInit) = 0;
  // Opens below (or above) a screen rectangle, or at a screen point.
  virtual void Popup(const QRect& AScreenRect) = 0;
  virtual void Popup(const QPoint& AScreenPoint) = 0;
  // Closes without a choice.
  virtual void Close() = 0;

  std::function<void(bool ASelected, TColor AColor)> OnClosed;
};

// The makers the control panel holds; comparable, so that a change can be told.
using TMathColorDialogClass = std::unique_ptr<IMathColorDialog> (*)();
using TMathColorPaletteClass = std::unique_ptr<IMathColorPalette> (*)();
using TMathColorPopupClass = std::unique_ptr<IMathColorPopup> (*)(QWidget* AOwner);

}  // namespace formulant
