/*
 * Opens the display, with the toolkit's own opening as the fallback, and casts toolkit window ids
 * to handles.
 */
#include <FL/x.H>

#include <cstdint>

#include "platform/x11/display.h"
#include "platform/x11/windowing.h"

namespace pelandra::x11 {

void open_display_or_end() {
    if (!open_display()) fl_open_display();
}

HWND window_handle(Fl_Window* window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(fl_xid(window))); }

}  // namespace pelandra::x11
