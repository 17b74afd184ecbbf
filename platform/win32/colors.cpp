#include "platform/forms/colors.h"

// A system colour is the one the user's desktop has for that index now.
COLORREF ResolveColor(COLORREF color) {
    if ((color & 0x80000000u) != 0) return GetSysColor(static_cast<int>(color & 0xFFu));
    return color & 0x00FFFFFFu;
}
