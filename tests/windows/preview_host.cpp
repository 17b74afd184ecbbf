// The display settings' side of a preview: a dialog-like window of 200 x 150
// at (100, 80) holding a 152 x 112 preview window of one colour at (24, 19),
// the size Windows gives its preview.
//
//   preview_host.exe --control-panel REPORT_FILE SAVER
//     starts "SAVER /p <preview window as decimal>" as a program of its own,
//     as the control panel does; at 2 s and at 4 s writes what lies in the
//     preview window ("look <seconds> <child windows> <of the saver's
//     process> <visible> <width> <height> <saver running>"), then destroys
//     its window and writes "ended <milliseconds> <exit code>" once the saver
//     has ended (or "ended never").
//   preview_host.exe --in-process PIXELS_FILE COMMAND_SWITCH
//     runs the saver's preview in this very process, with
//     "COMMAND_SWITCH<preview window>" as its command line, while a thread of
//     its own holds the windows (a window's pixels are seen only in the
//     process that draws them). That thread writes the preview window's
//     pixels at 2 s, at 4 s, after painting the window over with its own
//     colour, and after a forced repaint (once the picture is back, or after
//     10 s), each as a line "pixels <name>"
//     followed by 112 rows of 0xRRGGBB values; then it destroys its window,
//     and the preview ends the process.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/forms/app.h"
#include "platform/win32.h"
#include "saver/mMain.h"

namespace {

constexpr COLORREF kPreviewColour = RGB(0x33, 0x66, 0xCC);
constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;

LRESULT CALLBACK host_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_ERASEBKGND) {
        RECT area{};
        GetClientRect(window, &area);
        HBRUSH brush = CreateSolidBrush(kPreviewColour);
        FillRect(reinterpret_cast<HDC>(wparam), &area, brush);
        DeleteObject(brush);
        return 1;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

struct HostWindows {
    HWND dialog = nullptr;
    HWND preview = nullptr;
};

HostWindows show_host_windows() {
    WNDCLASSA host{};
    host.lpfnWndProc = host_procedure;
    host.hInstance = GetModuleHandleA(nullptr);
    host.lpszClassName = "PelandraPreviewHost";
    RegisterClassA(&host);
    HostWindows windows;
    windows.dialog = CreateWindowExA(0, host.lpszClassName, "Preview host", WS_POPUP | WS_VISIBLE, 100, 80, 200, 150,
                                     nullptr, nullptr, host.hInstance, nullptr);
    windows.preview = CreateWindowExA(0, host.lpszClassName, "", WS_CHILD | WS_VISIBLE, 24, 19, kPreviewWidth,
                                      kPreviewHeight, windows.dialog, nullptr, host.hInstance, nullptr);
    UpdateWindow(windows.dialog);
    return windows;
}

// Runs the window's messages for a while.
void pump_for(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

std::string handle_text(HWND window) { return std::to_string(reinterpret_cast<INT_PTR>(window)); }

int control_panel(const char* report_path, const char* saver) {
    std::FILE* report = std::fopen(report_path, "w");
    if (report == nullptr) return 2;
    HostWindows windows = show_host_windows();
    std::string command = std::string("\"") + saver + "\" /p " + handle_text(windows.preview);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(report, "start failed\n");
        std::fclose(report);
        return 2;
    }
    for (int seconds : {2, 4}) {
        pump_for(2000);
        int children = 0;
        int of_saver = 0;
        int visible = 0;
        RECT area{};
        for (HWND child = GetWindow(windows.preview, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            ++children;
            DWORD owner = 0;
            GetWindowThreadProcessId(child, &owner);
            if (owner == process.dwProcessId) {
                ++of_saver;
                if (IsWindowVisible(child)) ++visible;
                GetClientRect(child, &area);
            }
        }
        const bool running = WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
        std::fprintf(report, "look %d %d %d %d %ld %ld %d\n", seconds, children, of_saver, visible, area.right,
                     area.bottom, running ? 1 : 0);
        std::fflush(report);
    }
    DestroyWindow(windows.dialog);
    const ULONGLONG gone = GetTickCount64();
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        std::fprintf(report, "ended %llu %lu\n", GetTickCount64() - gone, static_cast<unsigned long>(code));
    } else {
        std::fprintf(report, "ended never\n");
        TerminateProcess(process.hProcess, 1);
    }
    std::fclose(report);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

struct InProcess {
    std::FILE* out = nullptr;
    HostWindows windows;
    HANDLE ready = nullptr;
};

void write_pixels(InProcess& run, const char* name) {
    HDC dc = GetDC(run.windows.preview);
    std::fprintf(run.out, "pixels %s\n", name);
    for (int y = 0; y < kPreviewHeight; ++y) {
        for (int x = 0; x < kPreviewWidth; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            std::fprintf(run.out, "%06lx%c",
                         static_cast<unsigned long>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF)),
                         x + 1 < kPreviewWidth ? ' ' : '\n');
        }
    }
    std::fflush(run.out);
    ReleaseDC(run.windows.preview, dc);
}

bool holds_colour(HWND window, COLORREF colour) {
    HDC dc = GetDC(window);
    bool found = false;
    for (int y = 0; y < kPreviewHeight && !found; ++y) {
        for (int x = 0; x < kPreviewWidth && !found; ++x) found = GetPixel(dc, x, y) == colour;
    }
    ReleaseDC(window, dc);
    return found;
}

DWORD WINAPI host_thread(void* parameter) {
    auto& run = *static_cast<InProcess*>(parameter);
    run.windows = show_host_windows();
    SetEvent(run.ready);
    pump_for(2000);
    write_pixels(run, "2s");
    pump_for(2000);
    write_pixels(run, "4s");
    // The preview window holds no clip of its children: its own colour
    // covers the picture until the picture's window paints again.
    HDC dc = GetDC(run.windows.preview);
    RECT area{0, 0, kPreviewWidth, kPreviewHeight};
    HBRUSH brush = CreateSolidBrush(kPreviewColour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    ReleaseDC(run.windows.preview, dc);
    write_pixels(run, "covered");
    InvalidateRect(run.windows.preview, nullptr, TRUE);
    UpdateWindow(run.windows.preview);
    // The picture's window belongs to another thread, which paints when it
    // gets to it: the pixels are read once none of the host's colour is left,
    // or after 10 s.
    for (int i = 0; i < 100 && holds_colour(run.windows.preview, kPreviewColour); ++i) pump_for(100);
    write_pixels(run, "repainted");
    std::fclose(run.out);
    run.out = nullptr;
    DestroyWindow(run.windows.dialog);
    // The preview ends the process; if it does not, neither does this.
    pump_for(INFINITE);
    return 0;
}

int in_process(const char* pixels_path, const char* command_switch) {
    static InProcess run;
    run.out = std::fopen(pixels_path, "w");
    if (run.out == nullptr) return 2;
    run.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CreateThread(nullptr, 0, host_thread, &run, 0, nullptr);
    WaitForSingleObject(run.ready, INFINITE);
    std::vector<std::string> parts = {"pelandra.scr", std::string(command_switch) + handle_text(run.windows.preview)};
    std::vector<char*> arguments;
    for (std::string& part : parts) arguments.push_back(part.data());
    SetCommandLine(static_cast<int>(arguments.size()), arguments.data());
    Main();
    return 1;  // the preview ends the program itself
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--control-panel") return control_panel(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--in-process") return in_process(argv[2], argv[3]);
    return 2;
}
