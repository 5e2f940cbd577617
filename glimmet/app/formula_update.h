// How Glimmet's main window keeps the text box and the shown formula in step: the text is
// read on every change while live update is on, else only on the Update button; a text that
// does not read leaves the formula as it was and names the error and its place in the status
// bar; a formula changed in the control (a paste, a toggle) is written back to the text box
// without being read again. No widgets here: the window and the tests plug in ports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formulant {

// The display control as the update sees it.
class TFormulaTarget {
 public:
  virtual ~TFormulaTarget() = default;
  // One formula from the text; false with the error and its 1-based position.
  virtual bool TrySetText(std::u16string_view AText, std::u16string& AError, int32_t& APosition) = 0;
  // One paragraph per line; false with the 1-based number of the first bad line too.
  virtual bool TrySetList(const std::vector<std::u16string>& ALines, int32_t& AIndex, std::u16string& AError,
                          int32_t& APosition) = 0;
  virtual std::u16string Text() const = 0;
};

// The status text of a text that did not read: the error and its place, the line first when
// the formula has several lines (ALine 0 for a single one).
std::u16string ParseErrorStatus(std::u16string_view AError, int32_t ALine, int32_t APosition);

class TFormulaUpdater {
 public:
  explicit TFormulaUpdater(TFormulaTarget& ATarget) : FTarget(ATarget) {}

  bool LiveUpdate() const { return FLiveUpdate; }
  void SetLiveUpdate(bool AValue) { FLiveUpdate = AValue; }
  bool Multiline() const { return FMultiline; }
  void SetMultiline(bool AValue) { FMultiline = AValue; }
  // The parse error shown in the status bar; empty after a text that read.
  const std::u16string& ErrorStatus() const { return FErrorStatus; }
  bool Locked() const { return FLocked; }

  // The text box changed: the formula follows while live update is on.
  void TextChanged(std::u16string_view AText);
  // Reads the text into the formula now (the Update button); nothing while locked.
  void UpdateFormula(std::u16string_view AText);
  // The formula changed in the control: its LaTeX goes to the text box through ASetText
  // (which must not read it again), unless the change came from reading the text. The text
  // box then holds what is shown, so an earlier parse error no longer applies.
  template <typename F>
  void FormulaChanged(F&& ASetText) {
    if (FLocked) return;
    const TLock lock(FLocked);
    ASetText(FTarget.Text());
    FErrorStatus.clear();
  }

 private:
  // Sets the flag for its lifetime, also when an exception passes.
  class TLock {
   public:
    explicit TLock(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
    ~TLock() { FFlag = false; }
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

   private:
    bool& FFlag;
  };

  TFormulaTarget& FTarget;
  bool FLiveUpdate = false;
  bool FMultiline = false;
  bool FLocked = false;
  std::u16string FErrorStatus;
};

}  // namespace formulant
