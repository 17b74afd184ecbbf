// The clock and the wait that an animation paces its frames by.
#pragma once

#include <cstdint>
#include <memory>

// Nanoseconds of a monotonic clock finer than the millisecond, from an
// origin of its own; never steps back and does not follow changes of the
// wall clock.
std::int64_t MonotonicNanoseconds();

// The wait between two frames: lets window events run and sleeps until the
// monotonic clock reaches a deadline. It never spins, and it does not rest on
// the system's default timer resolution: whatever a wait of sub-millisecond
// precision needs is taken when the object is made and given back when it
// goes (or when the program ends, whichever is first).
class FrameWait {
public:
    FrameWait();
    ~FrameWait();
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;

    // Runs the pending window events, then sleeps until the deadline while
    // running every event that arrives meanwhile. Runs the events once even
    // for a deadline already passed.
    void Until(std::int64_t deadline_ns);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
