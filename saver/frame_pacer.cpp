#include "saver/frame_pacer.h"

std::int64_t FrameSchedule::NextDeadline(std::int64_t now_ns) {
    if (m_frames == 0) {
        m_start = now_ns;
        m_frames = 1;
        return m_start + m_period;
    }
    // The current frame was due at start + frames × period: the next one is
    // due a period later, unless this one ended more than a period late.
    const std::int64_t due = m_start + m_frames * m_period;
    if (now_ns - due > m_period) {
        m_start = now_ns;
        m_frames = 1;
        return m_start + m_period;
    }
    ++m_frames;
    return m_start + m_frames * m_period;
}
