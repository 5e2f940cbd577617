// What the editor control asks of the window that shows it: a new layout, scrolling, a
// repaint and the caret. The widget implements it; without a view the control edits alone.
#pragma once

#include <cstdint>

#include "editor/ink/math_input_control.h"

namespace formulant {

class TMathEditView {
 public:
  virtual ~TMathEditView() = default;
  // Lays the document out again and sets the scrollable content size.
  virtual void BuildLayout() {}
  // Brings the caret into view; AScrollOnly moves the scroll positions without a repaint.
  virtual void ScrollCaretIntoView(bool AScrollOnly) { (void)AScrollOnly; }
  virtual void Invalidate() {}
  // Places the caret at the caret stop; AReset creates it anew.
  virtual void UpdateCaret(bool AReset) { (void)AReset; }
  // Takes the selection and highlight again; true when what is shown changed.
  virtual bool UpdateSelectionState() { return false; }
  // The vertical distance of a page move, in device pixels.
  virtual int32_t PageShift() const { return 0; }
  virtual void SetZoom(double AZoom) { (void)AZoom; }
  // What the layout width of the client width types is made of: the client width in device
  // pixels, the horizontal gap on each side and the zoom.
  virtual int32_t ClientWidth() const { return 0; }
  virtual int32_t GapX() const { return 0; }
  virtual double Zoom() const { return 1.0; }
  // The document was replaced: the layout, the selection snapshot and the caret are forgotten.
  virtual void ResetDocumentState() {}
  // After an insert from the input panel: the window takes the focus when it can.
  virtual void TakeFocus() {}
  // The owner window of the input panel.
  virtual TMathWindowHandle WindowHandle() const { return 0; }
};

// The clipboard side of the control's commands (copy, cut, paste); none installed leaves the
// three commands without effect.
class TMathEditClipboardCommands {
 public:
  virtual ~TMathEditClipboardCommands() = default;
  virtual void CopySelection() = 0;
  virtual void CutSelection() = 0;
  virtual void Paste() = 0;
};

}  // namespace formulant
