// The math input panel: the editor's wrapper of the platform's handwriting control. It keeps
// the panel's settings and sends each to the control only when it changes (and the rectangle
// only while SetPosition is on, the preview height only when it is 0 or more); it shows and
// hides the panel once however often asked; and its event sink turns the control's insert
// event into OnInput with the MathML text, after which the panel forgets its ink and hides.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ink/math_input_control.h"
#include "foundations/core/event.h"

namespace formulant {

class TMathInputPanel;

// The MathML text of a recognised formula.
using TMathInputEvent = TEvent<TMathInputPanel& /*Sender*/, std::u16string_view /*AMathML*/>;

// What the sink answers the control.
enum class TMathInputEventResult : uint8_t { mierOk, mierFail };

// The control's event numbers.
enum class TMathInputEventId : int32_t { mieInsert = 0, mieClose = 1 };

// Receives the control's events for one panel. It does not own the panel; once the panel is
// gone every event fails.
class TMathInputPanelEvents : public std::enable_shared_from_this<TMathInputPanelEvents> {
 public:
  explicit TMathInputPanelEvents(TMathInputPanel* APanel) : FPanel(APanel) {}

  // The control's event by number: insert takes the first argument as the MathML text (no
  // argument fails), close hides the panel, any other number is answered with success and
  // does nothing.
  TMathInputEventResult Invoke(int32_t ADispId, const std::vector<std::u16string>& AParams);
  // OnInput with the text, then the panel's ink is cleared and the panel hidden. Fails
  // without a panel, and when OnInput raised (the panel is cleared and hidden all the same).
  TMathInputEventResult DoInsert(std::u16string_view AMathML);
  // Hides the panel; fails without one.
  TMathInputEventResult DoClose();

  TMathInputPanel* Panel() const { return FPanel; }

 private:
  friend class TMathInputPanel;
  TMathInputPanel* FPanel;
};

class TMathInputPanel {
 public:
  // The panel over the control the installed factory makes. Raises EMathException when
  // there is no factory or it makes no control.
  TMathInputPanel();
  // The panel over the given control; nullptr raises as above.
  explicit TMathInputPanel(std::unique_ptr<TMathInputControl> AControl);
  // Hides the panel and disconnects the sink before the control goes.
  ~TMathInputPanel();
  TMathInputPanel(const TMathInputPanel&) = delete;
  TMathInputPanel& operator=(const TMathInputPanel&) = delete;

  // Gives the control its owner window, then every setting.
  void Init(TMathWindowHandle AHandle);
  // Show when hidden (clearing the ink with ClearOnShow), Hide when shown.
  void Show();
  void Hide();
  // Clears the ink, always.
  void Clear();

  bool Visible() const { return FVisible; }
  const std::u16string& GetCaption() const { return FCaption; }
  void SetCaption(std::u16string_view AValue);
  bool GetEnableAutoGrow() const { return FEnableAutoGrow; }
  void SetEnableAutoGrow(bool AValue);
  bool GetEnableExtButtons() const { return FEnableExtButtons; }
  void SetEnableExtButtons(bool AValue);
  bool GetClearOnShow() const { return FClearOnShow; }
  void SetClearOnShow(bool AValue) { FClearOnShow = AValue; }
  // Whether Left, Top, Right and Bottom are imposed on the panel.
  bool GetSetPosition() const { return FSetPosition; }
  void SetSetPosition(bool AValue);
  int32_t GetLeft() const { return FLeft; }
  void SetLeft(int32_t AValue);
  int32_t GetTop() const { return FTop; }
  void SetTop(int32_t AValue);
  int32_t GetRight() const { return FRight; }
  void SetRight(int32_t AValue);
  int32_t GetBottom() const { return FBottom; }
  void SetBottom(int32_t AValue);
  // Negative: the panel's own.
  int32_t GetPreviewHeight() const { return FPreviewHeight; }
  void SetPreviewHeight(int32_t AValue);

  TMathInputEvent OnInput;
  // Calls OnInput when it is set.
  void DoInput(std::u16string_view AMathML);

  TMathInputControl& Control() const { return *FControl; }
  const std::shared_ptr<TMathInputPanelEvents>& Events() const { return FEvents; }

 private:
  // Sends every setting (Init).
  void ApplySettings();
  void SendPosition();
  // Moves one side of the rectangle.
  void SetSide(int32_t& ASide, int32_t AValue);

  std::unique_ptr<TMathInputControl> FControl;
  std::shared_ptr<TMathInputPanelEvents> FEvents;
  bool FVisible = false;
  std::u16string FCaption = u"Formulant";
  bool FEnableAutoGrow = false;
  bool FEnableExtButtons = true;
  bool FClearOnShow = false;
  bool FSetPosition = false;
  int32_t FLeft = 0;
  int32_t FRight = 0;
  int32_t FTop = 0;
  int32_t FBottom = 0;
  int32_t FPreviewHeight = -1;
  int32_t FConnectionToken = 0;
};

}  // namespace formulant
