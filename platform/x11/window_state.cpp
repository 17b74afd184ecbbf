#include "platform/x11/window_state.h"

// The toolkit's per-window X11 record (whether the first exposure is still
// awaited, whether a window manager speaks EWMH) is declared for its
// internals only.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <set>
#include <vector>

#include "platform/x11/cursor.h"
#include "platform/x11/display.h"

// The toolkit's switch that makes the next window it creates start iconic.
extern char fl_show_iconic;

namespace pelandra::x11 {
namespace {

Atom atom(const char* name) { return XInternAtom(display(), name, False); }

// A dialog frame: it can be moved and closed, not resized, minimised or
// maximised. The toolkit has no switch for the buttons of the frame.
// Managers that read the Motif functions for their buttons then draw close
// only. openbox reads them for resizing and moving but keeps its minimise
// button on every normal or dialog window; the maximise place beside it
// stays, drawn disabled. Only a toolbar's or a menu's window type takes both
// away there, and that type would tell every manager the window is no dialog.
void set_fixed_frame(Window id) {
    struct MotifHints {
        unsigned long flags, functions, decorations;
        long input_mode;
        unsigned long status;
    };
    constexpr unsigned long functions_flag = 1, decorations_flag = 2;
    constexpr unsigned long func_move = 4, func_close = 32;
    constexpr unsigned long decor_border = 2, decor_title = 8, decor_menu = 16;
    MotifHints hints{functions_flag | decorations_flag, func_move | func_close, decor_border | decor_title | decor_menu,
                     0, 0};
    Atom motif = atom("_MOTIF_WM_HINTS");
    XChangeProperty(display(), id, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints), 5);
}

// Runs events until the window has been exposed once, a second at most.
void wait_for_first_expose(Fl_Window* window) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (Fl_X* x = Fl_X::i(window)) {
        if (!x->wait_for_expose) break;
        auto left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        Fl::wait(left);
    }
}

bool has_window_manager() { return Fl_X::ewmh_supported() != 0; }

// The windows the program has made top-most. A window manager forgets the
// states of a window that is withdrawn (hidden), so they are given again
// each time the window is shown.
std::set<Window>& above_windows() {
    static std::set<Window> windows;
    return windows;
}

std::vector<Atom> read_states(Window id) {
    std::vector<Atom> states;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display(), id, atom("_NET_WM_STATE"), 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        states.assign(atoms, atoms + count);
    }
    if (data != nullptr) XFree(data);
    return states;
}

// Sets or clears one state in the property itself, keeping the others: what
// a window manager reads when it starts managing the window.
void write_state(Window id, Atom state, bool on) {
    std::vector<Atom> states = read_states(id);
    states.erase(std::remove(states.begin(), states.end(), state), states.end());
    if (on) states.push_back(state);
    XChangeProperty(display(), id, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states.data()), static_cast<int>(states.size()));
}

// Runs events until the server shows the window, a second at most.
void wait_until_mapped(Fl_Window* window) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!window->visible()) {
        auto left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        Fl::wait(left);
    }
}

