/*
 * Works with an X server through one Xlib connection, opened by the constructor and cast back by
 * d() for the Xlib calls. Queries turn a failed call into a plain result such as 0, -1, false or
 * an empty list, which relies on the constructor installing an error handler that ignores protocol
 * errors. Methods that map, destroy or message a window call XSync, so the server has handled the
 * request before they return. The two waiting methods at the end build on the rest: they disturb a
 * window's pixels, then poll read_pixels until the owning program has drawn again.
 */
#include "support/x_client.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace desktop {
namespace {
::Display* d(void* p) { return static_cast<::Display*>(p); }
// Xlib's default handler ends the process on a protocol error, and another program's window can
// vanish between two requests. With this handler the failing call just reports failure to its
// caller; Xlib ignores the value returned here.
int quiet(::Display*, XErrorEvent*) { return 0; }
}  // namespace

// When every try fails, m_display stays null and nothing is thrown, so callers check connected()
// before using methods such as root(), which dereference the connection.
XClient::XClient(const std::string& display_name) {
    // A server that has just started, or is busy accepting the connections
    // of the program under test, may refuse one now and then; more tries, for
    // five seconds at most, keep that from failing a test.
    for (int attempt = 0; attempt < 100 && m_display == nullptr; ++attempt) {
        m_display = XOpenDisplay(display_name.empty() ? nullptr : display_name.c_str());
        if (m_display == nullptr) usleep(50000);
    }
    // The handler is process-wide: it covers other Xlib connections in this process too, and stays
    // installed after this object is gone.
    if (m_display != nullptr) XSetErrorHandler(quiet);
}

XClient::~XClient() {
    // Closing the connection also makes the server destroy windows left over from create_window().
    if (m_display != nullptr) XCloseDisplay(d(m_display));
}

unsigned long XClient::root() { return DefaultRootWindow(d(m_display)); }

bool XClient::window_manager_running() {
    ::Display* display = d(m_display);
    // A manager that is ready owns the WM_S0 selection and keeps a live
    // check window; a stale announcement of one that has gone has neither.
    if (XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window check = 0;
    // The length of 1 counts 32-bit units, yet Xlib hands format-32 items back as longs, so the
    // data can be read as a Window. A missing property, or one of another type, gives a count of 0
    // and leaves check at 0.
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                           0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        count == 1 && data != nullptr) {
        check = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    XWindowAttributes attributes;
    // The id of a window already destroyed makes this call return 0, so a stale property does not
    // pass.
    return check != 0 && XGetWindowAttributes(display, check, &attributes) != 0;
}

bool XClient::window_manager_frames_windows(double seconds) {
    ::Display* display = d(m_display);
    // A window mapped while the manager is still starting may slip past it
    // and stay unframed for good, so each try maps a fresh probe.
    const int tries = std::max(1, static_cast<int>(seconds));
    for (int attempt = 0; attempt < tries; ++attempt) {
        Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(display, probe);
        XSync(display, False);
        bool framed = false;
        // Twenty polls 50 ms apart make about one second per probe, which lets `seconds` serve as
        // the number of tries: 3.7 gives three probes, 0.5 still gives one.
        for (int i = 0; i < 20 && !framed; ++i) {
            framed = has_frame(probe);
            if (!framed) usleep(50000);
        }
        XDestroyWindow(display, probe);
        XSync(display, False);
        if (framed) return true;
    }
    return false;
}

long XClient::root_cardinal(const std::string& property) {
    ::Display* display = d(m_display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    // One 32-bit unit is requested, so a property holding several numbers yields its first.
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, property.c_str(), False), 0, 1,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        count == 1 && data != nullptr) {
        value = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) XFree(data);
    return value;
}

bool XClient::has_frame(unsigned long window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d(m_display), window, &root, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    // A framing manager reparents the window into its frame. Any parent but the root counts, so a
    // child window inside a program's own window gives true as well.
    return parent != root;
}

namespace {
// Searches depth first, testing a window before its children, and stops at the first match; 0
// means none. A window that disappears during the walk fails its queries, which gives 0 for that
// branch and lets the loop go on with its siblings.
unsigned long find_in(::Display* display, Window window, const std::string& name) {
    char* title = nullptr;
    if (XFetchName(display, window, &title) != 0 && title != nullptr) {
        bool same = name == title;
        XFree(title);
        if (same) return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) found = find_in(display, children[i], name);
    if (children != nullptr) XFree(children);
    return found;
}
}  // namespace

std::vector<unsigned long> XClient::top_level_windows() { return children(DefaultRootWindow(d(m_display))); }

std::vector<unsigned long> XClient::children(unsigned long window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<unsigned long> windows;
    if (XQueryTree(d(m_display), window, &root, &parent, &children, &count) == 0) return windows;
    // The ids are copied before the server's list is freed; with no children the list is null and
    // the count 0, giving an empty vector.
    windows.assign(children, children + count);
    if (children != nullptr) XFree(children);
    return windows;
}

unsigned long XClient::find_by_name(const std::string& name) {
    return find_in(d(m_display), DefaultRootWindow(d(m_display)), name);
}

