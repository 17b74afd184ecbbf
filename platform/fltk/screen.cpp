#include "platform/forms/screen.h"

#include <FL/Fl.H>

#include "platform/fltk/hosting.h"
#include "platform/fltk/look.h"
#include "platform/x11/windowing.h"

using namespace pelandra::fltk;
namespace x11 = pelandra::x11;

ScreenObject Screen;

namespace {

// The primary monitor, or, for a form that another program's window hosts,
// that window: it is all the screen the form has.
void primary_monitor(int& width, int& height) {
    int x = 0, y = 0;
    width = 0;
    height = 0;
    if (hosted_screen_size(width, height)) return;
    if (display_available()) Fl::screen_xywh(x, y, width, height, 0);
}

// The whole X screen, or the hosting window.
void desktop_size(int& width, int& height) {
    if (hosted_screen_size(width, height)) return;
    x11::screen_size(width, height);
}

}  // namespace

float ScreenObject::Width() const {
    int w = 0, h = 0;
    primary_monitor(w, h);
    return static_cast<float>(w) * twips_per_pixel_x();
}

float ScreenObject::Height() const {
    int w = 0, h = 0;
    primary_monitor(w, h);
    return static_cast<float>(h) * twips_per_pixel_y();
}

float ScreenObject::TwipsPerPixelX() const { return twips_per_pixel_x(); }

float ScreenObject::TwipsPerPixelY() const { return twips_per_pixel_y(); }

float ScreenObject::DesktopWidth() const {
    int w = 0, h = 0;
    desktop_size(w, h);
    return static_cast<float>(w) * twips_per_pixel_x();
}

float ScreenObject::DesktopHeight() const {
    int w = 0, h = 0;
    desktop_size(w, h);
    return static_cast<float>(h) * twips_per_pixel_y();
}

std::vector<DisplayMonitor> ScreenObject::Monitors() const {
    std::vector<DisplayMonitor> found;
    // One logical resolution holds for the whole X screen.
    int w = 0, h = 0;
    if (hosted_screen_size(w, h)) {
        found.push_back(DisplayMonitor{0, 0, w, h, x11::logical_dots_per_inch()});
        return found;
    }
    if (!display_available()) return found;
    for (const x11::MonitorRect& monitor : x11::monitors())
        found.push_back(
            DisplayMonitor{monitor.x, monitor.y, monitor.width, monitor.height, x11::logical_dots_per_inch()});
    return found;
}
