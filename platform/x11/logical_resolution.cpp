// The desktop's logical resolution, which sizes window units. A program on
// Windows sees 96 dots per inch unless the user scaled the desktop, never the
// monitor's physical size; on X11 the desktop's scale is the Xft.dpi
// resource that desktops set in the server's resource database. The server's
// own physical resolution (Xvfb reports 100 dots per inch unless told
// otherwise) is not the desktop's scale and is not used.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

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

// Window units per pixel at a resolution: an inch is 1440 units, so 15 at 96
// dots per inch, 10 at 144 and 7.5 at 192. The fraction is kept: the forms
// scale their designs by it and round each length once, where they place it.
float units_for(int dots_per_inch) { return 1440.0f / static_cast<float>(dots_per_inch); }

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
