// The keyboard and the pointer of a full-screen session. A screen saver owns
// them while it runs: on Windows the system makes its window the foreground
// one; on X11 a window manager may keep the focus with the window the user
// had before (focus-stealing prevention), so the session takes the focus and
// grabs both. A message box of the program must have them while it is up;
// they are lent to it and taken back afterwards if the session goes on.
#include <FL/Fl.H>
#include <FL/x.H>
#include <unistd.h>

#include <chrono>

#include "platform/x11/display.h"
#include "platform/x11/windowing.h"

namespace pelandra::x11 {
namespace {

// The window that owns the input, or nullptr; and whether its grabs are in
// force (not lent out).
Fl_Window* g_owner = nullptr;
bool g_held = false;
int g_loans = 0;

constexpr unsigned kPointerEvents =
    ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;

bool grab(::Display* connection, Window id) {
    ErrorTrap trap;
    XSetInputFocus(connection, id, RevertToParent, CurrentTime);
    // The events go to our windows as they would without the grab; only
    // what would reach other programs comes to the session's window.
    int keyboard = XGrabKeyboard(connection, id, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    int pointer =
        XGrabPointer(connection, id, True, kPointerEvents, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    bool failed = trap.failed();
    return !failed && keyboard == GrabSuccess && pointer == GrabSuccess;
}

// A window that the server has only just mapped is not viewable yet, and a
// window manager may hold a grab of its own for a moment: a second of tries.
void grab_with_retries(Fl_Window* window) {
    ::Display* connection = display();
    Window id = fl_xid(window);
    if (connection == nullptr || id == 0) return;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!grab(connection, id) && std::chrono::steady_clock::now() < deadline) usleep(20000);
    XFlush(connection);
}

void ungrab() {
    ::Display* connection = display();
    if (connection == nullptr) return;
    XUngrabKeyboard(connection, CurrentTime);
    XUngrabPointer(connection, CurrentTime);
    XFlush(connection);
}

}  // namespace

void take_input(Fl_Window* window) {
    if (window == nullptr || !window->shown()) return;
    g_owner = window;
    g_held = g_loans == 0;
    if (g_held) grab_with_retries(window);
}

void release_input(Fl_Window* window) {
    if (window == nullptr || window != g_owner) return;
    if (g_held) ungrab();
    g_owner = nullptr;
    g_held = false;
}

InputLoan::InputLoan() {
    if (g_loans++ == 0 && g_held) {
        ungrab();
        g_held = false;
    }
}

InputLoan::~InputLoan() {
    if (--g_loans != 0 || g_owner == nullptr) return;
    // Taken back only while the session's window is still on the screen: an
    // ending session hides or unloads it and releases the input itself.
    if (g_owner->shown() && g_owner->visible()) {
        g_held = true;
        grab_with_retries(g_owner);
    }
}

}  // namespace pelandra::x11
