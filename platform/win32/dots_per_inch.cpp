// The resolution the scene of a window is drawn for: the effective resolution
// of the monitor the window stands on where the system tells it, else the
// desktop's one resolution.
#include "platform/forms/screen.h"
#include "platform/win32/dpi.h"

std::int32_t LogicalDotsPerInch(HWND hWindow) {
    if (hWindow == nullptr) return pelandra::win32::system_dpi();
    return pelandra::win32::monitor_dpi(MonitorFromWindow(hWindow, MONITOR_DEFAULTTONEAREST));
}
