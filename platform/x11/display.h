// The one connection to the X server that the whole program shares with the
// toolkit, and the error handling that keeps a bad window id from ending the
// program. Only the X11 implementation files include this header.
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/windowing.h"

namespace pelandra::x11 {

// open_display() (windowing.h) opens the display named by DISPLAY once,
// installs the error handler and the window backend of the drawing services.
// False when there is no display to open; every later call then gives the
// same answer without trying again.

// The open connection, or nullptr when open_display() has not succeeded.
::Display* display();

// The newest request that failed: its serial (0 when none has), the
// resource it named and the X error code.
struct FailedRequest {
    unsigned long serial = 0;
    XID resource = 0;
    unsigned char error_code = 0;
};
const FailedRequest& last_failed_request();

// Catches the errors of the requests sent while it lives. failed() waits for
// the server to answer everything sent so far, so a caller can tell whether
// one of those requests named a window that does not exist.
class ErrorTrap {
public:
    ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    ~ErrorTrap() = default;

    bool failed();

private:
    unsigned long m_first_serial;
};

}  // namespace pelandra::x11
