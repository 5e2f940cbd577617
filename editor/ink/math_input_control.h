// The handwriting control that the math input panel drives: a window of the platform that
// recognises a handwritten formula and reports it as MathML. The pack has no such control of
// its own; a platform layer that has one registers a factory for it here. Without a factory
// the panel is unsupported and the editor's panel commands do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace formulant {

class TMathInputPanelEvents;

// A native window handle (the owner of the control's window).
using TMathWindowHandle = uintptr_t;

// The control's methods; their results are not asked for.
class TMathInputControl {
 public:
  virtual ~TMathInputControl() = default;
  virtual void SetOwnerWindow(TMathWindowHandle AWindow) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Forgets the ink.
  virtual void Clear() = 0;
  virtual void SetCaptionText(std::u16string_view ACaption) = 0;
  virtual void EnableAutoGrow(bool AEnable) = 0;
  virtual void EnableExtendedButtons(bool AEnable) = 0;
  // The panel's screen rectangle.
  virtual void SetPosition(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) = 0;
  virtual void SetPreviewHeight(int32_t AHeight) = 0;
  // Connects the sink that receives the control's insert and close events; the answer is
  // the connection's cookie, which Unadvise takes back. The control holds the sink while it
  // is connected.
  virtual int32_t Advise(std::shared_ptr<TMathInputPanelEvents> ASink) = 0;
  virtual void Unadvise(int32_t ACookie) = 0;
};

// Makes the platform's control; may answer nullptr or raise when it cannot be made.
using TMathInputControlFactory = std::function<std::unique_ptr<TMathInputControl>()>;

// Installs the factory (an empty one removes it). None is installed by default.
void SetMathInputControlFactory(TMathInputControlFactory AFactory);
const TMathInputControlFactory& MathInputControlFactory();

// Whether the platform has a handwriting control: a factory is installed.
bool IsMathInputPanelSupported();

}  // namespace formulant
