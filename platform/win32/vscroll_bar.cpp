/*
 * Keeps a vertical scroll bar's value and the system's control in step. Scroll requests reach
 * ScrollPeer, which turns them into steps for scroll_by; move_to stores a new value, moves the
 * thumb and calls the Change handler. native_position serves both ways, from value to thumb
 * position and back.
 */
#include "platform/forms/vscroll_bar.h"

#include <algorithm>

#include "platform/win32/peer.h"

using namespace pelandra::win32;

namespace {

// The system's scroll bar counts from its top end, the smaller number. A bar
// whose Min is the larger number is shown mirrored, so that Min still stands
// at the top.
int native_position(const VScrollBar& bar, int value) {
    // With Min 10 and Max 0, value 10 becomes position 0 and value 3 becomes 7; the same sum turns
    // 7 back into 3.
    return bar.Min() <= bar.Max() ? value : bar.Min() + bar.Max() - value;
}

struct ScrollPeer final : ControlPeer {
    explicit ScrollPeer(VScrollBar& bar) : ControlPeer(bar) {}

    void scroll(WORD request, WORD position) override {
        auto& bar = static_cast<VScrollBar&>(owner);
        switch (request) {
            case SB_LINEUP: bar.scroll_by(-bar.SmallChange()); break;
            case SB_LINEDOWN: bar.scroll_by(bar.SmallChange()); break;
            case SB_PAGEUP: bar.scroll_by(-bar.LargeChange()); break;
            case SB_PAGEDOWN: bar.scroll_by(bar.LargeChange()); break;
            // Larger than the distance between any two 16-bit values, which is at most 65535.
            case SB_TOP: bar.scroll_by(-65536); break;
            case SB_BOTTOM: bar.scroll_by(65536); break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: {
                int target = native_position(bar, static_cast<int>(position));
                // On a mirrored bar the sign is turned. With Min 10, Max 0 and Value 10, a thumb
                // at position 3 means target 7, and (7 - 10) * -1 gives a step of 3.
                bar.scroll_by((target - bar.Value()) * (bar.Max() >= bar.Min() ? 1 : -1));
                break;
            }
            default: break;
        }
    }
};

}  // namespace

void VScrollBar::move_to(std::int16_t value) {
    // Setting the same value again must not call the handler.
    if (value == m_value) return;
    m_value = value;
    if (HWND window = window_of(*this)) SetScrollPos(window, SB_CTL, native_position(*this, m_value), TRUE);
    // The copy keeps the running handler alive even if it assigns Change anew.
    std::function<void()> handler = Change;
    if (handler) handler();
}

ControlPeer* VScrollBar::create_peer(int x, int y, int width, int height) {
    auto* peer = new ScrollPeer(*this);
    create_child(*peer, "SCROLLBAR", "", WS_TABSTOP | SBS_VERT, 0, x, y, width, height);
    m_peer = peer;
    refresh_peer();
    return m_peer;
}

void VScrollBar::refresh_peer() {
    Control::refresh_peer();
    HWND window = window_of(*this);
    if (window == nullptr) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    // The system needs the smaller number as its minimum, whichever way round the bar's own limits
    // are.
    info.nMin = std::min(m_min, m_max);
    info.nMax = std::max(m_min, m_max);
    info.nPage = 0;
    info.nPos = native_position(*this, m_value);
    SetScrollInfo(window, SB_CTL, &info, TRUE);
}
