// The text edit with an up-down button pair on its right that the numeric and the size
// edits share: Up and Down step by the small step, Page Up and Page Down by the large one,
// the wheel and the buttons by the small one (never while read-only); a press on a button
// takes the focus into the edit; the whole text is selected after each step and on entry;
// cut and paste only while editing is allowed; leaving the edit corrects its text. Further
// buttons (the size edit's "...") sit to the right of the pair.
#pragma once

#include <QLineEdit>

#include <vector>

class QToolButton;

namespace formulant {

enum class TStepDirection : uint8_t { sdSmallUp, sdLargeUp, sdSmallDown, sdLargeDown };

class TStepEdit : public QLineEdit {
 public:
  explicit TStepEdit(QWidget* AParent = nullptr);

  bool CanEdit() const { return FCanEdit; }
  void SetCanEdit(bool AValue) { FCanEdit = AValue; }
  // One step, unless the edit is read-only; the whole text is selected after it.
  void Step(TStepDirection ADirection);
  // Rewrites a text that is out of range or does not read (what leaving the edit does; a
  // dialog does it for every edit when OK is pressed).
  virtual void CheckInput() = 0;

  // Tall enough for the buttons beside the text to show their captions.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  QToolButton* UpButton() const { return FUp; }
  QToolButton* DownButton() const { return FDown; }

 protected:
  virtual void DoStep(TStepDirection ADirection) = 0;
  // Whether a typed text is kept (every text unless a descendant filters); it may rewrite it.
  virtual bool FilterText(QString& AText);
  // A button placed right of the up-down pair.
  void AddTrailingButton(QToolButton* AButton);

  void keyPressEvent(QKeyEvent* AEvent) override;
  void wheelEvent(QWheelEvent* AEvent) override;
  void focusInEvent(QFocusEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void contextMenuEvent(QContextMenuEvent* AEvent) override;

 private:
  void LayOutButtons();
  // The width of the up-down pair at the edit's resolution, and of a trailing button (its
  // caption's width, at least the pair's).
  int ArrowWidth() const;
  int TrailingWidth(const QToolButton* AButton) const;
  // The height the buttons need inside the frame.
  QSize WithButtonHeight(QSize AHint) const;
  void ButtonPressed();

  QToolButton* FUp;
  QToolButton* FDown;
  std::vector<QToolButton*> FTrailing;
  bool FCanEdit = true;
};

}  // namespace formulant
