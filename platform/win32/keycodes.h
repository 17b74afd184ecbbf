// Shift states and buttons of the forms runtime's handlers. The key codes are
// the system's own virtual-key codes.
#pragma once

#include <cstdint>

#include "platform/win32.h"

namespace pelandra::win32 {

// Shift 1, Ctrl 2, Alt 4, as the keyboard stands now.
std::int16_t shift_state();
// Left 1, right 2, middle 4, from a mouse message's key flags.
std::int16_t buttons_held(WPARAM key_flags);

}  // namespace pelandra::win32
