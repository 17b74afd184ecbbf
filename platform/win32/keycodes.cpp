/*
 * Packs the modifier keys and the mouse buttons into the small bit sets that the form's handlers
 * take.
 */
#include "platform/win32/keycodes.h"

namespace pelandra::win32 {

std::int16_t shift_state() {
    int shift = 0;
    // A negative result means the key is down; the low bit is only its toggle state. Shift with
    // Alt gives 1 | 4 = 5.
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
    if (GetKeyState(VK_MENU) < 0) shift |= 4;
    return static_cast<std::int16_t>(shift);
}

std::int16_t buttons_held(WPARAM key_flags) {
    int held = 0;
    if (key_flags & MK_LBUTTON) held |= 1;
    if (key_flags & MK_RBUTTON) held |= 2;
    if (key_flags & MK_MBUTTON) held |= 4;
    return static_cast<std::int16_t>(held);
}

}  // namespace pelandra::win32
