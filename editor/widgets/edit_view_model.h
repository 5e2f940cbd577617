// The editor control's window logic without a window: the layout for the chosen document
// width, the highlight and selection snapshot that painting reads, the caret's geometry,
// painting into an image with the zoom and the gaps, and the keyboard and mouse handling
// that turns keys, characters and points into commands, caret stops and selections. The Qt
// control is a thin shell over it; the tests and the benchmarks drive it directly.
//
// Positions given to it are device pixels of the control's client area; the scroll model
// (shared with the window shell) turns them into content pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "editor/control/math_edit_control.h"
#include "editor/widgets/edit_equation_properties.h"
#include "editor/widgets/paint_damage.h"
#include "foundations/units/layout_data.h"
#include "foundations/units/rect.h"
#include "foundations/units/tex_size.h"
#include "platform/device_context.h"
#include "platform/image.h"
#include "view/scroll_model.h"

namespace formulant {

// What the model asks of the window that shows it.
class TMathEditWindow {
 public:
  virtual ~TMathEditWindow() = default;
  virtual void Invalidate() = 0;
  // The caret was shown, hidden or moved.
  virtual void CaretChanged() = 0;
  virtual bool HasFocus() const = 0;
  virtual void TakeFocus() = 0;
  // The resolution of layout and painting.
  virtual int32_t PixelsPerInch() const = 0;
  // The autoscroll timer (100 ms ticks calling AutoScrollTick).
  virtual void StartScrollTimer() = 0;
  virtual void StopScrollTimer() = 0;
};

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// The caret as the window draws it: device pixels of the client area.
struct TMathCaretGeometry {
  bool Visible = false;
  TRect Rect;
};

class TMathEditViewModel : public TMathEditControlCore, private TEditEquationPropertiesOwner {
 public:
  TMathEditViewModel(TMathScrollModel& AScroll, TMathEditWindow& AWindow);
  ~TMathEditViewModel() override;

  TMathScrollModel& Scroll() { return FScroll; }
  TEditEquationProperties& EditProperties() { return FEditProperties; }

  // ---- events ----
  // A character before it is inserted: replace it, or clear ADoDefault to keep it from the
  // built-in substitutions (- to minus sign, ' to prime, * to asterisk operator).
  std::function<void(TMathInputMode AInputMode, int32_t ACustomInputMode, uint32_t& AChar, bool& ADoDefault)>
      OnTranslateChar;

  // ---- state (the display settings, the width type and the property changes are the core's) ----
  void SetRootEquationProperties(TRootEquationProperties* ARoot);

  // ---- layout ----
  const TLayoutData& Layout() const { return FLayout; }
  const TRect& ContentRect() const { return FRect; }
  bool NeedRebuild() const { return FNeedRebuild; }
  // How many layouts ran (tests and benchmarks count them).
  int32_t LayoutCount() const { return FLayoutCount; }
  // Lays out again when marked or when the resolution changed.
  void EnsureLayout();
  // Lays out again when the client width decides the layout width.
  void ClientResized();
  void ZoomChanged();
  void Scrolled();
  // Caret height of an atom (the empty document's without one), content pixels.
  int32_t GetCaretHeight(TMathAtom* AAtom);
  // The atom under a content point counted from the top left of the content.
  TMathAtom* GetAtomAt(int32_t AX, int32_t AY);

  // ---- painting ----
  // Draws the document on an image that covers the client area at ADevicePixelRatio image
  // pixels per device pixel; AClip is in device pixels. The background is left to the caller.
  void Paint(platform::Image& AImage, double ADevicePixelRatio, const TRect& AClip);
  // Brings an image that shows the last paint up to date: only the parts whose drawing
  // changed are filled with ABackground (00BBGGRR) and drawn again, the pixels ending up as
  // a whole paint over the background would make them. The first paint, and the first after
  // ForgetPaint, draws the whole image. Answers the rectangles drawn, image pixels.
  std::vector<platform::IntRect> PaintChanges(platform::Image& AImage, double ADevicePixelRatio,
                                              uint32_t ABackground);
  // The image given to PaintChanges no longer shows the last paint.
  void ForgetPaint() { FDamage.Forget(); }
  const TMathCaretGeometry& Caret() const { return FCaret; }
  // The window got or lost the focus; losing it ends a one-key mode.
  void FocusChanged();
  // View updates after a selection change made from outside.
  void UpdateSelection(bool AScrollToCaret);

