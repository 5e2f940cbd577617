// The number by which a text of the user interface is asked for.
#pragma once

#include <cstdint>

namespace formulant {

using TMathStringId = uint32_t;

}  // namespace formulant
