/*
 * Gets a colour for one edit control in the way UserInterface selects and hands it to
 * ApplyColorToControl, which a subclass supplies. ExecuteTarget keeps the control in FMathControl
 * while a palette or dialog is open; being a QPointer, it turns null if the control is destroyed
 * meanwhile. The dialog path has its answer when the dialog call returns, while the palette path
 * ends in PaletteClosed once the palette raises OnClosed. Both store a chosen colour in FColor,
 * which cuiNone applies without asking.
 */
#include "ui/actions/color_action.h"

#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "editor/widgets/math_edit_control.h"
#include "foundations/core/message_beep.h"
#include "localization/math_string_names.h"
#include "ui/panel/control_panel.h"

namespace formulant {

namespace {

constexpr TMathStringId kTransparentCaptionId = kStrTransparent;
constexpr TMathStringId kParentColorCaptionId = kStrParentColor;

// The visible button (not a menu) the action was triggered from, under the mouse.
QWidget* ActionComponent(const QAction& AAction) {
  for (QObject* object : AAction.associatedObjects()) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Menus are passed over; with no match the caller opens the palette at the cursor.
    if (widget && !qobject_cast<QMenu*>(widget) && widget->isVisible() && widget->underMouse()) return widget;
  }
  return nullptr;
}

}  // namespace

TCustomMathColorAction::TCustomMathColorAction(QObject* AOwner) : TCustomMathAction(AOwner) {}

TCustomMathColorAction::~TCustomMathColorAction() {
  // The palettes go without calling back into the action.
  FPopupClosed.Disconnect();
  FClosedPopupClosed.Disconnect();
}

TMathEditControl* TCustomMathColorAction::MathControl() const { return FMathControl; }

void TCustomMathColorAction::Localize() {
  TCustomMathAction::Localize();
  DefaultColorCaption = GetMathString(kParentColorCaptionId);
  TransparentColorCaption = GetMathString(kTransparentCaptionId);
}

void TCustomMathColorAction::ExecuteTarget(QObject* ATarget) {
  if (FPopup) {
    FPopup->Close();
    return;
  }
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  FMathControl = control;
  switch (UserInterface) {
    case TMathColorUserInterface::cuiAdvanced:
      if (CurrentControlPanel().ColorPopupClass) {
        OpenPalette(control);
        break;
      }
      // Without a drop-down palette the colour dialog chooses.
      [[fallthrough]];
    case TMathColorUserInterface::cuiColorDialog:
      RunColorDialog(control);
      break;
    case TMathColorUserInterface::cuiNone:
      FMathControl = nullptr;
      ApplyColorToControl(control, FColor);
      break;
  }
}

void TCustomMathColorAction::OpenPalette(TMathEditControl* AControl) {
  TMathColorPopupInit init;
  init.DefaultColorCaption = DefaultColorCaption;
  init.TransparentColorCaption = TransparentColorCaption;
  init.ShowTransparentColor = ShowTransparentColor;
  init.DefaultColor = DefaultColor;
  init.TransparentColor = TransparentColor;
  GetCurrentColor(AControl, init.HasCurrentColor, init.CurrentColor);
  FPopup = CurrentControlPanel().ColorPopupClass(AControl->window());
  if (!FPopup) {
    FMathControl = nullptr;
    return;
  }
  // Reached from the palette's own event handling: nothing may leave it.
  FPopupClosed = FPopup->OnClosed.Connect([this](bool ASelected, TColor AColor) {
    try {
      PaletteClosed(ASelected, AColor);
    } catch (...) {
      MessageBeep();
    }
  });
  // Init and Popup follow the connection, so a close reported during either is heard.
  FPopup->Init(init);
  OnShowVeColorForm(*this);
  if (QWidget* button = ActionComponent(*this))
    FPopup->Popup(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
  else
    FPopup->Popup(QCursor::pos());
}

void TCustomMathColorAction::RunColorDialog(TMathEditControl* AControl) {
  bool hasColor = false;
  TColor color = DefaultColor;
  GetCurrentColor(AControl, hasColor, color);
  // Without a common colour the dialog starts on clDefault, whatever GetCurrentColor wrote.
  if (!hasColor) color = clDefault;
  const bool chosen = CurrentControlPanel().ExecuteColorDialog(this, color);
  // Null if the control was destroyed while the dialog was open; the chosen colour is then
  // dropped.
  TMathEditControl* control = FMathControl;
  FMathControl = nullptr;
  if (chosen && control) {
    FColor = color;
    ApplyColorToControl(control, color);
  }
}

void TCustomMathColorAction::PaletteClosed(bool ASelected, TColor AColor) {
  if (!FPopup) return;
  TMathEditControl* control = FMathControl;
  // This runs inside the palette's own event handling, so the palette is only set aside:
  // destroying it now would pull the object from under its running code. FPopup is null from here
  // on, so a repeated close report returns at the first line.
  FClosedPopup = std::move(FPopup);
  FClosedPopupClosed = std::move(FPopupClosed);
  // Passing this as context cancels the call if the action is destroyed first.
  QTimer::singleShot(0, this, [this] {
    if (!FClosedPopup) return;
    FClosedPopupClosed.Disconnect();
    FClosedPopup.reset();
  });
  FMathControl = nullptr;
  if (ASelected) {
    FColor = AColor;
    if (control) {
      ApplyColorToControl(control, AColor);
      if (control->focusPolicy() != Qt::NoFocus && control->isEnabled() && control->isVisible()) control->setFocus();
      control->window()->raise();
    }
  }
  // Listeners already see PaletteOpen() false and MathControl() null.
  OnHideVeColorForm(*this);
}

}  // namespace formulant
