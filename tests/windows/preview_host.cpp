// A window that stands for the display settings' preview window.
//
//   preview_host.exe WINDOW_LIST_FILE
//     shows a 200 x 150 window of one colour at (100, 80), writes its handle
//     to the file, and keeps it up until the process is ended;
//   preview_host.exe --in-process PIXELS_FILE COMMAND_SWITCH
//     shows the same window and then runs the saver's preview in this very
//     process with "COMMAND_SWITCH<handle>" as its command line; the window's
//     pixels are written to the file as the preview ends the process.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/forms/app.h"
#include "platform/forms/events.h"
#include "platform/win32.h"
#include "saver/mMain.h"
#include "saver/mPreview.h"
#include "tests/windows/preview_probe.h"

namespace {

constexpr COLORREF kWindowColour = RGB(0x33, 0x66, 0xCC);

LRESULT CALLBACK host_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_ERASEBKGND) {
        RECT area{};
        GetClientRect(window, &area);
        HBRUSH brush = CreateSolidBrush(kWindowColour);
        FillRect(reinterpret_cast<HDC>(wparam), &area, brush);
        DeleteObject(brush);
        return 1;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND show_host_window() {
    WNDCLASSA host{};
    host.lpfnWndProc = host_procedure;
    host.hInstance = GetModuleHandleA(nullptr);
    host.lpszClassName = "PelandraPreviewHost";
    RegisterClassA(&host);
    HWND window = CreateWindowExA(0, host.lpszClassName, "Preview host", WS_POPUP | WS_VISIBLE, 100, 80, 200, 150,
                                  nullptr, nullptr, host.hInstance, nullptr);
    UpdateWindow(window);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        HWND window = show_host_window();
        if (std::FILE* out = std::fopen(argv[1], "w")) {
            std::fprintf(out, "%lld\n", static_cast<long long>(reinterpret_cast<INT_PTR>(window)));
            std::fclose(out);
        }
        MSG message{};
        while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
        return 0;
    }
    if (argc != 4 || std::string(argv[1]) != "--in-process") return 2;
    HWND window = show_host_window();
    DoEvents();
    watch_window_at_exit(window, 200, 150, argv[2]);
    std::string handle = std::string(argv[3]) + std::to_string(reinterpret_cast<INT_PTR>(window));
    std::vector<std::string> parts = {"pelandra.scr", handle};
    std::vector<char*> arguments;
    for (std::string& part : parts) arguments.push_back(part.data());
    SetCommandLine(static_cast<int>(arguments.size()), arguments.data());
    Main();
    return 1;  // the preview ends the program itself
}
