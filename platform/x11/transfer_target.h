// What an image transfer needs to know about the window it draws into.
#pragma once

#include <X11/Xlib.h>

namespace pelandra::x11 {

struct TransferTarget {
    Window id = 0;
    int depth = 0;
    Visual* visual = nullptr;
    int width = 0;
    int height = 0;
    // Pixels of the screen's format go out as they are: 32 bits each, red in
    // bits 16..23, in the byte order of this machine.
    bool native_format = false;
    // One of this program's own windows rather than another program's or the
    // root window.
    bool ours = false;
};

}  // namespace pelandra::x11
