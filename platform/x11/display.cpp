#include "platform/x11/display.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/soft_gdi/window_backend.h"
#include "platform/x11/window_backend_x11.h"

namespace pelandra::x11 {

namespace {

enum class OpenState { NotTried, Open, Unavailable };

// What the program knows of its connection. The error handler is a plain
// function that the X library calls, so this is the one place it can
// record to.
struct DisplayState {
    DisplayState() = default;
    DisplayState(const DisplayState&) = delete;
    DisplayState& operator=(const DisplayState&) = delete;
    // The connection closes when the program ends, after this: the backend
    // lets go of what it holds first, while the connection is still open.
    // Surfaces whose pixels live in its shared blocks name it, so they are
    // gone by then: the forms release theirs when they unload. Nothing
    // reaches the backend through the drawing services from here on.
    ~DisplayState() {
        if (backend == nullptr) return;
        soft_gdi::set_window_backend(nullptr);
        backend.reset();
    }

    OpenState state = OpenState::NotTried;
    // The serial of the newest request that failed; 0 when none has.
    unsigned long last_error_serial = 0;
    // Made when the display opens and installed as the drawing services'
    // window backend.
    std::unique_ptr<X11WindowBackend> backend;
    // The resource that the newest failed request named and the kind of
    // error go with its serial.
    FailedRequest last_failure;
};

DisplayState g_display;

// A window id that names nothing, or a window that another program destroyed
// while we drew into it, must not end the program: Xlib's default handler
// prints and exits. The error is remembered, and the request it belonged to
// simply had no effect.
int swallow_error(::Display*, XErrorEvent* event) {
    g_display.last_error_serial = event->serial;
    g_display.last_failure = FailedRequest{event->serial, event->resourceid, event->error_code};
    return 0;
}

}  // namespace

bool open_display() {
    if (g_display.state == OpenState::Open) return true;
    // The toolkit may have opened the display itself since a failed attempt.
    if (g_display.state == OpenState::Unavailable && fl_display == nullptr) return false;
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
            g_display.state = OpenState::Unavailable;
            return false;
        }
        fl_open_display(connection);
    }
    XSetErrorHandler(swallow_error);
    g_display.state = OpenState::Open;
    g_display.backend = std::make_unique<X11WindowBackend>(fl_display);
    soft_gdi::set_window_backend(g_display.backend.get());
    return true;
}

::Display* display() { return g_display.state == OpenState::Open ? fl_display : nullptr; }

X11WindowBackend& x11_window_backend() {
    open_display_or_end();
    // The toolkit may have opened the display itself just now.
    open_display();
    return *g_display.backend;
}

const FailedRequest& last_failed_request() { return g_display.last_failure; }

ErrorTrap::ErrorTrap() : m_first_serial(display() != nullptr ? NextRequest(display()) : 0) {}

bool ErrorTrap::failed() {
    ::Display* connection = display();
    if (connection == nullptr) return true;
    XSync(connection, False);
    return g_display.last_error_serial >= m_first_serial && g_display.last_error_serial != 0;
}

}  // namespace pelandra::x11