// False keeps events that have already arrived in the queue instead of discarding them.
void XClient::sync() { XSync(d(m_display), False); }

std::vector<std::uint32_t> XClient::read_pixels(unsigned long window, int x, int y, int width, int height) {
    if (m_display == nullptr) return {};
    XSync(d(m_display), False);
    // Fails, and so gives an empty result, when the window is not viewable or the rectangle
    // reaches outside it.
    XImage* image = XGetImage(d(m_display), window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<std::uint32_t> pixels;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // The mask drops whatever lies above the 24 colour bits, so 0xFF336699 becomes
            // 0x336699. Pixel (col, row) ends up at index row * width + col.
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, col, row) & 0xFFFFFFu));
        }
    }
    XDestroyImage(image);
    return pixels;
}

Geometry XClient::geometry(unsigned long window) {
    Geometry result;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(d(m_display), window, &attributes) == 0) return result;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be a frame. Translating
    // the window's own origin gives root coordinates of the inner area instead.
    XTranslateCoordinates(d(m_display), window, DefaultRootWindow(d(m_display)), 0, 0, &result.x, &result.y, &child);
    result.width = attributes.width;
    result.height = attributes.height;
    // IsViewable also requires every ancestor to be mapped, so a window inside an unmapped frame
    // counts as not mapped.
    result.mapped = attributes.map_state == IsViewable;
    return result;
}

unsigned long XClient::create_window(int x, int y, int width, int height, std::uint32_t rgb) {
    ::Display* display = d(m_display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = rgb;
    // Keeps a window manager from framing or moving the window, so it appears exactly at x, y;
    // wait_until_repainted() depends on that to cover the right area.
    attributes.override_redirect = True;
    Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWBackPixel | CWOverrideRedirect, &attributes);
    XMapRaised(display, window);
    XSync(display, False);
    return window;
}

void XClient::destroy_window(unsigned long window) {
    XDestroyWindow(d(m_display), window);
    XSync(d(m_display), False);
}

void XClient::request_close(unsigned long window) {
    ::Display* display = d(m_display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. The sync
    // below only means the server has passed it on; the program may close later, or not at all.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

bool XClient::pointer_invisible() {
    int event_base = 0, error_base = 0;
    if (!XFixesQueryExtension(d(m_display), &event_base, &error_base)) return false;
    XFixesCursorImage* cursor = XFixesGetCursorImage(d(m_display));
    if (cursor == nullptr) return false;
    bool invisible = true;
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
        // The top byte is the alpha value, so one pixel that is not fully transparent makes the
        // pointer visible. A missing extension or image returned false earlier, so true rests on
        // an image actually read.
        if ((cursor->pixels[i] >> 24) != 0) invisible = false;
    }
    XFree(cursor);
    return invisible;
}

std::vector<std::string> XClient::net_wm_state(unsigned long window) {
    ::Display* display = d(m_display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    // Reads at most 64 atoms; a window without the property gives an empty list.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, atoms[i]);
            if (name != nullptr) {
                names.emplace_back(name);
                XFree(name);
            }
        }
        XFree(data);
    }
    return names;
}

namespace {
using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void pause_briefly() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
}  // namespace

bool XClient::wait_until_drawn_over(unsigned long window, int x, int y, double seconds) {
    ::Display* display = d(m_display);
    std::vector<std::uint32_t> before = read_pixels(window, x, y, 1, 1);
    if (before.size() != 1) return false;
    // Inverting the colour guarantees a different one: 0x336699 gives 0xCC9966. The mask matches
    // the one in read_pixels(), without which the comparison below could never be equal.
    const std::uint32_t mark = ~before[0] & 0xFFFFFFu;
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, mark);
    XFillRectangle(display, window, gc, x, y, 1, 1);
    XFreeGC(display, gc);
    XSync(display, False);
    auto deadline = after(seconds);
    for (;;) {
        std::vector<std::uint32_t> now = read_pixels(window, x, y, 1, 1);
        if (now.size() != 1) return false;
        // Any colour other than the mark counts, not just the earlier one, since an animated
        // window may have moved on. The check comes before the deadline, so even zero seconds
        // allows one look.
        if (now[0] != mark) return true;
        if (Clock::now() > deadline) return false;
        pause_briefly();
    }
}

bool XClient::wait_until_repainted(unsigned long window, int x, int y, int width, int height, double seconds) {
    std::vector<std::uint32_t> before = read_pixels(window, x, y, width, height);
    if (before.empty()) return false;
    Geometry place = geometry(window);
    // The cover is mapped and painted before it goes, so the area shows its
    // colour, or the window's plain background, until the program paints it
    // again.
    Window cover = create_window(place.x + x, place.y + y, width, height, ~before[0] & 0xFFFFFFu);
    destroy_window(cover);
    auto deadline = after(seconds);
    for (;;) {
        std::vector<std::uint32_t> now = read_pixels(window, x, y, width, height);
        if (now.empty()) return false;
        // The whole area must match again, so content that changes for good in the meantime runs
        // into the deadline and gives false.
        if (now == before) return true;
        if (Clock::now() > deadline) return false;
        pause_briefly();
    }
}

}  // namespace desktop