// Whether the window manager stretches a full-screen window over the
// monitors a window names (_NET_WM_FULLSCREEN_MONITORS); openbox, fluxbox and
// many others keep every full-screen window on one monitor.
bool manager_spans_monitors() {
    if (!has_window_manager()) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    const Atom wanted = atom("_NET_WM_FULLSCREEN_MONITORS");
    if (XGetWindowProperty(display(), DefaultRootWindow(display()), atom("_NET_SUPPORTED"), 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        found = std::find(atoms, atoms + count, wanted) != atoms + count;
    }
    if (data != nullptr) XFree(data);
    return found;
}

// The monitors at the screen's top, bottom, left and right edges, by the
// toolkit's numbers, which are the window manager's (the Xinerama heads): a
// full-screen window that spans them covers the screen.
using MonitorSpan = std::array<long, 4>;

MonitorSpan edge_monitors() {
    MonitorSpan span{0, 0, 0, 0};
    int top = 0, bottom = 0, left = 0, right = 0;
    for (int i = 0; i < std::max(1, Fl::screen_count()); ++i) {
        int x = 0, y = 0, w = 0, h = 0;
        Fl::screen_xywh(x, y, w, h, i);
        if (i == 0 || y < top) {
            top = y;
            span[0] = i;
        }
        if (i == 0 || y + h > bottom) {
            bottom = y + h;
            span[1] = i;
        }
        if (i == 0 || x < left) {
            left = x;
            span[2] = i;
        }
        if (i == 0 || x + w > right) {
            right = x + w;
            span[3] = i;
        }
    }
    return span;
}

// The monitors each full-screen window spans. A window manager forgets them
// with the window's states when the window is withdrawn, so they are given
// again each time it is shown.
std::map<Fl_Window*, MonitorSpan>& spans() {
    static std::map<Fl_Window*, MonitorSpan> known;
    return known;
}

void write_span(Window id, const MonitorSpan& span) {
    long data[4] = {span[0], span[1], span[2], span[3]};
    XChangeProperty(display(), id, atom("_NET_WM_FULLSCREEN_MONITORS"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(data), 4);
}

// Asks the manager of a mapped window to span those monitors.
void request_span(Window id, const MonitorSpan& span) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = atom("_NET_WM_FULLSCREEN_MONITORS");
    event.xclient.format = 32;
    for (int i = 0; i < 4; ++i) event.xclient.data.l[i] = span[static_cast<std::size_t>(i)];
    event.xclient.data.l[4] = 1;  // a normal application
    XSendEvent(display(), DefaultRootWindow(display()), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

// The windows that cover the screen past the window manager.
std::set<Fl_Window*>& covering_windows() {
    static std::set<Fl_Window*> windows;
    return windows;
}

// The toolkit creates a new window on the one monitor it overlaps most,
// past its left or top edge if need be, while it keeps noting the place it
// was given: a window over all of them is put back at the screen's corner.
void keep_at_corner(Fl_Window* window) {
    if (covering_windows().count(window) == 0) return;
    XMoveWindow(display(), fl_xid(window), 0, 0);
}

// The window's top-level ancestor: the frame a window manager put around it,
// or the window itself.
Window top_level(Window id) {
    ::Display* connection = display();
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(connection, id, &root, &parent, &children, &count) == 0) return id;
        if (children != nullptr) XFree(children);
        if (parent == 0 || parent == root) return id;
        id = parent;
    }
}

// A window that covers the monitors past the window manager lies above every
// window it manages, a message box of the program's own included: each such
// window that is shown is stacked just under the window shown now.
void stack_covering_windows_under(Fl_Window* shown) {
    if (shown->override()) return;
    Window above = 0;
    for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window)) {
        if (window == shown || !window->override() || !window->visible() || fl_xid(window) == 0) continue;
        if (above == 0) above = top_level(fl_xid(shown));
        XWindowChanges changes{};
        changes.sibling = above;
        changes.stack_mode = Below;
        ErrorTrap trap;
        XConfigureWindow(display(), fl_xid(window), CWSibling | CWStackMode, &changes);
        trap.failed();
    }
}

}  // namespace

void cover_every_monitor(Fl_Window* window) {
    if (!open_display()) return;
    if (window->shown()) {
        // A window on the server already keeps its kind: the toolkit can
        // still make it full screen on its monitor.
        if (!window->fullscreen_active() && !window->override()) window->fullscreen();
        return;
    }
    int screen_w = 0, screen_h = 0;
    screen_size(screen_w, screen_h);
    int x = 0, y = 0, w = 0, h = 0;
    Fl::screen_xywh(x, y, w, h, 0);
    const bool one_monitor = Fl::screen_count() <= 1 && x == 0 && y == 0 && w == screen_w && h == screen_h;
    if (one_monitor) {
        window->fullscreen_screens(0, 0, 0, 0);
        window->fullscreen();
        return;
    }
    if (manager_spans_monitors()) {
        const MonitorSpan span = edge_monitors();
        spans()[window] = span;
        window->fullscreen_screens(static_cast<int>(span[0]), static_cast<int>(span[1]), static_cast<int>(span[2]),
                                   static_cast<int>(span[3]));
        window->fullscreen();
        return;
    }
    window->set_override();
    window->resize(0, 0, screen_w, screen_h);
    covering_windows().insert(window);
}

