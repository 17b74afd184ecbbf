// Reads a window's pixels back when the process ends: the preview ends its
// program as soon as it has painted, so a test that shows the preview in a
// window of its own process can look at that window only from here, while
// the system takes the process down (DLL_PROCESS_DETACH).
#include <cstdio>
#include <string>

#include "platform/win32.h"
#include "tests/windows/preview_probe.h"

namespace {

HWND g_window = nullptr;
std::string g_out;
int g_width = 0;
int g_height = 0;

// The window's inner area, row by row from the top, as 0x00RRGGBB text.
void write_pixels() {
    if (g_window == nullptr || g_out.empty()) return;
    HDC dc = GetDC(g_window);
    if (dc == nullptr) return;
    std::FILE* out = std::fopen(g_out.c_str(), "w");
    if (out != nullptr) {
        for (int y = 0; y < g_height; ++y) {
            for (int x = 0; x < g_width; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                std::fprintf(out, "%06lx%c",
                             static_cast<unsigned long>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF)),
                             x + 1 < g_width ? ' ' : '\n');
            }
        }
        std::fclose(out);
    }
    ReleaseDC(g_window, dc);
}

}  // namespace

void watch_window_at_exit(HWND window, int width, int height, const char* out_path) {
    g_window = window;
    g_width = width;
    g_height = height;
    g_out = out_path;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) write_pixels();
    return TRUE;
}
