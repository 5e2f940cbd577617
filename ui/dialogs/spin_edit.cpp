/*
 * Ties a stepping text edit to a set of number rules. The text is the only store of the number:
 * reading parses it afresh, and writing formats a checked value back into it. Steps arrive from
 * the base edit through DoStep, typed characters through FilterText, and CheckInput repairs what
 * typing left behind.
 */
#include "ui/dialogs/spin_edit.h"

#include <QKeyEvent>

#include "foundations/units/math_round.h"

namespace formulant {

TVeSpinEdit::TVeSpinEdit(QWidget* AParent) : TStepEdit(AParent) {}

void TVeSpinEdit::SetValueType(TSpinValueType AValue) {
  if (AValue == FRules.ValueType()) return;
  FRules.SetValueType(AValue);
  if (AValue != TSpinValueType::svtInt) return;
  // The new type already governs this parse. An unreadable text gives CheckValue(0), which passes
  // its own check, so it stays as typed until CheckInput.
  const double value = FRules.Parse(Text());
  if (value != FRules.CheckValue(value)) SetValue(value);
}

void TVeSpinEdit::SetCanEdit(bool AValue) {
  TStepEdit::SetCanEdit(AValue);
  // AcceptsChar reads the rules' own copy of the flag, so both must change together.
  FRules.CanEdit = AValue;
}

double TVeSpinEdit::Value() const { return FRules.CheckValue(FRules.Parse(Text())); }

double TVeSpinEdit::RawValue() const { return FRules.Parse(Text()); }

void TVeSpinEdit::SetValue(double AValue) {
  setText(QString::fromStdU16String(FRules.FormatValue(FRules.CheckValue(AValue))));
}

int32_t TVeSpinEdit::ValueAsInt() const { return Round(Value()); }

bool TVeSpinEdit::Empty() const { return text().trimmed().isEmpty(); }

void TVeSpinEdit::SetEmpty(bool AValue) {
  if (AValue)
    clear();
  else if (Empty())
    SetValue(FRules.CheckValue(0));
}

void TVeSpinEdit::CheckInput() {
  if (Empty()) return;
  const std::u16string text = Text();
  const double value = FRules.Parse(text);
  // Parse turns an unreadable text into a number within the range, so the comparison alone would
  // miss it.
  if (!FRules.IsReadable(text) || value != FRules.CheckValue(value)) SetValue(value);
}

void TVeSpinEdit::DoStep(TStepDirection ADirection) {
  double delta = 0;
  switch (ADirection) {
    case TStepDirection::sdSmallUp: delta = FRules.Increment; break;
    case TStepDirection::sdLargeUp: delta = FRules.LargeIncrement; break;
    case TStepDirection::sdSmallDown: delta = -FRules.Increment; break;
    case TStepDirection::sdLargeDown: delta = -FRules.LargeIncrement; break;
  }
  SetValue(FRules.StepValue(Text(), delta));
}

void TVeSpinEdit::keyPressEvent(QKeyEvent* AEvent) {
  // Backspace is a typed character that only editing lets through.
  if (!CanEdit() && isEnabled() && AEvent->key() == Qt::Key_Backspace) {
    AEvent->accept();
    return;
  }
  TStepEdit::keyPressEvent(AEvent);
}

bool TVeSpinEdit::FilterText(QString& AText) {
  for (QChar& c : AText) {
    if (!FRules.AcceptsChar(c.unicode())) return false;
    if (FRules.ValueType() == TSpinValueType::svtFloat && (c == u'.' || c == u',')) c = QChar(FRules.DecimalSeparator);
  }
  return true;
}

}  // namespace formulant
