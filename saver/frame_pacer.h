// The pace of an animation: frames at fixed times start + n × period on a
// monotonic clock.
#pragma once

#include <cstdint>

#include "platform/forms/frame_wait.h"

// When each frame is due. The deadlines are whole periods from the start, so
// neither rounding nor a wait that ends late moves the ones after it. A
// frame that ends more than a period after its deadline starts the schedule
// again from its end: the frames missed are dropped, not drawn in a burst.
class FrameSchedule {
public:
    explicit FrameSchedule(std::int64_t period_ns) : m_period(period_ns) {}

    // The deadline of the next frame, given the clock at the end of the
    // current one. The first call starts the schedule at `now_ns`.
    std::int64_t NextDeadline(std::int64_t now_ns);

    // The time the current schedule started at (that of its first frame).
    std::int64_t Start() const { return m_start; }

private:
    std::int64_t m_period;
    std::int64_t m_start = 0;
    // Frames of the current schedule so far; 0 before the first call.
    std::int64_t m_frames = 0;
};

// The frame loop's wait: the schedule on the platform's monotonic clock, and
// the platform's wait to each deadline, which runs the window events.
class FramePacer {
public:
    explicit FramePacer(std::int64_t period_ns) : m_schedule(period_ns) {}

    // Called at the end of each frame: runs the window events and returns at
    // the next frame's deadline.
    void WaitForNextFrame() { m_wait.Until(m_schedule.NextDeadline(MonotonicNanoseconds())); }

private:
    FrameSchedule m_schedule;
    FrameWait m_wait;
};

// The saver's frame period: 50 frames a second.
inline constexpr std::int64_t kFramePeriodNanoseconds = 1000000000 / 50;
