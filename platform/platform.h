#pragma once

namespace formulant::platform {

// The resolution of "the screen" wherever the pack asks for it.
int ScreenPixelsPerInch();

}  // namespace formulant::platform
