// The platform library: fonts, shaping, drawing, images and XML over the system libraries.
#include "platform/platform.h"

namespace formulant::platform {

int ScreenPixelsPerInch() { return 96; }

}  // namespace formulant::platform
