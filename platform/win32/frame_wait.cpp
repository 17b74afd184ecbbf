// The frame wait on Windows: the performance counter for the clock, and a
// waitable timer waited on together with the message queue, so that input
// runs at once while the frame's deadline is kept to well under a
// millisecond. The system's own timer runs in steps of 10 to 16 ms unless a
// program asks for finer ones; a high-resolution waitable timer (Windows 10
// 1803 and later) needs no such request. Elsewhere the plain waitable timer
// gets the 1-millisecond period for as long as the wait lives.
#include "platform/forms/frame_wait.h"

#include "platform/forms/events.h"
#include "platform/win32.h"
#include "platform/win32/fine_timer_period.h"

namespace {

using pelandra::win32::begin_fine_timer_period;
using pelandra::win32::end_fine_timer_period;

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION; older systems refuse the flag.
constexpr DWORD kHighResolutionTimer = 0x00000002;

std::int64_t counter_frequency() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER value{};
        QueryPerformanceFrequency(&value);
        return value.QuadPart > 0 ? static_cast<std::int64_t>(value.QuadPart) : std::int64_t{1};
    }();
    return frequency;
}

}  // namespace

std::int64_t MonotonicNanoseconds() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const std::int64_t frequency = counter_frequency();
    const std::int64_t counts = static_cast<std::int64_t>(now.QuadPart);
    // Whole seconds and the remainder apart, so that the product cannot
    // overflow however long the system has been up.
    return counts / frequency * 1000000000 + counts % frequency * 1000000000 / frequency;
}

struct FrameWait::State {
    HANDLE timer = nullptr;
    bool fine_period = false;
};

FrameWait::FrameWait() : m_state(std::make_unique<State>()) {
    m_state->timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    if (m_state->timer == nullptr) {
        m_state->timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        begin_fine_timer_period();
        m_state->fine_period = true;
    }
}

FrameWait::~FrameWait() {
    if (m_state->timer != nullptr) CloseHandle(m_state->timer);
    if (m_state->fine_period) end_fine_timer_period();
}

namespace {

// Sets the timer to signal `left_ns` from now; rounded up to its units of
// 100 ns (a negative due time is relative to now), so that it never
// signals before the deadline.
bool arm(HANDLE timer, std::int64_t left_ns) {
    LARGE_INTEGER due{};
    due.QuadPart = -((left_ns + 99) / 100);
    return timer != nullptr && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
}

}  // namespace

void FrameWait::Until(std::int64_t deadline_ns) {
    std::int64_t left = deadline_ns - MonotonicNanoseconds();
    if (left <= 0) {
        DoEvents();
        return;
    }
    bool armed = arm(m_state->timer, left);
    // No round of messages before the wait: a message already in the queue
    // ends the wait at once (MWMO_INPUTAVAILABLE, also for input that an
    // earlier peek has seen but left there), and the wait is where the
    // system sends the frame to the screen. Each peek at an empty queue is
    // a call into the window system of its own, and those calls were most
    // of what a frame's wait cost.
    while (left > 0) {
        DWORD result;
        if (armed) {
            result = MsgWaitForMultipleObjectsEx(1, &m_state->timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        } else {
            const DWORD milliseconds = static_cast<DWORD>((left + 999999) / 1000000);
            result = MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
        if (result == WAIT_FAILED) {
            DoEvents();
            return;
        }
        if (armed && result == WAIT_OBJECT_0) {
            // The timer's signal. The timer runs on the system's interrupt
            // clock, not on the performance counter: should the two
            // disagree by a hair, the rest is waited out. A message that
            // came with the signal ends the next frame's wait at once.
            left = deadline_ns - MonotonicNanoseconds();
            if (left <= 0) return;
            armed = arm(m_state->timer, left);
            continue;
        }
        DoEvents();
        left = deadline_ns - MonotonicNanoseconds();
    }
    // The deadline was reached by the clock on the way back from the
    // messages: the timer's signal, should it still come, is of no use.
    if (armed) CancelWaitableTimer(m_state->timer);
}
