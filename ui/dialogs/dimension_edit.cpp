/*
 * The edit's text is the only place where the size is kept: Value reads it under FRules and
 * SetValue formats a size back into it. Steps, the dialog and the input check all work on that
 * text, so a change to the rules affects the next reading without rewriting what is shown.
 */
#include "ui/dialogs/dimension_edit.h"

#include <QKeyEvent>
#include <QToolButton>

#include "ui/dialogs/dimension_dialog.h"
#include "view/event_guard.h"

namespace formulant {

namespace {

TDimensionStep SizeStep(TStepDirection ADirection) {
  switch (ADirection) {
    case TStepDirection::sdSmallUp: return TDimensionStep::dsSmallUp;
    case TStepDirection::sdLargeUp: return TDimensionStep::dsLargeUp;
    case TStepDirection::sdSmallDown: return TDimensionStep::dsSmallDown;
    default: return TDimensionStep::dsLargeDown;
  }
}

}  // namespace

TVeDimensionEdit::TVeDimensionEdit(QWidget* AParent) : TStepEdit(AParent) {
  FButton = new QToolButton(this);
  FButton->setText(QStringLiteral("..."));
  AddTrailingButton(FButton);
  connect(FButton, &QToolButton::clicked, this, [this] { GuardEvent([this] { OpenDialog(); }); });
}

TTeXSize TVeDimensionEdit::Value() const { return ReadSize(Text(), FRules); }

void TVeDimensionEdit::SetValue(const TTeXSize& AValue) {
  setText(QString::fromStdU16String(FormatSize(AValue, FRules.DecimalSeparator)));
}

TMathSizeEx TVeDimensionEdit::ValueEx() const {
  const TTeXSize size = Value();
  // A size such as "2 [h]" has no fixed unit to report, so it gives 0 in the default unit.
  if (size.SizeType != TTexSizeType::sztDimension) return TMathSizeEx::GetSizeEx(0, FRules.DefaultDimension);
  return TMathSizeEx::GetSizeEx(size.Value, size.Dimension);
}

void TVeDimensionEdit::SetValueEx(const TMathSizeEx& AValue) { SetValue(TTeXSize::GetSize(AValue.Value, AValue.Dimension)); }

bool TVeDimensionEdit::Empty() const { return text().trimmed().isEmpty(); }

void TVeDimensionEdit::SetEmpty(bool AValue) {
  if (AValue)
    clear();
  else if (Empty())
    SetValue(ZeroSize(FRules));
}

void TVeDimensionEdit::OpenDialog() {
  if (!CanEdit()) return;
  // The button looks pressed while the dialog is open, also when a key opened it.
  FButton->setDown(true);
  TTeXSize size = Value();
  const bool accepted = ExecuteDimensionDialog(window(), FDialogCaption, FRules.Allowed, size);
  FButton->setDown(false);
  if (!accepted) return;
  SetValue(size);
  // The focus is taken only by an edit that can be reached with Tab; its text is selected so that
  // typing replaces it.
  if (focusPolicy() & Qt::TabFocus && isEnabled() && !hasFocus()) {
    selectAll();
    setFocus(Qt::OtherFocusReason);
  }
}

void TVeDimensionEdit::CheckInput() {
  // An empty text is a state of its own and is not turned into zero.
  if (Empty()) return;
  const auto size = ParseSize(Text(), FRules);
  if (!size) {
    SetValue(ZeroSize(FRules));
    return;
  }
  const TTeXSize checked = ReadSize(Text(), FRules);
  // The text is rewritten only when the limits changed the number. If the maximum were 100, "150
  // pt" would become 100, while "1.50 pt" would stay as typed.
  if (checked.Value != size->Value) SetValue(checked);
}

void TVeDimensionEdit::DoStep(TStepDirection ADirection) {
  // When no step can be made from the text, it stays unchanged.
  if (auto size = StepSize(Text(), SizeStep(ADirection), FRules)) SetValue(*size);
}

void TVeDimensionEdit::keyPressEvent(QKeyEvent* AEvent) {
  // Enter on the number pad carries the keypad modifier; without this mask Ctrl with that key
  // would not match.
  const auto mods = AEvent->modifiers() & ~Qt::KeypadModifier;
  const bool ctrlEnter = (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) && mods == Qt::ControlModifier;
  const bool altDown = AEvent->key() == Qt::Key_Down && mods == Qt::AltModifier;
  if (ctrlEnter || altDown) {
    AEvent->accept();
    GuardEvent([this] { OpenDialog(); });
    return;
  }
  TStepEdit::keyPressEvent(AEvent);
}

}  // namespace formulant
