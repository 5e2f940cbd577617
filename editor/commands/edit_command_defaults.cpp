// The default shortcuts of the editor commands, one row per command in enumeration order.
#include <array>

#include "editor/commands/edit_command.h"

namespace formulant {

namespace {

// One row of the table. Only the first Count entries of Shortcuts are bindings; the entries after
// them are zero-initialised, and 0 is the value for "no shortcut", so readers must stop at Count.
struct TDefaultShortcuts {
  TMathEditCommand Command;
  uint8_t Count;
  // Three is the widest row in use (mecRedo). A command with a fourth default needs a larger array
  // here; the Count test in RowsInOrder follows the array's size by itself.
  std::array<TShortCut, 3> Shortcuts;
};

// These helpers OR modifier bits onto a key code, so ShiftCtrl('Z') is 'Z' | scShift | scCtrl.
// Letters are passed in upper case throughout the table; 'z' is a different number and would make
// a different shortcut.
constexpr TShortCut Key(uint16_t AKey) { return AKey; }
constexpr TShortCut Shift(uint16_t AKey) { return AKey | scShift; }
constexpr TShortCut Ctrl(uint16_t AKey) { return AKey | scCtrl; }
constexpr TShortCut Alt(uint16_t AKey) { return AKey | scAlt; }
constexpr TShortCut ShiftCtrl(uint16_t AKey) { return AKey | scShift | scCtrl; }
constexpr TShortCut ShiftAlt(uint16_t AKey) { return AKey | scShift | scAlt; }
constexpr TShortCut CtrlAlt(uint16_t AKey) { return AKey | scCtrl | scAlt; }

using C = TMathEditCommand;
namespace VK = VirtualKey;

// The row position is the command's ordinal, and the order inside a row is the order in which the
// shortcuts are handed out. A shortcut may stand in one row only, because a command list raises
// when two of its bindings share one. The assertions below check row order and Count but not this,
// so compare a new shortcut with the whole table.
constexpr TDefaultShortcuts kDefaults[] = {
    {C::mecUndefine, 0, {}},
    {C::mecMoveLeft, 1, {Key(VK::Left)}},
    {C::mecMoveRight, 1, {Key(VK::Right)}},
    {C::mecMoveWordLeft, 1, {Ctrl(VK::Left)}},
    {C::mecMoveWordRight, 1, {Ctrl(VK::Right)}},
    {C::mecMoveUp, 1, {Key(VK::Up)}},
    {C::mecMoveDown, 1, {Key(VK::Down)}},
    {C::mecMoveStart, 1, {Ctrl(VK::Home)}},
    {C::mecMoveEnd, 1, {Ctrl(VK::End)}},
    {C::mecMoveLineStart, 1, {Key(VK::Home)}},
    {C::mecMoveLineEnd, 1, {Key(VK::End)}},
    {C::mecMovePgUp, 1, {Key(VK::Prior)}},
    {C::mecMovePgDown, 1, {Key(VK::Next)}},
    {C::mecMoveSelectionLeft, 1, {Shift(VK::Left)}},
    {C::mecMoveSelectionRight, 1, {Shift(VK::Right)}},
    {C::mecMoveSelectionWordLeft, 1, {ShiftCtrl(VK::Left)}},
    {C::mecMoveSelectionWordRight, 1, {ShiftCtrl(VK::Right)}},
    {C::mecMoveSelectionUp, 1, {Shift(VK::Up)}},
    {C::mecMoveSelectionDown, 1, {Shift(VK::Down)}},
    {C::mecMoveSelectionStart, 1, {ShiftCtrl(VK::Home)}},
    {C::mecMoveSelectionEnd, 1, {ShiftCtrl(VK::End)}},
    {C::mecMoveSelectionLineStart, 1, {Shift(VK::Home)}},
    {C::mecMoveSelectionLineEnd, 1, {Shift(VK::End)}},
    {C::mecMoveSelectionPgUp, 1, {Shift(VK::Prior)}},
    {C::mecMoveSelectionPgDown, 1, {Shift(VK::Next)}},
    {C::mecSelectAll, 1, {Ctrl('A')}},
    {C::mecCopy, 2, {Ctrl('C'), Ctrl(VK::Insert)}},
    {C::mecCut, 2, {Ctrl('X'), Shift(VK::Delete)}},
    {C::mecPaste, 2, {Ctrl('V'), Shift(VK::Insert)}},
    {C::mecDelete, 1, {Key(VK::Delete)}},
    {C::mecDeletePrevChar, 1, {Key(VK::Back)}},
    {C::mecDeleteWord, 1, {Ctrl(VK::Delete)}},
    {C::mecDeletePrevWord, 1, {Ctrl(VK::Back)}},
    {C::mecReplaceCode, 1, {Alt('X')}},
    {C::mecGroup, 1, {Ctrl('P')}},
    {C::mecUngroup, 1, {Ctrl('U')}},
    {C::mecUndo, 2, {Ctrl('Z'), Alt(VK::Back)}},
    {C::mecRedo, 3, {Ctrl('Y'), ShiftCtrl('Z'), ShiftAlt(VK::Back)}},
    {C::mecSetNormalMode, 1, {Ctrl('N')}},
    {C::mecSetLatexMode, 1, {Ctrl('L')}},
    {C::mecSetFunctionMode, 1, {Ctrl('F')}},
    {C::mecSetTextMode, 1, {Ctrl('E')}},
    {C::mecSetGreekMode, 1, {Ctrl('G')}},
    {C::mecSetSymbolMode, 1, {Ctrl('K')}},
    {C::mecSetSymbolExMode, 1, {ShiftCtrl('K')}},
    {C::mecSetAccentMode, 1, {Ctrl('W')}},
    {C::mecSetTemplateMode, 1, {Ctrl('T')}},
    {C::mecSetChemMode, 1, {Ctrl('M')}},
    {C::mecConvertLatex, 1, {ShiftCtrl('L')}},
    {C::mecShowMathPanel, 0, {}},
    {C::mecHideMathPanel, 0, {}},
    {C::mecToggleMathPanel, 1, {Key(VK::F5)}},
    {C::mecResetToDefStyle, 1, {Ctrl('R')}},
    {C::mecToggleBoldStyle, 1, {Ctrl('B')}},
    {C::mecToggleItalicStyle, 1, {Ctrl('I')}},
    {C::macIncBreakAlign, 1, {Key(VK::Tab)}},
    {C::macDecBreakAlign, 1, {Shift(VK::Tab)}},
    {C::mecInsertAlignPoint, 1, {Ctrl(VK::OemPeriod)}},
    {C::mecInsertBreak, 1, {Key(VK::Return)}},
    {C::mecInsertDisplayBreak, 1, {Shift(VK::Return)}},
    {C::mecInsertSoftBreak, 0, {}},
    {C::mecInsertZeroSpace, 1, {Shift(VK::Space)}},
    {C::mecInsertQuadSpace, 1, {CtrlAlt(VK::Space)}},
    {C::mecInsertThinSpace, 1, {Ctrl(VK::Space)}},
    {C::mecInsertThickSpace, 1, {ShiftCtrl(VK::Space)}},
    {C::mecZoomDefault, 1, {Ctrl('1')}},
    {C::mecZoom200, 1, {Ctrl('2')}},
    {C::mecZoom400, 1, {Ctrl('4')}},
};

// The array takes its length from the rows, so a command added to the enumeration without a row
// here stops the build.
static_assert(std::size(kDefaults) == kMathEditCommandCount);

// Evaluated at compile time. Row i must hold the command with ordinal i: with the rows of mecCopy
// (26) and mecCut (27) swapped, row 26 would hold 27 and the result is false. Count is held to the
// array's size so that the span built from it stays inside the row.
constexpr bool RowsInOrder() {
  for (size_t i = 0; i < std::size(kDefaults); ++i)
    if (static_cast<size_t>(kDefaults[i].Command) != i || kDefaults[i].Count > kDefaults[i].Shortcuts.size())
      return false;
  return true;
}
static_assert(RowsInOrder(), "one row per command, in enumeration order");

}  // namespace

// The span points into the constant table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const TShortCut> DefaultCommandShortcuts(TMathEditCommand ACommand) {
  const auto index = static_cast<size_t>(ACommand);
  // An enum value can be cast from any byte; 68 or above has no row and yields an empty span.
  if (index >= std::size(kDefaults)) return {};
  const TDefaultShortcuts& row = kDefaults[index];
  // Cutting at Count keeps the filler zeros out: mecUndo yields two shortcuts, not two and a 0.
  return std::span<const TShortCut>(row.Shortcuts.data(), row.Count);
}

}  // namespace formulant
