#include "platform/forms/vscroll_bar.h"

#include <algorithm>
#include <cstdint>

#include "platform/runtime.h"

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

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
