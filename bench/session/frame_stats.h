// Frames as the probe's records show them, and the figures drawn from them.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/session/probe_log.h"

namespace pelandra::bench {

// One frame: the images sent between two of the toolkit's event waits.
struct Frame {
    std::uint64_t first_put_ns = 0;
    // From the return of the wait before the frame to the entry into the wait
    // after it: the time the program spent making the frame.
    std::uint64_t work_ns = 0;
    std::uint32_t puts = 0;
    std::uint32_t shared_puts = 0;
    std::uint64_t pixels = 0;
    // Allocations from the return of the wait before the frame to the entry
    // into the wait after it.
    std::uint64_t work_allocations = 0;
    // Of those, the ones made inside the X library.
    std::uint64_t work_library_allocations = 0;
    // Waits for the server inside the frame.
    std::uint32_t syncs = 0;
    // Allocations from this frame's first image to the next frame's first
    // image: the whole cycle, event processing included.
    std::uint64_t cycle_allocations = 0;
    bool cycle_complete = false;
    std::uint64_t first_allocations = 0;
    std::uint64_t first_library_allocations = 0;

    // The frame wait before this frame, measured on the thread's processor
    // clock: from the first X flush or event wait after the previous frame's
    // last image to the last clock read after the last event wait before this
    // frame's first image (to that wait's return when no clock was read).
    bool wait_measured = false;
    std::uint64_t wait_cpu_ns = 0;
    // The probe's own clock readings whose cost lies inside wait_cpu_ns.
    std::uint32_t wait_stamps = 0;
    // Whether a clock read after the last event wait ended the measured span.
    bool wait_clock_marked = false;
    // Wall time from the return of the previous frame's last image to the
    // span's start: not in wait_cpu_ns, and never less than its processor time.
    std::uint64_t wait_head_ns = 0;
    // Waits for the server (XSync) inside the span.
    std::uint32_t wait_syncs = 0;
};

// The frames whose first image was sent inside [from_ns, to_ns). The last
// one's cycle is complete only when another frame followed it.
std::vector<Frame> frames_between(const ProbeRecord* records, std::uint64_t count, std::uint64_t from_ns,
                                  std::uint64_t to_ns);

struct Spread {
    double median = 0;
    double p99 = 0;
    double min = 0;
    double max = 0;
    double mean = 0;
};

// Nearest-rank percentiles of the values, which it sorts.
Spread spread_of(std::vector<double>& values);

}  // namespace pelandra::bench
