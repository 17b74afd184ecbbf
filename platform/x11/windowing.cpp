#include <FL/x.H>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/x11/display.h"
#include "platform/x11/windowing.h"

namespace pelandra::x11 {

namespace {

std::string no_display_reason() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr) return "cannot open a display: DISPLAY is not set; set DISPLAY to an X display";
    if (*name == '\0') return "cannot open a display: DISPLAY is empty; set DISPLAY to an X display";
    return std::string("cannot open the display \"") + name + "\"; set DISPLAY to an X display";
}

}  // namespace

void open_display_or_end() {
    if (open_display()) return;
    // Said in the program's own words: the toolkit's own message names no
    // display when DISPLAY is empty or unset.
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, no_display_reason().c_str());
    std::fflush(nullptr);
    std::_Exit(1);
}

HWND window_handle(Fl_Window* window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(fl_xid(window))); }

}  // namespace pelandra::x11
