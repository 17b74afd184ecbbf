// Showing and hiding toolkit windows on X11 while their window id stays the
// same for as long as the window is loaded, and the window manager hints the
// toolkit does not give.
#pragma once

#include "platform/x11/windowing.h"

namespace pelandra::x11 {

// Sets the above state (_NET_WM_STATE_ABOVE) of one of our windows or any other.
bool set_above(unsigned long xid, bool above);

}  // namespace pelandra::x11
