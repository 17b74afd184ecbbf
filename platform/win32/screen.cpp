/*
 * Answers questions about the screen from the system's metrics, read anew at each call. Sizes come
 * in twips, as pixels times twips per pixel, for the primary monitor or the whole virtual desktop.
 * Monitors instead gives pixel rectangles, gathered by note_monitor.
 */
#include "platform/forms/screen.h"

#include "platform/win32.h"
#include "platform/win32/dpi.h"
#include "platform/win32/look.h"

using namespace pelandra::win32;

ScreenObject Screen;

float ScreenObject::Width() const { return static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * twips_per_pixel_x(); }

float ScreenObject::Height() const { return static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * twips_per_pixel_y(); }

float ScreenObject::TwipsPerPixelX() const { return twips_per_pixel_x(); }

float ScreenObject::TwipsPerPixelY() const { return twips_per_pixel_y(); }

namespace {

BOOL CALLBACK note_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM found_list) {
    auto& found = *reinterpret_cast<std::vector<DisplayMonitor>*>(found_list);
    MONITORINFO info{};
    // GetMonitorInfoA fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return TRUE;
    // In the pixels of a window over the whole virtual screen, whose corner
    // may lie left of or above the primary monitor's.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // With a 1280 wide monitor left of the primary, the virtual left is -1280: that monitor starts
    // at 0 and the primary at 1280.
    DisplayMonitor area{info.rcMonitor.left - left, info.rcMonitor.top - top,
                        info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top,
                        monitor_dpi(monitor)};
    if (area.width <= 0 || area.height <= 0) return TRUE;
    // The primary goes to the front whatever the order of enumeration; the others keep theirs.
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
        found.insert(found.begin(), area);
    } else {
        found.push_back(area);
    }
    // TRUE keeps the enumeration going, also after a monitor that was skipped above.
    return TRUE;
}

}  // namespace

float ScreenObject::DesktopWidth() const {
    return static_cast<float>(GetSystemMetrics(SM_CXVIRTUALSCREEN)) * twips_per_pixel_x();
}

float ScreenObject::DesktopHeight() const {
    return static_cast<float>(GetSystemMetrics(SM_CYVIRTUALSCREEN)) * twips_per_pixel_y();
}

std::vector<DisplayMonitor> ScreenObject::Monitors() const {
    std::vector<DisplayMonitor> found;
    // The callback runs before this call returns, so passing the address of a local is enough.
    EnumDisplayMonitors(nullptr, nullptr, note_monitor, reinterpret_cast<LPARAM>(&found));
    return found;
}
