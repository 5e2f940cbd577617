// The editor control's named commands and their default shortcuts. The ordinals are the
// commands' identity (a stored binding list names them); values 55 and 56 keep their "mac"
// spelling.
#pragma once

#include <cstdint>
#include <span>

#include "foundations/core/shortcut.h"

namespace formulant {

enum class TMathEditCommand : uint8_t {
  mecUndefine,
  mecMoveLeft,
  mecMoveRight,
  mecMoveWordLeft,
  mecMoveWordRight,
  mecMoveUp,
  mecMoveDown,
  mecMoveStart,
  mecMoveEnd,
  mecMoveLineStart,
  mecMoveLineEnd,
  mecMovePgUp,
  mecMovePgDown,
  mecMoveSelectionLeft,
  mecMoveSelectionRight,
  mecMoveSelectionWordLeft,
  mecMoveSelectionWordRight,
  mecMoveSelectionUp,
  mecMoveSelectionDown,
  mecMoveSelectionStart,
  mecMoveSelectionEnd,
  mecMoveSelectionLineStart,
  mecMoveSelectionLineEnd,
  mecMoveSelectionPgUp,
  mecMoveSelectionPgDown,
  mecSelectAll,
  mecCopy,
  mecCut,
  mecPaste,
  mecDelete,
  mecDeletePrevChar,
  mecDeleteWord,
  mecDeletePrevWord,
  mecReplaceCode,
  mecGroup,
  mecUngroup,
  mecUndo,
  mecRedo,
  mecSetNormalMode,
  mecSetLatexMode,
  mecSetFunctionMode,
  mecSetTextMode,
  mecSetGreekMode,
  mecSetSymbolMode,
  mecSetSymbolExMode,
  mecSetAccentMode,
  mecSetTemplateMode,
  mecSetChemMode,
  mecConvertLatex,
  mecShowMathPanel,
  mecHideMathPanel,
  mecToggleMathPanel,
  mecResetToDefStyle,
  mecToggleBoldStyle,
  mecToggleItalicStyle,
  macIncBreakAlign,
  macDecBreakAlign,
  mecInsertAlignPoint,
  mecInsertBreak,
  mecInsertDisplayBreak,
  mecInsertSoftBreak,
  mecInsertZeroSpace,
  mecInsertQuadSpace,
  mecInsertThinSpace,
  mecInsertThickSpace,
  mecZoomDefault,
  mecZoom200,
  mecZoom400,
};

inline constexpr int kMathEditCommandCount = 68;
static_assert(static_cast<int>(TMathEditCommand::mecZoom400) + 1 == kMathEditCommandCount);

// The default shortcuts of a command in their order (empty for mecUndefine, for the three
// panel and soft-break commands that have none, and for a value outside the enumeration).
std::span<const TShortCut> DefaultCommandShortcuts(TMathEditCommand ACommand);

// What runs the commands: the editor control. A command list belongs to one.
class TMathEditCommandTarget {
 public:
  virtual ~TMathEditCommandTarget() = default;
  // Runs the command; false for mecUndefine, true for every other command, also when it
  // changed nothing.
  virtual bool ExecuteCommand(TMathEditCommand ACommand) = 0;
};

}  // namespace formulant
