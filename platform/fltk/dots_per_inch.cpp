// X11 has one logical resolution for the whole display, the one the window
// units follow (1440 units an inch), whichever window asks.
#include <cmath>

#include "platform/forms/screen.h"

std::int32_t LogicalDotsPerInch(HWND) {
    return static_cast<std::int32_t>(std::lround(1440.0 / static_cast<double>(Screen.TwipsPerPixelY())));
}
