#include "platform/forms/screen.h"

#include "platform/win32.h"
#include "platform/win32/look.h"

using namespace pelandra::win32;

ScreenObject Screen;

float ScreenObject::Width() const { return static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * twips_per_pixel_x(); }

float ScreenObject::Height() const { return static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * twips_per_pixel_y(); }

float ScreenObject::TwipsPerPixelX() const { return twips_per_pixel_x(); }

float ScreenObject::TwipsPerPixelY() const { return twips_per_pixel_y(); }

namespace {

// The effective resolution of a monitor (what the desktop's scale makes of
// it), where the system can tell it for each monitor (Windows 8.1 on); else
// the screen's one logical resolution. The call is looked up at run time, so
// that the program still starts on systems without it.
int monitor_dpi(HMONITOR monitor) {
    using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const GetDpiForMonitorCall get_dpi = [] {
        HMODULE shcore = LoadLibraryA("shcore.dll");
        return shcore != nullptr ? reinterpret_cast<GetDpiForMonitorCall>(
                                       reinterpret_cast<void (*)()>(GetProcAddress(shcore, "GetDpiForMonitor")))
                                 : nullptr;
    }();
    constexpr int kEffectiveDpi = 0;
    UINT dpi_x = 0, dpi_y = 0;
    if (get_dpi != nullptr && get_dpi(monitor, kEffectiveDpi, &dpi_x, &dpi_y) == S_OK && dpi_y > 0)
        return static_cast<int>(dpi_y);
    HDC screen = GetDC(nullptr);
    int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

BOOL CALLBACK note_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM found_list) {
    auto& found = *reinterpret_cast<std::vector<DisplayMonitor>*>(found_list);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return TRUE;
    // In the pixels of a window over the whole virtual screen, whose corner
    // may lie left of or above the primary monitor's.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    DisplayMonitor area{info.rcMonitor.left - left, info.rcMonitor.top - top,
                        info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top,
                        monitor_dpi(monitor)};
    if (area.width <= 0 || area.height <= 0) return TRUE;
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
        found.insert(found.begin(), area);
    } else {
        found.push_back(area);
    }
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
    EnumDisplayMonitors(nullptr, nullptr, note_monitor, reinterpret_cast<LPARAM>(&found));
    return found;
}
