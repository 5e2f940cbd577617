// Input modes of the editing document: what a typed character becomes. The built-in modes
// make ordinary atoms, LaTeX text, plain text or a named function; a custom mode, registered
// under an integer key, answers through its events (the editor control registers its keymap
// modes this way). A custom mode is never stored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "foundations/core/flag_set.h"

namespace formulant {

class TMathEditDocument;

enum class TMathInputMode : uint8_t { mimNormal, mimLatex, mimText, mimFunction, mimCustom };

// What a custom mode does with a typed character.
enum class TMathInputModeProperty : uint8_t {
  mimpGetInsideChar,    // inside a text-like base: OnGetChar replaces the character
  mimpGetInsideString,  // inside a text-like base: OnGetString replaces it (wins over the char)
  mimpGetAtomChar,      // outside: OnGetChar's answer becomes one atom
  mimpGetAtoms,         // outside: OnGetAtoms supplies the atoms (wins over the char)
  mimpAutoReset,        // after the character the mode returns to mimNormal
  mimpBreakTextItems,   // never into a text-like base: new atoms even inside one
  mimpNeedSelection,    // copies of the selected atoms go to OnGetAtoms
  mimpVarProperties,    // the properties come from OnGetProperties for each character
};
using TMathInputModeProperties = TFlagSet<TMathInputModeProperty, 8>;

using TMathGetInputProperties = std::function<TMathInputModeProperties(TMathEditDocument& Sender, uint32_t AChar)>;
using TMathGetInputChar = std::function<uint32_t(TMathEditDocument& Sender, uint32_t AChar)>;
using TMathGetInputString = std::function<std::u16string(TMathEditDocument& Sender, uint32_t AChar)>;
// The atoms for a character, made from ASelectionArr (copies of the selected atoms, which the
// handler may take); filling both stops asks for that range to be selected afterwards.
using TMathGetInputAtoms =
    std::function<TMathAtomArray(TMathEditDocument& Sender, TMathAtomArray& ASelectionArr, uint32_t AChar,
                                 TStopProperties& AStartStop, TStopProperties& AEndStop)>;

struct TMathCustomInputMode {
  TMathInputModeProperties Properties;
  TMathGetInputProperties OnGetProperties;
  TMathGetInputChar OnGetChar;
  TMathGetInputString OnGetString;
  TMathGetInputAtoms OnGetAtoms;
};

}  // namespace formulant
