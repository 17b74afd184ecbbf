// The desktop's logical resolution, which sizes window units. A program on
// Windows sees 96 dots per inch unless the user scaled the desktop, never the
// monitor's physical size; on X11 the desktop's scale is the Xft.dpi
// resource that desktops set in the server's resource database. The server's
// own physical resolution (Xvfb reports 100 dots per inch unless told
// otherwise) is not the desktop's scale and is not used.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/x11/display.h"
#include "platform/x11/windowing.h"

namespace pelandra::x11 {
namespace {

constexpr int kDefaultDotsPerInch = 96;

// The resource as the server held it when the program connected; 0 when it
// is not set or is no resolution.
int xft_dots_per_inch(::Display* connection) {
    const char* resources = XResourceManagerString(connection);
    if (resources == nullptr) return 0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr) return 0;
    char* type = nullptr;
    XrmValue value{};
    int dots = 0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        char* end = nullptr;
        double parsed = std::strtod(value.addr, &end);
        if (end != value.addr && std::isfinite(parsed) && parsed >= 1.0 && parsed <= 10000.0)
            dots = static_cast<int>(std::lround(parsed));
    }
    XrmDestroyDatabase(database);
    return dots;
}

// Whole window units per pixel: the scene and the forms convert lengths in
// pixels to window units and back by whole numbers, which loses nothing only
// when a pixel is a whole number of units. A scale between two whole numbers
// (100 dots per inch, 14.4 units) takes the one below.
float units_for(int dots_per_inch) { return static_cast<float>(std::max(1, 1440 / dots_per_inch)); }

}  // namespace

int logical_dots_per_inch() {
    // Read once: the resource database is the one of the connection's start.
    static int known = 0;
    if (known > 0) return known;
    ::Display* connection = open_display() ? display() : nullptr;
    if (connection == nullptr) return kDefaultDotsPerInch;
    int dots = xft_dots_per_inch(connection);
    known = dots > 0 ? dots : kDefaultDotsPerInch;
    return known;
}

float twips_per_pixel_x() { return units_for(logical_dots_per_inch()); }
float twips_per_pixel_y() { return units_for(logical_dots_per_inch()); }

}  // namespace pelandra::x11
