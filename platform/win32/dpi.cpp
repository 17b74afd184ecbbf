#include "platform/win32/dpi.h"

namespace pelandra::win32 {
namespace {

// The newer systems' functions, looked up at run time: older systems and
// some versions of Wine do not have them. A library is looked for in the
// system's folder only, never beside the program. GetProcAddress gives a
// generic function pointer; the cast goes through a pointer-sized integer.
template <typename Function>
Function system_function(const char* library, const char* name) {
    HMODULE module = LoadLibraryExA(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) return nullptr;
    FARPROC found = GetProcAddress(module, name);
    return found != nullptr ? reinterpret_cast<Function>(reinterpret_cast<INT_PTR>(found)) : nullptr;
}

}  // namespace

int system_dpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        int found = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen != nullptr) ReleaseDC(nullptr, screen);
        return found > 0 ? found : 96;
    }();
    return dpi;
}

int window_dpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto get_dpi_for_window = system_function<GetDpiForWindowFunction>("user32.dll", "GetDpiForWindow");
    UINT dpi = get_dpi_for_window != nullptr && window != nullptr ? get_dpi_for_window(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : system_dpi();
}

int monitor_dpi(HMONITOR monitor) {
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto get_dpi_for_monitor = system_function<GetDpiForMonitorFunction>("shcore.dll", "GetDpiForMonitor");
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    UINT dpi_x = 0, dpi_y = 0;
    if (get_dpi_for_monitor != nullptr && monitor != nullptr &&
        get_dpi_for_monitor(monitor, kEffectiveDpi, &dpi_x, &dpi_y) == S_OK && dpi_y > 0)
        return static_cast<int>(dpi_y);
    return system_dpi();
}

int at_dpi(int design_pixels, int dpi) { return dpi == 96 ? design_pixels : MulDiv(design_pixels, dpi, 96); }

void adjust_window_rect(RECT& rect, DWORD style, DWORD ex_style, int dpi) {
    using AdjustFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjust_for_dpi = system_function<AdjustFunction>("user32.dll", "AdjustWindowRectExForDpi");
    if (adjust_for_dpi != nullptr && adjust_for_dpi(&rect, style, FALSE, ex_style, static_cast<UINT>(dpi))) return;
    AdjustWindowRectEx(&rect, style, FALSE, ex_style);
}

}  // namespace pelandra::win32
