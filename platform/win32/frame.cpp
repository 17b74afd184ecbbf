#include "platform/forms/frame.h"

#include "platform/win32/look.h"
#include "platform/win32/peer.h"

using namespace pelandra::win32;

namespace {

// A group box of the system. Its controls are the window's own, laid over it;
// the form keeps the group box below them, and it never paints over them.
struct FramePeer final : ControlPeer {
    explicit FramePeer(Frame& frame) : ControlPeer(frame) {}
    WNDPROC system_procedure = nullptr;
};

// The system's group box draws its border and caption only; the frame's
// inside shows the frame's own colour, as a container of the designs does.
LRESULT CALLBACK frame_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* peer = reinterpret_cast<FramePeer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (peer == nullptr) return DefWindowProcA(window, message, wparam, lparam);
    if (message == WM_ERASEBKGND) {
        RECT area{};
        GetClientRect(window, &area);
        FillRect(reinterpret_cast<HDC>(wparam), &area, brush_for(peer->owner.BackColor()));
        return 1;
    }
    return CallWindowProcA(peer->system_procedure, window, message, wparam, lparam);
}

}  // namespace

ControlPeer* Frame::create_peer(int x, int y, int width, int height) {
    auto* peer = new FramePeer(*this);
    create_child(*peer, "BUTTON", m_caption.c_str(), BS_GROUPBOX | WS_CLIPSIBLINGS, 0, x, y, width, height);
    if (peer->hwnd != nullptr) {
        SetWindowLongPtrA(peer->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
        peer->system_procedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(peer->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(frame_procedure)));
    }
    m_peer = peer;
    refresh_peer();
    return m_peer;
}

// The frame's controls are placed at positions already made relative to the
// window, as children of the window itself.
void Frame::begin_children() {}
void Frame::end_children() {}

void Frame::refresh_peer() {
    Control::refresh_peer();
    if (HWND window = window_of(*this)) SetWindowTextA(window, m_caption.c_str());
}