  // ---- keyboard (virtual-key codes and the shift state) ----
  // True when the key was consumed. A key that types no character (a bound key, a chord with
  // Ctrl or Alt, Escape, the arrows, Enter, Tab...) ends a one-key mode; Escape then does
  // nothing else. Alt with keypad digits types a character and keeps the mode.
  bool KeyDown(uint16_t AKey, TShiftState AShift);
  // A typed code point; true when it was inserted or swallowed, false for a control
  // character that is left to the window.
  bool KeyPress(uint32_t AChar);
  // Alt was released: a code typed on the numeric keypad meanwhile is inserted.
  bool AltReleased();
  // Text committed by an input method: each code point as typed.
  void InputMethodCommit(std::u16string_view AText);
  uint32_t TranslateChar(uint32_t AChar);
  // Whether an editor binding takes the shortcut before the window's own shortcuts.
  bool WantsShortcut(uint16_t AKey, TShiftState AShift) const;

  // Page moves also move the view by the page; every other command as the core runs it.
  bool ExecuteCommand(TMathEditCommand ACommand) override;

  // ---- mouse (device pixels of the client area) ----
  void MouseDown(TMouseButton AButton, int32_t AX, int32_t AY);
  void MouseMove(int32_t AX, int32_t AY);
  void MouseUp(TMouseButton AButton);
  void AutoScrollTick();
  bool SelectingByMouse() const { return FSelectionByMouse; }
  // The caret stop under a device point.
  TStopProperties StopAt(int32_t AX, int32_t AY);

  // Brings the moving end of the selection into view; AOnlySetPosition sets the scroll
  // positions without scrolling the window.
  void ScrollCaretIntoView(bool AOnlySetPosition);
  // Takes the highlight and selection again; true when what is shown changed.
  bool UpdateSelectionState();
  // The distance of a page move, device pixels.
  int32_t PageShift() const;

 private:
  class ViewPort;

  // What the control core asks of its view.
  void ViewBuildLayout() { LayOut(FWindow.PixelsPerInch()); }
  void ViewInvalidate();
  void ViewUpdateCaret(bool AReset);
  // The document was replaced: the layout, the snapshot and the reported selection go.
  void ViewResetDocumentState();
  // TEditEquationPropertiesOwner
  TMathAtom* HighlightAtom() const override { return FHightlightAtom; }
  bool HighlightBaseOnly() const override { return FHightlightBaseOnly; }
  TSelectionProperties SelectionSnapshot() const override { return FSelectionProp; }
  void EditPropertyChanged(bool ARebuild, bool ACaretReset) override;

  TEquationLayoutInfo LayoutInfo(platform::DeviceContext* ADC, int32_t APixelsPerInch);
  // Draws the document with the zoom, the gaps and the scroll position; AClip (device
  // pixels) limits the atoms drawn, not the pixels.
  void DrawDocument(platform::DeviceContext& ADC, double ADevicePixelRatio, const TRect& AClip);
  void LayOut(int32_t APixelsPerInch);
  void SetLayoutBox(const TLayoutData& ABox);
  void InitSelectionState();
  TMathAtom* GetHighlightAtom(bool& ABaseOnly);
  bool CaretMustShow() const;
  void PlaceCaret();
  // After the selection moved under the mouse: repaint when it shows differently, then the caret.
  void MouseSelectionMoved(bool AChanged);
  bool CanMouseSelect() const;
  void PageMoved(bool AUp);

  TMathScrollModel& FScroll;
  TMathEditWindow& FWindow;
  std::unique_ptr<ViewPort> FViewPort;
  TEditEquationProperties FEditProperties;
  platform::Image FMeasureImage{1, 1};
  std::unique_ptr<platform::DeviceContext> FMeasureDC;
  TPaintDamage FDamage;
  int32_t FCacheDpi = 0;
  bool FNeedRebuild = true;
  int32_t FLayoutCount = 0;
  TLayoutData FLayout;
  TRect FRect;
  bool FEditPropertiesInit = false;
  bool FHightlightBaseOnly = false;
  TMathAtom* FHightlightAtom = nullptr;
  TSelectionProperties FSelectionProp;
  TMathCaretGeometry FCaret;
  int32_t FCaretHeight = 0;
  bool FCaretInit = false;
  int64_t FAltCode = -1;
  bool FIgnoreNextChar = false;
  bool FSelectionByMouse = false;
  bool FScrollTimerActive = false;
  int32_t FScrollShiftX = 0;
  int32_t FScrollShiftY = 0;
  int32_t FLastMouseX = 0;
  int32_t FLastMouseY = 0;
};

}  // namespace formulant