void forget_window(Fl_Window* window) {
    spans().erase(window);
    covering_windows().erase(window);
}

void create_window_hidden(Fl_Window* window, bool fixed_frame) {
    if (window->shown() || !open_display()) return;
    fl_show_iconic = 1;
    window->show();
    fl_show_iconic = 0;
    Window id = fl_xid(window);
    if (id == 0) return;
    keep_at_corner(window);
    XWithdrawWindow(display(), id, DefaultScreen(display()));
    // The next map must show the window normally, not iconic again.
    if (XWMHints* hints = XGetWMHints(display(), id)) {
        hints->flags |= StateHint;
        hints->initial_state = NormalState;
        XSetWMHints(display(), id, hints);
        XFree(hints);
    }
    if (fixed_frame) set_fixed_frame(id);
    XSync(display(), False);
    window->clear_visible();
    apply_cursor(window);
}

void show_window(Fl_Window* window, bool fixed_frame) {
    if (!open_display()) return;
    bool existed = window->shown();
    if (existed && !window->visible()) {
        Window hidden = fl_xid(window);
        write_state(hidden, atom("_NET_WM_STATE_FULLSCREEN"), window->fullscreen_active() != 0);
        write_state(hidden, atom("_NET_WM_STATE_ABOVE"), above_windows().count(hidden) != 0);
    }
    const auto span = spans().find(window);
    const bool spanning = span != spans().end() && window->fullscreen_active();
    if (spanning && existed && !window->visible()) write_span(fl_xid(window), span->second);
    window->show();
    Window id = fl_xid(window);
    if (id == 0) return;
    keep_at_corner(window);
    if (fixed_frame && !existed) set_fixed_frame(id);
    apply_cursor(window);
    XSync(display(), False);
    if (has_window_manager()) wait_until_mapped(window);
    if (spanning && has_window_manager()) request_span(id, span->second);
    stack_covering_windows_under(window);
    wait_for_first_expose(window);
    // Drawn at once: whatever the program copies onto the window next must
    // not be painted over by the window's first repaint.
    Fl::flush();
    XSync(display(), False);
    if (!has_window_manager()) {
        // Without a window manager nobody hands out the keyboard focus.
        ErrorTrap trap;
        XSetInputFocus(display(), id, RevertToParent, CurrentTime);
        trap.failed();
    }
}

void hide_window(Fl_Window* window) {
    Window id = fl_xid(window);
    if (id == 0 || display() == nullptr) return;
    XWithdrawWindow(display(), id, DefaultScreen(display()));
    XSync(display(), False);
    window->clear_visible();
}

bool set_above(unsigned long xid, bool above) {
    ::Display* connection = display();
    if (connection == nullptr || xid == 0) return false;
    ErrorTrap trap;
    Atom state = atom("_NET_WM_STATE");
    Atom above_atom = atom("_NET_WM_STATE_ABOVE");
    XWindowAttributes attributes;
    if (XGetWindowAttributes(connection, xid, &attributes) == 0 || trap.failed()) return false;
    if (has_window_manager() && attributes.map_state != IsUnmapped) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = xid;
        event.xclient.message_type = state;
        event.xclient.format = 32;
        event.xclient.data.l[0] = above ? 1 : 0;
        event.xclient.data.l[1] = static_cast<long>(above_atom);
        event.xclient.data.l[3] = 1;
        XSendEvent(connection, DefaultRootWindow(connection), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        // Nobody manages the window (yet): the property itself says it, for a
        // window manager to read when the window is mapped.
        write_state(xid, above_atom, above);
    }
    if (above) {
        above_windows().insert(xid);
    } else {
        above_windows().erase(xid);
    }
    if (above) XRaiseWindow(connection, xid);
    return !trap.failed();
}

}  // namespace pelandra::x11
