#include "platform/x11/display.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <unistd.h>

#include <cstdlib>

#include "platform/x11/window_backend_x11.h"
#include "platform/soft_gdi/window_backend.h"

namespace pelandra::x11 {

namespace {

enum class OpenState { NotTried, Open, Unavailable };

OpenState g_state = OpenState::NotTried;
unsigned long g_error_count = 0;
// The serial of the newest request that failed; 0 when none has. The
// resource it named and the kind of error go with it.
unsigned long g_last_error_serial = 0;
FailedRequest g_last_failure;

// A window id that names nothing, or a window that another program destroyed
// while we drew into it, must not end the program: Xlib's default handler
// prints and exits. The error is counted and remembered, and the request it
// belonged to simply had no effect.
int swallow_error(::Display*, XErrorEvent* event) {
    ++g_error_count;
    g_last_error_serial = event->serial;
    g_last_failure = FailedRequest{event->serial, event->resourceid, event->error_code};
    return 0;
}

}  // namespace

bool open_display() {
    if (g_state == OpenState::Open) return true;
    // The toolkit may have opened the display itself since a failed attempt.
    if (g_state == OpenState::Unavailable && fl_display == nullptr) return false;
    if (fl_display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        ::Display* connection = nullptr;
        // A server that is starting up or busy refuses a connection for a
        // moment; a few tries keep that moment from costing the session its
        // windows and message boxes.
        for (int attempt = 0; attempt < 20 && connection == nullptr; ++attempt) {
            if (name == nullptr || *name == '\0') break;
            connection = XOpenDisplay(nullptr);
            if (connection == nullptr) usleep(50000);
        }
        if (connection == nullptr) {
            g_state = OpenState::Unavailable;
            return false;
        }
        fl_open_display(connection);
    }
    XSetErrorHandler(swallow_error);
    g_state = OpenState::Open;
    soft_gdi::set_window_backend(&x11_window_backend());
    return true;
}

::Display* display() { return g_state == OpenState::Open ? fl_display : nullptr; }

unsigned long error_count() { return g_error_count; }

const FailedRequest& last_failed_request() { return g_last_failure; }

ErrorTrap::ErrorTrap() : m_first_serial(display() != nullptr ? NextRequest(display()) : 0) {}

bool ErrorTrap::failed() {
    ::Display* connection = display();
    if (connection == nullptr) return true;
    XSync(connection, False);
    return g_last_error_serial >= m_first_serial && g_last_error_serial != 0;
}

}  // namespace pelandra::x11
