/*
 * Connects the editor to a handwriting control through a panel and a shared event sink. Setters
 * store a value first and then forward it, and Init replays the stored state. Events travel the
 * other way: the control calls Invoke, which reaches the panel through a raw pointer and ends in
 * OnInput or a hide. The panel's destructor sets that pointer to null, so the sink can outlive the
 * panel, even in the middle of an insert.
 */
#include "editor/ink/math_input_panel.h"

#include <exception>
#include <utility>

#include "foundations/text/math_error.h"

namespace formulant {

namespace {

[[noreturn]] void RaiseNoControl() { throw EMathException(u"The math input control is not available."); }

// Leaves a null product of the factory to the constructor that takes the control, which raises the
// same exception.
std::unique_ptr<TMathInputControl> MakeControl() {
  const TMathInputControlFactory& factory = MathInputControlFactory();
  if (!factory) RaiseNoControl();
  return factory();
}

}  // namespace

// ---- events ----

TMathInputEventResult TMathInputPanelEvents::Invoke(int32_t ADispId, const std::vector<std::u16string>& AParams) {
  // The enum has a fixed int32_t base, so the cast is defined for every number; 7, say, matches no
  // case and reaches the final mierOk.
  switch (static_cast<TMathInputEventId>(ADispId)) {
    case TMathInputEventId::mieInsert:
      if (AParams.empty()) return TMathInputEventResult::mierFail;
      return DoInsert(AParams.front());
    case TMathInputEventId::mieClose:
      return DoClose();
  }
  return TMathInputEventResult::mierOk;
}

TMathInputEventResult TMathInputPanelEvents::DoInsert(std::u16string_view AMathML) {
  // The handler may free the panel, which lets go of this sink.
  const std::shared_ptr<TMathInputPanelEvents> keep = shared_from_this();
  if (!FPanel) return TMathInputEventResult::mierFail;
  // The text is the caller's; the handler may make the control let go of it.
  const std::u16string text(AMathML);
  bool raised = false;
  try {
    FPanel->DoInput(text);
  } catch (const std::exception&) {
    // Nothing goes back into the platform's event call.
    raised = true;
  }
  // Read again because the handler may have destroyed the panel, whose destructor sets this
  // pointer to null.
  if (!FPanel) return TMathInputEventResult::mierFail;
  // Clear reaches the control even if the handler has already hidden the panel; Hide then returns
  // at once.
  FPanel->Clear();
  FPanel->Hide();
  return raised ? TMathInputEventResult::mierFail : TMathInputEventResult::mierOk;
}

TMathInputEventResult TMathInputPanelEvents::DoClose() {
  if (!FPanel) return TMathInputEventResult::mierFail;
  FPanel->Hide();
  return TMathInputEventResult::mierOk;
}

// ---- panel ----

TMathInputPanel::TMathInputPanel() : TMathInputPanel(MakeControl()) {}

TMathInputPanel::TMathInputPanel(std::unique_ptr<TMathInputControl> AControl) : FControl(std::move(AControl)) {
  // Tested before the first use of FControl. A throw here also means the destructor, which uses
  // FControl untested, does not run.
  if (!FControl) RaiseNoControl();
  // Must be owned by a shared_ptr, since DoInsert calls shared_from_this.
  FEvents = std::make_shared<TMathInputPanelEvents>(this);
  FConnectionToken = FControl->Advise(FEvents);
}

TMathInputPanel::~TMathInputPanel() {
  Hide();
  // Cut before Unadvise, as others may still hold the sink: DoInsert's own reference does while a
  // handler frees the panel.
  FEvents->FPanel = nullptr;
  FControl->Unadvise(FConnectionToken);
}

void TMathInputPanel::Init(TMathWindowHandle AHandle) {
  FControl->SetOwnerWindow(AHandle);
  ApplySettings();
}

// Sends without comparing. The setters skip equal values, so a default such as the initial caption
// reaches the control only from here.
void TMathInputPanel::ApplySettings() {
  FControl->SetCaptionText(FCaption);
  FControl->EnableAutoGrow(FEnableAutoGrow);
  FControl->EnableExtendedButtons(FEnableExtButtons);
  if (FSetPosition) SendPosition();
  if (FPreviewHeight >= 0) FControl->SetPreviewHeight(FPreviewHeight);
}

void TMathInputPanel::SendPosition() { FControl->SetPosition(FLeft, FTop, FRight, FBottom); }

void TMathInputPanel::Show() {
  if (FVisible) return;
  FControl->Show();
  if (FClearOnShow) FControl->Clear();
  // Set last, so a control call that throws leaves the panel counted as hidden.
  FVisible = true;
}

void TMathInputPanel::Hide() {
  if (!FVisible) return;
  FControl->Hide();
  FVisible = false;
}

void TMathInputPanel::Clear() { FControl->Clear(); }

void TMathInputPanel::SetCaption(std::u16string_view AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  FControl->SetCaptionText(FCaption);
}

void TMathInputPanel::SetEnableAutoGrow(bool AValue) {
  if (AValue == FEnableAutoGrow) return;
  FEnableAutoGrow = AValue;
  FControl->EnableAutoGrow(AValue);
}

void TMathInputPanel::SetEnableExtButtons(bool AValue) {
  if (AValue == FEnableExtButtons) return;
  FEnableExtButtons = AValue;
  FControl->EnableExtendedButtons(AValue);
}

void TMathInputPanel::SetSetPosition(bool AValue) {
  if (AValue == FSetPosition) return;
  FSetPosition = AValue;
  // Switching on sends the sides stored so far; switching off sends nothing.
  if (FSetPosition) SendPosition();
}

// ASide refers to one of the panel's own fields, so SendPosition already sees the new value. From
// zeros with FSetPosition on, SetLeft(10) then SetTop(20) sends (10, 0, 0, 0) and (10, 20, 0, 0).
void TMathInputPanel::SetSide(int32_t& ASide, int32_t AValue) {
  if (AValue == ASide) return;
  ASide = AValue;
  if (FSetPosition) SendPosition();
}

void TMathInputPanel::SetLeft(int32_t AValue) { SetSide(FLeft, AValue); }
void TMathInputPanel::SetTop(int32_t AValue) { SetSide(FTop, AValue); }
void TMathInputPanel::SetRight(int32_t AValue) { SetSide(FRight, AValue); }
void TMathInputPanel::SetBottom(int32_t AValue) { SetSide(FBottom, AValue); }

void TMathInputPanel::SetPreviewHeight(int32_t AValue) {
  if (AValue == FPreviewHeight) return;
  FPreviewHeight = AValue;
  if (AValue >= 0) FControl->SetPreviewHeight(AValue);
}

void TMathInputPanel::DoInput(std::u16string_view AMathML) {
  // A listener may free the panel and with it OnInput: the event stays sound.
  OnInput(*this, AMathML);
}

}  // namespace formulant
