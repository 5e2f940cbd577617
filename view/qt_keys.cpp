/*
 * Turns a Qt key and its modifiers into a virtual-key code with shift flags. Digits, letters and
 * function keys are computed from their ranges, and the remaining keys are looked up in a table; a
 * key found in neither keeps the code 0.
 */
#include "view/qt_keys.h"

namespace formulant {

namespace {

struct KeyCode {
  int QtKey;
  uint16_t Key;
};

// Both characters of a key share one code, since Shift is reported apart: Qt::Key_Comma and
// Qt::Key_Less both give 0xBC. Return and Enter are not told apart either.
constexpr KeyCode kKeys[] = {
    {Qt::Key_Backspace, VirtualKey::Back}, {Qt::Key_Tab, VirtualKey::Tab},       {Qt::Key_Backtab, VirtualKey::Tab},
    {Qt::Key_Return, VirtualKey::Return},  {Qt::Key_Enter, VirtualKey::Return},  {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, VirtualKey::Space},    {Qt::Key_PageUp, VirtualKey::Prior},  {Qt::Key_PageDown, VirtualKey::Next},
    {Qt::Key_End, VirtualKey::End},        {Qt::Key_Home, VirtualKey::Home},     {Qt::Key_Left, VirtualKey::Left},
    {Qt::Key_Up, VirtualKey::Up},          {Qt::Key_Right, VirtualKey::Right},   {Qt::Key_Down, VirtualKey::Down},
    {Qt::Key_Insert, VirtualKey::Insert},  {Qt::Key_Delete, VirtualKey::Delete}, {Qt::Key_Period, VirtualKey::OemPeriod},
    {Qt::Key_Greater, VirtualKey::OemPeriod}, {Qt::Key_Comma, 0xBC},           {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},                 {Qt::Key_Underscore, 0xBD},          {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},                  {Qt::Key_Semicolon, 0xBA},           {Qt::Key_Colon, 0xBA},
    {Qt::Key_Slash, 0xBF},                 {Qt::Key_Question, 0xBF},            {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},             {Qt::Key_BracketRight, 0xDD},        {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Backslash, 0xDC},             {Qt::Key_Bar, 0xDC},                 {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},              {Qt::Key_QuoteLeft, 0xC0},           {Qt::Key_AsciiTilde, 0xC0},
};

}  // namespace

TVirtualKeyEvent VirtualKeyOf(int AQtKey, Qt::KeyboardModifiers AModifiers) {
  TVirtualKeyEvent result;
  // Qt reports Backtab as a key of its own, so Shift is added even when the modifier is absent.
  if (AModifiers & Qt::ShiftModifier || AQtKey == Qt::Key_Backtab) result.Shift.Include(TShiftStateMember::ssShift);
  if (AModifiers & Qt::ControlModifier) result.Shift.Include(TShiftStateMember::ssCtrl);
  if (AModifiers & Qt::AltModifier) result.Shift.Include(TShiftStateMember::ssAlt);
  const bool keypad = AModifiers & Qt::KeypadModifier;
  if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9) {
    // Qt's codes for the main digits and the letters equal the virtual-key codes and pass
    // unchanged. Keypad 5 gives 0x60 + 5 = 0x65, the main 5 stays 0x35.
    result.Key = static_cast<uint16_t>(keypad ? 0x60 + (AQtKey - Qt::Key_0) : AQtKey);
  } else if (AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z) {
    result.Key = static_cast<uint16_t>(AQtKey);
  } else if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24) {
    // The function keys are consecutive in both sets: F5 gives 0x70 + 4 = 0x74.
    result.Key = static_cast<uint16_t>(0x70 + (AQtKey - Qt::Key_F1));
  } else {
    for (const KeyCode& k : kKeys)
      if (k.QtKey == AQtKey) result.Key = k.Key;
  }
  return result;
}

}  // namespace formulant
