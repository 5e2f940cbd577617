// The number by which a text of the user interface is asked for.
#pragma once

#include <cstdint>

namespace formulant {

using TMathStringId = uint32_t;

// An action's hint ("caption|hint") is the string after its caption.
constexpr TMathStringId HintOf(TMathStringId ACaption) { return ACaption + 1; }

}  // namespace formulant
