#include "platform/x11/host_window.h"

// The toolkit's hidden message window is declared for its internals only.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/x11/display.h"
#include "platform/x11/window_id.h"

namespace pelandra::x11 {

namespace {

struct Taken {
    Window id = 0;
    int width = 0;
    int height = 0;
    bool own = false;
    HostWindowWatch watch;
    // Failures older than the taking say nothing about this window.
    unsigned long first_serial = 0;
    bool gone = false;
};

Taken g_taken;

// The toolkit's record of the lent window, for the image transfer: a copy
// onto a window that the toolkit knows takes the window's size from the
// toolkit and leaves with the frame's other requests, where a copy onto a
// window of another program first asks the server for its size and then
// waits until the server has drawn it, two round trips for every rectangle
// of every frame. The record only stands for the window: it draws nothing
// (the window is its owner's), takes no part in input, is never shown or
// hidden by the toolkit, and lives as long as the program, since releasing
// it would have the toolkit destroy the window it stands for.
class LentWindowRecord final : public Fl_Window {
public:
    LentWindowRecord(int width, int height) : Fl_Window(width, height) { box(FL_NO_BOX); }
    void draw() override {}
    int handle(int) override { return 0; }
};

LentWindowRecord* g_record = nullptr;

// Only a window whose pixels are those of the toolkit's own windows can be
// recorded: the transfer takes the depth and the colour masks from the
// toolkit for the windows it knows. (The settings tool's preview area has a
// visual of its own with the same pixels; a window of 32 bits has other
// pixels, and goes on as a window of another program.)
void record_for_toolkit(Window id, const XWindowAttributes& attributes) {
    const Visual* visual = attributes.visual;
    if (fl_visual == nullptr || visual == nullptr || attributes.depth != fl_visual->depth) return;
    if (visual->c_class != TrueColor || fl_visual->c_class != TrueColor) return;
    if (visual->red_mask != fl_visual->red_mask || visual->green_mask != fl_visual->green_mask ||
        visual->blue_mask != fl_visual->blue_mask) {
        return;
    }
    if (g_record != nullptr) return;
    g_record = new LentWindowRecord(attributes.width, attributes.height);
    g_record->end();
    Fl_X::set_xid(g_record, id);
}

void resize_record(int width, int height) {
    if (g_record != nullptr && (g_record->w() != width || g_record->h() != height)) {
        // Only the toolkit's idea of the size: the window is its owner's to size.
        g_record->Fl_Widget::resize(g_record->x(), g_record->y(), width, height);
    }
}

void report_gone() {
    if (g_taken.gone) return;
    g_taken.gone = true;
    if (g_taken.watch.gone != nullptr) g_taken.watch.gone();
}

void report_size(int width, int height) {
    resize_record(width, height);
    if (width == g_taken.width && height == g_taken.height) return;
    g_taken.width = width;
    g_taken.height = height;
    if (g_taken.watch.resized != nullptr) g_taken.watch.resized(width, height);
}

bool is_own_close_request(const XEvent& event) {
    if (!g_taken.own) return false;
    if (event.type == ClientMessage && event.xclient.window == g_taken.id && event.xclient.format == 32) {
        return static_cast<Atom>(event.xclient.data.l[0]) == XInternAtom(display(), "WM_DELETE_WINDOW", False);
    }
    if (event.type == KeyPress && event.xkey.window == g_taken.id) {
        XKeyEvent key = event.xkey;
        KeySym symbol = NoSymbol;
        char text[4] = {};
        XLookupString(&key, text, sizeof text, &symbol, nullptr);
        return symbol == XK_q || symbol == XK_Q || symbol == XK_Escape;
    }
    return false;
}

// Sees every event before the toolkit does, and keeps the window's own
// from it: the toolkit knows the window at most through its record, which
// is not the toolkit's to size, show or hide.
int watch_events(void* data, void*) {
    const XEvent& event = *static_cast<const XEvent*>(data);
    if (g_taken.id == 0) return 0;
    if (event.type == ConfigureNotify && event.xconfigure.window == g_taken.id) {
        report_size(event.xconfigure.width, event.xconfigure.height);
        return 1;
    }
    if ((event.type == MapNotify && event.xmap.window == g_taken.id) ||
        (event.type == UnmapNotify && event.xunmap.window == g_taken.id)) {
        return 1;
    }
    if (event.type == DestroyNotify && event.xdestroywindow.window == g_taken.id) {
        report_gone();
        return 1;
    }
    if (is_own_close_request(event)) {
        report_gone();
        return 1;
    }
    return 0;
}

// Runs before every wait for events: a copy onto the window after it went,
// and before its DestroyNotify came, fails with an error naming it.
void watch_failures(void*) {
    if (g_taken.id == 0 || g_taken.gone) return;
    const FailedRequest& failed = last_failed_request();
    if (failed.serial < g_taken.first_serial || failed.resource != g_taken.id) return;
    if (failed.error_code == BadWindow || failed.error_code == BadDrawable) report_gone();
}

HostWindowTaken take(Window id, bool own, HostWindowWatch watch) {
    ::Display* connection = display();
    ErrorTrap trap;
    XWindowAttributes attributes;
    const Status described = XGetWindowAttributes(connection, id, &attributes);
    if (trap.failed() || described == 0) return HostWindowTaken::NoSuchWindow;
    // Structure events are the only ones taken; this program's other wishes
    // for the window, if it had any, stay.
    XSelectInput(connection, id, attributes.your_event_mask | StructureNotifyMask | (own ? KeyPressMask : 0));
    // Asked again after selecting: a window destroyed in between is noticed
    // here, and one resized in between is taken at its new size.
    const Status again = XGetWindowAttributes(connection, id, &attributes);
    if (trap.failed() || again == 0) return HostWindowTaken::NoSuchWindow;

    // The toolkit keeps a hidden window of one pixel for the clipboard,
    // which a program in a lent window never uses. It goes, so that the
    // program has no window of its own on the server at all.
    if (fl_message_window != 0) {
        XDestroyWindow(connection, fl_message_window);
        fl_message_window = 0;
    }

    static bool watching = false;
    if (!watching) {
        Fl::add_system_handler(watch_events, nullptr);
        Fl::add_check(watch_failures, nullptr);
        watching = true;
    }
    g_taken = Taken{id, attributes.width, attributes.height, own, watch, NextRequest(connection), false};
    record_for_toolkit(id, attributes);
    return HostWindowTaken::Yes;
}

}  // namespace

HostWindowTaken take_host_window(HWND window, HostWindowWatch watch) {
    if (!open_display()) return HostWindowTaken::NoDisplay;
    const Window id = window != nullptr ? to_xid(window) : DefaultRootWindow(display());
    return take(id, false, watch);
}

HostWindowTaken open_own_host_window(const char* title, int width, int height, HostWindowWatch watch) {
    if (!open_display()) return HostWindowTaken::NoDisplay;
    ::Display* connection = display();
    const int screen = DefaultScreen(connection);
    width = std::clamp(width, 1, DisplayWidth(connection, screen));
    height = std::clamp(height, 1, DisplayHeight(connection, screen));
    // A plain window of the screen's own visual; the window manager places
    // and frames it. It lasts as long as the program: the server destroys
    // it with the program's connection.
    const Window id = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, static_cast<unsigned>(width),
                                          static_cast<unsigned>(height), 0, BlackPixel(connection, screen),
                                          BlackPixel(connection, screen));
    XStoreName(connection, id, title);
    XClassHint class_hint{const_cast<char*>("pelandra"), const_cast<char*>("Pelandra")};
    XSetClassHint(connection, id, &class_hint);
    Atom close_request = XInternAtom(connection, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(connection, id, &close_request, 1);
    Atom utf8 = XInternAtom(connection, "UTF8_STRING", False);
    XChangeProperty(connection, id, XInternAtom(connection, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
    // The server keeps what is drawn while the window is covered, where it
    // can: the scene redraws only what changes.
    XSetWindowAttributes keep{};
    keep.backing_store = WhenMapped;
    XChangeWindowAttributes(connection, id, CWBackingStore, &keep);
    const HostWindowTaken taken = take(id, true, watch);
    if (taken != HostWindowTaken::Yes) return taken;
    XMapWindow(connection, id);
    // What is drawn before the window is on the screen is lost, and the
    // scene draws its background only once: wait, a second at most, until
    // the window manager has shown it.
    for (int wait = 0; wait < 100; ++wait) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(connection, id, &attributes) != 0 && attributes.map_state == IsViewable) break;
        usleep(10000);
    }
    return taken;
}

HWND host_window() { return g_taken.id != 0 ? to_hwnd(g_taken.id) : nullptr; }

int host_window_width() { return g_taken.width; }

int host_window_height() { return g_taken.height; }

}  // namespace pelandra::x11
