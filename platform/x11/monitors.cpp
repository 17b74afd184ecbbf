// The monitors of the X screen. RandR 1.5 knows them best: its monitors are
// the outputs that show a picture, and the ones a user declares with
// `xrandr --setmonitor` (one wide panel split in two, or a server like Xvfb
// with no outputs of its own). A server without it may still offer Xinerama
// heads; one with neither is a single monitor as large as the screen.
// Where the two disagree, the one that knows more monitors is right.
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

#include "platform/x11/display.h"
#include "platform/x11/windowing.h"

namespace pelandra::x11 {
namespace {

bool has_randr_monitors(::Display* connection) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(connection, &event_base, &error_base)) return false;
    if (!XRRQueryVersion(connection, &major, &minor)) return false;
    return major > 1 || (major == 1 && minor >= 5);
}

std::vector<MonitorRect> randr_monitors(::Display* connection) {
    std::vector<MonitorRect> found;
    if (!has_randr_monitors(connection)) return found;
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(connection, DefaultRootWindow(connection), True, &count);
    if (info == nullptr) return found;
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& monitor = info[i];
        if (monitor.width <= 0 || monitor.height <= 0) continue;
        MonitorRect rect{monitor.x, monitor.y, monitor.width, monitor.height};
        // The primary monitor first: it is the one the other programs of the
        // desktop treat as the main screen.
        if (monitor.primary) {
            found.insert(found.begin(), rect);
        } else {
            found.push_back(rect);
        }
    }
    XRRFreeMonitors(info);
    return found;
}

std::vector<MonitorRect> xinerama_heads(::Display* connection) {
    std::vector<MonitorRect> found;
    int event_base = 0, error_base = 0;
    if (!XineramaQueryExtension(connection, &event_base, &error_base) || !XineramaIsActive(connection)) return found;
    int count = 0;
    XineramaScreenInfo* heads = XineramaQueryScreens(connection, &count);
    if (heads == nullptr) return found;
    for (int i = 0; i < count; ++i) {
        if (heads[i].width <= 0 || heads[i].height <= 0) continue;
        found.push_back(MonitorRect{heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height});
    }
    XFree(heads);
    return found;
}

}  // namespace

void screen_size(int& width, int& height) {
    width = 0;
    height = 0;
    if (!open_display()) return;
    ::Display* connection = display();
    width = DisplayWidth(connection, DefaultScreen(connection));
    height = DisplayHeight(connection, DefaultScreen(connection));
}

std::vector<MonitorRect> monitors() {
    if (!open_display()) return {};
    ::Display* connection = display();
    std::vector<MonitorRect> found = randr_monitors(connection);
    // A server that joins several screens of its own into one (Xinerama
    // proper, as Xephyr +xinerama does) knows only the first of them through
    // RandR; its heads are the monitors then.
    std::vector<MonitorRect> heads = xinerama_heads(connection);
    if (heads.size() > found.size()) found = std::move(heads);
    if (found.empty()) {
        int width = 0, height = 0;
        screen_size(width, height);
        found.push_back(MonitorRect{0, 0, width, height});
    }
    return found;
}

}  // namespace pelandra::x11
