// What the actions and the control panel ask of the colour choosers: the colour dialog
// (TCustomColorDialog), the colour palette with its cells, hints and names (TCustomColorPalette)
// and the drop-down palette that an action opens under its button. The control panel holds a
// maker of each and creates the objects on first use.
#pragma once

#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>
#include <string>

#include "foundations/core/event.h"
#include "foundations/core/math_color.h"
#include "ui/colors/color_dialog.h"
#include "ui/colors/color_palette.h"

class QWidget;

namespace formulant {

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

  TEvent<bool /*ASelected*/, TColor /*AColor*/> OnClosed;
};

// The makers the control panel holds; comparable, so that a change can be told.
using TMathColorDialogClass = std::unique_ptr<TCustomColorDialog> (*)();
using TMathColorPaletteClass = std::unique_ptr<TCustomColorPalette> (*)();
using TMathColorPopupClass = std::unique_ptr<IMathColorPopup> (*)(QWidget* AOwner);

}  // namespace formulant
