// Key codes, shift states and buttons of the forms runtime's handlers, from
// the toolkit's key events: the key codes are the Windows virtual-key codes.
#pragma once

#include <cstdint>

namespace pelandra::fltk {

// The virtual-key code for a toolkit key number (Fl::event_key()).
std::int16_t key_code_for(int fl_key);
// Shift 1, Ctrl 2, Alt 4, from a toolkit state (Fl::event_state()).
std::int16_t shift_for(int fl_state);
// Left 1, right 2, middle 4: the button that went down (Fl::event_button()),
// and the buttons held during a move (from Fl::event_state()).
std::int16_t button_for(int fl_button);
std::int16_t buttons_held_for(int fl_state);

}  // namespace pelandra::fltk
