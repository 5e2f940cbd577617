// The editor control's keyboard and mouse: bound keys run commands, typed characters are
// translated and inserted, Alt with keypad digits types a code point, and the mouse places
// the caret and drags a selection with autoscroll.
#include <algorithm>

#include "editor/widgets/edit_view_model.h"
#include "platform/utf.h"

namespace formulant {

namespace {

constexpr uint16_t kNumpad0 = 96;
constexpr uint16_t kNumpad9 = 105;
constexpr uint16_t kEscape = 0x1B;

// Whether a key may type a character, which then decides what becomes of a one-key mode: the
// space bar, digits, letters, the keypad's digits and operators and the punctuation keys, and a
// key without a code (a character of another layout), unless Ctrl or Alt alone is held (Ctrl
// with Alt is AltGr, which types).
bool MayTypeCharacter(uint16_t AKey, TShiftState AShift) {
  // Shift, Ctrl, Alt, the lock keys and the system keys on their own lead to a character.
  if ((AKey >= 0x10 && AKey <= 0x12) || AKey == 0x14 || AKey == 0x5B || AKey == 0x5C || AKey == 0x90 ||
      AKey == 0x91 || (AKey >= 0xA0 && AKey <= 0xA5))
    return true;
  if (AShift.Contains(TShiftStateMember::ssCtrl) != AShift.Contains(TShiftStateMember::ssAlt)) return false;
  return AKey == 0 || AKey == VirtualKey::Space || (AKey >= '0' && AKey <= '9') || (AKey >= 'A' && AKey <= 'Z') ||
         (AKey >= kNumpad0 && AKey <= 0x6F) || (AKey >= 0xBA && AKey <= 0xC0) || (AKey >= 0xDB && AKey <= 0xDF) ||
         AKey == 0xE1 || AKey == 0xE2;
}

// The autoscroll step of one axis, content pixels per tick.
int32_t AutoScrollShift(int32_t APos, int32_t AGap, int32_t AClient) {
  if (APos < -20) return -30;
  if (APos < AGap) return -3;
  if (APos > AClient + 20) return 30;
  if (APos > AClient - AGap) return 3;
  return 0;
}

}  // namespace

// ---- keyboard ----

bool TMathEditViewModel::KeyDown(uint16_t AKey, TShiftState AShift) {
  FIgnoreNextChar = false;
  const bool altCodes = EditOptions().Contains(TMathEditOption::meoInsertAltCharCode);
  if (AShift.Contains(TShiftStateMember::ssAlt) && AKey >= kNumpad0 && AKey <= kNumpad9 && altCodes) {
    if (FAltCode < 0) FAltCode = 0;
    FAltCode = FAltCode * 10 + (AKey - kNumpad0);
    if (FAltCode > static_cast<int64_t>(kMaxCodePoint)) FAltCode = -1;
  } else {
    FAltCode = -1;
    // A one-key mode waits for a character: any other key ends it, and Escape does only that.
    if (!MayTypeCharacter(AKey, AShift) && EndOneKeyMode() && AKey == kEscape) {
      FIgnoreNextChar = true;
      return true;
    }
  }
  if (AKey == VirtualKey::Return && EditOptions().Contains(TMathEditOption::meoDoNotWantReturns)) return false;
  const TShortCut shortcut = ShortCut(AKey, AShift);
  if (CommandList().CommandOf(shortcut) != TMathEditCommand::mecUndefine && ExecuteShortcut(shortcut)) {
    FIgnoreNextChar = true;
    return true;
  }
  return FScroll.ScrollKey(AKey);
}

bool TMathEditViewModel::WantsShortcut(uint16_t AKey, TShiftState AShift) const {
  auto* self = const_cast<TMathEditViewModel*>(this);
  return self->CommandList().CommandOf(ShortCut(AKey, AShift)) != TMathEditCommand::mecUndefine;
}

bool TMathEditViewModel::KeyPress(uint32_t AChar) {
  if (FIgnoreNextChar) return true;
  if (FAltCode > 0 && EditOptions().Contains(TMathEditOption::meoInsertAltCharCode)) {
    const auto code = static_cast<uint32_t>(FAltCode);
    FAltCode = -1;
    InsertChar(code);
    return true;
  }
  FAltCode = -1;
  if (AChar < 32 || AChar == 0x7F) {
    // A control character is no character for a one-key mode.
    EndOneKeyMode();
    return false;
  }
  const uint32_t c = TranslateChar(AChar);
  if (c < 32) return false;
  InsertChar(c);
  return true;
}

bool TMathEditViewModel::AltReleased() {
  if (FAltCode <= 0) {
    FAltCode = -1;
    return false;
  }
  FIgnoreNextChar = false;
  return KeyPress(0);
}

void TMathEditViewModel::InputMethodCommit(std::u16string_view AText) {
  for (size_t i = 0; i < AText.size();) {
    const char32_t c = NextCodePoint(AText, i);
    FIgnoreNextChar = false;
    KeyPress(c);
  }
}

uint32_t TMathEditViewModel::TranslateChar(uint32_t AChar) {
  TMathEditDocument& document = Document();
  bool doDefault = document.InputMode() != TMathInputMode::mimCustom;
  if (OnTranslateChar) OnTranslateChar(document.InputMode(), document.CustomInputMode(), AChar, doDefault);
  if (!doDefault) return AChar;
  switch (AChar) {
    case u'-': return 0x2212;
    case u'\'': return 0x2032;
    case u'*': return 0x2217;
    default: return AChar;
  }
}

bool TMathEditViewModel::ExecuteCommand(TMathEditCommand ACommand) {
  using C = TMathEditCommand;
  bool up = false;
  switch (ACommand) {
    case C::mecMovePgUp:
    case C::mecMoveSelectionPgUp: up = true; break;
    case C::mecMovePgDown:
    case C::mecMoveSelectionPgDown: break;
    default: return TMathEditControlCore::ExecuteCommand(ACommand);
  }
  const TMathSelection& selection = Document().Selection();
  const int32_t start = selection.Start();
  const int32_t end = selection.End();
  const int32_t top = FScroll.ContentOffset(TScrollType::sbVert);
  TMathEditControlCore::ExecuteCommand(ACommand);
  if (selection.Start() == start && selection.End() == end) return true;
  // The view follows the caret by the same page, then keeps the caret in view.
  FScroll.ScrollContentTo(TScrollType::sbVert, up ? top - PageShift() : top + PageShift());
  ScrollCaretIntoView(false);
  TMathEditControlCore::UpdateCaret(false);
  return true;
}

// ---- mouse ----

bool TMathEditViewModel::CanMouseSelect() const {
  return !ReadOnly() || EditOptions().Contains(TMathEditOption::meoAllowReadOnlySelection);
}

TStopProperties TMathEditViewModel::StopAt(int32_t AX, int32_t AY) {
  EnsureLayout();
  const int32_t x =
      FScroll.Unzoomed(FScroll.ZoomedOffset(TScrollType::sbHorz) + AX - FScroll.GapX()) + FRect.Left;
  const int32_t y =
      FScroll.Unzoomed(FScroll.ZoomedOffset(TScrollType::sbVert) + AY - FScroll.GapY()) - FLayout.Height;
  TMathAtomList& root = Document().List();
  TMathAtom* atom = nullptr;
  if (!root.GetViewInfo()->HitTest(x, y, atom) || !atom) atom = &root;
  // An atom without stops of its own hands the point to its owner.
  while (atom != &root && !atom->GetEditInfo()) atom = atom->GetOwner() ? atom->GetOwner() : &root;
  TStopProperties stop;
  int32_t distance = 0;
  atom->GetEditInfo()->GetNearestStop(x, y, stop, distance, true, true, true);
  if (!stop.Atom) return Document().Selection().ToPosition(true, false);
  stop.Normalize();
  return stop;
}

void TMathEditViewModel::MouseSelectionMoved(bool AChanged) {
  if (!AChanged) return;
  if (UpdateSelectionState()) ContentChanged(false, false, false);
  UpdateCaret(false);
}

void TMathEditViewModel::MouseDown(TMouseButton AButton, int32_t AX, int32_t AY) {
  EndOneKeyMode();
  FLastMouseX = AX;
  FLastMouseY = AY;
  const TMathEditOptions options = EditOptions();
  if (AButton == TMouseButton::mbLeft && options.Contains(TMathEditOption::meoSelectByMouse) && CanMouseSelect())
    FSelectionByMouse = true;
  TMathSelection& selection = Document().Selection();
  if (AButton == TMouseButton::mbLeft) {
    if (options.Contains(TMathEditOption::meoLeftButtonScroll) && !FScrollTimerActive) {
      FScrollTimerActive = true;
      FWindow.StartScrollTimer();
    }
    MouseSelectionMoved(selection.SetPosition(StopAt(AX, AY)));
  } else if (AButton == TMouseButton::mbRight && options.Contains(TMathEditOption::meoRightClickDeselect)) {
    const TStopProperties stop = StopAt(AX, AY);
    const int32_t n = selection.StopValue(stop);
    if (n < selection.StartPointer() || n > selection.EndPointer())
      MouseSelectionMoved(selection.SetPosition(stop));
  }
}

void TMathEditViewModel::MouseMove(int32_t AX, int32_t AY) {
  FLastMouseX = AX;
  FLastMouseY = AY;
  FScrollShiftY = AutoScrollShift(AY, FScroll.GapY(), FScroll.ClientHeight());
  FScrollShiftX = AutoScrollShift(AX, FScroll.GapX(), FScroll.ClientWidth());
  if (!CanMouseSelect() || !EditOptions().Contains(TMathEditOption::meoSelectByMouse) || !FSelectionByMouse) return;
  MouseSelectionMoved(Document().Selection().SetSelectionEnd(StopAt(AX, AY)));
}

void TMathEditViewModel::MouseUp(TMouseButton AButton) {
  if (AButton != TMouseButton::mbLeft) return;
  if (FScrollTimerActive) {
    FScrollTimerActive = false;
    FWindow.StopScrollTimer();
  }
  if (EditOptions().Contains(TMathEditOption::meoSelectByMouse) && CanMouseSelect()) FSelectionByMouse = false;
}

void TMathEditViewModel::AutoScrollTick() {
  if (FScrollShiftY != 0)
    FScroll.ScrollContentTo(TScrollType::sbVert, FScrollShiftY + FScroll.ContentOffset(TScrollType::sbVert));
  if (FScrollShiftX != 0)
    FScroll.ScrollContentTo(TScrollType::sbHorz, FScrollShiftX + FScroll.ContentOffset(TScrollType::sbHorz));
  // While dragging, the moving end follows the content that scrolled under the pointer,
  // taken at the nearest point inside the window.
  if (!FSelectionByMouse || (FScrollShiftX == 0 && FScrollShiftY == 0)) return;
  const int32_t x = std::clamp(FLastMouseX, 0, std::max(FScroll.ClientWidth() - 1, 0));
  const int32_t y = std::clamp(FLastMouseY, 0, std::max(FScroll.ClientHeight() - 1, 0));
  MouseSelectionMoved(Document().Selection().SetSelectionEnd(StopAt(x, y)));
}

}  // namespace formulant
