// The limits that keep the LaTeX reader's work and memory bounded on any input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "formats/latex/latex_definitions.h"
#include "foundations/writers/latex_writer.h"

namespace formulant {

// Groups, arguments, options, environment bodies and macro expansions nested deeper than
// this raise meNestedTooDeeply.
inline constexpr int32_t kMaxLatexNestingDepth = 256;
// Expansions of macros the user or the text defined (which may call themselves) nested deeper
// than kMaxLatexMacroDepth (latex_writer.h), or more expanded text in one reading than this
// (UTF-16 units), raise meMacroExpansionTooLarge. Built-in macros nest as deep as groups do.
inline constexpr size_t kMaxLatexMacroExpansion = size_t{1} << 20;
// The longest text the reader takes (UTF-16 units); positions stay within 32 bits.
inline constexpr size_t kMaxLatexTextLength = size_t{1} << 30;
// The most column pairs an alignat or alignedat environment asks for.
inline constexpr int32_t kMaxAlignColumnPairs = 256;
// Line-break indents (in their own units) and column-line numbers are taken up to these.
inline constexpr int32_t kMaxLatexIndent = 1024;
inline constexpr int32_t kMaxLatexColumnLineNumber = 4096;

// What one reading has spent, and the definitions its text has made so far; shared by all
// the groups of one top group.
struct TParserBudget {
  size_t ExpandedLength = 0;
  int32_t MaxDepth = 0;  // the deepest group made
  // Made by the first definition: a group carries a budget of its own, and most texts define
  // nothing.
  std::unique_ptr<TLatexDefinitions> Definitions;
};

}  // namespace formulant
