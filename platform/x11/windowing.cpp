#include <FL/x.H>

#include <cmath>
#include <cstdint>

#include "platform/x11/display.h"
#include "platform/x11/windowing.h"

namespace pelandra::x11 {

namespace {

// Window units per pixel from a resolution in dots per inch. The resolution
// is rounded to whole dots first: the server reports its size in whole
// millimetres, which would otherwise give 15.0236 at 96 dots per inch.
float twips_for(int pixels, int millimetres) {
    if (pixels <= 0 || millimetres <= 0) return 15.0f;
    double dpi = std::round(pixels * 25.4 / millimetres);
    if (dpi < 1.0) return 15.0f;
    return static_cast<float>(1440.0 / dpi);
}

}  // namespace

float twips_per_pixel_x() {
    ::Display* connection = open_display() ? display() : nullptr;
    if (connection == nullptr) return 15.0f;
    int screen = DefaultScreen(connection);
    return twips_for(DisplayWidth(connection, screen), DisplayWidthMM(connection, screen));
}

float twips_per_pixel_y() {
    ::Display* connection = open_display() ? display() : nullptr;
    if (connection == nullptr) return 15.0f;
    int screen = DefaultScreen(connection);
    return twips_for(DisplayHeight(connection, screen), DisplayHeightMM(connection, screen));
}

void open_display_or_end() {
    if (!open_display()) fl_open_display();
}

HWND window_handle(Fl_Window* window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(fl_xid(window)));
}

}  // namespace pelandra::x11
