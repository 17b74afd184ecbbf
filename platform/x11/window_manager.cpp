/*
 * Answers a handful of Win32 window, cursor and system calls with the toolkit and plain X
 * requests. Window handles are turned into X ids and looked up among the toolkit's windows: those
 * it knows are changed through it, so that its record of them stays right, and others by direct
 * requests to the server. The calls that need a display open it first and report failure, null or
 * 0 when they cannot. The screen saver state is only remembered here, and no request to the server
 * follows from it.
 */
#include "platform/x11/window_manager.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstring>
#include <strings.h>

#include "platform/stand_in/win32_user.h"
#include "platform/x11/cursor.h"
#include "platform/x11/display.h"
#include "platform/x11/window_id.h"
#include "platform/x11/window_state.h"

namespace pelandra::x11 {
namespace {
bool g_screen_saver_running = false;
}

bool screen_saver_running() { return g_screen_saver_running; }
void set_screen_saver_running(bool running) { g_screen_saver_running = running; }
int cursor_display_count() { return cursor_count(); }

// Waits until the server has executed everything sent so far; events that arrive meanwhile stay
// queued. Without an open display it does nothing rather than open one.
void sync_display() {
    if (::Display* connection = display()) XSync(connection, False);
}

}  // namespace pelandra::x11

using namespace pelandra::x11;

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    Window id = to_xid(hWnd);
    if (id == 0 || !open_display()) return FALSE;
    ::Display* connection = display();
    ErrorTrap trap;
    XWindowAttributes attributes;
    // Asking for the attributes proves that the window still exists before anything is changed.
    if (XGetWindowAttributes(connection, id, &attributes) == 0 || trap.failed()) return FALSE;
    Fl_Window* ours = fl_find(id);

    if (hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST) {
        set_above(id, hWndInsertAfter == HWND_TOPMOST);
    } else if (!(uFlags & SWP_NOZORDER)) {
        if (hWndInsertAfter == HWND_TOP) XRaiseWindow(connection, id);
        if (hWndInsertAfter == HWND_BOTTOM) XLowerWindow(connection, id);
    }
    // Showing or hiding neither moves nor sizes the window.
    if (!(uFlags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))) {
        bool move = !(uFlags & SWP_NOMOVE);
        // X refuses a width or height of 0, so such a size counts as no size: cx 0 and cy 100 can
        // still move the window.
        bool size = !(uFlags & SWP_NOSIZE) && cx > 0 && cy > 0;
        if (ours != nullptr && (move || size)) {
            // The toolkit takes all four values at once, so the parts not asked for repeat the
            // present ones: moving a 300 x 200 window to 10, 20 gives 10, 20, 300, 200.
            ours->resize(move ? X : ours->x(), move ? Y : ours->y(), size ? cx : ours->w(), size ? cy : ours->h());
        } else if (move && size) {
            XMoveResizeWindow(connection, id, X, Y, static_cast<unsigned>(cx), static_cast<unsigned>(cy));
        } else if (move) {
            XMoveWindow(connection, id, X, Y);
        } else if (size) {
            XResizeWindow(connection, id, static_cast<unsigned>(cx), static_cast<unsigned>(cy));
        }
    }
    // Hiding is tested first and wins when both flags are set.
    if (uFlags & SWP_HIDEWINDOW) {
        if (ours != nullptr) {
            hide_window(ours);
        } else {
            // Unlike a bare unmap, withdrawing also tells the window manager to let go of the
            // window.
            XWithdrawWindow(connection, id, DefaultScreen(connection));
        }
    } else if (uFlags & SWP_SHOWWINDOW) {
        if (ours != nullptr) {
            show_window(ours, false);
        } else {
            XMapWindow(connection, id);
        }
    }
    return trap.failed() ? FALSE : TRUE;
}

// Searches this program's own windows only. A null argument matches anything; the class is
// compared without regard to case, the title exactly, with a missing label taken as an empty
// title.
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
    if (!open_display()) return nullptr;
    for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window)) {
        const char* class_name = window->xclass();
        if (lpClassName != nullptr && (class_name == nullptr || strcasecmp(class_name, lpClassName) != 0)) continue;
        const char* title = window->label() != nullptr ? window->label() : "";
        if (lpWindowName != nullptr && std::strcmp(title, lpWindowName) != 0) continue;
        return to_hwnd(fl_xid(window));
    }
    return nullptr;
}

int ShowCursor(BOOL bShow) { return change_cursor_count(bShow != FALSE); }

BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, LPVOID pvParam, UINT fWinIni) {
    (void)fWinIni;
    if (uiAction != SPI_SETSCREENSAVERRUNNING) return FALSE;
    if (pvParam != nullptr) {
        // The old state is read before the new one is stored, and goes out as a 32-bit 0 or 1.
        std::uint32_t previous = screen_saver_running() ? 1u : 0u;
        std::memcpy(pvParam, &previous, sizeof previous);
    }
    set_screen_saver_running(uiParam != 0);
    return TRUE;
}

int GetSystemMetrics(int nIndex) {
    if (!open_display()) return 0;
    int x = 0, y = 0, w = 0, h = 0;
    switch (nIndex) {
        case SM_CXSCREEN:
        // Monitor 0 stands for the primary screen.
        case SM_CYSCREEN: Fl::screen_xywh(x, y, w, h, 0); return nIndex == SM_CXSCREEN ? w : h;
        case SM_XVIRTUALSCREEN:
        // The X screen's coordinates start at 0, 0, so the virtual screen has no negative origin.
        case SM_YVIRTUALSCREEN: return 0;
        case SM_CXVIRTUALSCREEN:
        case SM_CYVIRTUALSCREEN: screen_size(w, h); return nIndex == SM_CXVIRTUALSCREEN ? w : h;
        case SM_CMONITORS: return static_cast<int>(monitors().size());
        default: return 0;
    }
}
