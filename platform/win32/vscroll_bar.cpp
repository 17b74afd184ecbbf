#include "platform/forms/vscroll_bar.h"

#include <algorithm>

#include "platform/runtime.h"
#include "platform/win32/peer.h"

using namespace pelandra::win32;

namespace {

// The system's scroll bar counts from its top end, the smaller number. A bar
// whose Min is the larger number is shown mirrored, so that Min still stands
// at the top.
int native_position(const VScrollBar& bar, int value) {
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
            case SB_TOP: bar.scroll_by(-65536); break;
            case SB_BOTTOM: bar.scroll_by(65536); break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: {
                int target = native_position(bar, static_cast<int>(position));
                bar.scroll_by((target - bar.Value()) * (bar.Max() >= bar.Min() ? 1 : -1));
                break;
            }
            default: break;
        }
    }
};

}  // namespace

VScrollBar::VScrollBar() = default;

void VScrollBar::SetMin(std::int16_t min) {
    m_min = min;
    if (m_value < std::min(m_min, m_max) || m_value > std::max(m_min, m_max)) {
        move_to(std::clamp(m_value, std::min(m_min, m_max), std::max(m_min, m_max)));
    }
    refresh_peer();
}

void VScrollBar::SetMax(std::int16_t max) {
    m_max = max;
    if (m_value < std::min(m_min, m_max) || m_value > std::max(m_min, m_max)) {
        move_to(std::clamp(m_value, std::min(m_min, m_max), std::max(m_min, m_max)));
    }
    refresh_peer();
}

void VScrollBar::SetValue(std::int16_t value) {
    if (value < std::min(m_min, m_max) || value > std::max(m_min, m_max)) {
        rt::Raise(rt::ErrorKind::Overflow);
    }
    move_to(value);
}

void VScrollBar::scroll_by(int steps) {
    int direction = m_max >= m_min ? 1 : -1;
    int low = std::min(m_min, m_max);
    int high = std::max(m_min, m_max);
    int target = std::clamp(static_cast<int>(m_value) + steps * direction, low, high);
    move_to(static_cast<std::int16_t>(target));
}

void VScrollBar::move_to(std::int16_t value) {
    if (value == m_value) return;
    m_value = value;
    if (HWND window = window_of(*this)) SetScrollPos(window, SB_CTL, native_position(*this, m_value), TRUE);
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
    info.nMin = std::min(m_min, m_max);
    info.nMax = std::max(m_min, m_max);
    info.nPage = 0;
    info.nPos = native_position(*this, m_value);
    SetScrollInfo(window, SB_CTL, &info, TRUE);
}
