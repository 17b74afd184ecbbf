#include "platform/forms/command_button.h"

#include "platform/win32/peer.h"

using namespace pelandra::win32;

namespace {

// A push button of the system. The dialog keys of the window's message loop
// click it with the space bar, and with Enter while it holds the focus.
struct ButtonPeer final : ControlPeer {
    explicit ButtonPeer(CommandButton& button) : ControlPeer(button) {}
    void command(WORD code) override {
        // The handler may unload the window, and this peer with it.
        if (code == BN_CLICKED) static_cast<CommandButton&>(owner).PerformClick();
    }
};

}  // namespace

ControlPeer* CommandButton::create_peer(int x, int y, int width, int height) {
    auto* peer = new ButtonPeer(*this);
    create_child(*peer, "BUTTON", m_caption.c_str(), WS_TABSTOP | BS_PUSHBUTTON, 0, x, y, width, height);
    m_peer = peer;
    refresh_peer();
    return m_peer;
}

void CommandButton::refresh_peer() {
    Control::refresh_peer();
    if (HWND window = window_of(*this)) SetWindowTextA(window, m_caption.c_str());
}
