/*
 * Runs the child window that shows a peer's memory device context. create_picture_window makes the
 * window and ties the peer to it through its user data, where picture_procedure finds it for each
 * message. Painting reads the peer's current fields, so a refit only has to replace them and
 * invalidate the window.
 */
#include "platform/win32/picture_window.h"

#include "platform/win32/look.h"
#include "platform/win32/window_classes.h"

namespace pelandra::win32 {
namespace {

LRESULT CALLBACK picture_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* peer = reinterpret_cast<PicturePeer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            if (peer != nullptr) {
                RECT area{};
                GetClientRect(window, &area);
                FillRect(dc, &area, brush_for(peer->owner.BackColor()));
                if (peer->shown != nullptr)
                    BitBlt(dc, peer->shown_x, peer->shown_y, peer->shown_width, peer->shown_height, peer->shown, 0, 0,
                           SRCCOPY);
                // DrawFocusRect inverts pixels, so a second call would erase it; the fill above
                // gives each paint a fresh start.
                if (peer->focusable && GetFocus() == window) DrawFocusRect(dc, &area);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (peer != nullptr && peer->focusable) SetFocus(window);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: InvalidateRect(window, nullptr, FALSE); return 0;
        case WM_NCHITTEST:
            // Mouse input then goes on to the window of the same thread beneath, such as the
            // parent.
            if (peer != nullptr && !peer->focusable) return HTTRANSPARENT;
            break;
        default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

void PicturePeer::fit_to_dpi() {
    // The window moves first because the refit may measure its inner area.
    ControlPeer::fit_to_dpi();
    if (refit) refit();
    if (hwnd != nullptr) InvalidateRect(hwnd, nullptr, FALSE);
}

void create_picture_window(PicturePeer& peer, bool border, int x, int y, int width, int height) {
    const char* window_class = register_child_class("PelandraPicture", picture_procedure);
    create_child(peer, window_class, "", peer.focusable ? WS_TABSTOP : 0, border ? WS_EX_CLIENTEDGE : 0, x, y, width,
                 height);
    // Messages sent during creation arrive before this and find a null peer, hence the checks in
    // picture_procedure.
    if (peer.hwnd != nullptr) SetWindowLongPtrA(peer.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&peer));
}

}  // namespace pelandra::win32
