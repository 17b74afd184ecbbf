// The frame wait on FLTK: the toolkit's own event wait, given the exact time
// left, is the one place that both sleeps and runs the events.
#include <FL/Fl.H>
#include <time.h>

#include "platform/forms/frame_wait.h"
#include "platform/x11/windowing.h"

std::int64_t MonotonicNanoseconds() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct FrameWait::State {};

FrameWait::FrameWait() { pelandra::x11::open_display(); }

FrameWait::~FrameWait() = default;

void FrameWait::Until(std::int64_t deadline_ns) {
    // One event wait per frame, to the deadline: each round of the toolkit's
    // wait flushes the windows and asks the kernel for the connection's
    // state, so a check before it would do that work twice. The wait returns
    // early after running input that arrived; the loop then waits out the
    // rest of the frame.
    std::int64_t left = deadline_ns - MonotonicNanoseconds();
    if (left <= 0) {
        Fl::wait(0.0);
        return;
    }
    while (left > 0) {
        Fl::wait(static_cast<double>(left) / 1e9);
        left = deadline_ns - MonotonicNanoseconds();
    }
}
