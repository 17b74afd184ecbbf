// The monitor's own resolution where the system knows one: Windows 10 (1607)
// answers for a window, Windows 8.1 for a monitor; both are looked up at run
// time, so that the program still starts on older systems, which have one
// resolution for the whole desktop, read from the screen's device context.
#include "platform/forms/screen.h"

namespace {

using WindowDpiFunction = UINT(WINAPI*)(HWND);
using MonitorDpiFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
constexpr std::int32_t kUnscaled = 96;

// The system library's function, or null. GetProcAddress gives a generic
// function pointer; the cast goes through a plain pointer-sized integer.
template <typename Function>
Function find_function(const char* library, const char* name) {
    HMODULE module = LoadLibraryExA(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) return nullptr;
    FARPROC found = GetProcAddress(module, name);
    if (found == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<INT_PTR>(found));
}

std::int32_t desktop_dots_per_inch() {
    HDC screen = GetDC(nullptr);
    const int dots = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return dots > 0 ? dots : kUnscaled;
}

}  // namespace

std::int32_t LogicalDotsPerInch(HWND hWindow) {
    static const WindowDpiFunction window_dpi = find_function<WindowDpiFunction>("user32.dll", "GetDpiForWindow");
    if (window_dpi != nullptr && hWindow != nullptr) {
        const UINT dots = window_dpi(hWindow);
        if (dots > 0) return static_cast<std::int32_t>(dots);
    }
    static const MonitorDpiFunction monitor_dpi = find_function<MonitorDpiFunction>("shcore.dll", "GetDpiForMonitor");
    if (monitor_dpi != nullptr) {
        HMONITOR monitor = MonitorFromWindow(hWindow, MONITOR_DEFAULTTOPRIMARY);
        UINT x = 0, y = 0;
        if (monitor != nullptr && SUCCEEDED(monitor_dpi(monitor, kEffectiveDpi, &x, &y)) && y > 0)
            return static_cast<std::int32_t>(y);
    }
    return desktop_dots_per_inch();
}
