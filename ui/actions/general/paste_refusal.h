// The error box of a paste the editor refused: the reason under "Error pasting from the
// clipboard.", shown through the prompter, whichever way the paste came (the key, a menu, an
// action).
#pragma once

#include <string>

#include "foundations/core/event.h"

namespace formulant {

class TMathEditControl;

// The box's text for the reason the editor gave; an empty reason says that the clipboard holds
// no formula that can be read.
std::u16string PasteRefusalText(const std::u16string& AReason);

// Shows the box for every paste the control refuses, for as long as the connection lives.
TConnection ReportRefusedPastes(TMathEditControl& AControl);

}  // namespace formulant
