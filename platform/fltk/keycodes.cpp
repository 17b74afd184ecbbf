/*
 * Translates FLTK key numbers, modifier states and mouse buttons into the Windows-style numbers
 * that form handlers read. key_code_for() treats the contiguous ranges by arithmetic, then single
 * keys by a switch, and falls back to the low byte for the rest. The other functions set or pick
 * small bit values, and none of them keeps any state.
 */
#include "platform/fltk/keycodes.h"

#include <FL/Enumerations.H>

namespace pelandra::fltk {

std::int16_t key_code_for(int key) {
    // Letters arrive in lower case, but the codes are those of the capitals: 'a' (97) gives 65.
    if (key >= 'a' && key <= 'z') return static_cast<std::int16_t>(key - 'a' + 'A');
    if ((key >= '0' && key <= '9') || key == ' ') return static_cast<std::int16_t>(key);
    // F1 gives 112 and F24 gives 135.
    if (key >= FL_F + 1 && key <= FL_F + 24) return static_cast<std::int16_t>(111 + (key - FL_F));
    // Keypad digits become 96 to 105, apart from the top row's 48 to 57.
    if (key >= FL_KP + '0' && key <= FL_KP + '9') return static_cast<std::int16_t>(96 + (key - FL_KP - '0'));
    switch (key) {
        case FL_BackSpace: return 8;
        case FL_Tab: return 9;
        case FL_Enter:
        case FL_KP_Enter: return 13;
        case FL_Shift_L:
        case FL_Shift_R: return 16;
        case FL_Control_L:
        case FL_Control_R: return 17;
        case FL_Alt_L:
        case FL_Alt_R: return 18;
        case FL_Pause: return 19;
        case FL_Caps_Lock: return 20;
        case FL_Escape: return 27;
        case FL_Page_Up: return 33;
        case FL_Page_Down: return 34;
        case FL_End: return 35;
        case FL_Home: return 36;
        case FL_Left: return 37;
        case FL_Up: return 38;
        case FL_Right: return 39;
        case FL_Down: return 40;
        case FL_Print: return 44;
        case FL_Insert: return 45;
        case FL_Delete: return 46;
        case FL_Meta_L: return 91;
        case FL_Meta_R: return 92;
        case FL_Menu: return 93;
        case FL_KP + '*': return 106;
        case FL_KP + '+': return 107;
        case FL_KP + '-': return 109;
        case FL_KP + '.': return 110;
        case FL_KP + '/': return 111;
        case FL_Num_Lock: return 144;
        case FL_Scroll_Lock: return 145;
        // Punctuation cannot keep its character code, because those numbers belong to other keys:
        // '.' is 46, which means Delete, and '-' is 45, which means Insert.
        case ';': return 186;
        case '=': return 187;
        case ',': return 188;
        case '-': return 189;
        case '.': return 190;
        case '/': return 191;
        case '`': return 192;
        case '[': return 219;
        case '\\': return 220;
        case ']': return 221;
        case '\'': return 222;
        default: break;
    }
    // A key Windows has no code for still is a key press: it keeps its low
    // byte, and never reads as 0.
    int low = key & 0xFF;
    return static_cast<std::int16_t>(low != 0 ? low : 255);
}

std::int16_t shift_for(int state) {
    int shift = 0;
    if (state & FL_SHIFT) shift |= 1;
    if (state & FL_CTRL) shift |= 2;
    if (state & FL_ALT) shift |= 4;
    return static_cast<std::int16_t>(shift);
}

std::int16_t button_for(int button) {
    switch (button) {
        case FL_LEFT_MOUSE: return 1;
        case FL_RIGHT_MOUSE: return 2;
        case FL_MIDDLE_MOUSE: return 4;
        default: return 0;
    }
}

// The toolkit counts the middle button as 2 and the right one as 3, hence the crossed order. Left
// and right held together give 3.
std::int16_t buttons_held_for(int state) {
    int held = 0;
    if (state & FL_BUTTON1) held |= 1;
    if (state & FL_BUTTON3) held |= 2;
    if (state & FL_BUTTON2) held |= 4;
    return static_cast<std::int16_t>(held);
}

}  // namespace pelandra::fltk
