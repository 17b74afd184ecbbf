#include "platform/forms/colors.h"

namespace {

// The classic system colours, the ones the designs were drawn with.
COLORREF system_color(unsigned index) {
    switch (index) {
        case 0: return 0xC8D0D4u;   // scroll bar
        case 1: return 0xA56E3Au;   // desktop
        case 4: return 0xC8D0D4u;   // menu
        case 5: return 0xFFFFFFu;   // window background
        case 6: return 0x000000u;   // window frame
        case 7: return 0x000000u;   // menu text
        case 8: return 0x000000u;   // window text
        case 15: return 0xC8D0D4u;  // button face
        case 16: return 0x808080u;  // button shadow
        case 17: return 0x808080u;  // grey text
        case 18: return 0x000000u;  // button text
        case 20: return 0xFFFFFFu;  // button highlight
        default: return 0x000000u;
    }
}

}  // namespace

COLORREF ResolveColor(COLORREF color) {
    if ((color & 0x80000000u) != 0) return system_color(color & 0xFFu);
    return color & 0x00FFFFFFu;
}
